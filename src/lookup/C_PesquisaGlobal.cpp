#include "lookup/C_PesquisaGlobal.h"

#include "forms/FormPlacement.h"
#include "platform/core/Exception.h"
#include "platform/core/Strings.h"
#include "platform/dataset/SqlText.h"
#include "platform/dataset/TDataSource.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/Screen.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/MenuItem.h"
#include "platform/ui/controls/Panel.h"
#include "platform/ui/controls/PopupMenu.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/grid/TColumn.h"
#include "platform/ui/grid/TDBGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <vector>

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

QRadioButton* SearchMode(QWidget* parent, const QString& name, const QString& caption, const QString& hint) {
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    option->setToolTip(hint);
    return option;
}

// `count` characters of the text from the 0-based `start`; nothing for a count below one.
QString Copy(const QString& text, qsizetype start, qsizetype count) {
    return count > 0 ? text.mid(start, count) : QString();
}

// The parts of a statement the title sort rewrites, found by the first "where" and the first
// "order by" anywhere in the text (without case), the text ending with its line break.
struct StatementParts {
    QString head;   // before the where (or the order by)
    QString where;  // the condition, untrimmed
    QString order;  // what follows "order by "
};

StatementParts SplitStatement(const QString& text) {
    const QString lower = text.toLower();
    const qsizetype where = lower.indexOf(QLatin1String("where"));
    const qsizetype orderBy = lower.indexOf(QLatin1String("order by"));
    const qsizetype beforeLineBreak = text.size() - 2;
    StatementParts parts{text, {}, {}};
    if (orderBy >= 0) {
        parts.order = Copy(text, orderBy + 9, beforeLineBreak - (orderBy + 9));
        parts.head = text.left(orderBy);
    }
    if (where >= 0) {
        const qsizetype end = orderBy >= 0 ? orderBy : beforeLineBreak;
        parts.where = Copy(text, where + 6, end - (where + 6));
        parts.head = text.left(where);
    }
    return parts;
}

}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner) : TLookupDialog(owner, QStringLiteral("&Pesquisar")) {
    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->SetBevelOuter(TPanel::bvNone);
    Panel1->setFixedHeight(62);
    Word_Search = new TEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    RadioButton1 = SearchMode(Panel1, QStringLiteral("RadioButton1"), QStringLiteral("Conteúdo"),
                              QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton2 = SearchMode(Panel1, QStringLiteral("RadioButton2"), QStringLiteral("Iniciado por"),
                              QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioButton3 = SearchMode(Panel1, QStringLiteral("RadioButton3"), QStringLiteral("Finalizado por"),
                              QStringLiteral("Considera o final do campo para executar a pesquisa"));
    RadioButton1->setChecked(true);
    B_Pesquisa = CreateSearchButton(Panel1);
    B_Pesquisa->OnClick = [this](QObject* sender) { B_PesquisaClick(sender); };

    auto* wordRow = new QHBoxLayout;
    wordRow->addWidget(Word_Search, 1);
    wordRow->addWidget(B_Pesquisa);
    auto* modeRow = new QHBoxLayout;
    modeRow->setSpacing(4);
    modeRow->addWidget(Label1);
    modeRow->addWidget(RadioButton1);
    modeRow->addWidget(RadioButton2);
    modeRow->addWidget(RadioButton3);
    modeRow->addStretch(1);
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(6, 4, 6, 4);
    panelLayout->setSpacing(2);
    panelLayout->addLayout(wordRow);
    panelLayout->addLayout(modeRow);

    PopupMenu2 = new TPopupMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Pesquisar2 = PopupMenu2->Add(QStringLiteral("Pesquisar2"), QStringLiteral("&Localizar"));
    Pesquisar2->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Pesquisar2->OnClick = [this](QObject* sender) { Pesquisar2Click(sender); };
    PopupMenu2->AttachTo(Panel1);
    Pesquisar1->OnClick = [this](QObject* sender) { Pesquisar1Click(sender); };
    PopupMenu1->AttachTo(DBGrid1);
    DBGrid1->OnTitleClick = [this](TColumn* column) { DBGrid1TitleClick(column); };

    ClientLayout()->addWidget(Panel1);
    ClientLayout()->addWidget(DBGrid1, 1);
    PlaceCentred(*this, 426, 336);
}

QVariant TF_PesquisaGlobal::Open() {
    const auto closeQuery = qScopeGuard([this] { Query->Close(); });
    if (!Confirmed())
        return {};
    QVariantList values;
    for (int i = 0; i < Query->FieldCount(); ++i)
        values.append(Query->Fields()[i]->Value());
    Results = values;
    return CurrentValue(ResultField);
}

QVariant TF_PesquisaGlobal::GetResults(int index) const {
    if (index < 1 || index > Results.size())
        throw Exception(QStringLiteral("Range check error"));
    return Results.at(index - 1);
}

void TF_PesquisaGlobal::FormShow() {
    Pesquisar1->SetEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        BindSearchPattern();
    }
    Query->Close();
    Query->Open();
}

// The word upper-cased (a..z only) and trimmed, as the pattern of the chosen mode.
void TF_PesquisaGlobal::BindSearchPattern() {
    const QString word = Trim(UpperCase(Word_Search->Text()));
    QString pattern = word + u'%';
    if (RadioButton1->isChecked())
        pattern = u'%' + word + u'%';
    else if (RadioButton3->isChecked())
        pattern = u'%' + word;
    Query->ParamByName(QStringLiteral("WordSearch")).setAsString(pattern);
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject*) {
    const CursorGuard hourGlass(crHourGlass);
    BindSearchPattern();
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::Pesquisar1Click(QObject*) { B_PesquisaClick(B_Pesquisa); }

void TF_PesquisaGlobal::Pesquisar2Click(QObject*) {
    B_PesquisaClick(B_Pesquisa);
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(TColumn* Column) { OrdenaPorTitulo(DBGrid1, Column); }

void TF_PesquisaGlobal::OrdenaPorTitulo(TDBGrid* Grid, TColumn* Column) {
    const CursorGuard hourGlass(crHourGlass);
    auto* query = qobject_cast<TQuery*>(Grid->DataSource() ? Grid->DataSource()->DataSet() : nullptr);
    if (!query)
        return;
    const QString text = query->SQL().Text();
    const QStringList previous = query->SQL().Lines();
    std::vector<TParam> kept;
    for (int i = 0; i < query->ParamCount(); ++i)
        kept.push_back(query->Params()[i]);
    const auto putParamsBack = [&] {
        for (const TParam& param : kept)
            if (TParam* target = query->Params().FindParam(param.Name()))
                *target = param;
    };

    const StatementParts parts = SplitStatement(text);
    QString sorted = parts.head;
    if (!Trim(parts.where).isEmpty())
        sorted += QStringLiteral(" where ") + Trim(parts.where);
    const QString column = SqlQuotedIdentifier(Column->FieldName());
    const QString ascending = QStringLiteral(" ASC /* ORDER ASC */");
    const bool ascendingNow = text.contains(QStringLiteral(" order by ") + column + ascending);
    if (parts.order != column)
        sorted += QStringLiteral(" order by ") + column + (ascendingNow ? QStringLiteral(" DESC /* ORDER DESC */") : ascending);

    query->SQL().Assign({sorted});
    putParamsBack();
    try {
        query->Close();
        query->Open();
    } catch (const Exception&) {
        MessageDlg(QStringLiteral("Erro no filtro!"), mtError, mbOK);
        query->SQL().Assign(previous);
        putParamsBack();
        query->Close();
        query->Open();
        Abort();
    }
}
