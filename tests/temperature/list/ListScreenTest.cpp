// The temperature check list screen used as a person uses it: the first search, the company,
// mode and plate filters, the plate lookup, new, changed and deleted checks through the
// record form, and the filter dialog on the list.
#include "forms/EntryGridHooks.h"
#include "lookup/C_FiltroGlobal2.h"
#include "temperature/history/DueSummary.h"
#include "temperature/history/ListScreenHistory.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/TField.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/dbcontrols/DBLookupComboBox.h"
#include "platform/ui/dbcontrols/RadioGroup.h"
#include "platform/ui/grid/TImageList.h"
#include "platform/ui/grid/TcxGridDBBandedTableView.h"
#include "support/ScriptedLookup.h"
#include "support/ScriptedMessages.h"
#include "temperature/U_AfericaoTemperaturaVeicular.h"
#include "temperature/U_AfericaoTemperaturaVeicularDetalhe.h"
#include "temperature/support/TemperatureScreenTest.h"

#include <QApplication>
#include <QDate>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// TALIX_SCREENSHOT_DIR has to expand to a plain string literal, because QStringLiteral builds its
// data at compile time.
const QString Pictures = QStringLiteral(TALIX_SCREENSHOT_DIR);
// The messages are compared word for word with what the screen shows, so a change of wording there
// has to be made here too.
const QString PlateRefused = QStringLiteral("Placa informada não encontrada! Por favor, verifique!");
const QString SaveQuestion = QStringLiteral("Dados alterados. Deseja gravar o registro?");

// Connects the list's filter button to the real filter dialog. Only the filter test registers it,
// and PrintListing is empty because no test here prints.
class FilterHooks : public EntryGridHooks {
public:
    void RunFilter(TF_EntryGrid5& form) override { RunFiltroGlobal2(form); }
    void PrintListing(TF_EntryGrid5&) override {}
};

// The helpers drive the screen with mouse and keyboard through the inherited `list`, so a test
// calls OpenList before it uses any of them.
class ListScreenTest : public TemperatureScreenTest {
protected:
    // Clicks an item of the mode group ("Todas" 0, "Última por Placa" 1).
    void ClickMode(int item) { Click(list->rdgAfericoes->findChildren<QRadioButton*>().at(item)); }

    // Puts the caret into the plate box and types over what it holds.
    void TypePlate(const QString& plate) {
        Click(list->edtPlaca);
        // The old text goes before the new one is typed, so TypePlate(QString()) leaves the box
        // empty, which is how a test takes the plate filter away again.
        list->edtPlaca->selectAll();
        Press(Qt::Key_Delete);
        Type(plate);
    }

    // Picks the company at `entry` of the combo box with the keyboard, as a person does.
    void PickCompany(int entry) {
        list->cbEmpresas->setFocus();
        // Home goes to the first entry whatever was selected, so `entry` counts from 0:
        // PickCompany(1) presses Down once and lands on the second company.
        Press(Qt::Key_Home);
        for (int i = 0; i < entry; ++i)
            Press(Qt::Key_Down);
    }

    // The centre of a row of the grid, where a person clicks it.
    QPoint RowCentre(int row) const {
        TcxGridDBBandedTableView& grid = *list->grdPrincipal;
        // visualRect answers in viewport coordinates, so the clicks have to be sent to the grid's
        // viewport and not to the grid itself. Column 2 is the plate.
        return grid.visualRect(grid.model()->index(row, 2)).center();
    }
    void DoubleClickRow(int row) {
        QWidget* cells = list->grdPrincipal->viewport();
        // A person's double click starts with a single one, so both are sent to the same point.
        // With 5, 3, 2, 1 listed, row 2 is check 2.
        QTest::mouseClick(cells, Qt::LeftButton, {}, RowCentre(row));
        QTest::mouseDClick(cells, Qt::LeftButton, {}, RowCentre(row));
    }

    // Reads the number from the dataset's current record, not from the grid's selection, so it
    // tells which check the buttons and the record form will work on.
    int CurrentCheck() const { return list->MainTable->FieldByName(QStringLiteral("ID_EQUIPAMENTO_CTL_TEMPERATURA"))->AsInteger(); }
};

TEST_F(ListScreenTest, FirstSearchListsTheLatestCheckOfEachVehicleOfTheCurrentCompany) {
    TF_AfericaoTemperaturaVeicular& screen = OpenList();
    EXPECT_EQ(screen.Caption(), "Aferição Temperatura Veicular");
    EXPECT_EQ(screen.cbEmpresas->currentText(), "( 01) FRIGORIFICO SERRA AZUL");
    // The count shows that the combo holds only the companies this user may search, not every
    // company in the database.
    EXPECT_EQ(screen.cbEmpresas->count(), 2) << "a company without parameters or permission is not offered";
    EXPECT_EQ(screen.SelectedCompany().toInt(), 1);
    EXPECT_EQ(screen.Mode(), 1);
    EXPECT_EQ(QApplication::focusWidget(), screen.cbEmpresas) << "the first control of the panel";
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->parentWidget(), screen.rdgAfericoes);
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), screen.edtPlaca);
    // The latest check is found across all companies and only then matched with the chosen one.
    // Vehicle 101 has checks 1 and 3 in company 1, but its latest is 6 in company 2, so it drops
    // out and 5 and 2 remain.
    EXPECT_EQ(ListedChecks(), (QList<int>{5, 2})) << "vehicle 101's latest check belongs to company 2";
    EXPECT_EQ(CurrentCheck(), 5);
    EXPECT_TRUE(screen.B_Altera->isEnabled());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    SavePicture(screen, Pictures, QStringLiteral("list-screen-latest.png"));

    ClickMode(0);
    EXPECT_EQ(screen.Mode(), 0);
    // Mode 0 brings back the older checks 3 and 1, newest first. B_Localiza is not clicked, so the
    // new list can only come from the mode click.
    EXPECT_EQ(ListedChecks(), (QList<int>{5, 3, 2, 1})) << "a click on the mode searches again";
    SavePicture(screen, Pictures, QStringLiteral("list-screen-all.png"));
}

TEST_F(ListScreenTest, ShowsEachRowsLampsDatesAndTextsInItsColumns) {
    TF_AfericaoTemperaturaVeicular& screen = OpenList();
    ClickMode(0);
    // Several captions occur twice or more ("Data", "Código", ".."), so the cells below are
    // addressed by column index: 6 is the lamp of the status and 8 the lamp of the due date.
    const QAbstractItemModel& cells = *screen.grdPrincipal->model();
    QStringList captions;
    for (int column = 0; column < cells.columnCount(); ++column)
        captions << cells.headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(captions, (QStringList{"Código", "Data", "Placa", "Tipo", "Temperatura", "Status", "..", "Data", "..",
                                     "Código", "Nome", "Código", "Razão Social"}));
    // QIcon has no equality operator. Copies of one icon share a cacheKey, so equal keys mean the
    // grid shows that very image of the list.
    const auto lamp = [&](int row, int column) {
        return qvariant_cast<QIcon>(cells.index(row, column).data(Qt::DecorationRole)).cacheKey();
    };
    const auto image = [&](int index) { return screen.imgList->Image(index).cacheKey(); };
    // rows: 5 (9 ºC, 2 days ago), 3 (-20 ºC, 10 days), 2 (-15 ºC, 25 days), 1 (5 ºC, 40 days) of 30
    EXPECT_EQ(lamp(0, 6), image(0)) << "failed: red";
    EXPECT_EQ(lamp(1, 6), image(2)) << "passed: green";
    EXPECT_EQ(lamp(0, 8), image(2)) << "in good time: green";
    EXPECT_EQ(lamp(2, 8), image(1)) << "25 of 30 days: yellow";
    EXPECT_EQ(lamp(3, 8), image(0)) << "overdue: red";
    EXPECT_EQ(cells.index(0, 1).data().toString(), QDate::currentDate().addDays(-2).toString("dd/MM/yyyy"));
    // The due date is the check date plus the 30 days of the interval: a check made 2 days ago
    // falls due in 28 days.
    EXPECT_EQ(cells.index(0, 7).data().toString(), QDate::currentDate().addDays(28).toString("dd/MM/yyyy"));
    EXPECT_EQ(cells.index(2, 5).data().toString(), "Aprovado Congelado - MI");
    EXPECT_EQ(cells.index(2, 10).data().toString(), "MOTORISTA AVULSO");
    EXPECT_EQ(cells.index(2, 9).data().toString(), "") << "a driver typed by name has no code";
    EXPECT_EQ(cells.index(2, 12).data().toString(), "RODOVIARIO BOM JESUS");
}

TEST_F(ListScreenTest, ACompanyPickedIsSearchedAtTheNextLocalizaNotBefore) {
    TF_AfericaoTemperaturaVeicular& screen = OpenList();
    ClickMode(0);
    PickCompany(1);
    EXPECT_EQ(screen.SelectedCompany().toInt(), 2);
    // The list still holds company 1's checks although SelectedCompany already answers 2, so
    // between the two steps the combo and the rows may disagree.
    EXPECT_EQ(ListedChecks(), (QList<int>{5, 3, 2, 1})) << "picking a company does not search";
    Click(screen.B_Localiza);
    EXPECT_EQ(ListedChecks(), (QList<int>{6, 4}));
    // The mode click searches with the company now in the combo. Of checks 6 and 4, only 6 is the
    // latest of its vehicle; vehicle 103 has the newer check 5 in company 1.
    ClickMode(1);
    EXPECT_EQ(ListedChecks(), QList<int>{6}) << "vehicle 103's latest check belongs to company 1";
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Company 4 is the session's, but its user may not work with it: the first company of the
// list is the one searched and given to new checks, and the combo names it.
TEST_F(ListScreenTest, ACurrentCompanyNotInTheListSearchesTheFirstCompanyAndTheComboNamesIt) {
    // The session's company has to be set before the list is opened, because the first search runs
    // while it opens.
    db.setCurrentCompany(4);
    TF_AfericaoTemperaturaVeicular& screen = OpenList();
    EXPECT_EQ(screen.cbEmpresas->currentText(), "( 01) FRIGORIFICO SERRA AZUL");
    EXPECT_EQ(screen.SelectedCompany().toInt(), 1);
    EXPECT_EQ(ListedChecks(), (QList<int>{5, 2}));
    // The parameters have to follow the company that is searched, not the session's, since a new
    // check takes its temperature bounds from them.
    EXPECT_EQ(screen.Q_Parametros->FieldByName(QStringLiteral("TEMPERATURA_RESFRIADO_FIM"))->AsFloat(), 7.0);

    // The script is queued before B_Novo is clicked, because the click does not return until the
    // modal form closes. The form edits the list's own MainTable, so the new record can be read
    // there while the form is open.
    modals.Expect<TF_AfericaoTemperaturaVeicularDetalhe>([&](TF_AfericaoTemperaturaVeicularDetalhe&) {
        EXPECT_EQ(screen.MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger(), 1);
    });
    ScriptedMessages discard({mrNo});
    Click(screen.B_Novo);
    EXPECT_EQ(discard.Texts(), QStringList{SaveQuestion});
}

TEST_F(ListScreenTest, AnAcceptedPlateShowsItsVehicleAndNarrowsTheNextSearch) {
    TF_AfericaoTemperaturaVeicular& screen = OpenList();
    TypePlate(QStringLiteral("ABC1D23"));
    Press(Qt::Key_Tab);
    // The blank at the end belongs to the expected caption; trimming it here would make the
    // comparison fail.
    EXPECT_EQ(screen.lblPlaca->Caption(), "CARRETA FRIGORIFICA RANDON SR ");
    EXPECT_EQ(ListedChecks(), (QList<int>{5, 2})) << "leaving the box does not search";

    Click(screen.B_Localiza);
    // The plate and the mode narrow the list together. Checks 3 and 1 belong to this plate but are
    // not its latest, and its latest, 6, is not company 1's, so nothing is left.
    EXPECT_EQ(ListedChecks(), QList<int>{}) << "the latest check of ABC1D23 belongs to company 2";
    ClickMode(0);
    EXPECT_EQ(ListedChecks(), (QList<int>{3, 1}));

    // Emptied, the box stands for every plate again.
    TypePlate(QString());
    // Tab is needed after emptying the box, since the caption is brought up to date when the focus
    // leaves it.
    Press(Qt::Key_Tab);
    EXPECT_EQ(screen.lblPlaca->Caption(), "< Todas >");
    Click(screen.B_Localiza);
    EXPECT_EQ(ListedChecks(), (QList<int>{5, 3, 2, 1}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A refused plate keeps the focus in its box; Localiza shows the warning when the focus
// leaves the box and still searches, with the plate as typed (blanks alone count as none).
TEST_F(ListScreenTest, ARefusedPlateIsWarnedAboutAndTheSearchStillRunsWithIt) {
    struct Case {
        QString typed;
        QList<int> listed;
    };
    TF_AfericaoTemperaturaVeicular& screen = OpenList();
    ClickMode(0);
    // The three cases are an unknown plate, a known plate with a blank after it, and blanks alone.
    // The second shows that the text is not trimmed: "ABC1D23 " is refused and finds nothing,
    // though ABC1D23 has checks 3 and 1. The third is refused as well, yet lists everything.
    for (const Case& c : {Case{"XYZ9Z99", {}}, Case{"ABC1D23 ", {}}, Case{"   ", {5, 3, 2, 1}}}) {
        SCOPED_TRACE(c.typed.toStdString());
        // A known plate goes first so that the caption holds a description. Without it, the check
        // that a refused plate clears the caption would pass on a caption that was empty all
        // along.
        TypePlate(QStringLiteral("GHI7J89"));
        Press(Qt::Key_Tab);
        ASSERT_FALSE(screen.lblPlaca->Caption().isEmpty()) << "a known plate shows its vehicle";
        TypePlate(c.typed);
        {
            // The block ends this script before the next one starts, so the warning from Tab and
            // the one from Localiza are counted apart, one each.
            ScriptedMessages messages({mrOk});
            Press(Qt::Key_Tab);
            EXPECT_EQ(messages.Texts(), QStringList{PlateRefused});
        }
        EXPECT_EQ(screen.lblPlaca->Caption(), QString()) << "the refused plate kept another vehicle's description";
        EXPECT_EQ(QApplication::focusWidget(), screen.edtPlaca) << "Tab does not leave a refused plate";

        ScriptedMessages messages({mrOk});
        Click(screen.B_Localiza);
        EXPECT_EQ(messages.Texts(), QStringList{PlateRefused});
        EXPECT_EQ(QApplication::focusWidget(), screen.edtPlaca);
        EXPECT_EQ(ListedChecks(), c.listed);
        EXPECT_EQ(screen.edtPlaca->Text(), c.typed);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(ListScreenTest, APlatePickedInTheLookupIsCheckedAsShownThere) {
    TF_AfericaoTemperaturaVeicular& screen = OpenList();
    modals.Expect<TF_PesquisaGlobal5>(LookupScript().Search(QStringLiteral("SEMI")));
    Click(screen.btnVeiculo);
    EXPECT_EQ(screen.edtPlaca->Text(), "GHI7J89");
    EXPECT_EQ(screen.lblPlaca->Caption(), "SEMI REBOQUE BAU FACCHINI SRF");
    // The box is emptied in between, otherwise the second pick would find GHI7J89 already there
    // and prove nothing about F3.
    screen.edtPlaca->SetText(QString());
    modals.Expect<TF_PesquisaGlobal5>(LookupScript().Search(QStringLiteral("SEMI")));
    QTest::keyClick(screen.edtPlaca, Qt::Key_F3);  // in the plate box, as in every code box
    EXPECT_EQ(screen.edtPlaca->Text(), "GHI7J89");
    EXPECT_EQ(ListedChecks(), (QList<int>{5, 2})) << "picking a plate does not search";

    // The lookup shows DEF-4G56 as "DEF 4G56", which no vehicle's plate is.
    {
        // Here the picked text goes through the same check as a typed plate: it stays in the box,
        // the warning appears, the caption is cleared and the box becomes the active control.
        ScriptedMessages messages({mrOk});
        modals.Expect<TF_PesquisaGlobal5>(LookupScript().Search(QStringLiteral("TRUCK")));
        Click(screen.btnVeiculo);
        EXPECT_EQ(messages.Texts(), QStringList{PlateRefused});
    }
    EXPECT_EQ(screen.edtPlaca->Text(), "DEF 4G56");
    EXPECT_EQ(screen.lblPlaca->Caption(), "");
    EXPECT_EQ(screen.ActiveControl(), screen.edtPlaca);

    // The inactive vehicle is not offered, and cancelling changes nothing.
    modals.Expect<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& dialog) {
        EXPECT_EQ(dialog.Query->RecordCount(), 3);
        // Cancel() only builds the script; the second pair of brackets runs it on the dialog that
        // is already open, after the record count has been read.
        LookupScript().Cancel()(dialog);
    });
    Click(screen.btnVeiculo);
    EXPECT_EQ(screen.edtPlaca->Text(), "DEF 4G56");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Company 2's bounds: chilled 4,5..0,5, frozen MI -12..-18,5, ME -22..empty.
TEST_F(ListScreenTest, ANewCheckStartsWithItsDefaultsAndTheBoundsAsTheWorkstationWritesNumbers) {
    TF_AfericaoTemperaturaVeicular& screen = OpenList();
    PickCompany(1);
    Click(screen.B_Localiza);
    // The finishing time is compared with the database's clock, not the workstation's, because the
    // two may differ.
    const double serverNow = datetime::fromQDateTime(db.value(QStringLiteral("SELECT SYSDATE FROM DUAL")).toDateTime());

    modals.Expect<TF_AfericaoTemperaturaVeicularDetalhe>([&](TF_AfericaoTemperaturaVeicularDetalhe& record) {
        // The values are read once the form is active, so that whatever it fills in while opening
        // is already there.
        ASSERT_TRUE(BecomesActive(record));
        TQuery& row = *screen.MainTable;
        const auto field = [&](const char* name) { return row.FieldByName(QLatin1String(name)); };
        EXPECT_EQ(row.State(), dsInsert);
        // The database starts with checks 1 to 6, so the sequence hands out 7. The number is taken
        // even though this check is dropped later.
        EXPECT_EQ(field("ID_EQUIPAMENTO_CTL_TEMPERATURA")->AsInteger(), 7);
        EXPECT_EQ(field("CODIGO_EMPRESA")->AsInteger(), 2);
        EXPECT_EQ(field("TIPO_EQUIPAMENTO")->AsInteger(), 1);
        // Date-times are counted in days, so 1.0 / 24 / 60 allows a difference of one minute.
        EXPECT_NEAR(field("DATA_HORA_FINALIZACAO")->AsDateTime(), serverNow, 1.0 / 24 / 60);
        EXPECT_TRUE(field("DATA_CONFERENCIA")->IsNull()) << "the check date has no default";
        EXPECT_EQ(field("TEMPERATURA_RESFRIADO_INI")->AsFloat(), 4.5);
        EXPECT_EQ(field("TEMPERATURA_CONGELADO_MI_FIM")->AsFloat(), -18.5);
        EXPECT_EQ(field("TEMPERATURA_CONGELADO_ME_INI")->AsFloat(), -22.0);
        EXPECT_TRUE(field("TEMPERATURA_CONGELADO_ME_FIM")->IsNull()) << "an empty bound stays empty";
        // The fields hold plain numbers, while the texts use the decimal comma: 4.5 becomes "4,5",
        // and -12 gets no decimals.
        EXPECT_EQ(field("DESCRICAO_TEMP_RESFRIADO")->AsString(), "Temperatura esperada de 4,5 à 0,5 ºC");
        EXPECT_EQ(field("DESCRICAO_TEMP_CONGELADO_MI")->AsString(), "Temperatura esperada de -12 à -18,5 ºC");
        // The two blanks before ºC are what an empty upper bound leaves in the sentence; it is not
        // written as 0.
        EXPECT_EQ(field("DESCRICAO_TEMP_CONGELADO_ME")->AsString(), "Temperatura esperada de -22 à  ºC");
        EXPECT_TRUE(field("CODIGO_EQUIPAMENTO")->IsNull());
    });
    ScriptedMessages discard({mrNo});
    Click(screen.B_Novo);
    EXPECT_EQ(discard.Texts(), QStringList{SaveQuestion}) << "closing the record form asks, and No drops the check";
    EXPECT_EQ(db.checkNumbers(), (QList<int>{1, 2, 3, 4, 5, 6})) << "a check closed unsaved leaves no row";
    EXPECT_EQ(ListedChecks(), QList<int>{6});
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(ListScreenTest, ANewCheckOnceSavedIsTheFirstRowOfTheList) {
    TF_AfericaoTemperaturaVeicular& screen = OpenList();
    ClickMode(0);
    modals.Expect<TF_AfericaoTemperaturaVeicularDetalhe>([&](TF_AfericaoTemperaturaVeicularDetalhe& record) {
        TQuery& row = *screen.MainTable;
        row.FieldByName(QStringLiteral("CODIGO_EQUIPAMENTO"))->setAsInteger(102);
        row.FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->setAsInteger(1);
        row.FieldByName(QStringLiteral("DATA_CONFERENCIA"))->setAsDateTime(datetime::fromDate(QDate::currentDate()));
        row.FieldByName(QStringLiteral("TEMPERATURA_VEICULO"))->setAsFloat(-14);
        // Grava stores the check inside the form, so no save question is scripted in this test,
        // unlike in the one where the form is closed unsaved.
        record.Grava();
    });
    Click(screen.B_Novo);
    EXPECT_EQ(ListedChecks(), (QList<int>{7, 5, 3, 2, 1}));
    EXPECT_EQ(CurrentCheck(), 7);
    // The test never sets a status. It comes with the row when the list is read again, worked out
    // for the -14 entered above.
    EXPECT_EQ(Listed(QStringLiteral("STATUS")).first(), "Aprovado Congelado - MI");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(ListScreenTest, WithoutItsSequenceNoCheckIsStartedAndTheListKeepsNoBlankRow) {
    TF_AfericaoTemperaturaVeicular& screen = OpenList();
    // The sequence is dropped only after the list is open, so the first search succeeds and the
    // failure comes from starting the new check.
    db.exec(QStringLiteral("DROP SEQUENCE TALIX_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA"));
    Click(screen.B_Novo);
    EXPECT_EQ(errors, QStringList{"Sequence TALIX_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA não existe!"});
    EXPECT_EQ(modals.Shown(), 0) << "the record form does not open";
    // The dataset has to be back in browse state; left in insert state, it would keep a blank
    // record in the list and check 5 would not be current.
    EXPECT_EQ(screen.MainTable->State(), dsBrowse);
    EXPECT_EQ(ListedChecks(), (QList<int>{5, 2}));
    EXPECT_EQ(CurrentCheck(), 5);
}

// Altera (here by a double click) keeps the changed check current after the list is read
// again; a check that is no longer listed leaves the first row current.
TEST_F(ListScreenTest, AChangedCheckStaysCurrentAfterTheListIsReadAgain) {
    TF_AfericaoTemperaturaVeicular& screen = OpenList();
    ClickMode(0);
    modals.Expect<TF_AfericaoTemperaturaVeicularDetalhe>([&](TF_AfericaoTemperaturaVeicularDetalhe& record) {
        EXPECT_EQ(screen.MainTable->State(), dsEdit);
        EXPECT_EQ(CurrentCheck(), 2);
        // Going from -15 to 3 ºC moves check 2 from the frozen range to the chilled one, so the
        // status below can only be right if the row was read anew.
        screen.MainTable->FieldByName(QStringLiteral("TEMPERATURA_VEICULO"))->setAsFloat(3);
        record.Grava();
    });
    DoubleClickRow(2);
    EXPECT_EQ(modals.Shown(), 1);
    EXPECT_EQ(CurrentCheck(), 2);
    EXPECT_EQ(Listed(QStringLiteral("STATUS")).at(2), "Aprovado Resfriado - MI") << "the list was read again";

    // The other company is written straight to the database while the form is open, and the form
    // itself changes nothing, so no save question comes up. After the form closes, check 3 is no
    // longer among company 1's rows and cannot be found again.
    modals.Expect<TF_AfericaoTemperaturaVeicularDetalhe>([&](TF_AfericaoTemperaturaVeicularDetalhe&) {
        db.exec(QStringLiteral("UPDATE TALIX_FRO.EQUIPAMENTO_CTL_TEMPERATURA SET CODIGO_EMPRESA = 2 "
                               "WHERE ID_EQUIPAMENTO_CTL_TEMPERATURA = 3"));
    });
    DoubleClickRow(1);
    EXPECT_EQ(ListedChecks(), (QList<int>{5, 2, 1}));
    EXPECT_EQ(CurrentCheck(), 5);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(ListScreenTest, ADoubleClickOnAnEmptyListOpensNothing) {
    TF_AfericaoTemperaturaVeicular& screen = OpenList();
    TypePlate(QStringLiteral("JKL0M12"));  // a vehicle without checks
    Click(screen.B_Localiza);
    ASSERT_TRUE(screen.MainTable->IsEmpty());
    // An empty list has no row for RowCentre to find, so a fixed point inside the viewport is
    // clicked instead.
    QTest::mouseDClick(screen.grdPrincipal->viewport(), Qt::LeftButton, {}, QPoint(100, 20));
    EXPECT_EQ(modals.Shown(), 0);
    EXPECT_FALSE(screen.B_Altera->isEnabled());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(ListScreenTest, ExcluiDeletesTheCurrentCheckOnlyWhenConfirmed) {
    TF_AfericaoTemperaturaVeicular& screen = OpenList();
    ClickMode(0);
    // Exclui works on the current record, so row 2 is clicked first; the assertion stops the test
    // before a wrong check could be deleted.
    QTest::mouseClick(screen.grdPrincipal->viewport(), Qt::LeftButton, {}, RowCentre(2));
    ASSERT_EQ(CurrentCheck(), 2);
    {
        ScriptedMessages messages({mrNo});
        Click(screen.B_Exclui);
        EXPECT_EQ(messages.Texts(), QStringList{"Deseja excluir registro?"});
    }
    EXPECT_EQ(ListedChecks(), (QList<int>{5, 3, 2, 1}));

    ScriptedMessages messages({mrYes});
    Click(screen.B_Exclui);
    EXPECT_EQ(ListedChecks(), (QList<int>{5, 3, 1}));
    // The table itself is read as well: only 2 is gone, and checks 4 and 6 of company 2, which the
    // list does not show, are still there.
    EXPECT_EQ(db.checkNumbers(), (QList<int>{1, 3, 4, 5, 6}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The filter dialog writes its section at the list query's marker lines: a criterion on
// a column of the list narrows it, and the search keeps working on the filtered text.
TEST_F(ListScreenTest, TheFilterDialogNarrowsTheListByPlateStatusOrDate) {
    struct Case {
        QStringList criterion;  // connector, field, operator, value 1, value 2
        QList<int> listed;
    };
    const QString twentyDaysAgo = QDate::currentDate().addDays(-20).toString("dd/MM/yyyy");
    FilterHooks hooks;
    // The dialog opens through the registered hooks, so this has to come before B_Filtro is
    // clicked. The pointer refers to a local object, which has to stay alive for as long as it is
    // registered.
    EntryGridHooks::Register(&hooks);
    TF_AfericaoTemperaturaVeicular& screen = OpenList();
    ClickMode(0);
    // Each case starts from the filter the one before it left, so the lists also show that a new
    // criterion replaces the old one. For the date, only checks 2 and 1, made 25 and 40 days ago,
    // lie before the day 20 days ago.
    for (const Case& c : {Case{{"E", "PLACA", "IGUAL", "DEF-4G56", ""}, {2}},
                          Case{{"E", "STATUS", "IGUAL", "Reprovado", ""}, {5}},
                          Case{{"E", "DATA_CONFERENCIA", "MENOR", twentyDaysAgo, ""}, {2, 1}}}) {
        SCOPED_TRACE(c.criterion.join(' ').toStdString());
        modals.Expect<TF_FiltroGlobal2>([&](TF_FiltroGlobal2& dialog) {
            ASSERT_TRUE(BecomesActive(dialog));
            TQuery& criteria = *dialog.Q_Criterio;
            // Criteria saved by the previous case may be loaded into the dialog again, so they are
            // deleted first; otherwise the new one would be combined with them.
            while (!criteria.IsEmpty())
                criteria.Delete();
            criteria.Append();
            // The values are written by position, so the order inside `criterion` has to match the
            // field order of Q_Criterio.
            for (int field = 0; field < c.criterion.size(); ++field)
                criteria.Fields()[field]->setAsString(c.criterion[field]);
            criteria.Post();
            Click(dialog.B_OK);
        });
        Click(screen.B_Filtro);
        // Events still queued after the dialog closes are handled before the list is compared.
        ProcessPendingEvents();
        EXPECT_EQ(ListedChecks(), c.listed);
    }
    // The date criterion of the last case is still in force here, hence 2 and 1 and not all four
    // checks.
    Click(screen.B_Localiza);
    EXPECT_EQ(ListedChecks(), (QList<int>{2, 1})) << "Localiza searches again within the filter";

    // The line under the grid says a filter narrows the list, and its button clears it.
    const DueSummary& line = *screen.Historico->Resumo;
    EXPECT_TRUE(line.FilterShown());
    // The button both removes the filter and searches again, as the full list is there before
    // Localiza is clicked.
    Click(line.LimpaFiltro);
    EXPECT_EQ(ListedChecks(), (QList<int>{5, 3, 2, 1}));
    EXPECT_FALSE(line.FilterShown());
    EXPECT_FALSE(screen.Q_Criterio_Filtro2->Active()) << "the saved criteria went with the filter";
    Click(screen.B_Localiza);
    EXPECT_EQ(ListedChecks(), (QList<int>{5, 3, 2, 1})) << "no filter comes back";
    // Clears the registration before `hooks` goes out of scope, so that no later test reaches a
    // destroyed object.
    EntryGridHooks::Register(nullptr);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

}  // namespace
