// The temperature check list query on the embedded engine, against the same translated
// statement run on SQLite directly: what the engine adds on top of SQLite, and how the
// query grows with the number of checks. Also what opening the database costs, with and
// without SQLite's quick check.

#include "BenchDatabase.h"
#include "ListQueryRun.h"
#include "NativeListQuery.h"
#include "erpdb/sql/Translator.h"
#include "platform/core/Exception.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

namespace {

using bench::guarded;
using bench::listQueryCases;
using erpdb::EmbeddedConnection;

// One connection per database size, opened at first use and kept for every case.
EmbeddedConnection& database(int checks) {
    static std::map<int, std::unique_ptr<EmbeddedConnection>> connections;
    std::unique_ptr<EmbeddedConnection>& connection = connections[checks];
    if (!connection) {
        connection = bench::openBenchDatabase(QStringLiteral(ERPDB_BENCH_DATA_DIR), checks);
        connection->session().useBrazilianSettings();  // as the plug-in's session runs
    }
    return *connection;
}

// (a) What the screen's query does: prepare, bind, execute, and read every value of
// every row as the query layer receives it. Both readers stay out of line, so a
// profiler can count one query of each alone (README.md).
std::unique_ptr<db::Statement> executeListQuery(EmbeddedConnection& db, qlonglong latestPerVehicle) {
    auto query = db.prepare(bench::screenListQuery());
    bench::executeListQuery(*query, latestPerVehicle);
    return query;
}

[[gnu::noinline]] qint64 readThroughEngine(EmbeddedConnection& db, qlonglong latestPerVehicle) {
    return bench::readEveryValue(*executeListQuery(db, latestPerVehicle));
}

[[noreturn]] void raiseSqlite(sqlite3* db) { throw Exception(QString::fromUtf8(sqlite3_errmsg(db))); }

struct Finalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, Finalize>;

SqliteStatement prepareSqlite(sqlite3* db, const QByteArray& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK) raiseSqlite(db);
    return SqliteStatement(s);
}

void bindSqlite(sqlite3* db, sqlite3_stmt* s, const char* name, qlonglong value) {
    if (sqlite3_bind_int64(s, sqlite3_bind_parameter_index(s, name), value) != SQLITE_OK) raiseSqlite(db);
}

void readColumn(sqlite3_stmt* s, int i) {
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER: {
        sqlite3_int64 number = sqlite3_column_int64(s, i);
        benchmark::DoNotOptimize(number);
        break;
    }
    case SQLITE_FLOAT: {
        double number = sqlite3_column_double(s, i);
        benchmark::DoNotOptimize(number);
        break;
    }
    case SQLITE_TEXT: {
        const unsigned char* text = sqlite3_column_text(s, i);
        int bytes = sqlite3_column_bytes(s, i);
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(bytes);
        break;
    }
    case SQLITE_BLOB: {
        const void* blob = sqlite3_column_blob(s, i);
        int bytes = sqlite3_column_bytes(s, i);
        benchmark::DoNotOptimize(blob);
        benchmark::DoNotOptimize(bytes);
        break;
    }
    default: break;  // NULL
    }
}

// (b) The same translated statement on the engine's SQLite handle (same file, same
// functions registered), through the C API alone.
[[gnu::noinline]] qint64 readThroughSqlite(sqlite3* db, const QByteArray& sqliteText, qlonglong latestPerVehicle) {
    const SqliteStatement s = prepareSqlite(db, sqliteText);
    bindSqlite(db, s.get(), ":CODIGO_EMPRESA", bench::kListedCompany);
    bindSqlite(db, s.get(), ":ULTIMA_PLACA", latestPerVehicle);
    const int columns = sqlite3_column_count(s.get());
    qint64 rows = 0;
    int rc;
    for (; (rc = sqlite3_step(s.get())) == SQLITE_ROW; ++rows)
        for (int i = 0; i < columns; ++i) readColumn(s.get(), i);
    if (rc != SQLITE_DONE) raiseSqlite(db);
    return rows;
}

QByteArray translatedListQuery(EmbeddedConnection& db) {
    return db.translator().translate(bench::screenListQuery())->statements.at(0).sql.toUtf8();
}

void BM_ListQuery_Engine(benchmark::State& state) {
    guarded(state, [&] {
        EmbeddedConnection& db = database(int(state.range(0)));
        // The screen runs one text again and again: its translation and its prepared
        // statement are kept from the first run.
        executeListQuery(db, state.range(1));
        qint64 rows = 0;
        for (auto _ : state) rows = readThroughEngine(db, state.range(1));
        state.counters["rows"] = double(rows);
    });
}

void BM_ListQuery_Sqlite(benchmark::State& state) {
    guarded(state, [&] {
        EmbeddedConnection& db = database(int(state.range(0)));
        const QByteArray sqliteText = translatedListQuery(db);
        qint64 rows = 0;
        for (auto _ : state) rows = readThroughSqlite(db.handle(), sqliteText, state.range(1));
        state.counters["rows"] = double(rows);
    });
}

// (c) The yardstick: the hand-written native statement (NativeListQuery.h), read the same way.
void BM_ListQuery_Native(benchmark::State& state) {
    guarded(state, [&] {
        EmbeddedConnection& db = database(int(state.range(0)));
        const QByteArray sqliteText = bench::nativeListQuery();
        qint64 rows = 0;
        for (auto _ : state) rows = readThroughSqlite(db.handle(), sqliteText, state.range(1));
        state.counters["rows"] = double(rows);
    });
}

// The first run of the text on a connection: parse, resolve, rewrite, print.
void BM_ListQuery_Translate(benchmark::State& state) {
    guarded(state, [&] {
        erpdb::sql::Translator& translator = database(10000).translator();
        for (auto _ : state) {
            translator.clearCache();
            benchmark::DoNotOptimize(translator.translate(bench::screenListQuery()));
        }
    });
}

BENCHMARK(BM_ListQuery_Engine)->Apply(listQueryCases);
BENCHMARK(BM_ListQuery_Sqlite)->Apply(listQueryCases);
BENCHMARK(BM_ListQuery_Native)->Apply(listQueryCases);
BENCHMARK(BM_ListQuery_Translate)->Unit(benchmark::kMicrosecond);

// (d) Opening the database as the host does, with SQLite's quick check (verify:1) and
// without it: the difference is what the check costs a host at start-up.
void BM_OpenDatabase(benchmark::State& state) {
    const int checks = int(state.range(0));
    database(checks);  // made before timing starts
    erpdb::EngineOptions options;
    options.path = bench::benchDatabasePath(QStringLiteral(ERPDB_BENCH_DATA_DIR), checks);
    options.verify = state.range(1) != 0;
    for (auto _ : state) {
        auto connection = EmbeddedConnection::open(options);
        benchmark::DoNotOptimize(connection);
    }
}

BENCHMARK(BM_OpenDatabase)
    ->ArgNames({"checks", "verify"})
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// SQLite's plan for the translated list query, to see which indexes it uses.
int explainListQuery() {
    return bench::exitStatusOf([] {
        EmbeddedConnection& db = database(10000);
        const SqliteStatement s = prepareSqlite(db.handle(), "EXPLAIN QUERY PLAN " + translatedListQuery(db));
        std::map<int, int> depth;  // of each plan node, by its id
        while (sqlite3_step(s.get()) == SQLITE_ROW) {
            const int id = sqlite3_column_int(s.get(), 0);
            depth[id] = depth[sqlite3_column_int(s.get(), 1)] + 1;
            std::printf("%*s%s\n", 2 * depth[id], "", reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 3)));
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--explain") == 0) return explainListQuery();
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
