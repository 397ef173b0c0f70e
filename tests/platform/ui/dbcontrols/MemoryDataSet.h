#pragma once

#include "platform/dataset/TDataSet.h"

#include <utility>

// A dataset over rows held in memory, so the controls meet the real dataset's states,
// notifications and field conversions without a database. Changes stay in its cached
// updates; a read-only one refuses every change, as a query without an update object does.
class MemoryDataSet : public TDataSet {
public:
    MemoryDataSet(QList<db::Column> columns, QList<QVariantList> rows, bool editable = true)
        : columns_(std::move(columns)), rows_(std::move(rows)), editable_(editable) {
        setCachedUpdates(true);
    }
    ~MemoryDataSet() override { Destroying(); }

    bool CanModify() const override { return editable_; }

protected:
    QList<db::Column> OpenCursor() override {
        next_ = 0;
        return columns_;
    }
    bool FetchRow(QList<QVariant>& values) override {
        if (next_ >= rows_.size()) return false;
        values = rows_[next_++];
        return true;
    }
    void CloseCursor() override {}

private:
    QList<db::Column> columns_;
    QList<QVariantList> rows_;
    bool editable_;
    int next_ = 0;
};
