// Nothing is lost when a save fails. The new-check, change and delete flows run once with no
// fault to count their database steps, then once with each step failing in turn. Whatever
// step fails, the table holds each check exactly as before or exactly as saved, never a part
// of it nor twice; the error reaches the application's handler; the form keeps every typed
// value with its row being edited; and once the fault is gone the same flow saves.
#include "erpdb/engine/ServerObjects.h"
#include "errors/U_Erro.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/dbcontrols/DBEdit.h"
#include "platform/ui/dbcontrols/DBMemo.h"
#include "temperature/U_AfericaoTemperaturaVeicular.h"
#include "temperature/U_AfericaoTemperaturaVeicularDetalhe.h"
#include "temperature/record/RecordFixture.h"

#include <QApplication>
#include <QSet>
#include <QTest>
#include <functional>
#include <utility>
#include <vector>

namespace {

using Form = TF_AfericaoTemperaturaVeicularDetalhe;

// The columns of a check the user typed, and the deviation the form computed from them.
const QString TypedColumns = QStringLiteral(
    "CODIGO_EMPRESA || '|' || CODIGO_EQUIPAMENTO || '|' || TIPO_EQUIPAMENTO || '|' || SEQUENCIAL_TRANSPORTADORA"
    " || '|' || CODIGO_MOTORISTA || '|' || MARCA_EQUIPAMENTO_FRIO || '|' || TEMPERATURA_VEICULO"
    " || '|' || TEMPERATURA_TERMOMETRO || '|' || OBSERVACAO || '|' || DESVIO");

// A number as the database writes it without a format: no zero before the decimal point.
QString OracleText(double value) {
    QString text = QString::number(value, 'g', 15);
    if (text.startsWith(QLatin1String("0.")) || text.startsWith(QLatin1String("-0.")))
        text.remove(text.indexOf(u'0'), 1);
    return text;
}

bool Editing(const TDataSet& dataSet) { return dataSet.State() == dsEdit || dataSet.State() == dsInsert; }

// Answers the delete question with Yes and fails the test on any other box.
class DeleteQuestion {
public:
    DeleteQuestion()
        : previous_(InstallMessageScript([](const TMessageRequest& request) {
              EXPECT_EQ(request.Text, QStringLiteral("Deseja excluir registro?"));
              return int(mrYes);
          })) {}
    ~DeleteQuestion() { InstallMessageScript(std::move(previous_)); }

private:
    MessageScript previous_;
};

class SaveFaultTest : public RecordFormTest {
protected:
    // Shows the record form through the list button and drives it with `drive`. Other modal
    // forms fail the test.
    // Returns whether the form came up.
    bool Through(TSpeedButton* button, const std::function<void(Form&)>& drive) {
        bool opened = false;
        const ModalScript previous = InstallModalScript([&](TForm& shown) {
            auto* form = dynamic_cast<Form*>(&shown);
            ASSERT_TRUE(form) << shown.metaObject()->className();
            opened = true;
            ASSERT_TRUE(BecomesActive(*form));
            drive(*form);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        InstallModalScript(previous);
        return opened;
    }

    // Types into the boxes one by one (leaving each runs its exit handler), checking after
    // each box what the form holds once the fault has struck; then saves with Ctrl+S, and
    // saves again while a fault keeps the form open.
    void TypeAndSave(Form& form, const std::vector<std::pair<QWidget*, QString>>& boxes) {
        std::vector<std::pair<QWidget*, QString>> typed;
        for (const auto& [box, text] : boxes) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Delete);
            TypeHere(text);
            typed.emplace_back(box, text);
            CheckAfterFault(typed);
        }
        Press(Qt::Key_S, Qt::ControlModifier);
        if (form.isVisible()) {
            CheckAfterFault(typed);
            faulty.Clear();  // the server is back
            Press(Qt::Key_S, Qt::ControlModifier);
        }
        EXPECT_FALSE(form.isVisible()) << "Grava saves once the fault is gone";
    }

    // Once the fault has struck: the error reached the handler, and the form still holds every
    // typed value with its row being edited.
    void CheckAfterFault(const std::vector<std::pair<QWidget*, QString>>& typed) {
        if (!faulty.Fired() || checkedAfterFault)
            return;
        checkedAfterFault = true;
        ExpectTheFaultReported();
        if (tableIsWhole)
            tableIsWhole();
        EXPECT_TRUE(Editing(*list->MainTable));
        for (const auto& [box, text] : typed) {
            const auto* edit = qobject_cast<TDBEdit*>(box);
            const QString shown = edit ? edit->text() : qobject_cast<TDBMemo*>(box)->toPlainText();
            EXPECT_EQ(shown, text) << box->objectName().toStdString();
        }
    }

    // The fault reached the application's handler (once for a single fault): the server's
    // text, or the message of the service that met it (taking a check number names its
    // sequence), and no other error.
    void ExpectTheFaultReported() {
        const QString sequence = QStringLiteral("Sequence TALIX_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA não existe!");
        ASSERT_FALSE(errors.isEmpty());
        if (lasting == FaultInjectingConnection::Lasting::Once) {
            EXPECT_EQ(errors.size(), 1) << errors.join(u'\n').toStdString();
        }
        for (const QString& error : errors)
            EXPECT_TRUE(error == FaultInjectingConnection::ErrorText || error == sequence) << error.toStdString();
    }

    std::string Typed(int id) {
        return db.value(QStringLiteral("SELECT %1 FROM TALIX_FRO.EQUIPAMENTO_CTL_TEMPERATURA "
                                       "WHERE ID_EQUIPAMENTO_CTL_TEMPERATURA = :id")
                            .arg(TypedColumns),
                        {{QStringLiteral("id"), id}})
            .toString()
            .toStdString();
    }

    // Runs the flow with no fault, then with each of its steps failing in turn; `verify`
    // checks the table after each run.
    void WithEveryStepFailing(const std::function<bool()>& flow, const std::function<void()>& verify) {
        faulty.FailAt(0);
        EXPECT_TRUE(flow());
        verify();
        const int steps = faulty.Steps();
        EXPECT_GT(steps, 0);
        for (int step = 1; step <= steps; ++step) {
            SCOPED_TRACE(testing::Message() << "step " << step << " of " << steps << " fails");
            errors.clear();
            checkedAfterFault = false;
            faulty.FailAt(step, lasting);
            const bool opened = flow();
            EXPECT_TRUE(faulty.Fired());
            faulty.Clear();
            ExpectTheFaultReported();
            if (!opened) {  // refused before the form came up: the user tries again
                EXPECT_TRUE(flow());
            }
            if (!list->MainTable->Active())  // the list's own reading failed: the user searches again
                list->B_Localiza->Click();
            verify();
            EXPECT_FALSE(Editing(*list->MainTable));
            if (HasFailure())
                break;
        }
    }

    FaultInjectingConnection::Lasting lasting = FaultInjectingConnection::Lasting::Once;
    bool checkedAfterFault = false;
    // Checks, right after the fault, that the table holds the check as before or as saved.
    std::function<void()> tableIsWhole;
};

// Each flow meets a fault that strikes once, and a lost connection that lasts until the server
// is back.
class EveryStepFailing : public SaveFaultTest, public testing::WithParamInterface<FaultInjectingConnection::Lasting> {
protected:
    void SetUp() override {
        SaveFaultTest::SetUp();
        lasting = GetParam();
    }
};

INSTANTIATE_TEST_SUITE_P(Faults, EveryStepFailing,
                         testing::Values(FaultInjectingConnection::Lasting::Once,
                                         FaultInjectingConnection::Lasting::UntilCleared),
                         [](const auto& info) {
                             return info.param == FaultInjectingConnection::Lasting::Once ? "Once" : "UntilCleared";
                         });

TEST_P(EveryStepFailing, ANewCheckIsStoredWholeAndOnce) {
    OpenAllChecks();
    QList<int> before = db.checkNumbers();
    const QStringList others = StoredChecks();
    const auto flow = [&] {
        return Through(list->B_Novo, [&](Form& form) {
            TypeAndSave(form,
                        {{form.edtEquipamento, QStringLiteral("101")},
                         {form.edtMotorista, QStringLiteral("501")},
                         {form.edtTransp, QStringLiteral("2")},
                         {form.edtTemp, QStringLiteral("THERMO KING")},
                         {form.edtTempVeiculo, QStringLiteral("3,3")},
                         {form.edtTempTermometro, QStringLiteral("4")},
                         {form.DBMemo1, QStringLiteral("Baú limpo.")}});
        });
    };
    // Saved when its vehicle temperature is left, then again, whole, by Grava.
    const std::string judged = "1|101|1|2|501|THERMO KING|3.3|||";
    const std::string saved = "1|101|1|2|501|THERMO KING|3.3|4|Baú limpo.|.7";
    tableIsWhole = [&] {
        const QList<int> now = db.checkNumbers();
        if (now.size() == before.size())
            return;
        ASSERT_EQ(now.size(), before.size() + 1);
        const std::string stored = Typed(now.last());
        EXPECT_TRUE(stored == judged || stored == saved) << stored;
    };
    const auto verify = [&] {
        const QList<int> after = db.checkNumbers();
        ASSERT_EQ(after.size(), before.size() + 1) << "one check more, stored once";
        EXPECT_EQ(Typed(after.last()), saved);
        QStringList kept = StoredChecks();
        kept.removeLast();
        EXPECT_EQ(kept.mid(0, others.size()), others) << "the other checks are untouched";
        before = after;
    };
    WithEveryStepFailing(flow, verify);
}

TEST_P(EveryStepFailing, AChangedCheckIsStoredAsBeforeOrAsSaved) {
    OpenAllChecks();
    const QStringList others = [&] {
        QStringList checks = StoredChecks();
        checks.removeFirst();  // check 1, the one changed
        return checks;
    }();
    int round = 0;
    std::string previous;
    const auto changed = [&] {
        return QStringLiteral("1|101|1|1|501||3.3|%1|Alteração %1|%2")
            .arg(round)
            .arg(OracleText(round - 3.3))
            .toStdString();
    };
    tableIsWhole = [&] {
        const std::string stored = Typed(1);
        EXPECT_TRUE(stored == previous || stored == changed()) << stored;
    };
    const auto flow = [&] {
        ++round;
        previous = Typed(1);
        GoToCheck(1);
        return Through(list->B_Altera, [&](Form& form) {
            TypeAndSave(form,
                        {{form.edtTempTermometro, QString::number(round)},
                         {form.DBMemo1, QStringLiteral("Alteração %1").arg(round)}});
        });
    };
    const auto verify = [&] {
        EXPECT_EQ(Typed(1), changed());
        QStringList checks = StoredChecks();
        checks.removeFirst();
        EXPECT_EQ(checks, others);
    };
    WithEveryStepFailing(flow, verify);
}

TEST_P(EveryStepFailing, ADeletedCheckIsGoneOrWhole) {
    OpenAllChecks();
    DeleteQuestion yes;
    // A check of its own for each delete, listed and current; setting it up counts no step.
    const auto listedCheck = [&] {
        db.exec(QStringLiteral(
            "INSERT INTO TALIX_FRO.EQUIPAMENTO_CTL_TEMPERATURA (ID_EQUIPAMENTO_CTL_TEMPERATURA, CODIGO_EMPRESA, "
            "CODIGO_EQUIPAMENTO, TIPO_EQUIPAMENTO, SEQUENCIAL_TRANSPORTADORA, DATA_HORA_FINALIZACAO, TEMPERATURA_VEICULO) "
            "VALUES (TALIX_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA.NEXTVAL, 1, 102, 1, 1, SYSDATE, -19)"));
        const int id = db.checkNumbers().last();
        list->B_Localiza->Click();
        GoToCheck(id);
        return id;
    };
    int doomed = listedCheck();
    faulty.FailAt(0);
    Click(list->B_Exclui);
    const int steps = faulty.Steps();
    ASSERT_GT(steps, 0);
    ASSERT_FALSE(db.checkNumbers().contains(doomed));
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step << " of " << steps << " fails");
        doomed = listedCheck();
        const QStringList before = StoredChecks();
        errors.clear();
        faulty.FailAt(step, lasting);
        Click(list->B_Exclui);
        EXPECT_TRUE(faulty.Fired());
        faulty.Clear();
        ExpectTheFaultReported();
        EXPECT_EQ(StoredChecks(), before) << "the check is whole";
        GoToCheck(doomed);  // and still listed, so the user can try again
        Click(list->B_Exclui);
        EXPECT_FALSE(db.checkNumbers().contains(doomed)) << "deleted once the fault is gone";
    }
}

// The demonstration database stages a failure of the on-line accounting: while it stands every
// write of a check fails with the accounting's error. The check waits in the form, whole, and
// is saved once the accounting is cleared.
TEST_F(SaveFaultTest, AStagedAccountingFailureLosesNothing) {
    db.stageAccountingFailures();
    OpenAllChecks();
    const QList<int> before = db.checkNumbers();
    db.exec(QStringLiteral("INSERT INTO TALIX_FIS.INCONSISTENCIA_PENDENTE (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, "
                           "DOCUMENTO, DESCRICAO_ERRO) VALUES (1, SYSDATE, 1, 'NF', '123', 'Conta sem contrapartida')"));
    Through(list->B_Novo, [&](Form& form) {
        form.edtEquipamento->setFocus();
        Type(QStringLiteral("102"));
        form.edtTempVeiculo->setFocus();
        Type(QStringLiteral("-20"));
        form.edtTempTermometro->setFocus();
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.first().contains(QStringLiteral("CTB_ONLINE"))) << errors.first().toStdString();
        EXPECT_EQ(db.checkNumbers(), before);
        EXPECT_TRUE(Editing(*list->MainTable));
        Type(QStringLiteral("-19,5"));
        Press(Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(form.isVisible()) << "the save fails again while the failure stands";
        EXPECT_EQ(db.checkNumbers(), before);
        EXPECT_EQ(form.edtEquipamento->text(), QStringLiteral("102"));
        EXPECT_EQ(form.edtTempVeiculo->text(), QStringLiteral("-20"));
        EXPECT_EQ(form.edtTempTermometro->text(), QStringLiteral("-19,5"));

        db.exec(QStringLiteral("BEGIN TALIX_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA; END;"));
        Press(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(form.isVisible());
    });
    const QList<int> after = db.checkNumbers();
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(Typed(after.last()), "1|102|1||||-20|-19.5||.5");
}

// With the error dialog as the application's handler, the same failure lists what the
// accounting recorded instead of saving; the list clears it, and the next save goes through.
TEST_F(SaveFaultTest, AStagedAccountingFailureListsTheInconsistenciesInsteadOfSaving) {
    db.stageAccountingFailures();
    F_Erro = TForm::Create<TF_Erro>(nullptr);
    Application->OnException = [](QObject* sender, const Exception& e) { F_Erro->Translate(sender, e); };
    OpenAllChecks();
    const QList<int> before = db.checkNumbers();
    db.exec(QStringLiteral("INSERT INTO TALIX_FIS.INCONSISTENCIA_PENDENTE (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, "
                           "DOCUMENTO, DESCRICAO_ERRO) VALUES (1, SYSDATE, 1, 'NF', '123', 'Conta sem contrapartida')"));
    Through(list->B_Novo, [&](Form& form) {
        ScriptedModals inconsistencies;
        inconsistencies.Expect<TF_ProcessarContabilizacaoInconsistencia>([](TF_ProcessarContabilizacaoInconsistencia& shown) {
            ASSERT_EQ(shown.Q_Inconsistencia->RecordCount(), 1);
            EXPECT_EQ(shown.Q_Inconsistencia->FieldByName(QStringLiteral("DESCRICAO"))->AsString(), "Conta sem contrapartida");
        });
        form.edtEquipamento->setFocus();
        Type(QStringLiteral("102"));
        form.edtTempVeiculo->setFocus();
        Type(QStringLiteral("-20"));
        form.edtTempTermometro->setFocus();  // leaving the vehicle's temperature saves
        EXPECT_EQ(inconsistencies.Shown(), 1);
        EXPECT_EQ(db.checkNumbers(), before);
        EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM TALIX_FIS.INCONSISTENCIA_CONTABILIZACAO")).toInt(), 0);
        EXPECT_TRUE(Editing(*list->MainTable));
        Type(QStringLiteral("-19,5"));
        Press(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(form.isVisible()) << "the accounting was cleared, so the save goes through";
    });
    const QList<int> after = db.checkNumbers();
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(Typed(after.last()), "1|102|1||||-20|-19.5||.5");
    std::exchange(F_Erro, nullptr)->Free();
}

}  // namespace
