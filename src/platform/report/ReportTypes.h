#pragma once

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QRectF>
#include <QString>

// Units and small value types of the band reports. Every position and size is in
// millimetres from the top-left corner of the band that holds the element.
namespace report {

enum class TAlignment { Left, Right, Center };

enum class TOrientation { Portrait, Landscape };

// A font as a report designer states it: family and point size, bold, italic, colour.
// "Arial" is drawn with a metric-compatible face (see ReportFont).
struct TReportFont {
    QString Name = "Arial";
    double Size = 9;
    bool Bold = false;
    bool Italic = false;
    QColor Color = Qt::black;

    QFont ToQFont() const;
};

// The fonts the reports are designed in.
inline TReportFont Arial(double size, bool bold = false, bool italic = false, QColor color = Qt::black) {
    TReportFont font;
    font.Size = size;
    font.Bold = bold;
    font.Italic = italic;
    font.Color = color;
    return font;
}

}  // namespace report
