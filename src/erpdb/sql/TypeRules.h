#pragma once

#include <vector>

#include "erpdb/sql/Ast.h"

namespace erpdb::sql {

// How Oracle types an expression from the types of its parts: `trunc(d) + n` is a
// DATE, `d1 - d2` a NUMBER, a || b a VARCHAR2 as wide as its parts as text, DECODE the
// type of its first result. Widths follow Oracle's: a number as text takes 40
// characters, TO_CHAR(n, '09') three, TO_CHAR(d, 'HH24:MI:SS') eight.

// The characters a value of this type can take as text; 0 when unknown.
int textWidth(const OracleType& type);

// The widest text TO_CHAR gives with this date or number format.
int dateFormatWidth(const QString& format);
int numberFormatWidth(const QString& format);
bool isDateFormat(const QString& format);

OracleType arithmeticType(Op op, const OracleType& left, const OracleType& right);
OracleType concatType(const Expr& left, const Expr& right);

// The type of a CASE or DECODE with these results: the kind of the first one (text when
// it is NULL), as wide as the widest.
OracleType resultType(const std::vector<const Expr*>& results);

// Whether TRUNC or ROUND works on a date: its value is one, or of no known type (a bind)
// with a date unit such as 'MM'.
bool cutsADate(const Expr& truncOrRound);

// The type of a built-in call whose arguments are typed.
OracleType builtinType(const Expr& call);

// The results of a DECODE call: r1, r2, ... and the default.
std::vector<const Expr*> decodeResults(const Expr& decode);

// The value of a whole-number literal.
std::optional<qint64> integerLiteral(const Expr& expr);

}  // namespace erpdb::sql
