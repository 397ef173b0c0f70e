#pragma once

#include "forms/C_EntryGrid5.h"

class DemoRecordForm;
class TDBGrid;

// A small list screen over the form tests' vehicle table: the browse form with the vehicle
// query and its update statements, a grid whose title click sorts the list and whose double
// click changes the current row, and the record form that inserts, changes and deletes
// rows, created with the screen and reused for every call as the system's screens do.
class DemoBrowseForm : public TF_EntryGrid5 {
    Q_OBJECT

public:
    explicit DemoBrowseForm(QWidget* owner = nullptr);

    void B_NovoClick(QObject* Sender);
    void B_AlteraClick(QObject* Sender) override;
    void B_ExcluiClick(QObject* Sender) override;
    void DBGrid1DblClick(QObject* Sender);
    void MainTableAfterInsert(TDataSet* DataSet);

    TDBGrid* DBGrid1;
    DemoRecordForm* F_Detalhe = nullptr;

protected:
    void FormCreate() override;
};
