#pragma once

#include "platform/report/ReportTypes.h"

#include <QPageLayout>
#include <QSizeF>

namespace report {

// Paper in millimetres (of the portrait sheet), orientation and four margins.
struct TPageSetup {
    double PaperWidth = 210;
    double PaperHeight = 297;
    TOrientation Orientation = TOrientation::Portrait;
    double MarginTop = 6.35;
    double MarginBottom = 6.35;
    double MarginLeft = 6.35;
    double MarginRight = 6.35;

    // The sheet as printed, after the orientation.
    QSizeF PageSize() const;
    // The printable area: the page size less the margins.
    double PrintableWidth() const;
    double PrintableHeight() const;
    QPageLayout ToPageLayout() const;
};

}  // namespace report
