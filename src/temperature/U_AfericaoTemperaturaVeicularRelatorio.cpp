#include "temperature/U_AfericaoTemperaturaVeicularRelatorio.h"

#include "data/U_Global_Library.h"
#include "platform/dataset/TQuery.h"
#include "temperature/TemperatureCheckSql.h"

#include <QObject>

using namespace report;

namespace {

// Positions in millimetres from the top-left corner of the band, as the page was designed.
constexpr double CaptionEnd = 57.688;
constexpr double ValueLeft = 59.001;
constexpr double ValueWidth = 120.386;
constexpr double RowHeight = 4.233;
constexpr double FullWidth = 197.38;
constexpr QColor BarGrey(0xC3, 0xC3, 0xC3);     // 12829635 as 0x00BBGGRR
constexpr QColor RangeGrey(0xAD, 0xAD, 0xAD);   // 11382189 as 0x00BBGGRR

TLabel* label(TBand& band, double left, double top, double width, const QString& caption, const TReportFont& font,
              TAlignment alignment = TAlignment::Left) {
    return band.AddLabel(left, top, width, RowHeight, caption, font, alignment);
}

TDBText* value(TBand& band, double left, double top, double width, const QString& field,
               const QString& format = QString(), const TReportFont& font = Arial(9)) {
    TDBText* element = band.Add<TDBText>(left, top, width, RowHeight);
    element->DataField = field;
    element->DisplayFormat = format;
    element->Font = font;
    return element;
}

// A caption ending at the common edge and its value after it.
TDBText* captionedValue(TBand& band, double top, const QString& caption, const QString& field,
                        const QString& format = QString(), double width = ValueWidth) {
    label(band, 0, top, CaptionEnd, caption, Arial(9, true), TAlignment::Right);
    return value(band, ValueLeft, top, width, field, format);
}

void greyBar(TBand& band, double left, double top, double height, const QString& heading) {
    TShape* bar = band.Add<TShape>(left, top, 188.648, height);
    bar->Brush = BarGrey;
    bar->Outline = false;
    label(band, left, top + (height - RowHeight) / 2, 188.648, heading, Arial(9, true), TAlignment::Center);
}

void marketRow(TBand& band, double top, const QString& caption, const QString& status, const QString& range) {
    captionedValue(band, top, caption, status, QString(), 29.633);
    value(band, 99.748, top, 79.64, range, QString(), Arial(9, false, true, RangeGrey));
}

}  // namespace

TAfericaoTemperaturaVeicularRelatorio::TAfericaoTemperaturaVeicularRelatorio(QObject* owner)
    : Q_Relatorio(new TQuery(owner)) {
    Q_Relatorio->setObjectName(QStringLiteral("Q_Relatorio"));
    Q_Relatorio->setDatabaseName(QStringLiteral("Data_Base"));
    ppRelatorio.Title = QStringLiteral("Aferição Temperatura Veicular");
    ppRelatorio.DataPipeline.DataSet = Q_Relatorio;

    TBand& header = *(ppHeaderBand1 = ppRelatorio.PageHeader());
    header.Height = 111.654;
    ppLogoEmpresa = header.Add<TImage>(0, 1.058, 40.746, 16.404);
    ppLogoEmpresa->Name = QStringLiteral("ppLogoEmpresa");
    label(header, 119.063, 12.435, 74.613, QStringLiteral("Aferição Temperatura Veicular"), Arial(12, true),
          TAlignment::Right)
        ->Height = 5.3;
    header.Add<TLine>(0, 18.256, FullWidth, 1)->Weight = 0.75;
    captionedValue(header, 19.842, QStringLiteral("Data:"), QStringLiteral("DATA_CONFERENCIA"));
    captionedValue(header, 24.076, QStringLiteral("Veículo:"), QStringLiteral("DESCRICAO_EQUIPAMENTO"));
    captionedValue(header, 28.310, QStringLiteral("Transportadora:"), QStringLiteral("P_RAZAO_TRANSPORTADORA"));
    captionedValue(header, 32.543, QStringLiteral("Motorista:"), QStringLiteral("P_NOME_MOTORISTA"));
    captionedValue(header, 36.777, QStringLiteral("Horímetro:"), QStringLiteral("ODOMETRO_HORIMETRO"));
    captionedValue(header, 41.009, QStringLiteral("Marca Equipamento:"), QStringLiteral("MARCA_EQUIPAMENTO_FRIO"));
    greyBar(header, 5.027, 46.564, 5.558, QStringLiteral("Aferição"));
    captionedValue(header, 53.970, QStringLiteral("Horário de Finalização:"), QStringLiteral("HORA_FINALIZACAO"));
    captionedValue(header, 58.203, QStringLiteral("Temperatura Final do Veículo:"),
                   QStringLiteral("TEMPERATURA_VEICULO"), QStringLiteral("0.0 ºC"));
    captionedValue(header, 62.437, QStringLiteral("Temperatura Final do Termômetro:"),
                   QStringLiteral("TEMPERATURA_TERMOMETRO"), QStringLiteral("0.0 ºC"));
    captionedValue(header, 67.204, QStringLiteral("Desvio:"), QStringLiteral("DESVIO"), QStringLiteral("0.0 ºC"));
    greyBar(header, 5.027, 73.035, 5.556, QStringLiteral("Laudo Final"));
    marketRow(header, 80.963, QStringLiteral("Resfriado Mercado Interno:"), QStringLiteral("STATUS_RESFRIADO"),
              QStringLiteral("DESCRICAO_TEMP_RESFRIADO"));
    marketRow(header, 85.196, QStringLiteral("Congelado Mercado Interno"), QStringLiteral("STATUS_CONGELADO_MI"),
              QStringLiteral("DESCRICAO_TEMP_CONGELADO_MI"));
    marketRow(header, 89.429, QStringLiteral("Congelado Mercado Externo:"), QStringLiteral("STATUS_CONGELADO_ME"),
              QStringLiteral("DESCRICAO_TEMP_CONGELADO_ME"));
    captionedValue(header, 96.044, QStringLiteral("Validade:"), QStringLiteral("DATA_PROXIMA_ACAO"), QString(), 29.633);
    greyBar(header, 6.35, 102.131, 5.556, QStringLiteral("Observação"));

    TBand& detail = *ppRelatorio.Detail();
    detail.Height = 17.727;
    TMemo* remarks = detail.Add<TMemo>(6.35, 0.792, 188.648, 16.404);
    remarks->DataField = QStringLiteral("OBSERVACAO");
    remarks->Font = Arial(8);

    TBand& footer = *ppRelatorio.PageFooter();
    footer.Height = 4.498;
    footer.Add<TLine>(0, 0, FullWidth, 1)->Weight = 0.75;
    constexpr double FooterTop = 0.8;
    label(footer, 0.529, FooterTop, 60, QStringLiteral("QUELLORA - Software"), Arial(8));
    label(footer, 69.586, FooterTop, 10.5, QStringLiteral("Usuário:"), Arial(8));
    pplblNomeUsuario = label(footer, 80.433, FooterTop, 47, QStringLiteral("NomeUsuario"), Arial(8));
    pplblNomeUsuario->Name = QStringLiteral("pplblNomeUsuario");
    label(footer, 128.852, FooterTop, 12, QStringLiteral("Emissão:"), Arial(8));
    TSystemVariable* printedAt = footer.Add<TSystemVariable>(141.023, FooterTop, 40, RowHeight);
    printedAt->Value = TSystemValue::DateTime;
    printedAt->Font = Arial(8);
    TSystemVariable* pages = footer.Add<TSystemVariable>(FullWidth - 30, FooterTop, 30, RowHeight);
    pages->Value = TSystemValue::PageNofM;
    pages->Font = Arial(8);
    pages->Alignment = TAlignment::Right;
}

void TAfericaoTemperaturaVeicularRelatorio::AbreAfericao(const QStringList& listSql, const QVariant& empresa,
                                                         int ultimaPlaca, const QVariant& id) {
    Q_Relatorio->Close();
    Q_Relatorio->SQL().Assign(listSql);
    AtivaDesativaFiltros(*Q_Relatorio, {TemperatureCheckSql::checkFilter, TemperatureCheckSql::plateFilter}, false);
    AtivaDesativaFiltros(*Q_Relatorio, {TemperatureCheckSql::checkFilter}, true);
    Q_Relatorio->ParamByName(QStringLiteral("codigo_empresa")).setValue(empresa.isNull() ? empresa : QVariant(empresa.toDouble()));
    Q_Relatorio->ParamByName(QStringLiteral("ultima_placa")).setValue(double(ultimaPlaca));
    Q_Relatorio->ParamByName(QStringLiteral("ID_EQUIPAMENTO_CTL_TEMPERATURA")).setValue(id.isNull() ? id : QVariant(id.toDouble()));
    Q_Relatorio->Open();
}

bool TAfericaoTemperaturaVeicularRelatorio::Encontrou() const {
    return Q_Relatorio->Active() && !Q_Relatorio->IsEmpty();
}

void TAfericaoTemperaturaVeicularRelatorio::CarregaCabecalho() {
    if (ppLogoEmpresa->Visible && ppLogoEmpresa->Tag == 0) {
        ppLogoEmpresa->Tag = 1;
        if (std::unique_ptr<QImage> logo = LogotipoEmpresa()) ppLogoEmpresa->Picture = *logo;
    }
    pplblNomeUsuario->Caption = UsuarioBanco();
}

bool GravaCertificadoPdf(qint64 id, bool todas, const QString& fileName) {
    QObject owner;
    TAfericaoTemperaturaVeicularRelatorio relatorio(&owner);
    relatorio.ppHeaderBand1->BeforePrint = [&relatorio](TBand&) { relatorio.CarregaCabecalho(); };
    relatorio.AbreAfericao(TemperatureCheckSql::listQuery(), PermittedSessionCompany(), todas ? 0 : 1, double(id));
    if (!relatorio.Encontrou()) return false;
    relatorio.ppRelatorio.ExportToPdf(fileName);
    return true;
}
