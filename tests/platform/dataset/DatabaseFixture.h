#pragma once

#include "SqliteConnection.h"
#include "platform/dataset/TDatabase.h"
#include "platform/dataset/TQuery.h"
#include "support/FormatSettingsScope.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A fresh SQLite file per test, a TDatabase named "Data_Base" attached to it, the
// Brazilian format settings, and a driver "SQLITE" that opens the same file from the
// parameter "PATH" (for tests of a database that connects by itself).
class DatabaseFixture : public ::testing::Test {
protected:
    DatabaseFixture();
    ~DatabaseFixture() override;

    SqliteConnection& connection() { return *connection_; }
    TDatabase& database() { return *database_; }
    QString databasePath() const { return dir_.filePath(QStringLiteral("test.db")); }

    void exec(const QString& sql) { connection_->exec(sql); }
    QVariant scalar(const QString& sql) { return connection_->scalar(sql); }

    // A query on "Data_Base" holding `sql`, not yet open.
    std::unique_ptr<TQuery> query(const QString& sql);
    std::unique_ptr<TQuery> openQuery(const QString& sql);

private:
    FormatSettingsScope brazilian_;
    QTemporaryDir dir_;
    std::unique_ptr<SqliteConnection> connection_;
    std::unique_ptr<TDatabase> database_;
};
