#include "erpdb/sql/PostgresPrinter.h"

#include "erpdb/sql/SqlError.h"
#include "erpdb/sql/StatementWriter.h"

namespace erpdb::sql {

namespace {

// An Oracle name part as the server spells it: unquoted names are upper case in Oracle
// and lower case on the server; a name quoted with small letters stays as written.
QString serverName(const QString& part) { return part == part.toUpper() ? part.toLower() : part; }

// SCHEMA.OBJECT stays two parts; SCHEMA.PACKAGE.ROUTINE becomes SCHEMA.PACKAGE__ROUTINE.
QStringList serverParts(const QString& oracleName) {
    QStringList parts = oracleName.split(u'.');
    if (parts.size() > 2)
        parts = {parts.first(), parts.mid(1).join(QLatin1String("__"))};
    for (QString& part : parts)
        part = serverName(part);
    return parts;
}

QString engineFunction(const char* name) { return QLatin1String(kEngineSchema) + u'.' + QLatin1String(name); }

bool isDate(const Expr& expr) { return expr.type.kind == OracleType::Date; }

// The engine's function for a built-in, or the server's own where it answers as Oracle.
const char* functionName(Builtin builtin) {
    switch (builtin) {
    case Builtin::Coalesce: return "COALESCE";
    case Builtin::Nullif: return "NULLIF";
    case Builtin::Abs: return "abs";
    case Builtin::Sign: return "sign";
    case Builtin::Ceil: return "ceil";
    case Builtin::Floor: return "floor";
    case Builtin::Power: return "power";
    case Builtin::Sqrt: return "sqrt";
    case Builtin::Count: return "count";
    case Builtin::Sum: return "sum";
    case Builtin::Min: return "min";
    case Builtin::Max: return "max";
    case Builtin::Avg: return "avg";
    case Builtin::NextVal: return "nextval";
    case Builtin::CurrVal: return "currval";
    default: return nullptr;
    }
}

const char* engineFunctionName(Builtin builtin) {
    switch (builtin) {
    case Builtin::NumberText: return "num_text";
    case Builtin::DateText: return "date_text";
    case Builtin::ToNumber: return "to_number";
    case Builtin::ToCharNumber: return "to_char_num";
    case Builtin::ToCharDate: return "to_char_date";
    case Builtin::ToDate: return "to_date";
    case Builtin::TruncDate: return "trunc_date";
    case Builtin::TruncNumber: return "trunc_num";
    case Builtin::RoundNumber: return "round_num";
    case Builtin::RoundDate: return "round_date";
    case Builtin::Upper: return "upper";
    case Builtin::Lower: return "lower";
    case Builtin::Substr: return "substr";
    case Builtin::Instr: return "instr";
    case Builtin::Replace: return "replace";
    case Builtin::Rpad: return "rpad";
    case Builtin::Lpad: return "lpad";
    case Builtin::Trim: return "trim";
    case Builtin::Ltrim: return "ltrim";
    case Builtin::Rtrim: return "rtrim";
    case Builtin::Length: return "length";
    case Builtin::Initcap: return "initcap";
    case Builtin::Translate: return "translate";
    case Builtin::Ascii: return "ascii";
    case Builtin::Chr: return "chr";
    case Builtin::Mod: return "mod";
    case Builtin::Greatest: return "greatest";
    case Builtin::Least: return "least";
    case Builtin::Sysdate: return "sysdate";
    case Builtin::AddMonths: return "add_months";
    case Builtin::MonthsBetween: return "months_between";
    case Builtin::LastDay: return "last_day";
    case Builtin::Extract: return "extract_field";
    default: return nullptr;
    }
}

QString serverType(const OracleType& type) {
    switch (type.kind) {
    case OracleType::Number:
        if (type.precision > 0)
            return QStringLiteral("numeric(%1,%2)").arg(type.precision).arg(type.scale);
        return QStringLiteral("numeric");
    case OracleType::Varchar2: return QStringLiteral("varchar(%1)").arg(type.size);
    case OracleType::Char: return QStringLiteral("char(%1)").arg(type.size);
    case OracleType::Date: return QStringLiteral("timestamp(0)");
    case OracleType::Blob: return QStringLiteral("bytea");
    case OracleType::Clob:
    case OracleType::Unknown: break;
    }
    return QStringLiteral("text");
}

class PostgresWriter final : public StatementWriter {
public:
    // A query works out a call on the clock alone (SYSDATE, TRUNC(SYSDATE), ADD_MONTHS(SYSDATE,
    // :n)) once, as a scalar subquery the server runs before the rows, not on every row; the
    // clock is the statement's start either way. The whole call is the subquery, as a
    // subquery argument would keep the planner from inlining a function that reads its
    // argument twice. Elsewhere, in a column's DEFAULT or a CHECK, the server allows none.
    explicit PostgresWriter(bool query) : clockOncePerStatement_(query) {}

protected:
    QString objectName(const QString& oracleName) const override {
        QStringList parts = serverParts(oracleName);
        for (QString& part : parts)
            part = quoteIdentifier(part);
        return parts.join(u'.');
    }

    QString identifier(const QString& name) const override { return quoteIdentifier(serverName(name)); }

    QString columnType(const OracleType& type) const override { return serverType(type); }

    // The driver sends a value in the server's form of its kind; the cast says which, so
    // the server never has to guess the type of a parameter.
    void bind(const Expr& bind) override {
        const OracleType type = bind.type.isKnown() ? bind.type : OracleType::varchar2(kMaxVarchar2);
        out += QStringLiteral("CAST(:") + bind.text + QStringLiteral(" AS ") +
               (type.isText() ? QStringLiteral("text") : serverType(type)) + u')';
    }

    bool printsAsCall(const Expr& expr) const override { return callOf(expr) != Call::None; }

    bool arithmeticCall(const Expr& e) override {
        switch (callOf(e)) {
        case Call::None: return false;
        case Call::Null: out += QStringLiteral("CAST(NULL AS ") + serverType(e.type) + u')'; break;
        case Call::Divide: function(engineFunction("div"), e.args); break;
        case Call::DateDifference: function(engineFunction("date_diff"), e.args); break;
        case Call::DatePlusDays: dateAdd(*e.args[isDate(*e.args[0]) ? 0 : 1], *e.args[isDate(*e.args[0]) ? 1 : 0], false); break;
        case Call::DateMinusDays: dateAdd(*e.args[0], *e.args[1], true); break;
        }
        return true;
    }

    // The (+) joins become LEFT JOINs after the comma-listed sources, and their ON may name
    // any source before them, as Oracle's may. The server lets a JOIN's ON see only the
    // sources of its own chain, and a comma starts a new one; CROSS JOIN continues it.
    QString commaJoin() const override { return QStringLiteral(" CROSS JOIN "); }

    // The server reads a whole-number literal as a 32- or 64-bit integer, whose arithmetic
    // overflows; NUMBER is decimal.
    void number(const Expr& literal) override {
        out += literal.text;
        if (!literal.text.contains(u'.') && !literal.text.contains(u'E', Qt::CaseInsensitive))
            out += QStringLiteral("::numeric");
    }

    QString nullSafeEqual() const override { return QStringLiteral(" IS NOT DISTINCT FROM "); }

    // The server reads BETWEEN as two comparisons and works its value out for each. A value
    // the functions work out (a quotient, a day difference) between two number literals is
    // read once, as a member of the closed range between them; a NULL value stays unknown.
    void between(const Expr& e) override {
        const Expr& value = *e.args[0];
        const Expr& low = *e.args[1];
        const Expr& high = *e.args[2];
        if (!isWorkedOut(value) || !ascendingLiterals(low, high))
            return StatementWriter::between(e);
        out += e.negated ? QStringLiteral("NOT (CAST(") : QStringLiteral("(CAST(");
        expr(value);
        out += QStringLiteral(" AS numeric) <@ numrange(");
        expr(low);
        out += QStringLiteral(", ");
        expr(high);
        out += QStringLiteral(", '[]'))");
    }

    // The server's LIKE takes the backslash as escape unless told otherwise; Oracle's
    // LIKE has none.
    QString likeWithoutEscape() const override { return QStringLiteral(" ESCAPE ''"); }

    // Oracle's || skips NULLs, writes numbers in its own text form and gives NULL for an
    // empty result; the server's CONCAT skips NULLs too.
    void concatenation(const std::vector<const Expr*>& operands) override {
        out += QStringLiteral("NULLIF(");
        chainCall(QStringLiteral("CONCAT"), operands.size(), [&](size_t i) { concatOperand(*operands[i]); });
        out += QStringLiteral(", '')");
    }

    void builtin(const Expr& e) override {
        bool readsClock = false;
        if (clockOncePerStatement_ && !insideClockCall_ && rowIndependent(e, readsClock) && readsClock) {
            insideClockCall_ = true;
            out += QStringLiteral("(SELECT ");
            builtin(e);
            out += u')';
            insideClockCall_ = false;
            return;
        }
        switch (e.builtin) {
        case Builtin::User:
            out += QStringLiteral("CAST(upper(session_user) AS text)");
            return;
        case Builtin::NextVal:
        case Builtin::CurrVal:
            out += QLatin1String(functionName(e.builtin)) + u'(' + quoteString(objectName(e.args[0]->text)) + u')';
            return;
        default: break;
        }
        if ((e.builtin == Builtin::Sum || e.builtin == Builtin::Avg) && e.args.front()->type.kind != OracleType::Number) {
            // a column of NULLs has no type the server could add up
            out += QLatin1String(functionName(e.builtin)) + QStringLiteral("(CAST(");
            expr(*e.args.front());
            out += QStringLiteral(" AS numeric))");
            return;
        }
        const char* own = functionName(e.builtin);
        const char* engine = engineFunctionName(e.builtin);
        if (!own && !engine)
            raise(OraCode::InvalidStatement, &e.pos);
        builtinCall(own ? QString::fromLatin1(own) : engineFunction(engine), e);
    }

    QStringList createSequence(const CreateSequenceStatement& sequence) override {
        const SequenceSettings& s = sequence.settings;
        // One value at a time, so that several workstations take their numbers in order.
        return {QStringLiteral("CREATE SEQUENCE %1 START WITH %2 INCREMENT BY %3 MINVALUE %4 MAXVALUE %5 CACHE 1%6")
                    .arg(objectName(sequence.name))
                    .arg(s.start)
                    .arg(s.increment)
                    .arg(s.minValue)
                    .arg(s.maxValue)
                    .arg(s.cycle ? QStringLiteral(" CYCLE") : QString())};
    }

    QStringList dropSequence(const QString& name) override { return {QStringLiteral("DROP SEQUENCE ") + objectName(name)}; }

    // The server makes an index in its table's schema and takes no schema in its name.
    QString newIndexName(const QString& oracleName) const override {
        return quoteIdentifier(serverName(oracleName.section(u'.', -1)));
    }

    // Oracle's schemas are its users, which exist before their objects; the server's are
    // made with their first object.
    QStringList prepareToCreate(const QString& oracleName) const override {
        const QStringList parts = serverParts(oracleName);
        if (parts.size() < 2)
            return {};
        return {QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + quoteIdentifier(parts.first())};
    }

    QString dropTable(const DropStatement& drop) const override {
        return QStringLiteral("DROP TABLE ") + objectName(drop.name) +
               (drop.cascadeConstraints ? QStringLiteral(" CASCADE") : QString());
    }

private:
    enum class Call { None, Null, Divide, DateDifference, DatePlusDays, DateMinusDays };

    const bool clockOncePerStatement_;
    bool insideClockCall_ = false;

    // Literals, binds and built-in calls of them, no aggregate, no sequence: the same for
    // every row. readsClock tells whether SYSDATE is among them.
    static bool rowIndependent(const Expr& e, bool& readsClock) {
        switch (e.kind) {
        case ExprKind::Null:
        case ExprKind::Number:
        case ExprKind::String:
        case ExprKind::Bind: return true;
        case ExprKind::Unary:
        case ExprKind::Binary: break;
        case ExprKind::Builtin:
            switch (e.builtin) {
            case Builtin::Count:
            case Builtin::Sum:
            case Builtin::Min:
            case Builtin::Max:
            case Builtin::Avg:
            case Builtin::NextVal:
            case Builtin::CurrVal: return false;
            case Builtin::Sysdate: readsClock = true; break;
            default: break;
            }
            break;
        default: return false;
        }
        for (const ExprPtr& arg : e.args) {
            if (!rowIndependent(*arg, readsClock))
                return false;
        }
        return true;
    }

    static bool isArithmetic(const Expr& e) {
        return (e.kind == ExprKind::Unary || e.kind == ExprKind::Binary) &&
               (e.op == Op::Negate || e.op == Op::Plus || e.op == Op::Add || e.op == Op::Subtract || e.op == Op::Multiply ||
                e.op == Op::Divide);
    }

    static bool isWorkedOut(const Expr& e) {
        return e.type.kind == OracleType::Number && e.kind != ExprKind::Column && e.kind != ExprKind::Number &&
               e.kind != ExprKind::Bind && e.kind != ExprKind::Null;
    }

    // Literals in strictly ascending order: a range needs its bounds so (Oracle's BETWEEN
    // with reversed bounds is simply false). Doubles keep the order of the decimals they
    // round, so two doubles in order are two literals in order.
    static bool ascendingLiterals(const Expr& low, const Expr& high) {
        bool lowRead = false, highRead = false;
        const double lowValue = low.text.toDouble(&lowRead), highValue = high.text.toDouble(&highRead);
        return low.kind == ExprKind::Number && high.kind == ExprKind::Number && lowRead && highRead && lowValue < highValue;
    }

    static Call callOf(const Expr& e) {
        if (!isArithmetic(e))
            return Call::None;
        // The server has no arithmetic on an untyped NULL; Oracle's answer is NULL.
        for (const ExprPtr& operand : e.args) {
            if (operand->kind == ExprKind::Null)
                return Call::Null;
        }
        if (e.kind != ExprKind::Binary)
            return Call::None;
        if (e.op == Op::Divide)
            return Call::Divide;
        const bool leftDate = isDate(*e.args[0]);
        const bool rightDate = isDate(*e.args[1]);
        if (e.op == Op::Add && (leftDate || rightDate))
            return Call::DatePlusDays;
        if (e.op == Op::Subtract && leftDate)
            return rightDate ? Call::DateDifference : Call::DateMinusDays;
        return Call::None;
    }

    void dateAdd(const Expr& date, const Expr& days, bool subtract) {
        out += engineFunction("date_add") + u'(';
        expr(date);
        out += subtract ? QStringLiteral(", -(") : QStringLiteral(", ");
        expr(days);
        out += subtract ? QStringLiteral("))") : QStringLiteral(")");
    }

    void concatOperand(const Expr& operand) override {
        if (operand.type.kind == OracleType::Number) {
            out += engineFunction("num_text") + u'(';
            expr(operand);
            out += u')';
        } else {
            expr(operand);
        }
    }
};

}  // namespace

QString PostgresPrinter::objectName(const QString& oracleName) const { return serverParts(oracleName).join(u'.'); }

QStringList PostgresPrinter::print(const Statement& statement) {
    return PostgresWriter(std::holds_alternative<SelectStatement>(statement.node)).print(statement);
}

}  // namespace erpdb::sql
