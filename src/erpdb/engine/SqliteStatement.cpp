#include "SqliteStatement.h"

#include "erpdb/functions/OracleError.h"

#include <sqlite3.h>

#include <utility>

namespace erpdb {

SqliteStatement::SqliteStatement(sqlite3* db, const QString& sql) : db_(db) {
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &statement_, nullptr) != SQLITE_OK) fail();
}

SqliteStatement::SqliteStatement(StatementCache& cache, const QString& sql)
    : db_(cache.database()), statement_(cache.takeOrPrepare(sql)), cache_(&cache), sql_(sql) {
    if (!statement_) fail();
}

SqliteStatement::~SqliteStatement() {
    if (cache_) cache_->giveBack(sql_, statement_);
    else sqlite3_finalize(statement_);
}

StatementCache::Kept::~Kept() { sqlite3_finalize(statement); }

sqlite3_stmt* StatementCache::take(const QString& sql) {
    Kept* kept = kept_.take(sql);
    if (!kept) return nullptr;
    sqlite3_stmt* statement = std::exchange(kept->statement, nullptr);
    delete kept;
    return statement;
}

sqlite3_stmt* StatementCache::takeOrPrepare(const QString& sql) {
    if (sqlite3_stmt* kept = take(sql)) return kept;
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
        return nullptr;
    return statement;
}

void StatementCache::giveBack(const QString& sql, sqlite3_stmt* statement) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    kept_.insert(sql, new Kept{statement});
}

void SqliteStatement::fail() const {
    const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
    // A RAISE of the engine's own triggers already speaks Oracle.
    if (message.startsWith(QLatin1String("ORA-"))) throw OracleError(message);
    throw OracleError(QStringLiteral("ORA-00604: error occurred at recursive SQL level 1: %1").arg(message));
}

void SqliteStatement::bind(int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(statement_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::bind(int index, double number) { sqlite3_bind_double(statement_, index, number); }
void SqliteStatement::bind(int index, qint64 number) { sqlite3_bind_int64(statement_, index, number); }

void SqliteStatement::bind(int index, const QByteArray& bytes) {
    sqlite3_bind_blob(statement_, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail();
}

void SqliteStatement::run() {
    while (step()) {
    }
}

Value SqliteStatement::value(int column) const {
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return qint64(sqlite3_column_int64(statement_, column));
    case SQLITE_FLOAT: return sqlite3_column_double(statement_, column);
    default: return text(column);
    }
}

QString SqliteStatement::text(int column) const {
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return QString::fromUtf8(utf8, sqlite3_column_bytes(statement_, column));
}

qint64 SqliteStatement::integer(int column) const { return sqlite3_column_int64(statement_, column); }

QByteArray SqliteStatement::blob(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    return QByteArray(bytes, sqlite3_column_bytes(statement_, column));
}

bool SqliteStatement::isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

}  // namespace erpdb
