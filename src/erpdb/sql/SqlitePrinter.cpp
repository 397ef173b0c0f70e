#include "erpdb/sql/SqlitePrinter.h"

#include <QHash>
#include <functional>
#include <type_traits>

#include "erpdb/sql/SqlError.h"

namespace erpdb::sql {

namespace {

// SQLite's binding strength, loosest first. Comparison operands print one step above
// every comparison, so no two comparisons ever meet without parentheses.
enum Precedence {
    Loosest = 0,
    OrLevel = 1,
    AndLevel = 2,
    NotLevel = 3,
    ComparisonLevel = 4,
    ComparisonOperand = 5,
    AdditiveLevel = 6,
    MultiplicativeLevel = 7,
    UnaryLevel = 8,
    Atom = 10,
};

// NUMBER arithmetic is decimal, which SQLite's operators are not, so it is spelt as the
// engine's functions; date arithmetic works on day numbers and keeps the operators.
const char* decimalFunction(const Expr& expr) {
    if (expr.kind == ExprKind::Unary) {
        const Expr& operand = *expr.args[0];
        // A negative literal is exact as SQLite reads it.
        return expr.op == Op::Negate && operand.kind != ExprKind::Number ? "ora_neg" : nullptr;
    }
    if (expr.kind != ExprKind::Binary)
        return nullptr;
    if (expr.op == Op::Divide)
        return "ora_div";
    for (const ExprPtr& operand : expr.args) {
        if (operand->type.kind == OracleType::Date)
            return nullptr;
    }
    switch (expr.op) {
    case Op::Add: return "ora_add";
    case Op::Subtract: return "ora_sub";
    case Op::Multiply: return "ora_mul";
    default: return nullptr;
    }
}

int precedence(const Expr& expr) {
    if (decimalFunction(expr))
        return Atom;  // printed as a function call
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
    case Op::NullSafeEqual: return " IS ";
    case Op::Add: return " + ";
    case Op::Subtract: return " - ";
    case Op::Multiply: return " * ";
    default: return " ";
    }
}

const char* functionName(Builtin builtin) {
    switch (builtin) {
    case Builtin::Coalesce: return "coalesce";
    case Builtin::NumberText: return "ora_num_text";
    case Builtin::DateText: return "ora_date_text";
    case Builtin::ToNumber: return "ora_to_number";
    case Builtin::ToCharNumber: return "ora_to_char_num";
    case Builtin::ToCharDate: return "ora_to_char_date";
    case Builtin::ToDate: return "ora_to_date";
    case Builtin::TruncDate: return "ora_trunc_date";
    case Builtin::TruncNumber: return "ora_trunc_num";
    case Builtin::RoundNumber: return "ora_round_num";
    case Builtin::Upper: return "ora_upper";
    case Builtin::Lower: return "ora_lower";
    case Builtin::Substr: return "ora_substr";
    case Builtin::Instr: return "ora_instr";
    case Builtin::Replace: return "ora_replace";
    case Builtin::Rpad: return "ora_rpad";
    case Builtin::Lpad: return "ora_lpad";
    case Builtin::Trim: return "ora_trim";
    case Builtin::Ltrim: return "ora_ltrim";
    case Builtin::Rtrim: return "ora_rtrim";
    case Builtin::Length: return "ora_length";
    case Builtin::Abs: return "ora_abs";
    case Builtin::Greatest: return "max";
    case Builtin::Least: return "min";
    case Builtin::Sysdate: return "ora_sysdate";
    case Builtin::User: return "ora_user";
    case Builtin::NextVal: return "ora_nextval";
    case Builtin::CurrVal: return "ora_currval";
    case Builtin::Count: return "count";
    case Builtin::Sum: return "ora_sum";
    case Builtin::Min: return "min";
    case Builtin::Max: return "max";
    case Builtin::Avg: return "ora_avg";
    case Builtin::Mod: return "ora_mod";
    case Builtin::Nullif: return "nullif";
    case Builtin::Sign: return "ora_sign";
    case Builtin::Ceil: return "ora_ceil";
    case Builtin::Floor: return "ora_floor";
    case Builtin::Power: return "ora_power";
    case Builtin::Sqrt: return "ora_sqrt";
    case Builtin::Initcap: return "ora_initcap";
    case Builtin::Translate: return "ora_translate";
    case Builtin::Ascii: return "ora_ascii";
    case Builtin::Chr: return "ora_chr";
    case Builtin::AddMonths: return "ora_add_months";
    case Builtin::MonthsBetween: return "ora_months_between";
    case Builtin::LastDay: return "ora_last_day";
    case Builtin::Extract: return "ora_extract";
    case Builtin::RoundDate: return "ora_round_date";
    case Builtin::Decode:
    case Builtin::Nvl:
    case Builtin::Nvl2:
    case Builtin::ToChar:
    case Builtin::Trunc:
    case Builtin::Round: break;
    }
    return nullptr;
}

// SQLite reads a statement only up to a NUL character; one inside a name or a text
// would silently cut the statement short.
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

QString physicalName(const QString& oracleName) { return QString(oracleName).replace(u'.', QLatin1String("__")); }

class Writer {
public:
    QString out;

    void query(const Query& query) {
        if (query.isSetOperation()) {
            branch(*query.left, false);
            out += setOperator(query.setOp);
            branch(*query.right, true);
        } else {
            select(*query.select, query.columns);
        }
        orderBy(query.orderBy);
    }

    void insert(const InsertStatement& insert) {
        out += QStringLiteral("INSERT INTO ") + quoteIdentifier(physicalName(insert.target->name)) + QStringLiteral(" (");
        for (size_t i = 0; i < insert.columns.size(); ++i)
            out += (i ? QStringLiteral(", ") : QString()) + quoteIdentifier(insert.columns[i].name);
        out += QStringLiteral(") ");
        if (insert.query) {
            query(*insert.query);
            return;
        }
        out += QStringLiteral("VALUES (");
        list(insert.values);
        out += u')';
    }

    void update(const UpdateStatement& update) {
        out += QStringLiteral("UPDATE ") + table(*update.target) + QStringLiteral(" SET ");
        for (size_t i = 0; i < update.assignments.size(); ++i) {
            const Assignment& assignment = update.assignments[i];
            out += (i ? QStringLiteral(", ") : QString()) + quoteIdentifier(assignment.column.name) + QStringLiteral(" = ");
            expr(*assignment.value);
        }
        where(update.where);
    }

    void remove(const DeleteStatement& remove) {
        out += QStringLiteral("DELETE FROM ") + table(*remove.target);
        where(remove.where);
    }

    void call(const CallStatement& call) {
        out += QStringLiteral("SELECT ");
        function(quoteIdentifier(physicalName(call.name)), call.args);
    }

    void createTable(const CreateTableStatement& table) {
        qualifyColumns_ = false;
        out += QStringLiteral("CREATE TABLE ") + quoteIdentifier(physicalName(table.name)) + QStringLiteral(" (");
        bool first = true;
        for (const ColumnDefinition& column : table.columns) {
            separate(first);
            out += quoteIdentifier(column.column.name) + u' ' + column.type.declaration();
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

    void createIndex(const CreateIndexStatement& index) {
        qualifyColumns_ = false;
        out += QStringLiteral("CREATE ") + (index.unique ? QStringLiteral("UNIQUE ") : QString()) +
               QStringLiteral("INDEX ") + quoteIdentifier(physicalName(index.name)) + QStringLiteral(" ON ") +
               quoteIdentifier(physicalName(index.table->name)) + QStringLiteral(" (");
        bool first = true;
        for (const IndexKey& key : index.keys) {
            separate(first);
            expr(*key.expr);
            if (key.descending)
                out += QStringLiteral(" DESC");
        }
        out += u')';
    }

private:
    static QString setOperator(SetOp op) {
        switch (op) {
        case SetOp::UnionAll: return QStringLiteral(" UNION ALL ");
        case SetOp::Union: return QStringLiteral(" UNION ");
        case SetOp::Minus: return QStringLiteral(" EXCEPT ");
        case SetOp::Intersect: return QStringLiteral(" INTERSECT ");
        }
        return {};
    }

    // SQLite takes no parentheses around the members of a compound SELECT, so a member
    // that Oracle groups (a set operation on the right, an ordered one) is read through
    // an inline view.
    void branch(const Query& member, bool right) {
        const bool grouped = !member.orderBy.empty() || (right && member.isSetOperation());
        if (!grouped) {
            query(member);
            return;
        }
        out += QStringLiteral("SELECT * FROM (");
        query(member);
        out += u')';
    }

    void select(const Select& select, const QList<ColumnInfo>& columns) {
        out += select.distinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ");
        for (size_t i = 0; i < select.items.size(); ++i) {
            if (i)
                out += QStringLiteral(", ");
            expr(*select.items[i].expr);
            out += QStringLiteral(" AS ") + quoteIdentifier(columns[static_cast<qsizetype>(i)].name);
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

    // SQLite reads GROUP BY 2 as the second result column; in Oracle it is the
    // constant 2, which forms one group.
    void groupKey(const Expr& key) {
        expr(key);
        if (key.kind == ExprKind::Number)
            out += QStringLiteral(" + 0");
    }

    void source(const Source& source, bool first) {
        if (!first)
            out += joinText(source.join);
        switch (source.kind) {
        case Source::Table:
            out += table(source);
            break;
        case Source::Dual:
            out += QStringLiteral("(SELECT 'X' AS \"DUMMY\") AS ") + quoteIdentifier(qualifier(source));
            break;
        case Source::Derived:
            out += u'(';
            query(*source.query);
            out += QStringLiteral(") AS ") + quoteIdentifier(qualifier(source));
            break;
        }
        if (source.on) {
            out += QStringLiteral(" ON ");
            expr(*source.on);
        }
    }

    static QString joinText(JoinKind join) {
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

    QString table(const Source& source) {
        const QString name = quoteIdentifier(physicalName(source.name));
        return source.alias.isEmpty() ? name : name + QStringLiteral(" AS ") + quoteIdentifier(source.alias);
    }

    // The name a source's columns are qualified with.
    QString qualifier(const Source& source) {
        if (!source.alias.isEmpty())
            return source.alias;
        switch (source.kind) {
        case Source::Table: return physicalName(source.name);
        case Source::Dual: return QStringLiteral("DUAL");
        case Source::Derived: break;
        }
        QString& name = derivedNames_[&source];
        if (name.isEmpty())
            name = QStringLiteral("_v%1").arg(derivedNames_.size());
        return name;
    }

    void where(const ExprPtr& condition) {
        if (!condition)
            return;
        out += QStringLiteral(" WHERE ");
        expr(*condition);
    }

    void orderBy(const std::vector<OrderItem>& items) {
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

    void tableConstraint(const ConstraintDefinition& constraint) {
        if (!constraint.name.isEmpty())
            out += QStringLiteral("CONSTRAINT ") + quoteIdentifier(constraint.name) + u' ';
        switch (constraint.kind) {
        case ConstraintDefinition::PrimaryKey:
            out += QStringLiteral("PRIMARY KEY ") + columnList(constraint.columns);
            break;
        case ConstraintDefinition::Unique:
            out += QStringLiteral("UNIQUE ") + columnList(constraint.columns);
            break;
        case ConstraintDefinition::ForeignKey:
            out += QStringLiteral("FOREIGN KEY ") + columnList(constraint.columns) + QStringLiteral(" REFERENCES ") +
                   quoteIdentifier(physicalName(constraint.referencedTable));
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

    static QString columnList(const std::vector<NamedColumn>& columns) {
        QStringList names;
        for (const NamedColumn& column : columns)
            names.append(quoteIdentifier(column.name));
        return u'(' + names.join(QLatin1String(", ")) + u')';
    }

    void separate(bool& first) {
        if (!first)
            out += QStringLiteral(", ");
        first = false;
    }

    // ---------------------------------------------------------------- expressions

    void expr(const Expr& expr, int minimum = Loosest) {
        const bool parenthesise = precedence(expr) < minimum;
        if (parenthesise)
            out += u'(';
        body(expr);
        if (parenthesise)
            out += u')';
    }

    void body(const Expr& e) {
        switch (e.kind) {
        case ExprKind::Null: out += QStringLiteral("NULL"); return;
        case ExprKind::Number: out += e.text; return;
        case ExprKind::String: out += quoteString(e.text); return;
        case ExprKind::Bind: out += u':' + e.text; return;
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
        case ExprKind::Builtin: builtin(e); return;
        case ExprKind::Routine: function(quoteIdentifier(physicalName(e.text)), e.args); return;
        case ExprKind::Name:
        case ExprKind::Call: break;
        }
        raise(OraCode::InvalidStatement, &e.pos);  // an unresolved name never reaches a printer
    }

    void column(const Expr& e) {
        if (qualifyColumns_)
            out += quoteIdentifier(qualifier(*e.source)) + u'.';
        out += quoteIdentifier(e.text);
    }

    void unary(const Expr& e) {
        if (const char* name = decimalFunction(e)) {
            function(QLatin1String(name), e.args);
            return;
        }
        const Expr& operand = *e.args[0];
        if (e.op == Op::Negate)
            out += u'-';
        // "--" would start a comment
        expr(operand, operand.kind == ExprKind::Unary ? Atom : UnaryLevel);
    }

    void binary(const Expr& e) {
        if (const char* name = decimalFunction(e)) {
            function(QLatin1String(name), e.args);
            return;
        }
        if (e.op == Op::Concat) {
            std::vector<const Expr*> operands;
            concatOperands(e, operands);
            concatenation(operands, operands.size());
            return;
        }
        const int own = precedence(e);
        const bool comparison = own == ComparisonLevel;
        expr(*e.args[0], comparison ? ComparisonOperand : own);
        out += QLatin1String(operatorText(e.op));
        expr(*e.args[1], comparison ? ComparisonOperand : own + 1);
    }

    // a || b || c is one call with every operand, not one call per ||.
    static void concatOperands(const Expr& e, std::vector<const Expr*>& operands) {
        for (const ExprPtr& operand : e.args) {
            if (operand->kind == ExprKind::Binary && operand->op == Op::Concat)
                concatOperands(*operand, operands);
            else
                operands.push_back(operand.get());
        }
    }

    // The first `count` operands; SQLite takes at most 127 arguments, so a longer chain
    // starts with the call for its first part.
    void concatenation(const std::vector<const Expr*>& operands, size_t count) {
        constexpr size_t kMostArguments = 100;
        out += QStringLiteral("ora_concat(");
        const size_t first = count > kMostArguments ? count - kMostArguments + 1 : 0;
        if (first > 0)
            concatenation(operands, first);
        for (size_t i = first; i < count; ++i) {
            if (i > 0)
                out += QStringLiteral(", ");
            expr(*operands[i]);
        }
        out += u')';
    }

    void between(const Expr& e) {
        expr(*e.args[0], ComparisonOperand);
        out += e.negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ");
        expr(*e.args[1], ComparisonOperand);
        out += QStringLiteral(" AND ");
        expr(*e.args[2], ComparisonOperand);
    }

    void like(const Expr& e) {
        expr(*e.args[0], ComparisonOperand);
        out += e.negated ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ");
        expr(*e.args[1], ComparisonOperand);
        if (e.args.size() > 2) {
            out += QStringLiteral(" ESCAPE ");
            expr(*e.args[2], ComparisonOperand);
        }
    }

    void in(const Expr& e) {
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

    void subquery(const Query& inner) {
        out += u'(';
        query(inner);
        out += u')';
    }

    void caseExpr(const Expr& e) {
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
                out += QStringLiteral(" IS ");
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

    void builtin(const Expr& e) {
        const char* name = functionName(e.builtin);
        if (!name)
            raise(OraCode::InvalidStatement, &e.pos);
        const bool single = e.builtin == Builtin::Greatest || e.builtin == Builtin::Least;
        if (single && e.args.size() == 1) {
            expr(*e.args[0], Atom);  // SQLite's one-argument max() would aggregate
            return;
        }
        out += QLatin1String(name) + u'(';
        if (e.star)
            out += u'*';
        if (e.distinct)
            out += QStringLiteral("DISTINCT ");
        list(e.args);
        if (e.builtin == Builtin::ToDate && e.args.size() == 1)
            out += QStringLiteral(", NULL");  // the session's default format
        out += u')';
    }

    void function(const QString& name, const std::vector<ExprPtr>& args) {
        out += name + u'(';
        list(args);
        out += u')';
    }

    void list(const std::vector<ExprPtr>& items, size_t first = 0) {
        for (size_t i = first; i < items.size(); ++i) {
            if (i > first)
                out += QStringLiteral(", ");
            expr(*items[i]);
        }
    }

    bool qualifyColumns_ = true;
    QHash<const Source*, QString> derivedNames_;
};

QString statementText(const std::function<void(Writer&)>& write) {
    Writer writer;
    write(writer);
    return writer.out;
}

}  // namespace

QString SqlitePrinter::objectName(const QString& oracleName) const { return physicalName(oracleName); }

QStringList SqlitePrinter::print(const Statement& statement) {
    return std::visit(
        [this](const auto& node) -> QStringList {
            using T = std::decay_t<decltype(node)>;
            if constexpr (std::is_same_v<T, SelectStatement>) {
                return {statementText([&](Writer& w) { w.query(*node.query); })};
            } else if constexpr (std::is_same_v<T, InsertStatement>) {
                return {statementText([&](Writer& w) { w.insert(node); })};
            } else if constexpr (std::is_same_v<T, UpdateStatement>) {
                return {statementText([&](Writer& w) { w.update(node); })};
            } else if constexpr (std::is_same_v<T, DeleteStatement>) {
                return {statementText([&](Writer& w) { w.remove(node); })};
            } else if constexpr (std::is_same_v<T, CallStatement>) {
                return {statementText([&](Writer& w) { w.call(node); })};
            } else if constexpr (std::is_same_v<T, BlockStatement>) {
                QStringList statements;
                for (const Statement& inner : node.statements)
                    statements += print(inner);
                return statements;
            } else if constexpr (std::is_same_v<T, CreateTableStatement>) {
                return {statementText([&](Writer& w) { w.createTable(node); })};
            } else if constexpr (std::is_same_v<T, CreateIndexStatement>) {
                return {statementText([&](Writer& w) { w.createIndex(node); })};
            } else if constexpr (std::is_same_v<T, CreateViewStatement>) {
                const QString name = quoteIdentifier(physicalName(node.name));
                QStringList statements;
                if (node.orReplace)
                    statements.append(QStringLiteral("DROP VIEW IF EXISTS ") + name);
                statements.append(statementText([&](Writer& w) {
                    w.out = QStringLiteral("CREATE VIEW ") + name + QStringLiteral(" AS ");
                    w.query(*node.query);
                }));
                return statements;
            } else if constexpr (std::is_same_v<T, DropStatement>) {
                const QString name = quoteIdentifier(physicalName(node.name));
                switch (node.object) {
                case ObjectKind::Table: return {QStringLiteral("DROP TABLE ") + name};
                case ObjectKind::View: return {QStringLiteral("DROP VIEW ") + name};
                case ObjectKind::Index: return {QStringLiteral("DROP INDEX ") + name};
                case ObjectKind::Sequence: break;
                }
                return {};
            } else {
                return {};  // SET ROLE, COMMIT, ROLLBACK, CREATE SEQUENCE: nothing for SQLite
            }
        },
        statement.node);
}

}  // namespace erpdb::sql
