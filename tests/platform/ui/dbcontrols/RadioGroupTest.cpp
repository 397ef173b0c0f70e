/*
 * Checks radio groups, first the plain one, whose choice is an item index, then the one bound to a
 * field, whose items each carry a value. In the bound group the field decides which item is
 * checked, and a click travels the other way: the item's value is written to the record, then
 * OnClick runs. Where the record refuses the change, the choice goes back and OnClick stays
 * silent. Buttons are reached as child widgets, so the tests act through real mouse and key
 * events.
 */
#include "DBControlFixture.h"
#include "platform/dataset/TField.h"
#include "platform/ui/dbcontrols/DBRadioGroup.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>

namespace {

// Relies on the buttons being found in item order; an index past the last one gives a null
// pointer.
QRadioButton* Button(QWidget* group, int index) { return group->findChildren<QRadioButton*>().value(index); }

// The item must exist, as the button's height is read. The click lands 5 pixels from the left edge
// because a radio button ignores clicks beyond its indicator and text, where the centre of a wide
// button may lie.
void Click(QWidget* group, int index) {
    QRadioButton* button = Button(group, index);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
}

class RadioGroupTest : public DBControlFixture {};

TEST_F(RadioGroupTest, ItemsFillTheColumnsOneAfterTheOther) {
    auto* group = Add<TcxRadioGroup>();
    group->setColumns(2);
    group->setItems({"a", "b", "c", "d", "e"});
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));

    // Five items in two columns make three rows: a, b, c on the left and d, e on the right, so d
    // is level with a and e with b. Positions are read only after the window is shown, once the
    // layout has placed the buttons.
    auto at = [&](int index) { return Button(group, index)->geometry().topLeft(); };
    EXPECT_EQ(at(0).x(), at(2).x());
    EXPECT_LT(at(0).y(), at(1).y());
    EXPECT_LT(at(1).y(), at(2).y());
    EXPECT_EQ(at(3).y(), at(0).y());
    EXPECT_EQ(at(4).y(), at(1).y());
    EXPECT_GT(at(3).x(), at(0).x());
    EXPECT_EQ(group->Items(), QStringList({"a", "b", "c", "d", "e"}));
}

TEST_F(RadioGroupTest, OnClickRunsWhenTheUserPicksAnotherItemOnly) {
    auto* group = Add<TcxRadioGroup>();
    group->setColumns(2);
    group->setItems({"Todas", "Última por Placa (Equipamento)"});
    QList<int> clicked;
    group->OnClick = [&](QObject* sender) { clicked.append(qobject_cast<TcxRadioGroup*>(sender)->ItemIndex()); };
    group->setItemIndex(1);
    Focus(Button(group, 1));

    // Of the two clicks only the first changes the choice, from 1 to 0, so it alone is reported.
    // Moving back to 1 in code is silent, and the Left key then gives the second 0.
    Click(group, 0);
    Click(group, 0);
    group->setItemIndex(1);
    Focus(Button(group, 1));
    QTest::keyClick(Button(group, 1), Qt::Key_Left);  // the arrow keys move the choice as well

    EXPECT_EQ(clicked, QList<int>({0, 0}));
    EXPECT_EQ(group->ItemIndex(), 0);
    group->setItemIndex(-1);
    EXPECT_FALSE(Button(group, 0)->isChecked());
    EXPECT_FALSE(Button(group, 1)->isChecked());
}

// As clerks use it: Down and Right go to the next item, Up and Left to the one before, in the
// items' order whatever the columns, the last followed by the first; each move is a pick.
TEST_F(RadioGroupTest, TheArrowKeysMoveTheChoiceInItemOrderRoundTheGroup) {
    auto* group = Add<TcxRadioGroup>();
    group->setColumns(2);
    group->setItems({"a", "b", "c"});
    QList<int> clicked;
    group->OnClick = [&](QObject*) { clicked.append(group->ItemIndex()); };
    group->setItemIndex(0);
    Focus(Button(group, 0));
    const struct {
        Qt::Key key;
        int expected;
    } presses[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Right, 0}, {Qt::Key_Up, 2}, {Qt::Key_Left, 1}};
    for (const auto& press : presses) {
        // The key goes to whichever button has the focus, so each press starts from where the last
        // one left the choice. The second Down goes from b to c, across the column break, and
        // Right then wraps from c to a.
        QTest::keyClick(QApplication::focusWidget(), press.key);
        EXPECT_EQ(group->ItemIndex(), press.expected) << "after key " << press.key;
        EXPECT_TRUE(Button(group, press.expected)->isChecked());
        EXPECT_EQ(QApplication::focusWidget(), Button(group, press.expected)) << "the focus follows the choice";
    }
    EXPECT_EQ(clicked, QList<int>({1, 2, 0, 2, 1}));
}

class DBRadioGroupTest : public DBControlFixture {
protected:
    void SetUp() override {
        DBControlFixture::SetUp();
        group = Add<TcxDBRadioGroup>();
        group->setColumns(3);
        // Values are deliberately unlike positions: Truk is item 0 with value 2 and Carreta item 1
        // with value 1, so mixing up index and value fails a test.
        group->AddItem(QStringLiteral("Truk"), 2);
        group->AddItem(QStringLiteral("Carreta"), 1);
        group->AddItem(QStringLiteral("Outros"), 3);
        group->setDataSource(&source);
        group->setDataField(QStringLiteral("KIND"));
    }
    // Leaves the record in edit without posting, so the group must follow the written value at
    // once and a later Cancel can take it back.
    void SetKind(const QVariant& kind) {
        data.Edit();
        data.FieldByName(QStringLiteral("KIND"))->setValue(kind);
    }

    TcxDBRadioGroup* group = nullptr;
};

TEST_F(DBRadioGroupTest, ChecksTheItemWhoseValueTheFieldHolds) {
    // A number matches whether given as 1, 2.0 or the text "3"; a value no item has and a null
    // both leave nothing checked.
    const struct {
        QVariant kind;
        int item;
    } cases[] = {{1, 1}, {2.0, 0}, {QStringLiteral("3"), 2}, {7, -1}, {QVariant(), -1}};
    for (const auto& c : cases) {
        SetKind(c.kind);
        EXPECT_EQ(group->ItemIndex(), c.item) << "KIND " << c.kind.toString().toStdString();
    }
    // Cancel restores the first record's KIND of 1, which is item 1; the next record holds 2,
    // which is item 0.
    data.Cancel();
    EXPECT_EQ(group->ItemIndex(), 1);
    data.Next();
    EXPECT_EQ(group->ItemIndex(), 0);
}

TEST_F(DBRadioGroupTest, AClickWritesTheItemsValueThenRunsOnClick) {
    QVariant seenByOnClick;
    group->OnClick = [&](QObject*) { seenByOnClick = Value(QStringLiteral("KIND")); };
    Focus(Button(group, 1));
    Click(group, 2);

    EXPECT_EQ(data.State(), dsEdit);
    EXPECT_EQ(Value(QStringLiteral("KIND")), 3.0);
    EXPECT_EQ(seenByOnClick, 3.0);
    EXPECT_EQ(group->ItemIndex(), 2);
}

class ReadOnlyRadioGroupTest : public DBControlFixture {
protected:
    ReadOnlyRadioGroupTest() : DBControlFixture(false) {}
};

TEST_F(ReadOnlyRadioGroupTest, AClickOnARecordThatCannotChangeIsUndone) {
    auto* group = Add<TcxDBRadioGroup>();
    group->AddItem(QStringLiteral("Truk"), 2);
    group->AddItem(QStringLiteral("Carreta"), 1);
    group->setDataSource(&source);
    group->setDataField(QStringLiteral("KIND"));
    bool clicked = false;
    group->OnClick = [&](QObject*) { clicked = true; };
    Focus(Button(group, 1));
    // KIND is 1, so Carreta is checked before the click on Truk. The record stays in browse state,
    // and the check must return to Carreta.
    Click(group, 0);

    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_TRUE(Button(group, 1)->isChecked());
    EXPECT_EQ(data.State(), dsBrowse);
    EXPECT_FALSE(clicked);
}

}  // namespace
