#pragma once

#include "platform/ui/Form.h"

#include <QList>
#include <QVariant>

class QLabel;
class TDBComboBox;
class TDBCtrlGrid;
class TDBEdit;
class TDBNavigator;
class TDataSet;
class TDataSource;
class TF_EntryGrid5;
class TPanel;
class TBevel;
class TQuery;
class TSpeedButton;
class TToolBar;
class TUpdateSQL;

// The filter dialog: the user lists criteria (connector, field, operator, one or two values)
// and the dialog turns them into the WHERE section of a query, between its marker lines
// "/* Clausula WHERE */" and "/* Clausula ORDER BY */". The new statement is first tried
// with a condition that is always false, so the database checks it without reading a row;
// only a statement that passes replaces the query's text and is opened.
//
// A browse form creates one for each use (RunFiltroGlobal2), hands it the criteria it kept
// from the last use, and keeps the dialog's criteria when OK is true.
class TF_FiltroGlobal2 : public TForm {
    Q_OBJECT

public:
    explicit TF_FiltroGlobal2(QWidget* owner = nullptr);

    // Shows the dialog over MTable's fields; on OK builds, tests and applies the filter.
    // OK tells whether it was applied. MTable's parameters keep their values; a parameter of
    // the WHERE section the filter replaced is gone with it. An invalid date ends it with the silent abort after
    // its message; a field MTable lacks raises the dataset's error; in both cases, and on a
    // refused criterion or a cancel, MTable keeps its text and state.
    void Filtro(TQuery& MTable);

    bool OK = false;

    TPanel* Panel_ToolBar;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TBevel* Bevel_Panel;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;
    QLabel* Label_Criterio;
    QLabel* Label_Campo;
    QLabel* Label_Operador;
    QLabel* Label_Valor;
    TDBNavigator* DBNavigator1;
    TDBCtrlGrid* DBCtrlGrid1;
    TDBComboBox* DBComboBox3;  // connector
    TDBComboBox* DBComboBox1;  // field
    TDBComboBox* DBComboBox2;  // operator
    TDBEdit* DBEdit1;
    TDBEdit* DBEdit2;

    TQuery* Q_Criterio;
    TUpdateSQL* Upd_Criterio;
    TDataSource* DS_Criterio;
    TQuery* QryTeste;

    void B_OK1Click(QObject* Sender);
    void B_Cancela1Click(QObject* Sender);
    void Q_CriterioAfterInsert(TDataSet* DataSet);
    void DBComboBox2Change(QObject* Sender);
    void DBEdit1Click(QObject* Sender);
    void DBEdit2Click(QObject* Sender);

private:
    void CreateToolBar();
    QWidget* CreateHeading();
    void CreateCriteriaGrid();
    void CreateDataComponents();

    // The WHERE section for the criteria, marker line first; empty without criteria.
    QStringList WhereSection(const TQuery& MTable);
    bool TestaCriterio(TQuery& query);
    void AssignParameters(TQuery& query) const;

    // The filtered query's parameters as Filtro found them, by position, with their names.
    QList<QVariant> ParametersValues;
    QStringList ParameterNames;
    QString CampoDefault;
};

// The browse form's filter: a new dialog owned by the form, the form's saved criteria copied
// in, the filter run on its MainTable, the dialog's criteria copied back only when it was
// applied, and the dialog released however it ends.
void RunFiltroGlobal2(TF_EntryGrid5& form);
