#include "platform/ui/dbcontrols/DBComboBox.h"

#include "platform/dataset/TField.h"
#include "platform/ui/Guard.h"

TDBComboBox::TDBComboBox(QWidget* parent) : QComboBox(parent), FieldBinding(this) {
    setEditable(false);
    connect(this, &QComboBox::activated, this, Guarded(this, [this](int index) { ItemPicked(index); }));
}

void TDBComboBox::SetItems(const QStringList& items) {
    items_ = items;
    FillItems();
}

void TDBComboBox::SetSorted(bool sorted) {
    sorted_ = sorted;
    FillItems();
}

void TDBComboBox::FillItems() {
    QStringList shown = items_;
    if (sorted_)
        shown.sort();
    const QSignalBlocker quiet(this);
    clear();
    addItems(shown);
    DataChange();
}

void TDBComboBox::DataChange() {
    const QSignalBlocker quiet(this);
    setCurrentIndex(Field() ? findText(Field()->AsString(), Qt::MatchExactly) : -1);
}

void TDBComboBox::ItemPicked(int index) {
    const QString picked = itemText(index);
    DataChange();  // the record's own text until the record may change
    if (!BeginEdit())
        return;
    Field()->setAsString(picked);
    setCurrentIndex(index);
    if (OnChange)
        OnChange(this);
}
