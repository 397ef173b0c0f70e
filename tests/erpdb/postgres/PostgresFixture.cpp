#include "PostgresFixture.h"


void PostgresFixture::exec(db::Connection& connection, const QString& sql, const QVariantMap& binds) {
    db::execute(connection, sql, binds);
}

QVariant PostgresFixture::scalar(db::Connection& connection, const QString& sql, const QVariantMap& binds) {
    return db::scalar(connection, sql, binds);
}

QString PostgresFixture::errorOf(db::Connection& connection, const QString& sql, const QVariantMap& binds) {
    try {
        db::execute(connection, sql, binds);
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
