#pragma once

#include "platform/report/ReportTypes.h"

#include <QImage>
#include <QStringList>


class QPainter;
class QFont;
class TDataSet;

namespace report {

class TReport;

// What an element may ask while it is laid out and drawn: the current row, the page
// being drawn and the page count, the moment the report started printing.
struct TPrintContext {
    TDataSet* DataSet = nullptr;  // positioned on the row of the band, or null
    int PageNo = 0;
    int PageCount = 0;
    QDateTime PrintedAt = {};
    double DotsPerMm = 1;  // the device's resolution

    double Dots(double mm) const { return mm * DotsPerMm; }
    QRectF Dots(double left, double top, double width, double height) const {
        return {Dots(left), Dots(top), Dots(width), Dots(height)};
    }
};

// One printable of a band. Left/Top/Width/Height in millimetres within the band.
class TElement {
public:
    virtual ~TElement() = default;

    QString Name;
    double Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visible = true;
    int Tag = 0;

    // Height the element needs for the current row (more than Height only for a stretching
    // memo), in millimetres.
    virtual double HeightNeeded(const TPrintContext& context) const;
    // Where the element may be cut when its band does not fit on the rest of a page: the
    // largest height at most `room` (from its top) that cuts through no line of text.
    virtual double BreakBefore(const TPrintContext& context, double room) const;
    // Draws the element; the painter works in device dots (context.Dots converts) with the
    // origin at the band's top-left corner, clipped to the slice of the band printed on this
    // page (`sliceTop`, `sliceHeight` in millimetres: the whole band unless it stretched over
    // a page end).
    virtual void Draw(QPainter& painter, const TPrintContext& context, double sliceTop,
                      double sliceHeight) const = 0;
};

// Text drawn in one line inside its box (auto-size off).
class TTextElement : public TElement {
public:
    TReportFont Font;
    TAlignment Alignment = TAlignment::Left;

    virtual QString Text(const TPrintContext& context) const = 0;
    void Draw(QPainter& painter, const TPrintContext& context, double sliceTop,
              double sliceHeight) const override;
};

class TLabel : public TTextElement {
public:
    QString Caption;
    QString Text(const TPrintContext&) const override { return Caption; }
};

// A field of the band's row. `DisplayFormat` formats numbers ("0.0 ºC": decimals taken from
// the zeros after the point, the current decimal separator, the rest literal) and dates
// ("dd/mm/yyyy", "dd/mm/yyyy hh:nn"); empty uses the field's own text. Null prints empty.
class TDBText : public TTextElement {
public:
    QString DataField;
    QString DisplayFormat;
    QString Text(const TPrintContext& context) const override;
};

enum class TSystemValue { Date, DateTime, PageNumber, PageNofM };

// A value of the printing run: date, date and time of printing, page number, "Página N de M".
class TSystemVariable : public TTextElement {
public:
    TSystemValue Value = TSystemValue::PageNofM;
    QString Text(const TPrintContext& context) const override;
};

// Several lines of text wrapped at word boundaries, empty lines kept. With Stretch the
// element (and its band) grows to hold all lines; otherwise lines beyond Height are cut.
// Either a fixed text (`Lines`) or a field (`DataField`).
class TMemo : public TElement {
public:
    TReportFont Font;
    QString DataField;
    QString Lines;
    bool Stretch = false;

    QString Text(const TPrintContext& context) const;
    // The wrapped lines for the current row, as printed.
    QStringList WrappedLines(const TPrintContext& context) const;
    double LineHeight() const;
    double HeightNeeded(const TPrintContext& context) const override;
    double BreakBefore(const TPrintContext& context, double room) const override;
    void Draw(QPainter& painter, const TPrintContext& context, double sliceTop,
              double sliceHeight) const override;
};

// A picture: Stretch scales it to the box, with MaintainAspectRatio keeping its shape;
// Center centres what is drawn. An empty picture draws nothing.
class TImage : public TElement {
public:
    QImage Picture;
    bool Stretch = true;
    bool Center = true;
    bool MaintainAspectRatio = true;

    QRectF TargetRect() const;
    void Draw(QPainter& painter, const TPrintContext& context, double sliceTop,
              double sliceHeight) const override;
};

// A line along the top of its box (horizontal) or its left side (vertical). Weight in points.
class TLine : public TElement {
public:
    bool Vertical = false;
    double Weight = 0.75;
    QColor Color = Qt::black;
    void Draw(QPainter& painter, const TPrintContext& context, double sliceTop,
              double sliceHeight) const override;
};

// A rectangle filled with Brush; outlined in Pen when Outline is set.
class TShape : public TElement {
public:
    QColor Brush = Qt::white;
    bool Outline = true;
    QColor Pen = Qt::black;
    double Weight = 0.75;
    void Draw(QPainter& painter, const TPrintContext& context, double sliceTop,
              double sliceHeight) const override;
};

}  // namespace report
