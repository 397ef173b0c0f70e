#pragma once

#include <QList>
#include <QMenu>
#include <QPointer>

class QKeyEvent;
class TMenuItem;

// A context menu of menu items. Attached to a control, it opens on the control's context-menu
// request and its items' shortcuts work while the focus is anywhere in the control.
//
// Attached to a window (a form), the shortcuts work anywhere in it. Attached to a control
// inside a window, they work only while the focus is in that control or one of its children,
// and there they come first: a key of the control's own menu runs its item, never the
// window's item with the same key, and the focused control does not see the key. A menu is
// attached either to windows or to controls, not to both.
class TPopupMenu : public QMenu {
    Q_OBJECT

public:
    explicit TPopupMenu(QWidget* parent = nullptr);

    // Creates an item in the menu, owned by it and named `name`, so forms find it by name. An
    // item added after the menu was attached works where the menu is attached, like the others.
    TMenuItem* Add(const QString& name, const QString& caption, const QKeySequence& shortCut = {});
    QList<TMenuItem*> Items() const;

    void AttachTo(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TMenuItem* EnabledItemFor(const QKeyEvent& key) const;
    static void AttachItem(QAction* item, QWidget* control);

    QList<QPointer<QWidget>> attachedTo_;
};
