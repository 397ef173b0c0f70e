#pragma once

#include <QChar>

class QWidget;

// Whether Enter in a multi-line edit starts a new line there or moves on like anywhere else.
enum class EnterInMemo { NewLine, NextControl };

// The framework's Enter key, for a form's key-press handler. Any other character passes
// unchanged. In a data grid the selected column moves one to the right, wrapping from the
// last to the first, and the grid still receives the key. In a multi-line edit that keeps
// its Enter nothing happens. Anywhere else the key is swallowed (set to the null character)
// and the focus moves forward to the next control in tab order.
void ApplyEnterKey(QWidget& form, QChar& key, EnterInMemo memo);
