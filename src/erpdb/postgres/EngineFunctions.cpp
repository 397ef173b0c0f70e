#include "EngineFunctions.h"

#include "platform/dataset/db/Connection.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace erpdb::postgres {
namespace {

// The driver sends one statement per call; the script marks where each ends with a line
// holding only "--@".
QStringList scriptStatements() {
    QFile script(QStringLiteral(":/erpdb/postgres/EngineFunctions.sql"));
    // Compiled in: failing to read it is a broken build, not a condition a caller could handle.
    if (!script.open(QIODevice::ReadOnly)) qFatal("erpdb: resource EngineFunctions.sql is missing from the build");
    static const QRegularExpression marker(QStringLiteral("^--@$"), QRegularExpression::MultilineOption);
    QStringList statements;
    for (const QString& part : QString::fromUtf8(script.readAll()).split(marker)) {
        if (!part.trimmed().isEmpty()) statements.append(part);
    }
    return statements;
}

}  // namespace

void installEngineFunctions(db::Connection& connection) {
    for (const QString& statement : scriptStatements()) connection.prepare(statement)->execute();
}

}  // namespace erpdb::postgres
