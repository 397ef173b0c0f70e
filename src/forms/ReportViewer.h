#pragma once

#include "platform/ui/Events.h"

#include <QImage>
#include <QScrollArea>

namespace report {
class TReport;
}

// Shows one page of a band report at a time inside a scroll box, centred on a shadow-coloured
// background with some dead space around it, at a zoom that follows the window (page width,
// whole page) or a fixed percentage of the paper's real size.
//
// Generate() lays the report's pages out; until then the viewer is empty. Page changes and
// status texts are announced through OnPageChange and OnStatusChange. The scroll bars are the
// scroll box's own: their maximum is the bottom of the page.
class TReportViewer : public QScrollArea {
    Q_OBJECT

public:
    enum class TZoomSetting { PageWidth, WholePage, Percentage };

    explicit TReportViewer(QWidget* parent = nullptr);
    ~TReportViewer() override;

    report::TReport* Report() const { return report_; }
    // Forgets any pages generated from a previous report.
    void SetReport(report::TReport* report);

    // Lays the report out and shows its first page. Errors of the report propagate.
    void Generate();
    bool Generated() const { return pageCount_ > 0; }

    int PageCount() const { return pageCount_; }
    // 1-based; 0 while nothing is generated.
    int AbsolutePageNo() const { return pageNo_; }

    void FirstPage() { GotoPage(1); }
    void PriorPage() { GotoPage(pageNo_ - 1); }
    void NextPage() { GotoPage(pageNo_ + 1); }
    void LastPage() { GotoPage(pageCount_); }
    // A page outside 1..PageCount goes to the nearest end.
    void GotoPage(int pageNo);

    TZoomSetting ZoomSetting() const { return zoomSetting_; }
    void SetZoomSetting(TZoomSetting setting);
    int ZoomPercentage() const { return zoomPercentage_; }
    // Also makes the setting Percentage.
    void SetZoomPercentage(int percentage);
    // Screen pixels per millimetre of paper as the page is shown now.
    double PixelsPerMm() const;

    QString Status() const { return status_; }

    // Empty space around the page, in pixels.
    int DeadSpace() const { return deadSpace_; }

    TNotifyEvent OnPageChange;
    TNotifyEvent OnStatusChange;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class PageView;

    void ShowPage();
    void SetStatus(const QString& status);
    QSizeF PageSizeMm() const;

    report::TReport* report_ = nullptr;
    PageView* pageView_;
    int pageCount_ = 0;
    int pageNo_ = 0;
    TZoomSetting zoomSetting_ = TZoomSetting::PageWidth;
    int zoomPercentage_ = 100;
    int deadSpace_ = 30;
    QString status_;
};
