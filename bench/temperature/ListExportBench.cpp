// The export of the list (every check of company 1) to CSV and to XLSX over benchmark
// databases whose company 1 holds 10 000 and 100 000 checks: rows per second, and the
// heap at its highest during the export above what the process held before it, which must
// stay flat as the rows grow. A benchmark, never a test: run it by hand (README.md).
#include "BenchDatabase.h"
#include "BenchSupport.h"
#include "data/U_Global_Library.h"
#include "platform/dataset/TQuery.h"
#include "temperature/TemperatureCheckSql.h"
#include "temperature/export/ListExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>

namespace {

using erpdb::EmbeddedConnection;

// The benchmark database of `checks` checks with every check given to company 1, made once
// beside it (both files copied, so they keep their shared identity) and reused.
QString AllInCompany1(int checks) {
    const QString folder = QStringLiteral(ERPDB_BENCH_DATA_DIR);
    const QString path = QDir(folder).filePath(QStringLiteral("export-bench-%1.db").arg(checks));
    if (QFile::exists(path)) return path;
    const QString source = bench::benchDatabasePath(folder, checks);
    bench::openBenchDatabase(folder, checks).reset();
    const QString making = path + QStringLiteral(".making");
    for (const QString& suffix : {QString(), QStringLiteral("-sequences")}) {
        QFile::remove(making + suffix);
        if (!QFile::copy(source + suffix, making + suffix)) qFatal("cannot copy %s", qPrintable(source + suffix));
    }
    {
        erpdb::EngineOptions options;
        options.path = making;
        auto connection = EmbeddedConnection::open(options);
        connection->prepare(QStringLiteral("update talix_fro.equipamento_ctl_temperatura set codigo_empresa = 1"))->execute();
    }
    QFile::rename(making + QStringLiteral("-sequences"), path + QStringLiteral("-sequences"));
    QFile::rename(making, path);
    return path;
}

// One session per database for the run, prepared as the ERP prepares its own.
EmbeddedConnection& Session(int checks) {
    static std::map<int, std::unique_ptr<EmbeddedConnection>> sessions;
    std::unique_ptr<EmbeddedConnection>& session = sessions[checks];
    if (!session) {
        erpdb::EngineOptions options;
        options.path = AllInCompany1(checks);
        session = EmbeddedConnection::open(options);
        session->prepare(QStringLiteral("BEGIN TALIX.SET_NLS_PARAMETERS; END;"))->execute();
    }
    return *session;
}

// Every check of company 1, as the screen's "Todas" lists them.
void SearchAll(TQuery& list) {
    list.SQL().Assign(TemperatureCheckSql::listQuery());
    AtivaDesativaFiltros(list, {TemperatureCheckSql::checkFilter, TemperatureCheckSql::plateFilter}, false);
    list.ParamByName(QStringLiteral("codigo_empresa")).setValue(1);
    list.ParamByName(QStringLiteral("ultima_placa")).setAsInteger(0);
}

// The yardstick: the same rows read from the engine, every value taken, nothing written.
void BM_ReadList(benchmark::State& state) {
    EmbeddedConnection& session = Session(int(state.range(0)));
    TQuery list;
    SearchAll(list);
    qint64 rows = 0;
    for (auto _ : state) {
        const auto statement = session.prepare(list.Text());
        for (int i = 0; i < list.Params().Count(); ++i) statement->bind(list.Params()[i].Name(), list.Params()[i].Value());
        statement->execute();
        for (rows = 0; statement->next(); ++rows)
            for (int i = 0; i < statement->columnCount(); ++i) benchmark::DoNotOptimize(statement->value(i));
    }
    state.counters["rows"] = double(rows);
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ExportList(benchmark::State& state) {
    const bool xlsx = state.range(0) != 0;
    const int checks = int(state.range(1));
    EmbeddedConnection& session = Session(checks);
    TQuery list;
    SearchAll(list);
    QTemporaryDir folder;
    const QString path = folder.filePath(xlsx ? QStringLiteral("lista.xlsx") : QStringLiteral("lista.csv"));

    qint64 rows = 0;
    double peakHeldKilobytes = 0;
    for (auto _ : state) {
        const double before = HeapKilobytesInUse();
        double highest = before;
        rows = *ExportList(session, list, path, [&highest](qint64) {
            highest = std::max(highest, HeapKilobytesInUse());
            return true;
        });
        peakHeldKilobytes = std::max(peakHeldKilobytes, highest - before);
    }
    state.counters["rows"] = double(rows);
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_heap_kB"] = peakHeldKilobytes;
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
}

BENCHMARK(BM_ReadList)
    ->ArgName("checks")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_ExportList)
    ->ArgNames({"xlsx", "checks"})
    ->ArgsProduct({{0, 1}, {10000, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
