#include "ServerErrors.h"

#include "erpdb/engine/OracleErrors.h"
#include "erpdb/functions/OracleError.h"

#include <QRegularExpression>

namespace erpdb::postgres {
namespace {

QString qualified(const QString& schema, const QString& name) {
    return (schema.isEmpty() ? name : schema + u'.' + name).toUpper();
}

// 'column "foo" does not exist' or 'column t.foo does not exist' -> FOO
QString missingColumn(const QString& message) {
    static const QRegularExpression pattern(QStringLiteral("column \"?(?:[^\" ]+\\.)?([^\" ]+)\"? "));
    const QRegularExpressionMatch match = pattern.match(message);
    return match.hasMatch() ? match.captured(1).toUpper() : QString();
}

// "value too long for type character varying(10)" -> 10
int declaredWidth(const QString& message) {
    static const QRegularExpression pattern(QStringLiteral("\\((\\d+)\\)"));
    return pattern.match(message).captured(1).toInt();
}

// The server reports both sides of a key with one code. An insert can only miss its parent
// and a delete only leave children; an update of the parent says "update or delete on table".
QString foreignKeyText(const ServerError& error) {
    if (error.verb == QLatin1String("INSERT")) return parentKeyNotFoundText();
    if (error.verb == QLatin1String("DELETE")) return childRecordFoundText();
    return error.message.startsWith(QLatin1String("update or delete")) ? childRecordFoundText() : parentKeyNotFoundText();
}

QString notNullText(const ServerError& error) {
    const QString column = qualified(error.schema, error.table + u'.' + error.column);
    return error.verb == QLatin1String("UPDATE") ? cannotUpdateToNullText(column) : cannotInsertNullText(column);
}

// The engine's server functions raise Oracle's own text ("ORA-01722: invalid number").
bool isOracleText(const QString& message) {
    static const QRegularExpression pattern(QStringLiteral("^ORA-\\d{5}: "));
    return pattern.match(message).hasMatch();
}

// A value beyond a NUMBER(p, s) column's precision, or a number beyond any.
QString numericOverflowText(const QString& message) {
    if (message.startsWith(QLatin1String("numeric field overflow")))
        return QStringLiteral("ORA-01438: value larger than specified precision allowed for this column");
    return QStringLiteral("ORA-01426: numeric overflow");
}

}  // namespace

QString statementVerb(const QString& sql) {
    static const QRegularExpression firstWord(QStringLiteral("^\\s*(\\w+)"));
    return firstWord.match(sql).captured(1).toUpper();
}

QString oracleTextOf(const ServerError& error) {
    if (error.connectionLost || error.sqlState.startsWith(QLatin1String("08")))
        return QStringLiteral("ORA-03113: end-of-file on communication channel");
    if (isOracleText(error.message)) return error.message;
    const QString& state = error.sqlState;
    if (state == QLatin1String("23505")) return uniqueViolatedText(qualified(error.schema, error.constraint));
    if (state == QLatin1String("23503")) return foreignKeyText(error);
    if (state == QLatin1String("23502")) return notNullText(error);
    if (state == QLatin1String("23514")) return checkViolatedText(qualified(error.schema, error.constraint));
    if (state == QLatin1String("22012")) return QString::fromLatin1(divisorIsZeroText);
    if (state == QLatin1String("22P02")) return QString::fromLatin1(invalidNumberText);
    if (state == QLatin1String("2201F") || state == QLatin1String("2201E")) return QString::fromLatin1(argumentOutOfRangeText);
    if (state == QLatin1String("22001")) return valueTooLargeText(QString(), declaredWidth(error.message));
    if (state == QLatin1String("22003")) return numericOverflowText(error.message);
    if (state == QLatin1String("42P01")) return tableNotFoundText();
    if (state == QLatin1String("42703")) return invalidIdentifierText(missingColumn(error.message));
    if (state == QLatin1String("55P03")) return resourceBusyText();
    if (state == QLatin1String("42501")) return QStringLiteral("ORA-01031: insufficient privileges");
    if (state == QLatin1String("28P01") || state == QLatin1String("28000")) return logonDeniedText();
    return QStringLiteral("ORA-20000: ") + error.message;
}

}  // namespace erpdb::postgres
