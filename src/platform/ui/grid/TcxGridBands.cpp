/*
 * Stores the bands and tells the view of each change, so that it rebuilds its columns.
 */
#include "TcxGridBands.h"

#include "TcxGridDBBandedTableView.h"

void TcxGridBand::setCaption(const QString& caption) {
    caption_ = caption;
    view_->bandsChanged();
}

void TcxGridBand::setWidth(int width) {
    if (width == width_) return;  // a layout of the whole view saved
    width_ = width;
    view_->bandsChanged();
}

TcxGridBand* TcxGridBands::Add() {
    // The index is the count before the band joins: 0 for the first.
    bands_.push_back(std::make_unique<TcxGridBand>(view_, Count()));
    view_->bandsChanged();
    return bands_.back().get();
}
