#pragma once

#include "platform/dataset/db/Connection.h"

namespace erpdb {

// Runs an Oracle script on a connection of either engine: statements end with ';', a
// PL/SQL block with '/' on its own line (sql::splitScript); the first failing one stops it.
void runScript(db::Connection& connection, const QString& script);

}  // namespace erpdb
