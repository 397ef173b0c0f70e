#pragma once

#include "platform/dataset/TDataSource.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>

class TField;

// What every data-aware control has: a data source, the name of the field it shows, and that
// field of the source's dataset. A control derives from its Qt widget first and from this
// second.
//
// Field objects live only while their dataset is open, so the field is looked up again
// whenever the dataset opens or the binding changes. Field() is null while there is no
// source, the dataset is closed, or it has no field of that name; the control then shows
// nothing and refuses changes.
//
// The control follows the record through two hooks. DataChange: what it shows may have
// changed (the dataset opened, closed or was replaced, the current record moved, its values
// were posted or restored, or the bound field was written). UpdateData: the record is about
// to be posted, so the control writes what the user changed; an error raised there goes on
// to whoever posted, and the post does not happen.
class FieldBinding {
public:
    TDataSource* DataSource() const { return source_; }
    void setDataSource(TDataSource* source);
    const QString& DataField() const { return fieldName_; }
    void setDataField(const QString& name);
    TField* Field() const { return field_; }

    FieldBinding(const FieldBinding&) = delete;
    FieldBinding& operator=(const FieldBinding&) = delete;

protected:
    explicit FieldBinding(QObject* control);
    virtual ~FieldBinding();

    virtual void DataChange() = 0;
    virtual void UpdateData() {}

    // Whether the current record is being edited or inserted.
    bool Editing() const;
    // Makes the current record ready for a change the user is making: a browsing dataset
    // goes into edit state (an empty one inserts) when it can be modified. False when the
    // change must be refused: no field, or a dataset that cannot be modified.
    bool BeginEdit();

private:
    void Connect();
    void Disconnect();
    void LookUpField();
    void CurrentRecordChanged(int row);

    QObject* control_;
    QPointer<TDataSource> source_;
    QString fieldName_;
    TField* field_ = nullptr;
    QList<QMetaObject::Connection> connections_;
};
