#include "forms/demo/DemoBrowseForm.h"

#include "forms/support/FormsDatabase.h"
#include "platform/dataset/TQuery.h"
#include "platform/dataset/TUpdateSQL.h"
#include "platform/ui/grid/TDBGrid.h"

#include <QVBoxLayout>

DemoBrowseForm::DemoBrowseForm(QWidget* owner) : TF_EntryGrid5(owner) {
    SetCaption(QStringLiteral("Veículos"));
    MainTable->SQL().setText(FormsDatabase::VehicleQuery);
    UPD_MainTable->InsertSQL().Add(FormsDatabase::VehicleUpdateSql.at(0));
    UPD_MainTable->ModifySQL().Add(FormsDatabase::VehicleUpdateSql.at(1));
    UPD_MainTable->DeleteSQL().Add(FormsDatabase::VehicleUpdateSql.at(2));

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DS_MainTable);
    DBGrid1->OnTitleClick = [this](TColumn* column) { CliqueTitulo(column); };
    ClientLayout()->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
}
