#pragma once

#include "erpdb/postgres/PostgresConnection.h"
#include "platform/core/Exception.h"
#include "support/PostgresServer.h"

#include <QVariantMap>
#include <gtest/gtest.h>

#include <memory>

// A connection to the test server with an empty schema "work" of its own first in the
// search path, and helpers that run SQL on it.
class PostgresFixture : public ::testing::Test {
public:
    static void exec(db::Connection& connection, const QString& sql, const QVariantMap& binds = {});
    static QVariant scalar(db::Connection& connection, const QString& sql, const QVariantMap& binds = {});
    // The Oracle text of the error the statement raises; fails the test when none.
    static QString errorOf(db::Connection& connection, const QString& sql, const QVariantMap& binds = {});

protected:
    void SetUp() override;

    std::unique_ptr<erpdb::postgres::PostgresConnection> connect() const;
    db::Connection& db() { return *connection_; }
    void exec(const QString& sql, const QVariantMap& binds = {}) { exec(db(), sql, binds); }
    QVariant scalar(const QString& sql, const QVariantMap& binds = {}) { return scalar(db(), sql, binds); }
    QString errorOf(const QString& sql, const QVariantMap& binds = {}) { return errorOf(db(), sql, binds); }

private:
    std::unique_ptr<erpdb::postgres::PostgresConnection> connection_;
};
