/*
 * Switches the grid between columns made per field and declared ones: the first Add discards the
 * per-field columns, later ones append, and Clear goes back.
 */
#include "TDBGridColumns.h"

#include "TDBGrid.h"

TColumn* TDBGridColumns::Add() {
    if (!declared_) {
        clearColumns();
        declared_ = true;
    }
    TColumn* column = append();
    grid_->columnsChanged();
    return column;
}

void TDBGridColumns::Clear() {
    declared_ = false;
    grid_->rebuildFieldColumns();
}

TColumn* TDBGridColumns::append() {
    columns_.push_back(std::make_unique<TColumn>(grid_, Count()));
    return columns_.back().get();
}

void TDBGridColumns::clearColumns() { columns_.clear(); }
