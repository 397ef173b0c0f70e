#pragma once

#include "platform/core/Exception.h"
#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>

class TImage;
class TMemo;
class TMenuItem;
class TPopupMenu;
class TSpeedButton;

// The error dialog and the application's exception handler once the host's session is handed
// over. For an ordinary error it shows the database's wording of the error and keeps the
// error's own text as the technical message the user can copy; an error of the on-line
// accounting lists the inconsistencies the server recorded instead. One instance serves
// every error of the library's life.
class TF_Erro : public TForm {
    Q_OBJECT

public:
    explicit TF_Erro(QWidget* owner = nullptr);

    TImage* Image1;
    TImage* Image2;
    TMemo* Memo1;
    TSpeedButton* SpeedButton1;
    TPopupMenu* PopupMenu1;
    TMenuItem* Copiarinformaestcnicas1;
    TMenuItem* Fechar1;

    // The text of the last error handled.
    QString sMensagemTecnica;

    // The handler itself never raises: an error met while handling one is added to what the
    // user is shown, and an error raised while the dialog shows goes to the plain error box.
    void Translate(QObject* Sender, const Exception& E);
    void SpeedButton1Click(QObject* Sender);
    void Copiarinformaestcnicas1Click(QObject* Sender);

protected:
    void FormShow() override;

private:
    // Shows the database's wording of `erro` with `erro` and `falhas` (errors met on the way)
    // as the technical message. When the wording cannot be had, the user reads `erro` itself.
    void MostraErro(const QString& erro, QStringList falhas = {});
    // Records, lists and clears the inconsistencies of a failed on-line accounting.
    void TrataErroContabilizacao(const Exception& E);

    bool mostrando_ = false;
    bool contabilizando_ = false;
};

// The library-wide instance, alive from the library's load to LibExit.
extern TF_Erro* F_Erro;
