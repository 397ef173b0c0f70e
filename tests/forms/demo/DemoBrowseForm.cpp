/*
 * Wires an inherited list form to one table: the constructor supplies the query, the update
 * statements, the click handlers and a grid on the shared data source, and FormCreate then builds
 * the record form on that same data source. The new, change and delete handlers pass MainTable on
 * to the record form, so both windows work on one current row. A double click takes the path of
 * the change button.
 */
#include "forms/demo/DemoBrowseForm.h"

#include "forms/demo/DemoRecordForm.h"
#include "forms/support/FormsDatabase.h"
#include "platform/dataset/TQuery.h"
#include "platform/dataset/TUpdateSQL.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/grid/TDBGrid.h"

#include <QVBoxLayout>

DemoBrowseForm::DemoBrowseForm(QWidget* owner) : TF_EntryGrid5(owner) {
    SetCaption(QStringLiteral("Veículos"));
    MainTable->SQL().setText(FormsDatabase::VehicleQuery);
    MainTable->AfterInsert = [this](TDataSet* dataSet) { MainTableAfterInsert(dataSet); };
    // The list holds its statements in the order insert, modify, delete, so the indexes must
    // follow it.
    UPD_MainTable->InsertSQL().Add(FormsDatabase::VehicleUpdateSql.at(0));
    UPD_MainTable->ModifySQL().Add(FormsDatabase::VehicleUpdateSql.at(1));
    UPD_MainTable->DeleteSQL().Add(FormsDatabase::VehicleUpdateSql.at(2));
    B_Novo->OnClick = [this](QObject* sender) { B_NovoClick(sender); };

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DS_MainTable);
    DBGrid1->OnTitleClick = [this](TColumn* column) { CliqueTitulo(column); };
    DBGrid1->OnDblClick = [this](QObject* sender) { DBGrid1DblClick(sender); };
    ClientLayout()->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
}

void DemoBrowseForm::FormCreate() {
    TF_EntryGrid5::FormCreate();
    F_Detalhe = TForm::Create<DemoRecordForm>(this, DS_MainTable);
}

void DemoBrowseForm::B_NovoClick(QObject*) { F_Detalhe->NovoRegistro(MainTable); }

void DemoBrowseForm::B_AlteraClick(QObject* Sender) {
    TF_EntryGrid5::B_AlteraClick(Sender);
    F_Detalhe->AlteraRegistro(MainTable);
}

void DemoBrowseForm::B_ExcluiClick(QObject* Sender) {
    TF_EntryGrid5::B_ExcluiClick(Sender);
    // Asking is on, so the user's answer replaces the 0.
    F_Detalhe->ExcluiRegistro(MainTable, true, 0);
}

void DemoBrowseForm::DBGrid1DblClick(QObject*) {
    if (!MainTable->IsEmpty())
        B_Altera->Click();
}

// A new vehicle gets the next free code, as the screens number their rows from the server.
void DemoBrowseForm::MainTableAfterInsert(TDataSet* DataSet) {
    TQuery next;
    next.setDatabaseName(QStringLiteral("Data_Base"));
    // NVL turns the null maximum of an empty table into 0, which makes the first code 1; with
    // codes 1 to 3 stored the result is 4.
    next.SQL().Add(QStringLiteral("SELECT NVL(MAX(CODIGO), 0) + 1 FROM TALIX.DEMO_VEICULO"));
    next.Open();
    DataSet->FieldByName(QStringLiteral("CODIGO"))->setAsInteger(next.Fields()[0]->AsInteger());
}
