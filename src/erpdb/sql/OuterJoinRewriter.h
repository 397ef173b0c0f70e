#pragma once

#include "erpdb/sql/Ast.h"

namespace erpdb::sql {

// Gives a query block's (+) conditions their meaning as LEFT JOINs. Each AND term of
// WHERE is grouped by the one table it marks with (+); the tables never marked stay a
// comma list with the conditions that name no marked table, and each marked table
// follows as LEFT JOIN t ON <its terms> once every table its terms name is placed (an
// ON clause may only name the tables to its left). Marks on two tables in one term
// raise ORA-01468, tables marked against each other ORA-01416, a mark under OR
// ORA-01719, a marked term with a subquery ORA-01799. Needs the block's names bound.
class OuterJoinRewriter {
public:
    static void apply(Select& select);
};

}  // namespace erpdb::sql
