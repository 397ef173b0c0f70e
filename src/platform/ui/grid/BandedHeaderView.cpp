/*
 * Adds a row of captions above an ordinary horizontal header, each spanning a run of sections.
 * bandRowHeight is the measure everything shares: sizeHint grows by it, paintSection moves the
 * sections down by it, and the mouse handlers use it to tell the two rows apart. Without bands it
 * is 0 and the header behaves as a plain one.
 */
#include "BandedHeaderView.h"

#include <QMouseEvent>
#include <QPainter>

BandedHeaderView::BandedHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

void BandedHeaderView::setBands(QList<Band> bands) {
    bands_ = std::move(bands);
    // The size hint depends on whether there are bands, so the layout has to ask for it again.
    updateGeometry();
    viewport()->update();
}

void BandedHeaderView::setBandLook(const QColor& background, const std::optional<QFont>& font) {
    background_ = background;
    font_ = font;
    viewport()->update();
}

QFont BandedHeaderView::bandFont() const { return font_.value_or(font()); }

int BandedHeaderView::bandRowHeight() const {
    const int padding = 6;
    return bands_.isEmpty() ? 0 : QFontMetrics(bandFont()).height() + padding;
}

// Viewport positions are used, so a band moves with scrolling and follows section resizing. If the
// first section starts at 100 and the last starts at 180 and is 60 wide, the band runs from 100 to
// 240, a width of 140. The band's section numbers must exist in the header.
QRect BandedHeaderView::bandRect(int band) const {
    const Band& span = bands_.at(band);
    const int left = sectionViewportPosition(span.firstSection);
    const int right = sectionViewportPosition(span.lastSection) + sectionSize(span.lastSection);
    return QRect(left, 0, right - left, bandRowHeight());
}

QSize BandedHeaderView::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    size.rheight() += bandRowHeight();
    return size;
}

// The top strip is left out of the section's rectangle, so its caption is centered in what remains
// below the bands.
void BandedHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    QHeaderView::paintSection(painter, rect.adjusted(0, bandRowHeight(), 0, 0), logicalIndex);
}

void BandedHeaderView::paintEvent(QPaintEvent* event) {
    // The sections go first; the bands are then painted over the strip they left free.
    QHeaderView::paintEvent(event);
    QPainter painter(viewport());
    for (int band = 0; band < bands_.size(); ++band) paintBand(painter, bands_[band], bandRect(band));
}

void BandedHeaderView::paintBand(QPainter& painter, const Band& band, const QRect& rect) const {
    painter.fillRect(rect, background_.isValid() ? background_ : palette().button().color());
    painter.setPen(palette().mid().color());
    // A one-pixel outline reaches one pixel past the given width and height, so the rectangle is
    // shrunk to stay inside the band.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.setPen(palette().buttonText().color());
    painter.setFont(bandFont());
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine,
                     QFontMetrics(bandFont()).elidedText(band.caption, Qt::ElideRight, rect.width()));
}

// With a row height of 20, y from 0 up to but not including 20 is the band row, and 20 already
// belongs to a section.
bool BandedHeaderView::inBandRow(const QMouseEvent* event) const { return event->position().y() < bandRowHeight(); }

void BandedHeaderView::mousePressEvent(QMouseEvent* event) {
    // Accepted without reaching QHeaderView, so a press on a band starts no section click, resize
    // or move.
    if (inBandRow(event)) return event->accept();
    QHeaderView::mousePressEvent(event);
}

void BandedHeaderView::mouseReleaseEvent(QMouseEvent* event) {
    if (inBandRow(event)) return event->accept();
    QHeaderView::mouseReleaseEvent(event);
}

void BandedHeaderView::mouseDoubleClickEvent(QMouseEvent* event) {
    // Keeps a double click on a band from counting as one on the section or the resize handle
    // below it.
    if (inBandRow(event)) return event->accept();
    QHeaderView::mouseDoubleClickEvent(event);
}
