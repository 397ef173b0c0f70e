#pragma once

#include "erpdb/functions/FunctionCall.h"

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace erpdb {

// A plain SQLite statement for the engine's own bookkeeping (catalogue, sequences,
// server objects). Statements of the ERP's users go through the translator instead.
// Failures raise OracleError with the SQLite text behind an internal-error code.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void bind(int index, const QString& text);
    void bind(int index, double number);
    void bind(int index, qint64 number);
    void bind(int index, const QByteArray& bytes);

    // Next row; false when there is none.
    bool step();
    // Runs to the end, for statements without rows.
    void run();

    Value value(int column) const;
    QString text(int column) const;
    qint64 integer(int column) const;
    QByteArray blob(int column) const;
    bool isNull(int column) const;

private:
    [[noreturn]] void fail() const;
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace erpdb
