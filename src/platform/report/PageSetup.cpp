#include "platform/report/PageSetup.h"

#include <QPageSize>

namespace report {

QSizeF TPageSetup::PageSize() const {
    return Orientation == TOrientation::Portrait ? QSizeF(PaperWidth, PaperHeight)
                                                 : QSizeF(PaperHeight, PaperWidth);
}

double TPageSetup::PrintableWidth() const { return PageSize().width() - MarginLeft - MarginRight; }

double TPageSetup::PrintableHeight() const { return PageSize().height() - MarginTop - MarginBottom; }

QPageLayout TPageSetup::ToPageLayout() const {
    // The report draws its own margins; the device's page is the whole sheet.
    const QPageSize size(QSizeF(PaperWidth, PaperHeight), QPageSize::Millimeter, QString(),
                         QPageSize::FuzzyOrientationMatch);
    return QPageLayout(size,
                       Orientation == TOrientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace report
