#pragma once

#include "SequenceStore.h"
#include "erpdb/sql/Catalogue.h"
#include "erpdb/sql/Translation.h"

#include <QHash>

struct sqlite3;

namespace erpdb {

// The engine's answer to the translator: the tables and views of the database with their
// Oracle types, the server objects, the sequences. Tables and views are kept in two
// bookkeeping tables of the database file itself (ERPDB_RELATIONS, ERPDB_COLUMNS), so
// that a file knows its Oracle types when it is opened again. The file also keeps its
// identity (ERPDB_IDENTITY), which its sequences file carries as well, and its sequences
// with the last value of each that its data may hold (ERPDB_SEQUENCES).
//
// A global temporary table is private to each connection, as it is to each session on the
// server: the file holds its shape (the table with its column-limit triggers, never
// written), and every connection makes its own TEMP copy of that shape when it opens. SQLite
// finds a TEMP table before a main one of the same name, so the statements the translator
// prints reach the private copy without knowing it is one.
class EngineCatalogue : public sql::Catalogue {
public:
    // Loads the catalogue and makes this connection's copies of the temporary tables.
    EngineCatalogue(sqlite3* db, SequenceStore& sequences);

    std::optional<sql::RelationInfo> relation(const QString& name) const override;
    std::optional<sql::RoutineInfo> routine(const QString& name) const override;
    std::optional<QString> sequence(const QString& name) const override;

    // Records what a DDL statement made or removed, inside the statement's transaction.
    void record(const sql::DdlDescription& ddl);
    // The SQLite name of a table, for the engine's own use (foreign keys of a table).
    QString targetName(const QString& oracleName) const;
    // Turns a plain table into a global temporary one, for a file made before the table
    // was declared so. The rows it held belonged to no session still open: they go.
    void makeTemporary(const QString& name);

    // The database's identity; a file that has none yet (a new one) is given one.
    QString identity();
    QList<SequenceDefinition> sequenceDefinitions() const;
    // Notes, in the running write, that the data may now hold this value of the sequence.
    void markUsed(const QString& sequence, qint64 value);

private:
    struct Relation {
        sql::RelationInfo info;
        QString targetName;
    };
    void createBookkeeping();
    void load();
    void openPrivateCopy(const QString& targetName);
    const Relation* find(const QString& name) const;
    void remember(const QString& name, const QString& kind, const QString& targetName, const QList<sql::ColumnInfo>& columns);
    void forget(const QString& name);
    void recordSequence(const sql::DdlDescription& ddl, const QString& name);

    sqlite3* db_;
    SequenceStore& sequences_;
    QHash<QString, Relation> relations_;  // by full upper-case name
};

}  // namespace erpdb
