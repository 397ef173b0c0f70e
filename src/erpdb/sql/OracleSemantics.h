#pragma once

#include "erpdb/sql/Ast.h"

namespace erpdb::sql {

// Rewrites a resolved statement so that every construct says what Oracle means by it,
// in terms any printer can spell:
//  - DECODE becomes a CASE whose operand is compared with NULL-safe equality, so NULL
//    matches NULL and only the chosen result is evaluated; NVL becomes COALESCE, NVL2 a
//    searched CASE;
//  - TO_CHAR, TRUNC and ROUND become their number or date forms by the argument's type;
//  - NULLIF refuses arguments of two types and EXTRACT a time field of a DATE
//    (ORA-00932, ORA-30076), as Oracle does before running anything;
//  - Oracle's implicit conversions are made explicit: text compared with a number is
//    read as a number (a bind too, as its value may be text), text compared with a date
//    as a date, numbers and dates given to text functions or LIKE are written as text,
//    a date meeting || too; values inserted or assigned to a column take the column's
//    type, rounded to the scale of a NUMBER(p, s);
//  - ORDER BY puts NULLs last ascending and first descending, as Oracle does.
class OracleSemantics {
public:
    void rewrite(Statement& statement);

private:
    void rewriteQuery(Query& query);
    void rewriteSelect(Select& select);
    void rewriteOrderBy(std::vector<OrderItem>& items);
    void rewriteExpr(ExprPtr& expr);
    void rewriteBinary(Expr& expr);
    void rewriteCase(Expr& expr);
    void rewriteBuiltin(ExprPtr& expr);
    void rewriteDecode(Expr& expr);
    void rewriteToChar(ExprPtr& expr);
    void rewriteTruncOrRound(Expr& expr);
    void coerceArguments(Expr& expr);
    void coerceCommonArguments(Expr& expr);
};

}  // namespace erpdb::sql
