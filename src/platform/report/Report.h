#pragma once

#include "platform/report/Band.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/PageSetup.h"

#include <QDateTime>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPaintDevice;
class QPrinter;

namespace report {

// Where a slice of the detail rows lands on a page.
struct TDetailPlacement {
    int Row = 0;
    double Top = 0;         // millimetres from the top of the printable area
    double SliceTop = 0;    // from this height of the band...
    double SliceHeight = 0; // ...this much prints here (the rest on the next page)
};

struct TPageLayoutPlan {
    std::vector<TDetailPlacement> Details;
};

// Where a page's detail rows begin: the row, and how much of its band the page before printed.
struct TPageStart {
    int Row = 0;
    double SliceTop = 0;
};

// A band report: a page setup, the bands, a data pipeline. Prepare() lays every page out
// before anything is drawn, so PageCount() is exact when page 1 is drawn, and keeps only where
// each page begins: a page's placements are laid out again when it is drawn, so a long list
// holds a few bytes a page, not a placement a row. The same pages draw to the screen, to PDF
// and to a printer.
class TReport {
public:
    TReport();
    ~TReport();

    TPageSetup PageSetup;
    TDataPipeline DataPipeline;
    QString Title;

    // The band of each kind, made (0 mm high, empty) on first use.
    TBand* PageHeader();
    TBand* ColumnHeader();
    TBand* Detail();
    TBand* PageFooter();
    TBand* Band(TBandKind kind) const;  // null when the report has none of that kind

    // Lays the pages out (runs the bands' BeforePrint). A report without a pipeline, or with
    // a closed or empty one, prints one page of its header and footer bands.
    void Prepare();
    int PageCount() const { return int(pages_.size()); }
    TPageLayoutPlan Page(int pageNo) const;  // 1-based
    QDateTime PrintedAt() const { return printedAt_; }

    // Draws page `pageNo` (1-based) with the painter; `dotsPerMm` is the device's resolution.
    void DrawPage(QPainter& painter, int pageNo, double dotsPerMm);
    // The page as an image at the given resolution (the screen's preview).
    QImage PageImage(int pageNo, double dpi);
    // The whole report to a PDF file (fonts embedded, title set). Throws Exception on failure.
    void ExportToPdf(const QString& fileName);
    // The whole report (or pages from..to) to a printer set up by the caller.
    void Print(QPrinter& printer, int fromPage = 0, int toPage = 0);

private:
    void DrawPages(QPagedPaintDevice& device, int fromPage, int toPage);
    TBand* ensureBand(TBandKind kind);
    double fixedBandHeight(TBandKind kind, const TPrintContext& context) const;
    TPrintContext contextFor(int pageNo) const;
    std::optional<TPageStart> layPage(TPageStart start, TPageLayoutPlan* plan) const;
    void drawBand(QPainter& painter, const TBand& band, const TPrintContext& context, double top,
                  double sliceTop, double sliceHeight) const;

    std::vector<std::unique_ptr<TBand>> bands_;
    std::vector<TPageStart> pages_;
    TPrintContext layoutContext_;  // what the detail rows were measured with
    double detailTop_ = 0;         // the detail area of every page, in millimetres
    double detailBottom_ = 0;
    QDateTime printedAt_;
};

}  // namespace report
