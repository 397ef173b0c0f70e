#include "platform/ui/dbcontrols/CustomDBEdit.h"

#include "platform/dataset/TField.h"
#include "platform/ui/Guard.h"
#include "platform/ui/dbcontrols/EditingKeys.h"

TCustomDBEdit::TCustomDBEdit(QWidget* parent) : TCustomEdit(parent), FieldBinding(this) {
    connect(this, &QLineEdit::textEdited, this, Guarded(this, [this] { TextEdited(); }));
}

QString TCustomDBEdit::FieldText(const TField& field) const { return field.AsString(); }

void TCustomDBEdit::WriteText(TField& field, const QString& text) { field.setAsString(text); }

void TCustomDBEdit::DataChange() { setText(Field() ? FieldText(*Field()) : QString()); }

void TCustomDBEdit::UpdateData() {
    if (!isModified() || !Field()) return;
    WriteText(*Field(), text());
    setModified(false);
}

void TCustomDBEdit::DoExit() {
    UpdateData();
    TCustomEdit::DoExit();
}

void TCustomDBEdit::KeyDown(int& key, Qt::KeyboardModifiers shift) {
    TCustomEdit::KeyDown(key, shift);
    if (key != 0 && !isReadOnly() && IsEditingKey(key, shift) && !BeginEdit()) key = 0;
}

void TCustomDBEdit::KeyPress(QChar& key) {
    TCustomEdit::KeyPress(key);
    if (key.isPrint() && !isReadOnly() && !BeginEdit()) key = QChar();
}

void TCustomDBEdit::TextEdited() {
    if (Editing()) return;
    const QString changed = text();
    DataChange();  // the record's own text until the record may change
    if (!BeginEdit()) return;
    setText(changed);  // after Edit(), which on an empty dataset shows the new empty record
    setModified(true);
}
