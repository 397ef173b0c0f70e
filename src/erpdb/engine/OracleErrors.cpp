#include "OracleErrors.h"

#include <QStringList>
#include <sqlite3.h>

namespace erpdb {
namespace {

QString demangled(QString name) { return name.replace(QStringLiteral("__"), QStringLiteral(".")); }

// "UNIQUE constraint failed: T.A, T.B" → "T.A, T.B"
QString afterColon(const QString& message) {
    const qsizetype colon = message.indexOf(u':');
    return colon < 0 ? QString() : demangled(message.mid(colon + 1).trimmed());
}

QString foreignKeyText(const FailedStep& step) {
    if (step.kind == WriteKind::None)  // DROP TABLE of a parent
        return QStringLiteral("ORA-02449: unique/primary keys in table referenced by foreign keys");
    const bool parentSide = step.kind == WriteKind::Delete || (step.kind == WriteKind::Update && !step.childRowBroke);
    return parentSide ? childRecordFoundText() : parentKeyNotFoundText();
}

QString constraintText(const FailedStep& step) {
    switch (step.extendedCode) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
        return uniqueViolatedText(afterColon(step.sqliteMessage));
    case SQLITE_CONSTRAINT_NOTNULL:
        return step.kind == WriteKind::Update
                   ? cannotUpdateToNullText(afterColon(step.sqliteMessage))
                   : cannotInsertNullText(afterColon(step.sqliteMessage));
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return foreignKeyText(step);
    case SQLITE_CONSTRAINT_CHECK:
        return checkViolatedText(afterColon(step.sqliteMessage));
    default:
        return QStringLiteral("ORA-00604: error occurred at recursive SQL level 1: %1").arg(step.sqliteMessage);
    }
}

}  // namespace

QString oracleErrorText(const FailedStep& step) {
    const QString& message = step.sqliteMessage;
    if (message.startsWith(QLatin1String("ORA-"))) return message;
    if ((step.extendedCode & 0xff) == SQLITE_CONSTRAINT) return constraintText(step);
    if (message.startsWith(QLatin1String("no such table")) || message.startsWith(QLatin1String("no such view")))
        return tableNotFoundText();
    if (message.startsWith(QLatin1String("no such column")) || message.startsWith(QLatin1String("no such function")))
        return invalidIdentifierText(afterColon(message).toUpper());
    if ((step.extendedCode & 0xff) == SQLITE_BUSY || (step.extendedCode & 0xff) == SQLITE_LOCKED)
        return resourceBusyText();
    if ((step.extendedCode & 0xff) == SQLITE_READONLY)
        return QStringLiteral("ORA-16000: database open for read-only access");
    return QStringLiteral("ORA-00604: error occurred at recursive SQL level 1: %1").arg(message);
}

QString uniqueViolatedText(const QString& constraint) {
    return QStringLiteral("ORA-00001: unique constraint (%1) violated").arg(constraint);
}

QString parentKeyNotFoundText() { return QStringLiteral("ORA-02291: integrity constraint violated - parent key not found"); }

QString childRecordFoundText() { return QStringLiteral("ORA-02292: integrity constraint violated - child record found"); }

QString cannotInsertNullText(const QString& column) {
    return QStringLiteral("ORA-01400: cannot insert NULL into (%1)").arg(quotedOracleName(column));
}

QString cannotUpdateToNullText(const QString& column) {
    return QStringLiteral("ORA-01407: cannot update (%1) to NULL").arg(quotedOracleName(column));
}

QString checkViolatedText(const QString& constraint) {
    return QStringLiteral("ORA-02290: check constraint (%1) violated").arg(constraint);
}

QString tableNotFoundText() { return QStringLiteral("ORA-00942: table or view does not exist"); }

QString invalidIdentifierText(const QString& name) {
    return QStringLiteral("ORA-00904: %1: invalid identifier").arg(quotedOracleName(name));
}

QString resourceBusyText() {
    return QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired");
}

QString logonDeniedText() { return QStringLiteral("ORA-01017: invalid username/password; logon denied"); }

QString valueTooLargeText(const QString& column, int maximum) {
    const QString where = column.isEmpty() ? QString() : u' ' + quotedOracleName(column);
    return QStringLiteral("ORA-12899: value too large for column%1 (maximum: %2)").arg(where).arg(maximum);
}

QString quotedOracleName(const QString& qualified) {
    QStringList parts = qualified.split(u'.');
    for (QString& part : parts) part = u'"' + part + u'"';
    return parts.join(u'.');
}

int oracleErrorCode(const QString& text) {
    if (!text.startsWith(QLatin1String("ORA-"))) return 0;
    int end = 4;
    while (end < text.size() && text[end].isDigit()) ++end;
    return text.mid(4, end - 4).toInt();
}

}  // namespace erpdb
