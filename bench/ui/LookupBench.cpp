// The pick-list dialog over a large statement and over the demo vehicle lookup: from the
// call to its grid's first painted row, and from a word search to the first painted row of
// its result, against the engine's first row of the same wrapped statement. A benchmark,
// never a test: run it by hand (README.md).
#include "erpdb/schema/DemoSchema.h"
#include "forms/support/FormsDatabase.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/MenuItem.h"
#include "platform/ui/grid/TDBGrid.h"
#include "temperature/TemperatureCheckSql.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

const QString LargeLookup = QStringLiteral(
    "SELECT CODIGO \"Código\", DESCRICAO \"Descrição\", PLACA \"Placa\" FROM TALIX.DEMO_VEICULO ORDER BY CODIGO");

// The vehicle pick-list of the temperature check's record form, over the demo data.
const QString DemoVehicleLookup = TemperatureCheckSql::vehicleLookup();

// The word of each statement's search, matching a few rows, with the WHERE line the dialog
// writes for it (upper-case mode, "Contendo" on "Descrição").
struct Search {
    QString word;
    QString whereLine;
};
const Search LargeSearch = {QStringLiteral("veiculo 9999"),
                            QStringLiteral("WHERE Upper(\"Descrição\") LIKE '%VEICULO 9999%' ")};
const Search DemoSearch = {QStringLiteral("randon"), QStringLiteral("WHERE Upper(\"Descrição\") LIKE '%RANDON%' ")};

// 100 000 vehicles of the forms' database, and the ERP's demo data beside them.
FormsDatabase& Database() {
    static FormsDatabase* database = [] {
        auto* created = new FormsDatabase;
        created->fillVehicles(100000);
        created->engine().runScript(erpdb::demoScript());
        return created;
    }();
    return *database;
}

// The one dialog of the run, as the library keeps one.
TF_PesquisaGlobal5& Dialog() {
    static TF_PesquisaGlobal5* dialog = TForm::Create<TF_PesquisaGlobal5>(nullptr);
    return *dialog;
}

// The text the dialog runs: the statement as an inline view, with the search line if any.
QString Wrapped(const QString& sql, const QString& whereLine = {}) {
    QStringList lines = {QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"),
                         QStringLiteral("/* Clausula WHERE */")};
    if (!whereLine.isEmpty())
        lines.append(whereLine);
    lines.append(QStringLiteral("/* Clausula ORDER BY */"));
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Notes a paint of the grid that shows at least one row.
class PaintedRows : public QObject {
public:
    explicit PaintedRows(TDBGrid& grid) : grid_(grid) { grid.viewport()->installEventFilter(this); }
    ~PaintedRows() override { grid_.viewport()->removeEventFilter(this); }
    bool painted = false;

    void WaitForRows() {
        while (!painted)
            QApplication::processEvents();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && grid_.model()->rowCount() > 0)
            painted = true;
        return false;
    }

private:
    TDBGrid& grid_;
};

// Opens the dialog over `sql` and runs `whileShown` once the first rows are painted; the
// dialog is cancelled afterwards.
template <class F>
void WithDialogOpen(const QString& sql, PaintedRows& paints, F whileShown) {
    InstallModalScript([&](TForm&) {
        paints.WaitForRows();
        whileShown();
    });
    Dialog().Open(sql, 1, 2, 3, pgWordSearch, QString());
    InstallModalScript({});
}

double Seconds(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e9; }

void BM_Lookup_FirstPaintedRow(benchmark::State& state, const QString& sql) {
    Database();
    PaintedRows paints(*Dialog().DBGrid1);
    int rowsHeld = 0;
    for (auto _ : state) {
        paints.painted = false;
        QElapsedTimer timer;
        double seconds = 0;
        timer.start();
        WithDialogOpen(sql, paints, [&] {
            seconds = Seconds(timer);
            rowsHeld = Dialog().Query->RowCount();
        });
        state.SetIterationTime(seconds);
    }
    state.counters["rows_held"] = rowsHeld;
}

void BM_Lookup_SearchFirstPaintedRow(benchmark::State& state, const QString& sql, const Search& search) {
    Database();
    PaintedRows paints(*Dialog().DBGrid1);
    int rows = 0;
    for (auto _ : state) {
        paints.painted = false;
        double seconds = 0;
        WithDialogOpen(sql, paints, [&] {
            Dialog().Word_Search->SetText(search.word);
            paints.painted = false;
            QElapsedTimer timer;
            timer.start();
            Dialog().Localizar1->trigger();  // Enter in the search word
            paints.WaitForRows();
            seconds = Seconds(timer);
            rows = Dialog().DBGrid1->model()->rowCount();
        });
        state.SetIterationTime(seconds);
    }
    state.counters["rows_found"] = rows;
}

// The engine alone: prepare, execute and read up to `rows` rows with every column of the
// same text (its translation cached, as for the dialog). One row is the goal's yardstick;
// two rows are what the quick pick must see before it can tell one row from several; 100
// rows (or the end) are the first chunk the dialog reads.
void BM_RawEngine_FirstRows(benchmark::State& state, const QString& text) {
    FormsDatabase& database = Database();
    const int rows = int(state.range(0));
    for (auto _ : state) {
        const auto statement = database.engine().prepare(text);
        statement->execute();
        for (int row = 0; row < rows && statement->next(); ++row)
            for (int column = 0; column < statement->columnCount(); ++column)
                benchmark::DoNotOptimize(statement->value(column));
    }
}

BENCHMARK_CAPTURE(BM_Lookup_FirstPaintedRow, large, LargeLookup)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RawEngine_FirstRows, large, Wrapped(LargeLookup))->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Lookup_SearchFirstPaintedRow, large, LargeLookup, LargeSearch)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RawEngine_FirstRows, large_search, Wrapped(LargeLookup, LargeSearch.whereLine))
    ->Arg(1)
    ->Arg(2)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Lookup_FirstPaintedRow, demo_vehicles, DemoVehicleLookup)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RawEngine_FirstRows, demo_vehicles, Wrapped(DemoVehicleLookup))
    ->Arg(1)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Lookup_SearchFirstPaintedRow, demo_vehicles, DemoVehicleLookup, DemoSearch)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RawEngine_FirstRows, demo_vehicles_search, Wrapped(DemoVehicleLookup, DemoSearch.whereLine))
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
