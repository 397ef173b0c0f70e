#pragma once

#include "platform/dataset/db/Connection.h"

typedef struct pg_conn PGconn;

namespace erpdb::postgres {

class PostgresStatement;

// One session on a PostgreSQL server through libpq. Statements take :name binds, rows are
// read one at a time as the server sends them (single-row mode), and every server error
// comes out as EDatabaseError with the Oracle text the system expects. Outside
// startTransaction() every statement commits on its own; inside one a failed statement is
// undone alone, as on Oracle, and the transaction stays usable.
class PostgresConnection final : public db::Connection {
public:
    // conninfo: a libpq connection string or a postgresql:// URI. The password is handed to
    // libpq apart from it and appears in no error text. Raises ORA-01017 when the server
    // refuses the login and ORA-12541 when it cannot be reached.
    static std::unique_ptr<PostgresConnection> open(const QString& conninfo, const QString& user, const QString& password);
    ~PostgresConnection() override;

    std::unique_ptr<db::Statement> prepare(const QString& sql) override;
    void startTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override { return inTransaction_; }

    // Runs a transaction command (SAVEPOINT, ROLLBACK TO SAVEPOINT, RELEASE SAVEPOINT) as
    // it stands, outside the savepoint every statement gets inside a transaction.
    void run(const char* command);

private:
    friend class PostgresStatement;
    explicit PostgresConnection(PGconn* connection);

    // The statement whose rows are still arriving hands them over before the line is used again.
    void takeLine(PostgresStatement* reader);
    void releaseLine(PostgresStatement* reader);

    PGconn* connection_;
    PostgresStatement* reader_ = nullptr;
    bool inTransaction_ = false;
};

}  // namespace erpdb::postgres
