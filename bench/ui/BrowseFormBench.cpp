// Opening a browse form over a large list: the demonstration list screen over 1 000 and
// 100 000 vehicles, from creating the form to its grid's first painted row, against the same
// query's first row (and first chunk of rows) read from the engine directly. A benchmark, never a test: run it by hand
// (README.md).
#include "BenchSupport.h"
#include "forms/demo/DemoBrowseForm.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/grid/TDBGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Counts the paints of a widget that show at least one row.
class PaintedRows : public QObject {
public:
    explicit PaintedRows(TDBGrid& grid) : grid_(grid) { grid.viewport()->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && grid_.model() && grid_.model()->rowCount() > 0)
            painted = true;
        return false;
    }

private:
    TDBGrid& grid_;
};

void BM_RawEngine_FirstRow(benchmark::State& state) {
    FormsDatabase& database = BenchVehicleDatabase(int(state.range(0)));
    for (auto _ : state) {
        const auto statement = database.engine().prepare(FormsDatabase::VehicleQuery);
        statement->execute();
        benchmark::DoNotOptimize(statement->next());
        benchmark::DoNotOptimize(statement->value(0));
    }
}

// What the grid reads before its first paint: one chunk of rows.
void BM_RawEngine_FirstChunk(benchmark::State& state) {
    FormsDatabase& database = BenchVehicleDatabase(int(state.range(0)));
    for (auto _ : state) {
        const auto statement = database.engine().prepare(FormsDatabase::VehicleQuery);
        statement->execute();
        for (int row = 0; row < 100 && statement->next(); ++row)
            for (int column = 0; column < statement->columnCount(); ++column)
                benchmark::DoNotOptimize(statement->value(column));
    }
}

void BM_BrowseForm_FirstPaintedRow(benchmark::State& state) {
    BenchVehicleDatabase(int(state.range(0)));
    double rowsHeld = 0;
    double heapHeld = 0;
    for (auto _ : state) {
        const double heapBefore = HeapKilobytesInUse();
        auto* form = TForm::Create<DemoBrowseForm>(nullptr);
        PaintedRows paints(*form->DBGrid1);
        form->Show();
        while (!paints.painted)
            QApplication::processEvents();
        state.PauseTiming();
        rowsHeld = form->MainTable->RowCount();
        heapHeld = HeapKilobytesInUse() - heapBefore;
        form->Free();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows_held"] = rowsHeld;
    state.counters["heap_held_kB"] = heapHeld;
}

BENCHMARK(BM_RawEngine_FirstRow)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawEngine_FirstChunk)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowseForm_FirstPaintedRow)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
