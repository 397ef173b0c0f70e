#include "ProbeForm.h"
#include "platform/ui/Application.h"
#include "platform/ui/Guard.h"
#include "support/GuiTest.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

using FormTest = GuiTest;

// Stands in for a screen's global form variable.
class GlobalProbe : public ProbeForm {
public:
    static inline GlobalProbe* F_GlobalProbe = nullptr;
    static inline QStringList log;
    GlobalProbe* globalAtCreate = nullptr;

    GlobalProbe() : ProbeForm(nullptr, &log) {}

protected:
    void FormCreate() override {
        ProbeForm::FormCreate();
        globalAtCreate = F_GlobalProbe;
    }
};

TEST_F(FormTest, CreateFormStoresTheFormBeforeItsCreationHandlerAndTheFirstIsTheMainForm) {
    GlobalProbe::log.clear();
    GlobalProbe* second = nullptr;
    Application->CreateForm(GlobalProbe::F_GlobalProbe);
    Application->CreateForm(second);

    EXPECT_EQ(GlobalProbe::F_GlobalProbe->globalAtCreate, GlobalProbe::F_GlobalProbe);
    EXPECT_EQ(Application->MainForm(), GlobalProbe::F_GlobalProbe);
    GlobalProbe::F_GlobalProbe->setObjectName(QStringLiteral("first"));
    second->setObjectName(QStringLiteral("second"));

    Application->DestroyForms();
    EXPECT_EQ(GlobalProbe::log, (QStringList{"probe:create", "probe:create", "second:destroy", "first:destroy"}));
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_F(FormTest, HandleAllocatedSeesTheExistingApplicationAndCreateHandleKeepsIt) {
    QCoreApplication* existing = QCoreApplication::instance();
    ASSERT_TRUE(Application->HandleAllocated());
    Application->CreateHandle();
    EXPECT_EQ(QCoreApplication::instance(), existing);
}

TEST_F(FormTest, CloseRunsTheHandlersAndCaNoneKeepsTheWindow) {
    QStringList log;
    auto* form = TForm::Create<ProbeForm>(nullptr, &log);
    form->Show();
    form->closeAction = caNone;
    form->Close();
    EXPECT_TRUE(form->isVisible());

    form->canClose = false;
    form->closeAction = caHide;
    form->Close();
    EXPECT_TRUE(form->isVisible()) << "FormCloseQuery refused";

    form->canClose = true;
    form->Close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(log, (QStringList{"probe:create", "probe:show", "probe:closequery", "probe:close", "probe:closequery",
                                "probe:closequery", "probe:close"}));
    form->Free();
}

class FailingClose : public TForm {
public:
    using TForm::TForm;

protected:
    void FormClose(TCloseAction&) override { throw EDatabaseError(QStringLiteral("ORA-02292: child record found"), 2292); }
};

TEST_F(FormTest, AnErrorInACloseHandlerIsReportedAndKeepsTheWindow) {
    QStringList reported;
    Application->OnException = [&](QObject*, const Exception& e) { reported.append(e.Message()); };
    auto* form = TForm::Create<FailingClose>(nullptr);
    form->Show();
    form->Close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(reported, QStringList{"ORA-02292: child record found"});
    form->Free();
}

TEST_F(FormTest, CaFreeReleasesTheFormAfterTheCurrentEvent) {
    QStringList log;
    QPointer<ProbeForm> form = TForm::Create<ProbeForm>(nullptr, &log);
    form->closeAction = caFree;
    form->Show();
    form->Close();
    ASSERT_TRUE(form) << "released, not deleted at once";
    EXPECT_FALSE(form->isVisible());
    ProcessPendingEvents();
    EXPECT_FALSE(form);
    EXPECT_EQ(log.last(), "probe:destroy");
}

TEST_F(FormTest, FreeRunsTheOwnersDestroyHandlerFirstThenTheOwnedFormsLastCreatedFirst) {
    QStringList log;
    auto* owner = TForm::Create<ProbeForm>(nullptr, &log, QStringLiteral("owner"));
    TForm::Create<ProbeForm>(owner, &log, QStringLiteral("record"));
    TForm::Create<ProbeForm>(owner, &log, QStringLiteral("preview"));
    log.clear();
    owner->Free();
    EXPECT_EQ(log, (QStringList{"owner:destroy", "preview:destroy", "record:destroy"}));
}

TEST_F(FormTest, ComponentsAreListedInCreationOrderWithoutTheContentsOfOwnedForms) {
    QStringList log;
    auto* form = TForm::Create<ProbeForm>(nullptr, &log);
    form->OkButton->setObjectName(QStringLiteral("OkButton"));
    auto* panel = new QWidget(form);
    panel->setObjectName(QStringLiteral("Panel_ToolBar"));
    (new QLabel(panel))->setObjectName(QStringLiteral("Label1"));
    (new QAction(form))->setObjectName(QStringLiteral("Sair1"));
    TForm::Create<ProbeForm>(form, &log, QStringLiteral("owned"));

    QStringList names;
    for (QObject* component : form->Components())
        names.append(component->objectName());
    EXPECT_EQ(names, (QStringList{"OkButton", "Panel_ToolBar", "Label1", "Sair1", "owned"}));
    form->Free();
}

TEST_F(FormTest, ClearingTheActiveControlEndsItsEditing) {
    TForm form;
    auto* first = new QLineEdit(&form);
    new QLineEdit(&form);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.SetActiveControl(first);
    EXPECT_EQ(form.ActiveControl(), first);
    QTest::keyClicks(first, QStringLiteral("AAA1B23"));
    QSignalSpy finished(first, &QLineEdit::editingFinished);

    form.SetActiveControl(nullptr);

    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(first->hasFocus());
    EXPECT_EQ(form.ActiveControl(), nullptr);
}

}  // namespace
