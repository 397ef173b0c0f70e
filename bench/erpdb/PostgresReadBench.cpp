// Reads a generate_series of N rows through the PostgreSQL driver on a throwaway server and
// reports the heap the read held at its fullest: a driver that reads rows on demand holds
// the same at 10 000 rows as at 1 000 000.

#include "PostgresBench.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>

namespace {

double heapKilobytesInUse() { return double(mallinfo2().uordblks) / 1024.0; }

void BM_PostgresRead(benchmark::State& state) {
    auto& connection = benchSession();
    double peakKilobytes = 0;
    for (auto _ : state) {
        const double before = heapKilobytesInUse();
        auto rows = connection.prepare(QStringLiteral("SELECT g, 'row ' || g, g * 0.5 FROM generate_series(1, :n) AS g"));
        rows->bind(QStringLiteral("n"), qlonglong(state.range(0)));
        rows->execute();
        qlonglong count = 0;
        while (rows->next()) {
            benchmark::DoNotOptimize(rows->value(0));
            benchmark::DoNotOptimize(rows->value(1));
            benchmark::DoNotOptimize(rows->value(2));
            if (++count % 1000 == 0) peakKilobytes = std::max(peakKilobytes, heapKilobytesInUse() - before);
        }
        if (count != state.range(0)) state.SkipWithError("wrong row count");
    }
    state.counters["rows"] = double(state.range(0));
    state.counters["peak_heap_kb"] = peakKilobytes;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PostgresRead)->ArgName("rows")->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runOnThrowawayServer(argc, argv); }
