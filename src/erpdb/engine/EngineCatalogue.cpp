#include "EngineCatalogue.h"

#include "SequenceStore.h"
#include "ServerObjects.h"
#include "SqliteStatement.h"

#include <QUuid>

namespace erpdb {

using sql::ColumnInfo;
using sql::DdlDescription;
using sql::ObjectKind;
using sql::OracleType;

namespace {

constexpr QLatin1String kTemporaryKind("GLOBAL TEMPORARY TABLE");

// SQLite keeps each CREATE statement with its first words normalised ("CREATE TABLE",
// "CREATE TRIGGER"): the same statement with TEMP makes the private copy.
QString privateCopyOf(QString createStatement) {
    return createStatement.insert(int(qstrlen("CREATE ")), QStringLiteral("TEMP "));
}

}  // namespace

EngineCatalogue::EngineCatalogue(sqlite3* db, SequenceStore& sequences) : db_(db), sequences_(sequences) {
    createBookkeeping();
    load();
    for (const Relation& relation : std::as_const(relations_))
        if (relation.info.temporary) openPrivateCopy(relation.targetName);
}

void EngineCatalogue::createBookkeeping() {
    SqliteStatement(db_, QStringLiteral("CREATE TABLE IF NOT EXISTS ERPDB_RELATIONS (NAME TEXT PRIMARY KEY,"
                                        " KIND TEXT NOT NULL, TARGET_NAME TEXT NOT NULL)"))
        .run();
    SqliteStatement(db_, QStringLiteral("CREATE TABLE IF NOT EXISTS ERPDB_COLUMNS (RELATION TEXT NOT NULL,"
                                        " POSITION INTEGER NOT NULL, NAME TEXT NOT NULL, TYPE INTEGER NOT NULL,"
                                        " SIZE INTEGER NOT NULL, PRECISION INTEGER NOT NULL, SCALE INTEGER NOT NULL,"
                                        " PRIMARY KEY (RELATION, POSITION))"))
        .run();
    SqliteStatement(db_, QStringLiteral("CREATE TABLE IF NOT EXISTS ERPDB_IDENTITY (IDENTITY TEXT NOT NULL)")).run();
    SqliteStatement(db_, QStringLiteral("CREATE TABLE IF NOT EXISTS ERPDB_SEQUENCES (NAME TEXT PRIMARY KEY,"
                                        " START_WITH INTEGER NOT NULL, INCREMENT_BY INTEGER NOT NULL,"
                                        " MAX_VALUE INTEGER NOT NULL, LAST_USED INTEGER)"))
        .run();
}

// Read first, so opening a file that has its identity writes nothing; the insert keeps
// the identity of whichever opener of a new file came first.
QString EngineCatalogue::identity() {
    const auto stored = [this] {
        SqliteStatement s(db_, QStringLiteral("SELECT IDENTITY FROM ERPDB_IDENTITY"));
        return s.step() ? s.text(0) : QString();
    };
    if (const QString found = stored(); !found.isEmpty()) return found;
    SqliteStatement give(db_, QStringLiteral("INSERT INTO ERPDB_IDENTITY (IDENTITY)"
                                             " SELECT ?1 WHERE NOT EXISTS (SELECT 1 FROM ERPDB_IDENTITY)"));
    give.bind(1, QUuid::createUuid().toString(QUuid::WithoutBraces));
    give.run();
    return stored();
}

QList<SequenceDefinition> EngineCatalogue::sequenceDefinitions() const {
    QList<SequenceDefinition> definitions;
    SqliteStatement s(db_, QStringLiteral("SELECT NAME, START_WITH, INCREMENT_BY, MAX_VALUE, LAST_USED FROM ERPDB_SEQUENCES"));
    while (s.step()) {
        SequenceDefinition& definition = definitions.emplace_back();
        definition.name = s.text(0);
        definition.startWith = s.integer(1);
        definition.incrementBy = s.integer(2);
        definition.maxValue = s.integer(3);
        if (!s.isNull(4)) definition.lastUsed = s.integer(4);
    }
    return definitions;
}

void EngineCatalogue::markUsed(const QString& sequence, qint64 value) {
    SqliteStatement s(db_, QStringLiteral("UPDATE ERPDB_SEQUENCES SET LAST_USED = ?2 WHERE NAME = ?1 AND (LAST_USED IS NULL"
                                          " OR CASE WHEN INCREMENT_BY > 0 THEN ?2 > LAST_USED ELSE ?2 < LAST_USED END)"));
    s.bind(1, sequence);
    s.bind(2, value);
    s.run();
}

void EngineCatalogue::recordSequence(const DdlDescription& ddl, const QString& name) {
    if (ddl.action == DdlDescription::Action::Create) {
        sequences_.create(name, ddl.sequence.start, ddl.sequence.increment, ddl.sequence.maxValue);
        SqliteStatement s(db_, QStringLiteral("INSERT OR REPLACE INTO ERPDB_SEQUENCES (NAME, START_WITH, INCREMENT_BY,"
                                              " MAX_VALUE) VALUES (?1, ?2, ?3, ?4)"));
        s.bind(1, name);
        s.bind(2, ddl.sequence.start);
        s.bind(3, ddl.sequence.increment);
        s.bind(4, ddl.sequence.maxValue);
        s.run();
        return;
    }
    sequences_.drop(name);
    SqliteStatement s(db_, QStringLiteral("DELETE FROM ERPDB_SEQUENCES WHERE NAME = ?1"));
    s.bind(1, name);
    s.run();
}

void EngineCatalogue::load() {
    SqliteStatement relations(db_, QStringLiteral("SELECT NAME, TARGET_NAME, KIND FROM ERPDB_RELATIONS"));
    while (relations.step()) {
        Relation& relation = relations_[relations.text(0)];
        relation.info.name = relations.text(0);
        relation.info.temporary = relations.text(2) == kTemporaryKind;
        relation.targetName = relations.text(1);
    }
    SqliteStatement columns(db_, QStringLiteral("SELECT RELATION, NAME, TYPE, SIZE, PRECISION, SCALE"
                                                " FROM ERPDB_COLUMNS ORDER BY RELATION, POSITION"));
    while (columns.step()) {
        const auto it = relations_.find(columns.text(0));
        if (it == relations_.end()) continue;
        const OracleType type{OracleType::Kind(columns.integer(2)), int(columns.integer(3)), int(columns.integer(4)),
                              int(columns.integer(5))};
        it->info.columns.append(ColumnInfo{columns.text(1), type});
    }
}

const EngineCatalogue::Relation* EngineCatalogue::find(const QString& name) const {
    return sql::findObject(relations_, name);
}

std::optional<sql::RelationInfo> EngineCatalogue::relation(const QString& name) const {
    if (const Relation* relation = find(name)) return relation->info;
    return std::nullopt;
}

std::optional<sql::RoutineInfo> EngineCatalogue::routine(const QString& name) const {
    for (const sql::RoutineInfo& routine : serverRoutines())
        if (routine.name.compare(name, Qt::CaseInsensitive) == 0) return routine;
    return std::nullopt;
}

std::optional<QString> EngineCatalogue::sequence(const QString& name) const {
    const QString key = name.toUpper();
    if (sequences_.exists(key)) return key;
    return std::nullopt;
}

QString EngineCatalogue::targetName(const QString& oracleName) const {
    const Relation* relation = find(oracleName);
    return relation ? relation->targetName : QString();
}

// The shape's table and triggers, made again as TEMP objects of this connection.
void EngineCatalogue::openPrivateCopy(const QString& targetName) {
    QStringList statements;
    SqliteStatement shape(db_, QStringLiteral("SELECT sql FROM main.sqlite_master WHERE tbl_name = ?1 AND sql IS NOT NULL"
                                              " AND type IN ('table', 'trigger') ORDER BY type = 'trigger'"));
    shape.bind(1, targetName);
    while (shape.step()) statements << privateCopyOf(shape.text(0));
    for (const QString& statement : statements) SqliteStatement(db_, statement).run();
}

void EngineCatalogue::makeTemporary(const QString& name) {
    const auto it = relations_.find(name);
    if (it == relations_.end() || it->info.temporary) return;
    SqliteStatement(db_, QStringLiteral("SAVEPOINT ERPDB_MAKE_TEMPORARY")).run();
    try {
        SqliteStatement kind(db_, QStringLiteral("UPDATE ERPDB_RELATIONS SET KIND = ?2 WHERE NAME = ?1"));
        kind.bind(1, name);
        kind.bind(2, kTemporaryKind);
        kind.run();
        SqliteStatement(db_, QStringLiteral("DELETE FROM main.\"%1\"").arg(it->targetName)).run();
        openPrivateCopy(it->targetName);
    } catch (...) {
        SqliteStatement(db_, QStringLiteral("ROLLBACK TO ERPDB_MAKE_TEMPORARY")).run();
        SqliteStatement(db_, QStringLiteral("RELEASE ERPDB_MAKE_TEMPORARY")).run();
        throw;
    }
    SqliteStatement(db_, QStringLiteral("RELEASE ERPDB_MAKE_TEMPORARY")).run();
    it->info.temporary = true;
}

void EngineCatalogue::remember(const QString& name, const QString& kind, const QString& targetName,
                               const QList<ColumnInfo>& columns) {
    SqliteStatement relation(db_, QStringLiteral("INSERT OR REPLACE INTO ERPDB_RELATIONS (NAME, KIND, TARGET_NAME)"
                                                 " VALUES (?1, ?2, ?3)"));
    relation.bind(1, name);
    relation.bind(2, kind);
    relation.bind(3, targetName);
    relation.run();
    for (int position = 0; position < columns.size(); ++position) {
        const ColumnInfo& column = columns[position];
        SqliteStatement s(db_, QStringLiteral("INSERT INTO ERPDB_COLUMNS (RELATION, POSITION, NAME, TYPE, SIZE,"
                                              " PRECISION, SCALE) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"));
        s.bind(1, name);
        s.bind(2, qint64(position));
        s.bind(3, column.name);
        s.bind(4, qint64(column.type.kind));
        s.bind(5, qint64(column.type.size));
        s.bind(6, qint64(column.type.precision));
        s.bind(7, qint64(column.type.scale));
        s.run();
    }
    relations_[name] = Relation{{name, columns, kind == kTemporaryKind}, targetName};
}

void EngineCatalogue::forget(const QString& name) {
    for (const char* sql : {"DELETE FROM ERPDB_COLUMNS WHERE RELATION = ?1", "DELETE FROM ERPDB_RELATIONS WHERE NAME = ?1"}) {
        SqliteStatement s(db_, QString::fromLatin1(sql));
        s.bind(1, name);
        s.run();
    }
    relations_.remove(name);
}

void EngineCatalogue::record(const DdlDescription& ddl) {
    const QString name = ddl.name.toUpper();
    if (ddl.object == ObjectKind::Sequence) return recordSequence(ddl, name);
    if (ddl.object != ObjectKind::Table && ddl.object != ObjectKind::View) return;
    if (ddl.action == DdlDescription::Action::Drop) {
        // The statement dropped this connection's copy, which hid the shape.
        if (const auto it = relations_.constFind(name); it != relations_.constEnd() && it->info.temporary)
            SqliteStatement(db_, QStringLiteral("DROP TABLE main.\"%1\"").arg(it->targetName)).run();
        return forget(name);
    }

    QList<ColumnInfo> columns = ddl.viewColumns;
    if (ddl.object == ObjectKind::Table) {
        columns.clear();
        for (const sql::ColumnDescription& column : ddl.columns) columns.append({column.name, column.type});
    }
    forget(name);
    const QString table = ddl.temporary ? kTemporaryKind : QStringLiteral("TABLE");
    remember(name, ddl.object == ObjectKind::View ? QStringLiteral("VIEW") : table, ddl.targetName, columns);
    if (ddl.temporary) openPrivateCopy(ddl.targetName);
}

}  // namespace erpdb
