#include "erpdb/sql/Builtins.h"

#include <QHash>

namespace erpdb::sql {

namespace {

struct Entry {
    const char* name;
    BuiltinInfo info;
};

constexpr int kMany = 1 << 20;

const Entry kEntries[] = {
    {"DECODE", {Builtin::Decode, 3, 255, false}},
    {"NVL", {Builtin::Nvl, 2, 2, false}},
    {"NVL2", {Builtin::Nvl2, 3, 3, false}},
    {"COALESCE", {Builtin::Coalesce, 2, kMany, false}},
    {"TO_CHAR", {Builtin::ToChar, 1, 3, false}},
    {"TO_NUMBER", {Builtin::ToNumber, 1, 2, false}},
    {"TO_DATE", {Builtin::ToDate, 1, 2, false}},
    {"TRUNC", {Builtin::Trunc, 1, 2, false}},
    {"ROUND", {Builtin::Round, 1, 2, false}},
    {"UPPER", {Builtin::Upper, 1, 1, false}},
    {"LOWER", {Builtin::Lower, 1, 1, false}},
    {"SUBSTR", {Builtin::Substr, 2, 3, false}},
    {"INSTR", {Builtin::Instr, 2, 4, false}},
    {"REPLACE", {Builtin::Replace, 2, 3, false}},
    {"RPAD", {Builtin::Rpad, 2, 3, false}},
    {"LPAD", {Builtin::Lpad, 2, 3, false}},
    {"TRIM", {Builtin::Trim, 1, 1, false}},
    {"LTRIM", {Builtin::Ltrim, 1, 2, false}},
    {"RTRIM", {Builtin::Rtrim, 1, 2, false}},
    {"LENGTH", {Builtin::Length, 1, 1, false}},
    {"ABS", {Builtin::Abs, 1, 1, false}},
    {"GREATEST", {Builtin::Greatest, 1, kMany, false}},
    {"LEAST", {Builtin::Least, 1, kMany, false}},
    {"COUNT", {Builtin::Count, 1, 1, true}},
    {"SUM", {Builtin::Sum, 1, 1, true}},
    {"MIN", {Builtin::Min, 1, 1, true}},
    {"MAX", {Builtin::Max, 1, 1, true}},
    {"AVG", {Builtin::Avg, 1, 1, true}},

    {"MOD", {Builtin::Mod, 2, 2, false}},
    {"NULLIF", {Builtin::Nullif, 2, 2, false}},
    {"SIGN", {Builtin::Sign, 1, 1, false}},
    {"CEIL", {Builtin::Ceil, 1, 1, false}},
    {"FLOOR", {Builtin::Floor, 1, 1, false}},
    {"POWER", {Builtin::Power, 2, 2, false}},
    {"SQRT", {Builtin::Sqrt, 1, 1, false}},
    {"INITCAP", {Builtin::Initcap, 1, 1, false}},
    {"TRANSLATE", {Builtin::Translate, 3, 3, false}},
    {"ASCII", {Builtin::Ascii, 1, 1, false}},
    {"CHR", {Builtin::Chr, 1, 1, false}},
    {"ADD_MONTHS", {Builtin::AddMonths, 2, 2, false}},
    {"MONTHS_BETWEEN", {Builtin::MonthsBetween, 2, 2, false}},
    {"LAST_DAY", {Builtin::LastDay, 1, 1, false}},
};

}  // namespace

std::optional<BuiltinInfo> findBuiltin(const QString& oracleName) {
    static const QHash<QString, BuiltinInfo> table = [] {
        QHash<QString, BuiltinInfo> result;
        for (const Entry& entry : kEntries)
            result.insert(QString::fromLatin1(entry.name), entry.info);
        return result;
    }();
    const auto it = table.constFind(oracleName);
    if (it == table.constEnd())
        return std::nullopt;
    return *it;
}

}  // namespace erpdb::sql
