#include "DemoDatabase.h"

#include "EmbeddedConnection.h"
#include "ServerObjects.h"
#include "erpdb/schema/DemoSchema.h"
#include "platform/core/Exception.h"

#include <QFile>
#include <QFileInfo>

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

void removeDatabaseFiles(const QString& path) {
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-sequences"),
                                  QStringLiteral("-sequences-wal"), QStringLiteral("-sequences-shm")})
        QFile::remove(path + suffix);
}

}  // namespace

void createDemoDatabase(const QString& path, const DemoSecrets& secrets) {
    if (QFileInfo::exists(path)) throw EDatabaseError(QStringLiteral("ORA-01501: database file %1 already exists").arg(path), 1501);
    try {
        EngineOptions options;
        options.path = path;
        options.user = secrets.user;
        options.create = true;
        const auto connection = EmbeddedConnection::open(options);
        fill(*connection, secrets);
    } catch (...) {
        removeDatabaseFiles(path);
        throw;
    }
}

}  // namespace erpdb
