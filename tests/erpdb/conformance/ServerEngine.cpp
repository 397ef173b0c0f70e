// The conformance suite on the shared server: a fresh copy of a database holding the ERP
// schema for every test, on a PostgreSQL server of the binary's own.
#include "ConformanceFixture.h"
#include "support/ServerDatabases.h"

namespace conformance {
namespace {

erpdb::postgres::ServerConnection& server(db::Connection& connection) {
    return static_cast<erpdb::postgres::ServerConnection&>(connection);
}

class ServerEngine final : public TestEngine {
public:
    std::unique_ptr<db::Connection> freshDatabase(qint64 clockOffsetSeconds) override {
        return server_databases::freshDatabase(QStringLiteral("conformance"), server_databases::Content::Schema,
                                               QStringLiteral("ANALISTA"), clockOffsetSeconds);
    }
    void setRolePassword(db::Connection& connection, const QString& role, const QString& password) override {
        db::execute(server(connection).native(), QStringLiteral("SELECT talix_engine.set_role_password(:role, :password)"),
                    {{QStringLiteral("role"), role}, {QStringLiteral("password"), password}});
    }
    bool holdsOracleDigits() const override { return true; }
    bool readsConsistently() const override { return true; }
    bool roleEnabled(db::Connection& connection, const QString& role) override {
        return db::scalar(server(connection).native(), QStringLiteral("SELECT talix_engine.role_enabled(:role)"),
                          {{QStringLiteral("role"), role}})
            .toBool();
    }
};

}  // namespace

TestEngine& testEngine() {
    static ServerEngine engine;
    return engine;
}

}  // namespace conformance
