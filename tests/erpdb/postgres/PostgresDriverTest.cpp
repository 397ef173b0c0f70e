#include "PostgresFixture.h"
#include "erpdb/postgres/ServerConnection.h"

#include <QDateTime>
#include <QScopeGuard>
#include <QUrl>

namespace {

using PostgresDriver = PostgresFixture;

TEST_F(PostgresDriver, BindsEachNameEverywhereItOccursAndNowhereElse) {
    auto statement = db().prepare(QStringLiteral(
        "SELECT :a + :A, ':a', :b::text || '::' /* :b */, \"?column?\" FROM (SELECT 1) AS \":a\"(\"?column?\") -- :c"));
    statement->bind(QStringLiteral("a"), qlonglong(20));
    statement->bind(QStringLiteral("B"), QStringLiteral("x"));
    statement->bind(QStringLiteral("unused"), 1);
    statement->execute();
    ASSERT_TRUE(statement->next());
    EXPECT_EQ(statement->value(0), QVariant(qlonglong(40)));
    EXPECT_EQ(statement->value(1), QVariant(QStringLiteral(":a")));
    EXPECT_EQ(statement->value(2), QVariant(QStringLiteral("x::")));
    EXPECT_EQ(statement->value(3), QVariant(qlonglong(1)));
    EXPECT_FALSE(statement->next());

    auto unbound = db().prepare(QStringLiteral("SELECT :missing"));
    try {
        unbound->execute();
        ADD_FAILURE() << "an unbound name ran";
    } catch (const EDatabaseError& error) {
        EXPECT_EQ(error.ErrorCode(), 1008);
    }
}

TEST_F(PostgresDriver, CarriesEveryValueTypeBothWaysWithTheEmptyStringAsNull) {
    exec(QStringLiteral("CREATE TABLE v (n numeric, i bigint, d double precision, t varchar(20), b bytea, ts timestamp, dt date)"));
    const QDateTime moment(QDate(2026, 3, 29), QTime(2, 30, 15, 250), Qt::UTC);  // a daylight-saving gap in many zones
    const QByteArray bytes("\x00\x01\xfe\xff", 4);
    exec(QStringLiteral("INSERT INTO v VALUES (:n, :i, :d, :t, :b, :ts, :dt)"),
         {{"n", 12.5}, {"i", qlonglong(9007199254740993LL)}, {"d", -0.125}, {"t", QStringLiteral("Câmara 3")}, {"b", bytes},
          {"ts", moment}, {"dt", QDateTime(QDate(2026, 1, 31), QTime(0, 0), Qt::UTC)}});
    exec(QStringLiteral("INSERT INTO v (n, t, b) VALUES (:n, :t, :b)"), {{"n", QVariant()}, {"t", QString("")}, {"b", QByteArray()}});

    auto rows = db().prepare(QStringLiteral("SELECT n, i, d, t, b, ts, dt FROM v ORDER BY n NULLS LAST"));
    rows->execute();
    const db::ColumnType types[] = {db::ColumnType::Number, db::ColumnType::Number, db::ColumnType::Number, db::ColumnType::Text,
                                    db::ColumnType::Blob,   db::ColumnType::Date,   db::ColumnType::Date};
    ASSERT_EQ(rows->columnCount(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(rows->column(i).type, types[i]) << i;
    EXPECT_EQ(rows->column(0).name, QStringLiteral("N"));
    EXPECT_EQ(rows->column(3).size, 20);

    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->value(0), QVariant(12.5));
    EXPECT_EQ(rows->value(1), QVariant(qlonglong(9007199254740993LL)));
    EXPECT_EQ(rows->value(2), QVariant(-0.125));
    EXPECT_EQ(rows->value(3), QVariant(QStringLiteral("Câmara 3")));
    EXPECT_EQ(rows->value(4), QVariant(bytes));
    EXPECT_EQ(rows->value(5), QVariant(moment));
    EXPECT_EQ(rows->value(6), QVariant(QDateTime(QDate(2026, 1, 31), QTime(0, 0), Qt::UTC)));
    ASSERT_TRUE(rows->next());
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(rows->value(i).isNull()) << i;
    EXPECT_FALSE(rows->next());
}

TEST_F(PostgresDriver, ReadsNumericWholeNumbersExactlyAndFractionsAsDouble) {
    const struct {
        const char* expression;
        QVariant expected;
    } cases[] = {
        {"3.00::numeric", qlonglong(3)},
        {"-12345678901234567::numeric", qlonglong(-12345678901234567LL)},
        {"2.50::numeric", 2.5},
        {"1e20::numeric", 1e20},
        {"7::integer", qlonglong(7)},
    };
    for (const auto& c : cases) {
        const QVariant value = scalar(QStringLiteral("SELECT ") + c.expression);
        EXPECT_EQ(value, c.expected) << c.expression;
        EXPECT_EQ(value.typeId(), c.expected.typeId()) << c.expression;
    }
}

TEST_F(PostgresDriver, CommitsEachStatementOutsideATransactionAndKeepsOrUndoesOneInside) {
    exec(QStringLiteral("CREATE TABLE t (id integer PRIMARY KEY)"));
    auto other = connect();
    const auto count = [&] { return scalar(*other, QStringLiteral("SELECT count(*) FROM t")).toLongLong(); };

    exec(QStringLiteral("INSERT INTO t VALUES (1)"));
    EXPECT_EQ(count(), 1) << "a statement outside a transaction commits on its own";

    db().startTransaction();
    EXPECT_TRUE(db().inTransaction());
    exec(QStringLiteral("INSERT INTO t VALUES (2)"));
    EXPECT_EQ(count(), 1) << "uncommitted work is not seen by another session";
    EXPECT_TRUE(errorOf(QStringLiteral("INSERT INTO t VALUES (1)")).startsWith(QLatin1String("ORA-00001")));
    exec(QStringLiteral("INSERT INTO t VALUES (3)"));  // the failed statement alone was undone
    db().commit();
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(count(), 3);

    db().startTransaction();
    exec(QStringLiteral("DELETE FROM t"));
    db().rollback();
    EXPECT_EQ(count(), 3);
}

TEST_F(PostgresDriver, ReadsRowsOnDemandAndLetsOtherStatementsRunMeanwhile) {
    auto big = db().prepare(QStringLiteral("SELECT g FROM generate_series(1, :n) AS g"));
    big->bind(QStringLiteral("n"), 100000);
    big->execute();
    ASSERT_TRUE(big->next());
    EXPECT_EQ(big->value(0), QVariant(qlonglong(1)));
    // Another statement on the same session while rows are still arriving.
    EXPECT_EQ(scalar(QStringLiteral("SELECT 42")), QVariant(qlonglong(42)));
    qlonglong count = 1, sum = 1;
    while (big->next()) {
        ++count;
        sum += big->value(0).toLongLong();
    }
    EXPECT_EQ(count, 100000);
    EXPECT_EQ(sum, 100000LL * 100001 / 2);

    // A statement dropped halfway leaves the session ready for the next one.
    auto dropped = db().prepare(QStringLiteral("SELECT g FROM generate_series(1, 1000000) AS g"));
    dropped->execute();
    ASSERT_TRUE(dropped->next());
    dropped.reset();
    EXPECT_EQ(scalar(QStringLiteral("SELECT 'still here'")), QVariant(QStringLiteral("still here")));
}

TEST_F(PostgresDriver, RaisesAnErrorAmongTheRowsWhereItIsReachedAndKeepsTheTransaction) {
    exec(QStringLiteral("CREATE TABLE t (id integer)"));
    const QString failingAtRow1000 = QStringLiteral("SELECT 1 / (1000 - g) FROM generate_series(1, 2000) AS g");
    // The rows before the failure arrive first, whether read as they come or read into
    // memory because another statement needed the session meanwhile.
    for (const bool interrupted : {false, true}) {
        db().startTransaction();
        exec(QStringLiteral("INSERT INTO t VALUES (1)"));
        auto rows = db().prepare(failingAtRow1000);
        rows->execute();
        ASSERT_TRUE(rows->next());
        if (interrupted) exec(QStringLiteral("INSERT INTO t VALUES (2)"));
        int read = 1;
        try {
            while (rows->next()) ++read;
            ADD_FAILURE() << "no error among the rows";
        } catch (const EDatabaseError& error) {
            EXPECT_EQ(error.ErrorCode(), 1476);
        }
        EXPECT_GT(read, 1) << interrupted;
        EXPECT_LT(read, 1000) << interrupted;
        exec(QStringLiteral("INSERT INTO t VALUES (3)"));  // the transaction goes on
        db().commit();
    }
    EXPECT_EQ(scalar(*connect(), QStringLiteral("SELECT string_agg(id::text, ',' ORDER BY id) FROM t")),
              QVariant(QStringLiteral("1,1,2,3,3")));
}

TEST_F(PostgresDriver, IsRegisteredAsADriverSpeakingOracleAndKeepsThePasswordOutOfItsErrors) {
    erpdb::postgres::registerServerDriver();
    const QString server = TestPostgresServer().connectionString();
    const QString uri = QStringLiteral("postgresql:///postgres?host=") + QString::fromLatin1(QUrl::toPercentEncoding(TestPostgresServer().folder()));
    for (const QString& serverName : {server, uri}) {
        auto connection = db::openConnection(QStringLiteral("postgresql"), {QStringLiteral("SERVER NAME=") + serverName,
                                                                            QStringLiteral("USER NAME=") + PostgresServer::user(),
                                                                            QStringLiteral("PASSWORD=unused-here")});
        EXPECT_EQ(scalar(*connection, QStringLiteral("SELECT USER FROM DUAL")), QVariant(PostgresServer::user().toUpper()))
            << serverName.toStdString();
    }

    const QString secret = QStringLiteral("s3cret-W0rd");
    const struct {
        QString serverName;
        QString user;
        int code;
    } refusals[] = {
        {server, QStringLiteral("nobody_here"), 1017},
        {QStringLiteral("host=/nonexistent/folder dbname=postgres"), PostgresServer::user(), 12541},
    };
    for (const auto& refusal : refusals) {
        try {
            db::openConnection(QStringLiteral("POSTGRESQL"), {QStringLiteral("SERVER NAME=") + refusal.serverName,
                                                              QStringLiteral("USER NAME=") + refusal.user, QStringLiteral("PASSWORD=") + secret});
            ADD_FAILURE() << "logged on as " << refusal.user.toStdString();
        } catch (const EDatabaseError& error) {
            EXPECT_EQ(error.ErrorCode(), refusal.code) << error.Message().toStdString();
            EXPECT_FALSE(error.Message().contains(secret));
        }
    }
    db::unregisterDriver(QStringLiteral("POSTGRESQL"));
}

TEST_F(PostgresDriver, ReportsALostServerOnTheNextCall) {
    auto rows = db().prepare(QStringLiteral("SELECT 1"));
    TestPostgresServer().stop();
    const auto restart = qScopeGuard([] {
        try {
            TestPostgresServer().start();
        } catch (const std::exception& error) {
            ADD_FAILURE() << "the test server did not start again: " << error.what();
        }
    });
    for (int attempt = 0; attempt < 2; ++attempt) {  // the second call finds the session already gone
        try {
            rows->execute();
            ADD_FAILURE() << "a statement ran on a stopped server";
        } catch (const EDatabaseError& error) {
            EXPECT_EQ(error.ErrorCode(), 3113) << error.Message().toStdString();
        }
    }
    EXPECT_THROW(db().startTransaction(), EDatabaseError);
}

}  // namespace
