#pragma once

#include "platform/ui/Events.h"
#include "platform/ui/dbcontrols/FieldBinding.h"

#include <QComboBox>
#include <QStringList>

// A drop-down list of fixed texts bound to a text field: the entry equal to the field's text
// is the one shown, and none is shown when no entry equals it. Picking an entry writes its
// text to the field, getting the record into edit state first as the data-aware edit box
// does (refused when the dataset cannot be modified); OnChange then runs, inside the event
// guard. Only the user's picks call OnChange, not a record that merely shows another text.
class TDBComboBox : public QComboBox, public FieldBinding {
    Q_OBJECT

public:
    explicit TDBComboBox(QWidget* parent = nullptr);

    QStringList Items() const { return items_; }
    // The entries, kept in alphabetical order when Sorted is on.
    void SetItems(const QStringList& items);
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);

    int ItemIndex() const { return currentIndex(); }  // -1 when no entry is shown
    QString Text() const { return currentText(); }

    TNotifyEvent OnChange;

protected:
    void DataChange() override;

private:
    void FillItems();
    void ItemPicked(int index);

    QStringList items_;
    bool sorted_ = false;
};
