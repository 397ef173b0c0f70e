#pragma once

#include "platform/dataset/DataSetTypes.h"

#include <QIcon>
#include <QString>
#include <QVariant>

class TcxGridColumn;

// How a grid column shows a field value. This base shows the value as text: numbers with
// the decimal separator of the format settings, dates with the short date format (and the
// time when it is not midnight), right-aligned numbers. Derived kinds show a date only or
// an image. The grid never edits a cell, so these describe display only.
class TcxCustomEditProperties {
public:
    TcxCustomEditProperties() = default;
    virtual ~TcxCustomEditProperties() = default;
    TcxCustomEditProperties(const TcxCustomEditProperties&) = delete;
    TcxCustomEditProperties& operator=(const TcxCustomEditProperties&) = delete;

    virtual QString DisplayText(const QVariant& value, TFieldType type) const;
    // The image of the cell; the null icon when it shows none.
    virtual QIcon Image(const QVariant& value) const;
    virtual Qt::Alignment Alignment(TFieldType type) const;

protected:
    // Repaints the column that uses these properties after a change.
    void Changed() const;

private:
    friend class TcxGridColumn;
    TcxGridColumn* column_ = nullptr;
};
