#pragma once

#include "erpdb/sql/Printer.h"

namespace erpdb::sql {

// The SQLite dialect of the embedded database. Oracle's built-ins print as the ora_*
// functions of erpdb/functions/OracleFunctions.h; schema-qualified objects as one
// name with each '.' written "__"; every identifier double-quoted, every result
// column aliased with its Oracle name; binds as :NAME. Parentheses follow the tree,
// which holds Oracle's precedence, wherever SQLite would group otherwise.
class SqlitePrinter : public Printer {
public:
    QStringList print(const Statement& statement) override;
    QString objectName(const QString& oracleName) const override;
};

}  // namespace erpdb::sql
