#pragma once

#include "platform/ui/Events.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QButtonGroup;
class QGridLayout;

// A group of radio buttons, one per item, laid out in columns: the items fill the first
// column top to bottom, then the next. No border and no background of its own, so it shows
// whatever lies behind it. Each item has a caption and an optional value (the data-aware
// group writes the value of the picked item to its field).
//
// ItemIndex is the checked item, -1 for none. OnClick runs, inside the event guard, when the
// user picks an item other than the checked one (by mouse or keyboard); setting ItemIndex in
// code does not run it. The arrow keys move the choice through the items in their order, the
// last one followed by the first, wherever the columns put them.
class TcxRadioGroup : public QWidget {
    Q_OBJECT

public:
    explicit TcxRadioGroup(QWidget* parent = nullptr);

    QStringList Items() const;
    void setItems(const QStringList& captions);  // replaces every item; none is checked then
    void AddItem(const QString& caption, const QVariant& value = QVariant());
    int ItemCount() const { return int(items_.size()); }
    QVariant ItemValue(int index) const;

    int Columns() const { return columns_; }
    void setColumns(int columns);

    int ItemIndex() const { return itemIndex_; }
    void setItemIndex(int index);

    TNotifyEvent OnClick;

protected:
    // The user picked the item: runs OnClick. A derived group hooks in here.
    virtual void ItemPicked(int index);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ButtonClicked(int index);
    // Checks and focuses the item `step` places from the focused one, as a click would.
    void StepFrom(int index, int step);
    void Arrange();

    struct Item {
        QString caption;
        QVariant value;
    };
    QList<Item> items_;
    QButtonGroup* buttons_;
    QGridLayout* layout_;
    int columns_ = 1;
    int itemIndex_ = -1;
};
