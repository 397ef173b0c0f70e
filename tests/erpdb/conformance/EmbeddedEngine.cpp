// The conformance suite on the embedded engine: an in-memory database per test.
#include "ConformanceFixture.h"
#include "erpdb/engine/EmbeddedConnection.h"
#include "erpdb/schema/DemoSchema.h"

namespace conformance {
namespace {

erpdb::EmbeddedConnection& embedded(db::Connection& connection) { return static_cast<erpdb::EmbeddedConnection&>(connection); }

class EmbeddedEngine final : public TestEngine {
public:
    std::unique_ptr<db::Connection> freshDatabase(qint64 clockOffsetSeconds) override {
        erpdb::EngineOptions options;
        options.clockOffsetSeconds = clockOffsetSeconds;
        options.path = QStringLiteral(":memory:");
        options.user = QStringLiteral("ANALISTA");
        options.create = true;
        auto connection = erpdb::EmbeddedConnection::open(options);
        connection->runScript(erpdb::schemaScript());
        return connection;
    }
    void setRolePassword(db::Connection& connection, const QString& role, const QString& password) override {
        embedded(connection).setRolePassword(role, password);
    }
    bool holdsOracleDigits() const override { return false; }
    bool readsConsistently() const override { return false; }
    bool roleEnabled(db::Connection& connection, const QString& role) override {
        return embedded(connection).session().roles.contains(role);
    }
};

}  // namespace

TestEngine& testEngine() {
    static EmbeddedEngine engine;
    return engine;
}

}  // namespace conformance
