#pragma once

#include <QString>

namespace erpdb {

struct DemoSecrets {
    QString user = QStringLiteral("TALIX_DEMO");
    QString userPassword;
    QString rolePassword;  // of the role TALIX_USER
};

// Makes a new database file holding the ERP schema, the engine's own objects, the
// accounts with their secrets (stored as salted hashes only) and the demo data with the
// company logo. Everything happens in one transaction; a file that could not be finished
// is removed again. Raises EDatabaseError, also when the file already exists.
void createDemoDatabase(const QString& path, const DemoSecrets& secrets);

}  // namespace erpdb
