/*
 * Checks how a form derived from TF_Single_Form5 treats Enter and Esc in line edits, a memo and a
 * grid. SingleScreen supplies the controls and counts the calls to its exit handler and close
 * query. The fixture opens its query, shows it and waits until it is active before the tests send
 * keys, so focus and data are ready from the first step.
 */
#include "forms/C_Form5.h"
#include "forms/support/FormsDatabase.h"
#include "platform/dataset/TDataSource.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/controls/CustomMemo.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/grid/TDBGrid.h"
#include "support/GuiTest.h"
#include "support/QtPrinters.h"

#include <QTest>
#include <QVBoxLayout>

namespace {

// A simple screen with two edits, a memo and a grid over the vehicles, whose exit button
// has a handler of its own that still closes through the base.
class SingleScreen : public TF_Single_Form5 {
public:
    // The controls are created with the form as owner. The query is only set up here; the fixture
    // opens it, after its database member has been constructed.
    explicit SingleScreen(QWidget* owner) : TF_Single_Form5(owner) {
        First = new TEdit(this);
        Second = new TEdit(this);
        Memo = new TMemo(this);
        Vehicles = new TQuery(this);
        Vehicles->setDatabaseName(QStringLiteral("Data_Base"));
        Vehicles->SQL().setText(FormsDatabase::VehicleQuery);
        Source = new TDataSource(this);
        Source->setDataSet(Vehicles);
        Grid = new TDBGrid(this);
        Grid->setDataSource(Source);
        // The casts give the braced list a single element type, which the range-for needs. The
        // order here is the order in the layout.
        for (QWidget* control : {static_cast<QWidget*>(First), static_cast<QWidget*>(Second),
                                 static_cast<QWidget*>(Memo), static_cast<QWidget*>(Grid)})
            ClientLayout()->addWidget(control);
        // Records the characters that reach the edit's key handler, which lets a test tell a
        // swallowed Enter from one that was handled.
        First->OnKeyPress = [this](QObject*, QChar& key) { firstKeys.append(key); };
    }

    // Counts first, then lets the base do the closing; without the base call the window would stay
    // open.
    void B_SairClick(QObject* sender) override {
        ++sairClicks;
        TF_Single_Form5::B_SairClick(sender);
    }

    TEdit* First;
    TEdit* Second;
    TMemo* Memo;
    TQuery* Vehicles;
    TDataSource* Source;
    TDBGrid* Grid;
    QString firstKeys;
    int sairClicks = 0;
    int closeQueries = 0;

protected:
    // Leaves the flag untouched, so the caller's own value decides whether the close goes ahead.
    void FormCloseQuery(bool&) override { ++closeQueries; }
};

// The database is a member, so it exists before SetUp opens the query and is still there when
// TearDown frees the form.
class SingleFormTest : public GuiTest {
protected:
    void SetUp() override {
        form = TForm::Create<SingleScreen>(nullptr);
        form->Vehicles->Open();
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    void TearDown() override {
        form->Free();
        GuiTest::TearDown();
    }

    FormsDatabase db;
    SingleScreen* form = nullptr;
};

TEST_F(SingleFormTest, EnterInALineEditMovesToTheNextFieldAndTypesNothing) {
    form->First->setFocus();
    QTest::keyClicks(form->First, QStringLiteral("ab"));
    QTest::keyClick(form->First, Qt::Key_Return);

    EXPECT_EQ(form->focusWidget(), form->Second);
    // An Enter passed on to the handler would appear as a third character.
    EXPECT_EQ(form->firstKeys, "ab") << "the Enter never reaches the edit";
    EXPECT_EQ(form->First->Text(), "ab");
}

TEST_F(SingleFormTest, EnterInAGridSelectsTheNextColumnAndWrapsFromTheLast) {
    const int last = form->Grid->FieldCount() - 1;
    // The vehicle query selects six columns, so their indexes run from 0 to 5 and the wrap case
    // goes from 5 to 0.
    ASSERT_EQ(last, 5);
    const struct {
        int from;
        int to;
    } cases[] = {{0, 1}, {3, 4}, {last, 0}};
    for (const auto& c : cases) {
        form->Grid->setFocus();
        form->Grid->setSelectedIndex(c.from);
        QTest::keyClick(form->Grid, Qt::Key_Return);
        EXPECT_EQ(form->Grid->SelectedIndex(), c.to) << "from column " << c.from;
        EXPECT_EQ(form->focusWidget(), form->Grid);
        // Record numbers start at 1, so wrapping from the last column must not move on to row 2.
        EXPECT_EQ(form->Vehicles->RecNo(), 1) << "the row stays";
    }
}

TEST_F(SingleFormTest, EnterInAMemoStartsANewLineAndKeepsTheFocus) {
    form->Memo->setFocus();
    QTest::keyClicks(form->Memo, QStringLiteral("um"));
    QTest::keyClick(form->Memo, Qt::Key_Return);
    QTest::keyClicks(form->Memo, QStringLiteral("dois"));

    // The line break between the words is the Enter itself, kept as text here instead of moving
    // the focus.
    EXPECT_EQ(form->Memo->Text(), "um\ndois");
    EXPECT_EQ(form->focusWidget(), form->Memo);
}

TEST_F(SingleFormTest, EscClosesExactlyAsTheExitButtonDoes) {
    form->Second->setFocus();
    QTest::keyClick(form->Second, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    // Had Esc closed the window directly, this count would still be 0.
    EXPECT_EQ(form->sairClicks, 1) << "Esc runs the derived form's handler of the button";
    EXPECT_EQ(form->closeQueries, 1) << "through the ordinary close request";

    // The same form is shown again and the counters run on, so each must rise by exactly one, from
    // 1 to 2.
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    QTest::mouseClick(form->B_Sair, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->sairClicks, 2);
    EXPECT_EQ(form->closeQueries, 2);
}

}  // namespace
