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
// logo, so that it appears whole or not at all (createDatabaseOnce). Returns false,
// making nothing, when the database exists, also when another process made it while
// this one waited for it. Raises EDatabaseError.
bool createDemoDatabase(const QString& path, const DemoSecrets& secrets);

}  // namespace erpdb
