#pragma once

#include "platform/report/Report.h"

#include <QString>
#include <vector>

// The library's default page layout for reports built at run time: the company logo and
// the report's title at the top of every page; the product line, the issue date and time
// and the page number at the bottom. A4 portrait, 10 mm margins, Arial 10 points.
//
// Positions are given in design units, screen pixels at 96 dots per inch, as the layouts
// are drawn; 718 units are the printable width of an A4 portrait page, 1047 of a landscape
// one. The report itself works in millimetres (Mm converts).
class TF_Relatorio_Default5 {
public:
    TF_Relatorio_Default5();
    virtual ~TF_Relatorio_Default5();
    TF_Relatorio_Default5(const TF_Relatorio_Default5&) = delete;
    TF_Relatorio_Default5& operator=(const TF_Relatorio_Default5&) = delete;

    // The engine's report: what a preview shows, a printer prints, a PDF holds.
    report::TReport& Report() { return report_; }

    // Page header: the logo, the title (right-aligned), a line under both.
    report::TBand* QRBand2;
    report::TImage* QRImage1;
    report::TLabel* QRLabel1;
    report::TLine* QRShape2;
    // Page footer: product line, "Emissão:" and the date and time of printing, "Página:"
    // and the page number, a line above them.
    report::TBand* QRBand4;
    report::TLabel* QRLabel4;
    report::TLabel* QRLabel5;
    report::TSystemVariable* QRSysData1;
    report::TLabel* QRLabel6;
    report::TSystemVariable* QRSysData2;
    report::TLine* ShapeRodape;

    // Runs before the page header prints: loads the logo.
    void QRBand2BeforePrint(report::TBand& Sender);
    // Puts the current company's logo into QRImage1, once per report object. A logo that
    // cannot be had leaves the picture as it was, and is not asked for again.
    void CarregaLogotipo();

    // The band width in design units for the current orientation.
    int BandWidth() const;
    static double Mm(double units);

protected:
    // Turns the page and stretches the elements that span the band to the new width.
    void SetOrientation(report::TOrientation orientation);
    // Marks an element as spanning the whole band width, now and after a turn of the page.
    void SpanBand(report::TElement* element);

private:
    report::TReport report_;
    std::vector<report::TElement*> spanning_;
};
