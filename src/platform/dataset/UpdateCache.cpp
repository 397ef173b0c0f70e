#include "UpdateCache.h"

#include <algorithm>

void UpdateCache::RecordInsert(const DataRowPtr& row) { record(row, usInserted); }

void UpdateCache::RecordModify(const DataRowPtr& row) { record(row, usModified); }

void UpdateCache::RecordDelete(const DataRowPtr& row) {
    if (row->status == usInserted) {
        std::erase(rows_, row);
        row->status = usUnmodified;
        return;
    }
    record(row, usDeleted);
    row->status = usDeleted;
}

void UpdateCache::record(const DataRowPtr& row, TUpdateStatus status) {
    if (row->status != usUnmodified) return;  // already cached: keeps its place and first status
    row->status = status;
    rows_.push_back(row);
}

void UpdateCache::Commit() {
    for (const DataRowPtr& row : rows_) {
        row->original = row->values;
        row->status = usUnmodified;
    }
    rows_.clear();
}

void UpdateCache::Cancel(std::vector<DataRowPtr>& visible) {
    std::erase_if(visible, [](const DataRowPtr& row) { return row->status == usInserted; });
    for (const DataRowPtr& row : rows_) {
        if (row->status == usDeleted) {
            const auto place = std::find_if(visible.begin(), visible.end(), [&](const DataRowPtr& other) {
                return other->fetchOrder > row->fetchOrder;
            });
            visible.insert(place, row);
        }
        if (row->status != usInserted) row->values = row->original;
        row->status = usUnmodified;
    }
    rows_.clear();
}
