// The certificate of one check to PDF over the benchmark database, split into the one-check
// query and the rendering, and the whole of it as the host's --certificate runs it.
#include "BenchDatabase.h"
#include "platform/dataset/TDatabase.h"
#include "platform/dataset/TQuery.h"
#include "temperature/TemperatureCheckSql.h"
#include "temperature/U_AfericaoTemperaturaVeicularRelatorio.h"

#include <QObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The benchmark database of `checks` checks attached as the host's session, company 1
// current, and the newest check of company 1.
struct Session {
    explicit Session(int checks) : engine(bench::openBenchDatabase(ERPDB_BENCH_DATA_DIR, checks)) {
        auto company = engine->prepare("BEGIN TALIX.PKG_TALIX.SET_EMPRESA(1); END;");
        company->execute();
        auto newest = engine->prepare("select max(id_equipamento_ctl_temperatura) from talix_fro.equipamento_ctl_temperatura "
                                      "where codigo_empresa = 1");
        newest->execute();
        newest->next();
        check = newest->value(0).toLongLong();
        database.setDatabaseName("Data_Base");
        database.setHandle(engine.get());
    }
    std::unique_ptr<erpdb::EmbeddedConnection> engine;
    TDatabase database;
    qint64 check = 0;
};

void BM_Certificate_Query(benchmark::State& state) {
    Session session(int(state.range(0)));
    QObject owner;
    TAfericaoTemperaturaVeicularRelatorio relatorio(&owner);
    for (auto _ : state) {
        relatorio.AbreAfericao(TemperatureCheckSql::listQuery(), 1.0, 1, double(session.check));
        if (!relatorio.Encontrou()) state.SkipWithError("the newest check is not listed");
    }
}

void BM_Certificate_Render(benchmark::State& state) {
    Session session(int(state.range(0)));
    QObject owner;
    TAfericaoTemperaturaVeicularRelatorio relatorio(&owner);
    relatorio.ppHeaderBand1->BeforePrint = [&relatorio](report::TBand&) { relatorio.CarregaCabecalho(); };
    relatorio.AbreAfericao(TemperatureCheckSql::listQuery(), 1.0, 1, double(session.check));
    QTemporaryDir dir;
    for (auto _ : state) relatorio.ppRelatorio.ExportToPdf(dir.filePath("c.pdf"));
}

void BM_Certificate_Whole(benchmark::State& state) {
    Session session(int(state.range(0)));
    QTemporaryDir dir;
    for (auto _ : state)
        if (!GravaCertificadoPdf(session.check, false, dir.filePath("c.pdf"))) state.SkipWithError("not listed");
}

}  // namespace

BENCHMARK(BM_Certificate_Query)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Certificate_Render)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Certificate_Whole)->Arg(100000)->Unit(benchmark::kMillisecond);
