#pragma once

#include <QStyledItemDelegate>

// Paints the cells of a grid. A cell that shows an image and no text (an image column) gets
// its image centred; every other cell is painted as usual.
class GridItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
