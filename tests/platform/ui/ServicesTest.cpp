#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/Screen.h"
#include "support/GuiTest.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"

#include <QGuiApplication>
#include <gtest/gtest-spi.h>

namespace {

using ServicesTest = GuiTest;

Qt::CursorShape OverrideShape() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

TEST_F(ServicesTest, TheCursorGuardRestoresTheDefaultWhenAnErrorLeavesItsScope) {
    try {
        CursorGuard wait(crSQLWait);
        EXPECT_EQ(OverrideShape(), Qt::BusyCursor);
        Screen->Cursor = crHourGlass;
        EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
        throw EDatabaseError(QStringLiteral("ORA-00942: table or view does not exist"), 942);
    } catch (const EDatabaseError&) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Screen->Cursor, crDefault);
}

TEST_F(ServicesTest, TheCursorLeavesAnOverrideItDidNotSetInPlace) {
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    {
        CursorGuard wait(crHourGlass);
    }
    EXPECT_EQ(OverrideShape(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
}

TEST_F(ServicesTest, ClipboardText) {
    Clipboard()->AsText = QStringLiteral("Mensagem:\r\nORA-00001\r\n");
    EXPECT_EQ(QString(Clipboard()->AsText), "Mensagem:\r\nORA-00001\r\n");
}

struct BoxCase {
    int flags;
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    int answer;
};

TEST_F(ServicesTest, MessageBoxFlagsBecomeTheBoxAndTheAnswerComesBack) {
    const BoxCase cases[] = {
        {MB_OK, mtCustom, mbOK, IDOK},
        {MB_OKCANCEL | MB_ICONINFORMATION, mtInformation, mbOK | mbCancel, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, mtConfirmation, mbYes | mbNo, IDNO},
        {MB_YESNOCANCEL | MB_ICONWARNING, mtWarning, mbYes | mbNo | mbCancel, IDYES},
        {MB_OK | MB_ICONERROR, mtError, mbOK, IDOK},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.flags);
        ScriptedMessages msgs({c.answer});
        EXPECT_EQ(Application->MessageBox(QStringLiteral("texto"), QStringLiteral("Título"), c.flags), c.answer);
        ASSERT_EQ(msgs.Requests().size(), 1u);
        EXPECT_EQ(msgs.Requests()[0].Caption, "Título");
        EXPECT_EQ(msgs.Requests()[0].Type, c.type);
        EXPECT_EQ(msgs.Requests()[0].Buttons, c.buttons);
    }
}

TEST_F(ServicesTest, MessageDlgAndShowMessageAreCaptionedByTheirKind) {
    Application->SetTitle(QStringLiteral("Talix"));
    ScriptedMessages msgs({mrYes, mrOk});
    EXPECT_EQ(MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, mbYes | mbNo), mrYes);
    ShowMessage(QStringLiteral("Placa informada não encontrada! Por favor, verifique!"));
    Application->SetTitle(QString());

    ASSERT_EQ(msgs.Requests().size(), 2u);
    EXPECT_EQ(msgs.Requests()[0].Caption, "Confirmação");
    EXPECT_EQ(msgs.Requests()[1].Caption, "Talix");
    EXPECT_EQ(msgs.Requests()[1].Buttons, TMsgDlgButtons(mbOK));
}

// The helpers every GUI test relies on must fail a test that shows a box it did not expect,
// answers with a button the box does not have, or expects a box that never comes.
void ShowUnexpectedBox() {
    ScriptedMessages none;
    ShowMessage(QStringLiteral("surpresa"));
}
void AnswerWithAMissingButton() {
    ScriptedMessages msgs({mrYes});
    ShowMessage(QStringLiteral("só OK"));
}
void ExpectABoxThatNeverComes() { ScriptedMessages msgs({mrOk}); }

TEST_F(ServicesTest, ScriptedMessagesFailTheTestOnAnyMismatch) {
    EXPECT_NONFATAL_FAILURE(ShowUnexpectedBox(), "unexpected message box: \"surpresa\"");
    EXPECT_NONFATAL_FAILURE(AnswerWithAMissingButton(), "is not a button of the box");
    EXPECT_NONFATAL_FAILURE(ExpectABoxThatNeverComes(), "never used");
}

}  // namespace

namespace {

// Tests run offscreen: with no script installed, a box nobody can see must not wait for
// ever, and answers the most cautious of its buttons.
TEST_F(ServicesTest, ABoxNobodyCanSeeAnswersAtOnceWithItsMostCautiousButton) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    EXPECT_EQ(MessageDlg(QStringLiteral("Gravar?"), mtConfirmation, mbYes | mbNo | mbCancel), mrCancel);
    EXPECT_EQ(MessageDlg(QStringLiteral("Excluir?"), mtConfirmation, mbYes | mbNo), mrNo);
    EXPECT_EQ(MessageDlg(QStringLiteral("Atenção"), mtWarning, mbOK), mrOk);
}

}  // namespace
