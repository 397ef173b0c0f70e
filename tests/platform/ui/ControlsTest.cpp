#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls/CustomEdit.h"
#include "platform/ui/controls/MenuItem.h"
#include "platform/ui/controls/PopupMenu.h"
#include "platform/ui/controls/SpeedButton.h"
#include "support/GuiTest.h"

#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

// A window with a button, a context menu whose item runs what the button runs, and two
// edits, the way the framework's forms put them together.
class ControlsForm : public TForm {
public:
    ControlsForm() {
        auto* layout = new QVBoxLayout(this);
        Button = new TSpeedButton(this);
        Button->SetCaption(QStringLiteral("&Novo"));
        Menu = new TPopupMenu(this);
        Item = Menu->Add(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
        Item->OnClick = [this](QObject*) { Button->Click(); };
        Menu->AttachTo(this);
        First = new TCustomEdit(this);
        Second = new TCustomEdit(this);
        layout->addWidget(Button);
        layout->addWidget(First);
        layout->addWidget(Second);
    }

    TSpeedButton* Button;
    TPopupMenu* Menu;
    TMenuItem* Item;
    TCustomEdit* First;
    TCustomEdit* Second;
};

class ControlsTest : public GuiTest {
protected:
    void SetUp() override {
        Application->OnException = [this](QObject*, const Exception& e) { errors.append(e.Message()); };
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->First->setFocus();
    }
    void TearDown() override {
        form.reset();
        GuiTest::TearDown();
    }

    std::unique_ptr<ControlsForm> form = std::make_unique<ControlsForm>();
    QStringList errors;
};

TEST_F(ControlsTest, AShortcutRunsWhatTheButtonRunsOnlyWhileBothAreEnabled) {
    int clicks = 0;
    form->Button->OnClick = [&](QObject* sender) {
        EXPECT_EQ(sender, form->Button);
        ++clicks;
    };
    QTest::mouseClick(form->Button, Qt::LeftButton);
    QTest::keyClick(form->First, Qt::Key_Insert);
    EXPECT_EQ(clicks, 2);

    form->Item->SetEnabled(false);
    QTest::keyClick(form->First, Qt::Key_Insert);
    form->Item->SetEnabled(true);
    form->Button->SetEnabled(false);
    QTest::keyClick(form->First, Qt::Key_Insert);
    form->Button->Click();
    EXPECT_EQ(clicks, 2) << "a disabled item or button must run nothing";
}

TEST_F(ControlsTest, AnErrorInAClickHandlerReachesTheApplicationAndTheFormGoesOn) {
    form->Button->OnClick = [](QObject*) { throw Exception(QStringLiteral("falhou")); };
    QTest::mouseClick(form->Button, Qt::LeftButton);
    QTest::keyClick(form->First, Qt::Key_Insert);
    EXPECT_EQ(errors, (QStringList{QStringLiteral("falhou"), QStringLiteral("falhou")}));
    EXPECT_THROW(form->Button->Click(), Exception) << "a click from code hands the error to its caller";
}

TEST_F(ControlsTest, KeyHandlersMaySwallowOrReplaceACharacter) {
    form->First->OnKeyDown = [](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete)
            key = 0;
    };
    form->First->OnKeyPress = [](QObject*, QChar& key) {
        if (key == u'x')
            key = QChar();
        else if (key == u'.')
            key = u',';
    };
    QTest::keyClicks(form->First, QStringLiteral("1x2.5"));
    QTest::keyClick(form->First, Qt::Key_Home);
    QTest::keyClick(form->First, Qt::Key_Delete);
    EXPECT_EQ(form->First->Text(), "12,5");
}

TEST_F(ControlsTest, EnterAndExitRunWhenTheFocusMovesBetweenControlsNotWhenTheWindowLosesIt) {
    QStringList events;
    form->First->OnExit = [&](QObject*) { events.append(QStringLiteral("exit first")); };
    form->Second->OnEnter = [&](QObject*) { events.append(QStringLiteral("enter second")); };
    QTest::keyClick(form->First, Qt::Key_Tab);
    EXPECT_EQ(events, (QStringList{QStringLiteral("exit first"), QStringLiteral("enter second")}));

    form->First->setFocus();
    events.clear();
    QFocusEvent deactivation(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(form->First, &deactivation);
    EXPECT_TRUE(events.isEmpty()) << "another window taking over must not count as leaving the field";
}

TEST_F(ControlsTest, AnExitHandlerErrorIsReportedOnce) {
    form->First->OnExit = [](QObject*) { throw Exception(QStringLiteral("código inválido")); };
    QTest::keyClick(form->First, Qt::Key_Tab);
    EXPECT_EQ(errors, QStringList{QStringLiteral("código inválido")});
}

TEST_F(ControlsTest, AControlsOwnMenuKeyComesBeforeTheWindowsAndTheControlDoesNotSeeIt) {
    // The window's item and the second edit's own item share Enter.
    int windowItem = 0;
    int ownItem = 0;
    TMenuItem* confirm = form->Menu->Add(QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return));
    confirm->OnClick = [&](QObject*) { ++windowItem; };
    form->addAction(confirm);
    auto* ownMenu = new TPopupMenu(form.get());
    ownMenu->Add(QStringLiteral("Localizar1"), QStringLiteral("Localizar"), QKeySequence(Qt::Key_Return))->OnClick =
        [&](QObject*) { ++ownItem; };
    ownMenu->AttachTo(form->Second);
    int enterSeenBySecond = 0;
    form->Second->OnKeyDown = [&](QObject*, int& key, Qt::KeyboardModifiers) { enterSeenBySecond += key == Qt::Key_Return; };

    form->Second->setFocus();
    QTest::keyClick(form->Second, Qt::Key_Return);
    EXPECT_EQ(ownItem, 1);
    EXPECT_EQ(windowItem, 0);
    EXPECT_EQ(enterSeenBySecond, 0);

    form->First->setFocus();
    QTest::keyClick(form->First, Qt::Key_Return);
    EXPECT_EQ(ownItem, 1) << "outside the control its menu's keys do nothing";
    EXPECT_EQ(windowItem, 1);

    ownMenu->Items().front()->SetEnabled(false);
    form->Second->setFocus();
    QTest::keyClick(form->Second, Qt::Key_Return);
    EXPECT_EQ(windowItem, 2) << "a disabled item leaves the key to the window";
    EXPECT_EQ(enterSeenBySecond, 0) << "the window's shortcut took it";
}

// A derived form adds its own items to the menu its base attached: their keys work where the
// menu is attached, and a control's menu keeps them to that control.
TEST_F(ControlsTest, AnItemAddedAfterTheMenuIsAttachedHasItsKeyThere) {
    int windowItem = 0;
    int ownItem = 0;
    form->Menu->Add(QStringLiteral("Exportar1"), QStringLiteral("Exportar"), QKeySequence(Qt::CTRL | Qt::Key_E))->OnClick =
        [&](QObject*) { ++windowItem; };
    auto* ownMenu = new TPopupMenu(form.get());
    ownMenu->AttachTo(form->Second);
    ownMenu->Add(QStringLiteral("Localizar1"), QStringLiteral("Localizar"), QKeySequence(Qt::Key_F3))->OnClick =
        [&](QObject*) { ++ownItem; };

    QTest::keyClick(form->First, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(form->First, Qt::Key_F3);
    EXPECT_EQ(windowItem, 1);
    EXPECT_EQ(ownItem, 0) << "outside the control its menu's keys do nothing";
    form->Second->setFocus();
    QTest::keyClick(form->Second, Qt::Key_F3);
    EXPECT_EQ(ownItem, 1);
}

}  // namespace
