#pragma once

#include "DataRow.h"

#include <vector>

// The changes of a dataset in cached-update mode, in the order the rows were first
// changed, so applying them replays the user's order (a deleted key can be inserted again).
class UpdateCache {
public:
    bool Pending() const { return !rows_.empty(); }
    const std::vector<DataRowPtr>& Rows() const { return rows_; }

    void RecordInsert(const DataRowPtr& row);
    void RecordModify(const DataRowPtr& row);
    // A row inserted here and deleted again leaves nothing to apply.
    void RecordDelete(const DataRowPtr& row);

    // The server now holds the changes: values as read become the current ones.
    void Commit();
    // Puts `visible` back as it was read: inserted rows go, modified rows get their values
    // back, deleted rows return to their place in fetch order.
    void Cancel(std::vector<DataRowPtr>& visible);
    void Clear() { rows_.clear(); }

private:
    void record(const DataRowPtr& row, TUpdateStatus status);

    std::vector<DataRowPtr> rows_;
};
