// The generic listing of a browse form's grid to PDF over 1 000 and 10 000 vehicles: pages
// per second, and the heap the report holds once its pages are written, which should not
// grow with the rows (they stream through the pipeline; the dataset holds them anyway).
// A benchmark, never a test: run it by hand (README.md).
#include "BenchSupport.h"
#include "forms/U_Listagem5.h"
#include "forms/demo/DemoBrowseForm.h"
#include "platform/dataset/TQuery.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_Listing_ToPdf(benchmark::State& state) {
    BenchVehicleDatabase(int(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("listing.pdf"));
    auto* form = TForm::Create<DemoBrowseForm>(nullptr);
    form->MainTable->Open();
    form->MainTable->RecordCount();  // every row read first: what is measured below is the report's
    double pages = 0;
    double heapHeld = 0;
    for (auto _ : state) {
        const double heapBefore = HeapKilobytesInUse();
        const auto listing = CriaListagem(*form);
        listing->Report().ExportToPdf(path);
        pages += listing->Report().PageCount();
        heapHeld = HeapKilobytesInUse() - heapBefore;
    }
    form->Free();
    state.counters["pages"] = benchmark::Counter(pages / double(state.iterations()));
    state.counters["pages_per_second"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
    state.counters["report_heap_kB"] = benchmark::Counter(heapHeld);
}
BENCHMARK(BM_Listing_ToPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
