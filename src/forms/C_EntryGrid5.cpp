#include "forms/C_EntryGrid5.h"

#include "data/U_Global_Library.h"
#include "forms/CriteriaSet.h"
#include "forms/EnterKey.h"
#include "forms/EntryGridHooks.h"
#include "forms/FormLanguage.h"
#include "forms/FormPlacement.h"
#include "forms/TitleSort.h"
#include "forms/ToolBarStrip.h"
#include "platform/core/Exception.h"
#include "platform/dataset/TDataSource.h"
#include "platform/dataset/TQuery.h"
#include "platform/dataset/TUpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/SiLang.h"
#include "platform/ui/controls/MenuItem.h"
#include "platform/ui/controls/Panel.h"
#include "platform/ui/controls/PopupMenu.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/controls/ToolBar.h"
#include "platform/ui/grid/TDBGrid.h"
#include "platform/ui/grid/TcxGridTableView.h"

#include <QVBoxLayout>

namespace {

// Visible buttons follow `enabled`; a button a derived form hid keeps its state.
void EnableIfVisible(TSpeedButton& button, bool enabled) {
    if (button.Visible())
        button.SetEnabled(enabled);
}

}  // namespace

TF_EntryGrid5::TF_EntryGrid5(QWidget* owner) : TForm(owner) {
    SetCaption(QStringLiteral("EntryGrid5"));
    CreateToolBar();
    CreatePopupMenu();
    CreateDataComponents();
    CreateLanguage();

    clientLayout_ = new QVBoxLayout(this);
    clientLayout_->setContentsMargins(0, 0, 0, 0);
    clientLayout_->setSpacing(0);
    clientLayout_->addWidget(Template_Panel1, 0, Qt::AlignTop);
    PlaceCentred(*this, 619, 323);
}

TF_EntryGrid5::~TF_EntryGrid5() = default;

void TF_EntryGrid5::CreateToolBar() {
    Template_Panel1 = new TPanel(this);
    Template_Panel1->setObjectName(QStringLiteral("Template_Panel1"));
    Template_Panel1->SetBevelOuter(TPanel::bvNone);
    const ToolBarStrip strip = CreateToolBarStrip(Template_Panel1);
    Panel_ToolBar = strip.Panel_ToolBar;
    Panel_TopToolBar = strip.Panel_TopToolBar;
    ToolBar1 = strip.ToolBar1;
    Bevel_Panel = strip.Bevel_Panel;
    auto* panelLayout = new QVBoxLayout(Template_Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(Panel_ToolBar);
    Template_Panel1->setFixedHeight(Panel_ToolBar->maximumHeight() + 4);  // a little room under the strip

    TToolBar& bar = *ToolBar1;
    Template_Separator1 = bar.AddSeparator(QStringLiteral("Template_Separator1"), 5);
    B_Novo = AddToolButton(bar, QStringLiteral("B_Novo"), Glyph::New, QStringLiteral("Cria um novo registro"));
    B_Altera = AddToolButton(bar, QStringLiteral("B_Altera"), Glyph::Edit, QStringLiteral("Altera o registro corrente"));
    B_Exclui = AddToolButton(bar, QStringLiteral("B_Exclui"), Glyph::Delete, QStringLiteral("Exclui o registro corrente"));
    Template_Separator2 = bar.AddDivider(QStringLiteral("Template_Separator2"), 8);
    B_Localiza = AddToolButton(bar, QStringLiteral("B_Localiza"), Glyph::Find, QStringLiteral("Localiza um registro"));
    B_Pesquisa_Principal = AddToolButton(bar, QStringLiteral("B_Pesquisa_Principal"), Glyph::Find, QStringLiteral("Localiza um registro"));
    B_Pesquisa_Principal->SetCaption(QStringLiteral("&Pesquisa"));
    B_Pesquisa_Principal->SetVisible(false);
    B_Filtro = AddToolButton(bar, QStringLiteral("B_Filtro"), Glyph::Filter, QStringLiteral("Filtra os dados"));
    B_Print = AddToolButton(bar, QStringLiteral("B_Print"), Glyph::Print, QStringLiteral("Imprime relatório de conferência"));
    Template_Separator3 = bar.AddDivider(QStringLiteral("Template_Separator3"), 8);
    B_Sair = AddToolButton(bar, QStringLiteral("B_Sair"), Glyph::Exit, QStringLiteral("Fechar a janela"));

    // Bound through virtual members, so a derived form's handler of the same name runs.
    B_Altera->OnClick = [this](QObject* sender) { B_AlteraClick(sender); };
    B_Exclui->OnClick = [this](QObject* sender) { B_ExcluiClick(sender); };
    B_Localiza->OnClick = [this](QObject* sender) { B_LocalizaClick(sender); };
    B_Filtro->OnClick = [this](QObject* sender) { B_FiltroClick(sender); };
    B_Print->OnClick = [this](QObject* sender) { B_PrintClick(sender); };
    B_Sair->OnClick = [this](QObject* sender) { B_SairClick(sender); };
}

void TF_EntryGrid5::CreatePopupMenu() {
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    TPopupMenu& menu = *PopupMenu1;
    Novo1 = menu.Add(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Altera1 = menu.Add(QStringLiteral("Altera1"), QStringLiteral("&Altera"));
    // The Enter key of the keypad is a key of its own.
    Altera1->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::ALT | Qt::Key_Enter)});
    Exclui1 = menu.Add(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    N1 = menu.Add(QStringLiteral("N1"), QStringLiteral("-"));
    Filtro1 = menu.Add(QStringLiteral("Filtro1"), QStringLiteral("&Filtro"), QKeySequence(Qt::CTRL | Qt::Key_F));
    Imprime1 = menu.Add(QStringLiteral("Imprime1"), QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    N2 = menu.Add(QStringLiteral("N2"), QStringLiteral("-"));
    Sair1 = menu.Add(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::ALT | Qt::Key_F4));

    Novo1->OnClick = [this](QObject* sender) { Novo1Click(sender); };
    Altera1->OnClick = [this](QObject* sender) { Altera1Click(sender); };
    Exclui1->OnClick = [this](QObject* sender) { Exclui1Click(sender); };
    Filtro1->OnClick = [this](QObject* sender) { Filtro1Click(sender); };
    Imprime1->OnClick = [this](QObject* sender) { Imprime1Click(sender); };
    Sair1->OnClick = [this](QObject* sender) { Sair1Click(sender); };
    menu.AttachTo(this);
}

void TF_EntryGrid5::CreateDataComponents() {
    UPD_MainTable = new TUpdateSQL(this);
    UPD_MainTable->setObjectName(QStringLiteral("UPD_MainTable"));
    MainTable = new TQuery(this);
    MainTable->setObjectName(QStringLiteral("MainTable"));
    MainTable->setDatabaseName(QStringLiteral("Data_Base"));
    MainTable->setCachedUpdates(true);
    MainTable->setUpdateObject(UPD_MainTable);
    MainTable->AfterOpen = [this](TDataSet* dataSet) { MainTableAfterOpen(dataSet); };
    MainTable->AfterPost = [this](TDataSet* dataSet) { MainTableAfterPost(dataSet); };
    MainTable->AfterDelete = [this](TDataSet* dataSet) { MainTableAfterDelete(dataSet); };
    DS_MainTable = new TDataSource(this);
    DS_MainTable->setObjectName(QStringLiteral("DS_MainTable"));
    DS_MainTable->setDataSet(MainTable);

    Upd_Criterio = new TUpdateSQL(this);
    Upd_Criterio->setObjectName(QStringLiteral("Upd_Criterio"));
    Q_Criterio_Filtro2 = new TQuery(this);
    Q_Criterio_Filtro2->setObjectName(QStringLiteral("Q_Criterio_Filtro2"));
    SetUpCriteriaSet(*Q_Criterio_Filtro2, *Upd_Criterio, QStringLiteral("Data_base"));
}

void TF_EntryGrid5::CreateLanguage() {
    siLang_F_EntryGrid5 = new TsiLang(this);
    siLang_F_EntryGrid5->setObjectName(QStringLiteral("siLang_F_EntryGrid5"));
    TsiLang& lang = *siLang_F_EntryGrid5;
    lang.AddProperty(B_Novo, "text", {QStringLiteral("&Novo"), QStringLiteral("&Nuevo"), QStringLiteral("&New")});
    lang.AddProperty(B_Altera, "text", {QStringLiteral("&Altera"), QStringLiteral("&Edita"), QStringLiteral("&Edit")});
    lang.AddProperty(B_Exclui, "text", {QStringLiteral("&Exclui"), QStringLiteral("&Borra"), QStringLiteral("&Delete")});
    lang.AddProperty(B_Localiza, "text",
                     {QStringLiteral("&Localiza"), QStringLiteral("En&contra"), QStringLiteral("&Find")});
    lang.AddProperty(B_Filtro, "text", {QStringLiteral("&Filtro"), QStringLiteral("&Filtro"), QStringLiteral("&Filter")});
    lang.AddProperty(B_Print, "text", {QStringLiteral("&Imprime"), QStringLiteral("&Imprime"), QStringLiteral("&Print")});
    lang.AddProperty(B_Sair, "text", {QStringLiteral("&Sair"), QStringLiteral("&Salir"), QStringLiteral("E&xit")});
    lang.AddString(QStringLiteral("IDS_0"), {QStringLiteral("Listagem "), QStringLiteral("Listado"), QStringLiteral("Report")});
    LinkToLibraryLanguage(lang);
}

void TF_EntryGrid5::FormShow() {
    Q_Criterio_Filtro2->Open();
    Application->ProcessMessages();  // the window is painted before the queries run
    const TPermissoes permissoes = LePermissoes(this);
    NO_Insert = permissoes.NO_Insert;
    NO_Update = permissoes.NO_Update;
    NO_Delete = permissoes.NO_Delete;
    MainTable->Open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(TCloseAction&) { Q_Criterio_Filtro2->Close(); }

void TF_EntryGrid5::FormDestroy() { MainTable->Close(); }

void TF_EntryGrid5::FormKeyPress(QChar& key) { ApplyEnterKey(*this, key, EnterInMemo::NextControl); }

void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    B_Novo->SetEnabled(!NO_Insert);
    const bool hasRecord = !MainTable->IsEmpty();
    EnableIfVisible(*B_Altera, hasRecord);
    EnableIfVisible(*B_Exclui, hasRecord && !NO_Delete);
    EnableIfVisible(*B_Print, hasRecord);
    Novo1->SetEnabled(B_Novo->Enabled());
    Altera1->SetEnabled(B_Altera->Enabled());
    Exclui1->SetEnabled(B_Exclui->Enabled());
    Imprime1->SetEnabled(B_Print->Enabled());
}

void TF_EntryGrid5::MainTableAfterOpen(TDataSet*) { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::MainTableAfterPost(TDataSet*) { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::MainTableAfterDelete(TDataSet*) { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::B_AlteraClick(QObject*) {}

void TF_EntryGrid5::B_ExcluiClick(QObject*) {}

void TF_EntryGrid5::B_LocalizaClick(QObject*) { SetActiveControl(nullptr); }

// The filter dialog and the listing are registered by the layers above the framework;
// without them these buttons do nothing.
void TF_EntryGrid5::B_FiltroClick(QObject*) {
    if (EntryGridHooks* hooks = EntryGridHooks::Registered())
        hooks->RunFilter(*this);
}

void TF_EntryGrid5::B_PrintClick(QObject*) {
    if (EntryGridHooks* hooks = EntryGridHooks::Registered())
        hooks->PrintListing(*this);
}

void TF_EntryGrid5::B_SairClick(QObject*) { Close(); }

void TF_EntryGrid5::Novo1Click(QObject*) { B_Novo->Click(); }

void TF_EntryGrid5::Altera1Click(QObject*) { B_Altera->Click(); }

void TF_EntryGrid5::Exclui1Click(QObject*) { B_Exclui->Click(); }

void TF_EntryGrid5::Filtro1Click(QObject*) { B_Filtro->Click(); }

void TF_EntryGrid5::Imprime1Click(QObject*) { B_Print->Click(); }

void TF_EntryGrid5::Sair1Click(QObject*) { B_Sair->Click(); }

void TF_EntryGrid5::CliqueTitulo(TColumn* Column) {
    SortByColumnTitle(*Column, WhereMarkerRule::WhenTextLacksIt);
}

void TF_EntryGrid5::CliqueTituloCxGrid(TcxGridTableView* pGrid, TcxGridColumn*) {
    auto* view = findChild<TcxGridTableView*>(pGrid->Name());
    if (!view)
        throw Exception(QStringLiteral("Component %1 not found").arg(pGrid->Name()));
    TcxGridColumn* focused = view->Controller()->FocusedColumn();
    auto* query = qobject_cast<TQuery*>(view->DataController()->DataSet());
    if (!focused || !query)
        return;
    const bool ascendingNow = focused->SortOrder() == soAscending;
    const QString direction = IIf(ascendingNow, QStringLiteral("DESC"), QStringLiteral("ASC")).toString();
    SortQuery(*query, OrderByLine(focused->DataBinding()->FieldName(), direction), WhereMarkerRule::WhenTextLacksIt);
    for (int i = 0; i < view->ColumnCount(); ++i)
        view->Columns(i)->setSortOrder(soNone);
    focused->setSortOrder(ascendingNow ? soDescending : soAscending);
}
