/*
 * Keeps a record, in tables on the server, of which relations, columns and sequences exist in
 * their Oracle form, and answers name lookups from an in-memory copy of it. load() fills the maps
 * that relation() and sequence() read; record() writes a DDL statement's effect to the tables and
 * then loads again, so tables and maps agree. Routines come from the built-in list instead.
 * Temporary tables are recorded under their permanent name but answered under the name of a
 * per-session copy, which openPrivateCopies() has to create before a statement uses it. The
 * bookkeeping statements must have run before record() is called.
 */
#include "ServerCatalogue.h"

#include "erpdb/engine/ServerObjects.h"
#include "erpdb/sql/PostgresPrinter.h"
#include "platform/dataset/db/Connection.h"

namespace erpdb::postgres {
namespace {

using sql::ColumnInfo;
using sql::DdlDescription;
using sql::ObjectKind;
using sql::OracleType;

QString engineTable(const char* name) { return QLatin1String(sql::kEngineSchema) + u'.' + QLatin1String(name); }

}  // namespace

// Fills the maps but creates no private copies: relation() already answers with PG_TEMP names at
// this point, so a new session also needs openPrivateCopies().
ServerCatalogue::ServerCatalogue(db::Connection& native) : native_(native) { load(); }

// The order matters: the schema comes first, and relations precedes columns, which refers to it.
// ON DELETE CASCADE lets record() drop a relation's columns by deleting its one row. load() tests
// for the columns table alone and then reads sequences too, so the list has to run to its end.
QStringList ServerCatalogue::bookkeepingStatements() {
    return {
        QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(QLatin1String(sql::kEngineSchema)),
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (name text PRIMARY KEY, kind text NOT NULL, temporary boolean NOT NULL)")
            .arg(engineTable("relations")),
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (relation text NOT NULL REFERENCES %2 ON DELETE CASCADE,"
                       " position integer NOT NULL, name text NOT NULL, type integer NOT NULL, size integer NOT NULL,"
                       " precision integer NOT NULL, scale integer NOT NULL, PRIMARY KEY (relation, position))")
            .arg(engineTable("columns"), engineTable("relations")),
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (name text PRIMARY KEY)").arg(engineTable("sequences")),
    };
}

// A database without the engine's bookkeeping (a new one, before its schema is made)
// has no objects yet.
void ServerCatalogue::load() {
    relations_.clear();
    sequences_.clear();
    // to_regclass gives NULL for a missing table instead of raising an error, so a new database
    // ends here with empty maps.
    if (!db::scalar(native_, QStringLiteral("SELECT to_regclass('%1') IS NOT NULL").arg(engineTable("columns"))).toBool()) return;
    const auto relations = native_.prepare(QStringLiteral("SELECT name, temporary FROM %1").arg(engineTable("relations")));
    relations->execute();
    while (relations->next()) {
        const QString name = relations->value(0).toString();
        relations_.insert(name, {name, {}, relations->value(1).toBool()});
    }
    const auto columns = native_.prepare(QStringLiteral("SELECT relation, name, type, size, precision, scale FROM %1"
                                                        " ORDER BY relation, position")
                                             .arg(engineTable("columns")));
    columns->execute();
    while (columns->next()) {
        const auto it = relations_.find(columns->value(0).toString());
        // The relations were read by an earlier query, so a relation that another session recorded
        // in between can have column rows here without an entry in the map.
        if (it == relations_.end()) continue;
        // The kind is stored as the enum's number, so renumbering OracleType::Kind would change
        // the meaning of rows already written.
        const OracleType type{OracleType::Kind(columns->value(2).toInt()), columns->value(3).toInt(),
                              columns->value(4).toInt(), columns->value(5).toInt()};
        it->columns.append(ColumnInfo{columns->value(1).toString(), type});
    }
    const auto sequences = native_.prepare(QStringLiteral("SELECT name FROM %1").arg(engineTable("sequences")));
    sequences->execute();
    while (sequences->next()) sequences_.insert(sequences->value(0).toString(), sequences->value(0).toString());
}

namespace {

// The name of a session's copy of a temporary table: one name per table across schemas.
QString privateCopyName(const QString& oracleName) {
    // SALES.ORDERS becomes PG_TEMP.SALES__ORDERS; keeping the schema in the name separates it from
    // the ORDERS of another schema.
    return QStringLiteral("PG_TEMP.") + QString(oracleName).replace(u'.', QLatin1String("__"));
}

}  // namespace

std::optional<sql::RelationInfo> ServerCatalogue::relation(const QString& name) const {
    const sql::RelationInfo* relation = sql::findObject(relations_, name);
    if (!relation) return std::nullopt;
    // The rename is made on a copy, because the map must keep the permanent name that
    // openPrivateCopies() uses as the source of LIKE.
    sql::RelationInfo info = *relation;
    if (info.temporary) info.name = privateCopyName(info.name);
    return info;
}

// Can be called repeatedly: names already in privateCopies_ are skipped, and a name is added after
// its CREATE has succeeded, so a failed one is tried again on the next call.
void ServerCatalogue::openPrivateCopies() {
    sql::PostgresPrinter printer;
    for (const sql::RelationInfo& relation : std::as_const(relations_)) {
        if (!relation.temporary || privateCopies_.contains(relation.name)) continue;
        db::execute(native_, QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS %1 (LIKE %2 INCLUDING DEFAULTS INCLUDING CONSTRAINTS)")
                 .arg(printer.objectName(privateCopyName(relation.name)), printer.objectName(relation.name)));
        privateCopies_.insert(relation.name);
    }
}

// The ERP's objects as the embedded engine knows them; a lookup's row form is a function
// of the lookup's schema on the server.
std::optional<sql::RoutineInfo> ServerCatalogue::routine(const QString& name) const {
    // Each routine is taken by value because rowForm is filled in before it is returned. The whole
    // name must match apart from case; a lookup A.FIND gets the row form A.FIND__ROW.
    for (sql::RoutineInfo routine : serverRoutines()) {
        if (routine.name.compare(name, Qt::CaseInsensitive) != 0) continue;
        if (routine.lookup) routine.lookup->rowForm = routine.name + QStringLiteral("__ROW");
        return routine;
    }
    return std::nullopt;
}

std::optional<QString> ServerCatalogue::sequence(const QString& name) const {
    if (const QString* sequence = sql::findObject(sequences_, name)) return *sequence;
    return std::nullopt;
}

// Call it after the DDL itself has run, since openPrivateCopies() at the end builds the copy of a
// new temporary table from the real one. Any action other than Create removes the entry. No
// transaction is opened here, so the caller decides whether the deletes and inserts take effect
// together.
void ServerCatalogue::record(const DdlDescription& ddl) {
    const QString name = ddl.name.toUpper();
    const bool create = ddl.action == DdlDescription::Action::Create;
    switch (ddl.object) {
    case ObjectKind::Index: return;
    case ObjectKind::Sequence:
        db::execute(native_, create ? QStringLiteral("INSERT INTO %1 (name) VALUES (:name)").arg(engineTable("sequences"))
                    : QStringLiteral("DELETE FROM %1 WHERE name = :name").arg(engineTable("sequences")),
             {{QStringLiteral("name"), name}});
        break;
    case ObjectKind::Table:
    case ObjectKind::View: {
        // Deleting first also on Create lets a replaced view or table be recorded again without
        // violating the primary key; its old column rows go with it through the cascade.
        db::execute(native_, QStringLiteral("DELETE FROM %1 WHERE name = :name").arg(engineTable("relations")), {{QStringLiteral("name"), name}});
        if (!create) break;
        // The flag is bound as 0 or 1 and compared with 0 to give the boolean the column needs.
        // This row must precede the column rows, whose foreign key refers to it.
        db::execute(native_, QStringLiteral("INSERT INTO %1 (name, kind, temporary) VALUES (:name, :kind, CAST(:temporary AS integer) <> 0)").arg(engineTable("relations")),
             {{QStringLiteral("name"), name},
              {QStringLiteral("kind"), ddl.object == ObjectKind::View ? QStringLiteral("VIEW") : QStringLiteral("TABLE")},
              {QStringLiteral("temporary"), int(ddl.temporary)}});
        QList<ColumnInfo> columns = ddl.viewColumns;
        for (const sql::ColumnDescription& column : ddl.columns) columns.append({column.name, column.type});
        // Positions count from 0 in declaration order, and load() sorts by them to restore that
        // order.
        for (int position = 0; position < columns.size(); ++position) {
            const OracleType& type = columns[position].type;
            db::execute(native_, QStringLiteral("INSERT INTO %1 (relation, position, name, type, size, precision, scale)"
                                " VALUES (:relation, :position, :name, :type, :size, :precision, :scale)")
                     .arg(engineTable("columns")),
                 {{QStringLiteral("relation"), name}, {QStringLiteral("position"), position},
                  {QStringLiteral("name"), columns[position].name}, {QStringLiteral("type"), int(type.kind)},
                  {QStringLiteral("size"), type.size}, {QStringLiteral("precision"), type.precision},
                  {QStringLiteral("scale"), type.scale}});
        }
        break;
    }
    }
    load();
    openPrivateCopies();
}


}  // namespace erpdb::postgres
