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
    bool connectionLost = false;
};

// The Oracle text ("ORA-nnnnn: ...") the system expects for a server error: the same texts
// the embedded engine gives, "ORA-03113" for a lost connection and "ORA-20000: " with the
// server's own message for anything else. Foreign-key and identifier errors are read from
// the server's English messages, as a cluster made with the C locale writes them.
QString oracleTextOf(const ServerError& error);

}  // namespace erpdb::postgres
