#pragma once

#include "platform/core/Exception.h"
#include "platform/ui/Form.h"

// The error dialog: the application's exception handler once the host's session is handed
// over. A placeholder until its own work gives it the database's message for an error and
// the technical text on demand; until then Translate shows the error's text in a plain
// error box.
class TF_Erro : public TForm {
    Q_OBJECT

public:
    using TForm::TForm;

    void Translate(QObject* sender, const Exception& e);
};

// The library-wide instance, alive from the library's load to LibExit.
extern TF_Erro* F_Erro;
