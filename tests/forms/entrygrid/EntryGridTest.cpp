/*
 * Drives the browse form through its window and checks button and menu states, shortcuts, criteria
 * list, Enter handling and captions. Tests that depend on permissions or row counts set them
 * through db before ShowActive, because showing the form is what reads the permissions and opens
 * the list. ExpectStates then compares the four buttons, going through StatesOf, which also
 * compares their menu items. Tests that loop over cases free the form at the end of each round, so
 * that every case starts with a new one.
 */
#include "forms/entrygrid/BrowseFixture.h"
#include "platform/core/Exception.h"
#include "platform/dataset/TField.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/Application.h"
#include "platform/ui/SiLang.h"
#include "platform/ui/SiLangDispatcher.h"
#include "platform/ui/controls/CustomMemo.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/MenuItem.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/grid/TDBGrid.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Tests fill this by position, so the order of the members matters: {true, true, false, true}
// means that Exclui alone is disabled.
struct ButtonStates {
    bool novo, altera, exclui, print;
};

// Each button's state, with a check that its menu item copies it.
ButtonStates StatesOf(const TF_EntryGrid5& form) {
    EXPECT_EQ(form.Novo1->Enabled(), form.B_Novo->Enabled());
    EXPECT_EQ(form.Altera1->Enabled(), form.B_Altera->Enabled());
    EXPECT_EQ(form.Exclui1->Enabled(), form.B_Exclui->Enabled());
    EXPECT_EQ(form.Imprime1->Enabled(), form.B_Print->Enabled());
    // Filtro and Sair have no varying state: they must stay enabled whatever the rows and
    // permissions are.
    EXPECT_TRUE(form.Filtro1->Enabled());
    EXPECT_TRUE(form.Sair1->Enabled());
    return {form.B_Novo->Enabled(), form.B_Altera->Enabled(), form.B_Exclui->Enabled(), form.B_Print->Enabled()};
}

// The text in what names the case in a failure message, since one test may check several states.
void ExpectStates(const TF_EntryGrid5& form, ButtonStates expected, const char* what) {
    const ButtonStates actual = StatesOf(form);
    EXPECT_EQ(actual.novo, expected.novo) << what << ": Novo";
    EXPECT_EQ(actual.altera, expected.altera) << what << ": Altera";
    EXPECT_EQ(actual.exclui, expected.exclui) << what << ": Exclui";
    EXPECT_EQ(actual.print, expected.print) << what << ": Imprime";
}

using EntryGridTest = BrowseTest;

TEST_F(EntryGridTest, ShowOpensTheCriteriaLetsTheWindowPaintThenReadsThePermissionsAndOpensTheList) {
    RecordingBrowse* form = Create();
    // Both flags start at the opposite of the expected value, so the test also fails if the queued
    // call never runs.
    bool criteriaOpenWhilePainting = false, listOpenWhilePainting = true;
    // Runs when the form lets pending events through: a permission changed then is the one read.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            criteriaOpenWhilePainting = form->Q_Criterio_Filtro2->Active();
            listOpenWhilePainting = form->MainTable->Active();
            db.setPermissions(0, 0, 1);
        },
        Qt::QueuedConnection);
    ShowActive(*form);

    EXPECT_TRUE(criteriaOpenWhilePainting);
    EXPECT_FALSE(listOpenWhilePainting);
    // The denial was written by the queued call, during the showing, so finding it here proves
    // that the permissions were read after pending events had run.
    EXPECT_TRUE(form->Permissoes().NO_Delete);
    EXPECT_EQ(Codes(*form), (QList<int>{1, 2, 3}));
    ExpectStates(*form, {true, true, false, true}, "rows, delete denied");
}

TEST_F(EntryGridTest, OnlyOneDeniesInsertOrDeleteAndChangeDeniedStillLetsAlteraOpenTheRecord) {
    // The insert and delete flags take the value under test while the change flag stays at 1. A
    // flag of 2 or a null must permit just as 0 does; a check for "not zero" would wrongly deny
    // the 2.
    const struct {
        QVariant flag;
        bool permits;
    } cases[] = {{1, false}, {0, true}, {2, true}, {QVariant(), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag.isNull() ? std::string("null") : c.flag.toString().toStdString());
        db.setPermissions(c.flag, 1, c.flag);
        RecordingBrowse* form = Create();
        ShowActive(*form);
        EXPECT_EQ(form->Permissoes().NO_Insert, !c.permits);
        EXPECT_TRUE(form->Permissoes().NO_Update);
        // Altera is expected enabled although NO_Update is true: the denial does not reach the
        // button.
        ExpectStates(*form, {c.permits, true, c.permits, true}, "rows");
        form->Free();
    }
}

TEST_F(EntryGridTest, AnEmptyListDisablesAlteraExcluiAndImprimeWhileNovoFollowsTheInsertFlagOnly) {
    db.fillVehicles(0);
    for (const int noInsert : {0, 1}) {
        db.setPermissions(noInsert, 0, 0);
        RecordingBrowse* form = Create();
        ShowActive(*form);
        // With no rows the expected states are {true, false, false, false} for flag 0 and all
        // false for flag 1.
        ExpectStates(*form, {noInsert == 0, false, false, false}, noInsert ? "insert denied" : "insert permitted");
        form->Free();
    }
}

// Pixels of the navy caption: strongly blue, little red or green (the grey of a disabled
// caption and the glyphs' colours are not).
int NavyPixels(QWidget& widget) {
    const QImage picture = widget.grab().toImage();
    int navy = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // The comparison adds 1 for a matching pixel. A navy of (0, 0, 128) counts, since 128
            // is above 0x60 (96); a grey of (128, 128, 128) does not, since its red is not below
            // 0x40 (64).
            navy += c.blue() > 0x60 && c.red() < 0x40 && c.green() < 0x40;
        }
    return navy;
}

TEST_F(EntryGridTest, ADisabledButtonsCaptionIsGreyedAndAnEnabledOnesIsNavy) {
    db.fillVehicles(0);
    db.setPermissions(1, 0, 0);
    RecordingBrowse* form = Create();
    ShowActive(*form);
    ASSERT_FALSE(form->B_Novo->Enabled());
    EXPECT_EQ(NavyPixels(*form->B_Novo), 0) << "Novo is disabled but its caption is navy";
    // Acts as the control for the zero above: it shows that the colour limits do find navy in a
    // caption that has it.
    EXPECT_GT(NavyPixels(*form->B_Sair), 0) << "Sair is enabled but its caption is not navy";
    form->Free();
}

TEST_F(EntryGridTest, AHiddenButtonKeepsItsStateAndItsMenuItemCopiesIt) {
    // Each starting state is the reverse of what the rows would give: three rows would enable
    // Altera and none would disable it. A form that still updated the hidden button would
    // therefore fail in both cases.
    const struct {
        int vehicles;
        bool alteraBefore;
    } cases[] = {{3, false}, {0, true}};
    for (const auto& c : cases) {
        db.fillVehicles(c.vehicles);
        RecordingBrowse* form = Create();
        // Hidden and set before the form is shown, so the state worked out during the showing
        // meets a button that is already invisible.
        form->B_Altera->SetVisible(false);
        form->B_Altera->SetEnabled(c.alteraBefore);
        ShowActive(*form);
        EXPECT_EQ(form->B_Altera->Enabled(), c.alteraBefore) << c.vehicles << " rows";
        EXPECT_EQ(form->Altera1->Enabled(), c.alteraBefore) << c.vehicles << " rows";
        EXPECT_EQ(form->B_Exclui->Enabled(), c.vehicles > 0) << "visible buttons still follow the rows";
        form->Free();
    }
}

TEST_F(EntryGridTest, PostAndDeleteOfTheListSetTheButtonsAgain) {
    RecordingBrowse* form = Create();
    ShowActive(*form);
    TQuery& list = *form->MainTable;
    // Goes on until the list is empty, relying on Delete to leave the query on a remaining row.
    // The states checked next come from the deletions alone, as nothing reopens the list.
    while (!list.IsEmpty())
        list.Delete();
    ExpectStates(*form, {true, false, false, false}, "all rows deleted");
    // Starts from the empty list, so Altera, Exclui and Imprime have to change from disabled to
    // enabled when the row is posted.
    list.Insert();
    list.FieldByName(QStringLiteral("CODIGO"))->setAsInteger(9);
    list.FieldByName(QStringLiteral("PLACA"))->setAsString(QStringLiteral("NOV0A00"));
    list.Post();
    ExpectStates(*form, {true, true, true, true}, "a row posted");
}

TEST_F(EntryGridTest, EachShortcutRunsWhatItsButtonRunsDerivedHandlersIncluded) {
    // Being a local, this unregisters itself when the test body ends, before TearDown frees the
    // form.
    RecordingHooks hooks;
    RecordingBrowse* form = Create();
    // RecordingBrowse overrides the Altera and Exclui handlers but not Novo, so a replacement
    // handler records Novo in the same list and keeps the order comparable.
    form->B_Novo->OnClick = [form](QObject*) { form->ran.append(QStringLiteral("Novo")); };
    ShowActive(*form);
    form->DBGrid1->setFocus();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } shortcuts[] = {
        {Qt::Key_Insert, Qt::NoModifier},
        {Qt::Key_Return, Qt::AltModifier},
        {Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier},
        {Qt::Key_Delete, Qt::ControlModifier},
        {Qt::Key_F, Qt::ControlModifier},
        {Qt::Key_P, Qt::ControlModifier},
    };
    // Six keys give four entries in the form's list and two in the hooks' list. Altera appears
    // twice because Return and the keypad's Enter are separate keys that must both reach it.
    for (const auto& shortcut : shortcuts)
        QTest::keyClick(form->DBGrid1, shortcut.key, shortcut.modifiers);
    EXPECT_EQ(form->ran, (QStringList{"Novo", "Altera", "Altera", "Exclui"}));
    EXPECT_EQ(hooks.ran, (QStringList{"Filtro Veículos", "Imprime Veículos"}));

    for (TSpeedButton* button : {form->B_Novo, form->B_Altera, form->B_Exclui})
        QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(form->B_Filtro, Qt::LeftButton);
    // The three clicks add to the four entries left by the keys, and the Filtro click raises the
    // hooks' count from two to three.
    EXPECT_EQ(form->ran, (QStringList{"Novo", "Altera", "Altera", "Exclui", "Novo", "Altera", "Exclui"}));
    EXPECT_EQ(hooks.ran.size(), 3);

    // Comes last because Alt+F4 closes the form that the earlier steps need.
    QTest::keyClick(form->DBGrid1, Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(form->isVisible());
}

// No RecordingHooks exists in this test, and the destructor of one used earlier has registered
// null, so both buttons run with no hooks to call.
TEST_F(EntryGridTest, WithoutRegisteredHooksFiltroAndImprimeDoNothing) {
    RecordingBrowse* form = Create();
    ShowActive(*form);
    EXPECT_NO_THROW(form->B_Filtro->Click());
    EXPECT_NO_THROW(form->B_Print->Click());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(EntryGridTest, AFailingPermissionQueryIsReportedAndTheListStaysClosed) {
    db.exec(QStringLiteral("DROP TABLE TALIX.PERMISSAO_USUARIO"));
    QStringList errors;
    Application->OnException = [&](QObject*, const Exception& error) { errors.append(error.Message()); };
    RecordingBrowse* form = Create();
    // Uses plain Show and checks the errors straight afterwards, without waiting for events, so
    // the failure has to be reported before Show returns.
    form->Show();

    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().startsWith(QStringLiteral("ORA-"))) << errors.front().toStdString();
    // The criteria query is opened ahead of the permission query, so it stays open after the
    // failure, while the list, which comes later, is never reached.
    EXPECT_TRUE(form->Q_Criterio_Filtro2->Active());
    EXPECT_FALSE(form->MainTable->Active());
    EXPECT_EQ(form->findChildren<TQuery*>(Qt::FindDirectChildrenOnly).size(), 2) << "the permission query was freed";
}

TEST_F(EntryGridTest, TheCriteriaListStartsEmptyKeepsRowsInItsCacheOnlyAndIsForgottenOnClose) {
    RecordingBrowse* form = Create();
    ShowActive(*form);
    TQuery& criteria = *form->Q_Criterio_Filtro2;
    ASSERT_TRUE(criteria.Active());
    EXPECT_TRUE(criteria.IsEmpty());
    const QStringList names = {"CONECTOR", "CAMPO", "OPERADOR", "VALOR1", "VALOR2"};
    // An assertion rather than an expectation, because the loop below indexes the fields by
    // position and must not run past their end.
    ASSERT_EQ(criteria.FieldCount(), names.size());
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(criteria.Fields()[i]->FieldName(), names[i]);

    criteria.Insert();
    criteria.FieldByName(QStringLiteral("CONECTOR"))->setAsString(QStringLiteral("E"));
    criteria.FieldByName(QStringLiteral("CAMPO"))->setAsString(QStringLiteral("PLACA"));
    criteria.Post();
    criteria.ApplyUpdates();  // the statements are comments: nothing reaches the server
    EXPECT_EQ(criteria.RowCount(), 1);

    // Closing does not destroy the form here: the criteria reference stays valid and the same form
    // is shown again. The second showing has to start with an empty list, without the row posted
    // above.
    form->Close();
    EXPECT_FALSE(criteria.Active());
    ShowActive(*form);
    EXPECT_TRUE(criteria.IsEmpty());
}

TEST_F(EntryGridTest, DestroyingTheFormClosesTheList) {
    RecordingBrowse* form = Create();
    ShowActive(*form);
    int closes = 0;
    form->MainTable->AfterClose = [&](TDataSet*) { ++closes; };
    // Freed inside the test rather than left to TearDown, so that the closes counter, captured by
    // reference, still exists when AfterClose runs.
    form->Free();
    EXPECT_EQ(closes, 1);
}

TEST_F(EntryGridTest, LocalizaEndsTheEditingOfTheFocusedControl) {
    RecordingBrowse* form = Create();
    auto* search = new TEdit(form);
    form->ClientLayout()->addWidget(search);
    int exits = 0;
    search->OnExit = [&](QObject*) { ++exits; };
    ShowActive(*form);
    search->setFocus();
    QTest::mouseClick(form->B_Localiza, Qt::LeftButton);
    // Exactly one exit is expected, so the click must take the focus out of the edit and must not
    // do so twice.
    EXPECT_EQ(exits, 1);
}

TEST_F(EntryGridTest, EnterMovesOnFromAnEditAndAcrossGridColumnsAndFromAMemoWhenTheFormSeesIt) {
    RecordingBrowse* form = Create();
    auto* first = new TEdit(form);
    auto* second = new TEdit(form);
    auto* memo = new TMemo(form);
    // The casts give the braced list one element type; pointers to TEdit and TMemo mixed together
    // would not let the loop deduce it.
    for (QWidget* control : {static_cast<QWidget*>(first), static_cast<QWidget*>(second), static_cast<QWidget*>(memo)})
        form->ClientLayout()->addWidget(control);
    ShowActive(*form);

    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(form->focusWidget(), second);

    form->DBGrid1->setFocus();
    // Column indexes start at 0, so Enter has to move from the second column to the third.
    form->DBGrid1->setSelectedIndex(1);
    QTest::keyClick(form->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(form->DBGrid1->SelectedIndex(), 2);

    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->Text(), "\n") << "without key preview the memo keeps its Enter";
    EXPECT_EQ(form->focusWidget(), memo);

    // With key preview on, the form handles the key before the memo does. The text therefore keeps
    // the single line break from the previous step, and the focus leaves the memo.
    form->SetKeyPreview(true);
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->Text(), "\n") << "a memo is not exempt from the Enter rule";
    EXPECT_NE(form->focusWidget(), memo);
}

TEST_F(EntryGridTest, CaptionsAndTheListingTitleFollowTheLanguage) {
    TsiLangDispatcher dispatcher;
    RecordingBrowse* form = Create();
    form->siLang_F_EntryGrid5->SetDispatcher(&dispatcher);
    const struct {
        int language;
        const char *novo, *localiza, *sair, *listagem;
    } cases[] = {
        {1, "&Novo", "&Localiza", "&Sair", "Listagem "},
        {2, "&Nuevo", "En&contra", "&Salir", "Listado"},
        {3, "&New", "&Find", "E&xit", "Report"},
    };
    // The form is never shown, so the captions must change as soon as the active language does.
    for (const auto& c : cases) {
        dispatcher.SetActiveLanguage(c.language);
        EXPECT_EQ(form->B_Novo->Caption(), c.novo);
        EXPECT_EQ(form->B_Localiza->Caption(), c.localiza);
        EXPECT_EQ(form->B_Sair->Caption(), c.sair);
        EXPECT_EQ(form->siLang_F_EntryGrid5->GetText(QStringLiteral("IDS_0")), c.listagem);
    }
    // The dispatcher is a local of this test, so the form attached to it is freed first; left to
    // TearDown, the form would outlive it.
    form->Free();
}

}  // namespace
