#pragma once

#include "TestSettings.h"
#include "erpdb/engine/EmbeddedConnection.h"
#include "plugin/Exports.h"
#include "support/GuiTest.h"
#include "support/QtPrinters.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// What TalixSessionReport said, read back.
struct SessionView {
    QString text;
    QStringList params;  // the lines of Database1's parameter list
    // The value after "key: " on the line that starts with key.
    QString Fact(const QString& key) const;
    int Language() const { return Fact(QStringLiteral("Active language")).section(u' ', 0, 0).toInt(); }
};

// Loads the real plug-in into this process for each test, as a host does, against a demo
// database the suite creates once. The test's host session is a fresh connection to it,
// with no session context set unless the test sets one. Each test ends with LibExit and
// the library's unloading, and checks the library really went away, so the next test
// starts it afresh.
class PluginTest : public GuiTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    erpdb::EmbeddedConnection& host() { return *host_; }
    void Exec(const QString& sql, const QVariantList& binds = {});
    QVariant Scalar(const QString& sql);
    void AddHandOffRow(const QString& name, const QString& value, double order);

    void DBSync() { dbSync_(nullptr, host_.get(), nullptr); }
    void LibExit() { libExit_(); }
    void OpenScreen(bool modal) { openScreen_(nullptr, modal); }
    SessionView Report() const;
    // One of the plug-in's exports, as a host resolves it.
    template <class F>
    F Export(const char* name) const {
        return reinterpret_cast<F>(Symbol(name));
    }

    static QString DatabasePath();

private:
    void* Symbol(const char* name) const;

    static QTemporaryDir* folder_;
    std::unique_ptr<erpdb::EmbeddedConnection> host_;
    void* library_ = nullptr;
    DBSyncFunction dbSync_ = nullptr;
    ExFormFunction openScreen_ = nullptr;
    LibExitFunction libExit_ = nullptr;
    SessionReportFunction report_ = nullptr;
};
