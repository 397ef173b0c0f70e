#pragma once

#include <QStringList>

namespace erpdb::sql {

// Splits a script (the schema, the demo data, an admin's file) into statements: each
// ends at a ';' outside strings and comments, or at a line holding only '/'. A block
// BEGIN ... END; is one statement, its inner ';' included. Statements come back from
// their first token and without their closing ';' (a block keeps its "END;"); comments
// between statements and empty statements are dropped.
// Raises EDatabaseError for an unterminated string or comment.
QStringList splitScript(const QString& script);

}  // namespace erpdb::sql
