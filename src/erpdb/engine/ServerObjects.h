#pragma once

#include "erpdb/sql/Catalogue.h"

#include <QList>
#include <QStringList>

struct sqlite3;

namespace erpdb {

struct Session;

// The ERP's server objects that the plug-in calls: the session context package, the
// permission flags, the error-message function, the accounting-inconsistency package,
// the company permission and the vehicle description. Each is a SQLite function named by
// its qualified name with '.' written "__"; a procedure is a function that answers NULL.
void registerServerObjects(sqlite3* db, Session* session);

// The same objects as the translator's catalogue describes them.
const QList<sql::RoutineInfo>& serverRoutines();

// The ERP's tables that are private to each session (global temporary tables): the
// session hand-off. A file made before the schema declared them so holds them as plain
// tables, which the engine turns into temporary ones when it opens the file.
const QStringList& sessionPrivateTables();

// SQLite-side objects of the engine itself, created once with the schema: the triggers
// that let a test or the demo stage a failure of the on-line accounting (a row in
// TALIX_FIS.INCONSISTENCIA_PENDENTE makes every write of a temperature check fail with a
// CTB_ONLINE error until the package clears it).
void createEngineObjects(sqlite3* db);

}  // namespace erpdb
