#include "platform/core/Exception.h"
#include "platform/ui/Form.h"
#include "platform/ui/SiLang.h"
#include "platform/ui/SiLangDispatcher.h"
#include "support/GuiTest.h"
#include "support/QtPrinters.h"

#include <QMessageBox>
#include <QPushButton>
#include <memory>

namespace {

// A form with one translated button, one translated caption and one string, as the
// framework's forms carry them.
class TranslatedForm : public TForm {
public:
    explicit TranslatedForm(TsiLangDispatcher* dispatcher) {
        B_Novo = new QPushButton(this);
        siLang->AddProperty(B_Novo, "text", {"&Novo", "&Nuevo", "&New"});
        siLang->AddProperty(this, "windowTitle", {"Cadastro", "Registro", "Record"});
        siLang->AddString(QStringLiteral("IDS_0"), {"Deseja excluir registro?", "Desea borrar el registro?",
                                                    "Do you delete record?"});
        siLang->SetDispatcher(dispatcher);
    }
    TsiLang* siLang = new TsiLang(this);
    QPushButton* B_Novo;
};

using LanguageTest = GuiTest;

TEST_F(LanguageTest, TheDispatcherSwitchesEveryRegisteredFormAndForgetsDestroyedOnes) {
    TsiLangDispatcher dispatcher;
    dispatcher.SetActiveLanguage(3);
    TranslatedForm first(&dispatcher);
    auto* second = new TranslatedForm(&dispatcher);
    EXPECT_EQ(first.B_Novo->text(), "&New") << "linking takes the dispatcher's language at once";

    dispatcher.SetActiveLanguage(2);
    for (TranslatedForm* form : {&first, second}) {
        EXPECT_EQ(form->B_Novo->text(), "&Nuevo");
        EXPECT_EQ(form->Caption(), "Registro");
        EXPECT_EQ(form->siLang->GetText(QStringLiteral("IDS_0")), "Desea borrar el registro?");
    }

    delete second;
    EXPECT_EQ(dispatcher.Langs(), QList<TsiLang*>{first.siLang});
    dispatcher.SetActiveLanguage(1);
    EXPECT_EQ(first.B_Novo->text(), "&Novo");
}

TEST_F(LanguageTest, UnknownLanguagesAndMissingTextsFallBackToTheFirstLanguage) {
    TsiLangDispatcher dispatcher;
    TranslatedForm form(&dispatcher);
    form.siLang->AddString(QStringLiteral("IDS_1"), {"Listagem "});

    dispatcher.SetActiveLanguage(7);
    EXPECT_EQ(dispatcher.ActiveLanguage(), 1);
    EXPECT_EQ(form.B_Novo->text(), "&Novo");

    dispatcher.SetActiveLanguage(3);
    EXPECT_EQ(form.siLang->GetText(QStringLiteral("IDS_1")), "Listagem ");
    EXPECT_EQ(form.siLang->GetText(QStringLiteral("IDS_9")), "");
}

TEST_F(LanguageTest, AMisspeltPropertyIsRefused) {
    TsiLang lang;
    QPushButton button;
    EXPECT_THROW(lang.AddProperty(&button, "Text", {"&Novo"}), Exception);
}

TEST_F(LanguageTest, ADestroyedDispatcherLeavesItsFormsUnlinked) {
    auto* dispatcher = new TsiLangDispatcher;
    TranslatedForm form(dispatcher);
    delete dispatcher;
    EXPECT_EQ(form.siLang->Dispatcher(), nullptr);
}

// A message box on a Portuguese screen says "Sim" and "Não", on a Spanish one "Sí" and "No";
// once the library's dispatcher is gone, Qt speaks its own English again.
TEST_F(LanguageTest, QtsOwnButtonsFollowTheActiveLanguage) {
    const auto buttonTexts = [] {
        QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
        return QStringList{box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text()};
    };
    auto dispatcher = std::make_unique<TsiLangDispatcher>();
    EXPECT_EQ(buttonTexts(), QStringList({"&Sim", "&Não"})) << "Portuguese from the start";
    dispatcher->SetActiveLanguage(2);
    EXPECT_EQ(buttonTexts(), QStringList({"&Sí", "&No"}));
    dispatcher->SetActiveLanguage(3);
    EXPECT_EQ(buttonTexts(), QStringList({"&Yes", "&No"}));
    dispatcher->SetActiveLanguage(1);
    dispatcher.reset();
    EXPECT_EQ(buttonTexts(), QStringList({"&Yes", "&No"}));
}

}  // namespace
