#pragma once

#include "erpdb/sql/Catalogue.h"
#include "erpdb/sql/Translation.h"

#include <QHash>
#include <QSet>

namespace db {
class Connection;
}

namespace erpdb::postgres {

// The translator's catalogue on the shared server: the tables and views with their Oracle
// types and the sequences, kept in the engine's bookkeeping tables on the server
// (talix_engine.relations, .columns, .sequences) so that every workstation reads the same
// types; the ERP's server objects, which the server holds as functions.
//
// A global temporary table is private to each session, as on Oracle: the server holds its
// shape as a table never written, and every session makes its own temporary copy of that
// shape (openPrivateCopies). The catalogue answers the copy's name (in pg_temp, the
// session's own schema), so statements reach the private copy without knowing it is one.
class ServerCatalogue : public sql::Catalogue {
public:
    // Reads the bookkeeping through the native connection; an empty database has none yet.
    explicit ServerCatalogue(db::Connection& native);

    std::optional<sql::RelationInfo> relation(const QString& name) const override;
    std::optional<sql::RoutineInfo> routine(const QString& name) const override;
    std::optional<QString> sequence(const QString& name) const override;

    // Records what a DDL statement made or removed, in the statement's transaction.
    void record(const sql::DdlDescription& ddl);

    void reload() { load(); }

    // Makes this session's copies of the temporary tables it has not made yet.
    void openPrivateCopies();

    // The bookkeeping tables, made once on an empty database.
    static QStringList bookkeepingStatements();

private:
    void load();

    db::Connection& native_;
    QHash<QString, sql::RelationInfo> relations_;  // by full upper-case Oracle name
    QHash<QString, QString> sequences_;            // full upper-case Oracle name
    QSet<QString> privateCopies_;                  // the temporary tables copied for this session
};

}  // namespace erpdb::postgres
