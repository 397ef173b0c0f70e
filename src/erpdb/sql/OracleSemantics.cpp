#include "erpdb/sql/OracleSemantics.h"

#include <type_traits>

#include "erpdb/sql/Parser.h"
#include "erpdb/sql/SqlError.h"
#include "erpdb/sql/TypeRules.h"

namespace erpdb::sql {

namespace {

ExprPtr wrap(ExprPtr inner, Builtin builtin) {
    ExprPtr call = makeExpr(ExprKind::Builtin, inner->pos);
    call->builtin = builtin;
    adopt(*call, std::move(inner));
    call->type = builtinType(*call);
    return call;
}

void toText(ExprPtr& expr) {
    if (expr->type.kind == OracleType::Number)
        expr = wrap(std::move(expr), Builtin::NumberText);
    else if (expr->type.kind == OracleType::Date)
        expr = wrap(std::move(expr), Builtin::DateText);
}

// A bind may carry text; wherever a number is due Oracle reads text as a number, and
// text that is none fails (ORA-01722) instead of comparing unequal.
bool mayBeText(const Expr& expr) { return expr.type.isText() || expr.kind == ExprKind::Bind; }

void toNumber(ExprPtr& expr) {
    if (mayBeText(*expr))
        expr = wrap(std::move(expr), Builtin::ToNumber);
}

void toDate(ExprPtr& expr) {
    if (expr->type.isText())
        expr = wrap(std::move(expr), Builtin::ToDate);
}

void coerceTo(ExprPtr& expr, const OracleType& target) {
    if (target.kind == OracleType::Number)
        toNumber(expr);
    else if (target.kind == OracleType::Date)
        toDate(expr);
    else if (target.isText())
        toText(expr);
}

// Oracle compares text with a number as numbers and text with a date as dates.
void coerceForComparison(ExprPtr& left, ExprPtr& right) {
    const OracleType::Kind leftKind = left->type.kind;
    const OracleType::Kind rightKind = right->type.kind;
    if (leftKind == OracleType::Number && mayBeText(*right))
        toNumber(right);
    else if (rightKind == OracleType::Number && mayBeText(*left))
        toNumber(left);
    else if (leftKind == OracleType::Date)
        toDate(right);
    else if (rightKind == OracleType::Date)
        toDate(left);
}

bool isArithmetic(Op op) { return op == Op::Add || op == Op::Subtract || op == Op::Multiply || op == Op::Divide; }

bool isComparison(Op op) {
    return op == Op::Equal || op == Op::NotEqual || op == Op::Less || op == Op::LessEqual || op == Op::Greater ||
           op == Op::GreaterEqual || op == Op::NullSafeEqual;
}

const OracleType* columnType(const Source& table, const QString& name) {
    for (const ColumnInfo& column : table.columns) {
        if (column.name == name)
            return &column.type;
    }
    return nullptr;
}

// A NUMBER(p, s) column keeps its values rounded to s places.
void roundToScale(ExprPtr& value, int scale) {
    ExprPtr rounded = wrap(std::move(value), Builtin::RoundNumber);
    adopt(*rounded, makeExpr(ExprKind::Number, rounded->pos, QString::number(scale)));
    value = std::move(rounded);
}

void coerceToColumn(ExprPtr& value, const Source& table, const QString& column) {
    const OracleType* type = columnType(table, column);
    if (!type)
        return;
    coerceTo(value, *type);
    if (type->kind == OracleType::Number && type->precision > 0 && value->kind != ExprKind::Null)
        roundToScale(value, type->scale);
}

void forArguments(Expr& expr, size_t first, void (*convert)(ExprPtr&)) {
    for (size_t i = first; i < expr.args.size(); ++i)
        convert(expr.args[i]);
}

// A primary key column never holds NULL in Oracle; SQLite needs to be told.
void markPrimaryKeyNotNull(CreateTableStatement& table) {
    for (const ConstraintDefinition& constraint : table.constraints) {
        if (constraint.kind != ConstraintDefinition::PrimaryKey)
            continue;
        for (ColumnDefinition& column : table.columns) {
            for (const NamedColumn& key : constraint.columns)
                column.notNull = column.notNull || key.name == column.column.name;
        }
    }
}


// A DATE has no time fields for EXTRACT, which reads it as the standard's DATE.
void checkExtractField(const Expr& extract) {
    const QString& field = extract.args[0]->text;
    if (field != u"YEAR" && field != u"MONTH" && field != u"DAY")
        raise(OraCode::InvalidExtractField, &extract.pos);
}

enum class TypeFamily { Unknown, Number, Text, Date, Other };

TypeFamily familyOf(const Expr& expr) {
    if (expr.kind == ExprKind::Bind)
        return TypeFamily::Unknown;
    if (expr.type.isText())
        return TypeFamily::Text;
    switch (expr.type.kind) {
    case OracleType::Number: return TypeFamily::Number;
    case OracleType::Date: return TypeFamily::Date;
    case OracleType::Unknown: return TypeFamily::Unknown;
    default: return TypeFamily::Other;
    }
}

// Values that Oracle takes without conversion must be of one kind: numbers, texts or
// dates; a NULL or a bind fits any.
void checkSameFamily(const std::vector<const Expr*>& values, const SourcePos& pos) {
    TypeFamily seen = TypeFamily::Unknown;
    for (const Expr* value : values) {
        const TypeFamily family = familyOf(*value);
        if (family == TypeFamily::Unknown)
            continue;
        if (seen != TypeFamily::Unknown && family != seen)
            raise(OraCode::InconsistentDatatypes, &pos);
        seen = family;
    }
}

// NULLIF converts nothing: its first argument may not be the literal NULL, and both
// must be numbers or of one type.
void checkNullifArguments(const Expr& nullif) {
    if (nullif.args[0]->kind == ExprKind::Null)
        raise(OraCode::InconsistentDatatypes, &nullif.pos);
    checkSameFamily({nullif.args[0].get(), nullif.args[1].get()}, nullif.pos);
}

// A CASE written as such converts nothing, unlike DECODE: its results are of one type,
// and so are the operand of a simple CASE and the values it is compared with.
void checkCaseTypes(const Expr& expr) {
    const size_t first = expr.hasOperand ? 1 : 0;
    const size_t end = expr.args.size() - (expr.hasElse ? 1 : 0);
    std::vector<const Expr*> results;
    for (size_t i = first; i + 1 < end; i += 2) {
        if (expr.hasOperand)
            checkSameFamily({expr.args[0].get(), expr.args[i].get()}, expr.args[i]->pos);
        results.push_back(expr.args[i + 1].get());
    }
    if (expr.hasElse)
        results.push_back(expr.args.back().get());
    checkSameFamily(results, expr.pos);
}

}  // namespace

void OracleSemantics::rewrite(Statement& statement) {
    std::visit(
        [this](auto& node) {
            using T = std::decay_t<decltype(node)>;
            if constexpr (std::is_same_v<T, SelectStatement>) {
                rewriteQuery(*node.query);
            } else if constexpr (std::is_same_v<T, InsertStatement>) {
                if (node.query)
                    rewriteQuery(*node.query);
                for (size_t i = 0; i < node.values.size(); ++i) {
                    rewriteExpr(node.values[i]);
                    coerceToColumn(node.values[i], *node.target, node.columns[i].name);
                }
            } else if constexpr (std::is_same_v<T, UpdateStatement>) {
                for (Assignment& assignment : node.assignments) {
                    rewriteExpr(assignment.value);
                    coerceToColumn(assignment.value, *node.target, assignment.column.name);
                }
                if (node.where)
                    rewriteExpr(node.where);
            } else if constexpr (std::is_same_v<T, DeleteStatement>) {
                if (node.where)
                    rewriteExpr(node.where);
            } else if constexpr (std::is_same_v<T, CallStatement>) {
                for (ExprPtr& arg : node.args)
                    rewriteExpr(arg);
            } else if constexpr (std::is_same_v<T, BlockStatement>) {
                for (Statement& inner : node.statements)
                    rewrite(inner);
            } else if constexpr (std::is_same_v<T, CreateTableStatement>) {
                markPrimaryKeyNotNull(node);
                for (ColumnDefinition& column : node.columns) {
                    if (!column.defaultValue)
                        continue;
                    rewriteExpr(column.defaultValue);
                    coerceTo(column.defaultValue, column.type);
                }
                for (ConstraintDefinition& constraint : node.constraints) {
                    if (constraint.check)
                        rewriteExpr(constraint.check);
                }
            } else if constexpr (std::is_same_v<T, CreateIndexStatement>) {
                for (IndexKey& key : node.keys)
                    rewriteExpr(key.expr);
            } else if constexpr (std::is_same_v<T, CreateViewStatement>) {
                rewriteQuery(*node.query);
            }
        },
        statement.node);
}

void OracleSemantics::rewriteQuery(Query& query) {
    if (query.isSetOperation()) {
        rewriteQuery(*query.left);
        rewriteQuery(*query.right);
    } else {
        rewriteSelect(*query.select);
    }
    rewriteOrderBy(query.orderBy);
}

void OracleSemantics::rewriteSelect(Select& select) {
    for (SourcePtr& source : select.from) {
        if (source->query)
            rewriteQuery(*source->query);
        if (source->on)
            rewriteExpr(source->on);
    }
    for (SelectItem& item : select.items)
        rewriteExpr(item.expr);
    if (select.where)
        rewriteExpr(select.where);
    for (ExprPtr& expr : select.groupBy)
        rewriteExpr(expr);
    if (select.having)
        rewriteExpr(select.having);
}

void OracleSemantics::rewriteOrderBy(std::vector<OrderItem>& items) {
    for (OrderItem& item : items) {
        rewriteExpr(item.expr);
        if (item.nulls == OrderItem::NullsDefault)
            item.nulls = item.descending ? OrderItem::NullsFirst : OrderItem::NullsLast;
    }
}

void OracleSemantics::rewriteExpr(ExprPtr& expr) {
    for (ExprPtr& arg : expr->args)
        rewriteExpr(arg);
    if (expr->query)
        rewriteQuery(*expr->query);
    switch (expr->kind) {
    case ExprKind::Unary:
        toNumber(expr->args[0]);
        break;
    case ExprKind::Binary:
        rewriteBinary(*expr);
        break;
    case ExprKind::Between:
        coerceForComparison(expr->args[0], expr->args[1]);
        coerceForComparison(expr->args[0], expr->args[2]);
        break;
    case ExprKind::InList:
        for (size_t i = 1; i < expr->args.size(); ++i)
            coerceForComparison(expr->args[0], expr->args[i]);
        break;
    case ExprKind::Like:
        forArguments(*expr, 0, toText);
        break;
    case ExprKind::Case:
        checkCaseTypes(*expr);
        rewriteCase(*expr);
        break;
    case ExprKind::Builtin:
        rewriteBuiltin(expr);
        break;
    default:
        break;
    }
}

void OracleSemantics::rewriteBinary(Expr& expr) {
    if (isArithmetic(expr.op)) {
        forArguments(expr, 0, toNumber);
    } else if (expr.op == Op::Concat) {
        // numbers become text inside the concatenation itself; a date needs the session's form
        for (ExprPtr& operand : expr.args) {
            if (operand->type.kind == OracleType::Date)
                operand = wrap(std::move(operand), Builtin::DateText);
        }
    } else if (isComparison(expr.op)) {
        coerceForComparison(expr.args[0], expr.args[1]);
    }
}

void OracleSemantics::rewriteCase(Expr& expr) {
    const size_t first = expr.hasOperand ? 1 : 0;
    const size_t end = expr.args.size() - (expr.hasElse ? 1 : 0);
    for (size_t i = first; i + 1 < end; i += 2) {
        if (expr.hasOperand)
            coerceForComparison(expr.args[0], expr.args[i]);
        coerceTo(expr.args[i + 1], expr.type);
    }
    if (expr.hasElse)
        coerceTo(expr.args.back(), expr.type);
}

void OracleSemantics::rewriteBuiltin(ExprPtr& expr) {
    switch (expr->builtin) {
    case Builtin::Decode:
        rewriteDecode(*expr);
        return;
    case Builtin::Nvl:
        expr->builtin = Builtin::Coalesce;
        coerceTo(expr->args[1], expr->type);
        return;
    case Builtin::Nvl2: {
        ExprPtr isSet = makeExpr(ExprKind::IsNull, expr->pos);
        isSet->negated = true;
        adopt(*isSet, std::move(expr->args[0]));
        expr->args[0] = std::move(isSet);
        expr->kind = ExprKind::Case;
        expr->hasElse = true;
        rewriteCase(*expr);
        return;
    }
    case Builtin::ToChar:
        rewriteToChar(expr);
        return;
    case Builtin::Trunc:
    case Builtin::Round:
        rewriteTruncOrRound(*expr);
        return;
    default:
        coerceArguments(*expr);
        return;
    }
}

// DECODE(x, s1, r1, s2, r2, ..., default) has the layout of CASE x WHEN s1 THEN r1 ...
// ELSE default END; only the comparison differs: NULL matches NULL.
void OracleSemantics::rewriteDecode(Expr& expr) {
    expr.hasElse = expr.args.size() % 2 == 0;
    expr.kind = ExprKind::Case;
    expr.hasOperand = true;
    expr.nullSafe = true;
    rewriteCase(expr);
}

void OracleSemantics::rewriteToChar(ExprPtr& expr) {
    std::vector<ExprPtr>& args = expr->args;
    args.resize(std::min<size_t>(args.size(), 2));  // the NLS settings are the session's
    const bool hasFormat = args.size() == 2;
    const OracleType& argument = args[0]->type;
    const bool dateFormat = hasFormat && args[1]->kind == ExprKind::String && isDateFormat(args[1]->text);
    if (argument.kind == OracleType::Date || (argument.kind == OracleType::Unknown && dateFormat)) {
        expr->builtin = hasFormat ? Builtin::ToCharDate : Builtin::DateText;
    } else if (argument.isText() && !hasFormat) {
        expr = std::move(args[0]);  // TO_CHAR of a text is the text
    } else {
        toNumber(args[0]);
        expr->builtin = hasFormat ? Builtin::ToCharNumber : Builtin::NumberText;
    }
}

void OracleSemantics::rewriteTruncOrRound(Expr& expr) {
    const bool trunc = expr.builtin == Builtin::Trunc;
    if (!cutsADate(expr)) {
        expr.builtin = trunc ? Builtin::TruncNumber : Builtin::RoundNumber;
        forArguments(expr, 0, toNumber);
        return;
    }
    // The unit ('MM', 'YYYY', ...) is read when the statement runs, as a bind may give it.
    expr.builtin = trunc ? Builtin::TruncDate : Builtin::RoundDate;
    forArguments(expr, 1, toText);
}

void OracleSemantics::coerceArguments(Expr& expr) {
    switch (expr.builtin) {
    case Builtin::Trim:
        toText(expr.args[0]);
        if (expr.args.size() > 1)
            toText(expr.args[1]);  // the side is the parser's own number
        break;
    case Builtin::Upper:
    case Builtin::Lower:
    case Builtin::Ltrim:
    case Builtin::Rtrim:
    case Builtin::Replace:
    case Builtin::Length:
    case Builtin::ToDate:
        forArguments(expr, 0, toText);
        break;
    case Builtin::Substr:
        toText(expr.args[0]);
        forArguments(expr, 1, toNumber);
        break;
    case Builtin::Instr:
        toText(expr.args[0]);
        toText(expr.args[1]);
        forArguments(expr, 2, toNumber);
        break;
    case Builtin::Rpad:
    case Builtin::Lpad:
        toText(expr.args[0]);
        toNumber(expr.args[1]);
        forArguments(expr, 2, toText);
        break;
    case Builtin::Sum:
    case Builtin::Avg:
        forArguments(expr, 0, toNumber);
        break;
    case Builtin::Coalesce:
    case Builtin::Greatest:
    case Builtin::Least:
        for (size_t i = 1; i < expr.args.size(); ++i)
            coerceTo(expr.args[i], expr.type);
        break;
    default:
        coerceCommonArguments(expr);
        break;
    }
}

void OracleSemantics::coerceCommonArguments(Expr& expr) {
    switch (expr.builtin) {
    case Builtin::Abs:
    case Builtin::Mod:
    case Builtin::Sign:
    case Builtin::Ceil:
    case Builtin::Floor:
    case Builtin::Power:
    case Builtin::Sqrt:
    case Builtin::Chr:
        forArguments(expr, 0, toNumber);
        break;
    case Builtin::Initcap:
    case Builtin::Translate:
    case Builtin::Ascii:
        forArguments(expr, 0, toText);
        break;
    case Builtin::ToNumber:
        forArguments(expr, 1, toText);
        break;
    case Builtin::AddMonths:
        toDate(expr.args[0]);
        toNumber(expr.args[1]);
        break;
    case Builtin::LastDay:
    case Builtin::MonthsBetween:
        forArguments(expr, 0, toDate);
        break;
    case Builtin::Extract:
        checkExtractField(expr);
        toDate(expr.args[1]);
        break;
    case Builtin::Nullif:
        checkNullifArguments(expr);
        coerceForComparison(expr.args[0], expr.args[1]);
        break;
    default:
        break;
    }
}

}  // namespace erpdb::sql
