#include "Variants.h"

#include "platform/core/Conversions.h"
#include "platform/core/Exception.h"

#include <cmath>

namespace variants {
namespace {

bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool isDate(const QVariant& value) {
    return value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate;
}

QDateTime toQDateTime(const QVariant& value) {
    if (value.typeId() == QMetaType::QDate) return QDateTime(value.toDate(), QTime(0, 0), Qt::UTC);
    return value.toDateTime();
}

[[noreturn]] void cannotConvert(const QVariant& value, const char* target) {
    throw EConvertError(QStringLiteral("Cannot convert a value of type %1 to %2")
                            .arg(QString::fromLatin1(value.typeName()), QString::fromLatin1(target)));
}

QVariant textOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

}  // namespace

bool isNull(const QVariant& value) { return !value.isValid() || value.isNull(); }

QString toText(const QVariant& value) {
    if (isNull(value)) return QString();
    if (isDate(value)) return DateTimeToStr(datetime::fromQDateTime(toQDateTime(value)));
    if (value.typeId() == QMetaType::QByteArray) return QString::fromLatin1(value.toByteArray());
    if (isNumber(value)) return FloatToStr(value.toDouble());
    return value.toString();
}

double toFloat(const QVariant& value) {
    if (isNull(value)) return 0.0;
    if (isNumber(value)) return value.toDouble();
    if (isDate(value)) return datetime::fromQDateTime(toQDateTime(value));
    if (value.typeId() == QMetaType::QString) return StrToFloat(value.toString());
    cannotConvert(value, "a number");
}

TDateTime toDateTime(const QVariant& value) {
    if (isNull(value)) return 0.0;
    if (isDate(value)) return datetime::fromQDateTime(toQDateTime(value));
    if (isNumber(value)) return value.toDouble();
    if (value.typeId() == QMetaType::QString) return StrToDate(value.toString());
    cannotConvert(value, "a date");
}

QVariant coerce(const QVariant& value, TFieldType type) {
    if (isNull(value)) return QVariant();
    const bool blankText = value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty();
    switch (type) {
    case ftString:
    case ftMemo:
        return textOrNull(toText(value));
    case ftFloat:
        return blankText ? QVariant() : QVariant(toFloat(value));
    case ftInteger:
        return blankText ? QVariant() : QVariant(qlonglong(std::llround(toFloat(value))));
    case ftDateTime:
        if (isDate(value)) return toQDateTime(value);
        return blankText ? QVariant() : QVariant(datetime::toQDateTime(toDateTime(value)));
    case ftBlob: {
        const QByteArray bytes =
            value.typeId() == QMetaType::QByteArray ? value.toByteArray() : toText(value).toLatin1();
        return bytes.isEmpty() ? QVariant() : QVariant(bytes);
    }
    case ftUnknown:
        break;
    }
    return value;
}

TFieldType typeOf(const QVariant& value) {
    if (isNull(value)) return ftUnknown;
    if (isDate(value)) return ftDateTime;
    if (value.typeId() == QMetaType::QByteArray) return ftBlob;
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) return ftFloat;
    if (isNumber(value)) return ftInteger;
    return ftString;
}

}  // namespace variants
