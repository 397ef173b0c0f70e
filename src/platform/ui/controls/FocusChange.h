#pragma once

#include <QFocusEvent>

// Whether a focus event moves the focus between controls. Qt also reports focus changes when
// a whole window loses or regains activation (a message box, a menu, another program); a
// control's enter and exit handlers must not run for those, or a validation message shown
// from an exit handler would run that handler again.
inline bool IsControlFocusChange(const QFocusEvent& event) {
    switch (event.reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return false;
    default:
        return true;
    }
}
