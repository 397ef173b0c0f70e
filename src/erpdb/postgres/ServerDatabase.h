#pragma once

#include "erpdb/engine/DemoDatabase.h"

#include <QString>

namespace db {
class Connection;
}

namespace erpdb::postgres {

class ServerConnection;

// Runs one of the engine's compiled-in server scripts (":/erpdb/postgres/NAME.sql") on the
// native session. A script marks where each statement ends with a line holding only "--@",
// as the driver sends one statement per call; every statement can run again.
void runServerScript(db::Connection& native, const QString& name);

// Whether the database already holds the ERP's schema.
bool holdsTheErpSchema(ServerConnection& connection);

// What a new server database holds besides the schema: nothing, the demo's story, or the
// demo at scale (writeScaleDemo).
enum class DemoContent { None, Story, AtScale };

// Makes the ERP's database on a server database that does not hold it yet, all or
// nothing: the engine's functions and bookkeeping, the ERP schema, the server objects and
// the role's secret (a bcrypt hash on the server); with the content asked (at scale,
// `generatedChecks` checks). The
// user's own password is the server's business: the site makes its login roles (see the
// README). Workstations starting at once take turns; answers false, making nothing, when
// the database holds the ERP schema already.
bool createServerDatabase(ServerConnection& connection, const DemoSecrets& secrets, DemoContent content,
                          int generatedChecks = 0);

}  // namespace erpdb::postgres
