#include "HostDatabase.h"

#include "HostErrors.h"
#include "erpdb/engine/DatabaseFiles.h"
#include "erpdb/engine/DemoDatabase.h"
#include "erpdb/engine/EmbeddedConnection.h"
#include "erpdb/postgres/ServerConnection.h"
#include "erpdb/postgres/ServerDatabase.h"
#include "platform/core/Configuration.h"

#include <QDir>
#include <cstdio>
#include <QFileInfo>

namespace {

void Execute(db::Connection& connection, const QString& sql, const QList<QPair<QString, QVariant>>& binds = {}) {
    const auto statement = connection.prepare(sql);
    for (const auto& [name, value] : binds)
        statement->bind(name, value);
    statement->execute();
}

// The secrets first: a database is made only with secrets that are kept.
erpdb::DemoSecrets DemoSecrets() {
    erpdb::DemoSecrets secrets;
    secrets.user = HostUser();
    secrets.userPassword = configuration::secret(configuration::kPassword);
    secrets.rolePassword = configuration::secret(configuration::kRolePassword);
    return secrets;
}

void CreateDemoDatabase(const QString& path) {
    const erpdb::DemoSecrets secrets = DemoSecrets();
    QDir().mkpath(QFileInfo(path).absolutePath());
    erpdb::createDemoDatabase(path, secrets);
}

// A demo database of the old story gets the present one; when that fails, nothing changed
// and it is used as it is. A file that cannot be used at all (ORA-01034: the quick check
// found it damaged) is not used as it is.
void RenewOldDemoData(erpdb::EmbeddedConnection& connection, const QString& path) {
    try {
        if (erpdb::renewOldDemoData(connection))
            std::fprintf(stderr, "talix-host: the demo data of %s was renewed; the checks entered on it are kept, "
                                 "numbered after the demo's\n", qPrintable(path));
    } catch (const Exception& e) {
        if (const auto* database = dynamic_cast<const EDatabaseError*>(&e); database && database->ErrorCode() == 1034)
            throw UnusableInput(e.Message());
        std::fprintf(stderr, "talix-host: the demo data of %s was not renewed and is used as it is: %s\n", qPrintable(path),
                     qPrintable(e.Message()));
    }
}

// The server's database, given the ERP schema and the demo data when it has none yet.
std::unique_ptr<db::Connection> OpenServerDatabase(const QString& address) {
    try {
        auto connection = erpdb::postgres::ServerConnection::open(address, HostUser(), configuration::secret(configuration::kPassword),
                                                                 configuration::serverClockOffsetSeconds());
        if (erpdb::postgres::createServerDatabase(*connection, DemoSecrets(), erpdb::postgres::DemoContent::Story))
            std::fprintf(stderr, "talix-host: the server database was given the ERP schema and the demo data\n");
        return connection;
    } catch (const EDatabaseError& e) {
        throw UnusableInput(QStringLiteral("%1: %2").arg(address, e.Message()));
    }
}

}  // namespace

QString HostUser() { return configuration::value(configuration::kUserName, QStringLiteral("TALIX_DEMO")); }

std::unique_ptr<db::Connection> OpenHostDatabase(const QString& path) {
    if (erpdb::postgres::isServerAddress(path))
        return OpenServerDatabase(path);
    erpdb::EngineOptions options;
    options.path = path;
    options.user = HostUser();
    options.verify = true;
    options.clockOffsetSeconds = configuration::serverClockOffsetSeconds();
    std::unique_ptr<erpdb::EmbeddedConnection> connection;
    try {
        if (!erpdb::nameTaken(path))
            CreateDemoDatabase(path);  // or wait for the process that is making it
        connection = erpdb::EmbeddedConnection::open(options);
    } catch (const EDatabaseError& e) {
        throw UnusableInput(QStringLiteral("%1: %2").arg(path, e.Message()));
    }
    RenewOldDemoData(*connection, path);
    return connection;
}

void PrepareHostSession(db::Connection& connection, int company) {
    const QString rolePassword = configuration::quotedSecret(configuration::kRolePassword);
    Execute(connection, QStringLiteral("SET ROLE TALIX_USER IDENTIFIED BY ") + rolePassword);
    const QVariant permission = db::scalar(connection, QStringLiteral("select TALIX.PERMISSAO_EMPRESA(:empresa) from dual"),
                                           {{QStringLiteral("empresa"), double(company)}});
    if (permission.toInt() != 1)
        throw UnusableInput(QStringLiteral("the user %1 may not work with company %2 (it is not among the user's companies "
                                           "in TALIX.EMPRESA_USUARIO); give one of them with --company")
                                .arg(HostUser())
                                .arg(company));
    Execute(connection, QStringLiteral("BEGIN TALIX.SET_NLS_PARAMETERS; END;"));
    Execute(connection, QStringLiteral("BEGIN TALIX.PKG_TALIX.SET_EMPRESA(:empresa); END;"),
            {{QStringLiteral("empresa"), double(company)}});
}

void WriteHandOffRows(db::Connection& connection, const QList<QPair<QString, QString>>& parameters) {
    connection.startTransaction();
    try {
        Execute(connection, QStringLiteral("delete talix.talix_session where name like '*BDE*%'"));
        for (qsizetype i = 0; i < parameters.size(); ++i)
            Execute(connection, QStringLiteral("insert into talix.talix_session (name, c_value, n_value) values (:name, :value, :n)"),
                    {{QStringLiteral("name"), QStringLiteral("*BDE*") + parameters[i].first},
                     {QStringLiteral("value"), parameters[i].second},
                     {QStringLiteral("n"), qlonglong(i + 1)}});
        connection.commit();
    } catch (...) {
        connection.rollback();
        throw;
    }
}

QVariant ServerCompany(db::Connection& connection) {
    const auto statement = connection.prepare(QStringLiteral("select TALIX.PKG_TALIX.Get_Empresa from dual"));
    statement->execute();
    return statement->next() ? statement->value(0) : QVariant();
}
