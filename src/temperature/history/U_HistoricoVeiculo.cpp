#include "temperature/history/U_HistoricoVeiculo.h"

#include "data/U_Global_Library.h"
#include "forms/ClauseMarkers.h"
#include "forms/FormPlacement.h"
#include "platform/core/Conversions.h"
#include "platform/core/FormatSettings.h"
#include "platform/dataset/TDataSource.h"
#include "platform/dataset/TField.h"
#include "platform/dataset/TQuery.h"
#include "platform/dataset/Variants.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/grid/TImageList.h"
#include "platform/ui/grid/TcxDateEditProperties.h"
#include "platform/ui/grid/TcxGrid.h"
#include "platform/ui/grid/TcxGridDBTableView.h"
#include "platform/ui/grid/TcxImageComboBoxProperties.h"
#include "temperature/TemperatureCheckSql.h"
#include "temperature/U_AfericaoTemperaturaVeicular.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QScopeGuard>
#include <QSplitter>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QXYSeries>
#include <algorithm>
#include <cmath>
#include <utility>

TF_HistoricoVeiculo* F_HistoricoVeiculo = nullptr;

namespace {

constexpr QLatin1String CheckNumber("ID_EQUIPAMENTO_CTL_TEMPERATURA");

// The list query with neither of its named filters, one vehicle in its WHERE section and the
// oldest check first: the rows and columns are the list's, so the history judges every check
// exactly as the list does.
QStringList HistoryText() {
    QStringList text = TemperatureCheckSql::listQuery();
    text = text.mid(0, LastLineWith(text, WhereMarker));
    return text + QStringList{WhereMarker, QStringLiteral("WHERE CODIGO_EQUIPAMENTO = :codigo_equipamento"),
                              OrderByMarker, QStringLiteral("ORDER BY ") + CheckNumber};
}

struct RangeSpec {
    const char* name;  // as in the parameter columns
    const char* caption;
    QColor colour;
};

constexpr RangeSpec Ranges[] = {
    {"resfriado", "Resfriado", QColor(66, 133, 244, 50)},
    {"congelado_mi", "Congelado MI", QColor(142, 68, 173, 45)},
    {"congelado_me", "Congelado ME", QColor(0, 150, 136, 45)},
};

QString Degrees(double value) { return FormatFloat(QStringLiteral("0.00"), value) + QStringLiteral(" ºC"); }

struct Column {
    const char* caption;
    const char* field;
    int width;
};

const Column Columns[] = {
    {"Código", "ID_EQUIPAMENTO_CTL_TEMPERATURA", 60},  {"Data", "DATA_CONFERENCIA", 80},
    {"Temperatura Veículo", "TEMPERATURA_VEICULO", 140}, {"Temperatura Termômetro", "TEMPERATURA_TERMOMETRO", 165},
    {"Desvio", "DESVIO", 60},                           {"Status", "STATUS", 190},
    {"..", "ICONE_RESULTADO", 32},                      {"Observação", "OBSERVACAO", 255},
};

// A horizontal band between two temperatures across the whole chart. An area series does not
// own its lines, so they are its children.
QAreaSeries* Band(double from, double to, double first, double last) {
    auto* band = new QAreaSeries;
    auto* lower = new QLineSeries(band);
    auto* upper = new QLineSeries(band);
    lower->append(first, from);
    lower->append(last, from);
    upper->append(first, to);
    upper->append(last, to);
    band->setUpperSeries(upper);
    band->setLowerSeries(lower);
    return band;
}

QLineSeries* Line(const QString& name, const QColor& colour, Qt::PenStyle style = Qt::SolidLine) {
    auto* series = new QLineSeries;
    series->setName(name);
    series->setPen(QPen(colour, 2, style));
    series->setPointsVisible(true);
    return series;
}

}  // namespace

TF_HistoricoVeiculo::TF_HistoricoVeiculo(QWidget* owner, TImageList* lamps) : TF_Single_Form5(owner) {
    setObjectName(QStringLiteral("F_HistoricoVeiculo"));
    SetCaption(QStringLiteral("Histórico do Veículo"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    CreateData();

    auto* header = new QWidget(this);
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(10, 6, 10, 4);
    lblVeiculo = new TLabel(QString(), header);
    lblVeiculo->setObjectName(QStringLiteral("lblVeiculo"));
    QFont bold = lblVeiculo->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 1);
    lblVeiculo->setFont(bold);
    headerLayout->addWidget(lblVeiculo);
    lblDeriva = new TLabel(QString(), header);
    lblDeriva->setObjectName(QStringLiteral("lblDeriva"));
    lblDeriva->setWordWrap(true);
    headerLayout->addWidget(lblDeriva);
    ClientLayout()->addWidget(header);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    Grafico = new QChartView(new QChart, splitter);
    Grafico->setObjectName(QStringLiteral("Grafico"));
    Grafico->setRenderHint(QPainter::Antialiasing);
    Grafico->setMinimumHeight(260);
    cxGrid1 = new TcxGrid(splitter);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    CreateGrid(lamps);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    ClientLayout()->addWidget(splitter, 1);
    PlaceCentred(*this, 980, 660);
}

void TF_HistoricoVeiculo::CreateData() {
    Q_Historico = new TQuery(this);
    Q_Historico->setObjectName(QStringLiteral("Q_Historico"));
    Q_Historico->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Historico->SQL().Assign(HistoryText());
    AtivaDesativaFiltros(*Q_Historico,
                         {QLatin1String(TemperatureCheckSql::checkFilter), QLatin1String(TemperatureCheckSql::plateFilter)},
                         false);
    DS_Historico = new TDataSource(this);
    DS_Historico->setObjectName(QStringLiteral("DS_Historico"));
    DS_Historico->setDataSet(Q_Historico);

    Q_Faixas = new TQuery(this);
    Q_Faixas->setObjectName(QStringLiteral("Q_Faixas"));
    Q_Faixas->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Faixas->SQL().Assign(TemperatureCheckSql::companyBounds());
}

void TF_HistoricoVeiculo::CreateGrid(TImageList* lamps) {
    grdHistorico = cxGrid1->CreateView<TcxGridDBTableView>();
    grdHistorico->setName(QStringLiteral("grdHistorico"));
    grdHistorico->DataController()->setDataSource(DS_Historico);
    for (const Column& spec : Columns) {
        TcxGridColumn* column = grdHistorico->CreateColumn();
        column->setCaption(QString::fromUtf8(spec.caption));
        column->DataBinding()->setFieldName(QLatin1String(spec.field));
        column->setWidth(spec.width);
        column->setHeaderAlignmentHorz(taCenter);
    }
    grdHistorico->Columns(1)->SetPropertiesClass<TcxDateEditProperties>();
    auto* result = grdHistorico->Columns(6)->SetPropertiesClass<TcxImageComboBoxProperties>();
    result->setImages(lamps);
    result->AddItem(0, 0);  // failed: red
    result->AddItem(2, 2);  // passed: green
}

QChart* TF_HistoricoVeiculo::Chart() const { return Grafico->chart(); }

void TF_HistoricoVeiculo::Abre(const QVariant& company, const QVariant& vehicle, const QString& title) {
    lblVeiculo->SetCaption(title);
    Q_Faixas->Close();
    Q_Faixas->ParamByName(QStringLiteral("codigo_empresa")).setValue(company);
    Q_Faixas->Open();
    Q_Historico->Close();
    Q_Historico->ParamByName(QStringLiteral("codigo_empresa")).setValue(company);
    Q_Historico->ParamByName(QStringLiteral("ultima_placa")).setAsInteger(0);
    Q_Historico->ParamByName(QStringLiteral("codigo_equipamento")).setValue(vehicle);
    Q_Historico->Open();
    Q_Historico->RecordCount();  // a vehicle's checks are few: the chart needs them all

    std::vector<double> deviations;
    const int deviation = Q_Historico->FieldByName(QStringLiteral("DESVIO"))->Index();
    for (int row = 0; row < Q_Historico->RecordCount(); ++row) {
        const QVariant value = Q_Historico->RowValue(row, deviation);
        if (!variants::isNull(value))
            deviations.push_back(value.toDouble());
    }
    ShowDrift(deviations);
    DrawChart();
}

void TF_HistoricoVeiculo::ShowDrift(const std::vector<double>& deviations) {
    const drift::Thresholds limits = drift::ConfiguredThresholds();
    Deriva = drift::Judge(deviations, limits);
    QStringList facts;
    if (Deriva.meanDeviation)
        facts << QStringLiteral("desvio médio absoluto das últimas %1 aferições %2 (limite %3)")
                     .arg(drift::MeanWindow)
                     .arg(Degrees(*Deriva.meanDeviation), Degrees(limits.meanDeviation));
    if (Deriva.slopePerCheck)
        facts << QStringLiteral("inclinação do desvio nas últimas %1 aferições %2 por aferição (limite %3)")
                     .arg(drift::SlopeWindow)
                     .arg(Degrees(*Deriva.slopePerCheck), Degrees(limits.slopePerCheck));
    if (Deriva.Drifting()) {
        lblDeriva->SetCaption(QStringLiteral("Atenção: a unidade de frio está se afastando do termômetro de referência: ")
                              + facts.join(QStringLiteral("; ")) + QStringLiteral(". Verifique a calibração antes do "
                                                                                   "próximo carregamento."));
        lblDeriva->setStyleSheet(QStringLiteral("QLabel { color: #8a1c1c; background: #fde7e4; border: 1px solid #e3a09a;"
                                                " padding: 4px; font-weight: bold; }"));
    } else {
        lblDeriva->SetCaption(facts.isEmpty()
                                  ? QStringLiteral("Aferições com desvio insuficientes para avaliar a deriva do sensor.")
                                  : QStringLiteral("Sem deriva significativa: ") + facts.join(QStringLiteral("; ")) + u'.');
        lblDeriva->setStyleSheet(QStringLiteral("QLabel { color: #404040; padding: 4px; }"));
    }
}

// One column of the checks as a line over their places 1..n; an empty value leaves a gap.
QLineSeries* TF_HistoricoVeiculo::Plot(const char* field, const QString& name, const QColor& colour,
                                       Qt::PenStyle style) const {
    QLineSeries* series = Line(name, colour, style);
    const int column = Q_Historico->FieldByName(QLatin1String(field))->Index();
    for (int row = 0; row < Q_Historico->RecordCount(); ++row) {
        const QVariant value = Q_Historico->RowValue(row, column);
        if (!variants::isNull(value))
            series->append(row + 1, value.toDouble());
    }
    return series;
}

// The company's ranges with both bounds, read low to high whatever the stored order.
QList<QAbstractSeries*> TF_HistoricoVeiculo::RangeBands(double first, double last) const {
    QList<QAbstractSeries*> bands;
    for (const RangeSpec& range : Ranges) {
        const auto bound = [&](const char* end) {
            return Q_Faixas->FieldByName(QStringLiteral("temperatura_%1_%2").arg(QLatin1String(range.name), QLatin1String(end)))
                ->Value();
        };
        const QVariant from = bound("ini"), to = bound("fim");
        if (variants::isNull(from) || variants::isNull(to))
            continue;  // a range with an empty bound holds no temperature
        const double low = std::min(from.toDouble(), to.toDouble()), high = std::max(from.toDouble(), to.toDouble());
        QAreaSeries* band = Band(low, high, first, last);
        band->setName(QStringLiteral("%1 %2 a %3 ºC").arg(QString::fromUtf8(range.caption), FloatToStr(low), FloatToStr(high)));
        band->setColor(range.colour);
        band->setBorderColor(range.colour.darker(130));
        bands << band;
    }
    return bands;
}

// The checks' places labelled with their dates, at most about twelve labels.
QCategoryAxis* TF_HistoricoVeiculo::CheckAxis(double first, double last) const {
    auto* places = new QCategoryAxis;
    places->setTitleText(QStringLiteral("Aferições, da mais antiga à mais recente"));
    places->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    places->setRange(first, last);
    const int count = Q_Historico->RecordCount();
    const int dates = Q_Historico->FieldByName(QStringLiteral("DATA_CONFERENCIA"))->Index();
    QStringList labels;
    for (int row = 0; row < count; row += std::max(1, int(std::ceil(count / 12.0)))) {
        const QString date = Q_Historico->RowValue(row, dates).toDateTime().toString(QStringLiteral("dd/MM"));
        QString label = date;
        for (int copy = 2; labels.contains(label); ++copy)  // the axis takes each label once
            label = date + QStringLiteral(" (%1)").arg(copy);
        labels << label;
        places->append(label, row + 1);
    }
    return places;
}

namespace {

// A value axis over everything its series show and at least -least..least (so 0 always shows),
// with some room and round numbers.
QValueAxis* ValueAxis(const QString& title, const QList<QAbstractSeries*>& series, double room, double least) {
    double low = -least, high = least;
    for (QAbstractSeries* each : series) {
        const auto* xy = qobject_cast<QXYSeries*>(each);
        const auto* area = qobject_cast<QAreaSeries*>(each);
        for (const QPointF& point : xy ? xy->points() : area->upperSeries()->points() + area->lowerSeries()->points()) {
            low = std::min(low, point.y());
            high = std::max(high, point.y());
        }
    }
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setRange(low - room, high + room);
    axis->applyNiceNumbers();
    return axis;
}

}  // namespace

// The x axis is the check's place, oldest first; the temperatures and the ranges share the
// left axis, the deviation has the right one. Drawn once per window.
void TF_HistoricoVeiculo::DrawChart() {
    QChart& chart = *Chart();
    const double first = 0.5, last = std::max(Q_Historico->RecordCount(), 1) + 0.5;
    QList<QAbstractSeries*> left = RangeBands(first, last);
    left << Plot("TEMPERATURA_VEICULO", QStringLiteral("Veículo"), QColor(21, 101, 192))
         << Plot("TEMPERATURA_TERMOMETRO", QStringLiteral("Termômetro"), QColor(46, 125, 50));
    const QColor deviationColour = Deriva.Drifting() ? QColor(211, 47, 47) : QColor(239, 108, 0);
    QLineSeries* deviation = Plot("DESVIO", QStringLiteral("Desvio (eixo direito)"), deviationColour, Qt::DashLine);
    for (QAbstractSeries* series : left)
        chart.addSeries(series);
    chart.addSeries(deviation);

    QCategoryAxis* places = CheckAxis(first, last);
    QValueAxis* degrees = ValueAxis(QStringLiteral("Temperatura (ºC)"), left, 1, 0);
    QValueAxis* deviationAxis = ValueAxis(QStringLiteral("Desvio (ºC)"), {deviation}, 0.5, 1);
    deviationAxis->setLinePenColor(deviationColour);
    deviationAxis->setGridLineVisible(false);  // the temperatures' grid is the chart's
    chart.addAxis(places, Qt::AlignBottom);
    chart.addAxis(degrees, Qt::AlignLeft);
    chart.addAxis(deviationAxis, Qt::AlignRight);
    for (QAbstractSeries* series : left) {
        series->attachAxis(places);
        series->attachAxis(degrees);
    }
    deviation->attachAxis(places);
    deviation->attachAxis(deviationAxis);
    chart.legend()->setAlignment(Qt::AlignBottom);
    chart.setLocalizeNumbers(true);  // the workstation's decimal separator, as everywhere else
    chart.setLocale(FormatSettings().DecimalSeparator == u',' ? QLocale(QLocale::Portuguese, QLocale::Brazil) : QLocale::c());
    chart.setMargins(QMargins(4, 4, 4, 4));
}

void TF_HistoricoVeiculo::FormDestroy() {
    TF_Single_Form5::FormDestroy();
    if (F_HistoricoVeiculo == this)
        F_HistoricoVeiculo = nullptr;
}

void MostraHistoricoVeiculo(TF_AfericaoTemperaturaVeicular& list) {
    TQuery& rows = *list.MainTable;
    if (!rows.Active() || rows.IsEmpty())
        return;
    const auto text = [&rows](const char* name) { return variants::toText(rows.FieldByName(QLatin1String(name))->Value()); };
    const QString title = QStringLiteral("%1  %2  —  %3")
                              .arg(text("PLACA"), text("DESCRICAO_EQUIPAMENTO"), text("RAZAO_SOCIAL"));
    F_HistoricoVeiculo = TForm::Create<TF_HistoricoVeiculo>(&list, list.imgList);
    const auto release = qScopeGuard([form = F_HistoricoVeiculo] { form->Release(); });
    F_HistoricoVeiculo->Abre(rows.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value(),
                             rows.FieldByName(QStringLiteral("CODIGO_EQUIPAMENTO"))->Value(), title);
    F_HistoricoVeiculo->ShowModal();
}
