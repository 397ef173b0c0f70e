#include "ServerDatabases.h"

#include "erpdb/postgres/PostgresConnection.h"
#include "erpdb/postgres/ServerDatabase.h"

#include <QSet>

namespace server_databases {
namespace {

std::unique_ptr<erpdb::postgres::PostgresConnection> administration() {
    return erpdb::postgres::PostgresConnection::open(TestPostgresServer().connectionString(), {}, {});
}

QString templateName(Content content) {
    return content == Content::Demo ? QStringLiteral("template_demo") : QStringLiteral("template_schema");
}

void ensureRole(db::Connection& admin, const QString& user) {
    static QSet<QString> made;
    if (made.contains(user)) return;
    db::execute(admin, QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '%1') THEN"
                                      " CREATE ROLE \"%1\" LOGIN SUPERUSER; END IF; END $$")
                           .arg(user.toLower()));
    made.insert(user);
}

// A new database by that name, empty or a copy of a template; any old one goes with its sessions.
void recreate(db::Connection& admin, const QString& database, const QString& copyOf = {}) {
    db::execute(admin, QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(database));
    db::execute(admin, QStringLiteral("CREATE DATABASE \"%1\"").arg(database) +
                           (copyOf.isEmpty() ? QString() : QStringLiteral(" TEMPLATE ") + copyOf));
}

void ensureTemplate(db::Connection& admin, Content content) {
    static QSet<QString> made;
    const QString name = templateName(content);
    if (made.contains(name)) return;
    recreate(admin, name);
    {
        auto connection = erpdb::postgres::ServerConnection::open(address(name), PostgresServer::user(), {});
        erpdb::DemoSecrets secrets;
        secrets.rolePassword = QStringLiteral("talix-role");
        erpdb::postgres::createServerDatabase(*connection, secrets,
                                               content == Content::Demo ? erpdb::postgres::DemoContent::Story : erpdb::postgres::DemoContent::None);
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
    recreate(*admin, database);
}

void makeFresh(const QString& database, Content content, const QString& user) {
    const auto admin = administration();
    ensureRole(*admin, user);
    ensureTemplate(*admin, content);
    recreate(*admin, database, templateName(content));
}

std::unique_ptr<erpdb::postgres::ServerConnection> freshDatabase(const QString& database, Content content,
                                                                 const QString& user, qint64 clockOffsetSeconds) {
    makeFresh(database, content, user);
    return erpdb::postgres::ServerConnection::open(address(database), user, {}, clockOffsetSeconds);
}

}  // namespace server_databases
