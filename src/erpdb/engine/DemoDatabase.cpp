#include "DemoDatabase.h"

#include "DatabaseFiles.h"
#include "EmbeddedConnection.h"
#include "ServerObjects.h"
#include "erpdb/schema/DemoSchema.h"

namespace erpdb {
namespace {

void fill(EmbeddedConnection& connection, const DemoSecrets& secrets) {
    connection.startTransaction();
    connection.runScript(schemaScript());
    createEngineObjects(connection.handle());
    connection.setRolePassword(QStringLiteral("TALIX_USER"), secrets.rolePassword);
    connection.setUserPassword(secrets.user, secrets.userPassword);
    connection.runScript(demoScript());
    const auto logo = connection.prepare(demoLogoStatement());
    logo->bind(QStringLiteral("LOGOTIPO"), demoLogo());
    logo->execute();
    connection.commit();
}

}  // namespace

bool createDemoDatabase(const QString& path, const DemoSecrets& secrets) {
    return createDatabaseOnce(path, [&](const QString& newFile) {
        EngineOptions options;
        options.path = newFile;
        options.user = secrets.user;
        options.create = true;
        const auto connection = EmbeddedConnection::open(options);
        fill(*connection, secrets);
    });
}

}  // namespace erpdb
