#pragma once

#include "erpdb/sql/Printer.h"

namespace erpdb::sql {

// The PostgreSQL dialect of the shared server. Oracle's schemas are the server's schemas
// and a package's routines are functions of its schema named PACKAGE__ROUTINE; an
// unquoted (upper-case) Oracle name is written in lower case, as the server folds it.
// NUMBER is numeric, DATE timestamp(0). Where the server's answer differs from Oracle's
// (division, date arithmetic, the empty string, the built-ins) the statement calls the
// engine's functions of the schema talix_engine. Binds carry the type of their value
// (see BindTypes), as the server types every expression before it runs.
class PostgresPrinter : public Printer {
public:
    QStringList print(const Statement& statement) override;
    QString objectName(const QString& oracleName) const override;
};

// The schema of the engine's own functions and bookkeeping on the server.
inline constexpr char kEngineSchema[] = "talix_engine";

}  // namespace erpdb::sql
