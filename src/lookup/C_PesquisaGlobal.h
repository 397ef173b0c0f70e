#pragma once

#include "platform/ui/Form.h"

// The oldest variant of the pick-list dialog. A placeholder until its own work fills it in.
class TF_PesquisaGlobal : public TForm {
    Q_OBJECT

public:
    using TForm::TForm;
};

// The library-wide instance, alive from the library's load to LibExit.
extern TF_PesquisaGlobal* F_PesquisaGlobal;
