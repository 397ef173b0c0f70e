#include "platform/ui/controls/CustomMemo.h"

#include "platform/ui/Guard.h"
#include "platform/ui/controls/FocusChange.h"

TCustomMemo::TCustomMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, Guarded(this, [this] {
                if (OnChange)
                    OnChange(this);
            }));
}

void TCustomMemo::DoEnter() {
    if (OnEnter)
        OnEnter(this);
}

void TCustomMemo::DoExit() {
    if (OnExit)
        OnExit(this);
}

void TCustomMemo::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    if (IsControlFocusChange(*event))
        RunGuarded(this, [this] { DoEnter(); });
}

void TCustomMemo::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    if (IsControlFocusChange(*event))
        RunGuarded(this, [this] { DoExit(); });
}
