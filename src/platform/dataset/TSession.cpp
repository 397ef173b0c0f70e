#include "TSession.h"

#include "TDatabase.h"
#include "platform/core/Exception.h"

TDatabase* TSession::FindDatabase(const QString& name) const {
    for (TDatabase* database : databases_)
        if (database->DatabaseName().compare(name, Qt::CaseInsensitive) == 0) return database;
    return nullptr;
}

TDatabase* TSession::OpenDatabase(const QString& name) const {
    TDatabase* database = FindDatabase(name);
    if (!database) throw EDatabaseError(QStringLiteral("Unknown database: %1").arg(name));
    database->Open();
    return database;
}

TSession* Session() {
    static TSession session;
    return &session;
}
