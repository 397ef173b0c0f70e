#include "EmbeddedConnection.h"

#include "ColumnLimits.h"
#include "DatabaseFiles.h"
#include "EngineCatalogue.h"
#include "BackgroundCheck.h"
#include "LockWatch.h"
#include "OracleErrors.h"
#include "ResultColumns.h"
#include "RoleSecret.h"
#include "SequenceStore.h"
#include "Scripts.h"
#include "ServerObjects.h"
#include "SqliteStatement.h"
#include "erpdb/functions/DateFormat.h"
#include "erpdb/functions/Decimal.h"
#include "erpdb/functions/OracleFunctions.h"
#include "erpdb/sql/ScriptSplitter.h"
#include "erpdb/sql/Translator.h"
#include "platform/core/Configuration.h"
#include "platform/core/Exception.h"

#include <QFileInfo>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace erpdb {
namespace {

using sql::OracleType;
using sql::StatementKind;

[[noreturn]] void raise(const QString& oracleText) { throw EDatabaseError(oracleText, oracleErrorCode(oracleText)); }

// Runs engine code that speaks OracleError and hands its text on as the database error.
template <typename F>
auto speakingOracle(F&& f) {
    try {
        return f();
    } catch (const OracleError& error) {
        raise(QString::fromUtf8(error.what()));
    }
}

double dayNumber(const QDateTime& value) { return dayNumberOf({value.date(), value.time()}); }

QDateTime dateTimeOf(double dayNumber) {
    const DateTimeParts parts = partsOf(dayNumber);
    return QDateTime(parts.date, parts.time, Qt::UTC);
}

// '' is NULL in Oracle, for binds as for literals.
void bindValue(sqlite3_stmt* statement, int index, const QVariant& value) {
    if (value.isNull()) {
        sqlite3_bind_null(statement, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        if (bytes.isEmpty()) sqlite3_bind_null(statement, index);
        else sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDateTime: sqlite3_bind_double(statement, index, dayNumber(value.toDateTime())); return;
    case QMetaType::QDate: sqlite3_bind_double(statement, index, dayNumberOf({value.toDate(), QTime(0, 0)})); return;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong: sqlite3_bind_int64(statement, index, value.toLongLong()); return;
    case QMetaType::Double:
    case QMetaType::Float: sqlite3_bind_double(statement, index, value.toDouble()); return;
    default: {
        const QByteArray text = value.toString().toUtf8();
        if (text.isEmpty()) sqlite3_bind_null(statement, index);
        else sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

// The first word of our own printer's statement says what it writes; the second or third
// names the table.
struct WriteTarget {
    WriteKind kind = WriteKind::None;
    QString table;
};

WriteTarget writeTargetOf(const QString& sqliteText) {
    const QStringList words = sqliteText.simplified().split(u' ');
    if (words.isEmpty()) return {};
    const QString verb = words[0].toUpper();
    auto word = [&](int i) { return i < words.size() ? QString(words[i]).remove(u'"') : QString(); };
    if (verb == QLatin1String("INSERT")) return {WriteKind::Insert, word(2)};
    if (verb == QLatin1String("UPDATE")) return {WriteKind::Update, word(1)};
    if (verb == QLatin1String("DELETE")) return {WriteKind::Delete, word(2)};
    return {};
}

void configure(sqlite3* db, bool inMemory) {
    // A misspelt "quoted" name must be an error, never a string.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    if (!inMemory) SqliteStatement(db, QStringLiteral("PRAGMA journal_mode=WAL")).run();
    SqliteStatement(db, QStringLiteral("PRAGMA foreign_keys=ON")).run();
    // Oracle's LIKE tells upper from lower case.
    SqliteStatement(db, QStringLiteral("PRAGMA case_sensitive_like=ON")).run();
    // The list screen reads the same few thousand rows of a company at every search; SQLite's
    // 2 MB default sends most of them back to the file. Pages are kept only once read, so a
    // small database costs no more than before.
    SqliteStatement(db, QStringLiteral("PRAGMA cache_size=-32768")).run();
}

// The first read of a file: how many objects it holds and whether this engine's
// bookkeeping is among them. Answers SQLite's result code, and its reason when not OK.
struct FirstLook {
    int code = SQLITE_OK;
    QString reason;
    qint64 objects = 0;
    bool ours = false;
};

FirstLook firstLook(sqlite3* db) {
    FirstLook look;
    sqlite3_stmt* s = nullptr;
    look.code = sqlite3_prepare_v2(db, "SELECT COUNT(*), COUNT(CASE WHEN name = 'ERPDB_RELATIONS' THEN 1 END) FROM sqlite_master",
                                   -1, &s, nullptr);
    if (look.code == SQLITE_OK) look.code = sqlite3_step(s);
    if (look.code == SQLITE_ROW) {
        look.code = SQLITE_OK;
        look.objects = sqlite3_column_int64(s, 0);
        look.ours = sqlite3_column_int64(s, 1) > 0;
    } else {
        look.reason = QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_finalize(s);
    return look;
}

// Only a file that SQLite reads as a database, or that it says is none, is judged by its
// content; anything else (busy past the timeout, unreadable, malformed) keeps SQLite's
// own reason, because the file may well be a good database of this system.
void requireUsable(sqlite3* db, const EngineOptions& options) {
    const FirstLook look = firstLook(db);
    const bool fresh = options.create && look.code == SQLITE_OK && look.objects == 0;
    if ((look.code & 0xff) == SQLITE_NOTADB || (look.code == SQLITE_OK && !look.ours && !fresh))
        raise(QStringLiteral("ORA-01034: %1 is not a database of this system").arg(options.path));
    if (look.code != SQLITE_OK) raise(QStringLiteral("ORA-01034: cannot open database %1: %2").arg(options.path, look.reason));
    if (sqlite3_db_readonly(db, "main") == 1)
        raise(QStringLiteral("ORA-01034: cannot open database %1: %2").arg(options.path, QString::fromUtf8(sqlite3_errstr(SQLITE_READONLY))));
}

[[noreturn]] void raiseDamaged(const QString& path, const QString& finding) {
    raise(QStringLiteral("ORA-01034: database %1 is damaged: %2").arg(path, finding));
}

void createSecretTables(sqlite3* db) {
    for (const char* table : {"ERPDB_ROLES", "ERPDB_USERS"})
        SqliteStatement(db, QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (NAME TEXT PRIMARY KEY, SALT BLOB NOT NULL,"
                                           " HASH BLOB NOT NULL)")
                                .arg(QLatin1String(table)))
            .run();
}

std::optional<RoleSecret> storedSecret(sqlite3* db, const char* table, const QString& name) {
    SqliteStatement s(db, QStringLiteral("SELECT SALT, HASH FROM %1 WHERE NAME = ?1").arg(QLatin1String(table)));
    s.bind(1, name.toUpper());
    if (!s.step()) return std::nullopt;
    return RoleSecret{s.blob(0), s.blob(1)};
}

void storeSecret(sqlite3* db, const char* table, const QString& name, const QString& password) {
    const RoleSecret secret = RoleSecret::fromPassword(password);
    SqliteStatement s(db, QStringLiteral("INSERT OR REPLACE INTO %1 (NAME, SALT, HASH) VALUES (?1, ?2, ?3)").arg(QLatin1String(table)));
    s.bind(1, name.toUpper());
    s.bind(2, secret.salt);
    s.bind(3, secret.hash);
    s.run();
}

// Indexes added since the first databases were made, each in place of the narrower index it
// extends (the schema's statements, as the SQLite printer writes them).
struct IndexUpgrade {
    const char* name;
    const char* columns;
    const char* replaces;
};

constexpr IndexUpgrade IndexUpgrades[] = {
    {"TALIX_FRO__IX_EQP_CTL_TEMP_DESVIO",
     R"("CODIGO_EQUIPAMENTO", "ID_EQUIPAMENTO_CTL_TEMPERATURA", "CODIGO_EMPRESA", "DESVIO")",
     "TALIX_FRO__IX_EQP_CTL_TEMP_EQUIPAMENTO"},
    {"TALIX_FRO__IX_EQP_CTL_TEMP_EMPRESA_DESVIO",
     R"("CODIGO_EMPRESA", "ID_EQUIPAMENTO_CTL_TEMPERATURA", "CODIGO_EQUIPAMENTO", "DESVIO")",
     "TALIX_FRO__IX_EQP_CTL_TEMP_EMPRESA"},
};

// Databases made before an index get it on opening. Looked for first (lacksNewIndexes), so an
// opener takes no write lock when they are there; two openers adding them at once both succeed.
bool lacksNewIndexes(sqlite3* db) {
    const auto holds = [db](const char* type, const char* name) {
        SqliteStatement s(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = ?1 AND name = ?2"));
        s.bind(1, QLatin1String(type));
        s.bind(2, QLatin1String(name));
        return s.step() && s.integer(0) > 0;
    };
    if (!holds("table", "TALIX_FRO__EQUIPAMENTO_CTL_TEMPERATURA"))
        return false;
    return std::any_of(std::begin(IndexUpgrades), std::end(IndexUpgrades),
                       [&](const IndexUpgrade& index) { return !holds("index", index.name); });
}

void addNewIndexes(sqlite3* db) {
    SqliteStatement(db, QStringLiteral("BEGIN IMMEDIATE")).run();
    try {
        for (const IndexUpgrade& index : IndexUpgrades) {
            SqliteStatement(db, QStringLiteral("CREATE INDEX IF NOT EXISTS \"%1\" ON \"TALIX_FRO__EQUIPAMENTO_CTL_TEMPERATURA\" (%2)")
                                    .arg(QLatin1String(index.name), QLatin1String(index.columns)))
                .run();
            SqliteStatement(db, QStringLiteral("DROP INDEX IF EXISTS \"%1\"").arg(QLatin1String(index.replaces))).run();
        }
        SqliteStatement(db, QStringLiteral("COMMIT")).run();
    } catch (...) {
        SqliteStatement(db, QStringLiteral("ROLLBACK")).run();
        throw;
    }
}

// The texts a column of a query gave last. The rows of a list repeat a few texts (a
// status, the company's name, a range's text), so the same bytes again are the same
// QString, shared, without converting or allocating.
class RecentTexts {
public:
    QString textOf(std::string_view utf8) {
        for (const Entry& entry : entries_)
            if (!entry.text.isNull() && entry.utf8 == utf8) return entry.text;  // null: not filled yet
        Entry& oldest = entries_[next_];
        next_ = (next_ + 1) % entries_.size();
        oldest.utf8.assign(utf8);
        oldest.text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        return oldest.text;
    }

private:
    struct Entry {
        std::string utf8;
        QString text;
    };
    std::array<Entry, 4> entries_;
    size_t next_ = 0;
};

// While a statement runs, SYSDATE is the server's clock when it started; the rows of two
// open queries may be read in turns, so each step sets its own and gives the outer one back.
class StatementClock {
public:
    StatementClock(Session& session, double start) : session_(session), outer_(session.statementStart) {
        session.statementStart = start;
    }
    ~StatementClock() { session_.statementStart = outer_; }
    StatementClock(const StatementClock&) = delete;
    StatementClock& operator=(const StatementClock&) = delete;

private:
    Session& session_;
    std::optional<double> outer_;
};

}  // namespace

// One prepared Oracle statement: its translation and, once executed, the SQLite
// statements it became. Values bound by name stay until bound again.
class EmbeddedConnection::Statement final : public db::Statement {
public:
    Statement(EmbeddedConnection& connection, std::shared_ptr<const sql::Translation> translation)
        : connection_(connection), translation_(std::move(translation)) {}
    // The prepared statements are kept for the next run of the same text.
    ~Statement() override {
        for (qsizetype i = 0; i < qsizetype(prepared_.size()); ++i)
            connection_.statements_->giveBack(translation_->statements.at(i).sql, prepared_[i]);
    }

    void bind(const QString& name, const QVariant& value) override { values_[name.toUpper()] = value; }

    void execute() override {
        connection_.requireLocks();
        connection_.requireUndamaged(false);
        startedAt_ = serverClock(connection_.session_);
        const StatementClock clock(connection_.session_, startedAt_);
        speakingOracle([&] {
            switch (translation_->kind) {
            case StatementKind::Query: return startQuery();
            case StatementKind::Dml: return runAtomically([&] { rowsAffected_ = runAll(); });
            case StatementKind::Block: return runAtomically([&] { rowsAffected_ = runAll(); });
            case StatementKind::Ddl: return runAtomically([&] { runDdl(); });
            case StatementKind::SetRole: return connection_.enableRole(translation_->role, translation_->password);
            case StatementKind::TransactionControl:
                return translation_->commit ? connection_.commit() : connection_.rollback();
            }
        });
    }

    int columnCount() const override { return int(translation_->columns.size()); }

    db::Column column(int index) const override {
        return resultColumnOf(translation_->columns.at(index));
    }

    bool next() override {
        if (!rowsPending_) return false;
        const StatementClock clock(connection_.session_, startedAt_);
        const int rc = sqlite3_step(prepared_.front());
        if (rc == SQLITE_ROW) return true;
        rowsPending_ = false;
        if (rc != SQLITE_DONE) fail(prepared_.front());
        return false;
    }

    QVariant value(int index) const override {
        sqlite3_stmt* s = prepared_.front();
        const int sqliteType = sqlite3_column_type(s, index);
        if (sqliteType == SQLITE_NULL) return {};
        const OracleType::Kind kind = translation_->columns.at(index).type.kind;
        const bool number = sqliteType == SQLITE_INTEGER || sqliteType == SQLITE_FLOAT;
        if (kind == OracleType::Date && number) return speakingOracle([&] { return dateTimeOf(sqlite3_column_double(s, index)); });
        if (kind == OracleType::Blob || sqliteType == SQLITE_BLOB) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, index));
            return QByteArray(bytes, sqlite3_column_bytes(s, index));
        }
        if (number && (kind == OracleType::Varchar2 || kind == OracleType::Char || kind == OracleType::Clob))
            return defaultText(numberOf(s, index), connection_.session_.decimalSeparator);
        if (sqliteType == SQLITE_INTEGER) return qlonglong(sqlite3_column_int64(s, index));
        if (sqliteType == SQLITE_FLOAT) return sqlite3_column_double(s, index);
        return textOf(s, index);
    }

    qint64 rowsAffected() const override { return rowsAffected_; }

private:
    QString textOf(sqlite3_stmt* s, int index) const {
        const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(s, index));
        const std::string_view bytes(utf8, size_t(sqlite3_column_bytes(s, index)));
        if (size_t(index) >= recentTexts_.size()) recentTexts_.resize(size_t(columnCount()));
        return recentTexts_[size_t(index)].textOf(bytes);
    }

    static Decimal numberOf(sqlite3_stmt* s, int index) {
        return sqlite3_column_type(s, index) == SQLITE_INTEGER ? decimalOf(qint64(sqlite3_column_int64(s, index)))
                                                               : decimalOf(sqlite3_column_double(s, index));
    }

    sqlite3_stmt* prepareOne(const QString& sqliteText) {
        sqlite3_stmt* s = nullptr;
        const QByteArray utf8 = sqliteText.toUtf8();
        if (sqlite3_prepare_v2(connection_.db_, utf8.constData(), int(utf8.size()), &s, nullptr) != SQLITE_OK)
            failPrepare(sqliteText);
        return s;
    }

    void prepareAll() {
        if (!prepared_.empty()) return;
        for (const sql::TargetStatement& target : translation_->statements) {
            sqlite3_stmt* s = connection_.statements_->takeOrPrepare(target.sql);
            if (!s) failPrepare(target.sql);
            prepared_.push_back(s);
        }
    }

    void bindAll(sqlite3_stmt* s) {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        for (int i = 1, count = sqlite3_bind_parameter_count(s); i <= count; ++i) {
            const char* name = sqlite3_bind_parameter_name(s, i);
            const auto it = name ? values_.constFind(QString::fromUtf8(name + 1)) : values_.constEnd();
            if (it == values_.constEnd()) raise(QStringLiteral("ORA-01008: not all variables bound"));
            bindValue(s, i, *it);
        }
    }

    void startQuery() {
        prepareAll();
        bindAll(prepared_.front());
        rowsPending_ = true;
    }

    // Runs a statement to its end; the rows a procedure call answers are dropped.
    qint64 runToEnd(sqlite3_stmt* s) {
        bindAll(s);
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) fail(s);
        const qint64 written = sqlite3_changes64(connection_.db_);
        sqlite3_reset(s);
        return written;
    }

    qint64 runAll() {
        prepareAll();
        qint64 written = 0;
        for (sqlite3_stmt* s : prepared_) written += runToEnd(s);
        return written;
    }

    // Each SQLite statement of a DDL translation may name what the one before it made (or
    // removed), so each is prepared only when its turn comes.
    void runDdl() {
        for (const sql::TargetStatement& target : translation_->statements) {
            const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> s(prepareOne(target.sql), sqlite3_finalize);
            runToEnd(s.get());
        }
        const sql::DdlDescription& ddl = *translation_->ddl;
        if (ddl.object == sql::ObjectKind::Table && ddl.action == sql::DdlDescription::Action::Create)
            createColumnLimits(connection_.db_, ddl);
        connection_.catalogue_->record(ddl);
        connection_.translator_->clearCache();
        connection_.statements_->clear();  // texts of the old schema would only take room
    }

    // A statement, or a block, is all or nothing, also inside an open transaction.
    template <typename F>
    void runAtomically(F&& body) {
        const bool commits = !connection_.inTransaction();  // releasing the savepoint commits then
        connection_.execute(QStringLiteral("SAVEPOINT ERPDB_STATEMENT"));
        try {
            body();
            connection_.markSequencesUsed();
            if (commits && connection_.writingMain()) connection_.requireUndamaged(true);
        } catch (...) {
            connection_.execute(QStringLiteral("ROLLBACK TO ERPDB_STATEMENT"));
            connection_.execute(QStringLiteral("RELEASE ERPDB_STATEMENT"));
            throw;
        }
        connection_.execute(QStringLiteral("RELEASE ERPDB_STATEMENT"));
        connection_.forgetMarkedSequencesWhenCommitted();
    }

    [[noreturn]] void fail(sqlite3_stmt* s) {
        FailedStep step;
        step.extendedCode = sqlite3_extended_errcode(connection_.db_);
        step.sqliteMessage = QString::fromUtf8(sqlite3_errmsg(connection_.db_));
        const WriteTarget target = writeTargetOf(QString::fromUtf8(sqlite3_sql(s)));
        step.kind = target.kind;
        const bool foreignKey = step.extendedCode == SQLITE_CONSTRAINT_FOREIGNKEY;
        step.childRowBroke = foreignKey && target.kind == WriteKind::Update && updateBreaksOwnParentKey(s, target.table);
        sqlite3_reset(s);
        raise(oracleErrorText(step));
    }

    // SQLite says only that a foreign key failed. An update may touch both sides of keys
    // (a vehicle refers to its owner and is referred to by its checks), so the statement
    // runs once more with the keys checked at the end instead, and the written table's own
    // rows are asked whether their parent is missing. The statement's savepoint undoes it.
    bool updateBreaksOwnParentKey(sqlite3_stmt* s, const QString& table) {
        connection_.execute(QStringLiteral("PRAGMA defer_foreign_keys = ON"));
        sqlite3_reset(s);
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        }
        bool broken = false;
        if (rc == SQLITE_DONE) {
            SqliteStatement check(connection_.db_, QStringLiteral("SELECT 1 FROM pragma_foreign_key_check(?1)"));
            check.bind(1, table);
            broken = check.step();
        }
        connection_.execute(QStringLiteral("PRAGMA defer_foreign_keys = OFF"));
        return broken;
    }

    [[noreturn]] void failPrepare(const QString& sqliteText) {
        FailedStep step;
        step.extendedCode = sqlite3_extended_errcode(connection_.db_);
        step.sqliteMessage = QString::fromUtf8(sqlite3_errmsg(connection_.db_));
        step.kind = writeTargetOf(sqliteText).kind;
        raise(oracleErrorText(step));
    }

    EmbeddedConnection& connection_;
    std::shared_ptr<const sql::Translation> translation_;
    std::vector<sqlite3_stmt*> prepared_;
    QHash<QString, QVariant> values_;
    mutable std::vector<RecentTexts> recentTexts_;  // by column
    double startedAt_ = 0;  // the server's clock at the last execute()
    bool rowsPending_ = false;
    qint64 rowsAffected_ = 0;
};

std::unique_ptr<EmbeddedConnection> EmbeddedConnection::open(const EngineOptions& options) {
    const bool inMemory = options.path == QLatin1String(":memory:");
    const QFileInfo file(options.path);
    if (!inMemory && !options.create && !file.isFile()) {
        if (file.isDir())
            raise(QStringLiteral("ORA-01034: database file %1 is a folder, not a file").arg(options.path));
        if (file.exists())
            raise(QStringLiteral("ORA-01034: database file %1 is not a regular file").arg(options.path));
        if (file.isSymLink())
            raise(QStringLiteral("ORA-01034: database file %1 leads to %2, which is not there").arg(options.path, file.symLinkTarget()));
        raise(QStringLiteral("ORA-01034: database file %1 not found").arg(options.path));
    }
    if (!inMemory && options.create)
        createOwnerOnlyFile(options.path);
    sqlite3* db = nullptr;
    // A connection is one thread's (the background check opens its own), so SQLite's own lock
    // around every call, a tenth of the time of reading a long list, protects nothing.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (options.create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(options.path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        raise(QStringLiteral("ORA-01034: cannot open database %1: %2").arg(options.path, message));
    }
    // Before the first read: another process's lock is waited for, never taken for a
    // file that is not ours.
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    try {
        requireUsable(db, options);
        speakingOracle([&] { configure(db, inMemory); });
        return std::unique_ptr<EmbeddedConnection>(new EmbeddedConnection(db, options));
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
}

EmbeddedConnection::EmbeddedConnection(sqlite3* db, const EngineOptions& options) : db_(db), path_(options.path) {
    session_.user = options.user.toUpper();
    session_.clockOffsetSeconds = options.clockOffsetSeconds;
    speakingOracle([&] {
        sequences_ = std::make_unique<SequenceStore>(options.path);
        statements_ = std::make_unique<StatementCache>(db_);
        session_.statements = statements_.get();
        createSecretTables(db_);
        if (lacksNewIndexes(db_)) {
            // the one write of an opening: never into a damaged file
            if (options.verify)
                if (const auto finding = quickCheckFinding(db_)) raiseDamaged(path_, *finding);
            addNewIndexes(db_);
        }
        catalogue_ = std::make_unique<EngineCatalogue>(db_, *sequences_);
        for (const QString& table : sessionPrivateTables()) catalogue_->makeTemporary(table);
        sequences_->matchDatabase(catalogue_->identity(), catalogue_->sequenceDefinitions());
        registerOracleFunctions(db_, &session_);
        registerServerObjects(db_, &session_);
    });
    translator_ = std::make_unique<sql::Translator>(*catalogue_);
    locks_ = std::make_unique<LockWatch>(path_);  // the catalogue's reading opened the index
    if (options.verify) check_ = std::make_unique<BackgroundCheck>(path_);
    session_.nextValue = [this](const QString& name) {
        const qint64 value = sequences_->next(name);
        currentValues_[name] = value;
        unmarkedValues_[name] = value;
        return value;
    };
    session_.currentValue = [this](const QString& name) {
        const auto it = currentValues_.constFind(name);
        if (it == currentValues_.constEnd())
            throw OracleError(QStringLiteral("ORA-08002: sequence %1.CURRVAL is not yet defined in this session").arg(name));
        return *it;
    };
}

EmbeddedConnection::~EmbeddedConnection() {
    translator_.reset();
    catalogue_.reset();
    statements_.reset();
    sqlite3_close_v2(db_);
}

std::unique_ptr<db::Statement> EmbeddedConnection::prepare(const QString& sql) {
    return std::make_unique<Statement>(*this, translator_->translate(sql));
}

void EmbeddedConnection::execute(const QString& sqliteText) {
    speakingOracle([&] { SqliteStatement(db_, sqliteText).run(); });
}

void EmbeddedConnection::requireLocks() {
    if (locks_->Lost())
        raise(QStringLiteral("ORA-03135: connection lost contact: this program no longer holds its locks on %1, "
                             "so another program may change it unseen; close the program and open it again")
                  .arg(path_));
}

void EmbeddedConnection::requireUndamaged(bool writing) {
    if (!check_ || (!writing && !check_->Done())) return;
    if (const auto finding = check_->Finding()) raiseDamaged(path_, *finding);
    check_.reset();
}

bool EmbeddedConnection::writingMain() const { return sqlite3_txn_state(db_, "main") == SQLITE_TXN_WRITE; }

void EmbeddedConnection::startTransaction() {
    requireLocks();
    if (inTransaction()) raise(QStringLiteral("ORA-01453: SET TRANSACTION must be first statement of transaction"));
    execute(QStringLiteral("BEGIN"));
}

void EmbeddedConnection::commit() {
    requireLocks();
    if (writingMain()) requireUndamaged(true);
    if (inTransaction()) execute(QStringLiteral("COMMIT"));
    unmarkedValues_.clear();
}

// A value of a sequence comes back into the data only through a write of this session
// (the number of a new row, read with SELECT ... NEXTVAL or taken in the INSERT itself),
// so every write notes the values handed out since the last commit, inside its own
// savepoint: whatever the database holds, it also holds a last used value at least as far.
void EmbeddedConnection::markSequencesUsed() {
    for (auto it = unmarkedValues_.cbegin(); it != unmarkedValues_.cend(); ++it)
        speakingOracle([&] { catalogue_->markUsed(it.key(), it.value()); });
}

// Outside a transaction the statement's savepoint was its commit. After a rollback the
// values stay unmarked, for the next write to note.
void EmbeddedConnection::forgetMarkedSequencesWhenCommitted() {
    if (!inTransaction()) unmarkedValues_.clear();
}

void EmbeddedConnection::rollback() {
    if (inTransaction()) execute(QStringLiteral("ROLLBACK"));
}

bool EmbeddedConnection::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

void EmbeddedConnection::runScript(const QString& script) { erpdb::runScript(*this, script); }

void EmbeddedConnection::enableRole(const QString& role, const QString& password) {
    const std::optional<RoleSecret> secret = storedSecret(db_, "ERPDB_ROLES", role);
    if (!secret) raise(QStringLiteral("ORA-01919: role '%1' does not exist").arg(role.toUpper()));
    if (!secret->matches(password)) raise(QStringLiteral("ORA-01979: missing or invalid password for role '%1'").arg(role.toUpper()));
    if (!session_.roles.contains(role.toUpper())) session_.roles << role.toUpper();
}

void EmbeddedConnection::setRolePassword(const QString& role, const QString& password) {
    speakingOracle([&] { storeSecret(db_, "ERPDB_ROLES", role, password); });
}

void EmbeddedConnection::setUserPassword(const QString& user, const QString& password) {
    speakingOracle([&] { storeSecret(db_, "ERPDB_USERS", user, password); });
}

bool EmbeddedConnection::userPasswordMatches(const QString& user, const QString& password) const {
    return speakingOracle([&] {
        const std::optional<RoleSecret> secret = storedSecret(db_, "ERPDB_USERS", user);
        return secret && secret->matches(password);
    });
}

std::unique_ptr<EmbeddedConnection> connectEmbedded(const QStringList& params) {
    EngineOptions options;
    options.path = db::parameterValue(params, QStringLiteral("SERVER NAME"));
    options.user = db::parameterValue(params, QStringLiteral("USER NAME"));
    options.clockOffsetSeconds = configuration::serverClockOffsetSeconds();
    auto connection = EmbeddedConnection::open(options);
    if (options.user.isEmpty() || !connection->userPasswordMatches(options.user, db::parameterValue(params, QStringLiteral("PASSWORD"))))
        raise(logonDeniedText());
    return connection;
}

void registerEmbeddedDriver() { db::registerDriver(QStringLiteral("ORACLE"), connectEmbedded); }

}  // namespace erpdb
