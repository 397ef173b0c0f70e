#pragma once

#include "DataSetTypes.h"
#include "platform/core/DateTime.h"

#include <QString>
#include <QVariant>

class TDataSet;

// One column of an open dataset, read and written on the dataset's current record. A
// field object lives while its dataset is open; closing the dataset frees its fields.
//
// Value is the stored kind of the field's type (see Variants.h): double for ftFloat,
// QString for ftString and ftMemo, QDateTime for ftDateTime, QByteArray for ftBlob; the
// invalid QVariant is null. Writing converts to that kind; the empty text writes null.
class TField {
public:
    TField(TDataSet* dataSet, int index, QString name, TFieldType type, int size);

    TDataSet* DataSet() const { return dataSet_; }
    int Index() const { return index_; }
    const QString& FieldName() const { return name_; }
    TFieldType DataType() const { return type_; }
    int Size() const { return size_; }  // declared width of a text column, 0 when unknown

    QVariant Value() const;
    void setValue(const QVariant& value);
    QVariant OldValue() const;  // as read from the server, or as last applied and committed
    QVariant NewValue() const { return Value(); }

    QString AsString() const;
    void setAsString(const QString& value);
    double AsFloat() const;
    void setAsFloat(double value);
    int AsInteger() const;  // rounds a fractional value half away from zero
    void setAsInteger(int value);
    TDateTime AsDateTime() const;
    void setAsDateTime(TDateTime value);

    bool IsNull() const;
    void Clear();

    // Memo and BLOB fields remember being written; posting, cancelling, scrolling and
    // opening forget it.
    bool IsBlob() const { return type_ == ftMemo || type_ == ftBlob; }
    bool Modified() const { return modified_; }

private:
    friend class TDataSet;
    TDataSet* dataSet_;
    int index_;
    QString name_;
    TFieldType type_;
    int size_;
    bool modified_ = false;
};
