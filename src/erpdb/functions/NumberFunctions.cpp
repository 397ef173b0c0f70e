// Oracle's number functions and conversions between numbers and text.
#include "FunctionCall.h"
#include "NumberFormat.h"
#include "OracleError.h"
#include "erpdb/Session.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace erpdb {

namespace {

// The default text of a number; text stays as it is, as TO_CHAR(text) leaves it.
Value numberText(const Arguments& a) { return a.text(0).value_or(QString()); }

Value toNumber(const Arguments& a) {
    if (a.count() > 1) {
        const auto text = a.text(0);
        const auto format = a.text(1);
        if (!text || !format)
            return {};
        return numberValue(parseNumber(*text, *format, a.session()));
    }
    const auto number = a.number(0);
    return number ? std::visit([](auto value) { return Value(value); }, *number) : Value();
}

// NUMBER arithmetic is decimal: 4.6 - 4.5 is .1, not the binary 0.0999999999999996. Whole
// numbers within 64 bits take the integer path; everything else is worked out exactly on
// the operands' decimal digits and then held as numberValue holds it.
// A whole number within 64 bits, also when it comes as a double (a difference of two
// days is one): the integer path serves it.
std::optional<qint64> wholeOf(const Number& number) {
    if (const auto* whole = std::get_if<qint64>(&number))
        return *whole;
    const double value = std::get<double>(number);
    constexpr double exactLimit = 9007199254740992.0;  // 2^53: every whole double below is exact
    if (std::abs(value) < exactLimit && value == std::trunc(value))
        return qint64(value);
    return std::nullopt;
}

template <bool (*Checked)(qint64, qint64, qint64*), Decimal (*Exact)(const Decimal&, const Decimal&)>
Number combined(const Number& x, const Number& y) {
    const auto wholeX = wholeOf(x);
    const auto wholeY = wholeOf(y);
    qint64 result = 0;
    if (wholeX && wholeY && !Checked(*wholeX, *wholeY, &result))
        return result;
    return numberOf(Exact(decimalOf(x), decimalOf(y)));
}

// x op y, or x op y op z ... worked out left to right, as the nested calls would; every
// operand is read (and may fail to convert) before a NULL makes the answer NULL.
template <bool (*Checked)(qint64, qint64, qint64*), Decimal (*Exact)(const Decimal&, const Decimal&)>
Value arithmetic(const Arguments& a) {
    std::vector<std::optional<Number>> operands;
    for (int i = 0; i < a.count(); ++i)
        operands.push_back(a.number(i));
    if (std::ranges::any_of(operands, [](const auto& operand) { return !operand; }))
        return {};
    Number total = *operands[0];
    for (size_t i = 1; i < operands.size(); ++i)
        total = combined<Checked, Exact>(total, *operands[i]);
    return std::visit([](auto value) { return Value(value); }, total);
}

bool overflowingAdd(qint64 x, qint64 y, qint64* r) { return __builtin_add_overflow(x, y, r); }
bool overflowingSubtract(qint64 x, qint64 y, qint64* r) { return __builtin_sub_overflow(x, y, r); }
bool overflowingMultiply(qint64 x, qint64 y, qint64* r) { return __builtin_mul_overflow(x, y, r); }
Decimal difference(const Decimal& x, const Decimal& y) { return sum(x, negated(y)); }

Value add(const Arguments& a) { return arithmetic<overflowingAdd, sum>(a); }
Value subtract(const Arguments& a) { return arithmetic<overflowingSubtract, difference>(a); }
Value multiply(const Arguments& a) { return arithmetic<overflowingMultiply, product>(a); }

Value negate(const Arguments& a) {
    const auto x = a.number(0);
    if (!x)
        return {};
    return numberValue(negated(decimalOf(*x)));
}

// The quotient to 15 significant digits, rounded half away from zero as the division's
// exact result would be; a quotient that comes out whole stays a whole number.
Value divide(const Arguments& a) {
    const auto dividend = a.number(0);
    const auto divisor = a.number(1);
    if (!dividend || !divisor)
        return {};
    const auto wholeX = wholeOf(*dividend);
    const auto wholeY = wholeOf(*divisor);
    // -2^63 / -1 is the one whole quotient that does not fit
    if (wholeX && wholeY && *wholeY != 0 && *wholeY != -1 && *wholeX % *wholeY == 0)
        return *wholeX / *wholeY;
    const Decimal d = decimalOf(*divisor);
    if (d.isZero())
        throw OracleError(divisorIsZeroText);
    return numberValue(quotient(decimalOf(*dividend), d));
}

Value toCharNumber(const Arguments& a) {
    const auto number = a.number(0);
    const auto format = a.text(1);
    if (!number || !format)
        return {};
    return formatNumber(decimalOf(*number), *format, a.session());
}

// TRUNC and ROUND to a number of places, 0 unless given; the places are whole numbers.
Value cutNumber(const Arguments& a, Decimal (*cut)(const Decimal&, int)) {
    const auto number = a.number(0);
    const auto places = a.count() > 1 ? a.integer(1) : qint64(0);
    if (!number || !places)
        return {};
    // Beyond a few hundred places every double is already whole or already zero.
    const int limitedPlaces = int(std::clamp<qint64>(*places, -400, 400));
    return numberValue(cut(decimalOf(*number), limitedPlaces));
}

Value truncNumber(const Arguments& a) { return cutNumber(a, truncated); }
Value roundNumber(const Arguments& a) { return cutNumber(a, rounded); }

constexpr FunctionDefinition kFunctions[] = {
    {"ora_num_text", 1, 1, true, entryPoint<numberText>},
    {"ora_to_number", 1, 2, true, entryPoint<toNumber>},
    {"ora_add", 2, -1, true, entryPoint<add>},
    {"ora_sub", 2, 2, true, entryPoint<subtract>},
    {"ora_mul", 2, -1, true, entryPoint<multiply>},
    {"ora_neg", 1, 1, true, entryPoint<negate>},
    {"ora_div", 2, 2, true, entryPoint<divide>},
    {"ora_to_char_num", 2, 2, true, entryPoint<toCharNumber>},
    {"ora_trunc_num", 1, 2, true, entryPoint<truncNumber>},
    {"ora_round_num", 1, 2, true, entryPoint<roundNumber>},
};

// SUM and AVG add exactly: in 64 bits while the whole numbers fit, in decimal digits
// from the first value that is not whole or does not fit.
struct Total {
    qint64 whole = 0;
    Decimal rest;
    qint64 count = 0;

    void add(const Number& number) {
        ++count;
        const auto* value = std::get_if<qint64>(&number);
        qint64 next = 0;
        if (value && !__builtin_add_overflow(whole, *value, &next))
            whole = next;
        else
            rest = sum(rest, decimalOf(number));
    }
    Decimal value() const { return sum(rest, decimalOf(whole)); }
};

// The state lives in SQLite's aggregate context as a pointer; the final call frees it.
Total** totalSlot(sqlite3_context* context, bool create) {
    return static_cast<Total**>(sqlite3_aggregate_context(context, create ? int(sizeof(Total*)) : 0));
}

void addRow(const Arguments& a, sqlite3_context* context) {
    const auto number = a.number(0);
    if (!number)
        return;  // NULLs do not count
    Total** slot = totalSlot(context, true);
    if (!slot)
        throw std::bad_alloc();
    if (!*slot)
        *slot = new Total;
    (*slot)->add(*number);
}

// The total of the rows, taken from the context; no rows, or only NULLs, give nothing.
std::unique_ptr<Total> takeTotal(sqlite3_context* context) {
    Total** slot = totalSlot(context, false);
    return std::unique_ptr<Total>(slot ? std::exchange(*slot, nullptr) : nullptr);
}

Value sumOfRows(sqlite3_context* context) {
    const auto total = takeTotal(context);
    return total ? numberValue(total->value()) : Value();
}

Value averageOfRows(sqlite3_context* context) {
    const auto total = takeTotal(context);
    return total ? numberValue(quotient(total->value(), decimalOf(total->count))) : Value();
}

constexpr AggregateDefinition kAggregates[] = {
    {"ora_sum", stepEntryPoint<addRow>, finalEntryPoint<sumOfRows>},
    {"ora_avg", stepEntryPoint<addRow>, finalEntryPoint<averageOfRows>},
};

}  // namespace

std::span<const FunctionDefinition> numberFunctions() { return kFunctions; }
std::span<const AggregateDefinition> numberAggregates() { return kAggregates; }

}  // namespace erpdb
