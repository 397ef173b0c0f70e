#include "DBControlFixture.h"
#include "platform/core/Conversions.h"
#include "platform/core/Exception.h"
#include "platform/dataset/TField.h"
#include "platform/ui/dbcontrols/DBDateEdit.h"
#include "platform/ui/dbcontrols/DBEdit.h"
#include "platform/ui/dbcontrols/DBMemo.h"
#include "platform/ui/dbcontrols/DBText.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QTableView>
#include <QTest>

namespace {

class DBEditTest : public DBControlFixture {
protected:
    void SetUp() override {
        DBControlFixture::SetUp();
        name = Add<TDBEdit>(QStringLiteral("NAME"));
        amount = Add<TDBEdit>(QStringLiteral("AMOUNT"));
        other = Add<TDBEdit>(QStringLiteral("ID"));
    }

    // Types into the edit, then leaves it with Tab.
    void TypeAndLeave(QWidget* edit, const QString& keys) {
        Focus(edit);
        QTest::keyClicks(edit, keys);
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    TDBEdit* name = nullptr;
    TDBEdit* amount = nullptr;
    TDBEdit* other = nullptr;
};

TEST_F(DBEditTest, ShowsTheCurrentRecordAndFollowsScrollingWritesAndClosing) {
    auto* text = Add<TDBText>(QStringLiteral("NAME"));
    EXPECT_EQ(name->text(), "Alpha");
    EXPECT_EQ(amount->text(), "10,5");
    EXPECT_EQ(text->text(), "Alpha");

    data.Next();
    EXPECT_EQ(name->text(), "Beta");
    EXPECT_EQ(amount->text(), "");

    data.Edit();
    data.FieldByName(QStringLiteral("NAME"))->setAsString(QStringLiteral("<b>Gamma</b>"));
    EXPECT_EQ(name->text(), "<b>Gamma</b>");
    EXPECT_EQ(text->text(), "<b>Gamma</b>");
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    data.Cancel();
    EXPECT_EQ(name->text(), "Beta");

    data.Close();
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(text->text(), "");
    data.Open();
    EXPECT_EQ(name->text(), "Alpha") << "the field is looked up again after a reopen";
    EXPECT_FALSE(name->isModified());
}

TEST_F(DBEditTest, TypingEditsTheRecordAndLeavingWritesTheFieldBeforeOnExitRuns) {
    QString seenByOnExit;
    name->OnExit = [&](QObject*) { seenByOnExit = Value(QStringLiteral("NAME")).toString(); };

    Focus(name);
    QTest::keyClicks(name, QStringLiteral("ZZ"));
    EXPECT_EQ(data.State(), dsEdit);
    EXPECT_EQ(Value(QStringLiteral("NAME")), "Alpha") << "nothing is written while typing";
    QTest::keyClick(name, Qt::Key_Tab);

    EXPECT_TRUE(amount->hasFocus());
    EXPECT_EQ(seenByOnExit, "AlphaZZ");
    EXPECT_TRUE(data.Modified());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(DBEditTest, AnEditOnlyShownAndPassedThroughLeavesTheRecordUnmodified) {
    data.Edit();
    Focus(name);
    QTest::keyClick(name, Qt::Key_Left);  // moving the caret changes nothing
    QTest::keyClick(name, Qt::Key_Tab);
    QTest::keyClick(amount, Qt::Key_Tab);
    ASSERT_EQ(data.State(), dsEdit);
    EXPECT_FALSE(data.Modified()) << "no field was written";
    data.Cancel();  // Post would too

    Focus(name);
    QTest::keyClick(name, Qt::Key_Tab);
    EXPECT_EQ(data.State(), dsBrowse) << "a browsing record is not even put into edit state";
}

TEST_F(DBEditTest, PostingWritesTheTextOfTheEditThatStillHasTheFocus) {
    Focus(amount);
    QTest::keyClick(amount, Qt::Key_Backspace);
    QTest::keyClicks(amount, QStringLiteral("75"));
    data.Post();

    EXPECT_EQ(Value(QStringLiteral("AMOUNT")), 10.75);
    EXPECT_EQ(amount->text(), "10,75");
    EXPECT_TRUE(data.UpdatesPending());
}

TEST_F(DBEditTest, TextThatIsNoNumberReachesTheErrorHandlerAndStopsThePost) {
    bool exitRan = false;
    amount->OnExit = [&](QObject*) { exitRan = true; };
    TypeAndLeave(amount, QStringLiteral("x"));

    EXPECT_EQ(errors, QStringList{"'10,5x' is not a valid floating point value"});
    EXPECT_FALSE(exitRan);
    EXPECT_TRUE(other->hasFocus()) << "the focus stays where the user moved it";
    EXPECT_EQ(amount->text(), "10,5x");
    EXPECT_THROW(data.Post(), EConvertError) << "the typed text is tried again, not lost";
    EXPECT_EQ(data.State(), dsEdit);
}

// The record form's way to save: it takes the exit handler away, takes the focus off the
// edit, runs the handler itself, and puts it back.
TEST_F(DBEditTest, LeavingWithTheExitHandlerTakenAwayWritesWithoutCallingIt) {
    int exits = 0;
    name->OnExit = [&](QObject*) { ++exits; };
    Focus(name);
    QTest::keyClicks(name, QStringLiteral("Q"));

    const TNotifyEvent detached = name->OnExit;
    name->OnExit = nullptr;
    form->SetActiveControl(nullptr);
    name->OnExit = detached;

    EXPECT_EQ(Value(QStringLiteral("NAME")), "AlphaQ");
    EXPECT_EQ(exits, 0);
}

TEST_F(DBEditTest, TypingIntoAnEmptyDataSetInsertsARecordHoldingTheText) {
    data.Close();
    MemoryDataSet empty({{QStringLiteral("NAME"), db::ColumnType::Text, 30}}, {});
    source.setDataSet(&empty);
    empty.Open();

    TypeAndLeave(name, QStringLiteral("New"));

    EXPECT_EQ(empty.State(), dsInsert);
    EXPECT_EQ(empty.FieldByName(QStringLiteral("NAME"))->AsString(), "New");
    source.setDataSet(nullptr);
}

TEST_F(DBEditTest, PastingIntoABrowsingRecordEditsItToo) {
    Focus(name);
    name->insert(QStringLiteral("!"));  // the path of a paste from the context menu
    data.Post();

    EXPECT_EQ(Value(QStringLiteral("NAME")), "Alpha!");
}

class ReadOnlyDataSetTest : public DBControlFixture {
protected:
    ReadOnlyDataSetTest() : DBControlFixture(false) {}
};

TEST_F(ReadOnlyDataSetTest, RefusesTypingAndPastingAndLeavesTheRecordAlone) {
    auto* name = Add<TDBEdit>(QStringLiteral("NAME"));
    auto* notes = Add<TDBMemo>(QStringLiteral("NOTES"));
    Focus(name);
    QTest::keyClicks(name, QStringLiteral("xy"));
    QTest::keyClick(name, Qt::Key_Backspace);
    name->insert(QStringLiteral("!"));
    Focus(notes);
    QTest::keyClicks(notes, QStringLiteral("xy"));
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClick(notes, Qt::Key_Tab);

    EXPECT_EQ(name->text(), "Alpha");
    EXPECT_EQ(notes->Text(), "first note");
    EXPECT_EQ(data.State(), dsBrowse);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(DBEditTest, MemoTakesEnterAsANewLineAndWritesItsTextOnLeaving) {
    auto* notes = Add<TDBMemo>(QStringLiteral("NOTES"));
    EXPECT_EQ(notes->Text(), "first note");
    data.Next();
    EXPECT_EQ(notes->Text(), "");

    Focus(notes);
    QTest::keyClicks(notes, QStringLiteral("one"));
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, QStringLiteral("two"));
    QTest::keyClick(notes, Qt::Key_Tab);

    EXPECT_FALSE(notes->hasFocus());
    EXPECT_EQ(Value(QStringLiteral("NOTES")), "one\ntwo");
    EXPECT_TRUE(data.FieldByName(QStringLiteral("NOTES"))->Modified());
}

class DBDateEditTest : public DBControlFixture {
protected:
    void SetUp() override {
        DBControlFixture::SetUp();
        day = Add<TcxDBDateEdit>(QStringLiteral("DAY"));
        next = Add<TDBEdit>(QStringLiteral("NAME"));
    }
    void Retype(const QString& keys) {
        Focus(day);
        day->selectAll();
        QTest::keyClick(day, Qt::Key_Delete);
        QTest::keyClicks(day, keys);
        QTest::keyClick(day, Qt::Key_Tab);
    }

    TcxDBDateEdit* day = nullptr;
    TDBEdit* next = nullptr;
};

TEST_F(DBDateEditTest, ADateTypedComesBackAsTheSameText) {
    EXPECT_EQ(day->text(), "02/01/2026");
    Retype(QStringLiteral("15/12/2026"));
    data.Post();
    data.Next();
    data.First();

    EXPECT_EQ(data.FieldByName(QStringLiteral("DAY"))->AsDateTime(), datetime::EncodeDate(2026, 12, 15));
    EXPECT_EQ(day->text(), "15/12/2026");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(DBDateEditTest, ShowsTheDayWithoutTheTimeOfDay) {
    data.Edit();
    data.FieldByName(QStringLiteral("DAY"))->setAsDateTime(datetime::EncodeDate(2026, 5, 6) + 0.5);
    EXPECT_EQ(day->text(), "06/05/2026");
}

TEST_F(DBDateEditTest, AnEmptyBoxWritesNull) {
    Retype(QString());
    EXPECT_TRUE(data.FieldByName(QStringLiteral("DAY"))->IsNull());
    EXPECT_EQ(data.State(), dsEdit);
}

TEST_F(DBDateEditTest, ADayThatDoesNotExistIsReportedAndNotWritten) {
    Retype(QStringLiteral("31/02/2026"));
    EXPECT_EQ(errors, QStringList{"'31/02/2026' is not a valid date"});
    EXPECT_EQ(data.FieldByName(QStringLiteral("DAY"))->AsDateTime(), datetime::EncodeDate(2026, 1, 2));
}

TEST_F(DBDateEditTest, OnlyDigitsAndTheDateSeparatorCanBeTyped) {
    Retype(QStringLiteral("1a5/0x3/2026"));
    EXPECT_EQ(day->text(), "15/03/2026");
}

TEST_F(DBDateEditTest, ADayPickedInTheCalendarGoesIntoTheBox) {
    Focus(day);
    day->DropDownAction()->trigger();
    auto* calendar = day->findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 1, 2));
    calendar->setSelectedDate(QDate(2026, 3, 4));
    QTest::keyClick(calendar->findChild<QTableView*>(), Qt::Key_Return);
    ProcessPendingEvents();

    EXPECT_EQ(day->findChild<QCalendarWidget*>(), nullptr) << "the calendar closes when a day is picked";
    EXPECT_EQ(day->text(), "04/03/2026");
    data.Post();
    EXPECT_EQ(data.FieldByName(QStringLiteral("DAY"))->AsDateTime(), datetime::EncodeDate(2026, 3, 4));
}

}  // namespace
