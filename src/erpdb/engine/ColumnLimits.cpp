#include "ColumnLimits.h"

#include "OracleErrors.h"
#include "SqliteStatement.h"

#include <cmath>

namespace erpdb {
namespace {

using sql::OracleType;

QString sqlText(QString text) { return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\''; }

// One "refuse when" step of the trigger for a column, or nothing when it has no limit.
QString limitStep(const QString& table, const sql::ColumnDescription& column) {
    const QString value = QStringLiteral("NEW.\"%1\"").arg(column.name);
    const OracleType& type = column.type;
    if ((type.kind == OracleType::Varchar2 || type.kind == OracleType::Char) && type.size > 0) {
        const QString message = valueTooLargeText(table.toUpper() + u'.' + column.name, type.size);
        return QStringLiteral("SELECT RAISE(ABORT, %1) WHERE length(%2) > %3;").arg(sqlText(message), value).arg(type.size);
    }
    if (type.kind == OracleType::Number && type.precision > 0) {
        const double limit = std::pow(10.0, type.precision - type.scale);
        const QString message = QStringLiteral("ORA-01438: value larger than specified precision allowed for this column");
        return QStringLiteral("SELECT RAISE(ABORT, %1) WHERE abs(%2) >= %3;")
            .arg(sqlText(message), value, QString::number(limit, 'g', 17));
    }
    return {};
}

}  // namespace

void createColumnLimits(sqlite3* db, const sql::DdlDescription& table) {
    QString steps;
    for (const sql::ColumnDescription& column : table.columns) steps += limitStep(table.name, column);
    if (steps.isEmpty()) return;
    for (const char* event : {"INSERT", "UPDATE"})
        SqliteStatement(db, QStringLiteral("CREATE TRIGGER \"%1__LIMITS_%2\" BEFORE %2 ON \"%1\" BEGIN %3 END")
                                .arg(table.targetName, QLatin1String(event), steps))
            .run();
}

}  // namespace erpdb
