// The server's cost of the engine's functions on every row of a 100 000-row list: each
// expression over generate_series, reduced to one row on the server so that only the
// functions are measured, beside the server's own expression for the same work.

#include "PostgresBench.h"

#include "erpdb/postgres/EngineFunctions.h"

#include <benchmark/benchmark.h>

#include <iterator>

namespace {

struct Expression {
    const char* name;
    const char* sql;  // of g, 1 .. 100 000
};

// Each engine function after the server's own nearest expression.
constexpr Expression kExpressions[] = {
    {"native_numeric_text", "(g * 0.25)::text"},
    {"num_text", "talix_engine.num_text(g * 0.25)"},
    {"native_to_char_number", "to_char(g * 0.25, 'FM999G990D00')"},
    {"to_char_num", "talix_engine.to_char_num(g * 0.25, 'FM999G990D00')"},
    {"native_to_char_date", "to_char(timestamp '2024-01-01' + g * interval '1 minute', 'DD/MM/YYYY HH24:MI')"},
    {"to_char_date", "talix_engine.to_char_date(timestamp '2024-01-01' + g * interval '1 minute', 'DD/MM/YYYY HH24:MI')"},
    {"native_substr", "substr('Frigorífico ' || g, 2, 5)"},
    {"substr", "talix_engine.substr('Frigorífico ' || g, 2, 5)"},
    {"native_division", "g / 7.0"},
    {"div", "talix_engine.div(g, 7)"},
    {"trunc_date", "talix_engine.trunc_date(timestamp '2024-01-01' + g * interval '1 minute')"},
    {"upper", "talix_engine.upper('câmara ' || g)"},
    // PL/pgSQL: not inlined, a call per row; TO_DATE of text its punctuation does not match.
    {"instr_from_position", "talix_engine.instr('abcabc' || g, 'bc', 3)"},
    {"to_date", "talix_engine.to_date(lpad((g % 28 + 1)::text, 2, '0') || '-03-2024 14.07', 'DD/MM/YYYY HH24:MI')"},
    // Written exactly in the format, read at once; beside the server's own reading.
    {"native_to_timestamp", "to_timestamp(lpad((g % 28 + 1)::text, 2, '0') || '/03/2024 14:07', 'DD/MM/YYYY HH24:MI')"},
    {"to_date_exact", "talix_engine.to_date(lpad((g % 28 + 1)::text, 2, '0') || '/03/2024 14:07', 'DD/MM/YYYY HH24:MI')"},
};

void BM_EngineFunction(benchmark::State& state) {
    const Expression& expression = kExpressions[state.range(0)];
    state.SetLabel(expression.name);
    auto statement = benchSession().prepare(
        QStringLiteral("SELECT count(v) FROM (SELECT %1 AS v FROM generate_series(1, 100000) AS g) AS rows_")
            .arg(QLatin1String(expression.sql)));
    for (auto _ : state) {
        statement->execute();
        if (!statement->next() || statement->value(0).toLongLong() != 100000) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_EngineFunction)->DenseRange(0, int(std::size(kExpressions)) - 1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runOnThrowawayServer(argc, argv, [](db::Connection& session) { erpdb::postgres::installEngineFunctions(session); });
}
