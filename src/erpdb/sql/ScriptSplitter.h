#pragma once

#include <QStringList>

namespace erpdb::sql {

// Splits a script (the schema, the demo data, an admin's file) into statements: each
// ends at a ';' outside strings and comments, or at a line holding only '/'. A block
// BEGIN ... END; is one statement, its inner ';' included. Statements come back without
// their closing ';' (a block keeps its "END;"); empty ones and pure comments are skipped.
// Raises EDatabaseError for an unterminated string or comment.
QStringList splitScript(const QString& script);

}  // namespace erpdb::sql
