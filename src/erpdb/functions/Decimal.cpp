#include "Decimal.h"

#include <charconv>
#include <cmath>
#include <limits>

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

QString plainText(const Decimal& value, QChar decimalCharacter) {
    const QString digits = QString::fromLatin1(value.digits);
    const int count = int(digits.size());
    const int e = value.exponent;
    QString text = value.negative ? QStringLiteral("-") : QString();
    if (e <= 0)
        text += decimalCharacter + QString(-e, u'0') + digits;
    else if (e >= count)
        text += digits + QString(e - count, u'0');
    else
        text += digits.left(e) + decimalCharacter + digits.mid(e);
    return text;
}

QString scientificText(const Decimal& value, QChar decimalCharacter) {
    const QString digits = QString::fromLatin1(value.digits);
    QString text = value.negative ? QStringLiteral("-") : QString();
    text += digits.front();
    if (digits.size() > 1)
        text += decimalCharacter + digits.mid(1);
    const int power = value.exponent - 1;
    text += power < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
    text += QString::number(std::abs(power)).rightJustified(2, u'0');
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

}  // namespace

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

QString defaultText(const Decimal& value, QChar decimalCharacter) {
    if (value.isZero())
        return QStringLiteral("0");
    QString text = plainText(value, decimalCharacter);
    if (text.size() > 40)
        text = scientificText(value, decimalCharacter);
    return text;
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
