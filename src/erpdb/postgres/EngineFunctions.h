#pragma once

namespace db {
class Connection;
}

namespace erpdb::postgres {

// Creates the schema talix_engine with Oracle's built-ins as server functions (the script
// EngineFunctions.sql, compiled in), or brings an existing one up to date: every statement
// of the script can run again. The functions read the session's talix.decimal_separator,
// talix.group_separator, talix.date_format and talix.clock_offset settings and raise
// Oracle's error texts.
void installEngineFunctions(db::Connection& connection);

}  // namespace erpdb::postgres
