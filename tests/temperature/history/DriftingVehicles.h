#pragma once

#include "platform/dataset/db/Connection.h"
#include "temperature/history/DriftRule.h"
#include "temperature/history/HistorySql.h"

#include <QList>
#include <algorithm>

// The vehicles of `company` the list's drift mark marks, its deviations read straight from a
// connection, in order.
inline QList<int> DriftingVehicles(db::Connection& connection, int company, const drift::Thresholds& thresholds) {
    const auto statement = connection.prepare(HistorySql::companyDeviations().join(u'\n'));
    statement->bind(QStringLiteral("codigo_empresa"), company);
    statement->execute();
    drift::LatestDeviations latest;
    while (statement->next())
        latest.Add(statement->value(0).toLongLong(), statement->value(1).toDouble());
    QList<int> vehicles;
    for (qlonglong vehicle : latest.Drifting(thresholds))
        vehicles << int(vehicle);
    std::sort(vehicles.begin(), vehicles.end());
    return vehicles;
}
