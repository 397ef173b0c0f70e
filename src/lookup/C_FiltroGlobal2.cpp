#include "lookup/C_FiltroGlobal2.h"

#include "forms/C_EntryGrid5.h"
#include "forms/ClauseMarkers.h"
#include "forms/CriteriaSet.h"
#include "forms/FormPlacement.h"
#include "forms/ToolBarStrip.h"
#include "lookup/FilterCriteria.h"
#include "platform/dataset/TDataSource.h"
#include "platform/dataset/TField.h"
#include "platform/dataset/TParams.h"
#include "platform/dataset/TQuery.h"
#include "platform/dataset/TUpdateSQL.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/Panel.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/controls/ToolBar.h"
#include "platform/ui/dbcontrols/DBComboBox.h"
#include "platform/ui/dbcontrols/DBCtrlGrid.h"
#include "platform/ui/dbcontrols/DBEdit.h"
#include "platform/ui/dbcontrols/DBNavigator.h"

#include <QVBoxLayout>
#include <memory>

namespace {

constexpr int ClientWidth = 602;
constexpr int ClientHeight = 309;
constexpr int CriteriaRowsShown = 8;
constexpr int CriteriaRowHeight = 26;
constexpr int GridMargin = 6;

// Where each control of a criteria row stands in the row (x, width); the column labels of
// the heading stand over them.
struct Column {
    int x, width;
};
constexpr Column ConnectorColumn{4, 50};
constexpr Column FieldColumn{58, 170};
constexpr Column OperatorColumn{232, 118};
constexpr Column Value1Column{354, 106};
constexpr Column Value2Column{464, 106};
constexpr int ControlHeight = 23;

// Appends a copy of every row of `from` to `to`, which is opened again first (forgetting
// its rows): field by field, by position.
void CopyCriteria(TDataSet& from, TDataSet& to) {
    to.Close();
    to.Open();
    const int rows = from.RecordCount();
    for (int row = 0; row < rows; ++row) {
        to.Append();
        for (int field = 0; field < from.FieldCount() && field < to.FieldCount(); ++field)
            to.Fields()[field]->setValue(from.RowValue(row, field));
        to.Post();
    }
}

// The lines before the ORDER BY marker stay in `head`, without the old WHERE section; the
// marker and what follows it go to the tail. A marker on the first line, like a missing one,
// is not taken as one.
QStringList SplitOffTail(QStringList& head) {
    const int where = qMax(LastLineWith(head, WhereMarker), 0);
    const int orderBy = qMax(LastLineWith(head, OrderByMarker), 0);
    QStringList tail;
    if (orderBy != 0) {
        tail = head.mid(orderBy);
        head = head.first(orderBy);
    }
    if (where != 0 && where < head.size())
        head = head.first(where);
    return tail;
}

FilterCriterion CriterionAt(const TDataSet& criteria, int row) {
    const auto text = [&](const char* name) {
        return criteria.RowValue(row, criteria.FieldByName(QString::fromLatin1(name))->Index()).toString();
    };
    return {text("CONECTOR"), text("CAMPO"), text("OPERADOR"), text("VALOR1"), text("VALOR2")};
}

void SetEditable(TDBEdit& edit, bool editable) {
    edit.SetReadOnly(!editable);
    edit.setCursor(editable ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

}  // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* owner) : TForm(owner) {
    SetCaption(QStringLiteral("Filtro"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    CreateDataComponents();
    CreateToolBar();
    QWidget* heading = CreateHeading();
    CreateCriteriaGrid();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    layout->addWidget(heading);
    auto* gridRow = new QHBoxLayout;
    gridRow->setContentsMargins(GridMargin, 0, GridMargin, GridMargin);
    gridRow->addWidget(DBCtrlGrid1);
    layout->addLayout(gridRow);
    layout->addStretch();
    PlaceCentred(*this, ClientWidth, ClientHeight);
    setFixedSize(size());
}

void TF_FiltroGlobal2::CreateToolBar() {
    const ToolBarStrip strip = CreateToolBarStrip(this);
    Panel_ToolBar = strip.Panel_ToolBar;
    Panel_TopToolBar = strip.Panel_TopToolBar;
    ToolBar1 = strip.ToolBar1;
    Bevel_Panel = strip.Bevel_Panel;
    ToolBar1->AddSeparator(QStringLiteral("ToolButton1"), 5);
    B_OK = AddToolButton(*ToolBar1, QStringLiteral("B_OK"), Glyph::Ok, QStringLiteral("Aplica o filtro"));
    B_OK->SetCaption(QStringLiteral("&OK"));
    B_Cancela = AddToolButton(*ToolBar1, QStringLiteral("B_Cancela"), Glyph::Cancel, QStringLiteral("Fecha sem filtrar"));
    B_Cancela->SetCaption(QStringLiteral("&Cancela"));
    B_OK->OnClick = [this](QObject* sender) { B_OK1Click(sender); };
    B_Cancela->OnClick = [this](QObject* sender) { B_Cancela1Click(sender); };
}

QWidget* TF_FiltroGlobal2::CreateHeading() {
    auto* heading = new QWidget(this);
    heading->setObjectName(QStringLiteral("Panel_Criterio"));
    heading->setFixedHeight(42);
    const int gridLeft = GridMargin;
    Label_Criterio = new TLabel(QStringLiteral("Critério de Seleção"), heading);
    QFont bold = Label_Criterio->font();
    bold.setBold(true);
    Label_Criterio->setFont(bold);
    Label_Criterio->move(gridLeft + ConnectorColumn.x, 4);
    const auto columnLabel = [&](const QString& caption, Column column) {
        auto* label = new TLabel(caption, heading);
        label->move(gridLeft + column.x + 2, 24);
        return label;
    };
    Label_Campo = columnLabel(QStringLiteral("Campo"), FieldColumn);
    Label_Operador = columnLabel(QStringLiteral("Operador"), OperatorColumn);
    Label_Valor = columnLabel(QStringLiteral("Valor"), Value1Column);
    DBNavigator1 = new TDBNavigator(heading);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(DS_Criterio);
    DBNavigator1->adjustSize();
    DBNavigator1->move(ClientWidth - GridMargin - DBNavigator1->width(), 16);
    return heading;
}

void TF_FiltroGlobal2::CreateCriteriaGrid() {
    DBCtrlGrid1 = new TDBCtrlGrid(this);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    DBCtrlGrid1->SetRowCount(CriteriaRowsShown);
    DBCtrlGrid1->setFixedHeight(CriteriaRowsShown * CriteriaRowHeight + 2);  // and its border
    DBCtrlGrid1->setDataSource(DS_Criterio);
    QWidget* panel = DBCtrlGrid1->Panel();
    const int top = (CriteriaRowHeight - ControlHeight) / 2;
    const auto place = [&](QWidget* control, const char* name, const QString& field, Column column) {
        control->setObjectName(QString::fromLatin1(name));
        control->setGeometry(column.x, top, column.width, ControlHeight);
        dynamic_cast<FieldBinding&>(*control).setDataSource(DS_Criterio);
        dynamic_cast<FieldBinding&>(*control).setDataField(field);
    };
    DBComboBox3 = new TDBComboBox(panel);
    place(DBComboBox3, "DBComboBox3", QStringLiteral("CONECTOR"), ConnectorColumn);
    DBComboBox3->SetItems({QStringLiteral("E"), QStringLiteral("OU")});
    DBComboBox1 = new TDBComboBox(panel);
    place(DBComboBox1, "DBComboBox1", QStringLiteral("CAMPO"), FieldColumn);
    DBComboBox2 = new TDBComboBox(panel);
    place(DBComboBox2, "DBComboBox2", QStringLiteral("OPERADOR"), OperatorColumn);
    DBComboBox2->SetSorted(true);
    DBComboBox2->SetItems(FilterOperators());
    DBComboBox2->OnChange = [this](QObject* sender) { DBComboBox2Change(sender); };
    DBEdit1 = new TDBEdit(panel);
    place(DBEdit1, "DBEdit1", QStringLiteral("VALOR1"), Value1Column);
    DBEdit1->OnClick = [this](QObject* sender) { DBEdit1Click(sender); };
    DBEdit2 = new TDBEdit(panel);
    place(DBEdit2, "DBEdit2", QStringLiteral("VALOR2"), Value2Column);
    SetEditable(*DBEdit2, false);
    DBEdit2->OnClick = DBEdit2->OnDblClick = DBEdit2->OnEnter = [this](QObject* sender) { DBEdit2Click(sender); };
}

void TF_FiltroGlobal2::CreateDataComponents() {
    Upd_Criterio = new TUpdateSQL(this);
    Upd_Criterio->setObjectName(QStringLiteral("Upd_Criterio"));
    Q_Criterio = new TQuery(this);
    Q_Criterio->setObjectName(QStringLiteral("Q_Criterio"));
    SetUpCriteriaSet(*Q_Criterio, *Upd_Criterio, QStringLiteral("Data_Base"));
    Q_Criterio->AfterInsert = [this](TDataSet* dataSet) { Q_CriterioAfterInsert(dataSet); };
    DS_Criterio = new TDataSource(this);
    DS_Criterio->setObjectName(QStringLiteral("DS_Criterio"));
    DS_Criterio->setDataSet(Q_Criterio);
    QryTeste = new TQuery(this);
    QryTeste->setObjectName(QStringLiteral("QryTeste"));
    QryTeste->setDatabaseName(QStringLiteral("Data_Base"));
}

void TF_FiltroGlobal2::B_OK1Click(QObject*) { SetModalResult(mrOk); }

void TF_FiltroGlobal2::B_Cancela1Click(QObject*) { SetModalResult(mrCancel); }

void TF_FiltroGlobal2::Q_CriterioAfterInsert(TDataSet* DataSet) {
    DataSet->FieldByName(QStringLiteral("CONECTOR"))->setAsString(QStringLiteral("E"));
    DataSet->FieldByName(QStringLiteral("OPERADOR"))->setAsString(QStringLiteral("IGUAL"));
    if (DBComboBox1->ItemIndex() == -1)
        DataSet->FieldByName(QStringLiteral("CAMPO"))->setAsString(CampoDefault);
}

void TF_FiltroGlobal2::DBComboBox2Change(QObject*) {
    const QString item = DBComboBox2->Text();
    if (item == u"NULO")
        Q_Criterio->FieldByName(QStringLiteral("VALOR1"))->Clear();
    if (item != u"ENTRE")
        Q_Criterio->FieldByName(QStringLiteral("VALOR2"))->Clear();
}

void TF_FiltroGlobal2::DBEdit1Click(QObject*) { SetEditable(*DBEdit1, DBComboBox2->Text() != u"NULO"); }

void TF_FiltroGlobal2::DBEdit2Click(QObject*) { SetEditable(*DBEdit2, DBComboBox2->Text() == u"ENTRE"); }

void TF_FiltroGlobal2::Filtro(TQuery& MTable) {
    QStringList fieldNames;
    for (int i = 0; i < MTable.FieldCount(); ++i)
        fieldNames.append(MTable.Fields()[i]->FieldName());
    DBComboBox1->SetItems(fieldNames);
    CampoDefault = fieldNames.value(0);
    ParametersValues.clear();
    ParameterNames.clear();
    for (int i = 0; i < MTable.ParamCount(); ++i) {
        ParametersValues.append(MTable.Params()[i].Value());
        ParameterNames.append(MTable.Params()[i].Name());
    }
    QStringList head = MTable.SQL().Lines();

    if (!Q_Criterio->Active())
        Q_Criterio->Open();
    Q_Criterio->First();
    OK = false;
    if (ShowModal() != mrOk)
        return;

    if (Q_Criterio->State() == dsEdit || Q_Criterio->State() == dsInsert)
        Q_Criterio->Post();
    Q_Criterio->First();
    const QStringList tail = SplitOffTail(head);
    try {
        head += WhereSection(MTable);
    } catch (const ERefusedCriterion&) {
        MessageDlg(QStringLiteral("Erro no Critério de Seleção!"), mtError, mbOK);
        return;
    } catch (const EInvalidCriterionDate&) {
        MessageDlg(QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"), mtError, mbOK);
        Abort();
    }
    QryTeste->SQL().Assign(head);
    if (TestaCriterio(*QryTeste)) {
        MTable.SQL().Assign(head + tail);
        AssignParameters(MTable);
        MTable.Open();
        OK = true;
    } else {
        MessageDlg(QStringLiteral("Erro no Critério de Seleção!"), mtError, mbOK);
    }
    for (QVariant& value : ParametersValues)
        value.clear();
}

QStringList TF_FiltroGlobal2::WhereSection(const TQuery& MTable) {
    QStringList lines;
    const int rows = Q_Criterio->RecordCount();
    for (int row = 0; row < rows; ++row) {
        if (row == 0)
            lines << WhereMarker << QStringLiteral("WHERE ");
        lines << CriterionLine(CriterionAt(*Q_Criterio, row), row == 0, MTable);
    }
    return lines;
}

// The statement with a condition that is never true, so the database parses and checks all
// of it without reading rows. Appended after criteria joined by "OU", the condition binds
// only to the last ones (AND before OR): the test then may read a chunk, and still only
// tells whether the statement opens.
bool TF_FiltroGlobal2::TestaCriterio(TQuery& query) {
    query.SQL().Add(Q_Criterio->IsEmpty() ? QStringLiteral("WHERE 1 = 0") : QStringLiteral("AND 1 = 0"));
    AssignParameters(query);
    try {
        query.Open();
    } catch (const Exception&) {
        // a statement the database refuses is what the test is for
    }
    const bool opened = query.Active();
    query.Close();
    return opened;
}

// Each value goes back to the parameter of its own name. Positions alone would shift when
// the WHERE section that was replaced held a parameter, and hand a later parameter the value
// of the one that went.
void TF_FiltroGlobal2::AssignParameters(TQuery& query) const {
    for (int i = 0; i < ParametersValues.size(); ++i)
        if (TParam* param = query.Params().FindParam(ParameterNames[i]))
            param->setValue(ParametersValues[i]);
}

void RunFiltroGlobal2(TF_EntryGrid5& form) {
    auto release = [](TForm* dialog) { dialog->Release(); };
    std::unique_ptr<TF_FiltroGlobal2, decltype(release)> dialog(TForm::Create<TF_FiltroGlobal2>(&form), release);
    form.F_FiltroGlobal2 = dialog.get();
    struct Forget {
        TF_EntryGrid5& form;
        ~Forget() { form.F_FiltroGlobal2 = nullptr; }
    } forget{form};
    CopyCriteria(*form.Q_Criterio_Filtro2, *dialog->Q_Criterio);
    dialog->Filtro(*form.MainTable);
    if (dialog->OK)
        CopyCriteria(*dialog->Q_Criterio, *form.Q_Criterio_Filtro2);
}
