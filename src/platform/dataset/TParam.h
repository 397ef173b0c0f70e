#pragma once

#include "DataSetTypes.h"
#include "platform/core/DateTime.h"

#include <QString>
#include <QVariant>

// One parameter of a query: a name from the SQL text and the value bound to it. The As...
// setters fix the type the value travels as; null (never set, or cleared) binds SQL NULL.
class TParam {
public:
    explicit TParam(QString name) : name_(std::move(name)) {}

    const QString& Name() const { return name_; }
    TFieldType DataType() const { return dataType_; }

    const QVariant& Value() const { return value_; }
    void setValue(const QVariant& value);  // the type follows the value's kind

    QString AsString() const;
    void setAsString(const QString& value);
    double AsFloat() const;
    void setAsFloat(double value);
    int AsInteger() const;
    void setAsInteger(int value);
    TDateTime AsDateTime() const;
    void setAsDateTime(TDateTime value);

    bool IsNull() const;
    void Clear();

private:
    friend class TParams;
    QString name_;
    TFieldType dataType_ = ftUnknown;
    QVariant value_;
};
