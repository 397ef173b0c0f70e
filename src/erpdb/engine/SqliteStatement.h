#pragma once

#include "erpdb/functions/FunctionCall.h"

#include <QHash>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace erpdb {

// Prepared statements kept for the life of a connection, by their text.
class StatementCache {
public:
    explicit StatementCache(sqlite3* db) : db_(db) {}
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    sqlite3* database() const { return db_; }
    // The statement for the text, prepared once; null while it is in use (a statement
    // running inside itself), so the caller prepares one of its own then.
    sqlite3_stmt* take(const QString& sql);

private:
    sqlite3* db_;
    QHash<QString, sqlite3_stmt*> statements_;
};

// A plain SQLite statement for the engine's own bookkeeping (catalogue, sequences,
// server objects). Statements of the ERP's users go through the translator instead.
// Failures raise OracleError with the SQLite text behind an internal-error code.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const QString& sql);
    // Borrows the cache's statement for the text, and gives it back reset.
    SqliteStatement(StatementCache& cache, const QString& sql);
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
    bool borrowed_ = false;
};

}  // namespace erpdb
