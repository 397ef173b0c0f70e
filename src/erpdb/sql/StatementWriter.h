#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

#include "erpdb/sql/Ast.h"

namespace erpdb::sql {

// The spelling every SQL dialect shares: SELECT, joins, set operations, DML, CREATE TABLE
// and INDEX, the expression tree with the parentheses Oracle's precedence needs. A
// printer derives from it and spells what differs between targets: names, binds, column
// types, arithmetic, concatenation, the built-ins, NULL-safe equality, sequences.
class StatementWriter {
public:
    virtual ~StatementWriter() = default;

    // The target's statements for one statement, in order (see Printer::print).
    QStringList print(const Statement& statement);

protected:
    // Binding strength, loosest first. Comparison operands print one step above every
    // comparison, so no two comparisons ever meet without parentheses.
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

    // --- what a dialect spells its own way

    // A table's, view's, index's or routine's full Oracle name, quoted for the target.
    virtual QString objectName(const QString& oracleName) const = 0;
    // A column's or alias's name, quoted for the target.
    virtual QString identifier(const QString& name) const;
    virtual QString columnType(const OracleType& type) const = 0;
    virtual void bind(const Expr& bind) = 0;
    virtual void number(const Expr& literal) { out += literal.text; }
    // Whether the binary or unary expression prints as a function call of the dialect
    // (decimal or date arithmetic), and then prints it.
    virtual bool arithmeticCall(const Expr& expr) = 0;
    virtual bool printsAsCall(const Expr& expr) const = 0;
    // a || b || ...: every operand, NULLs skipped, numbers in Oracle's text form.
    virtual void concatenation(const std::vector<const Expr*>& operands) = 0;
    // A built-in call; GREATEST and LEAST of one value never reach it.
    virtual void builtin(const Expr& call) = 0;
    virtual QString nullSafeEqual() const = 0;
    // FROM a, b: how the target joins sources listed with commas.
    virtual QString commaJoin() const { return QStringLiteral(", "); }
    // LIKE without ESCAPE: Oracle has no escape character then.
    virtual QString likeWithoutEscape() const { return {}; }
    virtual QStringList createSequence(const CreateSequenceStatement&) { return {}; }
    virtual QStringList dropSequence(const QString&) { return {}; }
    // The name a CREATE INDEX gives its index.
    virtual QString newIndexName(const QString& oracleName) const { return objectName(oracleName); }
    virtual QString dropTable(const DropStatement& drop) const;
    // What the target needs before an object of this name can be made (its schema).
    virtual QStringList prepareToCreate(const QString&) const { return {}; }
    // v BETWEEN low AND high; negated for NOT BETWEEN.
    virtual void between(const Expr& e);

    // --- what every dialect shares, for the dialects to build on

    void expr(const Expr& expr, int minimum = Loosest);
    void list(const std::vector<ExprPtr>& items, size_t first = 0);
    void function(const QString& name, const std::vector<ExprPtr>& args);
    // name(args) for a built-in, with COUNT's * and an aggregate's DISTINCT; TO_DATE of one
    // argument passes NULL for the session's default format.
    void builtinCall(const QString& name, const Expr& call);
    int precedence(const Expr& expr) const;
    // a || b || c as the list of its operands, in order.
    static void concatOperands(const Expr& e, std::vector<const Expr*>& operands);
    // name(o1, o2, ...) over the first `count` operands, each printed by `operand`. A call
    // takes at most 100 arguments in every dialect, so a longer chain starts with the call
    // for its first part.
    void chainCall(const QString& name, size_t count, const std::function<void(size_t)>& operand);
    virtual void concatOperand(const Expr& operand) { expr(operand); }

    QString out;

private:
    QString text(const std::function<void()>& write);
    void insert(const InsertStatement& insert);
    void update(const UpdateStatement& update);
    void remove(const DeleteStatement& remove);
    void call(const CallStatement& call);
    void createTable(const CreateTableStatement& table);
    void createIndex(const CreateIndexStatement& index);
    QStringList createView(const CreateViewStatement& view);
    QStringList drop(const DropStatement& drop);

    void query(const Query& query);
    void branch(const Query& member, bool right);
    void select(const Select& select, const QList<ColumnInfo>& columns);
    void groupKey(const Expr& key);
    void source(const Source& source, bool first);
    QString table(const Source& source) const;
    QString qualifier(const Source& source);
    QString derivedName(const void* node);
    void where(const ExprPtr& condition);
    void orderBy(const std::vector<OrderItem>& items);
    void tableConstraint(const ConstraintDefinition& constraint);
    QString columnList(const std::vector<NamedColumn>& columns) const;
    void separate(bool& first);

    void body(const Expr& e);
    void column(const Expr& e);
    void unary(const Expr& e);
    void binary(const Expr& e);
    void like(const Expr& e);
    void in(const Expr& e);
    void subquery(const Query& inner);
    void caseExpr(const Expr& e);

    bool qualifyColumns_ = true;
    QHash<const void*, QString> derivedNames_;
};

// Checks that a name or text holds no NUL character, which would cut a statement short.
void checkNoNul(const QString& text);
QString quoteIdentifier(const QString& name);
QString quoteString(const QString& text);

}  // namespace erpdb::sql
