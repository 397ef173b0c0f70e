#pragma once

#include "erpdb/engine/EmbeddedConnection.h"
#include "platform/core/Exception.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// The bytes of a file; empty when it cannot be read.
QByteArray contentsOf(const QString& path);

// A database file of its own in a temporary folder, made by the engine, and helpers that
// run Oracle SQL on a connection to it.
class EngineFixture : public ::testing::Test {
public:
    static void exec(erpdb::EmbeddedConnection& connection, const QString& sql, const QVariantMap& binds = {});
    static QVariant scalar(erpdb::EmbeddedConnection& connection, const QString& sql, const QVariantMap& binds = {});

protected:
    EngineFixture();

    QString path() const { return dir_.filePath(QStringLiteral("erp.db")); }
    std::unique_ptr<erpdb::EmbeddedConnection> connect(const QString& user = QStringLiteral("TALIX_DEMO")) const;
    erpdb::EmbeddedConnection& db() { return *connection_; }

    void exec(const QString& sql, const QVariantMap& binds = {}) { exec(db(), sql, binds); }
    QVariant scalar(const QString& sql, const QVariantMap& binds = {}) { return scalar(db(), sql, binds); }
    // The Oracle text of the error the statement raises; fails the test when none.
    QString errorOf(const QString& sql, const QVariantMap& binds = {});

private:
    QTemporaryDir dir_;
    std::unique_ptr<erpdb::EmbeddedConnection> connection_;
};
