#include "platform/report/ReportTypes.h"

namespace report {

QFont TReportFont::ToQFont() const {
    // Arial's metrics are those of Liberation Sans, so the layout of a page designed for one
    // holds with the other.
    QFont font(Name.compare("Arial", Qt::CaseInsensitive) == 0 ? QStringLiteral("Liberation Sans") : Name);
    font.setPointSizeF(Size);
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace report
