#pragma once

#include "erpdb/engine/EmbeddedConnection.h"

#include <memory>

namespace bench {

// The schema and the demo at scale (erpdb::writeScaleDemo) with `checks` checks.
//
// The file is made once per size in `folder` (one transaction, prepared inserts through
// the engine) and reused by later runs; a file left unfinished is made again.
std::unique_ptr<erpdb::EmbeddedConnection> openBenchDatabase(const QString& folder, int checks);

// The rows of that database, through any Oracle-speaking connection that holds the ERP
// schema without data (erpdb::writeScaleDemo for the demo user); the caller holds the
// transaction.
void writeBenchData(db::Connection& db, int checks);

// The file openBenchDatabase makes for that size.
QString benchDatabasePath(const QString& folder, int checks);

}  // namespace bench
