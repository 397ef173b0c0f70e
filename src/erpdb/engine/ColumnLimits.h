#pragma once

#include "erpdb/sql/Translation.h"

struct sqlite3;

namespace erpdb {

// SQLite keeps whatever it is given; the ERP's server refuses a text longer than its
// VARCHAR2/CHAR column (ORA-12899) and a number beyond its NUMBER(p, s) precision
// (ORA-01438). For a new table the engine adds two triggers that refuse such values on
// insert and on update, before any constraint is checked. The message names the column,
// never the value.
void createColumnLimits(sqlite3* db, const sql::DdlDescription& table);

}  // namespace erpdb
