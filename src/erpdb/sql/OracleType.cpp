#include "erpdb/sql/OracleType.h"

namespace erpdb::sql {

QString OracleType::declaration() const {
    switch (kind) {
    case Number:
        if (precision == 0)
            return QStringLiteral("NUMBER");
        if (scale == 0)
            return QStringLiteral("NUMBER(%1)").arg(precision);
        return QStringLiteral("NUMBER(%1,%2)").arg(precision).arg(scale);
    case Varchar2: return QStringLiteral("VARCHAR2(%1)").arg(size);
    case Char: return QStringLiteral("CHAR(%1)").arg(size);
    case Date: return QStringLiteral("DATE");
    case Clob: return QStringLiteral("CLOB");
    case Blob: return QStringLiteral("BLOB");
    case Unknown: break;
    }
    return QString();
}

}  // namespace erpdb::sql
