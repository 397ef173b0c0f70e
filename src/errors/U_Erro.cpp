#include "errors/U_Erro.h"

#include "errors/ErrorArtwork.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "forms/FormPlacement.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/controls/CustomMemo.h"
#include "platform/ui/controls/Image.h"
#include "platform/ui/controls/MenuItem.h"
#include "platform/ui/controls/PopupMenu.h"
#include "platform/ui/controls/SpeedButton.h"

#include <QScopedValueRollback>
#include <QScopeGuard>

TF_Erro* F_Erro = nullptr;

namespace {

constexpr QLatin1String CRLF("\r\n");
constexpr QColor Navy(0x00, 0x00, 0x80);

void ExecutaBloco(const QStringList& partes) {
    TQuery query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.SQL().Clear();
    query.SQL().Add(partes.join(QString()));
    query.ExecSQL();
}

}  // namespace

TF_Erro::TF_Erro(QWidget* owner) : TForm(owner) {
    setObjectName(QStringLiteral("F_Erro"));
    SetCaption(QStringLiteral("Mensagem"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    PlaceCentred(*this, 479, 208);
    setFixedSize(479, 208);

    Image1 = new TImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 479, 208);
    Image1->SetPicture(ErrorDialogBackground(Image1->size()));

    Image2 = new TImage(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(164, 14, 53, 57);
    Image2->SetPicture(ErrorDialogIcon(Image2->size()));

    Memo1 = new TMemo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->SetReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    QPalette text = Memo1->palette();
    text.setColor(QPalette::Text, Navy);
    text.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(text);

    SpeedButton1 = new TSpeedButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(270, 169, 100, 25);
    SpeedButton1->SetCaption(QStringLiteral("&OK"));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SpeedButton1->SetFlat(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    QFont bold = SpeedButton1->font();
    bold.setBold(true);
    SpeedButton1->setFont(bold);
    QPalette caption = SpeedButton1->palette();
    caption.setColor(QPalette::ButtonText, Navy);
    SpeedButton1->setPalette(caption);
    SpeedButton1->OnClick = [this](QObject* sender) { SpeedButton1Click(sender); };

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->Add(QStringLiteral("Copiarinformaestcnicas1"),
                                              QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->OnClick = [this](QObject* sender) { Copiarinformaestcnicas1Click(sender); };
    Fechar1 = PopupMenu1->Add(QStringLiteral("Fechar1"), QStringLiteral("Fechar"), QKeySequence(Qt::Key_Return));
    Fechar1->OnClick = [this](QObject* sender) { SpeedButton1Click(sender); };
    PopupMenu1->AttachTo(Memo1);
}

// The text box is the dialog's only control that takes the focus, so Enter reaches its menu.
void TF_Erro::FormShow() { Memo1->setFocus(); }

void TF_Erro::Translate(QObject*, const Exception& E) {
    // Reopening the dialog inside itself would lose the error it shows; a second one gets the
    // plain box, once.
    if (mostrando_) {
        Application->ShowException(E);
        return;
    }
    // An error raised while the inconsistencies are listed is reported as an ordinary one,
    // never by listing them again inside the list.
    if (E.Message().contains(QStringLiteral("CTB_ONLINE")) && !contabilizando_) {
        TrataErroContabilizacao(E);
        return;
    }
    MostraErro(E.Message());
}

void TF_Erro::MostraErro(const QString& erro, QStringList falhas) {
    QString mensagem;
    const QString falhaMensagem = ErrorTextOf([&] {
        TQuery query(this);
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.SQL().Add(QStringLiteral("select talix.pkg_erro.mensagem_erro(:1) mensagem from dual"));
        query.ParamByName(QStringLiteral("1")).setAsString(erro);
        query.Open();
        mensagem = query.FieldByName(QStringLiteral("mensagem"))->AsString();
    });
    // An error must never vanish: without the database's wording the user reads its own text.
    if (!falhaMensagem.isEmpty()) {
        mensagem = erro;
        falhas.prepend(falhaMensagem);
    }
    Memo1->SetText(QString(mensagem).replace(CRLF, QStringLiteral("\n")));
    sMensagemTecnica = (QStringList{erro} + falhas).join(CRLF);
    const QScopedValueRollback showing(mostrando_, true);
    // Without a screen the dialog would wait for ever for a person: the plain box writes both
    // texts where it writes its own.
    if (!ModalFormsAreAnswered()) {
        Application->ShowException(Exception(Memo1->Text() + CRLF + sMensagemTecnica));
        return;
    }
    ShowModal();
}

void TF_Erro::TrataErroContabilizacao(const Exception& E) {
    const QScopedValueRollback listing(contabilizando_, true);
    const QString falhaGravacao = ErrorTextOf([] {
        ExecutaBloco({QStringLiteral("BEGIN"), QStringLiteral("  TALIX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"),
                      QStringLiteral("END;")});
    });
    // Without the recorded inconsistencies there is nothing to list: the user still learns
    // that the save failed and why.
    if (!falhaGravacao.isEmpty()) {
        MostraErro(E.Message(), {falhaGravacao});
        return;
    }
    QStringList falhas;
    falhas << ErrorTextOf([] { MostraInconsistencias(); });
    falhas << ErrorTextOf([] {
        ExecutaBloco({QStringLiteral("BEGIN"), QStringLiteral("  TALIX_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"),
                      QStringLiteral("  DELETE TALIX_FIS.INCONSISTENCIA_CONTABILIZACAO;"), QStringLiteral("END;")});
    });
    falhas.removeAll(QString());
    if (!falhas.isEmpty()) MostraErro(E.Message(), falhas);
}

void TF_Erro::SpeedButton1Click(QObject*) { SetModalResult(mrOk); }

void TF_Erro::Copiarinformaestcnicas1Click(QObject*) {
    const QStringList linhas{QStringLiteral("****** Mensagem Exibida ******"), Memo1->Text().split(u'\n').join(CRLF),
                             QString(), QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    Clipboard()->AsText = linhas.join(CRLF) + CRLF;
}
