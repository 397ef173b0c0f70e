/*
 * Decides from the key alone, without looking at the control, whether a press would change text.
 */
#include "platform/ui/dbcontrols/EditingKeys.h"

#include <QKeyEvent>
#include <QKeySequence>

bool IsEditingKey(int key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) return true;
    // The keypad flag is removed because it would keep a keypad key from equaling a shortcut that
    // lacks it.
    const QKeySequence pressed(QKeyCombination(modifiers & ~Qt::KeypadModifier, Qt::Key(key)));
    for (const QKeySequence::StandardKey editing :
         {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
          QKeySequence::DeleteEndOfWord, QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfLine,
          QKeySequence::DeleteCompleteLine})
        if (QKeySequence::keyBindings(editing).contains(pressed)) return true;
    return false;
}

bool ChangesMemoText(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) return true;
    // Control characters are not printable, so Tab, or Ctrl+C arriving as character 3, does not
    // count as typing.
    if (!event.text().isEmpty() && event.text().front().isPrint()) return true;
    return IsEditingKey(event.key(), event.modifiers());
}
