#include "errors/ErrorArtwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

constexpr QColor Navy(0x0B, 0x2A, 0x5C);
constexpr QColor DeepBlue(0x1E, 0x4F, 0x9A);
constexpr QColor PaleBlue(0xC9, 0xD8, 0xEE);

// The left panel: a navy gradient with two faint rings, the dialog's only colour.
void paintPanel(QPainter& painter, const QRect& panel) {
    QLinearGradient shade(panel.topLeft(), panel.bottomRight());
    shade.setColorAt(0, DeepBlue);
    shade.setColorAt(1, Navy);
    painter.fillRect(panel, shade);
    painter.save();
    painter.setClipRect(panel);
    painter.setBrush(Qt::NoBrush);
    for (const auto& [radius, alpha] : {std::pair{92, 40}, std::pair{60, 28}}) {
        painter.setPen(QPen(QColor(255, 255, 255, alpha), 14));
        painter.drawEllipse(QPoint(panel.left() + 24, panel.bottom() - 20), radius, radius);
    }
    painter.restore();
}

}  // namespace

QPixmap ErrorDialogBackground(QSize size) {
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    paintPanel(painter, QRect(0, 0, 145, size.height()));
    painter.setPen(QPen(PaleBlue, 1));
    painter.drawLine(159, 64, size.width() - 15, 64);
    QFont heading(QStringLiteral("Liberation Sans"));
    heading.setPixelSize(17);
    heading.setBold(true);
    painter.setFont(heading);
    painter.setPen(Navy);
    painter.drawText(QRect(228, 22, size.width() - 243, 36), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Mensagem"));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Navy, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return picture;
}

// A round red badge with a white exclamation mark, lit from the top left, on a soft shadow.
QPixmap ErrorDialogIcon(QSize size) {
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal diameter = qMin(size.width(), size.height()) - 6;
    const QRectF badge((size.width() - diameter) / 2, (size.height() - diameter) / 2 - 1, diameter, diameter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawEllipse(badge.translated(1.5, 2.5));
    QRadialGradient light(badge.center() - QPointF(diameter / 5, diameter / 5), diameter * 0.75);
    light.setColorAt(0, QColor(0xF0, 0x5A, 0x4F));
    light.setColorAt(1, QColor(0xB3, 0x1B, 0x1B));
    painter.setBrush(light);
    painter.setPen(QPen(QColor(0x8E, 0x14, 0x14), 1));
    painter.drawEllipse(badge);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const qreal stroke = diameter * 0.14;
    const QPointF centre = badge.center();
    QPainterPath bar;
    bar.addRoundedRect(QRectF(centre.x() - stroke / 2, badge.top() + diameter * 0.2, stroke, diameter * 0.38),
                       stroke / 2, stroke / 2);
    painter.drawPath(bar);
    painter.drawEllipse(QPointF(centre.x(), badge.top() + diameter * 0.74), stroke * 0.62, stroke * 0.62);
    return picture;
}
