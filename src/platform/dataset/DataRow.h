#pragma once

#include "DataSetTypes.h"

#include <QList>
#include <QVariant>
#include <memory>

// One record a dataset holds: its current values, the values the server holds for it,
// and how the two differ while the change waits in the update cache.
struct DataRow {
    QList<QVariant> values;
    QList<QVariant> original;  // as read, or as last applied and committed; all null for a new row
    TUpdateStatus status = usUnmodified;
    qint64 fetchOrder = -1;    // position in the result as fetched; -1 for a row inserted here
};

using DataRowPtr = std::shared_ptr<DataRow>;
