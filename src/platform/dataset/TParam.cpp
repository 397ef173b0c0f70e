#include "TParam.h"

#include "Variants.h"

#include <cmath>

void TParam::setValue(const QVariant& value) {
    value_ = variants::isNull(value) ? QVariant() : value;
    if (!value_.isNull()) dataType_ = variants::typeOf(value_);
}

QString TParam::AsString() const { return variants::toText(value_); }

void TParam::setAsString(const QString& value) {
    value_ = value;
    dataType_ = ftString;
}

double TParam::AsFloat() const { return variants::toFloat(value_); }

void TParam::setAsFloat(double value) {
    value_ = value;
    dataType_ = ftFloat;
}

int TParam::AsInteger() const { return int(std::llround(variants::toFloat(value_))); }

void TParam::setAsInteger(int value) {
    value_ = qlonglong(value);
    dataType_ = ftInteger;
}

TDateTime TParam::AsDateTime() const { return variants::toDateTime(value_); }

void TParam::setAsDateTime(TDateTime value) {
    value_ = datetime::toQDateTime(value);
    dataType_ = ftDateTime;
}

bool TParam::IsNull() const { return value_.isNull(); }

void TParam::Clear() { value_ = QVariant(); }
