#include "NumberFormat.h"

#include "OracleError.h"
#include "erpdb/Session.h"

namespace erpdb {

namespace {

bool isDigitElement(QChar c) { return c == u'9' || c == u'0'; }

// Where a format puts the sign: the blank-or-minus position before the digits, S before
// or after them ('+' or '-'), or MI after them ('-' or a blank).
enum class SignPlace { Default, LeadingS, TrailingS, TrailingMinus };

// A format split at its decimal element; elements kept upper case.
struct NumberModel {
    bool fillMode = false;
    SignPlace sign = SignPlace::Default;
    QString integerPart;  // 9, 0, G and ','
    QChar decimal;        // D or '.', or none
    QString fractionPart; // 9 and 0

    int integerPositions() const { return int(integerPart.count(u'9') + integerPart.count(u'0')); }
    int width() const { return int(integerPart.size() + fractionPart.size()) + (decimal.isNull() ? 0 : 1); }
};

[[noreturn]] void invalidModel() { throw OracleError("ORA-01481: invalid number format model"); }
[[noreturn]] void notANumber() { throw OracleError(invalidNumberText); }

NumberModel modelOf(QStringView format) {
    NumberModel model;
    QString elements = format.toString().toUpper();
    if (elements.startsWith(u"FM")) {
        model.fillMode = true;
        elements.remove(0, 2);
    }
    if (elements.startsWith(u'S')) {
        model.sign = SignPlace::LeadingS;
        elements.remove(0, 1);
    } else if (elements.endsWith(u'S')) {
        model.sign = SignPlace::TrailingS;
        elements.chop(1);
    } else if (elements.endsWith(u"MI")) {
        model.sign = SignPlace::TrailingMinus;
        elements.chop(2);
    }
    for (const QChar c : elements) {
        const bool afterDecimal = !model.decimal.isNull();
        if (isDigitElement(c))
            (afterDecimal ? model.fractionPart : model.integerPart) += c;
        else if ((c == u'G' || c == u',') && !afterDecimal)
            model.integerPart += c;
        else if ((c == u'D' || c == u'.') && !afterDecimal)
            model.decimal = c;
        else
            invalidModel();
    }
    return model;
}

// The digits of the whole part, empty below one.
QString wholeDigits(const Decimal& value) {
    if (value.exponent <= 0)
        return {};
    const QString digits = QString::fromLatin1(value.digits).left(value.exponent);
    return digits + QString(value.exponent - digits.size(), u'0');
}

QString integerText(const NumberModel& model, const QString& digits, const Session& session) {
    const auto firstZero = model.integerPart.indexOf(u'0');
    int positionsLeft = model.integerPositions();
    bool started = false;
    QString text;
    for (qsizetype i = 0; i < model.integerPart.size(); ++i) {
        const QChar element = model.integerPart[i];
        if (!isDigitElement(element)) {
            const QChar separator = element == u'G' ? session.groupSeparator : u',';
            text += started ? separator : u' ';
            continue;
        }
        --positionsLeft;
        if (positionsLeft < digits.size()) {
            text += digits[digits.size() - 1 - positionsLeft];
            started = true;
        } else if (firstZero >= 0 && i >= firstZero) {
            text += u'0';
            started = true;
        } else {
            text += u' ';
        }
    }
    return text;
}

QString fractionText(const NumberModel& model, const Decimal& value, const Session& session) {
    if (model.decimal.isNull())
        return {};
    QString text = model.decimal == u'D' ? session.decimalSeparator : u'.';
    for (int k = 0; k < model.fractionPart.size(); ++k) {
        const int index = value.exponent + k;
        const bool present = index >= 0 && index < int(value.digits.size());
        text += present ? QChar(value.digits[std::size_t(index)]) : u'0';
    }
    return text;
}

qsizetype leadingBlanks(const QString& text) {
    qsizetype count = 0;
    while (count < text.size() && text[count] == u' ')
        ++count;
    return count;
}

// FM: no trailing zeros under the 9s after the decimal character, no leading blanks.
QString trimmedForFillMode(const NumberModel& model, QString body) {
    for (auto k = model.fractionPart.size() - 1; k >= 0 && model.fractionPart[k] == u'9'; --k) {
        if (body.back() != u'0')
            break;
        body.chop(1);
    }
    return body.mid(leadingBlanks(body));
}

}  // namespace

QString formatNumber(const Decimal& value, QStringView format, const Session& session) {
    const NumberModel model = modelOf(format);
    const Decimal number = rounded(value, int(model.fractionPart.size()));
    QString digits = wholeDigits(number);
    // A zero still shows one digit, in the last position of the whole part.
    if (number.isZero() && model.integerPositions() > 0)
        digits = QStringLiteral("0");
    if (digits.size() > model.integerPositions())
        return QString(model.width() + 1, u'#');

    QString body = integerText(model, digits, session) + fractionText(model, number, session);
    if (model.fillMode)
        body = trimmedForFillMode(model, body);
    const QString minus = QStringLiteral("-");
    switch (model.sign) {
    case SignPlace::TrailingS: return body + (number.negative ? minus : QStringLiteral("+"));
    case SignPlace::TrailingMinus:
        return body + (number.negative ? minus : model.fillMode ? QString() : QStringLiteral(" "));
    case SignPlace::LeadingS:
    case SignPlace::Default: break;
    }
    // A leading sign sits right before the first printed character.
    const qsizetype blanks = leadingBlanks(body);
    QString sign = number.negative ? minus : model.fillMode ? QString() : QStringLiteral(" ");
    if (model.sign == SignPlace::LeadingS && !number.negative)
        sign = QStringLiteral("+");
    return body.left(blanks) + sign + body.mid(blanks);
}

Decimal parseNumber(QStringView text, QStringView format, const Session& session) {
    const NumberModel model = modelOf(format);
    QString rest = text.trimmed().toString();
    bool negative = false;
    const auto takeSign = [&](bool atStart, bool plusAllowed, bool required) {
        const QChar c = rest.isEmpty() ? QChar() : atStart ? rest.front() : rest.back();
        const bool found = c == u'-' || (plusAllowed && c == u'+');
        if (!found && required)
            notANumber();
        if (found) {
            negative = c == u'-';
            if (atStart)
                rest.remove(0, 1);
            else
                rest.chop(1);
        }
    };
    switch (model.sign) {
    case SignPlace::Default: takeSign(true, false, false); break;
    case SignPlace::LeadingS: takeSign(true, true, true); break;
    case SignPlace::TrailingS: takeSign(false, true, true); break;
    case SignPlace::TrailingMinus: takeSign(false, false, false); break;
    }
    const QChar decimal = model.decimal == u'D' ? session.decimalSeparator : u'.';
    const bool grouped = model.integerPart.contains(u'G') || model.integerPart.contains(u',');
    const QChar group = model.integerPart.contains(u'G') ? session.groupSeparator : u',';
    QString digits;
    int wholeDigits = 0;
    int fractionDigits = -1;  // none until the decimal character
    for (const QChar c : rest) {
        if (c >= u'0' && c <= u'9') {
            digits += c;
            (fractionDigits < 0 ? wholeDigits : fractionDigits) += 1;
        } else if (c == decimal && !model.decimal.isNull() && fractionDigits < 0) {
            digits += u'.';
            fractionDigits = 0;
        } else if (!(grouped && c == group && fractionDigits < 0 && wholeDigits > 0)) {
            notANumber();
        }
    }
    if (wholeDigits > model.integerPositions() || fractionDigits > int(model.fractionPart.size()) ||
        wholeDigits + std::max(fractionDigits, 0) == 0)
        notANumber();
    Decimal value = *parseDecimal(digits, u'.');
    value.negative = negative && !value.isZero();
    return value;
}

}  // namespace erpdb
