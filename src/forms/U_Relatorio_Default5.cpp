#include "forms/U_Relatorio_Default5.h"

#include "data/U_Global_Library.h"

#include <QtMath>

using namespace report;

namespace {

constexpr double DesignUnitsPerInch = 96;
constexpr double MmPerInch = 25.4;

template <class T>
T* Place(TBand* band, const QString& name, double left, double top, double width, double height) {
    T* element = band->Add<T>(TF_Relatorio_Default5::Mm(left), TF_Relatorio_Default5::Mm(top),
                              TF_Relatorio_Default5::Mm(width), TF_Relatorio_Default5::Mm(height));
    element->Name = name;
    return element;
}

template <class T>
T* PlaceText(TBand* band, const QString& name, double left, double top, double width, TReportFont font,
             TAlignment alignment = TAlignment::Left) {
    T* element = Place<T>(band, name, left, top, width, 17);
    element->Font = std::move(font);
    element->Alignment = alignment;
    return element;
}

}  // namespace

TF_Relatorio_Default5::TF_Relatorio_Default5() {
    TPageSetup& page = report_.PageSetup;
    page.PaperWidth = 210;
    page.PaperHeight = 297;
    page.Orientation = TOrientation::Portrait;
    page.MarginTop = page.MarginBottom = page.MarginLeft = page.MarginRight = 10;
    report_.Title = QStringLiteral("Visualização");
    const int width = BandWidth();

    QRBand2 = report_.PageHeader();
    QRBand2->Height = Mm(56);
    QRBand2->BeforePrint = [this](TBand& band) { QRBand2BeforePrint(band); };
    QRImage1 = Place<TImage>(QRBand2, QStringLiteral("QRImage1"), 4, 2, 145, 47);
    QRLabel1 = PlaceText<TLabel>(QRBand2, QStringLiteral("QRLabel1"), 0, 20, width, Arial(14), TAlignment::Right);
    QRLabel1->Height = Mm(24);
    QRLabel1->Caption = QStringLiteral("Título do Relatório");
    SpanBand(QRLabel1);
    QRShape2 = Place<TLine>(QRBand2, QStringLiteral("QRShape2"), 0, 49, width, 1);
    SpanBand(QRShape2);

    QRBand4 = report_.PageFooter();
    QRBand4->Height = Mm(33);
    ShapeRodape = Place<TLine>(QRBand4, QStringLiteral("ShapeRodape"), 0, 4, width, 1);
    SpanBand(ShapeRodape);
    QRLabel4 = PlaceText<TLabel>(QRBand4, QStringLiteral("QRLabel4"), 0, 12, 250, Arial(10));
    QRLabel4->Caption = QStringLiteral(" TALIX - Sistemas Corporativos");
    QRLabel5 = PlaceText<TLabel>(QRBand4, QStringLiteral("QRLabel5"), 388, 12, 58, Arial(10));
    QRLabel5->Caption = QStringLiteral("Emissão:");
    QRSysData1 = PlaceText<TSystemVariable>(QRBand4, QStringLiteral("QRSysData1"), 446, 12, 160, Arial(10));
    QRSysData1->Value = TSystemValue::DateTime;
    QRLabel6 = PlaceText<TLabel>(QRBand4, QStringLiteral("QRLabel6"), 624, 12, 50, Arial(10));
    QRLabel6->Caption = QStringLiteral("Página:");
    QRSysData2 = PlaceText<TSystemVariable>(QRBand4, QStringLiteral("QRSysData2"), width - 48, 12, 48, Arial(10),
                                            TAlignment::Right);
    QRSysData2->Value = TSystemValue::PageNumber;
}

TF_Relatorio_Default5::~TF_Relatorio_Default5() = default;

void TF_Relatorio_Default5::QRBand2BeforePrint(TBand&) { CarregaLogotipo(); }

void TF_Relatorio_Default5::CarregaLogotipo() {
    if (!QRImage1->Visible || QRImage1->Tag != 0) return;
    // Marked first: a logo that failed is not asked for again on the next page.
    QRImage1->Tag = 1;
    try {
        if (const auto logo = LogotipoEmpresa()) QRImage1->Picture = *logo;
    } catch (...) {
        // The report prints without the company's logo rather than not at all.
    }
}

int TF_Relatorio_Default5::BandWidth() const {
    return qFloor(report_.PageSetup.PrintableWidth() * DesignUnitsPerInch / MmPerInch);
}

double TF_Relatorio_Default5::Mm(double units) { return units * MmPerInch / DesignUnitsPerInch; }

void TF_Relatorio_Default5::SetOrientation(TOrientation orientation) {
    report_.PageSetup.Orientation = orientation;
    const double width = Mm(BandWidth());
    for (TElement* element : spanning_) element->Width = width - element->Left;
}

void TF_Relatorio_Default5::SpanBand(TElement* element) { spanning_.push_back(element); }

