#include "SequenceStore.h"

#include "SqliteStatement.h"
#include "erpdb/functions/OracleError.h"

#include <sqlite3.h>

namespace erpdb {
namespace {

[[noreturn]] void noSuchSequence() { throw OracleError("ORA-02289: sequence does not exist"); }

}  // namespace

SequenceStore::SequenceStore(const QString& databasePath) {
    const QString path = databasePath == QLatin1String(":memory:") ? databasePath : databasePath + QStringLiteral("-sequences");
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_close(db_);
        throw OracleError(QStringLiteral("ORA-01034: sequence store not available: %1").arg(message));
    }
    sqlite3_busy_timeout(db_, 5000);
    SqliteStatement(db_, QStringLiteral("PRAGMA journal_mode=WAL")).run();
    SqliteStatement(db_, QStringLiteral("CREATE TABLE IF NOT EXISTS SEQUENCES (NAME TEXT PRIMARY KEY,"
                                        " NEXT_VALUE INTEGER NOT NULL, INCREMENT_BY INTEGER NOT NULL,"
                                        " MAX_VALUE INTEGER NOT NULL)"))
        .run();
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
