#pragma once

#include "erpdb/engine/EmbeddedConnection.h"
#include "platform/dataset/TDatabase.h"

#include <QTemporaryDir>
#include <memory>

// The demo database as the host makes it (its data, its staged accounting failure, every
// server object), in a temporary folder, attached to "Data_Base" as the host's session is and
// working for company 1.
class DemoSession {
public:
    DemoSession();

    erpdb::EmbeddedConnection& engine() { return *engine_; }
    TDatabase& database() { return database_; }

private:
    QTemporaryDir folder_;
    std::unique_ptr<erpdb::EmbeddedConnection> engine_;
    TDatabase database_;
};
