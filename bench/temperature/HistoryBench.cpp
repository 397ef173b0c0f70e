// What the list screen's drift mark and due summary add to every search, over the 100 000-check
// benchmark database: the drift mark (DriftMarks::Search) and the due summary's aggregate
// over the list query (DueSummary::Count) in both modes, through the classes the screen runs.
// A benchmark, never a test: run it by hand (README.md).
#include "BenchDatabase.h"
#include "data/U_Global_Library.h"
#include "platform/dataset/TDatabase.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/grid/TImageList.h"
#include "platform/ui/grid/TcxGrid.h"
#include "platform/ui/grid/TcxGridBands.h"
#include "platform/ui/grid/TcxGridDBBandedTableView.h"
#include "temperature/TemperatureCheckSql.h"
#include "temperature/history/DriftMarks.h"
#include "temperature/history/DueSummary.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kChecks = 100000;
constexpr int kCompany = 1;

// "Data_Base" on the benchmark database, for the run.
TDatabase& Database() {
    static TDatabase* database = [] {
        auto* result = new TDatabase;
        result->setDatabaseName(QStringLiteral("Data_Base"));
        result->setHandle(bench::openBenchDatabase(QStringLiteral(ERPDB_BENCH_DATA_DIR), kChecks).release());
        return result;
    }();
    return *database;
}

void BM_DriftingVehicles(benchmark::State& state) {
    Database();
    TQuery list;
    TcxGrid grid;
    auto* view = grid.CreateView<TcxGridDBBandedTableView>();
    TcxGridBand* band = view->Bands().Add();
    TcxGridColumn* column = view->CreateColumn();
    DriftMarks marks(&grid, list, *column, *band);
    for (auto _ : state)
        marks.Search(kCompany);
    state.counters["drifting_vehicles"] = double(marks.Vehicles().size());
}

// The list as the screen's search leaves it: no plate, the mode asked for.
void BM_DueSummary(benchmark::State& state) {
    Database();
    const int mode = int(state.range(0));
    TQuery list;
    list.setDatabaseName(QStringLiteral("Data_Base"));
    list.SQL().Assign(TemperatureCheckSql::listQuery());
    AtivaDesativaFiltros(list, {QLatin1String(TemperatureCheckSql::checkFilter), QLatin1String(TemperatureCheckSql::plateFilter)},
                         false);
    list.ParamByName(QStringLiteral("codigo_empresa")).setValue(kCompany);
    list.ParamByName(QStringLiteral("ultima_placa")).setAsInteger(mode);
    list.Open();  // the summary of an empty list asks nothing
    TImageList lamps;
    DueSummary summary(lamps, nullptr);
    for (auto _ : state)
        summary.Count(list, mode == 1);
    state.counters["rows_counted"] = double(summary.Overdue() + summary.DueSoon() + summary.InOrder());
}

}  // namespace

BENCHMARK(BM_DriftingVehicles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DueSummary)->ArgName("mode")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
