/*
 * Keeps one combo entry per record of the list dataset, with the entry's index equal to the
 * record's row number, so either can stand for the other. FillList rebuilds the entries, and
 * keyColumn_ tells the other methods whether there are any to work with. A key set in code, a
 * bound field's value and a refill all end in setKeyValue, which locates the record and selects
 * its entry. FollowListRecord goes the other way, from the list's current row to the key.
 */
#include "platform/ui/dbcontrols/DBLookupComboBox.h"

#include "platform/dataset/TDataSet.h"
#include "platform/dataset/TDataSource.h"
#include "platform/dataset/TField.h"
#include "platform/dataset/Variants.h"
#include "platform/ui/Guard.h"

TDBLookupComboBox::TDBLookupComboBox(QWidget* parent) : QComboBox(parent), FieldBinding(this) {
    setEditable(false);
    connect(this, &QComboBox::activated, this, Guarded(this, [this](int index) { ItemPicked(index); }));
}

void TDBLookupComboBox::setListSource(TDataSource* source) {
    if (source == listSource_) return;
    // The old source's signals must stop first, or it would go on refilling and moving this box.
    for (const QMetaObject::Connection& connection : listConnections_) disconnect(connection);
    listConnections_.clear();
    listSource_ = source;
    if (source)
        listConnections_ = {
            connect(source, &TDataSource::dataSetChanged, this, [this] { FillList(); }),
            connect(source, &TDataSource::currentRowChanged, this, [this](int row) { FollowListRecord(row); }),
            connect(source, &QObject::destroyed, this, [this] {
                // Cleared before the refill, so ListDataSet gives null and FillList leaves the box
                // empty.
                listSource_ = nullptr;
                FillList();
            }),
        };
    FillList();
}

void TDBLookupComboBox::setKeyField(const QString& name) {
    keyField_ = name;
    FillList();
}

void TDBLookupComboBox::setListField(const QString& name) {
    listField_ = name;
    FillList();
}

void TDBLookupComboBox::setKeyValue(const QVariant& value) {
    keyValue_ = value;
    keyRow_ = -1;
    // Without entries the key is only remembered; FillList passes it in again once they exist.
    if (keyColumn_ >= 0 && !variants::isNull(value) && ListDataSet()->Locate(keyField_, value))
        keyRow_ = ListDataSet()->CurrentRow();
    setCurrentIndex(keyRow_);
}

void TDBLookupComboBox::DataChange() {
    // An unbound box keeps its own key; a bound one whose field is not available takes a null key.
    if (!DataField().isEmpty()) setKeyValue(Field() ? Field()->Value() : QVariant());
}

TDataSet* TDBLookupComboBox::ListDataSet() const { return listSource_ ? listSource_->DataSet() : nullptr; }

void TDBLookupComboBox::FillList() {
    clear();
    keyColumn_ = -1;
    TDataSet* list = ListDataSet();
    if (!list || !list->Active()) return;
    const TField* key = list->FindField(keyField_);
    const TField* shown = list->FindField(listField_.isEmpty() ? keyField_ : listField_);
    if (!key || !shown) return;
    const int rows = list->RecordCount();
    for (int row = 0; row < rows; ++row) addItem(variants::toText(list->RowValue(row, shown->Index())));
    keyColumn_ = key->Index();
    // Adding the first entry to an empty combo box selects it, so the kept key must be applied
    // again, even when it matches nothing.
    setKeyValue(keyValue_);
}

void TDBLookupComboBox::FollowListRecord(int row) {
    // A row without an entry is ignored: with 5 entries, row 5 leaves key and selection as they
    // were.
    if (keyColumn_ < 0 || row < 0 || row >= count()) return;
    keyValue_ = ListDataSet()->RowValue(row, keyColumn_);
    keyRow_ = row;
    setCurrentIndex(row);
}

void TDBLookupComboBox::ItemPicked(int index) {
    if (keyColumn_ < 0) return;
    // Read before BeginEdit, which may move things through the signals it causes.
    const QVariant key = ListDataSet()->RowValue(index, keyColumn_);
    setCurrentIndex(keyRow_);  // the key chosen so far, until the new one is taken
    // Unbound, the key is set directly. Bound, only the field is written, and its change comes
    // back through DataChange to setKeyValue.
    if (DataField().isEmpty())
        setKeyValue(key);
    else if (BeginEdit())
        Field()->setValue(key);
    else
        return;
    if (OnClick) OnClick(this);
}
