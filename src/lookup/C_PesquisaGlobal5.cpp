#include "lookup/C_PesquisaGlobal5.h"

#include "forms/TitleSort.h"
#include "forms/ToolBarStrip.h"
#include "platform/core/Exception.h"
#include "platform/core/Strings.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/MenuItem.h"
#include "platform/ui/controls/PopupMenu.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/controls/ToolBar.h"
#include "platform/ui/grid/TDBGrid.h"

#include <QComboBox>
#include <QScopeGuard>

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {

const QStringList& Operators() {
    static const QStringList list = {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                                     QStringLiteral("Contendo"), QStringLiteral("="), QStringLiteral("<"),
                                     QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="),
                                     QStringLiteral("<>")};
    return list;
}

bool IsRowId(const QString& fieldName) { return fieldName.toUpper() == QLatin1String("ROWID"); }

}  // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner)
    : TWordSearchDialog(owner, QStringLiteral("&Localizar"), Operators()) {
    ToolBar1->AddDivider(QStringLiteral("Separator2"), 8);
    B_Localiza = AddToolButton(*ToolBar1, QStringLiteral("B_Localiza"), Glyph::Find,
                               QStringLiteral("Localiza um registro"));
    B_Localiza->SetCaption(QStringLiteral("&Localizar"));
    B_Localiza->SetEnabled(false);
    B_Localiza->OnClick = [this](QObject* sender) { B_LocalizaClick(sender); };
    B_Tabela = AddToolButton(*ToolBar1, QStringLiteral("B_Tabela"), Glyph::Edit, QString());
    B_Tabela->SetVisible(false);

    Pesquisar1->OnClick = [this](QObject* sender) { Pesquisar1Click(sender); };
    Localizar1->OnClick = [this](QObject* sender) { Localizar1Click(sender); };
    Word_Search->OnChange = [this](QObject* sender) { Word_SearchChange(sender); };
    Query->AfterOpen = [this](TDataSet* dataSet) { QueryAfterOpen(dataSet); };
    PopupMenu1->AttachTo(this);
    PopupMenu2->AttachTo(Word_Search);

    move(209, 128);
    resize(540, 438);
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  TpgStyle Style, const QString& OrderField) {
    const auto closeQuery = qScopeGuard([this] { Query->Close(); });
    OpenInlineView(SQL, OrderField.isEmpty() ? QString() : OrderByLine(Trim(OrderField)));
    const bool wordSearch = Style == pgWordSearch;
    B_Localiza->SetVisible(wordSearch);
    ShowSearchPanel(wordSearch);
    if (wordSearch) {
        int rowIdEntry = -1;
        for (int i = 0; i < Query->FieldCount(); ++i)
            if (IsRowId(Query->Fields()[i]->FieldName()))
                rowIdEntry = i;
        FillSelectors(DefaultField, DefaultOperator);
        RemoveRowIdEntry(rowIdEntry);
    }
    Tag = wordSearch ? 1 : 0;
    if (!Confirmed())
        return {};
    return CurrentValue(ResultField);
}

// After the default field has been selected, so the positions callers give count ROWID.
// Removing the selected entry leaves no selection.
void TF_PesquisaGlobal5::RemoveRowIdEntry(int rowIdEntry) {
    if (rowIdEntry < 0)
        return;
    const bool selected = ComboBox1->currentIndex() == rowIdEntry;
    ComboBox1->removeItem(rowIdEntry);
    if (selected)
        ComboBox1->setCurrentIndex(-1);
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject*) {
    SearchQuery();
    ConfirmSingleRow();
}

// One row confirms itself; several end the command silently on the first row.
void TF_PesquisaGlobal5::ConfirmSingleRow() {
    if (Query->IsEmpty())
        return;
    Query->First();
    Query->Next();
    if (Query->Eof()) {
        B_OKClick(B_OK);
        return;
    }
    Query->First();
    Abort();
}

// Menu items press the button's action even while the button is disabled: Enter in an empty
// search word still searches.
void TF_PesquisaGlobal5::Pesquisar1Click(QObject*) { B_LocalizaClick(B_Localiza); }

void TF_PesquisaGlobal5::Localizar1Click(QObject*) {
    B_LocalizaClick(B_Localiza);
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal5::Word_SearchChange(QObject*) { B_Localiza->SetEnabled(!Word_Search->Text().isEmpty()); }

void TF_PesquisaGlobal5::QueryAfterOpen(TDataSet*) {
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i)
        if (IsRowId(DBGrid1->Columns()[i]->FieldName()))
            DBGrid1->Columns()[i]->setVisible(false);
}

void TF_PesquisaGlobal5::FormShow() {
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
        // The edit still has a change of its last call pending, posted before this show,
        // which drops the selection when it runs: select once more after it.
        QMetaObject::invokeMethod(Word_Search, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else {
        DBGrid1->setFocus();
    }
}
