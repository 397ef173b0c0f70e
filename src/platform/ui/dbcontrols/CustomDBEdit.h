#pragma once

#include "platform/ui/controls/CustomEdit.h"
#include "platform/ui/dbcontrols/FieldBinding.h"

class TField;

// A one-line edit bound to one field of a data source; the common part of TDBEdit and the
// date edit, which differ only in how the field's value becomes text and back.
//
// Showing: the edit shows the current record's field as text and follows scrolling,
// posting, cancelling and writes to the field; it is empty while there is no record.
// Showing never marks the edit as changed, so a record only displayed stays unmodified.
//
// Typing: a key that changes the text first gets the record into edit state (Edit() on a
// browsing dataset); when the dataset cannot be modified, or there is no field, the key is
// refused. Text changed by other means (pasting from the context menu, dropping) gets the
// same treatment, and is undone when refused.
//
// Writing: the text goes into the field, only when the user changed it, at two moments:
// when the focus leaves the edit within its window, before the OnExit handler runs (so the
// handler sees the new value, and a form that takes OnExit away for a moment still gets the
// write), and when the record is about to be posted. A write that fails (text that is not a
// number for a number field raises EConvertError) is reported through the event guard when
// leaving, and stops the post when posting; OnExit does not run, the focus stays where the
// user moved it, and the edit keeps the typed text, still marked as changed, so a later
// post tries it again and fails again rather than losing it.
class TCustomDBEdit : public TCustomEdit, public FieldBinding {
    Q_OBJECT

public:
    explicit TCustomDBEdit(QWidget* parent = nullptr);

protected:
    // The text the edit shows for the field's value, and the write of the user's text.
    virtual QString FieldText(const TField& field) const;
    virtual void WriteText(TField& field, const QString& text);

    void DataChange() override;
    void UpdateData() override;
    void DoExit() override;
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void KeyPress(QChar& key) override;

private:
    void TextEdited();
};
