#include "TField.h"

#include "TDataSet.h"
#include "Variants.h"

#include <cmath>

TField::TField(TDataSet* dataSet, int index, QString name, TFieldType type, int size)
    : dataSet_(dataSet), index_(index), name_(std::move(name)), type_(type), size_(size) {}

QVariant TField::Value() const { return dataSet_->ActiveValue(index_); }

void TField::setValue(const QVariant& value) { dataSet_->SetActiveValue(index_, variants::coerce(value, type_)); }

QVariant TField::OldValue() const { return dataSet_->ActiveOldValue(index_); }

QString TField::AsString() const { return variants::toText(Value()); }

void TField::setAsString(const QString& value) { setValue(value); }

double TField::AsFloat() const { return variants::toFloat(Value()); }

void TField::setAsFloat(double value) { setValue(value); }

int TField::AsInteger() const { return int(std::llround(AsFloat())); }

void TField::setAsInteger(int value) { setValue(value); }

TDateTime TField::AsDateTime() const { return variants::toDateTime(Value()); }

void TField::setAsDateTime(TDateTime value) { setValue(datetime::toQDateTime(value)); }

bool TField::IsNull() const { return Value().isNull(); }

void TField::Clear() { setValue(QVariant()); }
