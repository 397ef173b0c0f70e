/*
 * Turns the signals of a data source into the two hooks of a control, DataChange and UpdateData.
 * Connections follow the source, while the cached field pointer follows the dataset and the field
 * name. LookUpField therefore runs before DataChange wherever the field may be a different one.
 */
#include "platform/ui/dbcontrols/FieldBinding.h"

#include "platform/dataset/TDataSet.h"
#include "platform/dataset/TDataSource.h"
#include "platform/dataset/TField.h"

FieldBinding::FieldBinding(QObject* control) : control_(control) {}

// As the second base, this part is destroyed before the Qt widget, so the connections must go
// here, while control_ still exists; their lambdas use this object.
FieldBinding::~FieldBinding() { Disconnect(); }

void FieldBinding::setDataSource(TDataSource* source) {
    if (source == source_) return;
    Disconnect();
    source_ = source;
    Connect();
    LookUpField();
    DataChange();
}

void FieldBinding::setDataField(const QString& name) {
    // There is no early return for an equal name, so setting it again repeats the lookup and the
    // refresh.
    fieldName_ = name;
    LookUpField();
    DataChange();
}

bool FieldBinding::Editing() const {
    if (!field_) return false;
    const TDataSetState state = field_->DataSet()->State();
    return state == dsEdit || state == dsInsert;
}

// An error raised by Edit is not caught here and reaches the caller, so true means the dataset
// accepted the edit.
bool FieldBinding::BeginEdit() {
    if (!field_) return false;
    if (Editing()) return true;
    TDataSet* dataSet = field_->DataSet();
    if (!dataSet->CanModify()) return false;
    dataSet->Edit();
    return true;
}

void FieldBinding::Connect() {
    if (!source_) return;
    TDataSource* source = source_;
    // The field is dropped as soon as a change is announced and looked up again only when it is
    // done, so no stale pointer is used in between.
    connections_ = {
        QObject::connect(source, &TDataSource::dataSetAboutToChange, control_, [this] { field_ = nullptr; }),
        QObject::connect(source, &TDataSource::dataSetChanged, control_, [this] {
            LookUpField();
            DataChange();
        }),
        QObject::connect(source, &TDataSource::currentRowChanged, control_, [this] { DataChange(); }),
        QObject::connect(source, &TDataSource::rowChanged, control_, [this](int row) { CurrentRecordChanged(row); }),
        QObject::connect(source, &TDataSource::fieldChanged, control_, [this](TField* field) {
            // The null test keeps a control without a field from matching a signal that carries no
            // field.
            if (field && field == field_) DataChange();
        }),
        QObject::connect(source, &TDataSource::updateRecord, control_, [this] { UpdateData(); }),
        QObject::connect(source, &QObject::destroyed, control_, [this] {
            // Cleared first, so that DataChange finds no field and blanks the control.
            field_ = nullptr;
            DataChange();
        }),
    };
}

void FieldBinding::Disconnect() {
    for (const QMetaObject::Connection& connection : connections_) QObject::disconnect(connection);
    connections_.clear();
}

void FieldBinding::LookUpField() {
    TDataSet* dataSet = source_ ? source_->DataSet() : nullptr;
    field_ = dataSet && dataSet->Active() && !fieldName_.isEmpty() ? dataSet->FindField(fieldName_) : nullptr;
}

void FieldBinding::CurrentRecordChanged(int row) {
    // Changes to other rows are ignored, since the control shows only the current one.
    if (field_ && row == field_->DataSet()->CurrentRow()) DataChange();
}
