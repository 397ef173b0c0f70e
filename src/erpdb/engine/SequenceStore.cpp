#include "SequenceStore.h"

#include "BackgroundCheck.h"
#include "DatabaseFiles.h"
#include "SqliteStatement.h"
#include "erpdb/functions/OracleError.h"

#include <sqlite3.h>

namespace erpdb {
namespace {

[[noreturn]] void noSuchSequence() { throw OracleError("ORA-02289: sequence does not exist"); }

// The value a sequence must hand out next so that it never repeats one the database used.
qint64 nextAfter(const SequenceDefinition& definition) {
    return definition.lastUsed ? *definition.lastUsed + definition.incrementBy : definition.startWith;
}

// Whether the sequence's next value is past the last one used, in its own direction.
const char* const kPastLastUsed = "CASE WHEN INCREMENT_BY > 0 THEN NEXT_VALUE > ?2 ELSE NEXT_VALUE < ?2 END";

}  // namespace

SequenceStore::SequenceStore(const QString& databasePath)
    : path_(databasePath == QLatin1String(":memory:") ? databasePath : sequencesPath(databasePath)) {
    if (databasePath != QLatin1String(":memory:"))
        createOwnerOnlyFile(path_);
    if (sqlite3_open_v2(path_.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_close(db_);
        db_ = nullptr;
        throw OracleError(QStringLiteral("ORA-01034: sequence store not available: %1").arg(message));
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    try {
        SqliteStatement(db_, QStringLiteral("PRAGMA journal_mode=WAL")).run();
        SqliteStatement(db_, QStringLiteral("CREATE TABLE IF NOT EXISTS SEQUENCES (NAME TEXT PRIMARY KEY,"
                                            " NEXT_VALUE INTEGER NOT NULL, INCREMENT_BY INTEGER NOT NULL,"
                                            " MAX_VALUE INTEGER NOT NULL)"))
            .run();
        SqliteStatement(db_, QStringLiteral("CREATE TABLE IF NOT EXISTS ERPDB_IDENTITY (IDENTITY TEXT NOT NULL)")).run();
    } catch (const OracleError&) {
        // SQLite's reason alone ("file is not a database") does not say which file.
        const QString reason = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_close(db_);
        db_ = nullptr;
        throw OracleError(QStringLiteral("ORA-01034: the sequences file %1 cannot be used (%2): move it away to have "
                                         "it made again from the database")
                              .arg(path_, reason));
    }
}

// Looks first and writes only when something is to be mended, so openers do not queue
// for the store's write lock.
void SequenceStore::matchDatabase(const QString& identity, const QList<SequenceDefinition>& definitions) {
    try {
        if (matches(identity, definitions)) return;
    } catch (const OracleError&) {
        refuseIfDamaged();
        throw;
    }
    SqliteStatement(db_, QStringLiteral("BEGIN IMMEDIATE")).run();
    try {
        repair(identity, definitions);
        SqliteStatement(db_, QStringLiteral("COMMIT")).run();
    } catch (...) {
        SqliteStatement(db_, QStringLiteral("ROLLBACK")).run();
        throw;
    }
}

bool SequenceStore::matches(const QString& identity, const QList<SequenceDefinition>& definitions) const {
    SqliteStatement own(db_, QStringLiteral("SELECT IDENTITY FROM ERPDB_IDENTITY"));
    if (!own.step()) return false;
    if (own.text(0) != identity) {
        refuseIfDamaged();
        throw OracleError(QStringLiteral("ORA-01034: %1 belongs to another database: put back the one made with this"
                                         " database, or move it away to have it made again from the database")
                              .arg(path_));
    }
    for (const SequenceDefinition& definition : definitions) {
        // Unbound, ?2 is NULL: a sequence never used need only be there.
        SqliteStatement s(db_, QStringLiteral("SELECT ?2 IS NULL OR %1 FROM SEQUENCES WHERE NAME = ?1").arg(QLatin1String(kPastLastUsed)));
        s.bind(1, definition.name);
        if (definition.lastUsed) s.bind(2, *definition.lastUsed);
        if (!s.step() || s.integer(0) == 0) return false;
    }
    return true;
}

// A file damaged in its pages reads as anything: an error, or another database's identity.
void SequenceStore::refuseIfDamaged() const {
    if (const auto damage = quickCheckFinding(db_))
        throw OracleError(QStringLiteral("ORA-01034: the sequences file %1 is damaged (%2): move it away to have it made "
                                         "again from the database")
                              .arg(path_, *damage));
}

// Runs inside the store's write lock; every step is harmless when another opener has
// already made it.
void SequenceStore::repair(const QString& identity, const QList<SequenceDefinition>& definitions) {
    SqliteStatement take(db_, QStringLiteral("INSERT INTO ERPDB_IDENTITY (IDENTITY)"
                                             " SELECT ?1 WHERE NOT EXISTS (SELECT 1 FROM ERPDB_IDENTITY)"));
    take.bind(1, identity);
    take.run();
    for (const SequenceDefinition& definition : definitions) {
        SqliteStatement make(db_, QStringLiteral("INSERT OR IGNORE INTO SEQUENCES (NAME, NEXT_VALUE, INCREMENT_BY, MAX_VALUE)"
                                                 " VALUES (?1, ?2, ?3, ?4)"));
        make.bind(1, definition.name);
        make.bind(2, nextAfter(definition));
        make.bind(3, definition.incrementBy);
        make.bind(4, definition.maxValue);
        make.run();
        if (!definition.lastUsed) continue;
        SqliteStatement advance(db_, QStringLiteral("UPDATE SEQUENCES SET NEXT_VALUE = ?2 + INCREMENT_BY"
                                                    " WHERE NAME = ?1 AND NOT (%1)")
                                         .arg(QLatin1String(kPastLastUsed)));
        advance.bind(1, definition.name);
        advance.bind(2, *definition.lastUsed);
        advance.run();
    }
}

SequenceStore::~SequenceStore() { sqlite3_close(db_); }

bool SequenceStore::exists(const QString& name) const {
    SqliteStatement s(db_, QStringLiteral("SELECT 1 FROM SEQUENCES WHERE NAME = ?1"));
    s.bind(1, name);
    return s.step();
}

void SequenceStore::create(const QString& name, qint64 startWith, qint64 incrementBy, qint64 maxValue) {
    if (exists(name)) throw OracleError("ORA-00955: name is already used by an existing object");
    SqliteStatement s(db_, QStringLiteral("INSERT INTO SEQUENCES (NAME, NEXT_VALUE, INCREMENT_BY, MAX_VALUE)"
                                          " VALUES (?1, ?2, ?3, ?4)"));
    s.bind(1, name);
    s.bind(2, startWith);
    s.bind(3, incrementBy);
    s.bind(4, maxValue);
    s.run();
}

void SequenceStore::drop(const QString& name) {
    if (!exists(name)) noSuchSequence();
    SqliteStatement s(db_, QStringLiteral("DELETE FROM SEQUENCES WHERE NAME = ?1"));
    s.bind(1, name);
    s.run();
}

// One UPDATE ... RETURNING takes the value and moves the sequence on atomically, so two
// sessions on the same file never get the same number.
qint64 SequenceStore::next(const QString& name) {
    {
        SqliteStatement s(db_, QStringLiteral("UPDATE SEQUENCES SET NEXT_VALUE = NEXT_VALUE + INCREMENT_BY"
                                              " WHERE NAME = ?1 AND NEXT_VALUE <= MAX_VALUE"
                                              " RETURNING NEXT_VALUE - INCREMENT_BY"));
        s.bind(1, name);
        if (s.step()) {
            const qint64 value = s.integer(0);
            s.run();
            return value;
        }
    }
    if (!exists(name)) noSuchSequence();
    throw OracleError(QStringLiteral("ORA-08004: sequence %1.NEXTVAL exceeds MAXVALUE and cannot be instantiated").arg(name));
}

}  // namespace erpdb
