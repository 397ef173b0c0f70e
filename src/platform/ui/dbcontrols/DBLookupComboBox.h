#pragma once

#include "platform/ui/Events.h"
#include "platform/ui/dbcontrols/FieldBinding.h"

#include <QComboBox>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QVariant>

// A drop-down list of the records of a list dataset (ListSource): each entry shows the
// record's ListField and stands for its KeyField. The chosen key is KeyValue.
//
// The list dataset's current record is the chosen one: setting KeyValue, or the user picking
// an entry, moves the list dataset to the record with that key (Locate), and when other code
// moves the list dataset, the box shows that record and takes its key. A key that no record
// has is kept, the box shows nothing, and the list dataset stays where it was.
//
// The entries are read when the list dataset opens (the whole list: lists are small), and the
// key is located again then; rows inserted or deleted later show at its next opening.
//
// Optionally bound to a field (DataSource, DataField): KeyValue follows the field, and
// picking an entry writes its key to the field, getting the record into edit state first as
// the data-aware edit box does (refused when the dataset cannot be modified).
//
// OnClick runs, inside the event guard, after the user picked an entry.
class TDBLookupComboBox : public QComboBox, public FieldBinding {
    Q_OBJECT

public:
    explicit TDBLookupComboBox(QWidget* parent = nullptr);

    TDataSource* ListSource() const { return listSource_; }
    void setListSource(TDataSource* source);
    const QString& KeyField() const { return keyField_; }
    void setKeyField(const QString& name);
    const QString& ListField() const { return listField_; }  // the key field when empty
    void setListField(const QString& name);

    QVariant KeyValue() const { return keyValue_; }
    void setKeyValue(const QVariant& value);

    TNotifyEvent OnClick;

protected:
    void DataChange() override;

private:
    TDataSet* ListDataSet() const;
    void FillList();
    void FollowListRecord(int row);
    void ItemPicked(int index);

    QPointer<TDataSource> listSource_;
    QList<QMetaObject::Connection> listConnections_;
    QString keyField_;
    QString listField_;
    int keyColumn_ = -1;  // the key field's index in the list dataset, -1 while there are no entries
    QVariant keyValue_;
    int keyRow_ = -1;  // the entry of keyValue_, -1 for none
};
