#pragma once

#include "erpdb/postgres/PostgresConnection.h"

// The main() of a benchmark on a throwaway PostgreSQL server of its own: starts the server,
// opens one session, hands it to `prepare` (when given) and runs the benchmarks, which
// reach the session through benchSession().
erpdb::postgres::PostgresConnection& benchSession();
// A libpq connection string for another database of the same server, as its owner.
QString benchDatabaseAddress(const QString& database);
int runOnThrowawayServer(int argc, char** argv, void (*prepare)(db::Connection&) = nullptr);
