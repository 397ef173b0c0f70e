// The drop-down list of fixed texts, the insert/delete navigator and the control grid, over
// the fixture's two checks (Alpha, Beta).
#include "DBControlFixture.h"
#include "platform/dataset/TField.h"
#include "platform/ui/dbcontrols/DBComboBox.h"
#include "platform/ui/dbcontrols/DBCtrlGrid.h"
#include "platform/ui/dbcontrols/DBEdit.h"
#include "platform/ui/dbcontrols/DBNavigator.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

namespace {

using DBComboBoxTest = DBControlFixture;

TEST_F(DBComboBoxTest, ShowsTheEntryEqualToTheFieldAndNoneForAnotherText) {
    auto* box = Add<TDBComboBox>(QStringLiteral("NAME"));
    box->SetSorted(true);
    box->SetItems({QStringLiteral("Beta"), QStringLiteral("Alpha"), QStringLiteral("Gamma")});
    EXPECT_EQ(box->Text(), "Alpha");
    EXPECT_EQ(box->ItemIndex(), 0) << "entries are sorted";
    data.Next();
    EXPECT_EQ(box->Text(), "Beta");
    data.Edit();
    data.FieldByName(QStringLiteral("NAME"))->setAsString(QStringLiteral("alpha"));
    EXPECT_EQ(box->ItemIndex(), -1) << "no entry equals the text exactly";
}

TEST_F(DBComboBoxTest, PickingAnEntryWritesItThenRunsOnChangeButShowingARecordDoesNot) {
    auto* box = Add<TDBComboBox>(QStringLiteral("NAME"));
    box->SetItems({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
    QStringList seen;
    box->OnChange = [&](QObject*) { seen.append(data.FieldByName(QStringLiteral("NAME"))->AsString()); };
    data.Next();
    data.First();
    EXPECT_TRUE(seen.isEmpty());

    Focus(box);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(data.State(), dsEdit);
    EXPECT_EQ(Value(QStringLiteral("NAME")), "Beta");
    EXPECT_EQ(seen, QStringList{QStringLiteral("Beta")});
    EXPECT_TRUE(errors.isEmpty());
}

class ReadOnlyComboBoxTest : public DBControlFixture {
protected:
    ReadOnlyComboBoxTest() : DBControlFixture(false) {}
};

TEST_F(ReadOnlyComboBoxTest, APickOnADataSetThatCannotChangeIsRefused) {
    auto* box = Add<TDBComboBox>(QStringLiteral("NAME"));
    box->SetItems({QStringLiteral("Alpha"), QStringLiteral("Beta")});
    bool changed = false;
    box->OnChange = [&](QObject*) { changed = true; };
    Focus(box);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->Text(), "Alpha");
    EXPECT_EQ(data.State(), dsBrowse);
    EXPECT_FALSE(changed);
}

using DBNavigatorTest = DBControlFixture;

TEST_F(DBNavigatorTest, InsertsBeforeTheCurrentRecordAndDeletesWithoutAsking) {
    auto* navigator = Add<TDBNavigator>();
    navigator->setDataSource(&source);
    Focus(navigator->Button(nbInsert));
    data.Next();
    QTest::mouseClick(navigator->Button(nbInsert), Qt::LeftButton);
    EXPECT_EQ(data.State(), dsInsert);
    EXPECT_EQ(data.CurrentRow(), 1);
    data.FieldByName(QStringLiteral("NAME"))->setAsString(QStringLiteral("New"));
    data.Post();
    ASSERT_EQ(data.RowCount(), 3);

    QTest::mouseClick(navigator->Button(nbDelete), Qt::LeftButton);
    QTest::mouseClick(navigator->Button(nbDelete), Qt::LeftButton);
    QTest::mouseClick(navigator->Button(nbDelete), Qt::LeftButton);
    EXPECT_TRUE(data.IsEmpty());
    EXPECT_FALSE(navigator->Button(nbDelete)->isEnabled());
    EXPECT_TRUE(navigator->Button(nbInsert)->isEnabled());
    data.Close();
    EXPECT_FALSE(navigator->Button(nbInsert)->isEnabled());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(DBNavigatorTest, InsertKeepsTheTextStillBeingTypedIntoTheRecordItLeaves) {
    auto* name = Add<TDBEdit>(QStringLiteral("NAME"));
    auto* navigator = Add<TDBNavigator>();
    navigator->setDataSource(&source);
    Focus(name);
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Typed"));
    QTest::mouseClick(navigator->Button(nbInsert), Qt::LeftButton);  // the edit keeps the focus
    EXPECT_EQ(data.RowValue(1, data.FieldByName(QStringLiteral("NAME"))->Index()), "Typed");
}

class DBCtrlGridTest : public DBControlFixture {
protected:
    void SetUp() override {
        DBControlFixture::SetUp();
        grid = Add<TDBCtrlGrid>();
        grid->SetRowCount(3);
        grid->setFixedSize(300, 90);
        grid->setDataSource(&source);
        name = new TDBEdit(grid->Panel());
        name->setGeometry(5, 3, 120, 24);
        name->setDataSource(&source);
        name->setDataField(QStringLiteral("NAME"));
        kind = new TDBComboBox(grid->Panel());
        kind->setGeometry(130, 3, 80, 24);
        kind->SetItems({QStringLiteral("1"), QStringLiteral("2")});
        kind->setDataSource(&source);
        kind->setDataField(QStringLiteral("KIND"));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // A point inside the control's place in the grid's place `place`.
    QPoint At(int place, QWidget* control) const {
        return grid->PlaceRect(place).topLeft() + control->geometry().center();
    }

    TDBCtrlGrid* grid = nullptr;
    TDBEdit* name = nullptr;
    TDBComboBox* kind = nullptr;
};

TEST_F(DBCtrlGridTest, ThePanelStandsAtTheCurrentRecordAndOtherRecordsArePictured) {
    EXPECT_EQ(grid->Panel()->geometry(), grid->PlaceRect(0));
    data.Next();
    EXPECT_EQ(grid->Panel()->geometry(), grid->PlaceRect(1));
    EXPECT_EQ(name->text(), "Beta");

    // The first place shows Alpha's values where the panel's controls stand.
    const QImage picture = grid->grab().toImage();
    const QImage alpha = picture.copy(QRect(At(0, name) - QPoint(50, 8), QSize(100, 16)));
    const QImage empty = picture.copy(QRect(At(2, name) - QPoint(50, 8), QSize(100, 16)));
    EXPECT_NE(alpha, empty) << "a record's place shows its values, a place without a record nothing";
}

TEST_F(DBCtrlGridTest, AClickOnAnotherRecordPostsTheEditedOneMovesThereAndFocusesTheControl) {
    Focus(name);
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Alef"));
    QTest::mouseClick(grid, Qt::LeftButton, {}, At(1, name));
    EXPECT_EQ(data.CurrentRow(), 1);
    EXPECT_EQ(data.RowValue(0, data.FieldByName(QStringLiteral("NAME"))->Index()), "Alef");
    EXPECT_EQ(data.State(), dsBrowse);
    EXPECT_TRUE(name->hasFocus());
    EXPECT_EQ(name->text(), "Beta");

    QTest::mouseClick(grid, Qt::LeftButton, {}, At(2, name));  // no record there
    EXPECT_EQ(data.CurrentRow(), 1);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(DBCtrlGridTest, UpAndDownInAnEditMoveBetweenRecordsWhileTheDropDownListKeepsThem) {
    Focus(name);
    QTest::keyClick(name, Qt::Key_Down);
    EXPECT_EQ(data.CurrentRow(), 1);
    QTest::keyClick(name, Qt::Key_Down);
    EXPECT_EQ(data.CurrentRow(), 1) << "no record below the last";
    QTest::keyClick(name, Qt::Key_PageUp);
    EXPECT_EQ(data.CurrentRow(), 0);
    Focus(kind);
    QTest::keyClick(kind, Qt::Key_Down);
    EXPECT_EQ(data.CurrentRow(), 0);
    EXPECT_EQ(Value(QStringLiteral("KIND")).toInt(), 2) << "the list took the key";
}

TEST_F(DBCtrlGridTest, InsertAndDeleteActAsTheNavigatorsButtonsWhereTheControlLeavesTheKey) {
    Focus(name);
    data.Next();
    QTest::keyClick(name, Qt::Key_Insert);
    EXPECT_EQ(data.State(), dsInsert) << "Insert in an edit box";
    EXPECT_EQ(data.CurrentRow(), 1) << "before the current record";
    data.Cancel();
    name->setCursorPosition(0);
    QTest::keyClick(name, Qt::Key_Delete);
    EXPECT_EQ(data.RowCount(), 2) << "Delete in an edit box deletes a character, not the record";
    EXPECT_EQ(name->text(), "eta");
    data.Cancel();

    Focus(kind);
    QTest::keyClick(kind, Qt::Key_Delete);
    ASSERT_EQ(data.RowCount(), 1) << "Delete on a drop-down list deletes the record";
    EXPECT_EQ(data.FieldByName(QStringLiteral("NAME"))->AsString(), "Alpha");
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(data.IsEmpty());
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_TRUE(errors.isEmpty()) << "an empty list has nothing to delete";
}

TEST_F(DBCtrlGridTest, KeepsTheCurrentRecordInViewAndScrollsWithTheWheel) {
    for (int i = 0; i < 4; ++i) {
        data.Append();
        data.FieldByName(QStringLiteral("NAME"))->setAsString(QStringLiteral("Row %1").arg(i));
        data.Post();
    }
    EXPECT_EQ(data.CurrentRow(), 5);
    EXPECT_EQ(grid->TopRow(), 3);
    EXPECT_EQ(grid->PlaceOf(5), 2);
    data.First();
    EXPECT_EQ(grid->TopRow(), 0);
    QWheelEvent wheel(QPointF(10, 10), grid->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid, &wheel);
    EXPECT_EQ(grid->TopRow(), 2);
    EXPECT_FALSE(grid->Panel()->isVisible()) << "the current record scrolled out of view";
}

TEST_F(DBCtrlGridTest, WithoutRecordsThePanelWaitsInTheFirstPlaceAndTypingInsertsOne) {
    data.Delete();
    data.Delete();
    EXPECT_TRUE(grid->Panel()->isVisible());
    EXPECT_EQ(grid->Panel()->geometry(), grid->PlaceRect(0));
    Focus(name);
    QTest::keyClicks(name, QStringLiteral("First"));
    EXPECT_EQ(data.State(), dsInsert);
}

}  // namespace
