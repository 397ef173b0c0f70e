#include "ServerDatabase.h"

#include "EngineFunctions.h"
#include "ServerCatalogue.h"
#include "ServerConnection.h"
#include "erpdb/engine/ScaleDemo.h"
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

namespace {

constexpr auto kChecksTable = "TALIX_FRO.EQUIPAMENTO_CTL_TEMPERATURA";

// Made in one transaction while this session holds the creators' lock.
void createTheErpSchema(ServerConnection& connection, const DemoSecrets& secrets, DemoContent content, int generatedChecks) {
    db::Connection& native = connection.native();
    installEngineFunctions(native);
    for (const QString& statement : ServerCatalogue::bookkeepingStatements()) db::execute(native, statement);
    connection.reloadCatalogue();
    runScript(connection, schemaScript());
    runServerScript(native, QStringLiteral("ServerObjects"));
    db::execute(native, QStringLiteral("SELECT talix_engine.set_role_password('TALIX_USER', :password)"),
        {{QStringLiteral("password"), secrets.rolePassword}});
    if (content == DemoContent::Story) {
        runScript(connection, demoScript());
        db::execute(connection, demoLogoStatement(), {{QStringLiteral("LOGOTIPO"), demoLogo()}});
    } else if (content == DemoContent::AtScale) {
        writeScaleDemo(connection, generatedChecks, secrets.user);
    }
}

}  // namespace

// Read from pg_class with the statement's own snapshot: to_regclass reads the session's
// cached catalogue snapshot, which does not see a schema another session committed while
// this one waited for the creators' lock.
bool holdsTheErpSchema(ServerConnection& connection) {
    return db::scalar(connection.native(),
               QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n"
                              " ON n.oid = c.relnamespace WHERE n.nspname = 'talix_fro' AND c.relname = 'equipamento_ctl_temperatura')"))
        .toBool();
}

bool createServerDatabase(ServerConnection& connection, const DemoSecrets& secrets, DemoContent content, int generatedChecks) {
    if (!holdsTheErpSchema(connection)) {
        connection.startTransaction();
        try {
            // Held until the transaction ends: a second workstation waits here, then finds the schema.
            db::execute(connection.native(), QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('talix_engine.create_database'))"));
            if (!holdsTheErpSchema(connection)) {
                createTheErpSchema(connection, secrets, content, generatedChecks);
                connection.commit();
                connection.reloadCatalogue();
                return true;
            }
            connection.rollback();
        } catch (...) {
            connection.rollback();
            throw;
        }
    }
    // Another program made it, perhaps after this session read its catalogue.
    if (!connection.catalogueHolds(QLatin1String(kChecksTable))) connection.reloadCatalogue();
    return false;
}

}  // namespace erpdb::postgres
