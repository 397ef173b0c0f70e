#pragma once

#include "erpdb/engine/EmbeddedConnection.h"

#include <memory>

namespace bench {

// A database of the size the list screen meets in a busy installation: 20 companies
// with their temperature ranges (stored in both orders), 5 000 vehicles with owners,
// 120 carriers, 1 500 employees, and `checks` temperature checks spread over the
// vehicles and companies during the two years up to the server's date. Some checks
// have no vehicle temperature, some a driver known only by name.
//
// The file is made once per size in `folder` (one transaction, prepared inserts through
// the engine) and reused by later runs; a file left unfinished is made again.
std::unique_ptr<erpdb::EmbeddedConnection> openBenchDatabase(const QString& folder, int checks);

// The rows of that database, written through any Oracle-speaking connection (the embedded
// engine or the shared server) that holds the ERP schema without data. The same `checks`
// always gives the same rows; the caller holds the transaction.
void writeBenchData(db::Connection& db, int checks);

// The file openBenchDatabase makes for that size.
QString benchDatabasePath(const QString& folder, int checks);

}  // namespace bench
