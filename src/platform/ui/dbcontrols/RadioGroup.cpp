/*
 * Keeps the items as data and rebuilds a radio button for each whenever items or columns change,
 * using the item's index as the button's id. Mouse and arrow keys both end in a button click,
 * which goes through the guard to ButtonClicked and then to the virtual ItemPicked. setItemIndex
 * only changes what is checked and stays off that path.
 */
#include "platform/ui/dbcontrols/RadioGroup.h"

#include "platform/ui/Guard.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QRadioButton>

TcxRadioGroup::TcxRadioGroup(QWidget* parent)
    : QWidget(parent), buttons_(new QButtonGroup(this)), layout_(new QGridLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    connect(buttons_, &QButtonGroup::idClicked, this, Guarded(this, [this](int index) { ButtonClicked(index); }));
}

QStringList TcxRadioGroup::Items() const {
    QStringList captions;
    for (const Item& item : items_) captions.append(item.caption);
    return captions;
}

void TcxRadioGroup::setItems(const QStringList& captions) {
    items_.clear();
    for (const QString& caption : captions) items_.append({caption, QVariant()});
    // Reset before Arrange, which would otherwise check the new item at the old position.
    itemIndex_ = -1;
    Arrange();
}

void TcxRadioGroup::AddItem(const QString& caption, const QVariant& value) {
    items_.append({caption, value});
    Arrange();
}

// An index out of range, -1 included, gives an invalid QVariant.
QVariant TcxRadioGroup::ItemValue(int index) const { return items_.value(index).value; }

void TcxRadioGroup::setColumns(int columns) {
    // At least 1, because Arrange divides by it.
    columns_ = qMax(1, columns);
    Arrange();
}

void TcxRadioGroup::setItemIndex(int index) {
    // An index out of range becomes -1, an id no button has, so the code below unchecks them all.
    itemIndex_ = index >= 0 && index < ItemCount() ? index : -1;
    if (QAbstractButton* button = buttons_->button(itemIndex_)) {
        // Checking in code does not emit idClicked, so OnClick stays silent.
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; unchecking the last needs it let go.
    buttons_->setExclusive(false);
    for (QAbstractButton* button : buttons_->buttons()) button->setChecked(false);
    buttons_->setExclusive(true);
}

void TcxRadioGroup::ItemPicked(int) {
    if (OnClick) OnClick(this);
}

void TcxRadioGroup::ButtonClicked(int index) {
    // Clicking the checked button again is not a pick.
    if (index == itemIndex_) return;
    itemIndex_ = index;
    ItemPicked(index);
}

// Sees the keys before the buttons do, replacing Qt's own arrow handling, which goes by the
// position of the buttons. Arrows with Shift, Ctrl or the like pass on to the button; the keypad
// flag does not count.
bool TcxRadioGroup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int index = buttons_->id(qobject_cast<QAbstractButton*>(watched));
    const auto* key = static_cast<QKeyEvent*>(event);
    if (index < 0 || key->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left: StepFrom(index, -1); return true;
    case Qt::Key_Down:
    case Qt::Key_Right: StepFrom(index, +1); return true;
    default: return false;
    }
}

void TcxRadioGroup::StepFrom(int index, int step) {
    const int count = ItemCount();
    // Adding count turns a negative remainder positive. With 4 items, a step back from 0 gives -1,
    // then 3; a step on from 3 gives 4, then 0.
    QAbstractButton* next = buttons_->button(((index + step) % count + count) % count);
    next->setFocus(Qt::TabFocusReason);
    next->click();  // the same road as a click: checked, and OnClick inside the guard
}

void TcxRadioGroup::Arrange() {
    qDeleteAll(buttons_->buttons());
    // Rounded up: 5 items in 2 columns give 3 per column, so item 3 lands in row 0 of column 1.
    const int perColumn = (ItemCount() + columns_ - 1) / columns_;
    for (int i = 0; i < ItemCount(); ++i) {
        auto* button = new QRadioButton(items_[i].caption, this);
        buttons_->addButton(button, i);
        button->installEventFilter(this);
        layout_->addWidget(button, i % perColumn, i / perColumn);
    }
    // The new buttons all start unchecked, so the remembered choice is put back.
    setItemIndex(itemIndex_);
}
