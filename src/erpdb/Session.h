#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>

#include "erpdb/functions/OracleError.h"

namespace erpdb {

class StatementCache;

// The state of one database session that the SQL functions read while a statement runs.
// The engine owns it, one per connection, and changes it between statements (log-in,
// NLS switch, company); the built-in functions only read it, the server's procedures
// change it.
struct Session {
    // The user the session is logged in as, upper case (USER).
    QString user;

    // Numeric characters: the decimal character and the group separator. They decide how
    // numbers turn into text and text into numbers.
    QChar decimalSeparator = u'.';
    QChar groupSeparator = u',';

    // The date format used where a date meets text without a format of its own.
    QString dateFormat = QStringLiteral("DD-MON-RR");

    // Seconds added to the local wall clock to give the server's clock (SYSDATE), so a
    // test can run against a server whose clock is skewed.
    qint64 clockOffsetSeconds = 0;

    // The server's clock when the running statement started, as a day number: SYSDATE is
    // the same for every row of one statement, as Oracle's is. None outside the engine's
    // statements, where the clock is read on every call.
    std::optional<double> statementStart;

    // Sequence values by the sequence's full upper-case name ("TALIX_FRO.SQ_X"). A hook
    // fails by throwing erpdb::OracleError with the Oracle text, for example
    // "ORA-02289: sequence does not exist" for a name it does not know; a hook that is
    // not set answers every name that way.
    std::function<qint64(const QString& name)> nextValue;
    std::function<qint64(const QString& name)> currentValue;

    // The session context of the ERP: the current company (TALIX.PKG_TALIX.SET_EMPRESA),
    // none until a company is set.
    std::optional<double> company;

    // Roles enabled with SET ROLE, upper case.
    QStringList roles;

    // The connection's prepared statements of the server objects, which run for every row
    // of a list; owned by the engine's connection.
    StatementCache* statements = nullptr;

    // The settings TALIX.SET_NLS_PARAMETERS switches the session to: Brazilian numeric
    // characters and dates.
    void useBrazilianSettings() {
        decimalSeparator = u',';
        groupSeparator = u'.';
        dateFormat = QStringLiteral("DD/MM/YYYY");
    }
};

}  // namespace erpdb
