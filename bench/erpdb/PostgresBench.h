#pragma once

#include "erpdb/postgres/PostgresConnection.h"

#include <functional>

// The main() of a benchmark on a throwaway PostgreSQL server of its own: starts the server,
// opens one session, hands it to `prepare` (when given) and runs the benchmarks, which
// reach the session through benchSession().
erpdb::postgres::PostgresConnection& benchSession();
int runOnThrowawayServer(int argc, char** argv, void (*prepare)(db::Connection&) = nullptr);

// The same server and session for something else than the benchmarks: runs `body` and
// answers its exit status (1 when the server did not start).
int onThrowawayServer(const std::function<int()>& body, void (*prepare)(db::Connection&) = nullptr);

// A libpq connection string for another database of the same server, as its owner.
QString benchDatabaseAddress(const QString& database);
