#pragma once

#include "forms/C_Form5.h"
#include "temperature/history/DriftRule.h"

#include <QColor>
#include <QList>
#include <QVariant>

class QAbstractSeries;
class QCategoryAxis;
class QChart;
class QChartView;
class QLineSeries;
class TDataSource;
class TImageList;
class TLabel;
class TQuery;
class TcxGrid;
class TcxGridDBTableView;
class TF_AfericaoTemperaturaVeicular;

// "Histórico do Veículo": every check of one vehicle for one company, oldest first, as a
// chart of the unit's and the reference thermometer's temperatures over the company's three
// ranges, with the deviation on an axis of its own, and as a grid below it. A warning line
// says when the unit drifts away from the thermometer (drift::Judge).
class TF_HistoricoVeiculo : public TF_Single_Form5 {
    Q_OBJECT

public:
    // `lamps` are the list's red, yellow and green lamps, for the result column.
    TF_HistoricoVeiculo(QWidget* owner, TImageList* lamps);

    TLabel* lblVeiculo;
    TLabel* lblDeriva;
    QChartView* Grafico;
    TcxGrid* cxGrid1;
    TcxGridDBTableView* grdHistorico;
    TQuery* Q_Historico;
    TDataSource* DS_Historico;
    TQuery* Q_Faixas;

    // The verdict on the vehicle's deviations, as the warning line tells it.
    drift::Verdict Deriva;

    // Reads the checks of `vehicle` for `company` and the company's ranges, and draws them;
    // `title` names the vehicle above the chart.
    void Abre(const QVariant& company, const QVariant& vehicle, const QString& title);
    QChart* Chart() const;

protected:
    void FormDestroy() override;

private:
    void CreateData();
    void CreateGrid(TImageList* lamps);
    void ShowDrift(const std::vector<double>& deviations);
    void DrawChart();
    QLineSeries* Plot(const char* field, const QString& name, const QColor& colour,
                      Qt::PenStyle style = Qt::SolidLine) const;
    QList<QAbstractSeries*> RangeBands(double first, double last) const;
    QCategoryAxis* CheckAxis(double first, double last) const;
};

extern TF_HistoricoVeiculo* F_HistoricoVeiculo;

// Shows the history of the vehicle of the list's current row for the row's company, modally,
// and releases the window on every path. Does nothing on an empty list.
void MostraHistoricoVeiculo(TF_AfericaoTemperaturaVeicular& list);
