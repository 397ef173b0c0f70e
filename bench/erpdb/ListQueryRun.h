#pragma once

#include "platform/dataset/db/Connection.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <cstdio>
#include <exception>

namespace bench {

// The company whose checks the list query benchmarks list.
constexpr qlonglong kListedCompany = 1;

// The temperature check list query as the screen runs it when no plate is typed: both
// filters switched off, binds :codigo_empresa and :ultima_placa.
const QString& screenListQuery();

// Binds the screen's two values and executes.
void executeListQuery(db::Statement& query, qlonglong latestPerVehicle);

// Reads every row with next() and every column with value(i), as the query layer
// receives them; answers the number of rows.
qint64 readEveryValue(db::Statement& query);

// A failure (a database that cannot be made, a statement refused) ends the case with its
// message instead of the process.
template <typename Body>
void guarded(benchmark::State& state, Body body) {
    try {
        body();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

// A main()'s own mode (printing a plan): 0, or 1 with the failure's message.
template <typename Body>
int exitStatusOf(Body body) {
    try {
        body();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

// Both databases, both values of :ultima_placa.
inline void listQueryCases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"checks", "ultima_placa"})->ArgsProduct({{10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);
}

}  // namespace bench
