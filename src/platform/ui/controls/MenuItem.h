#pragma once

#include "platform/ui/Events.h"

#include <QAction>

// An item of a context menu. Its shortcut works wherever the menu's actions are attached
// (TPopupMenu::AttachTo) and runs OnClick exactly as choosing the item does, inside the
// event guard. A caption of "-" makes the item a separator.
class TMenuItem : public QAction {
    Q_OBJECT

public:
    explicit TMenuItem(QObject* parent = nullptr);
    TMenuItem(const QString& caption, const QKeySequence& shortCut, QObject* parent);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);
    QKeySequence ShortCut() const { return shortcut(); }
    void SetShortCut(const QKeySequence& shortCut) { setShortcut(shortCut); }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }

    // Runs OnClick when the item is enabled, and lets its errors go to the caller.
    void Click();

    TNotifyEvent OnClick;
};
