#pragma once

#include "platform/ui/dbcontrols/CustomDBEdit.h"

// The data-aware edit box: a field's value as text (see TCustomDBEdit). Its OnExit is a
// plain member: the record form takes it away and puts it back while it saves.
class TDBEdit : public TCustomDBEdit {
    Q_OBJECT

public:
    using TCustomDBEdit::TCustomDBEdit;
};
