#include "DatabaseFixture.h"

#include "erpdb/engine/EmbeddedConnection.h"
#include "platform/core/Exception.h"

#include <algorithm>

namespace {

const QString engineUser = QStringLiteral("TALIX_DEMO");
const QString enginePassword = QStringLiteral("test-password");

void bindNumbered(db::Statement& statement, const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i) statement.bind(QString::number(i + 1), values[i]);
}

}  // namespace

Backend testDriver() {
    return {
        "sqlite-test-driver",
        [](const QString& path) {
            auto connection = std::make_unique<SqliteConnection>(path);
            // Oracle's one-row table, so the same SELECT without a table runs on both backends.
            connection->exec(QStringLiteral("create table dual (dummy VARCHAR2(1)); insert into dual values ('X')"));
            return connection;
        },
        QStringLiteral("SQLITE"),
        [](const QString& path) { return QStringList{QStringLiteral("PATH=") + path}; },
        {QStringLiteral("no such column: nope"), QStringLiteral("no such table: missing"),
         QStringLiteral("UNIQUE constraint failed: t.id")},
    };
}

Backend embeddedEngine() {
    return {
        "embedded-engine",
        [](const QString& path) {
            auto connection = erpdb::EmbeddedConnection::open({path, engineUser, 0, true});
            connection->setUserPassword(engineUser, enginePassword);
            return connection;
        },
        QStringLiteral("ORACLE"),
        [](const QString& path) {
            return QStringList{QStringLiteral("SERVER NAME=") + path, QStringLiteral("USER NAME=") + engineUser,
                               QStringLiteral("PASSWORD=") + enginePassword};
        },
        {QStringLiteral("ORA-00904: \"NOPE\": invalid identifier at line 1, column 8"),
         QStringLiteral("ORA-00942: table or view does not exist at line 1, column 13 near 'MISSING'"),
         QStringLiteral("ORA-00001: unique constraint (T.ID) violated")},
    };
}

std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

DatabaseFixture::DatabaseFixture() {
    db::registerDriver(QStringLiteral("SQLITE"), [](const QStringList& params) -> std::unique_ptr<db::Connection> {
        for (const QString& line : params)
            if (line.startsWith(QStringLiteral("PATH="))) return std::make_unique<SqliteConnection>(line.mid(5));
        throw EDatabaseError(QStringLiteral("PATH missing"));
    });
    erpdb::registerEmbeddedDriver();
    connection_ = backend().create(databasePath());
    database_ = std::make_unique<TDatabase>();
    database_->setDatabaseName(QStringLiteral("Data_Base"));
    database_->setHandle(connection_.get());
}

DatabaseFixture::~DatabaseFixture() {
    database_.reset();
    db::unregisterDriver(QStringLiteral("ORACLE"));
    db::unregisterDriver(QStringLiteral("SQLITE"));
}

void DatabaseFixture::exec(const QString& sql, const QVariantList& values) {
    const auto statement = connection_->prepare(sql);
    bindNumbered(*statement, values);
    statement->execute();
    while (statement->next()) {
    }
}

QVariant DatabaseFixture::scalar(const QString& sql) {
    const auto statement = connection_->prepare(sql);
    statement->execute();
    return statement->next() ? statement->value(0) : QVariant();
}

QStringList DatabaseFixture::strings(const QString& sql) {
    const auto statement = connection_->prepare(sql);
    statement->execute();
    QStringList result;
    while (statement->next()) result << statement->value(0).toString();
    return result;
}

void DatabaseFixture::insertRows(const QString& table, const QList<QVariantList>& rows) {
    QStringList binds;
    for (int i = 1; i <= rows.value(0).size(); ++i) binds << u':' + QString::number(i);
    const auto insert = connection_->prepare(QStringLiteral("insert into %1 values (%2)").arg(table, binds.join(u", ")));
    connection_->startTransaction();
    for (const QVariantList& row : rows) {
        bindNumbered(*insert, row);
        insert->execute();
    }
    connection_->commit();
}

std::unique_ptr<TQuery> DatabaseFixture::query(const QString& sql) {
    auto result = std::make_unique<TQuery>();
    result->setDatabaseName(QStringLiteral("Data_Base"));
    result->SQL().setText(sql);
    return result;
}

std::unique_ptr<TQuery> DatabaseFixture::openQuery(const QString& sql) {
    auto result = query(sql);
    result->Open();
    return result;
}
