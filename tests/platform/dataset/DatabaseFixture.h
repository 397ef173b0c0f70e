#pragma once

#include "SqliteConnection.h"
#include "platform/dataset/TDatabase.h"
#include "platform/dataset/TQuery.h"
#include "support/FormatSettingsScope.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// The texts a backend gives for the faults the tests provoke on the table t.
struct ServerTexts {
    QString noSuchColumn;  // select nope from t
    QString noSuchTable;   // insert into missing values (1)
    QString duplicateId;   // a second row with the same t.id
};

// A database the query layer runs on: the test driver (plain SQLite, which counts what it
// is asked) or the embedded engine that speaks Oracle. The statements of the tests are
// valid on both.
struct Backend {
    std::string name;
    std::function<std::unique_ptr<db::Connection>(const QString& path)> create;  // a new, empty database
    QString driverName;
    std::function<QStringList(const QString& path)> ownParams;  // what a TDatabase connects with by itself
    ServerTexts texts;
};

Backend testDriver();
Backend embeddedEngine();
inline auto bothBackends() { return ::testing::Values(testDriver(), embeddedEngine()); }
std::string backendName(const ::testing::TestParamInfo<Backend>& info);
inline void PrintTo(const Backend& backend, std::ostream* os) { *os << backend.name; }

// A fresh database file per test on the backend of the parameter, a TDatabase named
// "Data_Base" attached to it, the Brazilian format settings, and the drivers "SQLITE"
// (parameter "PATH") and "ORACLE" registered, for tests of a database that connects by
// itself.
class DatabaseFixture : public ::testing::TestWithParam<Backend> {
protected:
    DatabaseFixture();
    ~DatabaseFixture() override;

    const Backend& backend() const { return GetParam(); }
    db::Connection& connection() { return *connection_; }
    // The test driver's own counters; only for suites that run on it alone.
    SqliteConnection& testDriverConnection() { return dynamic_cast<SqliteConnection&>(*connection_); }
    TDatabase& database() { return *database_; }
    QString databasePath() const { return dir_.filePath(QStringLiteral("test.db")); }

    // Statements run directly on the connection, for setting up and checking test data;
    // values bind to :1, :2, ...
    void exec(const QString& sql, const QVariantList& values = {});
    QVariant scalar(const QString& sql);
    // The first column of every row, as text.
    QStringList strings(const QString& sql);
    // One prepared insert per row, in one transaction.
    void insertRows(const QString& table, const QList<QVariantList>& rows);

    // A query on "Data_Base" holding `sql`, not yet open.
    std::unique_ptr<TQuery> query(const QString& sql);
    std::unique_ptr<TQuery> openQuery(const QString& sql);

private:
    FormatSettingsScope brazilian_;
    QTemporaryDir dir_;
    std::unique_ptr<db::Connection> connection_;
    std::unique_ptr<TDatabase> database_;
};
