/*
 * Paints grid cells, handling a cell with an image and no text in two passes: the style draws the
 * cell without its icon, then the icon goes on top.
 */
#include "GridItemDelegate.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>

void GridItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QIcon image = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
    if (image.isNull() || !index.data(Qt::DisplayRole).toString().isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // With the icon and its feature flag gone, the style neither draws the image at its usual
    // place nor reserves room for it.
    cell.icon = QIcon();
    cell.features &= ~QStyleOptionViewItem::HasDecoration;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);  // background, selection, focus
    const QIcon::Mode mode = option.state & QStyle::State_Enabled ? QIcon::Normal : QIcon::Disabled;
    image.paint(painter, option.rect, Qt::AlignCenter, mode);
}
