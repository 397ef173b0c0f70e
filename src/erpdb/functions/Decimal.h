#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>
#include <string>

namespace erpdb {

// A number as the decimal digits Oracle's NUMBER would hold, so that rounding, truncating
// and printing work on decimal places and not on the binary fraction of a double
// (2.675 rounds to 2.68, 0.1 + 0.2 prints as .3).
//
// The value is 0.d1d2d3... × 10^exponent: `exponent` counts the digits before the
// decimal point (negative when zeros follow the point first). `digits` has no leading
// and no trailing zeros, and is empty for zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
    bool isWhole() const { return exponent >= int(digits.size()); }
};

// A double rounded to the 15 significant digits a double holds reliably.
Decimal decimalOf(double value);
Decimal decimalOf(qint64 value);

// Rounded half away from zero, or truncated, to `places` digits after the decimal point;
// negative places work left of the point (round(1250, -2) is 1300).
Decimal rounded(const Decimal& value, int places);
Decimal truncated(const Decimal& value, int places);

// Exact arithmetic: the sum and product keep every digit. The quotient keeps every digit
// of its whole part and at least 17 significant digits; when the division does not come
// out even, one more digit 1 stands for the rest, so the value is never taken for
// a whole or exact one and rounding it to fewer digits still rounds the true quotient.
// The divisor of a quotient is not zero and has at most 19 digits.
Decimal sum(const Decimal& a, const Decimal& b);
Decimal negated(Decimal value);
Decimal product(const Decimal& a, const Decimal& b);
Decimal quotient(const Decimal& dividend, const Decimal& divisor);

// Rounded half away from zero to this many significant digits.
Decimal roundedToSignificant(const Decimal& value, int digits);

// The significant digits of the whole part (1250.5 has three: 125).
int wholeSignificantDigits(const Decimal& value);

// The whole number, when the value is one and fits 64 bits.
std::optional<qint64> toInteger(const Decimal& value);
double toDouble(const Decimal& value);

// Oracle's default number-to-text form: no leading zero before the decimal character
// (.5, -.5), no trailing zeros, no decimal character for whole numbers; the scientific
// form (1.5E+40) when the plain one would be longer than 40 characters.
QString defaultText(const Decimal& value, QChar decimalCharacter);
std::string defaultUtf8Text(const Decimal& value, QChar decimalCharacter);

// Reads a number written as Oracle's TO_NUMBER takes it without a format: blanks around
// it, an optional sign, digits with at most one decimal character, an optional exponent
// (1.5E3). Nothing when the text is not such a number.
std::optional<Decimal> parseDecimal(QStringView text, QChar decimalCharacter);

}  // namespace erpdb
