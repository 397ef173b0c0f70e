#pragma once

#include "erpdb/sql/Catalogue.h"
#include "erpdb/sql/Translation.h"

#include <QHash>

namespace db {
class Connection;
}

namespace erpdb::postgres {

// The translator's catalogue on the shared server: the tables and views with their Oracle
// types and the sequences, kept in the engine's bookkeeping tables on the server
// (talix_engine.relations, .columns, .sequences) so that every workstation reads the same
// types; the ERP's server objects, which the server holds as functions.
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

    // The bookkeeping tables, made once on an empty database.
    static QStringList bookkeepingStatements();

private:
    void load();
    void exec(const QString& sql, const QVariantMap& binds = {});

    db::Connection& native_;
    QHash<QString, sql::RelationInfo> relations_;  // by full upper-case Oracle name
    QHash<QString, QString> sequences_;            // full upper-case Oracle name
};

}  // namespace erpdb::postgres
