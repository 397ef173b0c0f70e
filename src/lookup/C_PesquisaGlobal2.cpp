#include "lookup/C_PesquisaGlobal2.h"

#include "forms/FormPlacement.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/MenuItem.h"
#include "platform/ui/controls/Panel.h"
#include "platform/ui/controls/PopupMenu.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/grid/TDBGrid.h"

#include <QHBoxLayout>
#include <QScopeGuard>

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

namespace {

const QStringList& Operators() {
    static const QStringList list = {QStringLiteral("Contendo"), QStringLiteral("Iniciado"),
                                     QStringLiteral("Finalizado"), QStringLiteral("="), QStringLiteral("<"),
                                     QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="),
                                     QStringLiteral("<>")};
    return list;
}

}  // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner)
    : TWordSearchDialog(owner, QStringLiteral("&Pesquisar"), Operators()) {
    B_Pesquisa = CreateSearchButton(Panel1);
    B_Pesquisa->OnClick = [this](QObject* sender) { B_PesquisaClick(sender); };
    SelectorRow()->addWidget(B_Pesquisa);

    Localizar1->SetCaption(QStringLiteral("&Localizar"));
    Pesquisar1->OnClick = [this](QObject* sender) { Pesquisar1Click(sender); };
    Localizar1->OnClick = [this](QObject* sender) { Localizar1Click(sender); };
    PopupMenu1->AttachTo(this);
    PopupMenu2->AttachTo(Panel1);

    PlaceCentred(*this, 705, 440);
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  TpgStyle Style) {
    const auto closeQuery = qScopeGuard([this] { Query->Close(); });
    OpenInlineView(SQL, QString());
    const bool wordSearch = Style == pgWordSearch;
    ShowSearchPanel(wordSearch);
    if (wordSearch)
        FillSelectors(DefaultField, DefaultOperator);
    if (!Confirmed())
        return {};
    return CurrentValue(ResultField);
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject*) { SearchQuery(); }

void TF_PesquisaGlobal2::Pesquisar1Click(QObject*) { B_PesquisaClick(B_Pesquisa); }

void TF_PesquisaGlobal2::Localizar1Click(QObject*) {
    B_PesquisaClick(B_Pesquisa);
    DBGrid1->setFocus();
}

// Only in word-search style can the search word take the focus; otherwise it stays where
// the window puts it.
void TF_PesquisaGlobal2::FormShow() {
    if (Panel1->isVisibleTo(this) && Word_Search->isEnabled())
        Word_Search->setFocus();
}
