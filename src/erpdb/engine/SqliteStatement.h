#pragma once

#include "erpdb/functions/FunctionCall.h"

#include <QCache>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace erpdb {

// Prepared statements kept for the life of a connection by their text, so that a text run
// again (a server object on every row of a list, a list searched again) is not parsed
// again. A statement is taken out while it runs and given back reset, so two runs of one
// text at the same time each have their own; beyond `size` texts the least recently used
// are finalized. A kept statement made before a schema change is prepared again by SQLite
// itself when it next runs.
class StatementCache {
public:
    explicit StatementCache(sqlite3* db, int size = 128) : db_(db), kept_(size) {}
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    sqlite3* database() const { return db_; }
    // The statement for the text, now the caller's: the kept one, or a new one. Null when
    // SQLite refuses the text (its error is on the connection).
    sqlite3_stmt* takeOrPrepare(const QString& sql);
    // Keeps the statement, reset and without bindings, for the next run of its text.
    void giveBack(const QString& sql, sqlite3_stmt* statement);
    // Finalizes every kept statement.
    void clear() { kept_.clear(); }

private:
    sqlite3_stmt* take(const QString& sql);

    struct Kept {
        sqlite3_stmt* statement;
        ~Kept();
    };
    sqlite3* db_;
    QCache<QString, Kept> kept_;
};

// A plain SQLite statement for the engine's own bookkeeping (catalogue, sequences,
// server objects). Statements of the ERP's users go through the translator instead.
// Failures raise OracleError with the SQLite text behind an internal-error code.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const QString& sql);
    // Takes the cache's statement for the text, and gives it back reset.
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
    StatementCache* cache_ = nullptr;
    QString sql_;  // the text it is kept by in the cache
};

}  // namespace erpdb
