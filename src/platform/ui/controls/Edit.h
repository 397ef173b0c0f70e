#pragma once

#include "platform/ui/controls/CustomEdit.h"

// A plain one-line edit, not bound to data.
class TEdit : public TCustomEdit {
    Q_OBJECT

public:
    using TCustomEdit::TCustomEdit;
};
