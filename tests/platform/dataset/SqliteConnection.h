#pragma once

#include "platform/dataset/db/Connection.h"

struct sqlite3;

// A minimal driver for the query layer's tests: plain SQLite SQL on one file, with the
// value conventions of the driver interface. Declared column types NUMBER, VARCHAR2(n),
// CHAR(n), DATE, CLOB and BLOB give the column types; dates are stored as REAL day numbers.
// It counts the rows it hands out, so tests can see how much of a result was read.
class SqliteConnection : public db::Connection {
public:
    explicit SqliteConnection(const QString& path);
    ~SqliteConnection() override;

    std::unique_ptr<db::Statement> prepare(const QString& sql) override;
    void startTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;

    // Runs statements directly, bypassing prepare.
    void exec(const QString& sql);

    qint64 rowsRead() const { return rowsRead_; }
    const QStringList& prepared() const { return prepared_; }  // every text handed to prepare

private:
    friend class SqliteStatement;
    sqlite3* db_ = nullptr;
    qint64 rowsRead_ = 0;
    QStringList prepared_;
};
