#pragma once

#include <QString>

namespace erpdb {

struct DemoSecrets {
    QString user = QStringLiteral("TALIX_DEMO");
    QString userPassword;
    QString rolePassword;  // of the role TALIX_USER
};

// Makes a new database holding the ERP schema, the engine's own objects, the accounts
// with their secrets (stored as salted hashes only) and the demo data with the company
// logo, so that it appears whole or not at all (createDatabaseOnce); with
// `generatedChecks` above 0, the demo at scale (writeScaleDemo) in place of the demo's
// story. Returns false, making nothing, when the database exists, also when another
// process made it while this one waited for it. Raises EDatabaseError.
bool createDemoDatabase(const QString& path, const DemoSecrets& secrets, int generatedChecks = 0);

class EmbeddedConnection;

// A demo database made before the demo told its present story (fourteen vehicles and
// nineteen checks) gets today's demo data in place of the old: the demo rows are replaced,
// and the checks its users entered (numbered after the old demo's 19) are kept with every
// value, numbered anew after the new demo's checks. All in one transaction: when anything
// fails (a check of a user naming a vehicle the demo no longer has, a staged accounting
// failure) nothing changes and the error is raised. Any other database is left alone.
// Answers whether the data was renewed.
bool renewOldDemoData(EmbeddedConnection& connection);

}  // namespace erpdb
