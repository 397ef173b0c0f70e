#include "platform/report/Elements.h"

#include "platform/core/Conversions.h"
#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"
#include "platform/dataset/TDataSet.h"
#include "platform/dataset/TField.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace report {

namespace {

constexpr double MmPerInch = 25.4;
constexpr double PointsPerInch = 72;

// Text is measured on one fine reference device whatever it is drawn on, so the screen,
// the PDF and the printer wrap and paginate alike.
constexpr double ReferenceDpi = 1200;

const QImage& referenceDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(int(std::lround(ReferenceDpi / MmPerInch * 1000)));
        image.setDotsPerMeterY(int(std::lround(ReferenceDpi / MmPerInch * 1000)));
        return image;
    }();
    return device;
}

QFontMetricsF referenceMetrics(const TReportFont& font) {
    return QFontMetricsF(font.ToQFont(), const_cast<QImage*>(&referenceDevice()));
}

double referenceToMm(double dots) { return dots * MmPerInch / ReferenceDpi; }

// The font at the size that gives the stated points on a device of the context's resolution.
QFont deviceFont(const TReportFont& font, const QPainter& painter, const TPrintContext& context) {
    QFont result = font.ToQFont();
    const double deviceDpi = painter.device() ? painter.device()->logicalDpiY() : context.DotsPerMm * MmPerInch;
    result.setPointSizeF(font.Size * context.DotsPerMm * MmPerInch / deviceDpi);
    return result;
}

Qt::Alignment qtAlignment(TAlignment alignment) {
    switch (alignment) {
    case TAlignment::Right: return Qt::AlignRight;
    case TAlignment::Center: return Qt::AlignHCenter;
    case TAlignment::Left: break;
    }
    return Qt::AlignLeft;
}

// A date in a format of day, month, year, hour, minute ("nn") and second letters, with '/'
// standing for the current date separator.
QString formatDate(const QDateTime& value, const QString& format) {
    QString qtFormat;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i].toLower();
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run].toLower() == c) ++run;
        const QString letters(run, c);
        if (c == u'd' || c == u'y' || c == u'h' || c == u's') qtFormat += letters;
        else if (c == u'm') qtFormat += QString(run, u'M');
        else if (c == u'n') qtFormat += QString(run, u'm');
        else if (c == u'/') qtFormat += QStringLiteral("'") + QString(run, FormatSettings().DateSeparator) + "'";
        else qtFormat += QStringLiteral("'") + QString(format.mid(i, run)).replace("'", "''") + "'";
        i += run;
    }
    return value.toString(qtFormat);
}

QString fieldText(const TPrintContext& context, const QString& fieldName, const QString& format) {
    if (!context.DataSet || !context.DataSet->Active() || context.DataSet->CurrentRow() < 0) return {};
    TField* field = context.DataSet->FieldByName(fieldName);
    const QVariant value = field->Value();
    if (value.isNull()) return {};
    if (value.metaType().id() == QMetaType::QDateTime) {
        if (!format.isEmpty()) return formatDate(value.toDateTime(), format);
        return field->AsString();
    }
    if (!format.isEmpty() && (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::LongLong))
        return FormatFloat(format, value.toDouble());
    return field->AsString();
}

QStringList wrapParagraph(const QString& paragraph, const QFontMetricsF& metrics, double width) {
    QStringList lines;
    QString line;
    for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
        const QString candidate = line.isEmpty() ? word : line + u' ' + word;
        if (metrics.horizontalAdvance(candidate) <= width) {
            line = candidate;
            continue;
        }
        if (!line.isEmpty()) lines << line;
        line.clear();
        // A word wider than the box is cut where it reaches the edge.
        QString rest = word;
        while (metrics.horizontalAdvance(rest) > width && rest.size() > 1) {
            qsizetype fit = 1;
            while (fit < rest.size() && metrics.horizontalAdvance(rest.left(fit + 1)) <= width) ++fit;
            lines << rest.left(fit);
            rest = rest.mid(fit);
        }
        line = rest;
    }
    lines << line;
    return lines;
}

}  // namespace

double TElement::HeightNeeded(const TPrintContext&) const { return Height; }

double TElement::BreakBefore(const TPrintContext&, double) const { return 0; }

void TTextElement::Draw(QPainter& painter, const TPrintContext& context, double, double) const {
    painter.setFont(deviceFont(Font, painter, context));
    painter.setPen(Font.Color);
    painter.drawText(context.Dots(Left, Top, Width, Height), int(qtAlignment(Alignment) | Qt::AlignTop),
                     Text(context));
}

QString TDBText::Text(const TPrintContext& context) const { return fieldText(context, DataField, DisplayFormat); }

QString TSystemVariable::Text(const TPrintContext& context) const {
    switch (Value) {
    case TSystemValue::Date: return DateToStr(datetime::fromQDateTime(context.PrintedAt));
    case TSystemValue::DateTime: return formatDate(context.PrintedAt, FormatSettings().ShortDateFormat + " hh:nn");
    case TSystemValue::PageNumber: return QString::number(context.PageNo);
    case TSystemValue::PageNofM: break;
    }
    return QStringLiteral("Página %1 de %2").arg(context.PageNo).arg(context.PageCount);
}

QString TMemo::Text(const TPrintContext& context) const {
    return DataField.isEmpty() ? Lines : fieldText(context, DataField, QString());
}

QStringList TMemo::WrappedLines(const TPrintContext& context) const {
    const QFontMetricsF metrics = referenceMetrics(Font);
    const double width = Width * ReferenceDpi / MmPerInch;
    QString text = Text(context);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (text.isEmpty()) return {};
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) lines << wrapParagraph(paragraph, metrics, width);
    return lines;
}

double TMemo::LineHeight() const { return referenceToMm(referenceMetrics(Font).lineSpacing()); }

double TMemo::HeightNeeded(const TPrintContext& context) const {
    if (!Stretch) return Height;
    return std::max(Height, WrappedLines(context).size() * LineHeight());
}

double TMemo::BreakBefore(const TPrintContext&, double room) const {
    return std::floor(room / LineHeight()) * LineHeight();
}

void TMemo::Draw(QPainter& painter, const TPrintContext& context, double, double) const {
    painter.save();
    if (!Stretch) painter.setClipRect(context.Dots(Left, Top, Width, Height), Qt::IntersectClip);
    painter.setFont(deviceFont(Font, painter, context));
    painter.setPen(Font.Color);
    const double lineHeight = LineHeight();
    double top = Top;
    for (const QString& line : WrappedLines(context)) {
        if (!line.isEmpty())
            painter.drawText(context.Dots(Left, top, Width, lineHeight), int(Qt::AlignLeft | Qt::AlignTop), line);
        top += lineHeight;
    }
    painter.restore();
}

QRectF TImage::TargetRect() const {
    const QRectF box(Left, Top, Width, Height);
    if (Picture.isNull()) return {};
    QSizeF size = Stretch ? box.size() : QSizeF(Picture.width() * MmPerInch / 96, Picture.height() * MmPerInch / 96);
    if (Stretch && MaintainAspectRatio) size = QSizeF(Picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
    if (!Center) return QRectF(box.topLeft(), size);
    return QRectF(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(), size.height());
}

void TImage::Draw(QPainter& painter, const TPrintContext& context, double, double) const {
    if (Picture.isNull()) return;
    const QRectF target = TargetRect();
    painter.save();
    painter.setClipRect(context.Dots(Left, Top, Width, Height), Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(context.Dots(target.left(), target.top(), target.width(), target.height()), Picture);
    painter.restore();
}

void TLine::Draw(QPainter& painter, const TPrintContext& context, double, double) const {
    QPen pen(Color);
    pen.setWidthF(context.Dots(Weight * MmPerInch / PointsPerInch));
    painter.setPen(pen);
    const double half = Weight * MmPerInch / PointsPerInch / 2;
    if (Vertical)
        painter.drawLine(QPointF(context.Dots(Left + half), context.Dots(Top)),
                         QPointF(context.Dots(Left + half), context.Dots(Top + Height)));
    else
        painter.drawLine(QPointF(context.Dots(Left), context.Dots(Top + half)),
                         QPointF(context.Dots(Left + Width), context.Dots(Top + half)));
}

void TShape::Draw(QPainter& painter, const TPrintContext& context, double, double) const {
    painter.save();
    if (Outline) {
        QPen pen(Pen);
        pen.setWidthF(context.Dots(Weight * MmPerInch / PointsPerInch));
        painter.setPen(pen);
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(Brush);
    painter.drawRect(context.Dots(Left, Top, Width, Height));
    painter.restore();
}

}  // namespace report
