/*
 * Cuts ftDateTime values down to their day; nulls and fields of other types get the base text.
 */
#include "TcxDateEditProperties.h"

#include "platform/core/Conversions.h"
#include "platform/dataset/Variants.h"

QString TcxDateEditProperties::DisplayText(const QVariant& value, TFieldType type) const {
    if (type != ftDateTime || variants::isNull(value)) return TcxCustomEditProperties::DisplayText(value, type);
    return DateToStr(variants::toDateTime(value));
}
