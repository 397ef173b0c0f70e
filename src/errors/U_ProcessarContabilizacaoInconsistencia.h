#pragma once

#include "forms/C_Form5.h"
#include "platform/report/Report.h"

#include <QString>

class TDataSource;
class TQuery;
class TSpeedButton;
class TcxGrid;
class TcxGridDBTableView;

// "Inconsistências Contábeis": what the server recorded of a failed on-line accounting, in a
// grid with a count in its footer, and its printed report. It exists only while the error
// dialog handles one accounting error.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT

public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner = nullptr);

    TQuery* Q_Inconsistencia;
    TDataSource* DS_Inconsistencia;
    TcxGrid* cxGrid1;
    TcxGridDBTableView* cxGrid1DBTableView1;
    TSpeedButton* B_Imprime;

    report::TReport Relatorio;
    report::TLabel* pplbEmpresa;
    report::TLabel* pplbPeriodo;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void RelatorioBeforePrint();
    // Prints the report on the printer the user chooses.
    void B_ImprimeClick(QObject* Sender);

protected:
    // The company of the session and the period, from the server's date, for the report.
    void FormCreate() override;
    void FormDestroy() override;

private:
    void CriaGrade();
    void CriaRelatorio();
};

extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;

// Creates the window through the application object, reads the inconsistencies again and
// shows them modally when there are any. The window is released on every path.
void MostraInconsistencias();
