#pragma once

#include "DataSetTypes.h"
#include "platform/core/DateTime.h"

#include <QVariant>

// Conversions between the values fields and parameters hold and the types screens read
// them as. A value is stored in one canonical kind per field type:
//   ftString, ftMemo  QString (never empty: the empty text is null, as on the server)
//   ftFloat           double
//   ftInteger         qlonglong
//   ftDateTime        QDateTime (zone-free, carried as Qt::UTC)
//   ftBlob            QByteArray
// and null is always the invalid QVariant.
namespace variants {

bool isNull(const QVariant& value);

// Reading: null gives "", 0 and 0. Numbers become text with FloatToStr, dates with
// DateTimeToStr; text becomes a number with StrToFloat and a date with StrToDate, which
// raise EConvertError when it is not one.
QString toText(const QVariant& value);
double toFloat(const QVariant& value);
TDateTime toDateTime(const QVariant& value);

// The canonical kind of `value` for a field of `type`; raises EConvertError when the value
// cannot be one (the text "abc" for a number).
QVariant coerce(const QVariant& value, TFieldType type);

// The field type a value of this kind naturally has (ftUnknown for null).
TFieldType typeOf(const QVariant& value);

}  // namespace variants
