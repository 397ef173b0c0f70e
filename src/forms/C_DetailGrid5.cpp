#include "forms/C_DetailGrid5.h"

#include "data/U_Global_Library.h"
#include "forms/EnterKey.h"
#include "forms/FormLanguage.h"
#include "forms/FormPlacement.h"
#include "forms/Permissoes.h"
#include "forms/TitleSort.h"
#include "forms/ToolBarStrip.h"
#include "platform/core/Exception.h"
#include "platform/dataset/TDataSource.h"
#include "platform/dataset/TDatabase.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/SiLang.h"
#include "platform/ui/controls/MenuItem.h"
#include "platform/ui/controls/Panel.h"
#include "platform/ui/controls/PopupMenu.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/controls/ToolBar.h"
#include "platform/ui/dbcontrols/DBEdit.h"
#include "platform/ui/grid/TColumn.h"
#include "platform/ui/grid/TDBGrid.h"

#include <QScopeGuard>
#include <QVBoxLayout>
#include <optional>

namespace {

constexpr int ClientWidth = 525;
constexpr int ClientHeight = 347;

constexpr QLatin1String SpeedButtonClass("TSpeedButton");
constexpr QLatin1String MenuItemClass("TMenuItem");
constexpr QLatin1String DBGridClass("TDBGrid");

// Remembers the state of a component the read-only display switches off, and switches it
// off. Only these exact classes take part; none for any other component.
std::optional<TSavedObject> SaveAndSwitchOff(QObject& component) {
    TSavedObject saved;
    saved.SavedObject = &component;
    saved.SavedClass = QLatin1String(component.metaObject()->className());
    if (saved.SavedClass == SpeedButtonClass) {
        auto& button = static_cast<TSpeedButton&>(component);
        saved.Enabled = button.Enabled();
        button.SetEnabled(false);
    } else if (saved.SavedClass == MenuItemClass) {
        auto& item = static_cast<TMenuItem&>(component);
        saved.Enabled = item.Enabled();
        item.SetEnabled(false);
    } else if (saved.SavedClass == DBGridClass) {
        auto& grid = static_cast<TDBGrid&>(component);
        saved.ReadOnly = grid.ReadOnly();
        grid.setReadOnly(true);
    } else {
        return std::nullopt;
    }
    return saved;
}

void Restore(const TSavedObject& saved) {
    QObject* component = saved.SavedObject;
    if (!component)
        return;
    if (saved.SavedClass == SpeedButtonClass)
        static_cast<TSpeedButton*>(component)->SetEnabled(saved.Enabled);
    else if (saved.SavedClass == MenuItemClass)
        static_cast<TMenuItem*>(component)->SetEnabled(saved.Enabled);
    else if (saved.SavedClass == DBGridClass)
        static_cast<TDBGrid*>(component)->setReadOnly(saved.ReadOnly);
}

bool CanFocus(const QWidget& control) {
    return control.isVisible() && control.isEnabled() && control.focusPolicy() != Qt::NoFocus;
}

// Runs `work` inside a transaction of the query's database: one is started when none is
// open, and whatever is open afterwards is committed, also one the caller had opened. On an
// error whatever is open is rolled back, `repair` puts the query back into a usable state and
// the error goes on. After the commit the query's cache is forgotten.
template <class Work, class Repair>
void InTransaction(TQuery& query, Work work, Repair repair) {
    TDatabase* database = query.Database();
    if (!database)
        throw Exception(QStringLiteral("The query has no database: \"%1\"").arg(query.DatabaseName()));
    if (!database->InTransaction())
        database->StartTransaction();
    try {
        work();
        if (database->InTransaction())
            database->Commit();
    } catch (...) {
        if (database->InTransaction())
            database->Rollback();
        repair();
        throw;
    }
    query.CommitUpdates();
}

}  // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget* owner) : TForm(owner) {
    setObjectName(QStringLiteral("F_DetailGrid5"));
    SetCaption(QStringLiteral("F_DetailGrid5"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    SetKeyPreview(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CreateToolBar(*layout);
    Body = new QWidget(this);
    Body->setObjectName(QStringLiteral("Body"));
    layout->addWidget(Body, 1);
    CreateMenus();
    CreateLanguage();

    PlaceCentred(*this, ClientWidth, ClientHeight);
    setFixedSize(size());
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

void TF_DetailGrid5::CreateToolBar(QVBoxLayout& layout) {
    const ToolBarStrip strip = CreateToolBarStrip(this);
    Panel_ToolBar = strip.Panel_ToolBar;
    Panel_TopToolBar = strip.Panel_TopToolBar;
    ToolBar1 = strip.ToolBar1;
    Bevel_Panel = strip.Bevel_Panel;
    layout.addWidget(Panel_ToolBar);

    Template_Separator1 = ToolBar1->AddSeparator(QStringLiteral("Template_Separator1"), 5);
    B_Novo = AddToolButton(*ToolBar1, QStringLiteral("B_Novo"), Glyph::New,
                           QStringLiteral("Gravar e inserir um registro"));
    B_Novo->OnClick = [this](QObject* sender) { B_NovoClick(sender); };
    B_Grava = AddToolButton(*ToolBar1, QStringLiteral("B_Grava"), Glyph::Save, QStringLiteral("Gravar e fechar a tela"));
    B_Grava->SetCaption(QStringLiteral("&Grava"));
    B_Grava->OnClick = [this](QObject* sender) { B_GravaClick(sender); };
    Template_Separator2 = ToolBar1->AddDivider(QStringLiteral("Template_Separator2"), 8);
    B_Sair = AddToolButton(*ToolBar1, QStringLiteral("B_Sair"), Glyph::Exit, QStringLiteral("Fechar a janela"));
    B_Sair->OnClick = [this](QObject* sender) { B_SairClick(sender); };
}

void TF_DetailGrid5::CreateMenus() {
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = PopupMenu1->Add(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Novo1->OnClick = [this](QObject* sender) { Novo1Click(sender); };
    Grava1 = PopupMenu1->Add(QStringLiteral("Grava1"), QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S));
    Grava1->OnClick = [this](QObject* sender) { Grava1Click(sender); };
    N1 = PopupMenu1->Add(QStringLiteral("N1"), QStringLiteral("-"));
    Sair1 = PopupMenu1->Add(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
    Sair1->OnClick = [this](QObject* sender) { Sair1Click(sender); };
    PopupMenu1->AttachTo(this);

    // Offered to derived forms; attached to nothing here, so its shortcuts stay inactive.
    PopupMenu2 = new TPopupMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Adiciona1 = PopupMenu2->Add(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert));
    Modifica1 = PopupMenu2->Add(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"), QKeySequence(Qt::Key_Return));
    Exclui1 = PopupMenu2->Add(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                              QKeySequence(Qt::CTRL | Qt::Key_Delete));
}

void TF_DetailGrid5::CreateLanguage() {
    siLang_F_DetailGrid5 = new TsiLang(this);
    siLang_F_DetailGrid5->setObjectName(QStringLiteral("siLang_F_DetailGrid5"));
    TsiLang& lang = *siLang_F_DetailGrid5;
    lang.AddProperty(B_Novo, "text", {QStringLiteral("&Novo"), QStringLiteral("&Nuevo"), QStringLiteral("&New")});
    lang.AddProperty(B_Sair, "text", {QStringLiteral("&Sair"), QStringLiteral("&Salir"), QStringLiteral("E&xit")});
    lang.AddProperty(Adiciona1, "text",
                     {QStringLiteral("&Adiciona"), QStringLiteral("&Añade"), QStringLiteral("&Adds")});
    lang.AddProperty(Exclui1, "text", {QStringLiteral("&Exclui"), QStringLiteral("&Borra"), QStringLiteral("&Delete")});
    lang.AddString(QStringLiteral("IDS_0"), {QStringLiteral("Deseja excluir registro?"),
                                             QStringLiteral("Desea borrar el registro?"),
                                             QStringLiteral("Do you delete record?")});
    lang.AddString(QStringLiteral("IDS_1"), {QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                                             QStringLiteral("Desea gravar el registro?"),
                                             QStringLiteral("Do you save record?")});
    LinkToLibraryLanguage(lang);
}

// ---- operations of the list screen

void TF_DetailGrid5::LePermissoesDoUsuario() {
    const TPermissoes flags = LePermissoes(this);
    NO_Insert = flags.NO_Insert;
    NO_Update = flags.NO_Update;
    NO_Delete = flags.NO_Delete;
}

// Whatever the window leaves unsaved is dropped: a new row that was not saved disappears.
void TF_DetailGrid5::ShowModalAndCancelPendingEdit() {
    ShowModal();
    if (Editing())
        MainTable->Cancel();
}

void TF_DetailGrid5::NovoRegistro(TQuery*& MTable) {
    MainTable = MTable;
    LePermissoesDoUsuario();
    RestoreSavedStates();
    SaveObjectsNow = false;
    Novo();
    ShowModalAndCancelPendingEdit();
}

void TF_DetailGrid5::AlteraRegistro(TQuery*& MTable) {
    MainTable = MTable;
    LePermissoesDoUsuario();
    // A display that was read-only last time gives everything back first, so a new read-only
    // display remembers the real states and not the switched-off ones.
    RestoreSavedStates();
    SaveObjectsNow = NO_Update;
    Altera();
    ShowModalAndCancelPendingEdit();
}

void TF_DetailGrid5::ConsultaRegistro(TQuery*& MTable) {
    MainTable = MTable;
    const bool gravaEnabled = Grava1->Enabled();
    const bool novoEnabled = Novo1->Enabled();
    const auto restore = qScopeGuard([&] {
        B_Grava->SetEnabled(gravaEnabled);
        Grava1->SetEnabled(gravaEnabled);
        B_Novo->SetEnabled(novoEnabled);
        Novo1->SetEnabled(novoEnabled);
    });
    for (TSpeedButton* button : {B_Grava, B_Novo})
        button->SetEnabled(false);
    for (TMenuItem* item : {Grava1, Novo1})
        item->SetEnabled(false);
    ShowModal();
}

void TF_DetailGrid5::ExcluiRegistro(TQuery*& MTable, bool Pergunta, int Retorno) {
    if (Pergunta)
        Retorno = MessageDlg(siLang_F_DetailGrid5->GetText(QStringLiteral("IDS_0")), mtConfirmation, mbYes | mbNo);
    if (Retorno != mrYes)
        return;
    MainTable = MTable;
    InTransaction(
        *MainTable,
        [this] {
            MainTable->Delete();
            MainTable->ApplyUpdates();
            if (OnCommit)
                OnCommit(true);
        },
        [this] { Cancela(); });
}

// ---- steps

void TF_DetailGrid5::Novo() { MainTable->Insert(); }

void TF_DetailGrid5::Altera() { MainTable->Edit(); }

void TF_DetailGrid5::Grava() {
    InTransaction(
        *MainTable,
        [this] {
            if (Editing())  // a row posted before (its change waiting in the cache) is applied as it is
                MainTable->Post();
            MainTable->ApplyUpdates();
            if (OnCommit)
                OnCommit(false);
        },
        [this] { Altera(); });
}

void TF_DetailGrid5::Cancela() { MainTable->CancelUpdates(); }

// The field being edited has its exit handler run exactly once before a save, whether the
// user left the field or saved from inside it: the handler is taken off while the focus
// leaves (the edit still writes its text to its field), then run here, where an error it
// raises stops the caller.
void TF_DetailGrid5::ExecutaOnExit() {
    const QPointer<QWidget> control = ActiveControl();
    const QPointer<TDBEdit> edit = qobject_cast<TDBEdit*>(control);
    const TNotifyEvent exitHandler = edit ? std::exchange(edit->OnExit, nullptr) : nullptr;
    const auto giveBack = qScopeGuard([&] {
        if (edit)
            edit->OnExit = exitHandler;
        if (control && CanFocus(*control))
            SetActiveControl(control);
    });
    SetActiveControl(nullptr);
    if (exitHandler)
        exitHandler(control);
}

bool TF_DetailGrid5::Editing() const {
    return MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert);
}

// ---- read-only display

void TF_DetailGrid5::SaveStateAndTurnReadOnly() {
    SavedObjects.clear();
    TSavedObject showHandler;
    showHandler.OnShow = std::exchange(OnShow, nullptr);
    SavedObjects.push_back(std::move(showHandler));
    for (QObject* component : Components()) {
        if (component == B_Sair || component == Sair1)
            continue;
        if (std::optional<TSavedObject> saved = SaveAndSwitchOff(*component))
            SavedObjects.push_back(std::move(*saved));
    }
}

void TF_DetailGrid5::RestoreSavedStates() {
    if (SavedObjects.empty())
        return;
    OnShow = SavedObjects.front().OnShow;
    for (const TSavedObject& saved : SavedObjects)
        Restore(saved);
    SavedObjects.clear();
}

// ---- handlers

void TF_DetailGrid5::FormCreate() {
    OnCommit = [](bool) {};
    FirstTabField = ActiveControl();
}

void TF_DetailGrid5::FormShow() {
    if (FirstTabField && CanFocus(*FirstTabField))
        SetActiveControl(FirstTabField);
}

void TF_DetailGrid5::FormActivate() {
    if (!SaveObjectsNow)
        return;
    SaveStateAndTurnReadOnly();
    SaveObjectsNow = false;
}

void TF_DetailGrid5::FormClose(TCloseAction& Action) {
    if (!MainTable || NO_Update)
        return;
    if (Editing())
        ExecutaOnExit();
    if (!MainTable->CachedUpdates() || !(MainTable->UpdatesPending() || RegistroAlterado(MainTable)))
        return;
    switch (MessageDlg(siLang_F_DetailGrid5->GetText(QStringLiteral("IDS_1")), mtConfirmation,
                       mbYes | mbNo | mbCancel)) {
    case mrYes:
        Grava();
        break;
    case mrNo:
        Cancela();
        break;
    default:
        Action = caNone;
        break;
    }
}

void TF_DetailGrid5::FormKeyPress(QChar& Key) { ApplyEnterKey(*this, Key, EnterInMemo::NewLine); }

void TF_DetailGrid5::B_NovoClick(QObject* Sender) {
    ExecutaOnExit();
    Grava();
    Novo();
    if (OnShow)
        OnShow(Sender);
}

void TF_DetailGrid5::B_GravaClick(QObject*) {
    ExecutaOnExit();
    Grava();
    Close();
}

void TF_DetailGrid5::B_SairClick(QObject*) { Close(); }

void TF_DetailGrid5::Novo1Click(QObject*) { B_Novo->Click(); }

void TF_DetailGrid5::Grava1Click(QObject*) { B_Grava->Click(); }

void TF_DetailGrid5::Sair1Click(QObject*) { B_Sair->Click(); }

void TF_DetailGrid5::CliqueTitulo(TColumn* Column) {
    SortByColumnTitle(*Column, WhereMarkerRule::WhenNoOrderByMarker);
}
