#pragma once

#include <QString>

namespace bench {

// The list query's yardstick (ListQueryYardstick.h) for PostgreSQL: dates are timestamps,
// the days gone by a date difference, the vehicle description made with concat_ws.
const QString& nativePostgresListQuery();

}  // namespace bench
