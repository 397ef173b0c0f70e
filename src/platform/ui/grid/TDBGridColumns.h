#pragma once

#include "TColumn.h"

#include <memory>
#include <vector>

// The columns of a TDBGrid. Declared columns (added with Add) stay as they are across
// opens; a grid with none declared shows one column per field of its dataset, made anew at
// every open and gone while the dataset is closed.
class TDBGridColumns {
public:
    explicit TDBGridColumns(TDBGrid* grid) : grid_(grid) {}

    int Count() const { return int(columns_.size()); }
    TColumn* Items(int index) const { return columns_.at(index).get(); }
    TColumn* operator[](int index) const { return Items(index); }

    // Adds a declared column; the grid then shows only declared columns.
    TColumn* Add();
    // Removes every column; the grid goes back to one column per field.
    void Clear();
    // Whether the columns are the grid's own choice rather than one per field.
    bool Declared() const { return declared_; }

private:
    friend class TDBGrid;
    TColumn* append();
    void clearColumns();

    TDBGrid* grid_;
    std::vector<std::unique_ptr<TColumn>> columns_;
    bool declared_ = false;
};
