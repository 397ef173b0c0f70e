#include "BenchDatabase.h"

#include "erpdb/engine/ScaleDemo.h"
#include "erpdb/schema/DemoSchema.h"
#include "platform/core/Exception.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace bench {
namespace {

using erpdb::EmbeddedConnection;
using db::Connection;

void fill(EmbeddedConnection& db, int checks) {
    db.startTransaction();
    db.runScript(erpdb::schemaScript());
    writeBenchData(db, checks);
    db.commit();
}

erpdb::EngineOptions optionsFor(const QString& path, bool create) {
    erpdb::EngineOptions options;
    options.path = path;
    options.create = create;
    return options;
}

// The file of an earlier run, when it was finished for this size.
std::unique_ptr<EmbeddedConnection> openFinished(const QString& path, int checks) {
    if (!QFile::exists(path)) return nullptr;
    try {
        auto db = EmbeddedConnection::open(optionsFor(path, false));
        const QVariant count = ::db::scalar(*db, QStringLiteral("SELECT COUNT(*) FROM TALIX_FRO.EQUIPAMENTO_CTL_TEMPERATURA"));
        if (count.toLongLong() == checks) return db;
    } catch (const Exception&) {
        // Unfinished or not ours: made again below.
    }
    return nullptr;
}

void removeDatabaseFiles(const QString& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-sequences", "-sequences-wal", "-sequences-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

}  // namespace

void writeBenchData(Connection& db, int checks) { erpdb::writeScaleDemo(db, checks, QStringLiteral("TALIX_DEMO")); }

QString benchDatabasePath(const QString& folder, int checks) {
    return QDir(folder).filePath(QStringLiteral("erpdb-bench-%1.db").arg(checks));
}

std::unique_ptr<EmbeddedConnection> openBenchDatabase(const QString& folder, int checks) {
    const QString path = benchDatabasePath(folder, checks);
    if (auto db = openFinished(path, checks)) return db;
    removeDatabaseFiles(path);
    std::fprintf(stderr, "Making %s with %d checks...\n", qPrintable(path), checks);
    QElapsedTimer timer;
    timer.start();
    try {
        auto db = EmbeddedConnection::open(optionsFor(path, true));
        fill(*db, checks);
        std::fprintf(stderr, "  made in %.1f s\n", timer.elapsed() / 1000.0);
        return db;
    } catch (...) {
        removeDatabaseFiles(path);
        throw;
    }
}

}  // namespace bench
