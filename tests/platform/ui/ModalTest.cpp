#include "ProbeForm.h"
#include "platform/ui/Guard.h"
#include "support/GuiTest.h"
#include "support/QtPrinters.h"
#include "support/ScriptedModals.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

using ModalTest = GuiTest;

TEST_F(ModalTest, TheOkButtonClosesTheModalFormWithItsResult) {
    QStringList log;
    auto* form = TForm::Create<ProbeForm>(nullptr, &log);
    ScriptedModals modals;
    modals.Expect<ProbeForm>([](ProbeForm& shown) {
        EXPECT_EQ(QApplication::activeModalWidget(), &shown);
        QTest::mouseClick(shown.OkButton, Qt::LeftButton);
    });

    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->windowModality(), Qt::NonModal);
    EXPECT_EQ(log, (QStringList{"probe:create", "probe:show", "probe:closequery", "probe:close"}));
    form->Free();
}

TEST_F(ModalTest, AResultTakenBackInTheSameEventKeepsTheFormOpen) {
    QStringList log;
    auto* form = TForm::Create<ProbeForm>(nullptr, &log);
    QObject::connect(form->OkButton, &QPushButton::clicked, form, [form] { form->SetModalResult(mrNone); });
    ScriptedModals modals;
    modals.Expect([](TForm& shown) {
        QTest::mouseClick(static_cast<ProbeForm&>(shown).OkButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_TRUE(shown.isVisible());
    });
    EXPECT_EQ(form->ShowModal(), mrCancel) << "the service closes what the script left open";
    form->Free();
}

TEST_F(ModalTest, ARefusedCloseSetsTheResultBackAndTheServiceStillEndsTheCall) {
    QStringList log;
    auto* form = TForm::Create<ProbeForm>(nullptr, &log);
    form->closeAction = caNone;
    ScriptedModals modals;
    modals.Expect<ProbeForm>([](ProbeForm& shown) {
        QTest::mouseClick(shown.OkButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_TRUE(shown.isVisible());
        EXPECT_EQ(shown.ModalResult(), mrNone);
    });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_FALSE(form->isVisible());
    form->Free();
}

// Opens a second modal form from its button, as a list screen opens its record form.
class OuterForm : public ProbeForm {
public:
    OuterForm(QWidget* owner, QStringList* log) : ProbeForm(owner, log, QStringLiteral("outer")) {
        inner = TForm::Create<ProbeForm>(this, log, QStringLiteral("inner"));
        connect(OpenButton, &QPushButton::clicked, this, Guarded(this, [this] { innerResult = inner->ShowModal(); }));
    }
    QPushButton* OpenButton = new QPushButton(QStringLiteral("&Abrir"), this);
    ProbeForm* inner;
    TModalResult innerResult = mrNone;
};

TEST_F(ModalTest, NestedModalFormsTakeTheScriptsInTheOrderTheyAreShown) {
    QStringList log;
    auto* outer = TForm::Create<OuterForm>(nullptr, &log);
    ScriptedModals modals;
    modals
        .Expect<OuterForm>([](OuterForm& shown) {
            QTest::mouseClick(shown.OpenButton, Qt::LeftButton);
            EXPECT_EQ(shown.innerResult, mrOk);
            EXPECT_EQ(QApplication::activeModalWidget(), &shown) << "the outer form is modal again";
        })
        .Expect<ProbeForm>([](ProbeForm& inner) {
            EXPECT_EQ(inner.objectName(), "inner");
            QTest::mouseClick(inner.OkButton, Qt::LeftButton);
        });

    EXPECT_EQ(outer->ShowModal(), mrCancel);
    EXPECT_EQ(modals.Shown(), 2);
    outer->Free();
}

TEST_F(ModalTest, WithoutAScriptANestedEventLoopRunsUntilTheFormCloses) {
    QStringList log;
    auto* form = TForm::Create<ProbeForm>(nullptr, &log);
    QTimer::singleShot(0, form, [form] { QTest::mouseClick(form->OkButton, Qt::LeftButton); });
    QTimer::singleShot(5000, form, [form] { form->hide(); });  // keeps a broken loop from hanging the suite
    EXPECT_EQ(form->ShowModal(), mrOk);
    form->Free();
}

TEST_F(ModalTest, ShowingAVisibleFormModallyIsAnError) {
    TForm form;
    form.Show();
    EXPECT_THROW(form.ShowModal(), Exception);
}

TEST_F(ModalTest, AFormReleasedDuringItsOwnShowModalGoesAfterTheCallReturns) {
    QStringList log;
    QPointer<ProbeForm> form = TForm::Create<ProbeForm>(nullptr, &log);
    ScriptedModals modals;
    modals.Expect<ProbeForm>([](ProbeForm& shown) {
        shown.Release();
        QCoreApplication::processEvents();
        QTest::mouseClick(shown.OkButton, Qt::LeftButton);
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
    ASSERT_TRUE(form);
    ProcessPendingEvents();
    EXPECT_FALSE(form);
    EXPECT_EQ(log.last(), "probe:destroy");
}

}  // namespace
