/*
 * Orders the shown columns by band and then by ColIndex, fits them to the width of their band, and
 * gives the header one span of sections per band. The base view drives this: rebuildColumns asks
 * for the order, and applying the layout asks for the widths. Because the order puts the columns
 * of a band side by side, the later steps recognise a band as a run of neighbours with the same
 * BandIndex.
 */
#include "TcxGridDBBandedTableView.h"

#include "BandedHeaderView.h"

#include <algorithm>

TcxGridDBBandedTableView::TcxGridDBBandedTableView(QWidget* parent)
    : TcxGridTableView(parent), header_(new BandedHeaderView(this)) {
    setColumnHeader(header_);
}

TcxGridDBBandedTableView::~TcxGridDBBandedTableView() = default;

QList<TcxGridColumn*> TcxGridDBBandedTableView::columnsInDisplayOrder() const {
    QList<TcxGridColumn*> result;
    for (int band = 0; band < bands_.Count(); ++band) {
        QList<TcxGridColumn*> inBand;
        for (int i = 0; i < ColumnCount(); ++i)
            if (Columns(i)->Visible() && Columns(i)->Position()->BandIndex() == band) inBand.append(Columns(i));
        // The sort is stable, so columns with equal ColIndex, such as the default 0, keep their
        // creation order.
        std::stable_sort(inBand.begin(), inBand.end(), [](const TcxGridColumn* a, const TcxGridColumn* b) {
            return a->Position()->ColIndex() < b->Position()->ColIndex();
        });
        result += inBand;
    }
    return result;
}

QList<int> TcxGridDBBandedTableView::designWidths() const {
    const QList<int> columnWidths = TcxGridTableView::designWidths();
    QList<int> result;
    for (int first = 0; first < VisibleColumnCount();) {
        const int band = VisibleColumns(first)->Position()->BandIndex();
        int last = first;
        while (last + 1 < VisibleColumnCount() && VisibleColumns(last + 1)->Position()->BandIndex() == band) ++last;
        const QList<int> inBand = columnWidths.mid(first, last - first + 1);
        // Columns of 50 and 150 in a band 100 wide become 25 and 75.
        result += bands_[band]->Width() > 0 ? fittedWidths(inBand, bands_[band]->Width()) : inBand;
        first = last + 1;
    }
    return result;
}

void TcxGridDBBandedTableView::applyColumnLayout() {
    TcxGridTableView::applyColumnLayout();
    QList<BandedHeaderView::Band> spans;
    for (int section = 0; section < VisibleColumnCount(); ++section) {
        const int band = VisibleColumns(section)->Position()->BandIndex();
        // A new span starts where the band changes: sections in bands 0, 0, 2 give spans 0 to 1
        // and 2 to 2, and band 1 gets none.
        if (spans.isEmpty() || VisibleColumns(spans.back().firstSection)->Position()->BandIndex() != band)
            spans.append({bands_[band]->Caption(), section, section});
        spans.back().lastSection = section;
    }
    header_->setBandLook(Styles().BandHeader, Styles().BandHeaderFont);
    header_->setBands(std::move(spans));
    updateGeometries();
}
