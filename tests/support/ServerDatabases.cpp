#include "ServerDatabases.h"

#include "erpdb/postgres/PostgresConnection.h"
#include "erpdb/postgres/ServerDatabase.h"

#include <QSet>

namespace server_databases {
namespace {

void run(db::Connection& connection, const QString& sql) {
    const auto statement = connection.prepare(sql);
    statement->execute();
    while (statement->next()) {
    }
}

std::unique_ptr<erpdb::postgres::PostgresConnection> administration() {
    return erpdb::postgres::PostgresConnection::open(TestPostgresServer().connectionString(), {}, {});
}

QString templateName(Content content) {
    return content == Content::Demo ? QStringLiteral("template_demo") : QStringLiteral("template_schema");
}

void ensureRole(db::Connection& admin, const QString& user) {
    static QSet<QString> made;
    if (made.contains(user)) return;
    run(admin, QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '%1') THEN"
                              " CREATE ROLE \"%1\" LOGIN SUPERUSER; END IF; END $$")
                   .arg(user.toLower()));
    made.insert(user);
}

void ensureTemplate(db::Connection& admin, Content content) {
    static QSet<QString> made;
    const QString name = templateName(content);
    if (made.contains(name)) return;
    run(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    run(admin, QStringLiteral("CREATE DATABASE %1").arg(name));
    {
        auto connection = erpdb::postgres::ServerConnection::open(address(name), PostgresServer::user(), {});
        erpdb::DemoSecrets secrets;
        secrets.rolePassword = QStringLiteral("talix-role");
        erpdb::postgres::createServerDatabase(*connection, secrets, content == Content::Demo);
    }
    made.insert(name);
}

}  // namespace

QString address(const QString& database) {
    return QStringLiteral("host=%1 dbname=%2").arg(TestPostgresServer().folder(), database);
}

QString uri(const QString& database) {
    return QStringLiteral("postgresql:///%1?host=%2").arg(database, TestPostgresServer().folder());
}

void makeEmpty(const QString& database, const QString& user) {
    const auto admin = administration();
    ensureRole(*admin, user);
    run(*admin, QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(database));
    run(*admin, QStringLiteral("CREATE DATABASE \"%1\"").arg(database));
}

void makeFresh(const QString& database, Content content, const QString& user) {
    const auto admin = administration();
    ensureRole(*admin, user);
    ensureTemplate(*admin, content);
    run(*admin, QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(database));
    run(*admin, QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE %2").arg(database, templateName(content)));
}

std::unique_ptr<erpdb::postgres::ServerConnection> freshDatabase(const QString& database, Content content,
                                                                 const QString& user, qint64 clockOffsetSeconds) {
    makeFresh(database, content, user);
    return erpdb::postgres::ServerConnection::open(address(database), user, {}, clockOffsetSeconds);
}

}  // namespace server_databases
