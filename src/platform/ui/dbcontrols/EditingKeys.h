#pragma once

#include <Qt>

class QKeyEvent;

// Keys that change the text of an edit box, so a data-aware control must get its record
// into edit state before letting them through.

// Keys that change text without typing a character: Backspace, Delete, and the platform's
// shortcuts for paste, cut, undo, redo and the word and line deletions.
bool IsEditingKey(int key, Qt::KeyboardModifiers modifiers);

// The same for a multi-line box, where a typed character and Enter change the text as well.
bool ChangesMemoText(const QKeyEvent& event);
