#include "platform/ui/controls/PopupMenu.h"

#include "platform/ui/controls/MenuItem.h"

TPopupMenu::TPopupMenu(QWidget* parent) : QMenu(parent) {}

TMenuItem* TPopupMenu::Add(const QString& name, const QString& caption, const QKeySequence& shortCut) {
    auto* item = new TMenuItem(caption, shortCut, this);
    item->setObjectName(name);
    addAction(item);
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
    control->addActions(actions());
}
