#include "platform/ui/controls/PopupMenu.h"

#include "platform/ui/controls/MenuItem.h"

#include <QApplication>
#include <QKeyEvent>

TPopupMenu::TPopupMenu(QWidget* parent) : QMenu(parent) {}

TMenuItem* TPopupMenu::Add(const QString& name, const QString& caption, const QKeySequence& shortCut) {
    auto* item = new TMenuItem(caption, shortCut, this);
    item->setObjectName(name);
    addAction(item);
    for (QWidget* control : attachedTo_)
        if (control) AttachItem(item, control);
    return item;
}

QList<TMenuItem*> TPopupMenu::Items() const {
    QList<TMenuItem*> items;
    for (QAction* action : actions())
        if (auto* item = qobject_cast<TMenuItem*>(action))
            items.append(item);
    return items;
}

void TPopupMenu::AttachTo(QWidget* control) {
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this,
            [this, control](const QPoint& position) { popup(control->mapToGlobal(position)); });
    attachedTo_.append(control);
    for (QAction* action : actions())
        AttachItem(action, control);
    if (!control->isWindow())
        control->installEventFilter(this);
}

void TPopupMenu::AttachItem(QAction* item, QWidget* control) {
    control->addAction(item);
    if (!control->isWindow())
        item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
}

TMenuItem* TPopupMenu::EnabledItemFor(const QKeyEvent& key) const {
    const QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    for (TMenuItem* item : Items())
        if (item->isEnabled() && !item->isSeparator() && item->shortcuts().contains(pressed))
            return item;
    return nullptr;
}

// Qt offers a key as a shortcut first and runs an ambiguous one nowhere, so the key of a
// control's own menu is claimed before the window's shortcuts are looked at: the override
// reaches the focused widget and then its parents up to the control. The key press itself
// then goes to the focused widget, where this filter runs the item before the widget sees
// the key.
bool TPopupMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (TMenuItem* item = EnabledItemFor(*key)) {
            key->accept();
            if (event->type() == QEvent::KeyPress) {
                item->trigger();
            } else if (QWidget* focus = QApplication::focusWidget(); focus && focus != watched) {
                focus->installEventFilter(this);
            }
            return true;
        }
    }
    return QMenu::eventFilter(watched, event);
}
