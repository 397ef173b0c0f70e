#include "temperature/support/DemoSession.h"

#include "erpdb/engine/DemoDatabase.h"
#include "platform/core/Exception.h"

DemoSession::DemoSession() {
    const QString path = folder_.filePath(QStringLiteral("demo.db"));
    if (!erpdb::createDemoDatabase(path, {QStringLiteral("TALIX_DEMO"), QStringLiteral("DEMO1"), QStringLiteral("ROLE1")}))
        throw Exception(QStringLiteral("the demo database could not be made in ") + path);
    erpdb::EngineOptions options;
    options.path = path;
    engine_ = erpdb::EmbeddedConnection::open(options);
    engine_->prepare(QStringLiteral("BEGIN TALIX.SET_NLS_PARAMETERS; END;"))->execute();
    engine_->prepare(QStringLiteral("BEGIN TALIX.PKG_TALIX.SET_EMPRESA(1); END;"))->execute();
    database_.setDatabaseName(QStringLiteral("Data_Base"));
    database_.setHandle(engine_.get());
}
