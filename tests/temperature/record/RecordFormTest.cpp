// The temperature check record form used as a person uses it, through its list screen: new
// checks, changes, the judging and its colours, the deviation, the three code boxes with their
// refusals and pick lists, and the read-only opening.
#include "forms/NumEdit.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "platform/dataset/TField.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/controls/GroupBox.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/dbcontrols/DBDateEdit.h"
#include "platform/ui/dbcontrols/DBEdit.h"
#include "platform/ui/dbcontrols/DBMemo.h"
#include "platform/ui/dbcontrols/DBText.h"
#include "support/ScriptedLookup.h"
#include "support/ScriptedMessages.h"
#include "temperature/U_AfericaoTemperaturaVeicular.h"
#include "temperature/U_AfericaoTemperaturaVeicularDetalhe.h"
#include "temperature/record/RecordFixture.h"

#include <QApplication>
#include <QTest>

namespace {

using Form = TF_AfericaoTemperaturaVeicularDetalhe;

const QColor Green(0, 128, 0);
const QColor Red(255, 0, 0);

QColor TextColour(const QWidget& text) { return text.palette().color(QPalette::WindowText); }

// Puts the focus in the box and types over its text; the box is left when the next one is
// filled (or the focus is moved), which runs its exit handler.
void Fill(QWidget* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    Type(text);
}

// The three status texts as shown: "" for a hidden one.
QStringList Statuses(const Form& form) {
    QStringList shown;
    for (const TDBText* status : {form.txtResfriadoMI, form.txtCongeladoMI, form.txtCongeladoME})
        shown << (status->isVisibleTo(form.GroupBox1) ? status->text() : QString());
    return shown;
}

QList<QColor> StatusColours(const Form& form) {
    return {TextColour(*form.txtResfriadoMI), TextColour(*form.txtCongeladoMI), TextColour(*form.txtCongeladoME)};
}

class RecordFormScreenTest : public RecordFormTest {
protected:
    QVariant Stored(const QString& column, int id) {
        return db.value(QStringLiteral("SELECT %1 FROM TALIX_FRO.EQUIPAMENTO_CTL_TEMPERATURA "
                                       "WHERE ID_EQUIPAMENTO_CTL_TEMPERATURA = :id")
                            .arg(column),
                        {{QStringLiteral("id"), id}});
    }

    // Opens the check in the record form as the Altera button does and runs the script there.
    template <class Script>
    void Change(int id, Script script) {
        GoToCheck(id);
        modals.Expect<Form>([&](Form& form) {
            ASSERT_TRUE(BecomesActive(form));
            script(form);
        });
        QTest::mouseClick(list->B_Altera, Qt::LeftButton);
    }
};

TEST_F(RecordFormScreenTest, ANewCheckIsJudgedAndSavedWhenItsTemperatureIsLeftAndSavedAgainByGrava) {
    OpenAllChecks();
    const int before = int(db.checkNumbers().size());
    int id = 0;
    modals.Expect<Form>([&](Form& form) {
        ASSERT_TRUE(BecomesActive(form));
        id = form.txtCodigo->text().toInt();
        EXPECT_EQ(id, noTemperatureCheck + 1) << "the new check takes the next number of the sequence";
        EXPECT_EQ(Statuses(form), QStringList({"", "", ""})) << "nothing to judge yet";

        Fill(form.edtData, QStringLiteral("14/12/2026"));
        Fill(form.edtEquipamento, QStringLiteral("101"));
        Fill(form.edtMotorista, QStringLiteral("1001"));
        EXPECT_TRUE(form.txtEquipamento->text().startsWith(QStringLiteral("CARRETA FRIGORIFICA")))
            << form.txtEquipamento->text().toStdString();
        Fill(form.edtTransp, QStringLiteral("1"));
        EXPECT_EQ(form.edtNomeMotorista->text(), QStringLiteral("ANTÔNIO CARLOS PEREIRA")) << "trimmed";
        EXPECT_TRUE(form.edtNomeMotorista->ReadOnly());
        Fill(form.edtTemp, QStringLiteral("THERMO KING"));
        EXPECT_EQ(form.txtTransp->text(), QStringLiteral("TRANSLOG FRIO LTDA"));
        Fill(form.edtHorimetro, QStringLiteral("5120,5"));
        Fill(form.edtTempVeiculo, QStringLiteral("3,3"));
        EXPECT_EQ(db.checkNumbers().size(), before) << "not saved before the vehicle temperature is left";

        Fill(form.edtTempTermometro, QStringLiteral("4"));
        EXPECT_EQ(db.checkNumbers().size(), before + 1) << "saved on leaving the vehicle temperature";
        EXPECT_EQ(Stored(QStringLiteral("TEMPERATURA_VEICULO"), id).toDouble(), 3.3);
        EXPECT_EQ(Statuses(form), QStringList({"Aprovado", "Reprovado", "Reprovado"}));
        EXPECT_EQ(StatusColours(form), QList<QColor>({Green, Red, Red}));
        EXPECT_EQ(form.DBText1->text(), QStringLiteral("Temperatura esperada de 0 à 7 ºC"));
        EXPECT_EQ(form.DBText2->text(), QStringLiteral("Temperatura esperada de -18 à -12 ºC"));

        form.DBMemo1->setFocus();
        TypeHere(QStringLiteral("Baú limpo."));
        EXPECT_EQ(form.edtDesvio->Text(), QStringLiteral("0,7"));
        EXPECT_EQ(form.edtDesvio->DisplayText(), QStringLiteral("1")) << "painted in whole degrees";
        SavePicture(form, QStringLiteral("record-form-approved.png"));
        Press(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(form.isVisible()) << "Grava saves and closes";
    });
    QTest::mouseClick(list->B_Novo, Qt::LeftButton);

    ASSERT_EQ(db.checkNumbers().size(), before + 1) << "saved twice, stored once";
    EXPECT_EQ(Stored(QStringLiteral("DESVIO"), id).toDouble(), 0.7) << "the deviation as shown, not 0.7000000000000002";
    EXPECT_EQ(Stored(QStringLiteral("TEMPERATURA_TERMOMETRO"), id).toDouble(), 4.0);
    EXPECT_EQ(Stored(QStringLiteral("CODIGO_MOTORISTA"), id).toInt(), 1001);
    EXPECT_EQ(Stored(QStringLiteral("NOME_MOTORISTA"), id).toString(), QStringLiteral("ANTÔNIO CARLOS PEREIRA"));
    EXPECT_EQ(Stored(QStringLiteral("ODOMETRO_HORIMETRO"), id).toDouble(), 5120.5);
    EXPECT_EQ(Stored(QStringLiteral("OBSERVACAO"), id).toString(), QStringLiteral("Baú limpo."));
    EXPECT_EQ(Stored(QStringLiteral("TO_CHAR(DATA_CONFERENCIA, 'DD/MM/YYYY')"), id).toString(),
              QStringLiteral("14/12/2026"));
    EXPECT_EQ(errors, QStringList());
}

TEST_F(RecordFormScreenTest, ClosingANewCheckWithoutSavingKeepsOnlyWhatItsTemperatureSaved) {
    OpenAllChecks();
    const QStringList before = StoredChecks();
    {
        ScriptedMessages answers({mrNo});
        modals.Expect<Form>([&](Form& form) {
            ASSERT_TRUE(BecomesActive(form));
            Fill(form.edtEquipamento, QStringLiteral("102"));
            Press(Qt::Key_Escape);
        });
        QTest::mouseClick(list->B_Novo, Qt::LeftButton);
        EXPECT_EQ(answers.Texts(), QStringList{QStringLiteral("Dados alterados. Deseja gravar o registro?")});
    }
    EXPECT_EQ(StoredChecks(), before) << "cancelled before the temperature: no row";

    int id = 0;
    {
        ScriptedMessages answers({mrNo});
        modals.Expect<Form>([&](Form& form) {
            ASSERT_TRUE(BecomesActive(form));
            id = form.txtCodigo->text().toInt();
            Fill(form.edtEquipamento, QStringLiteral("102"));
            Fill(form.edtTransp, QStringLiteral("2"));
            Fill(form.edtTempVeiculo, QStringLiteral("-20"));
            Fill(form.edtTempTermometro, QStringLiteral("-19"));
            form.DBMemo1->setFocus();
            TypeHere(QStringLiteral("não gravar"));
            Press(Qt::Key_Escape);
        });
        QTest::mouseClick(list->B_Novo, Qt::LeftButton);
    }
    ASSERT_EQ(StoredChecks().size(), before.size() + 1) << "the check judged stays";
    EXPECT_EQ(Stored(QStringLiteral("TEMPERATURA_VEICULO"), id).toDouble(), -20.0);
    EXPECT_TRUE(Stored(QStringLiteral("TEMPERATURA_TERMOMETRO"), id).isNull()) << "as it was when judged";
    EXPECT_TRUE(Stored(QStringLiteral("OBSERVACAO"), id).isNull());
    EXPECT_FALSE(list->MainTable->State() == dsInsert || list->MainTable->State() == dsEdit);
    EXPECT_EQ(errors, QStringList());
}

// The form's own Novo saves the check and starts the next one on a clean form.
TEST_F(RecordFormScreenTest, NovoInTheFormSavesAndStartsTheNextCheckWithNothingJudged) {
    OpenAllChecks();
    const int before = int(db.checkNumbers().size());
    ScriptedMessages answers({mrNo});
    modals.Expect<Form>([&](Form& form) {
        ASSERT_TRUE(BecomesActive(form));
        const int first = form.txtCodigo->text().toInt();
        Fill(form.edtEquipamento, QStringLiteral("102"));
        Fill(form.edtTransp, QStringLiteral("2"));
        Fill(form.edtTempVeiculo, QStringLiteral("-15"));
        Fill(form.edtTempTermometro, QStringLiteral("-14"));
        form.edtHorimetro->setFocus();
        EXPECT_EQ(form.edtDesvio->Text(), QStringLiteral("1"));
        Press(Qt::Key_Insert);
        EXPECT_EQ(db.checkNumbers().size(), before + 1);
        EXPECT_EQ(Stored(QStringLiteral("TEMPERATURA_TERMOMETRO"), first).toDouble(), -14.0);
        EXPECT_EQ(form.txtCodigo->text().toInt(), first + 1) << "the next check";
        EXPECT_EQ(Statuses(form), QStringList({"", "", ""}));
        EXPECT_EQ(form.edtDesvio->Text(), QString());
        Press(Qt::Key_Escape);
    });
    QTest::mouseClick(list->B_Novo, Qt::LeftButton);
    EXPECT_EQ(db.checkNumbers().size(), before + 1) << "the second check, never judged, is not kept";
    EXPECT_EQ(errors, QStringList());
}

// The form judges a check as the list query does, for every way the company's bounds may be
// stored, an empty one included: the form, the list and the certificate never disagree.
TEST_F(RecordFormScreenTest, JudgesAsTheListDoesWhateverTheBounds) {
    struct Case {
        const char* name;
        QVariant chilledIni, chilledFim;
        double temperature;
        QStringList statuses;
    };
    const QVariant none;
    const Case cases[] = {
        {"on the upper chilled bound", 0, 7, 7, {"Aprovado", "Reprovado", "Reprovado"}},
        {"chilled bounds stored high..low", 7, 0, 0, {"Aprovado", "Reprovado", "Reprovado"}},
        {"frozen domestic only", 0, 7, -15, {"Aprovado", "Aprovado", "Reprovado"}},
        {"both frozen ranges", 0, 7, -18, {"Aprovado", "Aprovado", "Aprovado"}},
        {"frozen export only", 0, 7, -21, {"Reprovado", "Reprovado", "Aprovado"}},
        {"an empty chilled bound holds nothing, not 0", 0, none, 0, {"Reprovado", "Reprovado", "Reprovado"}},
        {"an empty bound is not 0 either way round", none, 5, 0, {"Reprovado", "Reprovado", "Reprovado"}},
    };
    OpenAllChecks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec(QStringLiteral("UPDATE TALIX_VEN.PARAMETROS SET TEMPERATURA_RESFRIADO_INI = :i, "
                               "TEMPERATURA_RESFRIADO_FIM = :f WHERE CODIGO_EMPRESA = 1"),
                {{QStringLiteral("i"), c.chilledIni}, {QStringLiteral("f"), c.chilledFim}});
        db.exec(QStringLiteral("UPDATE TALIX_FRO.EQUIPAMENTO_CTL_TEMPERATURA SET TEMPERATURA_VEICULO = :t "
                               "WHERE ID_EQUIPAMENTO_CTL_TEMPERATURA = 1"),
                {{QStringLiteral("t"), c.temperature}});
        list->B_Localiza->Click();
        GoToCheck(1);
        QStringList listed;
        for (const char* column : {"STATUS_RESFRIADO", "STATUS_CONGELADO_MI", "STATUS_CONGELADO_ME"})
            listed << list->MainTable->FieldByName(QLatin1String(column))->AsString();
        EXPECT_EQ(listed, c.statuses) << "the list query";

        Change(1, [&](Form& form) {
            EXPECT_EQ(Statuses(form), c.statuses);
            QList<QColor> colours;
            for (const QString& status : c.statuses)
                colours << (status == QLatin1String("Aprovado") ? Green : Red);
            EXPECT_EQ(StatusColours(form), colours);
            Press(Qt::Key_S, Qt::ControlModifier);
        });
    }
    EXPECT_EQ(errors, QStringList());
}

TEST_F(RecordFormScreenTest, ClearingTheVehicleTemperatureHidesTheStatusesAndSavesNothing) {
    OpenAllChecks();
    const QStringList before = StoredChecks();
    ScriptedMessages answers({mrNo});
    Change(1, [&](Form& form) {
        EXPECT_EQ(Statuses(form), QStringList({"Aprovado", "Reprovado", "Reprovado"}));
        const QStringList opened = StoredChecks();
        Fill(form.edtTempVeiculo, QString());
        form.edtTempTermometro->setFocus();
        EXPECT_EQ(Statuses(form), QStringList({"", "", ""}));
        EXPECT_EQ(StoredChecks(), opened) << "nothing saved without a vehicle temperature";
        EXPECT_EQ(form.edtDesvio->Text(), QStringLiteral("0,7")) << "recomputed only by the thermometer or a save";
        Press(Qt::Key_Escape);
    });
    EXPECT_EQ(StoredChecks(), before);
    EXPECT_EQ(answers.Texts().size(), 1);
}

TEST_F(RecordFormScreenTest, ADriverWhoHasLeftIsRefusedOnOpeningAndTheCheckIsNeitherJudgedNorSaved) {
    OpenAllChecks();
    Change(1, [&](Form& form) {
        EXPECT_EQ(StatusColours(form), QList<QColor>({Green, Red, Red}));
        Press(Qt::Key_S, Qt::ControlModifier);
    });
    const QStringList before = StoredChecks();
    ScriptedMessages answers({mrOk, mrNo});
    Change(dismissedDriverCheck, [&](Form& form) {
        EXPECT_EQ(answers.Texts(), QStringList{QStringLiteral("ATENÇÃO: Funcionário não cadastrado, por favor verifique!")});
        EXPECT_EQ(form.edtMotorista->text(), QString());
        EXPECT_EQ(form.edtNomeMotorista->text(), QString());
        EXPECT_FALSE(form.edtNomeMotorista->ReadOnly());
        EXPECT_EQ(Statuses(form), QStringList({"Reprovado", "Reprovado", "Aprovado"})) << "as the list judged it";
        EXPECT_EQ(StatusColours(form), QList<QColor>({Green, Red, Red}))
            << "its -20 ºC is not judged here: the colours are still the previous check's";
        EXPECT_EQ(form.edtDesvio->Text(), QStringLiteral("0,7")) << "nor its deviation computed";
        EXPECT_EQ(StoredChecks(), before) << "nor saved";
        Press(Qt::Key_Escape);
    });
    EXPECT_EQ(StoredChecks(), before);
    EXPECT_EQ(Stored(QStringLiteral("CODIGO_MOTORISTA"), dismissedDriverCheck).toInt(), 502);
}

TEST_F(RecordFormScreenTest, RefusedCodesShowTheirMessageAndKeepTheFocusInTheirBox) {
    const QString vehicle = QStringLiteral("ATENÇÃO: Equipamento não cadastrado ou já baixado!");
    const QString carrier = QStringLiteral("ATENÇÃO: Transportadora não cadastrada, por favor verifique!");
    const QString driver = QStringLiteral("ATENÇÃO: Funcionário não cadastrado, por favor verifique!");
    struct Case {
        const char* name;
        TDBEdit* Form::*box;
        QString typed;
        QString message;  // empty: accepted
        QString shownAfter;
        QString valid;    // typed again afterwards, so the next case can leave the box
    };
    const Case cases[] = {
        {"retired vehicle", &Form::edtEquipamento, "106", vehicle, "106", "101"},
        {"vehicle without registered owner", &Form::edtEquipamento, "108", vehicle, "108", "101"},
        {"unknown vehicle", &Form::edtEquipamento, "999", vehicle, "999", "101"},
        {"a negative vehicle code counts as none", &Form::edtEquipamento, "-5", {}, "-5", "101"},
        {"unknown carrier", &Form::edtTransp, "99", carrier, "99", "1"},
        {"a negative carrier code is looked up", &Form::edtTransp, "-1", carrier, "-1", "1"},
        {"dismissed driver: code emptied", &Form::edtMotorista, "502", driver, "", "501"},
    };
    OpenAllChecks();
    ScriptedMessages answers;
    Change(1, [&](Form& form) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            TDBEdit* box = form.*(c.box);
            const int asked = int(answers.Requests().size());
            if (!c.message.isEmpty())
                answers.Answer(mrOk);
            Fill(box, c.typed);
            form.edtHorimetro->setFocus();
            const QStringList shown = answers.Texts().mid(asked);
            EXPECT_EQ(shown, c.message.isEmpty() ? QStringList() : QStringList{c.message});
            EXPECT_EQ(box->text(), c.shownAfter);
            EXPECT_EQ(QApplication::focusWidget(), c.message.isEmpty() ? form.edtHorimetro : box);
            Fill(box, c.valid);
            form.edtHorimetro->setFocus();
        }
        EXPECT_TRUE(form.txtEquipamento->text().startsWith(QStringLiteral("CARRETA FRIGORIFICA")));
        Fill(form.edtEquipamento, QStringLiteral("0"));
        form.edtHorimetro->setFocus();
        EXPECT_EQ(form.txtEquipamento->text(), QString()) << "no vehicle, no description";
        answers.Answer(mrNo);
        Press(Qt::Key_Escape);
    });
    EXPECT_EQ(errors, QStringList());
}

TEST_F(RecordFormScreenTest, F3PicksVehicleDriverAndCarrierFromTheirLists) {
    OpenAllChecks();
    Change(noTemperatureCheck, [&](Form& form) {
        modals.Expect<TF_PesquisaGlobal5>(LookupScript().Search(QStringLiteral("RANDON")));
        form.edtEquipamento->setFocus();
        Press(Qt::Key_F3);
        ASSERT_TRUE(BecomesActive(form));
        EXPECT_EQ(form.edtEquipamento->text(), QStringLiteral("101"));
        EXPECT_TRUE(form.txtEquipamento->text().startsWith(QStringLiteral("CARRETA FRIGORIFICA")));

        modals.Expect<TF_PesquisaGlobal5>(LookupScript().Search(QStringLiteral("JOAO")));
        form.edtMotorista->setFocus();
        Press(Qt::Key_F3);
        ASSERT_TRUE(BecomesActive(form));
        EXPECT_EQ(form.edtMotorista->text(), QStringLiteral("501"));
        EXPECT_EQ(form.edtNomeMotorista->text(), QStringLiteral("JOAO DA SILVA"));
        EXPECT_TRUE(form.edtNomeMotorista->ReadOnly());
        EXPECT_EQ(QApplication::focusWidget(), form.edtMotorista);

        modals.Expect<TF_PesquisaGlobal5>(LookupScript().Cancel());
        form.edtTransp->setFocus();
        Press(Qt::Key_F3);
        ASSERT_TRUE(BecomesActive(form));
        EXPECT_EQ(form.edtTransp->text(), QStringLiteral("1")) << "a cancelled pick changes nothing";

        modals.Expect<TF_PesquisaGlobal5>(LookupScript().Search(QStringLiteral("BOM JESUS")));
        Press(Qt::Key_F3);
        ASSERT_TRUE(BecomesActive(form));
        EXPECT_EQ(form.edtTransp->text(), QStringLiteral("2"));
        EXPECT_EQ(form.txtTransp->text(), QStringLiteral("RODOVIARIO BOM JESUS"));
        Press(Qt::Key_S, Qt::ControlModifier);
    });
    EXPECT_EQ(Stored(QStringLiteral("CODIGO_EQUIPAMENTO"), noTemperatureCheck).toInt(), 101);
    EXPECT_EQ(Stored(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), noTemperatureCheck).toInt(), 2);
    EXPECT_EQ(Stored(QStringLiteral("NOME_MOTORISTA"), noTemperatureCheck).toString(), QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(errors, QStringList());
}

// Without change permission the form shows the check judged, saves nothing, and only the
// driver's pick list still opens from its box.
TEST_F(RecordFormScreenTest, AReadOnlyOpeningJudgesSavesNothingAndOpensOnlyTheDriverList) {
    SetPermissions(0, 1, 0);
    OpenAllChecks();
    const QStringList before = StoredChecks();
    Change(1, [&](Form& form) {
        EXPECT_EQ(Statuses(form), QStringList({"Aprovado", "Reprovado", "Reprovado"}));
        EXPECT_EQ(form.edtDesvio->DisplayText(), QStringLiteral("1"));
        EXPECT_FALSE(form.btnVeiculo->isEnabled());

        form.edtEquipamento->setFocus();
        Press(Qt::Key_F3);
        form.edtTransp->setFocus();
        Press(Qt::Key_F3);
        EXPECT_EQ(modals.Shown(), 1) << "only the record form itself so far";

        modals.Expect<TF_PesquisaGlobal5>(LookupScript().Cancel());
        form.edtMotorista->setFocus();
        Press(Qt::Key_F3);
        EXPECT_EQ(modals.Shown(), 2) << "the driver's list opened";
        ASSERT_TRUE(BecomesActive(form));

        Fill(form.edtTempVeiculo, QStringLiteral("30"));
        form.edtTempTermometro->setFocus();
        EXPECT_EQ(Statuses(form), QStringList({"Reprovado", "Reprovado", "Reprovado"}));
        SavePicture(form, QStringLiteral("record-form-reproved.png"));
        Press(Qt::Key_Escape);
    });
    EXPECT_EQ(StoredChecks(), before);
    EXPECT_EQ(errors, QStringList());
}

// With two list screens open the global names the newer one; the older screen's record form
// still refreshes its expected ranges with its own screen's company.
TEST_F(RecordFormScreenTest, TheRecordFormWorksWithTheCompanyOfItsOwnListScreen) {
    db.setCurrentCompany(2);
    OpenAllChecks();
    db.setCurrentCompany(1);
    auto* newer = TForm::Create<TF_AfericaoTemperaturaVeicular>(nullptr);
    F_AfericaoTemperaturaVeicular = newer;
    newer->Show();
    ASSERT_TRUE(BecomesActive(*newer));
    ASSERT_EQ(newer->SelectedCompany().toInt(), 1);
    list->activateWindow();
    ASSERT_TRUE(BecomesActive(*list));
    ASSERT_EQ(list->SelectedCompany().toInt(), 2);

    modals.Expect<Form>([&](Form& form) {
        ASSERT_TRUE(BecomesActive(form));
        EXPECT_EQ(form.DBText1->text(), QStringLiteral("Temperatura esperada de 4,5 à 0,5 ºC")) << "the new check's";
        Fill(form.edtEquipamento, QStringLiteral("101"));
        Fill(form.edtTransp, QStringLiteral("1"));
        Fill(form.edtTempVeiculo, QStringLiteral("2"));
        form.edtTempTermometro->setFocus();
        EXPECT_EQ(Statuses(form), QStringList({"Aprovado", "Reprovado", "Reprovado"}));
        EXPECT_EQ(form.DBText1->text(), QStringLiteral("Temperatura esperada de 4.5 à .5 ºC"))
            << "read back from the database through company 2's list";
        Press(Qt::Key_S, Qt::ControlModifier);
    });
    QTest::mouseClick(list->B_Novo, Qt::LeftButton);
    newer->Free();
    EXPECT_EQ(errors, QStringList());
}

}  // namespace
