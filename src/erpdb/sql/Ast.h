#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <limits>
#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

#include "erpdb/sql/Builtins.h"
#include "erpdb/sql/OracleType.h"
#include "erpdb/sql/SourcePos.h"

// The syntax tree of one Oracle statement. The parser builds it with names as written;
// the resolver binds names to sources, routines and sequences and gives every
// expression its Oracle type; the rewrites then give it Oracle's meaning in terms every
// printer understands. Nodes own their children.

namespace erpdb::sql {

struct Query;
struct Source;
struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

enum class ExprKind {
    Null,
    Number,        // text: the literal as written
    String,        // text: the value
    Bind,          // text: the name, upper case
    Name,          // parts: a dotted name as written, not yet resolved
    Column,        // source + text (the column's name)
    OutputColumn,  // an ORDER BY reference to result column `index` named text
    Unary,         // op (Negate or Plus), args[0]
    Binary,        // op, args[0] and args[1]
    Not,           // args[0]
    IsNull,        // args[0]; negated for IS NOT NULL
    Between,       // args: value, low, high; negated
    Like,          // args: value, pattern [, escape]; negated
    InList,        // args: value, item...; negated
    InQuery,       // args[0] value, query; negated
    Exists,        // query
    Subquery,      // query, a scalar subquery
    Case,          // args: [operand,] (when, then)... [, else]; see hasOperand/hasElse
    Call,          // parts + args as parsed (star for COUNT(*), distinct for aggregates)
    Builtin,       // builtin + args
    Routine,       // a server function: text = its qualified name; args
};

enum class Op {
    Or,
    And,
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    NullSafeEqual,  // equal, and NULL equals NULL (DECODE's matching)
    Add,
    Subtract,
    Multiply,
    Divide,
    Concat,
    Negate,
    Plus,
};

struct Expr {
    ExprKind kind = ExprKind::Null;
    SourcePos pos;
    QString text;
    QStringList parts;
    Op op = Op::Add;
    Builtin builtin = Builtin::Coalesce;
    bool negated = false;
    bool outerJoin = false;   // a column marked with (+)
    bool distinct = false;    // COUNT(DISTINCT x)
    bool star = false;        // COUNT(*)
    bool hasOperand = false;  // CASE x WHEN ...
    bool hasElse = false;
    bool nullSafe = false;    // CASE x WHEN compares with NullSafeEqual (from DECODE)
    int index = 0;
    int depth = 1;            // levels of nesting under this node (a flat list is one)
    int height = 1;           // height of the tree under this node
    std::vector<ExprPtr> args;
    std::unique_ptr<Query> query;
    Source* source = nullptr;
    OracleType type;

    bool isCondition() const;
};

ExprPtr makeExpr(ExprKind kind, const SourcePos& pos, QString text = {});

struct SelectItem {
    ExprPtr expr;              // null for * and t.*
    bool isStar = false;
    QStringList starQualifier; // the t of t.*, empty for a bare *
    QString alias;             // as written (upper case unless quoted), may be empty
    QString text;              // the expression's text, names the column without alias
    SourcePos pos;
};

enum class JoinKind { Comma, Inner, Left, Right, Full, Cross };

struct Source {
    enum Kind { Table, Derived, Dual };

    Kind kind = Table;
    QString name;              // a table's qualified upper-case name as written
    std::unique_ptr<Query> query;
    QString alias;
    JoinKind join = JoinKind::Comma;  // how it joins the sources before it
    ExprPtr on;
    SourcePos pos;

    // After resolution: name is a table's name as the catalogue knows it, writtenName
    // the name as the statement wrote it; columns are the source's columns.
    QString writtenName;
    QList<ColumnInfo> columns;
};
using SourcePtr = std::unique_ptr<Source>;

struct OrderItem {
    enum Nulls { NullsDefault, NullsFirst, NullsLast };
    ExprPtr expr;
    bool descending = false;
    Nulls nulls = NullsDefault;
};

struct Select {
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<SourcePtr> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
};

enum class SetOp { UnionAll, Union, Minus, Intersect };

// A query: one SELECT block, or a set operation of two queries; either with an ORDER BY.
struct Query {
    std::unique_ptr<Select> select;
    SetOp setOp = SetOp::UnionAll;
    std::unique_ptr<Query> left;
    std::unique_ptr<Query> right;
    std::vector<OrderItem> orderBy;
    SourcePos pos;
    QList<ColumnInfo> columns;  // the result columns, after resolution

    bool isSetOperation() const { return !select; }
};

struct SelectStatement {
    std::unique_ptr<Query> query;
};

struct NamedColumn {
    QString name;
    SourcePos pos;
};

struct InsertStatement {
    SourcePtr target;
    std::vector<NamedColumn> columns;  // empty: all columns of the table, in order
    std::vector<ExprPtr> values;
    std::unique_ptr<Query> query;      // INSERT ... SELECT
};

struct Assignment {
    NamedColumn column;
    ExprPtr value;
};

struct UpdateStatement {
    SourcePtr target;
    std::vector<Assignment> assignments;
    ExprPtr where;
};

struct DeleteStatement {
    SourcePtr target;
    ExprPtr where;
};

// A procedure call of a block: P; or P(args); the name resolves to a server procedure.
struct CallStatement {
    QString name;
    std::vector<ExprPtr> args;
    SourcePos pos;
};

struct SetRoleStatement {
    QString role;
    QString password;
};

struct TransactionStatement {
    bool commit = true;
};

struct ColumnDefinition {
    NamedColumn column;
    OracleType type;
    ExprPtr defaultValue;
    bool notNull = false;
};

enum class OnDelete { NoAction, Cascade, SetNull };

struct ConstraintDefinition {
    enum Kind { PrimaryKey, Unique, ForeignKey, Check };
    Kind kind = PrimaryKey;
    QString name;
    std::vector<NamedColumn> columns;
    QString referencedTable;
    std::vector<NamedColumn> referencedColumns;
    OnDelete onDelete = OnDelete::NoAction;
    ExprPtr check;
    SourcePos pos;
};

struct CreateTableStatement {
    QString name;
    SourcePos pos;
    bool temporary = false;  // GLOBAL TEMPORARY ... ON COMMIT PRESERVE ROWS
    std::vector<ColumnDefinition> columns;
    std::vector<ConstraintDefinition> constraints;
    SourcePtr self;  // the table as a source, for the names in CHECK conditions
};

struct IndexKey {
    ExprPtr expr;
    bool descending = false;
};

struct CreateIndexStatement {
    QString name;
    bool unique = false;
    SourcePtr table;
    std::vector<IndexKey> keys;
};

struct SequenceSettings {
    qint64 start = 1;
    qint64 increment = 1;
    qint64 minValue = 1;
    qint64 maxValue = std::numeric_limits<qint64>::max();
    int cache = 20;
    bool cycle = false;
};

struct CreateSequenceStatement {
    QString name;
    SequenceSettings settings;
};

struct CreateViewStatement {
    QString name;
    bool orReplace = false;
    std::vector<NamedColumn> columnNames;
    std::unique_ptr<Query> query;
};

enum class ObjectKind { Table, Sequence, Index, View };

struct DropStatement {
    ObjectKind object = ObjectKind::Table;
    QString name;
    SourcePos pos;
    bool cascadeConstraints = false;
};

struct Statement;

// BEGIN ... END; holding procedure calls and DML, run in order.
struct BlockStatement {
    std::vector<Statement> statements;
};

struct Statement {
    using Node = std::variant<SelectStatement, InsertStatement, UpdateStatement, DeleteStatement, CallStatement,
                              BlockStatement, SetRoleStatement, TransactionStatement, CreateTableStatement,
                              CreateIndexStatement, CreateSequenceStatement, CreateViewStatement, DropStatement>;

    Statement() = default;
    template <typename T, typename = std::enable_if_t<std::is_constructible_v<Node, T&&>>>
    Statement(T&& statement) : node(std::forward<T>(statement)) {}

    Node node;
    QStringList binds;  // bind names, upper case, in order of first occurrence
};

// A qualified name in the form the catalogue and the printers use: parts joined by '.'.
QString joinName(const QStringList& parts);

}  // namespace erpdb::sql
