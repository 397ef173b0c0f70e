#include "ResultColumns.h"

namespace erpdb {
namespace {

using sql::OracleType;

db::ColumnType columnType(const OracleType& type) {
    switch (type.kind) {
    case OracleType::Number: return db::ColumnType::Number;
    case OracleType::Varchar2:
    case OracleType::Char: return db::ColumnType::Text;
    case OracleType::Date: return db::ColumnType::Date;
    case OracleType::Clob: return db::ColumnType::Clob;
    case OracleType::Blob: return db::ColumnType::Blob;
    case OracleType::Unknown: break;
    }
    return db::ColumnType::Unknown;
}

}  // namespace

db::Column resultColumnOf(const sql::ColumnInfo& info) {
    return {info.name, columnType(info.type), info.type.isText() ? info.type.size : 0};
}

}  // namespace erpdb
