#pragma once

#include <QString>

namespace erpdb {

// What the failed statement was doing; SQLite names only "FOREIGN KEY constraint failed",
// and the Oracle error depends on which side of the key the statement touched.
enum class WriteKind { None, Insert, Update, Delete };

struct FailedStep {
    int extendedCode = 0;    // sqlite3_extended_errcode
    QString sqliteMessage;   // sqlite3_errmsg
    WriteKind kind = WriteKind::None;
    bool childRowBroke = false;  // an update left a row of the written table without its parent
};

// The Oracle-style text ("ORA-nnnnn: ...") the ERP's server would give for a failed step.
// Errors raised by the Oracle functions already carry their ORA text and pass unchanged.
// Mangled object names ("TALIX_FRO__EQUIPAMENTO") come back as "TALIX_FRO.EQUIPAMENTO".
// Bound values never appear: SQLite does not put them into its messages either.
QString oracleErrorText(const FailedStep& step);

// A qualified name as Oracle's messages write it: TALIX_FRO.T.C is "TALIX_FRO"."T"."C".
QString quotedOracleName(const QString& qualified);

// Oracle's texts for the failures every driver of this system reports the same way.
QString uniqueViolatedText(const QString& constraint);  // constraint as SCHEMA.NAME
QString parentKeyNotFoundText();
QString childRecordFoundText();
QString cannotInsertNullText(const QString& column);   // column as SCHEMA.TABLE.COLUMN
QString cannotUpdateToNullText(const QString& column);
QString checkViolatedText(const QString& constraint);
QString tableNotFoundText();
QString invalidIdentifierText(const QString& name);
QString resourceBusyText();
QString logonDeniedText();
// column as SCHEMA.TABLE.COLUMN, or empty when the server does not say which.
QString valueTooLargeText(const QString& column, int maximum);

// The number after "ORA-" at the start of a text, or 0.
int oracleErrorCode(const QString& text);

}  // namespace erpdb
