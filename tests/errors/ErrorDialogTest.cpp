// The error dialog as the application's handler: the database's wording of an error with the
// technical text one click away, and for a failure of the on-line accounting the list of the
// inconsistencies the server recorded, printed and then cleared.
#include "errors/U_Erro.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "forms/PrintDialogs.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "platform/core/Exception.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Guard.h"
#include "platform/ui/controls/CustomMemo.h"
#include "platform/ui/controls/MenuItem.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/dbcontrols/DBEdit.h"
#include "platform/ui/grid/DataSetModel.h"
#include "platform/ui/grid/TcxGridDBTableView.h"
#include "platform/ui/grid/TcxGridFooter.h"
#include "support/FaultInjectingConnection.h"
#include "support/PdfText.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"
#include "temperature/U_AfericaoTemperaturaVeicular.h"
#include "temperature/U_AfericaoTemperaturaVeicularDetalhe.h"
#include "temperature/support/DemoSession.h"
#include "temperature/support/TemperatureScreenTest.h"

#include <QDate>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QString DivisionByZero = QStringLiteral("ORA-01476: divisor is equal to zero");
const QString AccountingError =
    QStringLiteral("ORA-20101: CTB_ONLINE - Inconsistência na contabilização on-line. Verifique as inconsistências contábeis.");
const QString RecordingBlock = QStringLiteral("BEGIN  TALIX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
const QString ClearingBlock = QStringLiteral(
    "BEGIN  TALIX_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE TALIX_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");

using Inconsistencias = TF_ProcessarContabilizacaoInconsistencia;

class ErrorDialogTest : public TemperatureScreenTest {
protected:
    void SetUp() override {
        TemperatureScreenTest::SetUp();
        F_Erro = TForm::Create<TF_Erro>(nullptr);
        Application->OnException = [](QObject* sender, const Exception& e) { F_Erro->Translate(sender, e); };
    }

    void TearDown() override {
        if (faulty_) db.database().setHandle(&db.engine());  // the logging connection goes first
        std::exchange(F_Erro, nullptr)->Free();
        ProcessPendingEvents();
        TemperatureScreenTest::TearDown();
    }

    // An error escaping an event handler, as the application object receives it.
    static void Raise(const QString& text) {
        RunGuarded(nullptr, [&] { throw EDatabaseError(text); });
    }

    // The database of the test behind a connection that logs and can fail its steps.
    FaultInjectingConnection& Faulty() {
        if (!faulty_) {
            faulty_ = std::make_unique<FaultInjectingConnection>(db.engine());
            db.database().setHandle(faulty_.get());
        }
        return *faulty_;
    }

    void StageInconsistencies() {
        db.exec(QStringLiteral(
            "INSERT INTO TALIX_FIS.INCONSISTENCIA_PENDENTE (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)"
            " VALUES (1, TRUNC(SYSDATE), 4711, 'NF', '000123', :texto)"),
                {{QStringLiteral("texto"), LongDescription()}});
        db.exec(QStringLiteral(
            "INSERT INTO TALIX_FIS.INCONSISTENCIA_PENDENTE (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)"
            " VALUES (1, TRUNC(SYSDATE) - 1, 815, 'CTE', '98', 'Conta contábil sem contrapartida')"));
    }

    // Longer than the 250 characters the grid shows; the report prints all of it.
    static QString LongDescription() {
        QString text = QStringLiteral("Historico padrao nao cadastrado para o evento de faturamento.");
        while (text.size() < 300) text += QStringLiteral(" Verifique o plano de contas.");
        return text + QStringLiteral(" FIM");
    }

    // The statements the connection prepared, as one-line texts.
    QStringList Prepared() const {
        QStringList texts;
        for (const QString& text : faulty_->Prepared()) texts << text.trimmed();
        return texts;
    }

    int Rows(const QString& table) { return db.value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }

    ScriptedMessages boxes;

private:
    std::unique_ptr<FaultInjectingConnection> faulty_;
};

TEST_F(ErrorDialogTest, AnOrdinaryErrorShowsTheDatabaseWordingAndCopiesTheSixLines) {
    modals.Expect<TF_Erro>([](TF_Erro& dialog) {
        ASSERT_TRUE(BecomesActive(dialog));
        EXPECT_EQ(dialog.Memo1->Text(), "Divisão por zero no cálculo.\nVerifique os parâmetros cadastrados.");
        EXPECT_EQ(dialog.sMensagemTecnica, DivisionByZero);
        EXPECT_EQ(dialog.size(), QSize(479, 208));
        EXPECT_TRUE(dialog.Memo1->hasFocus());
        SavePicture(dialog, TALIX_SCREENSHOT_DIR, QStringLiteral("error-dialog.png"));

        dialog.Copiarinformaestcnicas1->trigger();
        EXPECT_EQ(QString(Clipboard()->AsText),
                  QStringLiteral("****** Mensagem Exibida ******\r\n"
                                 "Divisão por zero no cálculo.\r\nVerifique os parâmetros cadastrados.\r\n"
                                 "\r\n"
                                 "****** Mensagem Técnica ******\r\n"
                                 "ORA-01476: divisor is equal to zero\r\n"));
        Press(Qt::Key_Return);  // the text box's menu: Fechar
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }));
        EXPECT_EQ(dialog.ModalResult(), mrOk);
    });
    Raise(DivisionByZero);
    EXPECT_EQ(modals.Shown(), 1);

    // The same dialog serves the next error; the button closes it too. Text the database has
    // no wording for comes back as it is.
    modals.Expect<TF_Erro>([](TF_Erro& dialog) {
        EXPECT_EQ(dialog.Memo1->Text(), "Placa sem cadastro");
        Click(dialog.SpeedButton1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }));
        EXPECT_EQ(dialog.ModalResult(), mrOk);
    });
    Raise(QStringLiteral("Placa sem cadastro"));
    EXPECT_EQ(F_Erro->sMensagemTecnica, "Placa sem cadastro");
}

TEST_F(ErrorDialogTest, OnlyTheExactMarkerMakesAnAccountingError) {
    StageInconsistencies();
    const QString lowerCase = QStringLiteral("ORA-20101: ctb_online - falha na contabilização");
    modals.Expect<TF_Erro>([&](TF_Erro& dialog) { EXPECT_EQ(dialog.Memo1->Text(), lowerCase); });
    Raise(lowerCase);
    EXPECT_EQ(Rows(QStringLiteral("TALIX_FIS.INCONSISTENCIA_CONTABILIZACAO")), 0) << "nothing recorded";
    EXPECT_EQ(Rows(QStringLiteral("TALIX_FIS.INCONSISTENCIA_PENDENTE")), 2) << "nothing cleared";
}

TEST_F(ErrorDialogTest, AnAccountingErrorWithNothingRecordedShowsNothingButRunsBothBlocks) {
    F_Erro->sMensagemTecnica = QStringLiteral("anterior");
    Faulty();
    Raise(QStringLiteral("ORA-20101: falha CTB_ONLINE na nota"));
    EXPECT_EQ(modals.Shown(), 0);
    const QStringList ran = Prepared();
    EXPECT_TRUE(ran.contains(RecordingBlock)) << ran.join(u'\n').toStdString();
    EXPECT_TRUE(ran.contains(ClearingBlock)) << ran.join(u'\n').toStdString();
    EXPECT_LT(ran.indexOf(RecordingBlock), ran.indexOf(ClearingBlock));
    EXPECT_EQ(F_Erro->sMensagemTecnica, "anterior");
    ProcessPendingEvents();
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr) << "the window is released";
}

TEST_F(ErrorDialogTest, AnAccountingErrorListsPrintsAndClearsTheInconsistencies) {
    StageInconsistencies();
    F_Erro->sMensagemTecnica = QStringLiteral("anterior");
    QTemporaryDir folder;
    const QString printed = folder.filePath(QStringLiteral("inconsistencias.pdf"));
    const PrintDialogScript previous = InstallPrintDialogScript([&](QPrinter& printer) {
        EXPECT_EQ(printer.docName(), "Relação Inconsistências Contabilização");
        printer.setOutputFileName(printed);
        return true;
    });
    modals.Expect<Inconsistencias>([&](Inconsistencias& form) {
        ASSERT_TRUE(BecomesActive(form));
        EXPECT_EQ(form.Caption(), "Inconsistências Contábeis");
        TcxGridDBTableView& view = *form.cxGrid1DBTableView1;
        QStringList captions;
        for (int i = 0; i < view.ColumnCount(); ++i) captions << view.Columns(i)->Caption();
        EXPECT_EQ(captions, QStringList({"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return view.FindFooter()->Text(view.Columns(0)) == "Total:2"; }))
            << view.FindFooter()->Text(view.Columns(0)).toStdString();
        const DataSetModel& rows = *view.dataSetModel();
        ASSERT_EQ(rows.rowCount(), 2);
        EXPECT_EQ(rows.index(0, 2).data().toString(), "815") << "oldest first";
        EXPECT_EQ(rows.index(1, 5).data().toString().size(), 250) << "the grid shows the first 250 characters";

        EXPECT_EQ(form.sEmpresaContabil, "FRIGORIFICO SERRA AZUL");
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        EXPECT_EQ(form.sPeriodoContabil, today + QStringLiteral(" a ") + today);
        SavePicture(form, TALIX_SCREENSHOT_DIR, QStringLiteral("inconsistency-window.png"));

        Click(form.B_Imprime);
        ASSERT_TRUE(QFile::exists(printed));
        const QString text = pdfLayoutText(printed).simplified();
        for (const QString& expected :
             {QStringLiteral("Relação Inconsistências Contabilização"), QStringLiteral("Empresa: FRIGORIFICO SERRA AZUL"),
              QStringLiteral("Período: ") + today + QStringLiteral(" a ") + today, QStringLiteral("Conta contábil sem contrapartida"),
              QStringLiteral("000123"), QStringLiteral("Plano de contas. FIM").toLower(), QStringLiteral("Pag.: 1")})
            EXPECT_TRUE(text.toLower().contains(expected.toLower())) << expected.toStdString() << "\n" << text.toStdString();
        QFile::copy(printed, QStringLiteral(TALIX_SCREENSHOT_DIR "/inconsistencias.pdf"));
        Press(Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }));
    });
    Raise(AccountingError);
    InstallPrintDialogScript(previous);

    EXPECT_EQ(modals.Shown(), 1) << "the error dialog is not shown";
    EXPECT_EQ(F_Erro->sMensagemTecnica, "anterior");
    EXPECT_EQ(Rows(QStringLiteral("TALIX_FIS.INCONSISTENCIA_CONTABILIZACAO")), 0);
    EXPECT_EQ(Rows(QStringLiteral("TALIX_FIS.INCONSISTENCIA_PENDENTE")), 0);
    ProcessPendingEvents();
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

// An error met while handling one is never the only thing the user hears of the first.
TEST_F(ErrorDialogTest, AFailingServerCallStillShowsTheOriginalError) {
    FaultInjectingConnection& faulty = Faulty();
    faulty.FailAt(1);  // the message query
    modals.Expect<TF_Erro>([&](TF_Erro& dialog) {
        EXPECT_EQ(dialog.Memo1->Text(), DivisionByZero);
        EXPECT_EQ(dialog.sMensagemTecnica, DivisionByZero + CRLF + FaultInjectingConnection::ErrorText);
    });
    Raise(DivisionByZero);

    StageInconsistencies();
    faulty.FailAt(1);  // the recording block
    modals.Expect<TF_Erro>([&](TF_Erro& dialog) {
        EXPECT_FALSE(dialog.Memo1->Text().isEmpty());
        EXPECT_TRUE(dialog.sMensagemTecnica.startsWith(AccountingError + CRLF + FaultInjectingConnection::ErrorText))
            << dialog.sMensagemTecnica.toStdString();
    });
    Raise(AccountingError);
    EXPECT_EQ(Rows(QStringLiteral("TALIX_FIS.INCONSISTENCIA_PENDENTE")), 2) << "nothing was recorded, so nothing cleared";
    EXPECT_FALSE(Prepared().contains(ClearingBlock));
}

TEST_F(ErrorDialogTest, AnErrorWhileTheDialogShowsIsReportedOnceInThePlainBox) {
    boxes.Answer(mrOk);
    modals.Expect<TF_Erro>([&](TF_Erro& dialog) {
        Raise(QStringLiteral("segundo erro"));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.Memo1->Text(), "Divisão por zero no cálculo.\nVerifique os parâmetros cadastrados.");
    });
    Raise(DivisionByZero);
    EXPECT_EQ(modals.Shown(), 1);
    EXPECT_EQ(boxes.Texts(), QStringList{"segundo erro"});

    // An accounting error inside the inconsistency window is an ordinary error there.
    StageInconsistencies();
    modals.Expect<Inconsistencias>([&](Inconsistencias&) { Raise(AccountingError); })
        .Expect<TF_Erro>([&](TF_Erro& dialog) { EXPECT_EQ(dialog.sMensagemTecnica, AccountingError); });
    Raise(AccountingError);
    EXPECT_EQ(modals.Shown(), 3);
}

// The demo database as the host makes it, with the failure of the on-line accounting staged
// as the README shows: a new check's save lists the inconsistencies instead, and the same
// check saves once they are cleared.
class DemoAccountingFailure : public GuiTest {
protected:
    void SetUp() override {
        F_Erro = TForm::Create<TF_Erro>(nullptr);
        F_PesquisaGlobal5 = TForm::Create<TF_PesquisaGlobal5>(nullptr);
        Application->OnException = [](QObject* sender, const Exception& e) { F_Erro->Translate(sender, e); };
    }
    void TearDown() override {
        if (list)
            list->Free();
        std::exchange(F_PesquisaGlobal5, nullptr)->Free();
        std::exchange(F_Erro, nullptr)->Free();
        ProcessPendingEvents();
        GuiTest::TearDown();
    }

    QVariant Value(const QString& sql) {
        const auto statement = demo.engine().prepare(sql);
        statement->execute();
        return statement->next() ? statement->value(0) : QVariant();
    }

    FormatSettingsScope brazilian;
    DemoSession demo;
    ScriptedModals modals;
    TF_AfericaoTemperaturaVeicular* list = nullptr;
};

TEST_F(DemoAccountingFailure, ANewChecksSaveListsTheInconsistenciesThenGoesThrough) {
    demo.engine().prepare(QStringLiteral(
        "insert into talix_fis.inconsistencia_pendente (codigo_empresa, data, chave, especie, documento, descricao_erro)"
        " values (1, sysdate, 4711, 'NF', '000123', 'Conta contábil sem contrapartida')"))->execute();
    const int before = Value(QStringLiteral("select count(*) from talix_fro.equipamento_ctl_temperatura")).toInt();
    list = TForm::Create<TF_AfericaoTemperaturaVeicular>(nullptr);
    F_AfericaoTemperaturaVeicular = list;
    list->Show();
    ASSERT_TRUE(BecomesActive(*list));

    modals
        .Expect<TF_AfericaoTemperaturaVeicularDetalhe>([&](TF_AfericaoTemperaturaVeicularDetalhe& form) {
            ASSERT_TRUE(BecomesActive(form));
            form.edtEquipamento->setFocus();
            Type(QStringLiteral("116"));
            form.edtTempVeiculo->setFocus();
            Type(QStringLiteral("-18"));
            form.edtTempTermometro->setFocus();  // leaving the vehicle's temperature saves
            EXPECT_EQ(modals.Shown(), 2) << "the inconsistency window came instead of the save";
            EXPECT_EQ(Value(QStringLiteral("select count(*) from talix_fro.equipamento_ctl_temperatura")).toInt(), before);
            EXPECT_EQ(form.edtTempVeiculo->text(), "-18") << "the check waits in the form";
            Type(QStringLiteral("-17,5"));
            Press(Qt::Key_S, Qt::ControlModifier);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); })) << "the cleared accounting lets it save";
        })
        .Expect<Inconsistencias>([](Inconsistencias& window) {
            EXPECT_EQ(window.Q_Inconsistencia->RecordCount(), 1);
            EXPECT_EQ(window.Q_Inconsistencia->FieldByName(QStringLiteral("DOCUMENTO"))->AsString(), "000123");
        });
    Click(list->B_Novo);
    EXPECT_EQ(modals.Shown(), 2);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from talix_fro.equipamento_ctl_temperatura")).toInt(), before + 1);
    EXPECT_EQ(Value(QStringLiteral("select codigo_equipamento || '|' || temperatura_veiculo || '|' || temperatura_termometro"
                                   " from talix_fro.equipamento_ctl_temperatura where id_equipamento_ctl_temperatura ="
                                   " (select max(id_equipamento_ctl_temperatura) from talix_fro.equipamento_ctl_temperatura)"))
                  .toString(),
              "116|-18|-17,5");  // the session writes numbers with the Brazilian comma
    EXPECT_EQ(Value(QStringLiteral("select count(*) from talix_fis.inconsistencia_pendente")).toInt(), 0);
}

}  // namespace
