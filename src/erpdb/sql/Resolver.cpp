#include "erpdb/sql/Resolver.h"

#include <QSet>
#include <algorithm>
#include <iterator>
#include <type_traits>

#include "erpdb/sql/Lexer.h"
#include "erpdb/sql/OuterJoinRewriter.h"
#include "erpdb/sql/Parser.h"
#include "erpdb/sql/TypeRules.h"

namespace erpdb::sql {

namespace {

bool answersTo(const Source& source, const QString& qualifier) {
    if (!source.alias.isEmpty())
        return source.alias == qualifier;
    if (source.kind == Source::Derived)
        return false;
    return source.name == qualifier || source.writtenName == qualifier ||
           (!qualifier.contains(u'.') && source.name.section(u'.', -1) == qualifier);
}

// The position of a column in a source; -1 when it has none; two of the name is an
// ambiguity only a reference can reveal.
int columnIndex(const Source& source, const QString& name, const SourcePos& pos) {
    int found = -1;
    for (int i = 0; i < source.columns.size(); ++i) {
        if (source.columns[i].name != name)
            continue;
        if (found >= 0)
            raise(OraCode::AmbiguousColumn, &pos, name);
        found = i;
    }
    return found;
}

bool isArithmetic(Op op) { return op == Op::Add || op == Op::Subtract || op == Op::Multiply || op == Op::Divide; }

std::vector<const Expr*> caseResults(const Expr& expr) {
    std::vector<const Expr*> results;
    const size_t first = expr.hasOperand ? 1 : 0;
    const size_t end = expr.args.size() - (expr.hasElse ? 1 : 0);
    for (size_t i = first + 1; i < end; i += 2)
        results.push_back(expr.args[i].get());
    if (expr.hasElse)
        results.push_back(expr.args.back().get());
    return results;
}

void checkDuplicates(const std::vector<NamedColumn>& columns) {
    QSet<QString> seen;
    for (const NamedColumn& column : columns) {
        if (seen.contains(column.name))
            raise(OraCode::DuplicateColumnName, &column.pos, column.name);
        seen.insert(column.name);
    }
}

void checkColumnsExist(const Source& source, const std::vector<NamedColumn>& columns) {
    for (const NamedColumn& column : columns) {
        if (columnIndex(source, column.name, column.pos) < 0)
            invalidIdentifier({column.name}, column.pos);
    }
}

[[noreturn]] void plsqlError(const SourcePos& pos, const QString& message) {
    raiseText(OraCode::PlSql, QStringLiteral("line %1, column %2:\n%3").arg(pos.line).arg(pos.column).arg(message));
}

void renameColumns(Query& query, const std::vector<NamedColumn>& names) {
    for (size_t i = 0; i < names.size(); ++i)
        query.columns[static_cast<qsizetype>(i)].name = names[i].name;
    if (query.isSetOperation())
        renameColumns(*query.left, names);
}

const Select& leftmostSelect(const Query& query) {
    return query.isSetOperation() ? leftmostSelect(*query.left) : *query.select;
}

}  // namespace

void invalidIdentifier(const QStringList& parts, const SourcePos& pos) {
    QStringList quoted;
    for (const QString& part : parts)
        quoted.append(QStringLiteral("\"%1\"").arg(part));
    raiseText(OraCode::InvalidIdentifier, quoted.join(u'.') + QStringLiteral(": invalid identifier"), &pos);
}

QString expressionName(const QString& text) {
    Lexer lexer(text);
    QString name;
    for (Token token = lexer.next(); !token.is(TokenKind::End); token = lexer.next()) {
        const QString written = text.mid(token.pos.offset, token.length);
        name += token.quoted ? written : written.toUpper();
    }
    return name;
}

// ---------------------------------------------------------------- statements

void Resolver::resolve(Statement& statement) {
    std::visit(
        [this](auto& node) {
            using T = std::decay_t<decltype(node)>;
            if constexpr (std::is_same_v<T, SelectStatement>)
                resolveQuery(*node.query, nullptr);
            else if constexpr (std::is_same_v<T, InsertStatement>)
                resolveInsert(node);
            else if constexpr (std::is_same_v<T, UpdateStatement>)
                resolveUpdate(node);
            else if constexpr (std::is_same_v<T, DeleteStatement>)
                resolveDelete(node);
            else if constexpr (std::is_same_v<T, CallStatement>)
                resolveCall(node);
            else if constexpr (std::is_same_v<T, BlockStatement>)
                for (Statement& inner : node.statements)
                    resolve(inner);
            else if constexpr (std::is_same_v<T, CreateTableStatement>)
                resolveCreateTable(node);
            else if constexpr (std::is_same_v<T, CreateIndexStatement>)
                resolveCreateIndex(node);
            else if constexpr (std::is_same_v<T, CreateViewStatement>)
                resolveCreateView(node);
            // SET ROLE, COMMIT, ROLLBACK, CREATE SEQUENCE and DROP name nothing to bind.
        },
        statement.node);
}

void Resolver::resolveInsert(InsertStatement& insert) {
    resolveTable(*insert.target);
    const Source& target = *insert.target;
    if (insert.columns.empty()) {
        for (const ColumnInfo& column : target.columns)
            insert.columns.push_back({column.name, target.pos});
    }
    checkDuplicates(insert.columns);
    checkColumnsExist(target, insert.columns);
    qsizetype valueCount;
    SourcePos valuesPos = target.pos;
    if (insert.query) {
        resolveQuery(*insert.query, nullptr);
        valueCount = insert.query->columns.size();
        valuesPos = insert.query->pos;
    } else {
        for (ExprPtr& value : insert.values)
            resolveExpr(*value, {});
        valueCount = static_cast<qsizetype>(insert.values.size());
        valuesPos = insert.values.front()->pos;
    }
    const auto columnCount = static_cast<qsizetype>(insert.columns.size());
    if (valueCount > columnCount)
        raise(OraCode::TooManyValues, &valuesPos);
    if (valueCount < columnCount)
        raise(OraCode::NotEnoughValues, &valuesPos);
}

void Resolver::resolveUpdate(UpdateStatement& update) {
    resolveTable(*update.target);
    const Scope scope{nullptr, {update.target.get()}};
    const Context context{&scope};
    std::vector<NamedColumn> columns;
    for (Assignment& assignment : update.assignments) {
        columns.push_back(assignment.column);
        resolveExpr(*assignment.value, context);
    }
    checkDuplicates(columns);
    checkColumnsExist(*update.target, columns);
    if (update.where)
        resolveExpr(*update.where, context);
}

void Resolver::resolveDelete(DeleteStatement& remove) {
    resolveTable(*remove.target);
    const Scope scope{nullptr, {remove.target.get()}};
    if (remove.where)
        resolveExpr(*remove.where, {&scope});
}

void Resolver::resolveCall(CallStatement& call) {
    const std::optional<RoutineInfo> routine = catalogue_.routine(call.name);
    if (!routine)
        plsqlError(call.pos, QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(call.name));
    if (routine->kind != RoutineInfo::Procedure)
        plsqlError(call.pos, QStringLiteral("PLS-00221: '%1' is not a procedure or is undefined").arg(call.name));
    call.name = routine->name;
    for (ExprPtr& arg : call.args)
        resolveExpr(*arg, {});
}

void Resolver::resolveCreateTable(CreateTableStatement& table) {
    std::vector<NamedColumn> names;
    auto self = std::make_unique<Source>();
    self->name = table.name;
    self->writtenName = table.name;
    self->pos = table.pos;
    for (ColumnDefinition& column : table.columns) {
        names.push_back(column.column);
        self->columns.append({column.column.name, column.type});
        if (column.defaultValue)
            resolveExpr(*column.defaultValue, {});
    }
    checkDuplicates(names);
    table.self = std::move(self);
    const Scope scope{nullptr, {table.self.get()}};
    for (ConstraintDefinition& constraint : table.constraints) {
        checkColumnsExist(*table.self, constraint.columns);
        if (constraint.kind == ConstraintDefinition::ForeignKey)
            resolveReferences(table, constraint);
        if (constraint.check)
            resolveExpr(*constraint.check, {&scope});
    }
}

void Resolver::resolveReferences(const CreateTableStatement& table, ConstraintDefinition& constraint) {
    Source referenced;
    if (constraint.referencedTable == table.name) {
        referenced.columns = table.self->columns;
    } else {
        const std::optional<RelationInfo> relation = catalogue_.relation(constraint.referencedTable);
        if (!relation)
            raise(OraCode::TableMissing, &constraint.pos, constraint.referencedTable);
        if (relation->temporary)
            raise(OraCode::TemporaryTableReference, &constraint.pos);
        constraint.referencedTable = relation->name;
        referenced.columns = relation->columns;
    }
    checkColumnsExist(referenced, constraint.referencedColumns);
    if (!constraint.referencedColumns.empty() && constraint.referencedColumns.size() != constraint.columns.size())
        raise(OraCode::ReferencingColumnCount, &constraint.pos);
}

// Each session holds its own copy of a global temporary table, made when it connects, so
// an index made later would reach only the session that made it: refused.
void Resolver::resolveCreateIndex(CreateIndexStatement& index) {
    const std::optional<RelationInfo> relation = catalogue_.relation(index.table->name);
    if (relation && relation->temporary)
        raiseText(OraCode::InvalidStatement,
                  QStringLiteral("invalid SQL statement (an index on a temporary table is not supported)"),
                  &index.table->pos);
    resolveTable(*index.table);
    const Scope scope{nullptr, {index.table.get()}};
    for (IndexKey& key : index.keys)
        resolveExpr(*key.expr, {&scope});
}

void Resolver::resolveCreateView(CreateViewStatement& view) {
    Query& query = *view.query;
    resolveQuery(query, nullptr);
    if (!view.columnNames.empty()) {
        if (view.columnNames.size() != static_cast<size_t>(query.columns.size()))
            raise(OraCode::ViewColumnCount, &query.pos);
        checkDuplicates(view.columnNames);
        renameColumns(query, view.columnNames);
        return;
    }
    std::vector<NamedColumn> names;
    const Select& select = leftmostSelect(query);
    for (qsizetype i = 0; i < query.columns.size(); ++i) {
        const SelectItem& item = select.items[static_cast<size_t>(i)];
        if (item.alias.isEmpty() && item.expr->kind != ExprKind::Column)
            raise(OraCode::ExpressionNeedsAlias, &item.pos);
        names.push_back({query.columns[i].name, item.pos});
    }
    checkDuplicates(names);
}

// ---------------------------------------------------------------- queries

void Resolver::resolveQuery(Query& query, const Scope* outer) {
    if (query.isSetOperation())
        resolveSetOperation(query, outer);
    else
        resolveSelect(query, outer);
}

void Resolver::resolveSetOperation(Query& query, const Scope* outer) {
    resolveQuery(*query.left, outer);
    resolveQuery(*query.right, outer);
    if (query.left->columns.size() != query.right->columns.size())
        raise(OraCode::SetColumnCount, &query.right->pos);
    query.columns = query.left->columns;
    resolveOrderBy(query, {});
}

void Resolver::resolveSelect(Query& query, const Scope* outer) {
    Select& select = *query.select;
    Scope scope{outer, {}, true};
    bool ansiJoins = false;
    for (SourcePtr& source : select.from) {
        resolveSource(*source);
        scope.sources.push_back(source.get());
        ansiJoins = ansiJoins || source->join != JoinKind::Comma;
        if (source->on)
            resolveExpr(*source->on, {&scope});
    }
    expandStars(select, scope);
    const Context plain{&scope};
    for (SelectItem& item : select.items)
        resolveExpr(*item.expr, plain);
    if (select.where)
        resolveExpr(*select.where, {&scope, ansiJoins ? OuterJoins::AnsiJoined : OuterJoins::Allowed});
    for (ExprPtr& expr : select.groupBy)
        resolveExpr(*expr, plain);
    if (select.having)
        resolveExpr(*select.having, plain);
    nameColumns(query);
    resolveOrderBy(query, plain);
    OuterJoinRewriter::apply(select);
}

void Resolver::resolveSource(Source& source) {
    if (source.kind != Source::Derived) {
        resolveTable(source);
        return;
    }
    // An inline view sees no column of the query around it.
    resolveQuery(*source.query, nullptr);
    source.columns = source.query->columns;
}

void Resolver::resolveTable(Source& source) {
    source.writtenName = source.name;
    if (const std::optional<RelationInfo> relation = catalogue_.relation(source.name)) {
        source.name = relation->name;
        source.columns = relation->columns;
        return;
    }
    if (source.name == u"DUAL" || source.name == u"SYS.DUAL") {
        source.kind = Source::Dual;
        source.columns = {{QStringLiteral("DUMMY"), OracleType::varchar2(1)}};
        return;
    }
    raise(OraCode::TableMissing, &source.pos, source.name);
}

void Resolver::expandStars(Select& select, const Scope& scope) {
    std::vector<SelectItem> items;
    for (SelectItem& item : select.items) {
        if (!item.isStar) {
            items.push_back(std::move(item));
            continue;
        }
        const QString qualifier = joinName(item.starQualifier);
        bool matched = false;
        for (Source* source : scope.sources) {
            if (!qualifier.isEmpty() && !answersTo(*source, qualifier))
                continue;
            matched = true;
            for (const ColumnInfo& column : std::as_const(source->columns)) {
                columnIndex(*source, column.name, item.pos);  // an inline view's two X are ambiguous here too
                SelectItem expanded;
                expanded.pos = item.pos;
                expanded.expr = makeExpr(ExprKind::Column, item.pos, column.name);
                expanded.expr->source = source;
                expanded.expr->type = column.type;
                expanded.alias = column.name;
                expanded.text = column.name;
                items.push_back(std::move(expanded));
            }
        }
        if (!matched)
            invalidIdentifier(item.starQualifier, item.pos);
    }
    select.items = std::move(items);
}

void Resolver::nameColumns(Query& query) {
    for (const SelectItem& item : query.select->items) {
        QString name = item.alias;
        if (name.isEmpty())
            name = item.expr->kind == ExprKind::Column ? item.expr->text : expressionName(item.text);
        query.columns.append({name, item.expr->type});
    }
}

// ORDER BY takes a result column by position or by its name; anything else is an
// expression over the block's sources (a set operation has only its result columns).
void Resolver::resolveOrderBy(Query& query, const Context& context) {
    for (OrderItem& item : query.orderBy) {
        Expr& expr = *item.expr;
        if (resolveOutputReference(expr, query))
            continue;
        if (!query.isSetOperation())
            resolveExpr(expr, context);
        else if (expr.kind == ExprKind::Name)
            invalidIdentifier(expr.parts, expr.pos);
        else
            raise(OraCode::OrderByPosition, &expr.pos);
    }
}

bool Resolver::resolveOutputReference(Expr& expr, const Query& query) {
    int index = -1;
    if (const std::optional<qint64> position = integerLiteral(expr)) {
        if (*position < 1 || *position > query.columns.size())
            raise(OraCode::OrderByPosition, &expr.pos, expr.text);
        index = static_cast<int>(*position - 1);
    } else if (expr.kind == ExprKind::Name && expr.parts.size() == 1) {
        for (int i = 0; i < query.columns.size(); ++i) {
            if (query.columns[i].name != expr.parts.front())
                continue;
            if (index >= 0)
                raise(OraCode::AmbiguousSelectName, &expr.pos, expr.parts.front());
            index = i;
        }
    }
    if (index < 0)
        return false;
    expr.kind = ExprKind::OutputColumn;
    expr.index = index;
    expr.text = query.columns[index].name;
    expr.type = query.columns[index].type;
    return true;
}

// ---------------------------------------------------------------- expressions

void Resolver::resolveExpr(Expr& expr, const Context& context) {
    for (ExprPtr& arg : expr.args)
        resolveExpr(*arg, context);
    switch (expr.kind) {
    case ExprKind::Name:
        resolveName(expr, context);
        return;
    case ExprKind::Call:
        resolveFunctionCall(expr, context);
        break;
    case ExprKind::Exists:
    case ExprKind::Subquery:
    case ExprKind::InQuery:
        resolveSubquery(expr, context);
        break;
    default:
        break;
    }
    inferType(expr);
}

void Resolver::resolveName(Expr& expr, const Context& context) {
    if (!resolveColumn(expr, context)) {
        if (expr.outerJoin)
            raise(OraCode::OuterJoinNotAllowed, &expr.pos);
        resolveObjectName(expr);
        return;
    }
    if (!expr.outerJoin)
        return;
    if (context.outerJoins == OuterJoins::NotAllowed)
        raise(OraCode::OuterJoinNotAllowed, &expr.pos);
    if (context.outerJoins == OuterJoins::AnsiJoined)
        raise(OraCode::OuterJoinWithAnsi, &expr.pos);
    const std::vector<Source*>& own = context.scope->sources;
    if (std::find(own.begin(), own.end(), expr.source) == own.end())
        raise(OraCode::OuterJoinCorrelation, &expr.pos);
}

bool Resolver::resolveColumn(Expr& expr, const Context& context) {
    const QString column = expr.parts.last();
    const QString qualifier = joinName(expr.parts.mid(0, expr.parts.size() - 1));
    for (const Scope* scope = context.scope; scope; scope = scope->outer) {
        Source* found = nullptr;
        int foundIndex = -1;
        for (Source* source : scope->sources) {
            if (!qualifier.isEmpty() && !answersTo(*source, qualifier))
                continue;
            const int index = columnIndex(*source, column, expr.pos);
            if (index < 0) {
                if (!qualifier.isEmpty())
                    invalidIdentifier(expr.parts, expr.pos);
                continue;
            }
            if (found)
                raise(OraCode::AmbiguousColumn, &expr.pos, joinName(expr.parts));
            found = source;
            foundIndex = index;
        }
        if (found) {
            expr.kind = ExprKind::Column;
            expr.source = found;
            expr.text = column;
            expr.type = found->columns[foundIndex].type;
            return true;
        }
    }
    return false;
}

// A dotted name that is no column: seq.NEXTVAL / CURRVAL, or a server function called
// without parentheses (TALIX.PKG_TALIX.GET_EMPRESA).
void Resolver::resolveObjectName(Expr& expr) {
    const QString last = expr.parts.last();
    if (expr.parts.size() >= 2 && (last == u"NEXTVAL" || last == u"CURRVAL")) {
        const QString name = joinName(expr.parts.mid(0, expr.parts.size() - 1));
        const std::optional<QString> sequence = catalogue_.sequence(name);
        if (!sequence)
            raise(OraCode::SequenceMissing, &expr.pos, name);
        expr.kind = ExprKind::Builtin;
        expr.builtin = last == u"NEXTVAL" ? Builtin::NextVal : Builtin::CurrVal;
        adopt(expr, makeExpr(ExprKind::String, expr.pos, *sequence));
        expr.type = OracleType::number();
        return;
    }
    const std::optional<RoutineInfo> routine = catalogue_.routine(joinName(expr.parts));
    if (!routine || routine->kind != RoutineInfo::Function)
        invalidIdentifier(expr.parts, expr.pos);
    expr.kind = ExprKind::Routine;
    expr.text = routine->name;
    expr.type = routine->result;
}

namespace {

// The query block (or the statement's table) a source belongs to.
template <typename Scope>
const Scope* scopeOf(const Source* source, const Scope* innermost) {
    for (const Scope* scope = innermost; scope; scope = scope->outer)
        if (std::find(scope->sources.begin(), scope->sources.end(), source) != scope->sources.end())
            return scope;
    return nullptr;
}

}  // namespace

// A lookup whose argument is the key column of a table a SELECT reads anyway reads the
// very row at hand, at the same moment: the routine's row form answers from that row's
// columns without reading it a second time. Rows being written (UPDATE, CHECK) are not
// what a lookup would read, so they keep the call.
void Resolver::answerFromRowAtHand(Expr& call, const RowLookup& lookup, const Context& context) {
    if (call.args.size() != 1)
        return;
    const Expr& key = *call.args.front();
    if (key.kind != ExprKind::Column || key.source->kind != Source::Table || key.source->name != lookup.table ||
        key.text != lookup.key)
        return;
    const auto* scope = scopeOf(key.source, context.scope);
    if (!scope || !scope->queryBlock)
        return;
    std::vector<ExprPtr> columns;
    for (const QString& name : lookup.columns) {
        const int index = columnIndex(*key.source, name, call.pos);
        if (index < 0)
            return;
        ExprPtr column = makeExpr(ExprKind::Column, call.pos, name);
        column->source = key.source;
        column->type = key.source->columns[index].type;
        columns.push_back(std::move(column));
    }
    std::move(columns.begin(), columns.end(), std::back_inserter(call.args));
    call.text = lookup.rowForm;
}

void Resolver::resolveFunctionCall(Expr& expr, const Context& context) {
    const std::optional<BuiltinInfo> builtin =
        expr.parts.size() == 1 ? findBuiltin(expr.parts.front()) : std::nullopt;
    if (builtin) {
        const auto count = static_cast<int>(expr.args.size()) + (expr.star ? 1 : 0);
        if (count < builtin->minArgs || count > builtin->maxArgs || (expr.star && builtin->builtin != Builtin::Count))
            raise(OraCode::InvalidArgumentCount, &expr.pos, joinName(expr.parts));
        if (expr.distinct && !builtin->aggregate)
            raise(OraCode::DistinctNotAllowed, &expr.pos, joinName(expr.parts));
        expr.kind = ExprKind::Builtin;
        expr.builtin = builtin->builtin;
        return;
    }
    const std::optional<RoutineInfo> routine = catalogue_.routine(joinName(expr.parts));
    if (!routine || routine->kind != RoutineInfo::Function)
        invalidIdentifier(expr.parts, expr.pos);
    if (expr.star || expr.distinct)
        raise(OraCode::DistinctNotAllowed, &expr.pos, joinName(expr.parts));
    expr.kind = ExprKind::Routine;
    expr.text = routine->name;
    expr.type = routine->result;
    if (routine->lookup)
        answerFromRowAtHand(expr, *routine->lookup, context);
}

void Resolver::resolveSubquery(Expr& expr, const Context& context) {
    resolveQuery(*expr.query, context.scope);
    const bool oneColumn = expr.kind == ExprKind::Exists || expr.query->columns.size() == 1;
    if (!oneColumn)
        raise(OraCode::TooManyValues, &expr.pos);
}

namespace {

OracleType boundType(OracleType::Kind kind) {
    switch (kind) {
    case OracleType::Number: return OracleType::number();
    case OracleType::Date: return OracleType::date();
    case OracleType::Blob: return {OracleType::Blob};
    default: return OracleType::varchar2(kMaxVarchar2);
    }
}

}  // namespace

void Resolver::inferType(Expr& expr) {
    switch (expr.kind) {
    case ExprKind::Number:
        expr.type = OracleType::number();
        break;
    case ExprKind::String:
        if (expr.text.isEmpty()) {
            expr.kind = ExprKind::Null;  // '' is NULL
            expr.type = {};
        } else {
            expr.type = OracleType::varchar2(static_cast<int>(expr.text.size()));
        }
        break;
    case ExprKind::Bind:
        if (const auto kind = bindTypes_.constFind(expr.text); kind != bindTypes_.constEnd())
            expr.type = boundType(*kind);
        break;
    case ExprKind::Unary:
        expr.type = OracleType::number();
        break;
    case ExprKind::Binary:
        if (isArithmetic(expr.op))
            expr.type = arithmeticType(expr.op, expr.args[0]->type, expr.args[1]->type);
        else if (expr.op == Op::Concat)
            expr.type = concatType(*expr.args[0], *expr.args[1]);
        break;
    case ExprKind::Case:
        expr.type = resultType(caseResults(expr));
        break;
    case ExprKind::Builtin:
        expr.type = builtinType(expr);
        break;
    case ExprKind::Subquery:
        expr.type = expr.query->columns.front().type;
        break;
    default:
        break;  // names typed when bound; conditions have no value type
    }
}

}  // namespace erpdb::sql
