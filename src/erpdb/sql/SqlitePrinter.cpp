#include "erpdb/sql/SqlitePrinter.h"

#include "erpdb/sql/SqlError.h"
#include "erpdb/sql/StatementWriter.h"

#include <string_view>
#include <vector>

namespace erpdb::sql {

namespace {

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

// The one call a run of decimal terms at one level prints as: a + b - c as
// ora_add(a, b, ora_neg(c)), a * b * c as ora_mul(a, b, c); nothing for other operators.
std::string_view runFunction(const Expr& expr) {
    if (expr.kind != ExprKind::Binary || !decimalFunction(expr))
        return {};
    switch (expr.op) {
    case Op::Add:
    case Op::Subtract: return "ora_add";
    case Op::Multiply: return "ora_mul";
    default: return {};
    }
}

// A term of a run, and whether it is subtracted.
struct Term {
    const Expr* expr;
    bool subtracted;
};

// The terms of a run, left to right; a term of another level (a date sum, a quotient, a
// parenthesised sum) is one term.
void runTerms(const Expr& e, std::string_view run, std::vector<Term>& terms) {
    const Expr& left = *e.args[0];
    if (runFunction(left) == run)
        runTerms(left, run, terms);
    else
        terms.push_back({&left, false});
    terms.push_back({e.args[1].get(), e.op == Op::Subtract});
}

QString physicalName(const QString& oracleName) { return QString(oracleName).replace(u'.', QLatin1String("__")); }

class SqliteWriter final : public StatementWriter {
protected:
    QString objectName(const QString& oracleName) const override { return quoteIdentifier(physicalName(oracleName)); }

    // SQLite keeps the declared type as the column's affinity; the engine's catalogue
    // keeps the Oracle type.
    QString columnType(const OracleType& type) const override { return type.declaration(); }

    void bind(const Expr& bind) override { out += u':' + bind.text; }

    bool printsAsCall(const Expr& expr) const override { return decimalFunction(expr) != nullptr; }

    bool arithmeticCall(const Expr& expr) override {
        const char* name = decimalFunction(expr);
        if (!name)
            return false;
        const std::string_view run = runFunction(expr);
        if (!run.empty() && runFunction(*expr.args[0]) == run)
            runCall(expr, run);
        else
            function(QLatin1String(name), expr.args);
        return true;
    }

    // A run of three terms or more is one call: nested calls would fill SQLite's small
    // parser stack after a few dozen terms.
    void runCall(const Expr& expr, std::string_view run) {
        std::vector<Term> terms;
        runTerms(expr, run, terms);
        chainCall(QLatin1String(run), terms.size(), [&](size_t i) {
            if (terms[i].subtracted)
                out += QStringLiteral("ora_neg(");
            this->expr(*terms[i].expr);
            if (terms[i].subtracted)
                out += u')';
        });
    }

    QString nullSafeEqual() const override { return QStringLiteral(" IS "); }

    void concatenation(const std::vector<const Expr*>& operands) override {
        chainCall(QStringLiteral("ora_concat"), operands.size(), [&](size_t i) { concatOperand(*operands[i]); });
    }

    void builtin(const Expr& e) override {
        const char* name = functionName(e.builtin);
        if (!name)
            raise(OraCode::InvalidStatement, &e.pos);
        builtinCall(QLatin1String(name), e);
    }
};

}  // namespace

QString SqlitePrinter::objectName(const QString& oracleName) const { return physicalName(oracleName); }

QStringList SqlitePrinter::print(const Statement& statement) { return SqliteWriter().print(statement); }

}  // namespace erpdb::sql
