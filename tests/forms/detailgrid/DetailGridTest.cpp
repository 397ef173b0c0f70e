/*
 * Drives a record form with simulated keys and clicks and checks what its new, change, consult and
 * delete operations leave behind. A script is queued with WhenShown before the operation is
 * called, because the operation shows a modal window and the script runs inside that call; the
 * checks after it see the state once the window has closed. Stored reads the table while Field
 * reads the query's current row, so the two together tell a saved change from a pending or
 * discarded one. The hook and the exception handler set in SetUp fill commits and errors, which
 * start empty for each test.
 */
#include "forms/demo/DemoRecordForm.h"
#include "forms/support/FormsDatabase.h"
#include "platform/core/Exception.h"
#include "platform/dataset/TDataSource.h"
#include "platform/dataset/TField.h"
#include "platform/dataset/TQuery.h"
#include "platform/dataset/TUpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/SiLang.h"
#include "platform/ui/SiLangDispatcher.h"
#include "platform/ui/controls/MenuItem.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/dbcontrols/DBEdit.h"
#include "platform/ui/dbcontrols/DBMemo.h"
#include "platform/ui/grid/TDBGrid.h"
#include "support/FormatSettingsScope.h"
#include "support/GuiTest.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedModals.h"

#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

namespace {

const QString SaveQuestion = QStringLiteral("Dados alterados. Deseja gravar o registro?");
const QString DeleteQuestion = QStringLiteral("Deseja excluir registro?");

// Keys as the user types them, to whatever control has the focus.
void Type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
// The focused control is looked up anew on each call, so after a Return has moved the focus the
// next key lands in the next field.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// The record form of the vehicle list: the list's query with cached updates and its update
// statements, a data source, and the demo record form bound to it. Errors that reach the
// application's handler are collected instead of shown.
class DetailGridTest : public GuiTest {
protected:
    void SetUp() override {
        query->setDatabaseName(QStringLiteral("Data_Base"));
        query->SQL().setText(FormsDatabase::VehicleQuery);
        // Posted rows stay in the query until a save applies them through the update object; this
        // is what makes UpdatesPending worth checking after each operation.
        query->setCachedUpdates(true);
        update->InsertSQL().Add(FormsDatabase::VehicleUpdateSql.at(0));
        update->ModifySQL().Add(FormsDatabase::VehicleUpdateSql.at(1));
        update->DeleteSQL().Add(FormsDatabase::VehicleUpdateSql.at(2));
        query->setUpdateObject(update.get());
        source->setDataSet(query.get());
        query->Open();
        mainTable = query.get();
        form = TForm::Create<DemoRecordForm>(nullptr, source.get());
        // Notes whether a transaction is open at the moment the hook runs, which tells a hook
        // called before the commit from one called after it.
        form->OnCommit = [this](bool deleting) { commits.append({deleting, db.database().InTransaction()}); };
        Application->OnException = [this](QObject*, const Exception& error) { errors.append(error.Message()); };
    }
    void TearDown() override {
        // The form goes first, while the data source and the query behind its controls still
        // exist; those are freed later, with the members of the fixture.
        form->Free();
        GuiTest::TearDown();
    }

    // Queues what the user does in the next modal record window, once it is the active one.
    void WhenShown(std::function<void(DemoRecordForm&)> script) {
        // The script is moved into the queued lambda because WhenShown returns long before the
        // window appears. An ASSERT leaves only the function it stands in, so a window that never
        // becomes active skips its script, records a failure and lets the test body go on.
        modals.Expect<DemoRecordForm>([script = std::move(script)](DemoRecordForm& shown) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
            script(shown);
        });
    }

    // The column is pasted into the statement as text, so an expression such as TO_CHAR(...) works
    // as well. A code that is not in the table gives a null value, which the delete tests rely on.
    QVariant Stored(const QString& column, int code) {
        return db.value(QStringLiteral("SELECT %1 FROM TALIX.DEMO_VEICULO WHERE CODIGO = :c").arg(column),
                        {{QStringLiteral("c"), code}});
    }
    QString Field(const QString& name) const { return query->FieldByName(name)->AsString(); }
    // A failed Locate is recorded as a failure but ends only this helper; the test continues on
    // whatever row is current.
    void GoTo(int code) { ASSERT_TRUE(query->Locate(QStringLiteral("CODIGO"), code)); }

    // One call of the commit hook: {false, true} is a save seen inside an open transaction, {true,
    // true} a delete. The comparison and PrintTo let whole lists be compared and printed when they
    // differ.
    struct Commit {
        bool deleting;
        bool inTransaction;
        bool operator==(const Commit&) const = default;
        friend void PrintTo(const Commit& c, std::ostream* os) {
            *os << (c.deleting ? "delete" : "save") << (c.inTransaction ? " in" : " outside") << " a transaction";
        }
    };

    FormatSettingsScope format;
    // Members are destroyed in reverse order of declaration, so the database helper outlives the
    // query, and the query outlives the data source that points at it.
    FormsDatabase db;
    std::unique_ptr<TQuery> query = std::make_unique<TQuery>();
    std::unique_ptr<TUpdateSQL> update = std::make_unique<TUpdateSQL>();
    std::unique_ptr<TDataSource> source = std::make_unique<TDataSource>();
    DemoRecordForm* form = nullptr;
    TQuery* mainTable = nullptr;  // the list screen's own reference, which the operations take
    ScriptedMessages unexpectedBoxes;  // a test that expects a box scripts its own answers
    ScriptedModals modals;
    QList<Commit> commits;
    QStringList errors;
};

TEST_F(DetailGridTest, ANewVehicleTypedAndSavedWithCtrlSInsideTheFieldIsStoredInATransaction) {
    int plateChecks = 0;
    QString plateSeenByCheck;
    // The form's own handler is copied before it is replaced, and the wrapper calls the copy, so
    // an empty plate is still refused while the runs are counted.
    const TNotifyEvent check = form->edtPlaca->OnExit;
    form->edtPlaca->OnExit = [&](QObject* sender) {
        ++plateChecks;
        // Reads the field rather than the control, to show that the typed text was already in the
        // row when the check ran.
        plateSeenByCheck = Field(QStringLiteral("PLACA"));
        check(sender);
    };
    WhenShown([&](DemoRecordForm& shown) {
        EXPECT_EQ(QApplication::focusWidget(), shown.edtCodigo) << "the first field has the focus";
        Type(QStringLiteral("10"));
        Press(Qt::Key_Return);
        Press(Qt::Key_Return);  // the empty plate is refused on leaving it
        EXPECT_EQ(QApplication::focusWidget(), shown.edtPlaca);
        Type(QStringLiteral("XYZ9A87"));
        Press(Qt::Key_Return);
        Type(QStringLiteral("BAU REFRIGERADO"));
        Press(Qt::Key_Return);
        // The first Return left the description; this one passes over the capacity, which stays
        // empty, and reaches the date.
        Press(Qt::Key_Return);
        Type(QStringLiteral("15/12/2026"));
        Press(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), shown.DBMemo1);
        Type(QStringLiteral("linha 1"));
        Press(Qt::Key_Return);  // a new line in the memo, not the next field
        Type(QStringLiteral("linha 2"));
        shown.edtPlaca->setFocus();
        // Forgets the runs caused by the earlier moves, so that only those caused by Ctrl+S are
        // counted.
        plateChecks = 0;
        Press(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(shown.isVisible()) << "saved and closed";
    });
    ScriptedMessages messages({mrOk});
    form->NovoRegistro(mainTable);

    EXPECT_EQ(messages.Texts(), QStringList{"ATENÇÃO: Placa não informada!"});
    EXPECT_EQ(plateChecks, 1) << "the focused field's check runs once before the save";
    EXPECT_EQ(plateSeenByCheck, "XYZ9A87");
    EXPECT_EQ(errors, QStringList());
    // The hook ran once with the transaction still open, and the next check shows that the
    // transaction was closed afterwards.
    EXPECT_EQ(commits, (QList<Commit>{{false, true}}));
    EXPECT_FALSE(db.database().InTransaction());
    EXPECT_EQ(Stored("PLACA", 10), "XYZ9A87");
    EXPECT_EQ(Stored("DESCRICAO", 10), "BAU REFRIGERADO");
    EXPECT_EQ(Stored("TO_CHAR(DATA_CADASTRO, 'DD/MM/YYYY')", 10), "15/12/2026");
    EXPECT_EQ(Stored("OBSERVACAO", 10), "linha 1\nlinha 2");
    EXPECT_EQ(query->State(), dsBrowse);
    EXPECT_FALSE(query->UpdatesPending());
}

TEST_F(DetailGridTest, AFailedSaveRollsBackKeepsTheWindowAndTheRowInEditAndAnotherSaveWritesIt) {
    WhenShown([&](DemoRecordForm& shown) {
        Type(QStringLiteral("1"));  // vehicle 1 exists: the insert breaks the key
        Press(Qt::Key_Return);
        Type(QStringLiteral("NEW1A11"));
        Press(Qt::Key_S, Qt::ControlModifier);

        // The refused insert does not surface in the script; it arrives in the application's
        // handler as Oracle's unique key error.
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains("ORA-00001")) << errors[0].toStdString();
        EXPECT_TRUE(shown.isVisible());
        // The row had already been posted into the query when the database refused it, so it
        // returns in edit and not in insert. It is still a new row for the table: the later save
        // has to insert vehicle 11 and leave vehicle 1 alone.
        EXPECT_EQ(query->State(), dsEdit);
        EXPECT_FALSE(db.database().InTransaction());
        EXPECT_EQ(Stored("PLACA", 1), "ABC1D23");

        Press(Qt::Key_Escape);  // the pending row still asks; Yes fails the same way
        EXPECT_TRUE(shown.isVisible());
        EXPECT_EQ(errors.size(), 2);
        EXPECT_EQ(query->State(), dsEdit);

        shown.edtCodigo->setFocus();
        shown.edtCodigo->selectAll();
        Type(QStringLiteral("11"));
        // The 11 is still in the focused editor when the button is clicked. The save must fetch it
        // from there, or the insert would break on code 1 again.
        shown.B_Grava->click();
        EXPECT_FALSE(shown.isVisible());
    });
    ScriptedMessages messages({mrYes});
    form->NovoRegistro(mainTable);

    // Only Escape asked a question. The two errors come from Ctrl+S and from the Yes given to that
    // question; the last save adds none.
    EXPECT_EQ(messages.Texts(), QStringList{SaveQuestion});
    EXPECT_EQ(errors.size(), 2);
    EXPECT_EQ(Stored("PLACA", 11), "NEW1A11");
    EXPECT_EQ(Stored("PLACA", 1), "ABC1D23");
    EXPECT_FALSE(query->UpdatesPending());
    EXPECT_EQ(commits, (QList<Commit>{{false, true}})) << "the hook runs only once the row is written";
}

TEST_F(DetailGridTest, ATransactionOpenBeforeTheSaveIsCommittedWithIt) {
    // The update of vehicle 2 is left uncommitted, so it can become permanent only through the
    // commit that the form makes for vehicle 1.
    db.database().StartTransaction();
    db.exec(QStringLiteral("UPDATE TALIX.DEMO_VEICULO SET DESCRICAO = 'ANTES' WHERE CODIGO = 2"));
    GoTo(1);
    WhenShown([&](DemoRecordForm&) {
        // Two Returns lead from the code over the plate to the description; vehicle 1 has a plate,
        // so its check lets the focus pass. End puts the cursor behind the text, so the typed part
        // is appended.
        Press(Qt::Key_Return);
        Press(Qt::Key_Return);
        Press(Qt::Key_End);
        Type(QStringLiteral(" II"));
        Press(Qt::Key_S, Qt::ControlModifier);
    });
    form->AlteraRegistro(mainTable);

    EXPECT_FALSE(db.database().InTransaction());
    db.database().StartTransaction();
    db.database().Rollback();  // nothing of the earlier transaction is left to undo
    EXPECT_EQ(Stored("DESCRICAO", 2), "ANTES");
    EXPECT_EQ(Stored("DESCRICAO", 1), "CARRETA FRIGORIFICA II");
}

TEST_F(DetailGridTest, ClosingAChangedRecordAsksAndYesSavesWhileNoDiscards) {
    const struct {
        int answer;
        // The order of the cases matters: No leaves TRUCK BAU in place, so the Yes case starts
        // from the same text and ends with TRUCK BAU 2. The other way round, the second run would
        // start from changed data.
        QString stored;
    } cases[] = {{mrNo, "TRUCK BAU"}, {mrYes, "TRUCK BAU 2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        GoTo(2);
        WhenShown([&](DemoRecordForm& shown) {
            shown.edtDescricao->setFocus();
            // With false the cursor moves to the end without selecting, so the typing adds to the
            // text and does not replace it.
            shown.edtDescricao->end(false);
            Type(QStringLiteral(" 2"));
            Press(Qt::Key_Escape);
            EXPECT_FALSE(shown.isVisible());
        });
        ScriptedMessages messages({c.answer});
        form->AlteraRegistro(mainTable);

        EXPECT_EQ(messages.Texts(), QStringList{SaveQuestion});
        EXPECT_EQ(Stored("DESCRICAO", 2), c.stored);
        // The query's own row must agree with the table: put back after No, kept after Yes,
        // without reopening the query.
        EXPECT_EQ(Field("DESCRICAO"), c.stored);
        EXPECT_EQ(query->State(), dsBrowse);
        EXPECT_FALSE(query->UpdatesPending());
    }
}

TEST_F(DetailGridTest, CancelOnTheQuestionKeepsTheWindowOpenWithTheTypedValues) {
    GoTo(2);
    WhenShown([&](DemoRecordForm& shown) {
        shown.edtDescricao->setFocus();
        shown.edtDescricao->selectAll();
        Type(QStringLiteral("OUTRA"));
        QTest::mouseClick(shown.B_Sair, Qt::LeftButton);
        EXPECT_TRUE(shown.isVisible());
        EXPECT_EQ(shown.edtDescricao->text(), "OUTRA");
        // Cancel gives up only the closing. The typed text has reached the field and stays there,
        // and the row remains in edit.
        EXPECT_EQ(Field("DESCRICAO"), "OUTRA");
        EXPECT_EQ(query->State(), dsEdit);
        EXPECT_EQ(QApplication::focusWidget(), shown.edtDescricao);
    });  // the window still open is closed after the script: No
    // Answers are used in the order of the questions: Cancel for the click on B_Sair, No for the
    // closing that follows the script.
    ScriptedMessages messages({mrCancel, mrNo});
    form->AlteraRegistro(mainTable);

    EXPECT_EQ(messages.Texts(), (QStringList{SaveQuestion, SaveQuestion}));
    EXPECT_EQ(Stored("DESCRICAO", 2), "TRUCK BAU");
}

TEST_F(DetailGridTest, ANewRowWithDefaultsAsksOnClosingAndAnAllNullOneClosesSilently) {
    // A value set by the dataset's own handler is enough to make the new row count as filled, so
    // Escape asks although the user typed nothing.
    query->AfterInsert = [](TDataSet* dataSet) { dataSet->FieldByName(QStringLiteral("CODIGO"))->setAsInteger(99); };
    WhenShown([](DemoRecordForm&) { Press(Qt::Key_Escape); });
    {
        // The block limits the life of this answer. The second insert below has none prepared, so
        // it must close without a question.
        ScriptedMessages messages({mrNo});
        form->NovoRegistro(mainTable);
        EXPECT_EQ(messages.Texts(), QStringList{SaveQuestion});
    }
    query->AfterInsert = nullptr;
    WhenShown([](DemoRecordForm& shown) {
        Press(Qt::Key_Escape);
        EXPECT_FALSE(shown.isVisible());
    });
    form->NovoRegistro(mainTable);

    EXPECT_EQ(query->RowCount(), 3) << "neither new row stays";
    EXPECT_EQ(query->State(), dsBrowse);
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM TALIX.DEMO_VEICULO").toInt(), 3);
}

TEST_F(DetailGridTest, InsertSavesTheRowAndStartsAFreshOneWithTheShowHandlerRunAgain) {
    WhenShown([&](DemoRecordForm& shown) {
        Type(QStringLiteral("20"));
        Press(Qt::Key_Return);
        Type(QStringLiteral("NOV2A22"));
        Press(Qt::Key_Return);
        // Pressed in the description, so the focus found on the code field afterwards must come
        // from the show handler and not from where the user was.
        Press(Qt::Key_Insert);
        EXPECT_TRUE(shown.isVisible());
        EXPECT_EQ(query->State(), dsInsert);
        EXPECT_TRUE(query->FieldByName(QStringLiteral("CODIGO"))->IsNull());
        EXPECT_EQ(QApplication::focusWidget(), shown.edtCodigo) << "the show handler focused the first field";
        Press(Qt::Key_Escape);  // nothing typed in the fresh row: no question
    });
    form->NovoRegistro(mainTable);

    EXPECT_EQ(Stored("PLACA", 20), "NOV2A22");
    // The three original vehicles and number 20 remain; the fresh row was dropped by Escape and
    // never reached the commit hook.
    EXPECT_EQ(query->RowCount(), 4);
    EXPECT_EQ(commits.size(), 1);
}

// A grid and a crowd of buttons beyond the 512 a fixed table would hold.
void AddGridAndButtons(DemoRecordForm& form, TDataSource* source, int buttons) {
    auto* grid = new TDBGrid(form.Body);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setDataSource(source);
    for (int i = 0; i < buttons; ++i)
        new TSpeedButton(form.Body);
}

// Totals of the states that a read-only display switches, small enough to compare before, during
// and after it.
struct SwitchedStates {
    int enabledButtons = 0, enabledItems = 0, readOnlyGrids = 0;
    bool operator==(const SwitchedStates&) const = default;
};

// Each true state adds 1 to its total, and components of other kinds are passed over. The totals
// tell how many are on but not which, so the tests also check single buttons and items by name.
SwitchedStates StatesOf(const TForm& form) {
    SwitchedStates states;
    for (QObject* component : form.Components()) {
        if (auto* button = qobject_cast<TSpeedButton*>(component))
            states.enabledButtons += button->Enabled();
        else if (auto* item = qobject_cast<TMenuItem*>(component))
            states.enabledItems += item->Enabled();
        else if (auto* grid = qobject_cast<TDBGrid*>(component))
            states.readOnlyGrids += grid->ReadOnly();
    }
    // Returned by value, so a total taken before an operation stays as it was while the form
    // changes.
    return states;
}

void PrintTo(const SwitchedStates& s, std::ostream* os) {
    *os << "{buttons enabled " << s.enabledButtons << ", items enabled " << s.enabledItems << ", read-only grids "
        << s.readOnlyGrids << "}";
}

TEST_F(DetailGridTest, WithoutChangePermissionTheFormIsReadOnlyClosesWithoutAskingAndTheNextNewRecordRestoresIt) {
    AddGridAndButtons(*form, source.get(), 600);
    form->Exclui1->SetEnabled(false);  // an earlier state that must come back as it was
    const SwitchedStates before = StatesOf(*form);
    // The 600 added buttons and three of the form's own make 603. Exclui1 is already off and is
    // not among the 6 items, and the grid still accepts changes.
    ASSERT_EQ(before, (SwitchedStates{603, 6, 0}));
    db.setPermissions(0, 1, 0);
    GoTo(2);
    // Both displays run this same script, so the second one must look exactly like the first.
    const auto readOnlyDisplay = [&](DemoRecordForm& shown) {
        EXPECT_EQ(StatesOf(shown), (SwitchedStates{1, 1, 1})) << "only B_Sair and Sair1 stay on";
        EXPECT_TRUE(shown.B_Sair->Enabled());
        EXPECT_TRUE(shown.Sair1->Enabled());
        shown.edtDescricao->setFocus();
        Type(QStringLiteral("XX"));
        Press(Qt::Key_S, Qt::ControlModifier);  // switched off
        Press(Qt::Key_Escape);
        EXPECT_FALSE(shown.isVisible()) << "closed without a question";
    };
    WhenShown(readOnlyDisplay);
    form->AlteraRegistro(mainTable);
    // By now the controls are already switched off. Taking their states down again here would
    // record them as off, and the new record further down could not bring the earlier ones back.
    WhenShown(readOnlyDisplay);  // a second read-only display in a row
    form->AlteraRegistro(mainTable);

    EXPECT_EQ(Field("DESCRICAO"), "TRUCK BAU") << "the edit was cancelled";
    EXPECT_EQ(query->State(), dsBrowse);
    EXPECT_FALSE(query->UpdatesPending());
    EXPECT_EQ(Stored("DESCRICAO", 2), "TRUCK BAU");
    EXPECT_TRUE(commits.isEmpty());

    WhenShown([&](DemoRecordForm& shown) {
        // Restoring means returning each control to its former state and not switching everything
        // on, which is why Exclui1 must still be off.
        EXPECT_EQ(StatesOf(shown), before);
        EXPECT_FALSE(shown.Exclui1->Enabled());
        EXPECT_EQ(QApplication::focusWidget(), shown.edtCodigo) << "the show handler is back";
        Type(QStringLiteral("30"));
        Press(Qt::Key_Escape);  // a new row without change permission: no question either
    });
    form->NovoRegistro(mainTable);
    EXPECT_EQ(query->RowCount(), 3) << "the unsaved new row is dropped";
    EXPECT_EQ(StatesOf(*form), before);
}

TEST_F(DetailGridTest, ConsultaSwitchesNovoAndGravaOffAndBackToTheStatesOfTheirMenuItems) {
    // Only the menu item is switched off here, yet B_Novo is expected off after the consultation:
    // the buttons come back with the state of their menu items, and B_Grava comes back on because
    // Grava1 was on.
    form->Novo1->SetEnabled(false);
    GoTo(1);
    WhenShown([](DemoRecordForm& shown) {
        for (bool enabled : {shown.B_Novo->Enabled(), shown.B_Grava->Enabled(), shown.Novo1->Enabled(),
                             shown.Grava1->Enabled()})
            EXPECT_FALSE(enabled);
        EXPECT_TRUE(shown.B_Sair->Enabled());
        Press(Qt::Key_Escape);
    });
    form->ConsultaRegistro(mainTable);

    EXPECT_FALSE(form->B_Novo->Enabled());
    EXPECT_FALSE(form->Novo1->Enabled());
    EXPECT_TRUE(form->B_Grava->Enabled());
    EXPECT_TRUE(form->Grava1->Enabled());
    EXPECT_EQ(query->State(), dsBrowse);
}

TEST_F(DetailGridTest, ExcluiDeletesOnlyOnAYesGivenOrAnswered) {
    const struct {
        bool ask;
        // Counts as the answer only when no question is asked, and then mrYes alone deletes; mrOk
        // is treated like mrNo.
        int retorno;
        // Empty where no question may appear, which is different from an answer of No.
        std::optional<int> answer;
        bool deleted;
    } cases[] = {
        {true, mrYes, mrNo, false},   // the answer replaces whatever was passed
        {true, mrNo, mrYes, true},
        {false, mrYes, {}, true},
        {false, mrNo, {}, false},
        {false, mrOk, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ask " << c.ask << ", retorno " << c.retorno);
        // A former case may have deleted vehicle 2 or left it, so it is removed and inserted
        // again; inserting alone would break the key when it is still there. Closing and opening
        // the query then makes it read the new row.
        db.exec(QStringLiteral("DELETE FROM TALIX.DEMO_VEICULO WHERE CODIGO = 2"));
        db.exec(QStringLiteral("INSERT INTO TALIX.DEMO_VEICULO (CODIGO, PLACA) VALUES (2, 'DEF4G56')"));
        query->Close();
        query->Open();
        GoTo(2);
        commits.clear();
        // Starts without answers and gets one only if the case expects a question.
        ScriptedMessages messages;
        if (c.answer)
            messages.Answer(*c.answer);
        form->ExcluiRegistro(mainTable, c.ask, c.retorno);

        EXPECT_EQ(messages.Texts(), c.ask ? QStringList{DeleteQuestion} : QStringList());
        EXPECT_EQ(Stored("CODIGO", 2).isNull(), c.deleted);
        // The open query must agree with the table without being reopened: the row is gone after a
        // delete and still found otherwise.
        EXPECT_EQ(query->Locate(QStringLiteral("CODIGO"), 2), !c.deleted);
        EXPECT_EQ(commits, (c.deleted ? QList<Commit>{{true, true}} : QList<Commit>()));
        EXPECT_FALSE(query->UpdatesPending());
        EXPECT_FALSE(db.database().InTransaction());
    }
}

TEST_F(DetailGridTest, AFailedDeleteRollsBackAndTheRowIsBackInTheQuery) {
    // Vehicle 3 is used because trips refer to it, so the database refuses to delete it.
    GoTo(3);
    try {
        form->ExcluiRegistro(mainTable, false, mrYes);
        ADD_FAILURE() << "the delete of a vehicle with trips succeeded";
    } catch (const EDatabaseError& error) {
        // Error 2292 is Oracle's refusal to delete a row that others refer to. No window is
        // involved here, so the exception comes straight to the caller and not to the list of
        // errors.
        EXPECT_EQ(error.ErrorCode(), 2292) << error.Message().toStdString();
    }
    EXPECT_FALSE(db.database().InTransaction());
    // Ending the transaction is not enough, because the delete was also held in the query. It must
    // be withdrawn there too for the row to be found again.
    EXPECT_FALSE(query->UpdatesPending());
    EXPECT_EQ(query->RowCount(), 3);
    EXPECT_TRUE(query->Locate(QStringLiteral("CODIGO"), 3));
    EXPECT_EQ(Stored("PLACA", 3), "HIJ7K89");
}

TEST_F(DetailGridTest, AFieldWhoseCheckFailsStopsTheSaveAndGetsTheFocusBack) {
    WhenShown([&](DemoRecordForm& shown) {
        Type(QStringLiteral("12"));
        Press(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), shown.edtPlaca);
        // The save runs the focused field's check first, and the abort raised there ends it before
        // the row is posted. The message box takes the first answer.
        Press(Qt::Key_S, Qt::ControlModifier);

        EXPECT_TRUE(shown.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), shown.edtPlaca);
        EXPECT_EQ(query->State(), dsInsert) << "not even posted";
        EXPECT_TRUE(commits.isEmpty());
        EXPECT_EQ(errors, QStringList()) << "the check's abort is silent";

        Type(QStringLiteral("QQQ1A11"));
        Press(Qt::Key_Escape);  // the check passes now; the question is answered No
    });
    // OK closes the message about the plate and No drops the row when Escape asks.
    ScriptedMessages messages({mrOk, mrNo});
    form->NovoRegistro(mainTable);

    EXPECT_EQ(messages.Texts(), (QStringList{"ATENÇÃO: Placa não informada!", SaveQuestion}));
    EXPECT_TRUE(Stored("CODIGO", 12).isNull());
    EXPECT_EQ(query->RowCount(), 3);
}

TEST_F(DetailGridTest, CaptionsAndQuestionsFollowTheLanguageSwitch) {
    TsiLangDispatcher dispatcher;
    form->siLang_F_DetailGrid5->SetDispatcher(&dispatcher);
    // Index 3 gives the English texts and index 2 the Spanish ones, as the expected captions show.
    dispatcher.SetActiveLanguage(3);
    EXPECT_EQ(form->B_Novo->Caption(), "&New");
    EXPECT_EQ(form->B_Sair->Caption(), "E&xit");
    EXPECT_EQ(form->Adiciona1->text(), "&Adds");
    GoTo(1);
    // The No keeps vehicle 1 in the table even though mrYes is passed, since a question is asked.
    ScriptedMessages messages({mrNo});
    form->ExcluiRegistro(mainTable, true, mrYes);
    EXPECT_EQ(messages.Texts(), QStringList{"Do you delete record?"});
    dispatcher.SetActiveLanguage(2);
    EXPECT_EQ(form->B_Novo->Caption(), "&Nuevo");
    EXPECT_EQ(form->siLang_F_DetailGrid5->GetText("IDS_1"), "Desea gravar el registro?");
    // The dispatcher lives only as long as this test body, while the form is freed later in
    // TearDown, so the link is cut before the dispatcher goes.
    form->siLang_F_DetailGrid5->SetDispatcher(nullptr);
}

TEST_F(DetailGridTest, ATitleClickSortsTheGridsQueryAndAddsTheWhereMarkerWheneverNoSortMarkerWasFound) {
    auto* grid = new TDBGrid(form->Body);
    grid->setDataSource(source.get());
    // The text has a marker for WHERE but none for ORDER BY. The click finds no sort marker and
    // appends both, so the WHERE marker stands twice in the expected lines.
    query->SQL().setText("SELECT CODIGO, DESCRICAO FROM TALIX.DEMO_VEICULO\n/* Clausula WHERE */");
    query->Open();
    ASSERT_EQ(grid->Columns().Count(), 2);
    // Column 1 is DESCRICAO, the second of the two selected fields, and its name becomes the
    // quoted sort column.
    form->CliqueTitulo(grid->Columns()[1]);

    EXPECT_EQ(query->SQL().Lines(),
              (QStringList{"SELECT CODIGO, DESCRICAO FROM TALIX.DEMO_VEICULO", "/* Clausula WHERE */",
                           "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"DESCRICAO\""}));
    // Sorting rewrites the statement, so the query must have been opened again for the rows below
    // to be read.
    ASSERT_TRUE(query->Active());
    QStringList order;
    for (query->First(); !query->Eof(); query->Next())
        order.append(Field("DESCRICAO"));
    // By description the vehicles come as 1, 3, 2, which differs from the order of their codes and
    // so shows that the sort took effect.
    EXPECT_EQ(order, (QStringList{"CARRETA FRIGORIFICA", "TOCO", "TRUCK BAU"}));
}

}  // namespace
