#pragma once

#include <QString>

namespace bench {

// What a yardstick statement spells its own way in each database.
struct YardstickDialect {
    QString (*table)(const char* schema, const char* name);
    QString (*numberText)(const QString& number);  // for a text that must not be NULL
    QString daysSinceCheck;                        // today's day minus the check's
    QString nextActionDay;                         // the check's day plus the inspection interval
    QString vehicleDescription;                    // of eq1, at most 30 characters, NULL when empty
    QString finishingTime;                         // of the check, HH:MM:SS
};

// The yardstick for the list query: a statement written by hand, returning the same 47
// columns for the same binds (:CODIGO_EMPRESA, :ULTIMA_PLACA 0 or 1) with the database's
// own operators and functions only: plain joins, CASE, ||, the vehicle description made from
// the joined vehicle row. Its texts are the database's (0.5 where the system writes ,5), so
// it measures what the work costs, not what the screen shows.
QString yardstickListQuery(const YardstickDialect& dialect);

}  // namespace bench
