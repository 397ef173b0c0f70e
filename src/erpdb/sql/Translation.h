#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "erpdb/sql/Ast.h"
#include "erpdb/sql/OracleType.h"

namespace erpdb::sql {

// The kinds of the values bound to a statement's binds, by upper-case name: Number,
// Varchar2 (a text, and NULL, which Oracle binds as one), Date, Blob.
using BindTypes = QMap<QString, OracleType::Kind>;

enum class StatementKind { Query, Dml, Ddl, Block, SetRole, TransactionControl };

// One statement for the target database and the binds it uses (upper case, in order of
// first occurrence in the Oracle text).
struct TargetStatement {
    QString sql;
    QStringList binds;
};

struct ColumnDescription {
    QString name;
    OracleType type;
    bool notNull = false;
    bool hasDefault = false;
};

struct ConstraintDescription {
    ConstraintDefinition::Kind kind = ConstraintDefinition::PrimaryKey;
    QString name;  // empty when the statement named none
    QStringList columns;
    QString referencedTable;  // full Oracle name
    QStringList referencedColumns;
    OnDelete onDelete = OnDelete::NoAction;
};

struct IndexDescription {
    QString table;  // full Oracle name
    bool unique = false;
};

// What a DDL statement makes or removes, for the engine to record in its catalogue.
// name is the object's Oracle name as written, targetName the target database's name.
struct DdlDescription {
    enum class Action { Create, Drop };
    Action action = Action::Create;
    ObjectKind object = ObjectKind::Table;
    QString name;
    QString targetName;

    QList<ColumnDescription> columns;            // a table's columns
    QList<ConstraintDescription> constraints;    // a table's constraints
    SequenceSettings sequence;                   // CREATE SEQUENCE
    IndexDescription index;                      // CREATE INDEX
    QList<ColumnInfo> viewColumns;               // CREATE VIEW
    bool orReplace = false;                      // CREATE OR REPLACE VIEW
    bool cascadeConstraints = false;             // DROP TABLE ... CASCADE CONSTRAINTS
    bool temporary = false;                      // CREATE GLOBAL TEMPORARY TABLE
};

// The translation of one Oracle statement.
struct Translation {
    StatementKind kind = StatementKind::Query;

    // In order: one for a query, DML or most DDL; a block's statements (a procedure
    // call P(args) as SELECT P(args)); none for a sequence, SET ROLE, COMMIT, ROLLBACK.
    QList<TargetStatement> statements;

    // A query's result columns: Oracle names (unquoted upper case, quoted as written)
    // and Oracle types.
    QList<ColumnInfo> columns;

    // Every bind of the statement, upper case, in order of first occurrence.
    QStringList binds;

    std::optional<DdlDescription> ddl;

    // SET ROLE: the role and the password as written; never cached, never in a message.
    QString role;
    QString password;

    // COMMIT (true) or ROLLBACK (false).
    bool commit = true;
};

}  // namespace erpdb::sql
