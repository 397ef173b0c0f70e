#pragma once

#include "platform/ui/dbcontrols/CustomDBEdit.h"

class QAction;
class QDate;

// A date box bound to a date field: it shows the date in the short date format of the format
// settings ("dd/mm/yyyy"), without the time of day, and accepts the same. Typing is limited
// to digits and the date separator. A calendar opens from the button at its right end, or
// with Alt+Down; picking a day puts it into the box.
//
// Writing follows the data-aware edit box (TCustomDBEdit): on leaving (before OnExit) and
// before a post, and only when the user changed the text. An empty box writes null; a valid
// date writes that day at midnight; anything else raises EConvertError with the message
// "'31/02/2026' is not a valid date" (the text as typed), through the event guard on leaving
// or to whoever posts.
class TcxDBDateEdit : public TCustomDBEdit {
    Q_OBJECT

public:
    explicit TcxDBDateEdit(QWidget* parent = nullptr);

    // Opens the calendar under the box (a popup that closes when a day is picked or the user
    // clicks elsewhere). Does nothing while the box is read-only; a day picked while the
    // record cannot change is refused as typing is.
    void DropDown();
    QAction* DropDownAction() const { return dropDown_; }

protected:
    QString FieldText(const TField& field) const override;
    void WriteText(TField& field, const QString& text) override;
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void KeyPress(QChar& key) override;

private:
    bool MayChange();
    QDate ShownDate() const;
    void PickDate(const QDate& date);

    QAction* dropDown_;
};
