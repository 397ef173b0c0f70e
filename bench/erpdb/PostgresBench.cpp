#include "PostgresBench.h"

#include "support/PostgresServer.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

erpdb::postgres::PostgresConnection* session = nullptr;

}  // namespace

erpdb::postgres::PostgresConnection& benchSession() { return *session; }

int runOnThrowawayServer(int argc, char** argv, void (*prepare)(db::Connection&)) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    PostgresServer server;
    std::unique_ptr<erpdb::postgres::PostgresConnection> connection;
    try {
        server.start();
        connection = erpdb::postgres::PostgresConnection::open(server.connectionString(), {}, {});
        if (prepare) prepare(*connection);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the benchmark's PostgreSQL server did not start: %s\n", error.what());
        return 1;
    }
    session = connection.get();
    benchmark::RunSpecifiedBenchmarks();
    session = nullptr;
    connection.reset();
    benchmark::Shutdown();
    return 0;
}
