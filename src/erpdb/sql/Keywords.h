#pragma once

#include "erpdb/sql/Token.h"

namespace erpdb::sql {

// Oracle's reserved words: never a name unless quoted.
bool isReserved(const Token& token);

// Words that end an item (reserved words and the join and ordering keywords), so a
// name that follows an expression or a table is an alias only when it is none of them.
bool isAliasCandidate(const Token& token);

// Reserved words that still stand alone as expressions: SYSDATE, USER, ...
bool isPseudoColumn(const Token& token);

}  // namespace erpdb::sql
