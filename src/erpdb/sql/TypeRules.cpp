#include "erpdb/sql/TypeRules.h"

#include <algorithm>

namespace erpdb::sql {

namespace {

// A date as text in a default form; the session decides the form, so this is the widest.
constexpr int kDateTextWidth = 75;
constexpr int kUserWidth = 30;

OracleType text(int width) { return OracleType::varchar2(std::clamp(width, 0, kMaxVarchar2)); }

// Elements of a date format, longest first, with the characters each prints at most.
struct DateElement {
    const char* name;
    int width;
};
const DateElement kDateElements[] = {
    {"MONTH", 9}, {"A.M.", 4}, {"P.M.", 4}, {"YYYY", 4}, {"RRRR", 4}, {"HH24", 2}, {"HH12", 2},
    {"YYY", 3},   {"DDD", 3},  {"MON", 3},  {"DAY", 9},  {"FM", 0},   {"FX", 0},   {"YY", 2},
    {"RR", 2},    {"MM", 2},   {"DD", 2},   {"DY", 3},   {"HH", 2},   {"MI", 2},   {"SS", 2},
    {"AM", 2},    {"PM", 2},   {"WW", 2},   {"J", 7},    {"Y", 1},    {"D", 1},    {"Q", 1},
    {"W", 1},
};

bool isNull(const Expr& expr) {
    return expr.kind == ExprKind::Null || (expr.kind == ExprKind::String && expr.text.isEmpty());
}

std::optional<QString> stringLiteral(const Expr* expr) {
    if (expr && expr->kind == ExprKind::String)
        return expr->text;
    return std::nullopt;
}

OracleType toCharType(const Expr& call) {
    const OracleType& argument = call.args[0]->type;
    const std::optional<QString> format = call.args.size() > 1 ? stringLiteral(call.args[1].get()) : std::nullopt;
    if (call.args.size() > 1 && !format)
        return text(0);
    if (argument.kind == OracleType::Date || (argument.kind == OracleType::Unknown && format && isDateFormat(*format)))
        return text(format ? dateFormatWidth(*format) : kDateTextWidth);
    if (argument.kind == OracleType::Number || (argument.kind == OracleType::Unknown && format))
        return text(format ? numberFormatWidth(*format) : kNumberTextWidth);
    return argument.isText() ? argument : text(0);
}

OracleType substrType(const Expr& call) {
    const int base = textWidth(call.args[0]->type);
    const std::optional<qint64> length = call.args.size() > 2 ? integerLiteral(*call.args[2]) : std::nullopt;
    if (!length)
        return text(base);
    const int wanted = static_cast<int>(std::clamp<qint64>(*length, 0, kMaxVarchar2));
    return text(base > 0 ? std::min(base, wanted) : wanted);
}

OracleType replaceType(const Expr& call) {
    const std::optional<QString> from = stringLiteral(call.args[1].get());
    const std::optional<QString> to = call.args.size() > 2 ? stringLiteral(call.args[2].get()) : QString();
    const bool neverLonger = from && to && to->size() <= from->size();
    return text(neverLonger ? textWidth(call.args[0]->type) : kMaxVarchar2);
}

OracleType padType(const Expr& call) {
    const std::optional<qint64> length = integerLiteral(*call.args[1]);
    return text(length ? static_cast<int>(std::clamp<qint64>(*length, 0, kMaxVarchar2)) : kMaxVarchar2);
}

OracleType sameTextType(const Expr& call) {
    const OracleType& argument = call.args[0]->type;
    return argument.kind == OracleType::Clob ? argument : text(textWidth(argument));
}

OracleType dateOrNumber(const Expr& call) { return cutsADate(call) ? OracleType::date() : OracleType::number(); }

std::vector<const Expr*> argumentsFrom(const Expr& call, size_t first) {
    std::vector<const Expr*> result;
    for (size_t i = first; i < call.args.size(); ++i)
        result.push_back(call.args[i].get());
    return result;
}

}  // namespace

bool cutsADate(const Expr& call) {
    const OracleType::Kind kind = call.args[0]->type.kind;
    const bool dateUnit = call.args.size() > 1 && call.args[1]->kind == ExprKind::String &&
                          call.args[1]->text.front().isLetter();
    return kind == OracleType::Date || (kind == OracleType::Unknown && dateUnit);
}

int textWidth(const OracleType& type) {
    switch (type.kind) {
    case OracleType::Varchar2:
    case OracleType::Char: return type.size;
    case OracleType::Clob: return kMaxVarchar2;
    case OracleType::Number: return kNumberTextWidth;
    case OracleType::Date: return kDateTextWidth;
    default: return 0;
    }
}

bool isDateFormat(const QString& format) {
    const QString upper = format.toUpper();
    for (const char* element : {"DD", "MM", "YY", "RR", "HH", "MI", "SS", "MON", "DAY", "DY"}) {
        if (upper.contains(QLatin1String(element)))
            return true;
    }
    return false;
}

int dateFormatWidth(const QString& format) {
    const QString upper = format.toUpper();
    int width = 0;
    for (int i = 0; i < upper.size();) {
        if (upper.at(i) == u'"') {
            const int close = upper.indexOf(u'"', i + 1);
            const int end = close < 0 ? upper.size() : close;
            width += end - i - 1;
            i = end + 1;
            continue;
        }
        const auto element = std::find_if(std::begin(kDateElements), std::end(kDateElements), [&](const DateElement& e) {
            return QStringView(upper).mid(i).startsWith(QLatin1String(e.name));
        });
        if (element == std::end(kDateElements)) {
            ++width;
            ++i;
        } else {
            width += element->width;
            i += static_cast<int>(qstrlen(element->name));
        }
    }
    return width;
}

int numberFormatWidth(const QString& format) {
    QString upper = format.toUpper();
    if (upper.startsWith(QLatin1String("FM")))
        upper = upper.mid(2);
    return static_cast<int>(upper.size()) + 1;  // and the sign
}

OracleType arithmeticType(Op op, const OracleType& left, const OracleType& right) {
    const bool leftDate = left.kind == OracleType::Date;
    const bool rightDate = right.kind == OracleType::Date;
    if (op == Op::Add && (leftDate != rightDate))
        return OracleType::date();
    if (op == Op::Subtract && leftDate && !rightDate)
        return OracleType::date();
    return OracleType::number();
}

OracleType concatType(const Expr& left, const Expr& right) {
    if (left.type.kind == OracleType::Clob || right.type.kind == OracleType::Clob)
        return {OracleType::Clob};
    if (isNull(left) || isNull(right))
        return text(textWidth(isNull(left) ? right.type : left.type));
    const int leftWidth = textWidth(left.type);
    const int rightWidth = textWidth(right.type);
    return text(leftWidth > 0 && rightWidth > 0 ? leftWidth + rightWidth : 0);
}

OracleType resultType(const std::vector<const Expr*>& results) {
    if (results.empty())
        return {};
    OracleType type = isNull(*results.front()) ? text(0) : results.front()->type;
    if (!type.isText() || type.kind == OracleType::Clob)
        return type;
    int width = 0;
    for (const Expr* result : results) {
        if (isNull(*result))
            continue;
        const int resultWidth = textWidth(result->type);
        if (resultWidth == 0)
            return text(0);
        width = std::max(width, resultWidth);
    }
    type.kind = OracleType::Varchar2;
    type.size = std::min(width, kMaxVarchar2);
    return type;
}

std::vector<const Expr*> decodeResults(const Expr& decode) {
    std::vector<const Expr*> results;
    const size_t count = decode.args.size();
    for (size_t i = 2; i < count; i += 2)
        results.push_back(decode.args[i].get());
    if (count % 2 == 0)
        results.push_back(decode.args[count - 1].get());
    return results;
}

std::optional<qint64> integerLiteral(const Expr& expr) {
    if (expr.kind != ExprKind::Number)
        return std::nullopt;
    bool ok = false;
    const qint64 value = expr.text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

OracleType builtinType(const Expr& call) {
    switch (call.builtin) {
    case Builtin::Decode: return resultType(decodeResults(call));
    case Builtin::Nvl:
    case Builtin::Coalesce: return resultType(argumentsFrom(call, 0));
    case Builtin::Nvl2: return resultType(argumentsFrom(call, 1));
    case Builtin::ToChar:
    case Builtin::ToCharNumber:
    case Builtin::ToCharDate: return toCharType(call);
    case Builtin::NumberText: return text(kNumberTextWidth);
    case Builtin::DateText: return text(kDateTextWidth);
    case Builtin::Trunc:
    case Builtin::Round: return dateOrNumber(call);
    case Builtin::ToDate:
    case Builtin::TruncDate:
    case Builtin::Sysdate: return OracleType::date();
    case Builtin::Upper:
    case Builtin::Lower:
    case Builtin::Trim:
    case Builtin::Ltrim:
    case Builtin::Rtrim: return sameTextType(call);
    case Builtin::Substr: return substrType(call);
    case Builtin::Replace: return replaceType(call);
    case Builtin::Rpad:
    case Builtin::Lpad: return padType(call);
    case Builtin::User: return text(kUserWidth);
    case Builtin::Greatest:
    case Builtin::Least:
    case Builtin::Min:
    case Builtin::Max: return call.args.empty() ? OracleType() : call.args[0]->type;
    case Builtin::ToNumber:
    case Builtin::TruncNumber:
    case Builtin::RoundNumber:
    case Builtin::Instr:
    case Builtin::Length:
    case Builtin::Abs:
    case Builtin::NextVal:
    case Builtin::CurrVal:
    case Builtin::Count:
    case Builtin::Sum:
    case Builtin::Avg: return OracleType::number();

    case Builtin::Nullif: return call.args[0]->type;
    case Builtin::Initcap: return sameTextType(call);
    case Builtin::Translate: return text(textWidth(call.args[0]->type));
    case Builtin::Chr: return text(1);
    case Builtin::AddMonths:
    case Builtin::LastDay:
    case Builtin::RoundDate: return OracleType::date();
    case Builtin::Mod:
    case Builtin::Sign:
    case Builtin::Ceil:
    case Builtin::Floor:
    case Builtin::Power:
    case Builtin::Sqrt:
    case Builtin::Ascii:
    case Builtin::MonthsBetween:
    case Builtin::Extract: return OracleType::number();
    }
    return {};
}

}  // namespace erpdb::sql
