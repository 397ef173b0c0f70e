#pragma once

#include <QString>

namespace bench {

// The yardstick for the list query on the shared server: a statement written by hand for
// PostgreSQL, returning the same 47 columns for the same binds (:CODIGO_EMPRESA,
// :ULTIMA_PLACA 0 or 1) with PostgreSQL's own operators and functions only: plain joins,
// CASE, ||, concat_ws, the vehicle description made from the joined vehicle row, the
// days gone by as a date difference. Its texts are PostgreSQL's (0.5 where the system
// writes ,5), so it measures what the work costs, not what the screen shows.
const QString& nativePostgresListQuery();

}  // namespace bench
