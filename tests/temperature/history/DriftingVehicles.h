#pragma once

#include "platform/dataset/db/Connection.h"
#include "temperature/history/DriftRule.h"
#include "temperature/history/HistorySql.h"

#include <QList>

// The vehicles of `company` the list's drift query marks, run straight on a connection.
inline QList<int> DriftingVehicles(db::Connection& connection, int company, const drift::Thresholds& thresholds) {
    const auto statement = connection.prepare(HistorySql::driftingVehicles().join(u'\n'));
    statement->bind(QStringLiteral("codigo_empresa"), company);
    statement->bind(QStringLiteral("limite_desvio_medio"), thresholds.meanDeviation);
    statement->bind(QStringLiteral("limite_inclinacao"), thresholds.slopePerCheck);
    statement->execute();
    QList<int> vehicles;
    while (statement->next())
        vehicles << statement->value(0).toInt();
    return vehicles;
}
