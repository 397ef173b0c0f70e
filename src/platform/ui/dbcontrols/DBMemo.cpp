#include "platform/ui/dbcontrols/DBMemo.h"

#include "platform/dataset/TField.h"
#include "platform/ui/Guard.h"
#include "platform/ui/dbcontrols/EditingKeys.h"

#include <QKeyEvent>

TDBMemo::TDBMemo(QWidget* parent) : TCustomMemo(parent), FieldBinding(this) {}

void TDBMemo::DataChange() {
    setPlainText(Field() ? Field()->AsString() : QString());
    document()->setModified(false);
}

void TDBMemo::UpdateData() {
    if (!document()->isModified() || !Field()) return;
    Field()->setAsString(toPlainText());
    document()->setModified(false);
}

void TDBMemo::DoExit() {
    UpdateData();
    TCustomMemo::DoExit();
}

// A change the user is about to make: true when the memo may let it through, after getting
// the record into edit state. An error of the edit is reported here and refuses the change.
bool TDBMemo::AllowChange() {
    if (isReadOnly()) return true;  // the memo refuses it by itself
    bool allowed = false;
    return RunGuarded(this, [&] { allowed = BeginEdit(); }) && allowed;
}

void TDBMemo::keyPressEvent(QKeyEvent* event) {
    if (ChangesMemoText(*event) && !AllowChange()) {
        event->accept();
        return;
    }
    TCustomMemo::keyPressEvent(event);
}

void TDBMemo::insertFromMimeData(const QMimeData* source) {
    if (AllowChange()) TCustomMemo::insertFromMimeData(source);
}
