/*
 * Converts values between Qt's variants and the forms libpq exchanges with the server. Outgoing
 * values become a type number plus bytes, in text form except for byte arrays; incoming fields
 * arrive as text and are parsed according to their column's type number. Column descriptions use
 * the same type numbers, so columnTypeOf and valueOf must agree on each type they both handle. The
 * functions keep no state.
 */
#include "ServerValues.h"

#include <QDateTime>
#include <QString>
#include <libpq-fe.h>

#include <cmath>
#include <limits>

namespace erpdb::postgres {
namespace {

// The server's type numbers (pg_type.oid), fixed for every server.
enum : Oid {
    BoolOid = 16,
    ByteaOid = 17,
    NameOid = 19,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    TextOid = 25,
    Float4Oid = 700,
    Float8Oid = 701,
    BpcharOid = 1042,
    VarcharOid = 1043,
    DateOid = 1082,
    TimestampOid = 1114,
    TimestampTzOid = 1184,
    NumericOid = 1700,
};

db::ColumnType columnTypeOf(Oid type) {
    switch (type) {
    case Int2Oid:
    case Int4Oid:
    case Int8Oid:
    case Float4Oid:
    case Float8Oid:
    case NumericOid:
    // Booleans are reported as numbers because valueOf reads them as 1 or 0.
    case BoolOid: return db::ColumnType::Number;
    case TextOid:
    case VarcharOid:
    case BpcharOid:
    case NameOid: return db::ColumnType::Text;
    case DateOid:
    case TimestampOid:
    case TimestampTzOid: return db::ColumnType::Date;
    case ByteaOid: return db::ColumnType::Blob;
    default: return db::ColumnType::Unknown;
    }
}

// "12", "12.500", "-3.00", "NaN": whole numbers (trailing zeros aside) that fit come back exact.
QVariant numericOf(const QByteArray& text) {
    QByteArray whole = text;
    const qsizetype point = text.indexOf('.');
    if (point >= 0) {
        // A non-zero digit after the point makes it a double at once: "12.500" gives 12.5, while
        // "-3.00" passes the loop and is cut to "-3".
        for (qsizetype i = point + 1; i < text.size(); ++i)
            if (text[i] != '0') return text.toDouble();
        whole = text.left(point);
    }
    bool exact = false;
    const qlonglong number = whole.toLongLong(&exact);
    // Conversion fails for "NaN" and for whole numbers beyond 64 bits; both fall back to double,
    // the latter losing digits.
    return exact ? QVariant(number) : QVariant(text.toDouble());
}

// "2026-12-15 08:30:00.25", with "+01" or "-03:30" after it for a timestamptz: the wall
// clock the server wrote, its offset dropped.
QVariant dateTimeOf(const QByteArray& text) {
    const QDate date = QDate::fromString(QString::fromLatin1(text.left(10)), Qt::ISODate);
    QTime time(0, 0);
    // A plain date has 10 characters and stays at midnight.
    if (text.size() > 11) {
        QByteArray clock = text.mid(11);
        // The date is already cut off, so a minus here can only begin the offset:
        // "08:30:00.25-03:30" becomes "08:30:00.25".
        const qsizetype offset = clock.indexOf('+') >= 0 ? clock.indexOf('+') : clock.indexOf('-');
        if (offset >= 0) clock.truncate(offset);
        // Twelve characters reach to the milliseconds, so "08:30:00.123456" is read as
        // 08:30:00.123.
        time = QTime::fromString(QString::fromLatin1(clock.left(12)), Qt::ISODateWithMs);
        if (!time.isValid()) time = QTime::fromString(QString::fromLatin1(clock.left(8)), Qt::ISODate);
    }
    // UTC has no daylight-saving gaps, so no wall-clock time is shifted or invalid.
    return QDateTime(date, time, Qt::UTC);
}

}  // namespace

ServerParameter serverParameterOf(const QVariant& value) {
    ServerParameter parameter;
    if (value.isNull()) return parameter;
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        parameter.type = ByteaOid;
        parameter.bytes = value.toByteArray();
        // Binary form carries the bytes as they are, zero bytes included, without hex encoding.
        parameter.binary = true;
        break;
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        parameter.type = TimestampOid;
        parameter.bytes = (moment.date().toString(Qt::ISODate) + u' ' + moment.time().toString(Qt::ISODateWithMs)).toLatin1();
        break;
    }
    case QMetaType::QDate:
        // Sent as a timestamp, which the server reads as midnight of that day, so dates and
        // date-times share one type.
        parameter.type = TimestampOid;
        parameter.bytes = value.toDate().toString(Qt::ISODate).toLatin1();
        break;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        parameter.type = Int8Oid;
        parameter.bytes = QByteArray::number(value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        parameter.type = Float8Oid;
        // Seventeen significant digits are enough for the server to read back the identical
        // double.
        parameter.bytes = QByteArray::number(value.toDouble(), 'g', std::numeric_limits<double>::max_digits10);
        break;
    // Texts keep type 0, leaving the server to infer the type from the context.
    default: parameter.bytes = value.toString().toUtf8();
    }
    // Catches the empty string and empty bytes, which passed the null test above.
    parameter.null = parameter.bytes.isEmpty();
    return parameter;
}

QVariant valueOf(Oid type, const char* text, int length) {
    // Wraps the caller's buffer without copying; the values returned below own their data, so they
    // may outlive the result row.
    const QByteArray bytes = QByteArray::fromRawData(text, length);
    switch (type) {
    case Int2Oid:
    case Int4Oid:
    case Int8Oid: return bytes.toLongLong();
    case BoolOid: return qlonglong(bytes == "t" ? 1 : 0);
    case Float4Oid:
    case Float8Oid: return bytes.toDouble();
    case NumericOid: return numericOf(bytes);
    case ByteaOid: return QByteArray::fromHex(bytes.mid(2));  // the server's hex form, "\x0a1b..."
    case DateOid:
    case TimestampOid:
    case TimestampTzOid: return dateTimeOf(bytes);
    default: return length == 0 ? QVariant() : QVariant(QString::fromUtf8(text, length));
    }
}

db::Column columnOf(const PGresult* result, int index) {
    db::Column column;
    const QString name = QString::fromUtf8(PQfname(result, index));
    // A name with any upper-case letter must have been quoted, so it is kept: "total" becomes
    // "TOTAL", "Total" stays.
    column.name = name == name.toLower() ? name.toUpper() : name;
    const Oid type = PQftype(result, index);
    column.type = columnTypeOf(type);
    const int modifier = PQfmod(result, index);
    // The server stores the declared width plus 4, so varchar(10) arrives as 14 and gives 10.
    // Without a declared width the modifier is -1 and the size keeps its default.
    if ((type == VarcharOid || type == BpcharOid) && modifier > 4) column.size = modifier - 4;
    return column;
}

}  // namespace erpdb::postgres
