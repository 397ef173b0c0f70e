#pragma once

#include "platform/ui/Form.h"

// The pick-list dialog: a modal list over an SQL statement, answering one column of the
// row the user confirms. A placeholder until its own work fills it in.
class TF_PesquisaGlobal5 : public TForm {
    Q_OBJECT

public:
    using TForm::TForm;
};

// The library-wide instance, alive from the library's load to LibExit.
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
