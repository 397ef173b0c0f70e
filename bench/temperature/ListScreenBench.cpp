// The temperature check list screen opened through the plug-in's export, as the host opens
// it, over the 100 000-check benchmark database: from the call to the first painted row of
// the list asked for (every check or the latest of each vehicle, with or without a plate),
// and the heap the open screen holds, against the raw engine's first row of the same list
// query with the same parameters. A benchmark, never a test: run it by hand (README.md).
#include "BenchDatabase.h"
#include "MinimalList.h"
#include "plugin/Exports.h"
#include "temperature/TemperatureCheckSql.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <malloc.h>

namespace {

using erpdb::EmbeddedConnection;

constexpr int kChecks = 100000;
constexpr double kCompany = 1;

double HeapKilobytesInUse() { return double(mallinfo2().uordblks) / 1024.0; }

// The host's session on the benchmark database, as the ERP prepares it for company 1, which
// its user may work with.
EmbeddedConnection& Host() {
    static EmbeddedConnection* host = [] {
        auto connection = bench::openBenchDatabase(QStringLiteral(ERPDB_BENCH_DATA_DIR), kChecks);
        for (const char* sql : {"BEGIN TALIX.SET_NLS_PARAMETERS; END;", "BEGIN TALIX.PKG_TALIX.SET_EMPRESA(1); END;",
                                "DELETE TALIX.EMPRESA_USUARIO WHERE USUARIO = USER",
                                "INSERT INTO TALIX.EMPRESA_USUARIO (USUARIO, CODIGO_EMPRESA) VALUES (USER, 1)"})
            connection->prepare(QString::fromLatin1(sql))->execute();
        return connection.release();
    }();
    return *host;
}

// A plate whose latest check is company 1's, so both modes list it.
const QString& Plate() {
    static const QString plate = [] {
        const auto statement = Host().prepare(QStringLiteral(
            "select max(eq.numero_placa) from talix_fro.equipamento eq, talix_fro.equipamento_ctl_temperatura c "
            "where eq.codigo_equipamento = c.codigo_equipamento and c.codigo_empresa = 1 "
            "and c.id_equipamento_ctl_temperatura = (select max(c2.id_equipamento_ctl_temperatura) "
            "from talix_fro.equipamento_ctl_temperatura c2 where c2.codigo_equipamento = c.codigo_equipamento)"));
        statement->execute();
        statement->next();
        return statement->value(0).toString();
    }();
    return plate;
}

// The plug-in, loaded and handed the host's session once for the run.
struct Plugin {
    Plugin() {
        library = dlopen(TALIX_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!library)
            qFatal("%s", dlerror());
        openScreen = reinterpret_cast<ExFormFunction>(dlsym(library, "Ex_F_AfericaoTemperaturaVeicular"));
        reinterpret_cast<DBSyncFunction>(dlsym(library, "DBSync"))(nullptr, &Host(), nullptr);
    }
    void* library;
    ExFormFunction openScreen;
};

Plugin& ThePlugin() {
    static Plugin* plugin = new Plugin;  // stays loaded until the process ends
    return *plugin;
}

// What one opening asks for: 0 every check, 1 the latest of each vehicle; a plate or none.
struct Search {
    int mode;
    bool plate;
};

Search SearchOf(const benchmark::State& state) { return {int(state.range(0)), state.range(1) != 0}; }

// Watches the screen as a person would: the first paint showing rows of the list asked for.
// The screen shows the latest check of each vehicle without a plate first; any other list is
// asked for then, by typing the plate and choosing the mode or clicking Localiza, as a person
// does. The screen is closed once that list's first row is painted, which ends the export's
// modal call.
class Person : public QObject {
public:
    explicit Person(Search search) : search_(search) { qApp->installEventFilter(this); }
    ~Person() override { qApp->removeEventFilter(this); }

    double secondsToRow = 0;
    double secondsOfSecondSearch = 0;
    double rowsRead = 0;
    double heapAtRow = 0;
    QElapsedTimer clock;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_)
            if (QAbstractItemView* grid = ListGridOf(watched))
                QTimer::singleShot(0, this, [this, grid] { RowPainted(grid); });
        return false;
    }

private:
    static QAbstractItemView* ListGridOf(QObject* watched) {
        auto* viewport = qobject_cast<QWidget*>(watched);
        auto* grid = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
        if (!grid || qobject_cast<QHeaderView*>(grid) || grid->viewport() != viewport || !grid->model() ||
            grid->model()->rowCount() == 0)
            return nullptr;
        return qstrcmp(grid->window()->metaObject()->className(), "TF_AfericaoTemperaturaVeicular") == 0 ? grid : nullptr;
    }

    void RowPainted(QAbstractItemView* grid) {
        if (done_ || searching_)
            return;
        QWidget* screen = grid->window();
        if (!askedFor_ && (search_.mode == 0 || search_.plate)) {
            askedFor_ = true;
            AskForTheList(*screen);
            return;
        }
        done_ = true;
        secondsToRow = double(clock.nsecsElapsed()) / 1e9;
        secondsOfSecondSearch = askedFor_ ? secondsToRow - secondSearchStart_ : 0;
        rowsRead = grid->model()->rowCount();
        heapAtRow = HeapKilobytesInUse();
        screen->close();
    }

    void AskForTheList(QWidget& screen) {
        secondSearchStart_ = double(clock.nsecsElapsed()) / 1e9;
        searching_ = true;
        screen.findChild<QLineEdit*>(QStringLiteral("edtPlaca"))->setText(search_.plate ? Plate() : QString());
        QAbstractButton* trigger = screen.findChild<QAbstractButton*>(QStringLiteral("B_Localiza"));
        if (search_.mode == 0)
            for (QRadioButton* item : screen.findChildren<QRadioButton*>())
                if (item->text() == QLatin1String("Todas"))
                    trigger = item;
        trigger->click();  // runs the search before it returns
        searching_ = false;
    }

    Search search_;
    bool askedFor_ = false;
    bool searching_ = false;
    bool done_ = false;
    double secondSearchStart_ = 0;
};

void BM_Screen_FirstPaintedRow(benchmark::State& state) {
    const Search search = SearchOf(state);
    Plugin& plugin = ThePlugin();
    Plate();  // the database is made and opened before the clock runs
    double heapHeld = 0;
    for (auto _ : state) {
        const double heapBefore = HeapKilobytesInUse();
        Person person(search);
        person.clock.start();
        plugin.openScreen(nullptr, true);
        state.SetIterationTime(person.secondsToRow);
        heapHeld = person.heapAtRow - heapBefore;
        state.counters["rows_read"] = person.rowsRead;
        state.counters["second_search_ms"] = person.secondsOfSecondSearch * 1000;
    }
    state.counters["heap_held_kB"] = heapHeld;
}

// The list query as the screen runs it: the check filter off, the plate filter on with a plate.
QString ListQuery(bool plate) {
    QString text = TemperatureCheckSql::listQuery().join(QStringLiteral("\r\n"));
    const auto switchOff = [&text](const char* filter) {
        const QString name = QLatin1String(filter);
        text.replace(QStringLiteral("/*%1(I)*/").arg(name), QStringLiteral("/*%1(R)").arg(name))
            .replace(QStringLiteral("/*%1(F)*/").arg(name), QStringLiteral("%1(R)*/").arg(name));
    };
    switchOff(TemperatureCheckSql::checkFilter);
    if (!plate)
        switchOff(TemperatureCheckSql::plateFilter);
    return text;
}

void BM_RawEngine_FirstRow(benchmark::State& state) {
    const Search search = SearchOf(state);
    const QString text = ListQuery(search.plate);
    EmbeddedConnection& host = Host();
    const QString plate = Plate();
    // The translation is cached, as it is for the screen's query after the first opening.
    const auto firstRow = [&] {
        const auto statement = host.prepare(text);
        statement->bind(QStringLiteral("codigo_empresa"), kCompany);
        statement->bind(QStringLiteral("ultima_placa"), double(search.mode));
        if (search.plate)
            statement->bind(QStringLiteral("PLACA"), plate);
        statement->execute();
        benchmark::DoNotOptimize(statement->next());
        benchmark::DoNotOptimize(statement->value(0));
    };
    firstRow();
    for (auto _ : state)
        firstRow();
}

// The list's rows as the engine answers them: how many, and the first check's number.
struct ListShape {
    int rows = 0;
    int columns = 0;
    qlonglong firstCheck = 0;
    bool operator==(const ListShape&) const = default;
};

ListShape EngineList(int mode) {
    const auto statement = Host().prepare(ListQuery(false));
    statement->bind(QStringLiteral("codigo_empresa"), kCompany);
    statement->bind(QStringLiteral("ultima_placa"), double(mode));
    statement->execute();
    ListShape shape{0, statement->columnCount(), 0};
    for (; statement->next(); ++shape.rows)
        if (shape.rows == 0)
            shape.firstCheck = statement->value(0).toLongLong();
    return shape;
}

// The yardstick's connection, open for the run as the host's is.
QSqlDatabase& YardstickDatabase() {
    static QSqlDatabase database =
        bench::MinimalList::Open(bench::benchDatabasePath(QStringLiteral(ERPDB_BENCH_DATA_DIR), kChecks));
    return database;
}

ListShape YardstickList(int mode) {
    bench::MinimalList list(YardstickDatabase());
    list.Search(int(kCompany), mode);
    QAbstractItemModel& model = *list.model();
    while (model.canFetchMore({}))
        model.fetchMore({});
    return {model.rowCount(), model.columnCount(), model.index(0, 0).data().toLongLong()};
}

// The yardstick, honestly the same list: Qt's model over the native statement reads as many
// rows and columns as the engine's list query, the same check first, in both modes.
void RequireTheYardstickListsTheSame() {
    static const bool same = [] {
        for (int mode : {1, 0}) {
            const ListShape engine = EngineList(mode), yardstick = YardstickList(mode);
            if (!(engine == yardstick))
                qFatal("mode %d: the engine lists %d rows of %d columns from check %lld, the yardstick %d of %d from %lld",
                       mode, engine.rows, engine.columns, engine.firstCheck, yardstick.rows, yardstick.columns,
                       yardstick.firstCheck);
        }
        return true;
    }();
    Q_UNUSED(same);
}

// What a person waits for with the yardstick: from creating the window to its first paint
// with rows of the latest checks of each vehicle; for every check (mode 0) the window then
// searches again, as the screen does after its first search.
void BM_Yardstick_FirstPaintedRow(benchmark::State& state) {
    const int mode = int(state.range(0));
    RequireTheYardstickListsTheSame();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        bench::MinimalList list(YardstickDatabase());
        list.Search(int(kCompany), 1);
        list.ShowUntilPainted();
        const qint64 secondSearchStart = clock.nsecsElapsed();
        if (mode == 0)
            list.SearchUntilPainted(int(kCompany), 0);
        const qint64 elapsed = clock.nsecsElapsed();
        state.SetIterationTime(double(elapsed) / 1e9);
        state.counters["second_search_ms"] = mode == 0 ? double(elapsed - secondSearchStart) / 1e6 : 0;
        state.counters["rows_read"] = list.RowsRead();
    }
}

void Searches(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"mode", "plate"});
    for (int mode : {1, 0})
        for (int plate : {0, 1})
            benchmark->Args({mode, plate});
}

BENCHMARK(BM_RawEngine_FirstRow)->Apply(Searches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Screen_FirstPaintedRow)->Apply(Searches)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Yardstick_FirstPaintedRow)->ArgName("mode")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
