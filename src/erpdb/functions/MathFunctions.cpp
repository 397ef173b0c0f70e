// Oracle's arithmetic functions. They work on the decimal digits of their arguments where
// Oracle's answer is exact (MOD(0.3, 0.1) is 0, CEIL(2.0000000000001) is 3), and through
// doubles rounded to 15 significant digits where it is not (POWER, SQRT).
#include "FunctionCall.h"
#include "OracleError.h"

#include <cmath>

namespace erpdb {

namespace {

[[noreturn]] void outOfRange() { throw OracleError(argumentOutOfRangeText); }

double doubleOf(const Number& number) {
    return std::visit([](auto value) { return double(value); }, number);
}

// A double answer at the 15 significant digits a double holds reliably.
Value fromDouble(double value) {
    if (!std::isfinite(value))
        throw OracleError("ORA-01426: numeric overflow");
    return numberValue(decimalOf(value));
}

int fractionDigits(const Decimal& value) { return std::max(0, int(value.digits.size()) - value.exponent); }

// The value times 10^places as a whole number, when it fits 64 bits.
std::optional<qint64> scaledToWhole(Decimal value, int places) {
    value.exponent += places;
    return toInteger(value);
}

// The sign of the result is the sign of the dividend, and MOD(m, 0) is m.
Value modulo(const Arguments& a) {
    const auto dividend = a.number(0);
    const auto divisor = a.number(1);
    if (!dividend || !divisor)
        return {};
    const Decimal m = decimalOf(*dividend);
    const Decimal n = decimalOf(*divisor);
    if (n.isZero())
        return numberValue(m);
    // Both scaled by one power of ten, the remainder is exact in whole numbers.
    const int places = std::max(fractionDigits(m), fractionDigits(n));
    const auto x = scaledToWhole(m, places);
    const auto y = scaledToWhole(n, places);
    if (!x || !y)
        return fromDouble(std::fmod(doubleOf(*dividend), doubleOf(*divisor)));
    Decimal remainder = decimalOf(*y == -1 ? 0 : *x % *y);
    if (!remainder.isZero())
        remainder.exponent -= places;
    return numberValue(remainder);
}

Value sign(const Arguments& a) {
    const auto number = a.number(0);
    if (!number)
        return {};
    const Decimal value = decimalOf(*number);
    return qint64(value.isZero() ? 0 : value.negative ? -1 : 1);
}

Value absolute(const Arguments& a) {
    const auto number = a.number(0);
    if (!number)
        return {};
    Decimal value = decimalOf(*number);
    value.negative = false;
    return numberValue(value);
}

// CEIL and FLOOR: the whole number toward which the value moves in the given direction.
Value wholeToward(const Arguments& a, bool up) {
    const auto number = a.number(0);
    if (!number)
        return {};
    const Decimal value = decimalOf(*number);
    if (value.isWhole() || value.isZero())
        return numberValue(value);
    const Decimal whole = truncated(value, 0);
    const bool awayFromZero = up != value.negative;
    if (!awayFromZero)
        return numberValue(whole);
    return fromDouble(toDouble(whole) + (up ? 1.0 : -1.0));
}

Value ceiling(const Arguments& a) { return wholeToward(a, true); }
Value floorOf(const Arguments& a) { return wholeToward(a, false); }

// Whole powers of whole numbers stay exact while they fit 64 bits.
std::optional<qint64> exactPower(qint64 base, qint64 exponent) {
    qint64 result = 1;
    for (qint64 i = 0; i < exponent; ++i) {
        if (__builtin_mul_overflow(result, base, &result))
            return std::nullopt;
        if (result == 0 || result == 1)
            break;
    }
    return result;
}

// A negative base takes only whole exponents, and zero no negative one.
Value power(const Arguments& a) {
    const auto base = a.number(0);
    const auto exponent = a.number(1);
    if (!base || !exponent)
        return {};
    const double m = doubleOf(*base);
    const double n = doubleOf(*exponent);
    const bool wholeExponent = std::trunc(n) == n;
    if ((m < 0 && !wholeExponent) || (m == 0 && n < 0))
        outOfRange();
    const auto* wholeBase = std::get_if<qint64>(&*base);
    const auto* wholePower = std::get_if<qint64>(&*exponent);
    if (wholeBase && wholePower && *wholePower >= 0 && (*wholeBase == -1 || *wholePower <= 64)) {
        if (const auto exact = exactPower(*wholeBase, *wholeBase == -1 ? *wholePower % 2 : *wholePower))
            return *exact;
    }
    return fromDouble(std::pow(m, n));
}

Value squareRoot(const Arguments& a) {
    const auto number = a.number(0);
    if (!number)
        return {};
    const double value = doubleOf(*number);
    if (value < 0)
        outOfRange();
    return fromDouble(std::sqrt(value));
}

constexpr FunctionDefinition kFunctions[] = {
    {"ora_mod", 2, 2, true, entryPoint<modulo>},
    {"ora_sign", 1, 1, true, entryPoint<sign>},
    {"ora_abs", 1, 1, true, entryPoint<absolute>},
    {"ora_ceil", 1, 1, true, entryPoint<ceiling>},
    {"ora_floor", 1, 1, true, entryPoint<floorOf>},
    {"ora_power", 2, 2, true, entryPoint<power>},
    {"ora_sqrt", 1, 1, true, entryPoint<squareRoot>},
};

}  // namespace

std::span<const FunctionDefinition> mathFunctions() { return kFunctions; }

}  // namespace erpdb
