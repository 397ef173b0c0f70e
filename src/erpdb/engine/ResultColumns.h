#pragma once

#include "erpdb/sql/OracleType.h"
#include "platform/dataset/db/Connection.h"

namespace erpdb {

// A result column of a translated query as the query layer sees it: its Oracle name, the
// kind of field its Oracle type makes, and a text's width.
db::Column resultColumnOf(const sql::ColumnInfo& info);

}  // namespace erpdb
