#pragma once

#include <QStringList>

#include "erpdb/sql/Ast.h"

namespace erpdb::sql {

// Writes a resolved, rewritten statement in a target database's dialect. The tree
// already says what Oracle means; a printer only chooses the spelling (names of
// functions, quoting, how schema-qualified objects are stored), so another database is
// another printer and nothing else changes.
class Printer {
public:
    virtual ~Printer() = default;

    // The target's statements for one statement, in order. A block gives its statements;
    // objects the target does not keep itself (sequences) and SET ROLE, COMMIT and
    // ROLLBACK give none.
    virtual QStringList print(const Statement& statement) = 0;

    // The target's name for an Oracle object's full name.
    virtual QString objectName(const QString& oracleName) const = 0;
};

}  // namespace erpdb::sql
