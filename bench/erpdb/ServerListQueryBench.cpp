// The temperature check list query on the shared server: the screen's Oracle text through
// the Oracle-speaking connection (translated by the PostgreSQL printer, run on the
// engine's server functions), against a statement written by hand for PostgreSQL that
// returns the same columns, both read through the native driver. Wall time, as the
// server's work is done in another process.

#include "BenchDatabase.h"
#include "ListQueryRun.h"
#include "NativePostgresListQuery.h"
#include "PostgresBench.h"
#include "erpdb/postgres/ServerCatalogue.h"
#include "erpdb/postgres/ServerConnection.h"
#include "erpdb/postgres/ServerDatabase.h"
#include "erpdb/sql/PostgresPrinter.h"
#include "erpdb/sql/Translator.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

namespace {

using bench::guarded;
using erpdb::postgres::PostgresConnection;
using erpdb::postgres::ServerConnection;

// The two sessions on one database of the bench data.
struct Sessions {
    std::unique_ptr<ServerConnection> oracle;
    std::unique_ptr<PostgresConnection> native;
};

// A database made as a site makes it, without the demo data, then filled with the rows
// the embedded benchmark lists (BenchDatabase.h) through the Oracle-speaking connection.
void makeDatabase(const QString& name, int checks) {
    db::execute(benchSession(), QStringLiteral("CREATE DATABASE %1").arg(name));
    const auto connection = ServerConnection::open(benchDatabaseAddress(name), {}, {});
    erpdb::DemoSecrets secrets;
    secrets.rolePassword = QStringLiteral("bench-role");
    erpdb::postgres::createServerDatabase(*connection, secrets, erpdb::postgres::DemoContent::None);
    std::fprintf(stderr, "Filling %s with %d checks...\n", qPrintable(name), checks);
    QElapsedTimer timer;
    timer.start();
    connection->startTransaction();
    bench::writeBenchData(*connection, checks);
    connection->commit();
    db::execute(connection->native(), QStringLiteral("VACUUM ANALYZE"));
    std::fprintf(stderr, "  filled in %.1f s\n", timer.elapsed() / 1000.0);
}

// One database per size, made at first use and kept for every case.
Sessions& sessions(int checks) {
    static std::map<int, Sessions> opened;
    Sessions& s = opened[checks];
    if (!s.oracle) {
        const QString name = QStringLiteral("erpdb_bench_%1").arg(checks);
        makeDatabase(name, checks);
        s.oracle = ServerConnection::open(benchDatabaseAddress(name), {}, {});
        s.native = PostgresConnection::open(benchDatabaseAddress(name), {}, {});
    }
    return s;
}

// The screen's way: prepare the Oracle text, bind, execute, read every value. The
// translation is kept on the connection from the warm-up run, as when the screen searches again.
[[gnu::noinline]] qint64 readThroughServer(ServerConnection& db, qlonglong latestPerVehicle) {
    const auto query = db.prepare(bench::screenListQuery());
    bench::executeListQuery(*query, latestPerVehicle);
    return bench::readEveryValue(*query);
}

// The yardstick's way: the hand-written statement on the native driver, read the same way.
[[gnu::noinline]] qint64 readThroughNative(PostgresConnection& db, qlonglong latestPerVehicle) {
    const auto query = db.prepare(bench::nativePostgresListQuery());
    bench::executeListQuery(*query, latestPerVehicle);
    return bench::readEveryValue(*query);
}

// One untimed warm-up run, then the timed ones; the counter `rows` is what one run read.
template <typename Session>
void timeReads(benchmark::State& state, Session& (*session)(int checks), qint64 (*read)(Session&, qlonglong)) {
    guarded(state, [&] {
        Session& db = session(int(state.range(0)));
        read(db, state.range(1));
        qint64 rows = 0;
        for (auto _ : state) rows = read(db, state.range(1));
        state.counters["rows"] = double(rows);
    });
}

ServerConnection& oracleSession(int checks) { return *sessions(checks).oracle; }
PostgresConnection& nativeSession(int checks) { return *sessions(checks).native; }

void BM_ServerListQuery_Server(benchmark::State& state) { timeReads(state, oracleSession, readThroughServer); }
void BM_ServerListQuery_Native(benchmark::State& state) { timeReads(state, nativeSession, readThroughNative); }

void serverCases(benchmark::internal::Benchmark* b) { bench::listQueryCases(b->UseRealTime()); }

BENCHMARK(BM_ServerListQuery_Server)->Apply(serverCases);
BENCHMARK(BM_ServerListQuery_Native)->Apply(serverCases);

// The statement the Oracle-speaking connection sends for the screen's text.
QString printedListQuery(db::Connection& native) {
    const erpdb::postgres::ServerCatalogue catalogue(native);
    erpdb::sql::Translator translator(catalogue, std::make_unique<erpdb::sql::PostgresPrinter>());
    const erpdb::sql::BindTypes kinds{{QStringLiteral("CODIGO_EMPRESA"), erpdb::sql::OracleType::Number},
                                      {QStringLiteral("ULTIMA_PLACA"), erpdb::sql::OracleType::Number}};
    return translator.translate(bench::screenListQuery(), kinds)->statements.at(0).sql;
}

void printPlan(db::Connection& native, const char* title, const QString& statement, qlonglong latestPerVehicle) {
    std::printf("== %s, ultima_placa %lld\n", title, latestPerVehicle);
    const auto plan = native.prepare(QStringLiteral("EXPLAIN (ANALYZE, VERBOSE) ") + statement);
    bench::executeListQuery(*plan, latestPerVehicle);
    while (plan->next()) std::printf("%s\n", qPrintable(plan->value(0).toString()));
}

// Both statements and both plans, with the time each step took, at 100 000 checks,
// on the session of the Oracle-speaking connection (its settings are the ones that plan).
int explainListQuery() {
    return bench::exitStatusOf([] {
        db::Connection& native = sessions(100000).oracle->native();
        const QString printed = printedListQuery(native);
        std::printf("%s\n\n%s\n\n", qPrintable(printed), qPrintable(bench::nativePostgresListQuery()));
        for (const qlonglong latest : {0, 1}) {
            printPlan(native, "printed", printed, latest);
            printPlan(native, "native", bench::nativePostgresListQuery(), latest);
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--explain") == 0) return onThrowawayServer(explainListQuery);
    return runOnThrowawayServer(argc, argv);
}
