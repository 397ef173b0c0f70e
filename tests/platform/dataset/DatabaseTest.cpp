#include "DatabaseFixture.h"
#include "platform/core/Exception.h"
#include "platform/dataset/TSession.h"

#include <QRegularExpression>

namespace {

class DatabaseTest : public DatabaseFixture {
protected:
    void SetUp() override {
        exec(QStringLiteral("create table t (id NUMBER)"));
        insertRows(QStringLiteral("t"), {{1}, {2}});
    }

    // A second database that connects by itself to the same file through the backend's driver.
    std::unique_ptr<TDatabase> ownDatabase(const QString& name) {
        auto db = std::make_unique<TDatabase>();
        db->setDatabaseName(name);
        db->setDriverName(backend().driverName.toLower());
        db->setParams(backend().ownParams(databasePath()));
        return db;
    }
};

TEST_P(DatabaseTest, SessionFindsDatabasesByNameWithoutCase) {
    EXPECT_EQ(Session()->FindDatabase(QStringLiteral("data_base")), &database());
    EXPECT_EQ(Session()->FindDatabase(QStringLiteral("DATA_BASE")), &database());
    EXPECT_EQ(Session()->FindDatabase(QStringLiteral("other")), nullptr);
    auto q = query(QStringLiteral("select * from t"));
    q->setDatabaseName(QStringLiteral("dAtA_bAsE"));
    q->Open();
    EXPECT_EQ(q->Database(), &database());
}

TEST_P(DatabaseTest, UnknownDatabaseNameRaises) {
    auto q = query(QStringLiteral("select * from t"));
    q->setDatabaseName(QStringLiteral("Nowhere"));
    try {
        q->Open();
        FAIL() << "expected EDatabaseError";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Nowhere"))) << e.what();
    }
    EXPECT_FALSE(q->Active());
    EXPECT_THROW(q->ExecSQL(), EDatabaseError);
}

TEST_P(DatabaseTest, AttachingAHandleConnectsWithoutAfterConnect) {
    TDatabase db;
    int connects = 0;
    db.AfterConnect = [&](TDatabase*) { ++connects; };
    db.setHandle(&connection());
    EXPECT_TRUE(db.Connected());
    EXPECT_EQ(db.Handle(), &connection());
    EXPECT_EQ(connects, 0);
}

TEST_P(DatabaseTest, OpeningAQueryConnectsItsDatabaseAndRunsAfterConnect) {
    auto db = ownDatabase(QStringLiteral("Own_Base"));
    QStringList seen;
    db->AfterConnect = [&](TDatabase* connected) {
        // The handler runs statements of its own on the database that is connecting.
        auto q = query(QStringLiteral("select count(*) from t"));
        q->setDatabaseName(QStringLiteral("own_base"));
        q->Open();
        seen << connected->DatabaseName() + QStringLiteral(":") + q->Fields()[0]->AsString();
    };
    auto q = query(QStringLiteral("select * from t"));
    q->setDatabaseName(QStringLiteral("OWN_BASE"));
    q->Open();
    EXPECT_TRUE(db->Connected());
    EXPECT_EQ(seen, QStringList{QStringLiteral("Own_Base:2")});
    EXPECT_EQ(q->RecordCount(), 2);
    q->Close();
    q->Open();
    EXPECT_EQ(seen.size(), 1) << "AfterConnect runs once per connection";
}

TEST_P(DatabaseTest, FailingAfterConnectRaisesButLeavesTheConnectionOpen) {
    auto db = ownDatabase(QStringLiteral("Own_Base"));
    db->AfterConnect = [](TDatabase*) { throw EDatabaseError(QStringLiteral("ORA-01924: role not granted")); };
    EXPECT_THROW(db->Open(), EDatabaseError);
    EXPECT_TRUE(db->Connected());
}

TEST_P(DatabaseTest, UnknownDriverRaises) {
    TDatabase db;
    db.setDriverName(QStringLiteral("NONE"));
    EXPECT_THROW(db.Open(), EDatabaseError);
    EXPECT_FALSE(db.Connected());
}

TEST_P(DatabaseTest, CloseAndDetachCloseTheDatasetsButNeverTheHandle) {
    auto a = openQuery(QStringLiteral("select * from t"));
    auto b = openQuery(QStringLiteral("select * from t"));
    EXPECT_EQ(database().DataSets(), (QList<TDataSet*>{a.get(), b.get()}));
    b->Close();
    EXPECT_EQ(database().DataSets(), QList<TDataSet*>{a.get()});

    b->Open();
    database().setHandle(nullptr);
    EXPECT_FALSE(a->Active());
    EXPECT_FALSE(b->Active());
    EXPECT_FALSE(database().Connected());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t")).toInt(), 2) << "the handle still works";

    database().setHandle(&connection());
    a->Open();
    database().Close();
    EXPECT_FALSE(a->Active());
    EXPECT_TRUE(database().DataSets().isEmpty());
}

TEST_P(DatabaseTest, TransactionsCommitAndRollBack) {
    auto insert = query(QStringLiteral("insert into t values (:id)"));
    database().StartTransaction();
    EXPECT_TRUE(database().InTransaction());
    insert->ParamByName(QStringLiteral("id")).setAsInteger(3);
    insert->ExecSQL();
    database().Rollback();
    EXPECT_FALSE(database().InTransaction());
    database().StartTransaction();
    insert->ParamByName(QStringLiteral("id")).setAsInteger(4);
    insert->ExecSQL();
    database().Commit();
    EXPECT_EQ(strings(QStringLiteral("select id from t order by id")), QStringList({"1", "2", "4"}));

    TDatabase closed;
    EXPECT_THROW(closed.StartTransaction(), EDatabaseError);
    EXPECT_FALSE(closed.InTransaction());
}

TEST_P(DatabaseTest, ParamValueReadsTheFirstLineOfTheNameWithoutCase) {
    database().setParams({QStringLiteral("LANGUAGE=2"), QStringLiteral("DEFAULT COMPANY=12"),
                          QStringLiteral("language=3"), QStringLiteral("EMPTY=")});
    EXPECT_EQ(database().ParamValue(QStringLiteral("Language")), QStringLiteral("2"));
    EXPECT_EQ(database().ParamValue(QStringLiteral("default company")), QStringLiteral("12"));
    EXPECT_EQ(database().ParamValue(QStringLiteral("EMPTY")), QString());
    EXPECT_EQ(database().ParamValue(QStringLiteral("MISSING")), QString());
}

TEST_P(DatabaseTest, StatementErrorsCarryTheServerText) {
    auto q = query(QStringLiteral("select nope from t"));
    try {
        q->Open();
        FAIL() << "expected EDatabaseError";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), backend().texts.noSuchColumn);
    }
    EXPECT_FALSE(q->Active());
    EXPECT_TRUE(database().DataSets().isEmpty());

    auto dml = query(QStringLiteral("insert into missing values (1)"));
    try {
        dml->ExecSQL();
        FAIL() << "expected EDatabaseError";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), backend().texts.noSuchTable);
    }
}

TEST_P(DatabaseTest, OpeningAStatementWithoutRowsRaises) {
    auto q = query(QStringLiteral("delete from t where id = 99"));
    EXPECT_THROW(q->Open(), EDatabaseError);
    EXPECT_FALSE(q->Active());
}

INSTANTIATE_TEST_SUITE_P(On, DatabaseTest, bothBackends(), backendName);

// Logging in is the engine's: the test driver takes any parameters.
class EngineDatabaseTest : public DatabaseTest {};

TEST_P(EngineDatabaseTest, AWrongPasswordIsRefusedBeforeAfterConnect) {
    auto db = ownDatabase(QStringLiteral("Own_Base"));
    bool afterConnect = false;
    db->AfterConnect = [&](TDatabase*) { afterConnect = true; };
    db->Params().replaceInStrings(QRegularExpression(QStringLiteral("^PASSWORD=.*")), QStringLiteral("PASSWORD=wrong"));
    try {
        db->Open();
        FAIL() << "expected EDatabaseError";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("ORA-01017: invalid username/password; logon denied"));
        EXPECT_EQ(e.ErrorCode(), 1017);
    }
    EXPECT_FALSE(db->Connected());
    EXPECT_FALSE(afterConnect);
}

INSTANTIATE_TEST_SUITE_P(On, EngineDatabaseTest, ::testing::Values(embeddedEngine()), backendName);

}  // namespace
