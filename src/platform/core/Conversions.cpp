#include "Conversions.h"

#include "Exception.h"
#include "FormatSettings.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr int kSignificantDigits = 15;

struct Decimal {
    bool negative = false;
    std::string digits;  // significant digits, no trailing zeros, at least one digit
    int exponent = 0;    // value = 0.d1d2d3... * 10^(exponent + 1), i.e. d1 is at 10^exponent
};

Decimal toDecimal(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, value);
    Decimal d;
    const char* p = buffer;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') d.digits += *p;
    d.exponent = std::atoi(p + 1);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

QString fixedText(const Decimal& d, QChar decimalSeparator) {
    QString text;
    const int digitCount = int(d.digits.size());
    if (d.exponent < 0) {
        text = QStringLiteral("0") + decimalSeparator + QString(-d.exponent - 1, u'0') +
               QString::fromLatin1(d.digits.data(), digitCount);
    } else {
        const int integerDigits = d.exponent + 1;
        for (int i = 0; i < integerDigits; ++i) text += i < digitCount ? QChar(d.digits[i]) : u'0';
        if (digitCount > integerDigits)
            text += decimalSeparator + QString::fromLatin1(d.digits.data() + integerDigits, digitCount - integerDigits);
    }
    return text;
}

QString scientificText(const Decimal& d, QChar decimalSeparator) {
    QString text(QChar(d.digits[0]));
    if (d.digits.size() > 1) text += decimalSeparator + QString::fromLatin1(d.digits.data() + 1, int(d.digits.size()) - 1);
    return text + u'E' + QString::number(d.exponent);
}

// Day, month and year positions in the short date format, in the order they appear.
QList<QChar> dateFieldOrder(const QString& shortDateFormat) {
    QList<QChar> order;
    for (QChar c : shortDateFormat) {
        const QChar lower = c.toLower();
        if ((lower == u'd' || lower == u'm' || lower == u'y') && !order.contains(lower)) order.append(lower);
    }
    return order.size() == 3 ? order : QList<QChar>{u'd', u'm', u'y'};
}

int expandTwoDigitYear(int year) {
    // Two-digit years land within fifty years of today, as people mean them.
    const int thisYear = QDate::currentDate().year();
    int full = thisYear - thisYear % 100 + year;
    if (full > thisYear + 50) full -= 100;
    if (full <= thisYear - 50) full += 100;
    return full;
}

[[noreturn]] void invalidDate(const QString& text) {
    throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
}

// The digits after the point of the shortest text that reads back as `value`.
int DecimalsOf(double value) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (written.ec != std::errc())
        return 0;  // too large to have decimals worth keeping
    const std::string_view digits(text, written.ptr - text);
    const auto point = digits.find('.');
    return point == std::string_view::npos ? 0 : int(digits.size() - point - 1);
}

}  // namespace

QString FloatToStr(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0.0) return QStringLiteral("0");
    const Decimal d = toDecimal(value);
    const QChar separator = FormatSettings().DecimalSeparator;
    const bool fixed = d.exponent >= -5 && d.exponent < kSignificantDigits;
    const QString text = fixed ? fixedText(d, separator) : scientificText(d, separator);
    return d.negative ? u'-' + text : text;
}

bool TryStrToFloat(const QString& text, double& value) {
    QString s = text.trimmed();
    const QChar separator = FormatSettings().DecimalSeparator;
    if (separator != u'.') {
        if (s.contains(u'.')) return false;
        s.replace(separator, u'.');
    }
    if (s.startsWith(u'+')) {
        s.remove(0, 1);
        if (s.startsWith(u'+') || s.startsWith(u'-')) return false;
    }
    const std::string ascii = s.toStdString();
    if (ascii.empty() || ascii.size() != size_t(s.size())) return false;
    const char* end = ascii.data() + ascii.size();
    const auto [ptr, ec] = std::from_chars(ascii.data(), end, value);
    return ec == std::errc() && ptr == end;
}

double DecimalDifference(double a, double b) {
    const double difference = a - b;
    if (!std::isfinite(difference))
        return difference;
    const int decimals = std::max(DecimalsOf(a), DecimalsOf(b));
    return decimals > 15 ? QString::number(difference, 'g', 15).toDouble()
                         : QString::number(difference, 'f', decimals).toDouble();
}

double StrToFloat(const QString& text) {
    double value = 0;
    if (!TryStrToFloat(text, value)) throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

bool TryStrToInt(const QString& text, int& value) {
    bool ok = false;
    const QString s = text.trimmed();
    value = s.toInt(&ok, 10);
    return ok;
}

QString DateToStr(TDateTime value) {
    const QDate date = datetime::toDate(value);
    const TFormatSettings& settings = FormatSettings();
    QString result;
    const QString& format = settings.ShortDateFormat;
    for (int i = 0; i < format.size();) {
        const QChar c = format[i].toLower();
        int run = 1;
        while (i + run < format.size() && format[i + run].toLower() == c) ++run;
        if (c == u'd')
            result += run >= 2 ? QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')) : QString::number(date.day());
        else if (c == u'm')
            result += run >= 2 ? QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0')) : QString::number(date.month());
        else if (c == u'y')
            result += run <= 2 ? QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'))
                               : QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
        else if (c == u'/')
            result += QString(run, settings.DateSeparator);
        else
            result += QString(run, format[i]);
        i += run;
    }
    return result;
}

QString DateTimeToStr(TDateTime value) {
    const QDateTime dt = datetime::toQDateTime(value);
    const QString date = DateToStr(value);
    if (dt.time() == QTime(0, 0)) return date;
    return date + u' ' + dt.time().toString(QStringLiteral("HH:mm:ss"));
}

QString FormatFloat(const QString& format, double value) {
    static const QString places = QStringLiteral("0#.,");
    qsizetype first = format.indexOf(QRegularExpression(QStringLiteral("[0#]")));
    if (first < 0) return format;
    while (first > 0 && format[first - 1] == u',') --first;
    qsizetype end = first;
    while (end < format.size() && places.contains(format[end])) ++end;
    const QString pattern = format.mid(first, end - first);
    const qsizetype point = pattern.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(pattern.size() - point - 1);
    const TFormatSettings& settings = FormatSettings();
    QString number = QString::number(std::abs(value), 'f', decimals);
    QString whole = number.section(u'.', 0, 0);
    const QString fraction = number.section(u'.', 1);
    if (pattern.left(point < 0 ? pattern.size() : point).contains(u','))
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, settings.ThousandSeparator);
    number = decimals > 0 ? whole + settings.DecimalSeparator + fraction : whole;
    const bool negative = value < 0 && number.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return format.left(first) + (negative ? QStringLiteral("-") : QString()) + number + format.mid(end);
}

TDateTime StrToDate(const QString& text) {
    const QStringList parts = text.trimmed().split(FormatSettings().DateSeparator);
    if (parts.size() != 3) invalidDate(text);
    const QList<QChar> order = dateFieldOrder(FormatSettings().ShortDateFormat);
    int day = 0, month = 0, year = 0;
    for (int i = 0; i < 3; ++i) {
        int number = 0;
        if (parts[i].isEmpty() || !TryStrToInt(parts[i], number) || number < 0) invalidDate(text);
        if (order[i] == u'd') day = number;
        if (order[i] == u'm') month = number;
        if (order[i] == u'y') year = parts[i].trimmed().size() <= 2 ? expandTwoDigitYear(number) : number;
    }
    const QDate date(year, month, day);
    if (!date.isValid()) invalidDate(text);
    return datetime::fromDate(date);
}
