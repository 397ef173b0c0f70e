#include "forms/ReportViewer.h"

#include "platform/report/Report.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace {

constexpr double MmPerInch = 25.4;
constexpr int ShadowOffset = 4;

}  // namespace

// The page itself: the rendered image on the window colour, with a thin border and a shadow
// below and to the right. The image is rendered again only when the page or the scale changes.
class TReportViewer::PageView : public QWidget {
public:
    explicit PageView(QWidget* parent) : QWidget(parent) {}

    void Show(report::TReport* report, int pageNo, QSize pagePixels, int margin) {
        const double dpi = pagePixels.width() * MmPerInch / std::max(1.0, pageWidthMm(report)) * devicePixelRatioF();
        if (report != report_ || pageNo != pageNo_ || pagePixels != pagePixels_) {
            image_ = report && pageNo > 0 ? report->PageImage(pageNo, dpi) : QImage();
            image_.setDevicePixelRatio(devicePixelRatioF());
        }
        report_ = report;
        pageNo_ = pageNo;
        pagePixels_ = pagePixels;
        margin_ = margin;
        setFixedSize(pagePixels + QSize(2 * margin, 2 * margin));
        update();
    }

    void Clear() {
        report_ = nullptr;
        pageNo_ = 0;
        image_ = QImage();
        setFixedSize(0, 0);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (pageNo_ == 0)
            return;
        QPainter painter(this);
        const QRect page(QPoint(margin_, margin_), pagePixels_);
        painter.fillRect(page.translated(ShadowOffset, ShadowOffset), palette().color(QPalette::Shadow));
        painter.fillRect(page, palette().color(QPalette::Base));
        painter.drawImage(page, image_);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(page.adjusted(0, 0, -1, -1));
    }

private:
    static double pageWidthMm(report::TReport* report) { return report ? report->PageSetup.PageSize().width() : 0; }

    report::TReport* report_ = nullptr;
    int pageNo_ = 0;
    QSize pagePixels_;
    int margin_ = 0;
    QImage image_;
};

TReportViewer::TReportViewer(QWidget* parent) : QScrollArea(parent), pageView_(new PageView(this)) {
    setAlignment(Qt::AlignCenter);
    setWidgetResizable(false);
    setBackgroundRole(QPalette::Shadow);
    QPalette colours = palette();
    colours.setColor(QPalette::Shadow, QColor(0x80, 0x80, 0x80));
    setPalette(colours);
    setWidget(pageView_);
    pageView_->Clear();
}

TReportViewer::~TReportViewer() = default;

void TReportViewer::SetReport(report::TReport* report) {
    report_ = report;
    pageCount_ = 0;
    pageNo_ = 0;
    pageView_->Clear();
    SetStatus(QString());
}

void TReportViewer::Generate() {
    if (!report_)
        return;
    SetStatus(QStringLiteral("Gerando páginas..."));
    report_->Prepare();
    pageCount_ = report_->PageCount();
    pageNo_ = 0;
    GotoPage(1);
}

void TReportViewer::GotoPage(int pageNo) {
    if (pageCount_ == 0)
        return;
    pageNo_ = std::clamp(pageNo, 1, pageCount_);
    ShowPage();
    SetStatus(QStringLiteral("Página %1 de %2").arg(pageNo_).arg(pageCount_));
    if (OnPageChange)
        OnPageChange(this);
}

void TReportViewer::SetZoomSetting(TZoomSetting setting) {
    zoomSetting_ = setting;
    ShowPage();
}

void TReportViewer::SetZoomPercentage(int percentage) {
    zoomPercentage_ = std::max(1, percentage);
    SetZoomSetting(TZoomSetting::Percentage);
}

QSizeF TReportViewer::PageSizeMm() const { return report_ ? report_->PageSetup.PageSize() : QSizeF(210, 297); }

double TReportViewer::PixelsPerMm() const {
    const QSizeF paper = PageSizeMm();
    const QSize room = maximumViewportSize() - QSize(2 * deadSpace_, 2 * deadSpace_);
    // A page as wide as the window is taller than it, so the vertical bar will take its place.
    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    switch (zoomSetting_) {
    case TZoomSetting::PageWidth: return std::max(0.1, (room.width() - barWidth) / paper.width());
    case TZoomSetting::WholePage:
        return std::max(0.1, std::min(room.width() / paper.width(), room.height() / paper.height()));
    case TZoomSetting::Percentage: break;
    }
    return logicalDpiX() / MmPerInch * zoomPercentage_ / 100.0;
}

void TReportViewer::ShowPage() {
    if (pageNo_ == 0)
        return;
    const QSizeF paper = PageSizeMm();
    const double scale = PixelsPerMm();
    pageView_->Show(report_, pageNo_, QSize(qRound(paper.width() * scale), qRound(paper.height() * scale)), deadSpace_);
}

void TReportViewer::SetStatus(const QString& status) {
    if (status == status_)
        return;
    status_ = status;
    if (OnStatusChange)
        OnStatusChange(this);
}

void TReportViewer::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    if (zoomSetting_ != TZoomSetting::Percentage)
        ShowPage();
}
