#include "ServerDatabase.h"

#include "EngineFunctions.h"
#include "ServerCatalogue.h"
#include "ServerConnection.h"
#include "erpdb/engine/Scripts.h"
#include "erpdb/schema/DemoSchema.h"
#include "platform/dataset/db/Connection.h"

#include <QFile>
#include <QRegularExpression>

namespace erpdb::postgres {
void runServerScript(db::Connection& native, const QString& name) {
    QFile script(QStringLiteral(":/erpdb/postgres/%1.sql").arg(name));
    // Compiled in: failing to read it is a broken build, not a condition a caller could handle.
    if (!script.open(QIODevice::ReadOnly)) qFatal("erpdb: a server script is missing from the build");
    static const QRegularExpression marker(QStringLiteral("^--@$"), QRegularExpression::MultilineOption);
    for (const QString& statement : QString::fromUtf8(script.readAll()).split(marker)) {
        if (!statement.trimmed().isEmpty()) db::execute(native, statement);
    }
}

bool holdsTheErpSchema(ServerConnection& connection) {
    return db::scalar(connection.native(), QStringLiteral("SELECT to_regclass('talix_fro.equipamento_ctl_temperatura') IS NOT NULL"))
        .toBool();
}

bool createServerDatabase(ServerConnection& connection, const DemoSecrets& secrets, bool withDemoData) {
    db::Connection& native = connection.native();
    if (holdsTheErpSchema(connection)) return false;
    connection.startTransaction();
    try {
        // Held until the transaction ends: a second workstation waits here, then finds the schema.
        db::execute(native, QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('talix_engine.create_database'))"));
        if (holdsTheErpSchema(connection)) {
            connection.rollback();
            return false;
        }
        installEngineFunctions(native);
        for (const QString& statement : ServerCatalogue::bookkeepingStatements()) db::execute(native, statement);
        connection.reloadCatalogue();
        runScript(connection, schemaScript());
        runServerScript(native, QStringLiteral("ServerObjects"));
        db::execute(native, QStringLiteral("SELECT talix_engine.set_role_password('TALIX_USER', :password)"),
            {{QStringLiteral("password"), secrets.rolePassword}});
        if (withDemoData) {
            runScript(connection, demoScript());
            db::execute(connection, demoLogoStatement(), {{QStringLiteral("LOGOTIPO"), demoLogo()}});
        }
        connection.commit();
    } catch (...) {
        connection.rollback();
        throw;
    }
    connection.reloadCatalogue();
    return true;
}

}  // namespace erpdb::postgres
