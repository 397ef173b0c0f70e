#pragma once

#include "erpdb/engine/EmbeddedConnection.h"
#include "platform/dataset/TDatabase.h"
#include "support/FormatSettingsScope.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// Hands every statement on to the engine and keeps its text, so a test sees exactly what
// reached the server, and that nothing did.
class RecordingConnection final : public db::Connection {
public:
    explicit RecordingConnection(db::Connection& server) : server_(server) {}

    std::unique_ptr<db::Statement> prepare(const QString& sql) override {
        sent.append(sql);
        return server_.prepare(sql);
    }
    void startTransaction() override { server_.startTransaction(); }
    void commit() override { server_.commit(); }
    void rollback() override { server_.rollback(); }
    bool inTransaction() const override { return server_.inTransaction(); }

    QStringList sent;

private:
    db::Connection& server_;
};

// A new ERP database in a temporary folder with a small seed: companies 1 and 2 (no logo,
// no current company yet), company 1's parameters, carrier 7, vehicles 10 (plate ABC1D23)
// and 11 (plate XY'Z 9) with one check each (1 and 2). It is attached, as the host's
// session is, to the database "Data_Base"; the user is AFERIDOR; format settings are
// Brazilian.
class GlobalLibraryTest : public ::testing::Test {
protected:
    GlobalLibraryTest();

    erpdb::EmbeddedConnection& engine() { return *engine_; }
    TDatabase& database() { return *database_; }
    // The statements the services sent, in order, each as the server received it.
    const QStringList& sent() const { return recorder_->sent; }

    // Runs a statement on the engine directly, unrecorded.
    void exec(const QString& sql, const QVariantMap& binds = {});
    void setCurrentCompany(double code);
    void storeLogo(int company, const QByteArray& bytes);

private:
    FormatSettingsScope brazilian_;
    QTemporaryDir dir_;
    std::unique_ptr<erpdb::EmbeddedConnection> engine_;
    std::unique_ptr<RecordingConnection> recorder_;
    std::unique_ptr<TDatabase> database_;
};
