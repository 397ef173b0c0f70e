#pragma once

#include <QList>
#include <QMenu>

class TMenuItem;

// A context menu of menu items. Attached to a control, it opens on the control's context-menu
// request and its items' shortcuts work while the focus is anywhere in the control (for a
// form: anywhere in the window).
class TPopupMenu : public QMenu {
    Q_OBJECT

public:
    explicit TPopupMenu(QWidget* parent = nullptr);

    // Creates an item in the menu, owned by it and named `name`, so forms find it by name.
    TMenuItem* Add(const QString& name, const QString& caption, const QKeySequence& shortCut = {});
    QList<TMenuItem*> Items() const;

    void AttachTo(QWidget* control);
};
