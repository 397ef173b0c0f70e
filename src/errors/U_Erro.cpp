#include "errors/U_Erro.h"

#include "platform/ui/MessageDialogs.h"

TF_Erro* F_Erro = nullptr;

void TF_Erro::Translate(QObject* /*sender*/, const Exception& e) { MessageDlg(e.Message(), mtError, mbOK); }
