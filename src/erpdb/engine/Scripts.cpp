/*
 * Splits an Oracle script and executes its statements one by one in order.
 */
#include "Scripts.h"

#include "erpdb/sql/ScriptSplitter.h"

namespace erpdb {

void runScript(db::Connection& connection, const QString& script) {
    for (const QString& statement : sql::splitScript(script)) db::execute(connection, statement);
}

}  // namespace erpdb
