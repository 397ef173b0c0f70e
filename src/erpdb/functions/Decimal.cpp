#include "Decimal.h"

#include <charconv>
#include <cmath>
#include <algorithm>
#include <limits>
#include <vector>

namespace erpdb {

namespace {

// Drops leading and trailing zeros; zero has no digits and no sign.
Decimal normalized(Decimal value) {
    const auto first = value.digits.find_first_not_of('0');
    if (first == std::string::npos)
        return {};
    value.digits.erase(0, first);
    value.exponent -= int(first);
    value.digits.erase(value.digits.find_last_not_of('0') + 1);
    return value;
}

// Adds one unit in the last kept digit; no digits at all stand for a zero just below the
// next power of ten, so rounding 0.6 to no places gives 1.
void incrementLastDigit(Decimal& value) {
    auto i = value.digits.size();
    while (i > 0 && value.digits[i - 1] == '9')
        value.digits[--i] = '0';
    if (i == 0) {
        value.digits.insert(value.digits.begin(), '1');
        ++value.exponent;
    } else {
        ++value.digits[i - 1];
    }
}

Decimal cut(const Decimal& value, int places, bool roundHalfUp) {
    const long long keep = (long long)value.exponent + places;
    if (keep >= (long long)value.digits.size())
        return value;
    if (keep < 0)
        return {};
    Decimal result = value;
    result.digits.resize(std::size_t(keep));
    if (roundHalfUp && value.digits[std::size_t(keep)] >= '5')
        incrementLastDigit(result);
    return normalized(result);
}

// The texts are built in UTF-8, as the functions that join texts hold them.
std::string plainText(const Decimal& value, const std::string& decimalCharacter) {
    const std::string& digits = value.digits;
    const int count = int(digits.size());
    const int e = value.exponent;
    std::string text = value.negative ? "-" : "";
    if (e <= 0)
        text += decimalCharacter + std::string(std::size_t(-e), '0') + digits;
    else if (e >= count)
        text += digits + std::string(std::size_t(e - count), '0');
    else
        text += digits.substr(0, std::size_t(e)) + decimalCharacter + digits.substr(std::size_t(e));
    return text;
}

std::string scientificText(const Decimal& value, const std::string& decimalCharacter) {
    const std::string& digits = value.digits;
    std::string text = value.negative ? "-" : "";
    text += digits.front();
    if (digits.size() > 1)
        text += decimalCharacter + digits.substr(1);
    const int power = value.exponent - 1;
    text += power < 0 ? "E-" : "E+";
    const std::string magnitude = std::to_string(std::abs(power));
    text += (magnitude.size() < 2 ? "0" : "") + magnitude;
    return text;
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Reads a run of ASCII digits starting at `pos`.
std::string digitsAt(QStringView text, qsizetype& pos) {
    std::string digits;
    while (pos < text.size() && isDigit(text[pos]))
        digits += char(text[pos++].unicode());
    return digits;
}

// Reads "E[+-]digits" at `pos` into `power`; false when the exponent is malformed.
bool readExponent(QStringView text, qsizetype& pos, int& power) {
    ++pos;  // the E
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        negative = text[pos++] == u'-';
    const std::string digits = digitsAt(text, pos);
    if (digits.empty())
        return false;
    // Beyond six digits the number is out of any range anyway; the cap keeps int safe.
    power = digits.size() > 6 ? 1000000 : std::stoi(digits);
    if (negative)
        power = -power;
    return true;
}

// Digit strings as whole numbers, most significant digit first.
int compareMagnitudes(const std::string& x, const std::string& y) {
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return x.compare(y) < 0 ? -1 : x.compare(y) > 0 ? 1 : 0;
}

std::string addMagnitudes(const std::string& x, const std::string& y) {
    std::string result(std::max(x.size(), y.size()) + 1, '0');
    int carry = 0;
    for (std::size_t i = 0; i < result.size(); ++i) {
        const int dx = i < x.size() ? x[x.size() - 1 - i] - '0' : 0;
        const int dy = i < y.size() ? y[y.size() - 1 - i] - '0' : 0;
        const int d = dx + dy + carry;
        result[result.size() - 1 - i] = char('0' + d % 10);
        carry = d / 10;
    }
    return result;
}

// x - y for x >= y.
std::string subtractMagnitudes(const std::string& x, const std::string& y) {
    std::string result(x.size(), '0');
    int borrow = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        int d = (x[x.size() - 1 - i] - '0') - (i < y.size() ? y[y.size() - 1 - i] - '0' : 0) - borrow;
        borrow = d < 0;
        result[result.size() - 1 - i] = char('0' + d + 10 * borrow);
    }
    return result;
}

// The value's digits as a whole number scaled down to the unit 10^unit.
std::string digitsAtUnit(const Decimal& value, int unit) {
    return value.digits + std::string(std::size_t(value.exponent - int(value.digits.size()) - unit), '0');
}

int lowestUnit(const Decimal& value) { return value.exponent - int(value.digits.size()); }

// A whole number of units 10^unit as a Decimal.
Decimal fromUnits(bool negative, std::string digits, int unit) {
    Decimal result;
    result.negative = negative;
    result.exponent = int(digits.size()) + unit;
    result.digits = std::move(digits);
    return normalized(result);
}

}  // namespace

Decimal sum(const Decimal& a, const Decimal& b) {
    if (a.isZero())
        return b;
    if (b.isZero())
        return a;
    const int unit = std::min(lowestUnit(a), lowestUnit(b));
    const std::string x = digitsAtUnit(a, unit);
    const std::string y = digitsAtUnit(b, unit);
    if (a.negative == b.negative)
        return fromUnits(a.negative, addMagnitudes(x, y), unit);
    const int order = compareMagnitudes(x, y);
    if (order == 0)
        return {};
    return order > 0 ? fromUnits(a.negative, subtractMagnitudes(x, y), unit)
                     : fromUnits(b.negative, subtractMagnitudes(y, x), unit);
}

Decimal negated(Decimal value) {
    value.negative = !value.negative && !value.isZero();
    return value;
}

Decimal product(const Decimal& a, const Decimal& b) {
    if (a.isZero() || b.isZero())
        return {};
    std::vector<int> columns(a.digits.size() + b.digits.size(), 0);
    for (std::size_t i = a.digits.size(); i-- > 0;)
        for (std::size_t j = b.digits.size(); j-- > 0;)
            columns[i + j + 1] += (a.digits[i] - '0') * (b.digits[j] - '0');
    std::string digits(columns.size(), '0');
    int carry = 0;
    for (std::size_t k = columns.size(); k-- > 0;) {
        const int d = columns[k] + carry;
        digits[k] = char('0' + d % 10);
        carry = d / 10;
    }
    return fromUnits(a.negative != b.negative, digits, lowestUnit(a) + lowestUnit(b));
}

Decimal quotient(const Decimal& dividend, const Decimal& divisor) {
    if (dividend.isZero())
        return {};
    using Wide = unsigned __int128;
    Wide d = 0;
    for (char c : divisor.digits)
        d = d * 10 + Wide(c - '0');
    // Dividend digits / divisor digits, scaled: enough extra zeros for 17 significant
    // quotient digits and for every digit of the whole part.
    const int scale = lowestUnit(dividend) - lowestUnit(divisor);
    const int extra = std::max({0, 17 + int(divisor.digits.size()) - int(dividend.digits.size()), scale});
    const std::string source = dividend.digits + std::string(std::size_t(extra), '0');
    std::string digits;
    Wide rest = 0;
    for (char c : source) {
        rest = rest * 10 + Wide(c - '0');
        digits += char('0' + int(rest / d));
        rest %= d;
    }
    if (rest != 0)
        digits += '1';
    const int unit = scale - extra - (rest != 0 ? 1 : 0);
    return fromUnits(dividend.negative != divisor.negative, digits, unit);
}

Decimal roundedToSignificant(const Decimal& value, int digits) {
    return rounded(value, digits - value.exponent);
}

int wholeSignificantDigits(const Decimal& value) {
    if (value.exponent <= 0)
        return 0;
    const std::string whole = value.digits.substr(0, std::size_t(value.exponent));
    const auto last = whole.find_last_not_of('0');
    return last == std::string::npos ? 0 : int(last) + 1;
}

Decimal decimalOf(double value) {
    char buffer[40];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                   std::chars_format::scientific, 14).ptr;
    const std::string_view text(buffer, std::size_t(end - buffer));  // -1.23450000000000e+02
    Decimal result;
    result.negative = text.front() == '-';
    const auto e = text.find('e');
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9')
            result.digits += c;
    int power = 0;
    const auto powerText = text.substr(e + 1);
    std::from_chars(powerText.data() + (powerText.front() == '+'), powerText.data() + powerText.size(),
                    power);
    result.exponent = power + 1;
    return normalized(result);
}

Decimal decimalOf(qint64 value) {
    const auto magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    Decimal result;
    result.negative = value < 0;
    result.digits = std::to_string(magnitude);
    result.exponent = int(result.digits.size());
    return normalized(result);
}

Decimal rounded(const Decimal& value, int places) { return cut(value, places, true); }

Decimal truncated(const Decimal& value, int places) { return cut(value, places, false); }

std::optional<qint64> toInteger(const Decimal& value) {
    if (value.isZero())
        return 0;
    if (!value.isWhole() || value.exponent > 19)
        return std::nullopt;
    std::string text = value.negative ? "-" : "";
    text += value.digits + std::string(std::size_t(value.exponent) - value.digits.size(), '0');
    qint64 result = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return result;
}

double toDouble(const Decimal& value) {
    if (value.isZero())
        return 0.0;
    const std::string text = value.digits + "e" +
                             std::to_string(value.exponent - int(value.digits.size()));
    double magnitude = 0.0;
    const auto error = std::from_chars(text.data(), text.data() + text.size(), magnitude).ec;
    if (error == std::errc::result_out_of_range)
        magnitude = value.exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return value.negative ? -magnitude : magnitude;
}

std::string defaultUtf8Text(const Decimal& value, QChar decimalCharacter) {
    if (value.isZero())
        return "0";
    const std::string decimal = QString(decimalCharacter).toStdString();
    std::string text = plainText(value, decimal);
    // 40 characters; the decimal character may take more than one byte
    if (text.size() + 1 - decimal.size() > 40)
        text = scientificText(value, decimal);
    return text;
}

QString defaultText(const Decimal& value, QChar decimalCharacter) {
    return QString::fromStdString(defaultUtf8Text(value, decimalCharacter));
}

std::optional<Decimal> parseDecimal(QStringView text, QChar decimalCharacter) {
    text = text.trimmed();
    qsizetype pos = 0;
    Decimal result;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        result.negative = text[pos++] == u'-';
    const std::string whole = digitsAt(text, pos);
    std::string fraction;
    if (pos < text.size() && text[pos] == decimalCharacter)
        fraction = digitsAt(text, ++pos);
    if (whole.empty() && fraction.empty())
        return std::nullopt;
    int power = 0;
    if (pos < text.size() && (text[pos] == u'E' || text[pos] == u'e') &&
        !readExponent(text, pos, power))
        return std::nullopt;
    if (pos != text.size())
        return std::nullopt;
    result.digits = whole + fraction;
    result.exponent = int(whole.size()) + power;
    return normalized(result);
}

}  // namespace erpdb
