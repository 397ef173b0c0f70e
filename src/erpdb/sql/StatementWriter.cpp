#include "erpdb/sql/StatementWriter.h"

#include <functional>
#include <type_traits>
#include <utility>

#include "erpdb/sql/SqlError.h"

namespace erpdb::sql {

namespace {

const char* operatorText(Op op) {
    switch (op) {
    case Op::Or: return " OR ";
    case Op::And: return " AND ";
    case Op::Equal: return " = ";
    case Op::NotEqual: return " <> ";
    case Op::Less: return " < ";
    case Op::LessEqual: return " <= ";
    case Op::Greater: return " > ";
    case Op::GreaterEqual: return " >= ";
    case Op::Add: return " + ";
    case Op::Subtract: return " - ";
    case Op::Multiply: return " * ";
    default: return " ";
    }
}

QString setOperator(SetOp op) {
    switch (op) {
    case SetOp::UnionAll: return QStringLiteral(" UNION ALL ");
    case SetOp::Union: return QStringLiteral(" UNION ");
    case SetOp::Minus: return QStringLiteral(" EXCEPT ");
    case SetOp::Intersect: return QStringLiteral(" INTERSECT ");
    }
    return {};
}

QString joinText(JoinKind join) {
    switch (join) {
    case JoinKind::Comma: return QStringLiteral(", ");
    case JoinKind::Inner: return QStringLiteral(" JOIN ");
    case JoinKind::Left: return QStringLiteral(" LEFT JOIN ");
    case JoinKind::Right: return QStringLiteral(" RIGHT JOIN ");
    case JoinKind::Full: return QStringLiteral(" FULL JOIN ");
    case JoinKind::Cross: return QStringLiteral(" CROSS JOIN ");
    }
    return {};
}

}  // namespace

void checkNoNul(const QString& text) {
    if (text.contains(QChar(0)))
        raise(OraCode::InvalidCharacter);
}

QString quoteIdentifier(const QString& name) {
    checkNoNul(name);
    return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"';
}

QString quoteString(const QString& text) {
    checkNoNul(text);
    return u'\'' + QString(text).replace(u'\'', QLatin1String("''")) + u'\'';
}


QStringList StatementWriter::print(const Statement& statement) {
    return std::visit(
        [&](const auto& node) -> QStringList {
            using T = std::decay_t<decltype(node)>;
            if constexpr (std::is_same_v<T, SelectStatement>) {
                return {text([&] { query(*node.query); })};
            } else if constexpr (std::is_same_v<T, InsertStatement>) {
                return {text([&] { insert(node); })};
            } else if constexpr (std::is_same_v<T, UpdateStatement>) {
                return {text([&] { update(node); })};
            } else if constexpr (std::is_same_v<T, DeleteStatement>) {
                return {text([&] { remove(node); })};
            } else if constexpr (std::is_same_v<T, CallStatement>) {
                return {text([&] { call(node); })};
            } else if constexpr (std::is_same_v<T, BlockStatement>) {
                QStringList statements;
                for (const Statement& inner : node.statements)
                    statements += print(inner);
                return statements;
            } else if constexpr (std::is_same_v<T, CreateTableStatement>) {
                return prepareToCreate(node.name) + QStringList{text([&] { createTable(node); })};
            } else if constexpr (std::is_same_v<T, CreateIndexStatement>) {
                return {text([&] { createIndex(node); })};
            } else if constexpr (std::is_same_v<T, CreateViewStatement>) {
                return prepareToCreate(node.name) + createView(node);
            } else if constexpr (std::is_same_v<T, CreateSequenceStatement>) {
                const QStringList statements = createSequence(node);
                return statements.isEmpty() ? statements : prepareToCreate(node.name) + statements;
            } else if constexpr (std::is_same_v<T, DropStatement>) {
                return drop(node);
            } else {
                return {};  // SET ROLE, COMMIT, ROLLBACK: the connection's own business
            }
        },
        statement.node);
}

// One statement's text, written from a clean state.
QString StatementWriter::text(const std::function<void()>& write) {
    out.clear();
    qualifyColumns_ = true;
    derivedNames_.clear();
    write();
    return std::exchange(out, QString());
}

QStringList StatementWriter::createView(const CreateViewStatement& view) {
    const QString name = objectName(view.name);
    QStringList statements;
    if (view.orReplace)
        statements.append(QStringLiteral("DROP VIEW IF EXISTS ") + name);
    statements.append(text([&] {
        out = QStringLiteral("CREATE VIEW ") + name + QStringLiteral(" AS ");
        query(*view.query);
    }));
    return statements;
}

QStringList StatementWriter::drop(const DropStatement& drop) {
    const QString name = objectName(drop.name);
    switch (drop.object) {
    case ObjectKind::Table: return {dropTable(drop)};
    case ObjectKind::View: return {QStringLiteral("DROP VIEW ") + name};
    case ObjectKind::Index: return {QStringLiteral("DROP INDEX ") + name};
    case ObjectKind::Sequence: return dropSequence(drop.name);
    }
    return {};
}

QString StatementWriter::dropTable(const DropStatement& drop) const {
    return QStringLiteral("DROP TABLE ") + objectName(drop.name);
}

QString StatementWriter::identifier(const QString& name) const { return quoteIdentifier(name); }

int StatementWriter::precedence(const Expr& expr) const {
    if (printsAsCall(expr))
        return Atom;
    switch (expr.kind) {
    case ExprKind::Binary:
        switch (expr.op) {
        case Op::Or: return OrLevel;
        case Op::And: return AndLevel;
        case Op::Add:
        case Op::Subtract: return AdditiveLevel;
        case Op::Multiply: return MultiplicativeLevel;
        case Op::Concat: return Atom;  // printed as a function call
        default: return ComparisonLevel;
        }
    case ExprKind::Not: return NotLevel;
    case ExprKind::IsNull:
    case ExprKind::Between:
    case ExprKind::Like:
    case ExprKind::InList:
    case ExprKind::InQuery: return ComparisonLevel;
    case ExprKind::Unary: return UnaryLevel;
    default: return Atom;
    }
}

void StatementWriter::query(const Query& query) {
    if (query.isSetOperation()) {
        branch(*query.left, false);
        out += setOperator(query.setOp);
        branch(*query.right, true);
    } else {
        select(*query.select, query.columns);
    }
    orderBy(query.orderBy);
}

void StatementWriter::insert(const InsertStatement& insert) {
    out += QStringLiteral("INSERT INTO ") + objectName(insert.target->name) + QStringLiteral(" (");
    for (size_t i = 0; i < insert.columns.size(); ++i)
        out += (i ? QStringLiteral(", ") : QString()) + identifier(insert.columns[i].name);
    out += QStringLiteral(") ");
    if (insert.query) {
        query(*insert.query);
        return;
    }
    out += QStringLiteral("VALUES (");
    list(insert.values);
    out += u')';
}

void StatementWriter::update(const UpdateStatement& update) {
    out += QStringLiteral("UPDATE ") + table(*update.target) + QStringLiteral(" SET ");
    for (size_t i = 0; i < update.assignments.size(); ++i) {
        const Assignment& assignment = update.assignments[i];
        out += (i ? QStringLiteral(", ") : QString()) + identifier(assignment.column.name) + QStringLiteral(" = ");
        expr(*assignment.value);
    }
    where(update.where);
}

void StatementWriter::remove(const DeleteStatement& remove) {
    out += QStringLiteral("DELETE FROM ") + table(*remove.target);
    where(remove.where);
}

void StatementWriter::call(const CallStatement& call) {
    out += QStringLiteral("SELECT ");
    function(objectName(call.name), call.args);
}

void StatementWriter::createTable(const CreateTableStatement& table) {
    qualifyColumns_ = false;
    out += QStringLiteral("CREATE TABLE ") + objectName(table.name) + QStringLiteral(" (");
    bool first = true;
    for (const ColumnDefinition& column : table.columns) {
        separate(first);
        out += identifier(column.column.name) + u' ' + columnType(column.type);
        if (column.notNull)
            out += QStringLiteral(" NOT NULL");
        if (column.defaultValue) {
            out += QStringLiteral(" DEFAULT (");
            expr(*column.defaultValue);
            out += u')';
        }
    }
    for (const ConstraintDefinition& constraint : table.constraints) {
        separate(first);
        tableConstraint(constraint);
    }
    out += u')';
}

void StatementWriter::createIndex(const CreateIndexStatement& index) {
    qualifyColumns_ = false;
    out += QStringLiteral("CREATE ") + (index.unique ? QStringLiteral("UNIQUE ") : QString()) +
           QStringLiteral("INDEX ") + newIndexName(index.name) + QStringLiteral(" ON ") +
           objectName(index.table->name) + QStringLiteral(" (");
    bool first = true;
    for (const IndexKey& key : index.keys) {
        separate(first);
        expr(*key.expr);
        if (key.descending)
            out += QStringLiteral(" DESC");
    }
    out += u')';
}


// Not every dialect takes parentheses around the members of a compound SELECT, so a
// member that Oracle groups (a set operation on the right, an ordered one) is read
// through an inline view.
void StatementWriter::branch(const Query& member, bool right) {
    const bool grouped = !member.orderBy.empty() || (right && member.isSetOperation());
    if (!grouped) {
        query(member);
        return;
    }
    out += QStringLiteral("SELECT * FROM (");
    query(member);
    out += QStringLiteral(") AS ") + derivedName(&member);
}

void StatementWriter::select(const Select& select, const QList<ColumnInfo>& columns) {
    out += select.distinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ");
    for (size_t i = 0; i < select.items.size(); ++i) {
        if (i)
            out += QStringLiteral(", ");
        expr(*select.items[i].expr);
        out += QStringLiteral(" AS ") + identifier(columns[static_cast<qsizetype>(i)].name);
    }
    out += QStringLiteral(" FROM ");
    for (size_t i = 0; i < select.from.size(); ++i)
        source(*select.from[i], i == 0);
    where(select.where);
    for (size_t i = 0; i < select.groupBy.size(); ++i) {
        out += i ? QStringLiteral(", ") : QStringLiteral(" GROUP BY ");
        groupKey(*select.groupBy[i]);
    }
    if (select.having) {
        out += QStringLiteral(" HAVING ");
        expr(*select.having);
    }
}

// A target may read GROUP BY 2 as the second result column; in Oracle it is the
// constant 2, which forms one group.
void StatementWriter::groupKey(const Expr& key) {
    expr(key);
    if (key.kind == ExprKind::Number)
        out += QStringLiteral(" + 0");
}

void StatementWriter::source(const Source& source, bool first) {
    if (!first)
        out += source.join == JoinKind::Comma ? commaJoin() : joinText(source.join);
    switch (source.kind) {
    case Source::Table:
        out += table(source);
        break;
    case Source::Dual:
        out += QStringLiteral("(SELECT 'X' AS ") + identifier(QStringLiteral("DUMMY")) + QStringLiteral(") AS ") + qualifier(source);
        break;
    case Source::Derived:
        out += u'(';
        query(*source.query);
        out += QStringLiteral(") AS ") + qualifier(source);
        break;
    }
    if (source.on) {
        out += QStringLiteral(" ON ");
        expr(*source.on);
    }
}


QString StatementWriter::table(const Source& source) const {
    const QString name = objectName(source.name);
    return source.alias.isEmpty() ? name : name + QStringLiteral(" AS ") + identifier(source.alias);
}

// The name a source's columns are qualified with, quoted.
QString StatementWriter::qualifier(const Source& source) {
    if (!source.alias.isEmpty())
        return identifier(source.alias);
    switch (source.kind) {
    case Source::Table: return objectName(source.name);
    case Source::Dual: return identifier(QStringLiteral("DUAL"));
    case Source::Derived: break;
    }
    return derivedName(&source);
}

// An inline view without alias (or a grouped member of a set operation) is given one.
QString StatementWriter::derivedName(const void* node) {
    QString& name = derivedNames_[node];
    if (name.isEmpty())
        name = quoteIdentifier(QStringLiteral("_v%1").arg(derivedNames_.size()));
    return name;
}

void StatementWriter::where(const ExprPtr& condition) {
    if (!condition)
        return;
    out += QStringLiteral(" WHERE ");
    expr(*condition);
}

void StatementWriter::orderBy(const std::vector<OrderItem>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        out += i ? QStringLiteral(", ") : QStringLiteral(" ORDER BY ");
        const OrderItem& item = items[i];
        expr(*item.expr);
        if (item.descending)
            out += QStringLiteral(" DESC");
        if (item.nulls != OrderItem::NullsDefault)
            out += item.nulls == OrderItem::NullsFirst ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST");
    }
}

void StatementWriter::tableConstraint(const ConstraintDefinition& constraint) {
    if (!constraint.name.isEmpty())
        out += QStringLiteral("CONSTRAINT ") + identifier(constraint.name) + u' ';
    switch (constraint.kind) {
    case ConstraintDefinition::PrimaryKey:
        out += QStringLiteral("PRIMARY KEY ") + columnList(constraint.columns);
        break;
    case ConstraintDefinition::Unique:
        out += QStringLiteral("UNIQUE ") + columnList(constraint.columns);
        break;
    case ConstraintDefinition::ForeignKey:
        out += QStringLiteral("FOREIGN KEY ") + columnList(constraint.columns) + QStringLiteral(" REFERENCES ") +
               objectName(constraint.referencedTable);
        if (!constraint.referencedColumns.empty())
            out += u' ' + columnList(constraint.referencedColumns);
        if (constraint.onDelete == OnDelete::Cascade)
            out += QStringLiteral(" ON DELETE CASCADE");
        else if (constraint.onDelete == OnDelete::SetNull)
            out += QStringLiteral(" ON DELETE SET NULL");
        break;
    case ConstraintDefinition::Check:
        out += QStringLiteral("CHECK (");
        expr(*constraint.check);
        out += u')';
        break;
    }
}

QString StatementWriter::columnList(const std::vector<NamedColumn>& columns) const {
    QStringList names;
    for (const NamedColumn& column : columns)
        names.append(identifier(column.name));
    return u'(' + names.join(QLatin1String(", ")) + u')';
}

void StatementWriter::separate(bool& first) {
    if (!first)
        out += QStringLiteral(", ");
    first = false;
}

// ---------------------------------------------------------------- expressions

void StatementWriter::expr(const Expr& expr, int minimum) {
    const bool parenthesise = precedence(expr) < minimum;
    if (parenthesise)
        out += u'(';
    body(expr);
    if (parenthesise)
        out += u')';
}

void StatementWriter::body(const Expr& e) {
    switch (e.kind) {
    case ExprKind::Null: out += QStringLiteral("NULL"); return;
    case ExprKind::Number: number(e); return;
    case ExprKind::String: out += quoteString(e.text); return;
    case ExprKind::Bind: bind(e); return;
    case ExprKind::Column: column(e); return;
    case ExprKind::OutputColumn: out += QString::number(e.index + 1); return;
    case ExprKind::Unary: unary(e); return;
    case ExprKind::Binary: binary(e); return;
    case ExprKind::Not:
        out += QStringLiteral("NOT ");
        expr(*e.args[0], ComparisonLevel);
        return;
    case ExprKind::IsNull:
        expr(*e.args[0], ComparisonOperand);
        out += e.negated ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL");
        return;
    case ExprKind::Between: between(e); return;
    case ExprKind::Like: like(e); return;
    case ExprKind::InList:
    case ExprKind::InQuery: in(e); return;
    case ExprKind::Exists:
        out += QStringLiteral("EXISTS ");
        subquery(*e.query);
        return;
    case ExprKind::Subquery: subquery(*e.query); return;
    case ExprKind::Case: caseExpr(e); return;
    case ExprKind::Builtin:
        // GREATEST and LEAST of one value are that value; a dialect's max() of one argument
        // would aggregate.
        if ((e.builtin == Builtin::Greatest || e.builtin == Builtin::Least) && e.args.size() == 1)
            expr(*e.args[0], Atom);
        else
            builtin(e);
        return;
    case ExprKind::Routine: function(objectName(e.text), e.args); return;
    case ExprKind::Name:
    case ExprKind::Call: break;
    }
    raise(OraCode::InvalidStatement, &e.pos);  // an unresolved name never reaches a printer
}

void StatementWriter::column(const Expr& e) {
    if (qualifyColumns_)
        out += qualifier(*e.source) + u'.';
    out += identifier(e.text);
}

void StatementWriter::unary(const Expr& e) {
    if (arithmeticCall(e))
        return;
    const Expr& operand = *e.args[0];
    if (e.op == Op::Negate)
        out += u'-';
    // "--" would start a comment
    expr(operand, operand.kind == ExprKind::Unary ? Atom : UnaryLevel);
}

void StatementWriter::binary(const Expr& e) {
    if (arithmeticCall(e))
        return;
    if (e.op == Op::Concat) {
        std::vector<const Expr*> operands;
        concatOperands(e, operands);
        concatenation(operands);
        return;
    }
    if (e.op == Op::NullSafeEqual) {
        expr(*e.args[0], ComparisonOperand);
        out += nullSafeEqual();
        expr(*e.args[1], ComparisonOperand);
        return;
    }
    const int own = precedence(e);
    const bool comparison = own == ComparisonLevel;
    expr(*e.args[0], comparison ? ComparisonOperand : own);
    out += QLatin1String(operatorText(e.op));
    expr(*e.args[1], comparison ? ComparisonOperand : own + 1);
}

// a || b || c is one call with every operand, not one call per ||.
void StatementWriter::concatOperands(const Expr& e, std::vector<const Expr*>& operands) {
    for (const ExprPtr& operand : e.args) {
        if (operand->kind == ExprKind::Binary && operand->op == Op::Concat)
            concatOperands(*operand, operands);
        else
            operands.push_back(operand.get());
    }
}


void StatementWriter::chainCall(const QString& name, size_t count, const std::function<void(size_t)>& operand) {
    constexpr size_t kMostArguments = 100;
    out += name + u'(';
    const size_t first = count > kMostArguments ? count - kMostArguments + 1 : 0;
    if (first > 0)
        chainCall(name, first, operand);
    for (size_t i = first; i < count; ++i) {
        if (i > 0)
            out += QStringLiteral(", ");
        operand(i);
    }
    out += u')';
}

void StatementWriter::between(const Expr& e) {
    expr(*e.args[0], ComparisonOperand);
    out += e.negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ");
    expr(*e.args[1], ComparisonOperand);
    out += QStringLiteral(" AND ");
    expr(*e.args[2], ComparisonOperand);
}

void StatementWriter::like(const Expr& e) {
    expr(*e.args[0], ComparisonOperand);
    out += e.negated ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ");
    expr(*e.args[1], ComparisonOperand);
    if (e.args.size() > 2) {
        out += QStringLiteral(" ESCAPE ");
        expr(*e.args[2], ComparisonOperand);
    } else {
        out += likeWithoutEscape();
    }
}

void StatementWriter::in(const Expr& e) {
    expr(*e.args[0], ComparisonOperand);
    out += e.negated ? QStringLiteral(" NOT IN ") : QStringLiteral(" IN ");
    if (e.query) {
        subquery(*e.query);
        return;
    }
    out += u'(';
    list(e.args, 1);
    out += u')';
}

void StatementWriter::subquery(const Query& inner) {
    out += u'(';
    query(inner);
    out += u')';
}

void StatementWriter::caseExpr(const Expr& e) {
    out += QStringLiteral("CASE");
    const size_t first = e.hasOperand ? 1 : 0;
    const size_t end = e.args.size() - (e.hasElse ? 1 : 0);
    if (e.hasOperand && !e.nullSafe) {
        out += u' ';
        expr(*e.args[0]);
    }
    for (size_t i = first; i + 1 < end; i += 2) {
        out += QStringLiteral(" WHEN ");
        if (e.nullSafe) {
            // x IS v: the operand is written once per WHEN, NULL matching NULL
            expr(*e.args[0], ComparisonOperand);
            out += nullSafeEqual();
            expr(*e.args[i], ComparisonOperand);
        } else {
            expr(*e.args[i]);
        }
        out += QStringLiteral(" THEN ");
        expr(*e.args[i + 1]);
    }
    if (e.hasElse) {
        out += QStringLiteral(" ELSE ");
        expr(*e.args.back());
    }
    out += QStringLiteral(" END");
}


void StatementWriter::builtinCall(const QString& name, const Expr& call) {
    out += name + u'(';
    if (call.star)
        out += u'*';
    if (call.distinct)
        out += QStringLiteral("DISTINCT ");
    list(call.args);
    if (call.builtin == Builtin::ToDate && call.args.size() == 1)
        out += QStringLiteral(", NULL");
    out += u')';
}

void StatementWriter::function(const QString& name, const std::vector<ExprPtr>& args) {
    out += name + u'(';
    list(args);
    out += u')';
}

void StatementWriter::list(const std::vector<ExprPtr>& items, size_t first) {
    for (size_t i = first; i < items.size(); ++i) {
        if (i > first)
            out += QStringLiteral(", ");
        expr(*items[i]);
    }
}


}  // namespace erpdb::sql
