#pragma once

#include <QString>
#include <optional>

namespace erpdb::sql {

// The Oracle built-in functions the translator knows. The first group is what the
// parser's names map to; the rewrites replace Decode, Nvl, Nvl2, ToChar, Trunc and Round
// by the meaning they have for the argument types at hand (a CASE, Coalesce,
// ToCharNumber or ToCharDate, ...), so a printer only ever sees the second group and
// spells each in its own dialect.
enum class Builtin {
    Decode,
    Nvl,
    Nvl2,
    ToChar,
    Trunc,
    Round,

    Coalesce,
    NumberText,     // a number in the default number-to-text form
    DateText,       // a date in the session's default date form
    ToNumber,
    ToCharNumber,   // TO_CHAR(number, format)
    ToCharDate,     // TO_CHAR(date, format)
    ToDate,         // TO_DATE(text [, format])
    TruncDate,      // TRUNC(date [, unit])
    TruncNumber,
    RoundNumber,
    Upper,
    Lower,
    Substr,
    Instr,
    Replace,
    Rpad,
    Lpad,
    Trim,           // TRIM(s), or TRIM(s, character, side) from TRIM(LEADING c FROM s):
                    // side 1 leading, 2 trailing, 3 both
    Ltrim,
    Rtrim,
    Length,
    Abs,
    Greatest,
    Least,
    Sysdate,
    User,
    NextVal,        // argument: the sequence's qualified name as a text literal
    CurrVal,
    Count,
    Sum,
    Min,
    Max,
    Avg,

    // The common single-row functions of everyday Oracle SQL.
    Mod,
    Nullif,
    Sign,
    Ceil,
    Floor,
    Power,
    Sqrt,
    Initcap,
    Translate,
    Ascii,
    Chr,
    AddMonths,
    MonthsBetween,
    LastDay,
    Extract,        // args: the field's name as a text literal (YEAR, MONTH, ...), the value
    RoundDate,      // ROUND(date [, unit]); TruncDate takes the same unit
};

struct BuiltinInfo {
    Builtin builtin;
    int minArgs;
    int maxArgs;
    bool aggregate;
};

// The built-in called by this Oracle name (upper case), if any.
std::optional<BuiltinInfo> findBuiltin(const QString& oracleName);

}  // namespace erpdb::sql
