#pragma once

#include <QByteArray>

namespace bench {

// The list query's yardstick (ListQueryYardstick.h) for SQLite: dates are the day numbers
// they are stored as, a table's schema is part of its name.
QByteArray nativeListQuery();

}  // namespace bench
