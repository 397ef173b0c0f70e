#pragma once

#include <QByteArray>

namespace bench {

// The yardstick for the list query: a statement written by hand for SQLite, returning the
// same 47 columns for the same binds (:CODIGO_EMPRESA, :ULTIMA_PLACA 0 or 1) with SQLite's
// own operators and functions only: plain joins, CASE, ||, the vehicle description made
// from the joined vehicle row, dates as the day numbers they are stored as. Its texts are
// SQLite's (0.5 where the engine writes ,5), so it measures what the work costs, not
// what the screen shows.
QByteArray nativeListQuery();

}  // namespace bench
