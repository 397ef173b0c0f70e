#pragma once

#include <QString>

namespace erpdb::postgres {

// What the server said about a failed statement: its SQLSTATE, its message and the
// object it names.
struct ServerError {
    QString sqlState;
    QString message;
    QString schema;
    QString table;
    QString column;
    QString constraint;
    QString verb;  // the failed statement's first word in upper case: INSERT, UPDATE, DELETE, ...
    bool connectionLost = false;
};

// The Oracle text ("ORA-nnnnn: ...") the system expects for a server error: a message that
// already is one (the engine's server functions raise those) as it stands, otherwise the
// same texts the embedded engine gives, "ORA-03113" for a lost connection and "ORA-20000: " with the
// server's own message for anything else. The statement's verb tells an insert's missing
// NULL from an update's and which side of a foreign key broke; only an UPDATE's foreign-key
// error and an unknown column's name are read from the server's English message, as a
// cluster made with the C locale writes it.
QString oracleTextOf(const ServerError& error);

// The first word of a statement in upper case ("UPDATE"), for ServerError::verb.
QString statementVerb(const QString& sql);

}  // namespace erpdb::postgres
