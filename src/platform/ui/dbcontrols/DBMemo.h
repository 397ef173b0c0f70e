#pragma once

#include "platform/ui/controls/CustomMemo.h"
#include "platform/ui/dbcontrols/FieldBinding.h"

// A multi-line edit bound to a long-text field. It behaves as the data-aware edit box does
// (see TCustomDBEdit): it follows the current record, a change by the user gets the record
// into edit state first or is refused, and the text is written only when the user changed
// it, on leaving the memo (before OnExit) and before a post. Enter starts a new line.
class TDBMemo : public TCustomMemo, public FieldBinding {
    Q_OBJECT

public:
    explicit TDBMemo(QWidget* parent = nullptr);

protected:
    void DataChange() override;
    void UpdateData() override;
    void DoExit() override;
    void keyPressEvent(QKeyEvent* event) override;
    // Pasting and dropping come through here.
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool AllowChange();
};
