#include "PostgresBench.h"

#include "support/PostgresServer.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

erpdb::postgres::PostgresConnection* session = nullptr;
const PostgresServer* benchServer = nullptr;

}  // namespace

erpdb::postgres::PostgresConnection& benchSession() { return *session; }

QString benchDatabaseAddress(const QString& database) {
    return QStringLiteral("host=%1 dbname=%2 user=%3").arg(benchServer->folder(), database, PostgresServer::user());
}

int onThrowawayServer(const std::function<int()>& body, void (*prepare)(db::Connection&)) {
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
    benchServer = &server;
    const int status = body();
    benchServer = nullptr;
    session = nullptr;
    return status;
}

int runOnThrowawayServer(int argc, char** argv, void (*prepare)(db::Connection&)) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const int status = onThrowawayServer(
        [] {
            benchmark::RunSpecifiedBenchmarks();
            return 0;
        },
        prepare);
    benchmark::Shutdown();
    return status;
}
