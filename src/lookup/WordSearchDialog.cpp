#include "lookup/WordSearchDialog.h"

#include "forms/ClauseMarkers.h"
#include "forms/TitleSort.h"
#include "platform/core/Exception.h"
#include "platform/core/Strings.h"
#include "platform/dataset/SqlText.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/Screen.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/MenuItem.h"
#include "platform/ui/controls/Panel.h"
#include "platform/ui/controls/PopupMenu.h"
#include "platform/ui/grid/TColumn.h"
#include "platform/ui/grid/TDBGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The comparisons written into the predicate as they are; nothing else may stand there.
const QStringList& Comparisons() {
    static const QStringList list = {QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="),
                                     QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
    return list;
}

// The last line that is a marker line, 0 when none is. A whole line must be the marker: the
// WHERE line holds the user's word, which may spell a marker inside its literal.
int LastMarkerLine(const TSQLStrings& sql, const QString& marker) {
    for (int line = sql.Count() - 1; line >= 0; --line)
        if (sql[line] == marker)
            return line;
    return 0;
}

QComboBox* DropDownList(QWidget* parent, const QString& name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(false);
    return box;
}

// Selects the item at the 1-based position; a position outside the list selects none.
void SelectPosition(QComboBox& box, int position) {
    box.setCurrentIndex(position >= 1 && position <= box.count() ? position - 1 : -1);
}

QRadioButton* CaseOption(QWidget* parent, const QString& name, const QString& caption) {
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    return option;
}

}  // namespace

TWordSearchDialog::TWordSearchDialog(QWidget* owner, const QString& searchCaption, const QStringList& operators)
    : TLookupDialog(owner, searchCaption) {
    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->SetBevelOuter(TPanel::bvNone);
    ComboBox1 = DropDownList(Panel1, QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(130);
    ComboBox2 = DropDownList(Panel1, QStringLiteral("ComboBox2"));
    ComboBox2->addItems(operators);
    Word_Search = new TEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    RadioMaiuscula = CaseOption(Panel1, QStringLiteral("RadioMaiuscula"), QStringLiteral("&Maiúsculas"));
    RadioMinuscula = CaseOption(Panel1, QStringLiteral("RadioMinuscula"), QStringLiteral("Mi&núsculas"));
    RadioIdentico = CaseOption(Panel1, QStringLiteral("RadioIdentico"), QStringLiteral("&Idêntico"));
    RadioMaiuscula->setChecked(true);

    selectorRow_ = new QHBoxLayout;
    selectorRow_->addWidget(ComboBox1, 3);
    selectorRow_->addWidget(ComboBox2, 2);
    selectorRow_->addWidget(Word_Search, 5);
    auto* caseRow = new QHBoxLayout;
    caseRow->addWidget(RadioMaiuscula);
    caseRow->addWidget(RadioMinuscula);
    caseRow->addWidget(RadioIdentico);
    caseRow->addStretch(1);
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(6, 4, 6, 6);
    panelLayout->setSpacing(2);
    panelLayout->addLayout(selectorRow_);
    panelLayout->addLayout(caseRow);

    PopupMenu2 = new TPopupMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = PopupMenu2->Add(QStringLiteral("Localizar1"), QStringLiteral("Localizar"));
    Localizar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});

    ClientLayout()->addWidget(Panel1);
    ClientLayout()->addWidget(DBGrid1, 1);
    DBGrid1->OnTitleClick = [this](TColumn* column) { DBGrid1TitleClick(column); };
}

QString TWordSearchDialog::Predicado(const QString& operador, const QString& valor) {
    const QString value = Trim(valor);
    if (operador == QLatin1String("Contendo"))
        return QStringLiteral("LIKE ") + SqlStringLiteral(u'%' + value + u'%') + u' ';
    if (operador == QLatin1String("Iniciado"))
        return QStringLiteral("LIKE ") + SqlStringLiteral(value + u'%') + u' ';
    if (operador == QLatin1String("Finalizado"))
        return QStringLiteral("LIKE ") + SqlStringLiteral(u'%' + value) + u' ';
    if (!Comparisons().contains(operador))
        throw Exception(QStringLiteral("Operador de pesquisa inválido: \"%1\"").arg(operador));
    return operador + u' ' + SqlStringLiteral(value) + u' ';
}

void TWordSearchDialog::OpenInlineView(const QString& sql, const QString& orderByLine) {
    Query->Close();
    QStringList lines = {QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"), WhereMarker, OrderByMarker};
    if (!orderByLine.isEmpty())
        lines.append(orderByLine);
    Query->SQL().Assign(lines);
    Query->Open();
}

void TWordSearchDialog::FillSelectors(int defaultField, int defaultOperator) {
    ComboBox1->clear();
    for (int i = 0; i < Query->FieldCount(); ++i)
        ComboBox1->addItem(Query->Fields()[i]->FieldName());
    SelectPosition(*ComboBox1, defaultField);
    SelectPosition(*ComboBox2, defaultOperator);
}

void TWordSearchDialog::ShowSearchPanel(bool shown) {
    Panel1->setVisible(shown);
    Pesquisar1->SetEnabled(shown);
}

QString TWordSearchDialog::ColumnExpression() const {
    const QString column = SqlQuotedIdentifier(ComboBox1->currentText());
    if (RadioMaiuscula->isChecked())
        return QStringLiteral("Upper(") + column + u')';
    if (RadioMinuscula->isChecked())
        return QStringLiteral("Lower(") + column + u')';
    return column;
}

QString TWordSearchDialog::CasedWord() const {
    if (RadioMaiuscula->isChecked())
        return UpperCase(Word_Search->Text());
    if (RadioMinuscula->isChecked())
        return LowerCase(Word_Search->Text());
    return Word_Search->Text();
}

void TWordSearchDialog::SearchQuery() {
    const CursorGuard hourGlass(crHourGlass);
    const QString condition = QStringLiteral("WHERE ") + ColumnExpression() + u' ' +
                              Predicado(ComboBox2->currentText(), CasedWord());
    TSQLStrings& sql = Query->SQL();
    const int where = LastMarkerLine(sql, WhereMarker);
    const int orderBy = LastMarkerLine(sql, OrderByMarker);
    // The WHERE marker and the previous search go; the ORDER BY marker and the order stay.
    for (int line = where; line < orderBy; ++line)
        sql.Delete(where);
    sql.Insert(where, WhereMarker);
    sql.Insert(where + 1, condition);
    Query->Open();
}

void TWordSearchDialog::DBGrid1TitleClick(TColumn* Column) {
    SortQuery(*Query, OrderByLine(Column->FieldName()), WhereMarkerRule::WhenTextLacksIt, crHourGlass);
}
