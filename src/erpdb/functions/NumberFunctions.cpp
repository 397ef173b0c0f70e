// Oracle's number functions and conversions between numbers and text.
#include "FunctionCall.h"
#include "NumberFormat.h"
#include "OracleError.h"
#include "erpdb/Session.h"

#include <algorithm>

namespace erpdb {

namespace {

double toDouble(const Number& number) {
    return std::visit([](auto value) { return double(value); }, number);
}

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

Value divide(const Arguments& a) {
    const auto dividend = a.number(0);
    const auto divisor = a.number(1);
    if (!dividend || !divisor)
        return {};
    if (toDouble(*divisor) == 0.0)
        throw OracleError("ORA-01476: divisor is equal to zero");
    const auto* x = std::get_if<qint64>(&*dividend);
    const auto* y = std::get_if<qint64>(&*divisor);
    // Whole quotients stay exact; -2^63 / -1 is the one that does not fit.
    if (x && y && *y != -1 && *x % *y == 0)
        return *x / *y;
    return toDouble(*dividend) / toDouble(*divisor);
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
    {"ora_div", 2, 2, true, entryPoint<divide>},
    {"ora_to_char_num", 2, 2, true, entryPoint<toCharNumber>},
    {"ora_trunc_num", 1, 2, true, entryPoint<truncNumber>},
    {"ora_round_num", 1, 2, true, entryPoint<roundNumber>},
};

}  // namespace

std::span<const FunctionDefinition> numberFunctions() { return kFunctions; }

}  // namespace erpdb
