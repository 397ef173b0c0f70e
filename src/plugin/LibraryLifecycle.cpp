#include "plugin/LibraryLifecycle.h"

#include "data/U_Datamodule_Library.h"
#include "errors/U_Erro.h"
#include "forms/EntryGridHooks.h"
#include "forms/U_Listagem5.h"
#include "lookup/C_FiltroGlobal2.h"
#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "platform/core/Conversions.h"
#include "platform/core/Exception.h"
#include "platform/core/FormatSettings.h"
#include "platform/dataset/TDatabase.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/Application.h"
#include "platform/ui/SiLangDispatcher.h"
#include "plugin/ScreenPicture.h"

#include <utility>

namespace {

// What the browse forms' Filtro and Imprime buttons run.
class LibraryEntryGridHooks : public EntryGridHooks {
public:
    void RunFilter(TF_EntryGrid5& form) override { RunFiltroGlobal2(form); }
    void PrintListing(TF_EntryGrid5& form) override { ImprimeListagem(form); }
};

// A plain form, not one made through Application->CreateForm: that would make the first
// of these dialogs the application's main form, a place the screen opened later must get.
// The library frees them itself in StopLibrary, in its own order.
template <class T>
void CreatePlainForm(T*& global) {
    global = TForm::Create<T>(nullptr);
}

template <class T>
void FreeForm(T*& global) {
    if (T* form = std::exchange(global, nullptr))
        form->Free();
}

void RequireLibraryObjects() {
    if (!DataModule_Library || !F_Erro)
        throw Exception(QStringLiteral("The library's objects do not exist: it failed to start or has been shut down"));
}

void InstallErrorDialog() {
    TF_Erro* dialog = F_Erro;
    Application->OnException = [dialog](QObject* sender, const Exception& e) { dialog->Translate(sender, e); };
}

QStringList ParameterLines(const QString& text) {
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast();  // every line ends with CR LF, so the text ends with an empty part
    return lines;
}

int LanguageOf(const QString& text) {
    int language = 1;
    return TryStrToInt(text, language) ? language : 1;
}

}  // namespace

void StartLibrary() {
    // Widgets cannot exist without an application object; inside a host the host's one
    // already exists and is used.
    Application->CreateHandle();
    CreatePlainForm(F_PesquisaGlobal5);
    CreatePlainForm(F_PesquisaGlobal2);
    CreatePlainForm(F_PesquisaGlobal);
    CreatePlainForm(F_Erro);
    // Before any screen: screens link their language components to its dispatcher by name.
    DataModule_Library = new TDataModule_Library();
    static LibraryEntryGridHooks entryGridHooks;
    EntryGridHooks::Register(&entryGridHooks);
    FormatSettings().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
}

void SynchroniseSession(db::Connection* handle) {
    RequireLibraryObjects();
    Application->CreateHandle();
    InstallErrorDialog();
    TDatabase* database = DataModule_Library->Database1;
    database->Close();
    database->setHandle(handle);
    const QString parameters = LeParametrosSessao();
    database->setHandle(nullptr);
    database->setParams(ParameterLines(parameters));
    database->setDriverName(DatabaseDriverFor(database->ParamValue(QStringLiteral("SERVER NAME"))));
    database->setHandle(handle);
    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(LanguageOf(database->ParamValue(QStringLiteral("LANGUAGE"))));
}

QString LeParametrosSessao() {
    TQuery query;
    query.setDatabaseName(QStringLiteral("data_base"));
    query.SQL().setText(QStringLiteral("select * from talix.talix_session where name like '*BDE*%' order by n_value"));
    query.Open();
    QString text;
    for (; !query.Eof(); query.Next()) {
        const QString name = query.FieldByName(QStringLiteral("name"))->AsString().remove(QStringLiteral("*BDE*"));
        text += name + u'=' + query.FieldByName(QStringLiteral("c_value"))->AsString() + QStringLiteral("\r\n");
    }
    query.SQL().setText(QStringLiteral("delete talix.talix_session where name like '*BDE*%'"));
    query.ExecSQL();
    return text;
}

void StopLibrary() {
    // The handler would call the error dialog, which is about to go; the modeless screens
    // still open use the dialogs and the data module, so they go first.
    Application->OnException = nullptr;
    Application->DestroyForms();
    DisarmScreenPicture();
    EntryGridHooks::Register(nullptr);
    FreeForm(F_PesquisaGlobal5);
    FreeForm(F_PesquisaGlobal2);
    FreeForm(F_PesquisaGlobal);
    FreeForm(F_Erro);
    delete std::exchange(DataModule_Library, nullptr);
}
