/*
 * Installs the engine's server functions by handing the script's name to runServerScript.
 */
#include "EngineFunctions.h"

#include "ServerDatabase.h"

namespace erpdb::postgres {

void installEngineFunctions(db::Connection& connection) { runServerScript(connection, QStringLiteral("EngineFunctions")); }

}  // namespace erpdb::postgres
