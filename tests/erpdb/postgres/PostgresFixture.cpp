#include "PostgresFixture.h"

namespace {

std::unique_ptr<db::Statement> executed(db::Connection& connection, const QString& sql, const QVariantMap& binds) {
    auto statement = connection.prepare(sql);
    for (auto it = binds.begin(); it != binds.end(); ++it) statement->bind(it.key(), it.value());
    statement->execute();
    return statement;
}

}  // namespace

void PostgresFixture::exec(db::Connection& connection, const QString& sql, const QVariantMap& binds) {
    executed(connection, sql, binds);
}

QVariant PostgresFixture::scalar(db::Connection& connection, const QString& sql, const QVariantMap& binds) {
    auto statement = executed(connection, sql, binds);
    return statement->next() ? statement->value(0) : QVariant();
}

QString PostgresFixture::errorOf(db::Connection& connection, const QString& sql, const QVariantMap& binds) {
    try {
        auto statement = executed(connection, sql, binds);
        while (statement->next()) {
        }
    } catch (const EDatabaseError& error) {
        return error.Message();
    }
    ADD_FAILURE() << "no error from " << sql.toStdString();
    return {};
}

void PostgresFixture::SetUp() {
    ASSERT_NO_THROW(TestPostgresServer()) << "the test server does not start";
    connection_ = connect();
    exec(QStringLiteral("DROP SCHEMA IF EXISTS work CASCADE"));
    exec(QStringLiteral("CREATE SCHEMA work"));
}

std::unique_ptr<erpdb::postgres::PostgresConnection> PostgresFixture::connect() const {
    auto connection = erpdb::postgres::PostgresConnection::open(TestPostgresServer().connectionString(), {}, {});
    exec(*connection, QStringLiteral("SET search_path = work, public"));
    return connection;
}
