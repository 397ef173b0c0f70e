#include "platform/report/Report.h"

#include "platform/core/Exception.h"
#include "platform/core/WholeFile.h"
#include "platform/dataset/TDataSet.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr double MmPerInch = 25.4;

// Heights in millimetres closer than this count as equal.
constexpr double Tolerance = 1e-6;

// While a report reads its rows, the controls showing the dataset (a form's grid and editors)
// stay as they are, and the dataset goes back to the row it was on.
class RowsReadQuietly {
public:
    explicit RowsReadQuietly(const TDataPipeline& pipeline) : dataSet_(pipeline.Open() ? pipeline.DataSet : nullptr) {
        if (!dataSet_) return;
        row_ = dataSet_->CurrentRow();
        dataSet_->DisableControls();
    }
    ~RowsReadQuietly() {
        if (!dataSet_) return;
        try {
            if (row_ >= 0 && dataSet_->Active() && row_ < dataSet_->RowCount() && dataSet_->CurrentRow() != row_)
                dataSet_->MoveTo(row_);
        } catch (...) {
            // The dataset stays on the report's last row rather than the program ending.
        }
        dataSet_->EnableControls();
    }
    RowsReadQuietly(const RowsReadQuietly&) = delete;
    RowsReadQuietly& operator=(const RowsReadQuietly&) = delete;

private:
    TDataSet* dataSet_;
    int row_ = -1;
};

}  // namespace

TReport::TReport() = default;
TReport::~TReport() = default;

TBand* TReport::Band(TBandKind kind) const {
    for (const auto& band : bands_)
        if (band->Kind == kind) return band.get();
    return nullptr;
}

TBand* TReport::PageHeader() { return ensureBand(TBandKind::PageHeader); }
TBand* TReport::ColumnHeader() { return ensureBand(TBandKind::ColumnHeader); }
TBand* TReport::Detail() { return ensureBand(TBandKind::Detail); }
TBand* TReport::PageFooter() { return ensureBand(TBandKind::PageFooter); }

TBand* TReport::ensureBand(TBandKind kind) {
    if (TBand* band = Band(kind)) return band;
    bands_.push_back(std::make_unique<TBand>(kind, 0));
    return bands_.back().get();
}

double TReport::fixedBandHeight(TBandKind kind, const TPrintContext& context) const {
    TBand* band = Band(kind);
    if (!band || !band->Visible) return 0;
    if (band->BeforePrint) band->BeforePrint(*band);
    return band->HeightNeeded(context);
}

void TReport::Prepare() {
    const RowsReadQuietly quietly(DataPipeline);
    printedAt_ = QDateTime::currentDateTime();
    pages_.clear();
    layoutContext_ = contextFor(1);
    detailTop_ = fixedBandHeight(TBandKind::PageHeader, layoutContext_) +
                 fixedBandHeight(TBandKind::ColumnHeader, layoutContext_);
    detailBottom_ = PageSetup.PrintableHeight() - fixedBandHeight(TBandKind::PageFooter, layoutContext_);
    std::optional<TPageStart> page = TPageStart{};
    for (; page; page = layPage(*page, nullptr))
        pages_.push_back(*page);
}

TPageLayoutPlan TReport::Page(int pageNo) const {
    const RowsReadQuietly quietly(DataPipeline);
    TPageLayoutPlan plan;
    layPage(pages_.at(size_t(pageNo - 1)), &plan);
    return plan;
}

// Places the detail rows from `start` on one page (into `plan`, when given) and answers where
// the next page begins, or nothing when the rows end on this one. A band taller than what is
// left goes whole to the next page, unless it may break there or the page is fresh (a band
// taller than a page is cut at the page end rather than lost).
std::optional<TPageStart> TReport::layPage(TPageStart start, TPageLayoutPlan* plan) const {
    TBand* detail = Band(TBandKind::Detail);
    if (!detail || !detail->Visible || !DataPipeline.Open()) return std::nullopt;
    double y = detailTop_;
    for (int row = start.Row; DataPipeline.MoveToRow(row); ++row) {
        if (detail->BeforePrint) detail->BeforePrint(*detail);
        const double height = detail->HeightNeeded(layoutContext_);
        double sliceTop = row == start.Row ? start.SliceTop : 0;
        while (sliceTop < height - Tolerance) {
            double slice = height - sliceTop;
            if (y + slice > detailBottom_ + Tolerance) {
                slice = detail->BreakHeight(layoutContext_, sliceTop + detailBottom_ - y) - sliceTop;
                if (slice <= Tolerance) {
                    if (y > detailTop_ + Tolerance) return TPageStart{row, sliceTop};
                    slice = detailBottom_ - y;
                }
            }
            if (plan) plan->Details.push_back({row, y, sliceTop, slice});
            sliceTop += slice;
            y += slice;
            if (sliceTop < height - Tolerance) return TPageStart{row, sliceTop};
        }
    }
    return std::nullopt;
}

TPrintContext TReport::contextFor(int pageNo) const {
    TPrintContext context;
    context.DataSet = DataPipeline.Open() ? DataPipeline.DataSet : nullptr;
    context.PageNo = pageNo;
    context.PageCount = PageCount();
    context.PrintedAt = printedAt_;
    return context;
}

void TReport::drawBand(QPainter& painter, const TBand& band, const TPrintContext& context, double top,
                       double sliceTop, double sliceHeight) const {
    painter.save();
    const double left = PageSetup.MarginLeft;
    painter.setClipRect(context.Dots(left, PageSetup.MarginTop + top, PageSetup.PrintableWidth(), sliceHeight));
    painter.translate(context.Dots(left), context.Dots(PageSetup.MarginTop + top - sliceTop));
    for (const auto& element : band.Elements())
        if (element->Visible) element->Draw(painter, context, sliceTop, sliceHeight);
    painter.restore();
}

void TReport::DrawPage(QPainter& painter, int pageNo, double dotsPerMm) {
    if (pages_.empty()) Prepare();
    const RowsReadQuietly quietly(DataPipeline);
    const TPageLayoutPlan page = Page(pageNo);
    TPrintContext context = contextFor(pageNo);
    context.DotsPerMm = dotsPerMm;
    double y = 0;
    for (TBandKind kind : {TBandKind::PageHeader, TBandKind::ColumnHeader}) {
        TBand* band = Band(kind);
        if (!band || !band->Visible) continue;
        if (band->BeforePrint) band->BeforePrint(*band);
        const double height = band->HeightNeeded(context);
        drawBand(painter, *band, context, y, 0, height);
        y += height;
    }
    TBand* detail = Band(TBandKind::Detail);
    for (const TDetailPlacement& placement : page.Details) {
        DataPipeline.MoveToRow(placement.Row);
        if (detail->BeforePrint) detail->BeforePrint(*detail);
        drawBand(painter, *detail, context, placement.Top, placement.SliceTop, placement.SliceHeight);
    }
    if (TBand* footer = Band(TBandKind::PageFooter); footer && footer->Visible) {
        if (footer->BeforePrint) footer->BeforePrint(*footer);
        const double height = footer->HeightNeeded(context);
        drawBand(painter, *footer, context, PageSetup.PrintableHeight() - height, 0, height);
    }
}

QImage TReport::PageImage(int pageNo, double dpi) {
    const QSizeF size = PageSetup.PageSize();
    const double dotsPerMm = dpi / MmPerInch;
    QImage image(int(std::lround(size.width() * dotsPerMm)), int(std::lround(size.height() * dotsPerMm)),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(dotsPerMm * 1000)));
    image.setDotsPerMeterY(int(std::lround(dotsPerMm * 1000)));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    DrawPage(painter, pageNo, dotsPerMm);
    return image;
}

void TReport::ExportToPdf(const QString& fileName) {
    Prepare();
    WriteWholeFile(fileName, [this](QIODevice& file) {
        QPdfWriter writer(&file);
        writer.setTitle(Title);
        writer.setCreator(QStringLiteral("QUELLORA - Software"));
        writer.setResolution(1200);
        writer.setPageLayout(PageSetup.ToPageLayout());
        DrawPages(writer, 1, PageCount());
    });
}

void TReport::Print(QPrinter& printer, int fromPage, int toPage) {
    Prepare();
    printer.setDocName(Title);
    printer.setFullPage(true);
    printer.setPageLayout(PageSetup.ToPageLayout());
    DrawPages(printer, fromPage > 0 ? fromPage : 1, toPage > 0 ? std::min(toPage, PageCount()) : PageCount());
}

void TReport::DrawPages(QPagedPaintDevice& device, int fromPage, int toPage) {
    QPainter painter;
    if (!painter.begin(&device)) throw Exception(QStringLiteral("Não foi possível iniciar a impressão"));
    const double dotsPerMm = device.logicalDpiY() / MmPerInch;
    for (int page = fromPage; page <= toPage; ++page) {
        if (page > fromPage) device.newPage();
        DrawPage(painter, page, dotsPerMm);
    }
    painter.end();
}

}  // namespace report
