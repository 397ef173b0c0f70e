#include "platform/ui/controls/MenuItem.h"

#include "platform/ui/Guard.h"

TMenuItem::TMenuItem(QObject* parent) : QAction(parent) {
    connect(this, &QAction::triggered, this, Guarded(this, [this] {
                if (OnClick)
                    OnClick(this);
            }));
}

TMenuItem::TMenuItem(const QString& caption, const QKeySequence& shortCut, QObject* parent)
    : TMenuItem(parent) {
    SetCaption(caption);
    setShortcut(shortCut);
}

void TMenuItem::SetCaption(const QString& caption) {
    setSeparator(caption == QLatin1String("-"));
    setText(caption);
}

void TMenuItem::Click() {
    if (isEnabled() && OnClick)
        OnClick(this);
}
