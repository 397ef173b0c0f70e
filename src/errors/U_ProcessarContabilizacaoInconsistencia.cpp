#include "errors/U_ProcessarContabilizacaoInconsistencia.h"

#include "data/U_Global_Library.h"
#include "forms/FormPlacement.h"
#include "forms/PrintDialogs.h"
#include "forms/ToolBarStrip.h"
#include "platform/core/Conversions.h"
#include "platform/dataset/TDataSource.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/Application.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/controls/ToolBar.h"
#include "platform/ui/grid/TcxGrid.h"
#include "platform/ui/grid/TcxGridDBTableView.h"
#include "platform/ui/grid/TcxGridFooter.h"

#include <QScopeGuard>
#include <QVBoxLayout>
#include <span>

using namespace report;

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

// The report's columns in millimetres from the left margin, as the page was designed.
struct ReportColumn {
    const char* caption;
    const char* field;
    double left;
    double width;
    report::TAlignment alignment;
};
const ReportColumn ReportColumns[] = {
    {"Empresa", "CODIGO_EMPRESA", 0, 14, report::TAlignment::Right},
    {"Data", "DATA", 17, 18, report::TAlignment::Left},
    {"Chave", "CHAVE", 36, 14, report::TAlignment::Right},
    {"Espécie", "ESPECIE", 53, 25, report::TAlignment::Left},
    {"Documento", "DOCUMENTO", 80, 30, report::TAlignment::Left},
    {"Descrição", "DESCRICAO_ERRO", 112, 85.3, report::TAlignment::Left},
};
constexpr double BandWidth = 197.3;  // A4 less the 6.35 mm side margins
constexpr double LineHeight = 4;

TLabel* label(TBand& band, double left, double top, double width, const QString& caption, const TReportFont& font,
              report::TAlignment alignment = report::TAlignment::Left) {
    return band.AddLabel(left, top, width, LineHeight, caption, font, alignment);
}

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : TF_Single_Form5(owner) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    SetCaption(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    PlaceCentred(*this, 885, 560);

    B_Imprime = AddToolButton(*ToolBar1, QStringLiteral("B_Imprime"), Glyph::Print, QStringLiteral("Imprimir o relatório"));
    B_Imprime->SetCaption(QStringLiteral("&Imprime"));
    B_Imprime->OnClick = [this](QObject* sender) { B_ImprimeClick(sender); };
    ToolBar1->MoveToEnd(B_Sair);

    Q_Inconsistencia = new TQuery(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Inconsistencia->SQL().setText(QStringLiteral("select i.*,\r\n"
                                                   "       substr(i.descricao_erro, 1, 250) descricao\r\n"
                                                   "  from talix_fis.inconsistencia_contabilizacao i\r\n"
                                                   "order by i.data,\r\n"
                                                   "         i.especie"));
    DS_Inconsistencia = new TDataSource(this);
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));
    DS_Inconsistencia->setDataSet(Q_Inconsistencia);

    CriaGrade();
    CriaRelatorio();
    Q_Inconsistencia->Open();
}

void TF_ProcessarContabilizacaoInconsistencia::CriaGrade() {
    cxGrid1 = new TcxGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    ClientLayout()->addWidget(cxGrid1);
    cxGrid1DBTableView1 = cxGrid1->CreateView<TcxGridDBTableView>();
    cxGrid1DBTableView1->setName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->DataController()->setDataSource(DS_Inconsistencia);
    // The small grid font the columns were sized for: a date fits its 74 pixels.
    QFont small = cxGrid1DBTableView1->font();
    small.setPointSize(8);
    cxGrid1DBTableView1->setFont(small);
    const struct {
        const char* caption;
        const char* field;
        int width;
    } columns[] = {{"Empresa", "CODIGO_EMPRESA", 76}, {"Data", "DATA", 74},           {"Chave", "CHAVE", 69},
                   {"Espécie", "ESPECIE", 126},       {"Documento", "DOCUMENTO", 146}, {"Descrição", "DESCRICAO", 380}};
    for (const auto& spec : columns) {
        TcxGridColumn* column = cxGrid1DBTableView1->CreateColumn();
        column->setCaption(QString::fromUtf8(spec.caption));
        column->DataBinding()->setFieldName(QString::fromUtf8(spec.field));
        column->setWidth(spec.width);
        column->setHeaderAlignmentHorz(taCenter);
    }
    cxGrid1DBTableView1->Footer()->AddCount(cxGrid1DBTableView1->Columns(0), QStringLiteral("Total:,0"));
}

void TF_ProcessarContabilizacaoInconsistencia::CriaRelatorio() {
    TPageSetup& page = Relatorio.PageSetup;
    page.PaperWidth = 210;
    page.PaperHeight = 297;
    page.Orientation = TOrientation::Portrait;
    page.MarginLeft = page.MarginRight = page.MarginTop = 6.35;
    page.MarginBottom = 19.05;
    Relatorio.Title = QStringLiteral("Relação Inconsistências Contabilização");
    Relatorio.DataPipeline.DataSet = DS_Inconsistencia->DataSet();

    TBand& header = *Relatorio.PageHeader();
    header.Height = 29;
    label(header, 0, 1, BandWidth, Relatorio.Title, Arial(14, true), report::TAlignment::Right)->Height = 6.5;
    label(header, 0, 10, 15, QStringLiteral("Empresa:"), Arial(9, false, true));
    pplbEmpresa = label(header, 16, 10, 150, QStringLiteral("-"), Arial(9, false, true));
    pplbEmpresa->Name = QStringLiteral("pplbEmpresa");
    label(header, 0, 15, 15, QStringLiteral("Período:"), Arial(9, false, true));
    pplbPeriodo = label(header, 16, 15, 150, QStringLiteral("-"), Arial(9, false, true));
    pplbPeriodo->Name = QStringLiteral("pplbPeriodo");
    header.Add<TLine>(0, 21.5, BandWidth, 1)->Weight = 0.75;
    for (const ReportColumn& column : ReportColumns)
        label(header, column.left, 22.8, column.width, QString::fromUtf8(column.caption), Arial(8), column.alignment);
    header.Add<TLine>(0, 27.5, BandWidth, 1)->Weight = 0.75;
    header.BeforePrint = [this](TBand&) { RelatorioBeforePrint(); };

    TBand& detail = *Relatorio.Detail();
    detail.Height = LineHeight + 0.5;
    const std::span<const ReportColumn> columns(ReportColumns);
    for (const ReportColumn& column : columns.first(columns.size() - 1)) {
        TDBText* value = detail.Add<TDBText>(column.left, 0.25, column.width, LineHeight);
        value->DataField = QString::fromUtf8(column.field);
        value->Font = Arial(8);
        value->Alignment = column.alignment;
    }
    const ReportColumn& description = columns.back();  // the whole text, in as many lines as it takes
    TMemo* memo = detail.Add<TMemo>(description.left, 0.25, description.width, LineHeight);
    memo->DataField = QString::fromUtf8(description.field);
    memo->Font = Arial(8);
    memo->Stretch = true;

    TBand& footer = *Relatorio.PageFooter();
    footer.Height = 6;
    footer.Add<TLine>(0, 0, BandWidth, 1)->Weight = 0.75;
    label(footer, 0, 1.2, 80, QStringLiteral("Talix - Sistemas Corporativos - RB"), Arial(9));
    label(footer, 118, 1.2, 15, QStringLiteral("Emissão:"), Arial(9));
    TSystemVariable* date = footer.Add<TSystemVariable>(133, 1.2, 25, LineHeight);
    date->Value = TSystemValue::Date;
    date->Font = Arial(9);
    label(footer, 170, 1.2, 10, QStringLiteral("Pag.:"), Arial(9));
    TSystemVariable* pageNo = footer.Add<TSystemVariable>(180, 1.2, BandWidth - 180, LineHeight);
    pageNo->Value = TSystemValue::PageNumber;
    pageNo->Font = Arial(9);
    pageNo->Alignment = report::TAlignment::Right;
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate() {
    TF_Single_Form5::FormCreate();
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    sPeriodoContabil = DateToStr(DataHoraServidor()) + QStringLiteral(" a ") + DateToStr(DataHoraServidor());
}

void TF_ProcessarContabilizacaoInconsistencia::FormDestroy() {
    TF_Single_Form5::FormDestroy();
    if (F_ProcessarContabilizacaoInconsistencia == this) F_ProcessarContabilizacaoInconsistencia = nullptr;
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint() {
    pplbEmpresa->Caption = sEmpresaContabil;
    pplbPeriodo->Caption = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*) { PrintReport(Relatorio, this); }

void MostraInconsistencias() {
    TF_ProcessarContabilizacaoInconsistencia*& form = F_ProcessarContabilizacaoInconsistencia;
    Application->CreateForm(form);
    const auto release = qScopeGuard([window = form] { window->Release(); });
    form->Q_Inconsistencia->Close();
    form->Q_Inconsistencia->Open();
    if (form->Q_Inconsistencia->IsEmpty()) return;
    // A window nobody can see would wait for ever; the caller reports the error instead.
    if (!ModalFormsAreAnswered())
        throw Exception(form->Caption() + QStringLiteral(": no screen to show them on"));
    form->ShowModal();
}
