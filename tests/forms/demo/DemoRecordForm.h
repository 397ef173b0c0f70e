#pragma once

#include "forms/C_DetailGrid5.h"

class TDataSource;
class TDBEdit;
class TDBMemo;
class TcxDBDateEdit;

// A small record form over the form tests' vehicle table, bound to the list's data source:
// code, plate, description, capacity, registration date and remarks. Leaving the plate empty
// is refused, as the screens refuse a code that does not exist.
class DemoRecordForm : public TF_DetailGrid5 {
    Q_OBJECT

public:
    DemoRecordForm(QWidget* owner, TDataSource* source);

    void edtPlacaExit(QObject* Sender);

    TDBEdit* edtCodigo;
    TDBEdit* edtPlaca;
    TDBEdit* edtDescricao;
    TDBEdit* edtCapacidade;
    TcxDBDateEdit* edtDataCadastro;
    TDBMemo* DBMemo1;
};
