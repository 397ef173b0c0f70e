#pragma once

#include "erpdb/sql/Ast.h"
#include "erpdb/sql/Catalogue.h"
#include "erpdb/sql/SqlError.h"
#include "erpdb/sql/Translation.h"

namespace erpdb::sql {

// Binds every name of a parsed statement: tables and views to the catalogue (DUAL is
// built in), columns to the source they come from (the innermost query block first, so
// correlated subqueries see their outer blocks), dotted names to sequences and server
// functions, Oracle's function names to built-ins. Expands * and t.*, names and types
// every result column, and types every expression. Turns comma joins with (+) into
// LEFT JOINs once a block's names are bound. Unknown names raise ORA-00942/00904.
class Resolver {
public:
    // Binds are typed by the kinds of their values when they are given, else untyped.
    explicit Resolver(const Catalogue& catalogue, const BindTypes& bindTypes = {})
        : catalogue_(catalogue), bindTypes_(bindTypes) {}

    void resolve(Statement& statement);

private:
    struct Scope {
        const Scope* outer = nullptr;
        std::vector<Source*> sources;
        bool queryBlock = false;  // the sources of a SELECT, whose rows are read as they are
    };
    enum class OuterJoins { NotAllowed, Allowed, AnsiJoined };
    struct Context {
        const Scope* scope = nullptr;
        OuterJoins outerJoins = OuterJoins::NotAllowed;
    };

    void resolveInsert(InsertStatement& insert);
    void resolveUpdate(UpdateStatement& update);
    void resolveDelete(DeleteStatement& remove);
    void resolveCall(CallStatement& call);
    void resolveCreateTable(CreateTableStatement& table);
    void resolveReferences(const CreateTableStatement& table, ConstraintDefinition& constraint);
    void resolveCreateIndex(CreateIndexStatement& index);
    void resolveCreateView(CreateViewStatement& view);

    void resolveQuery(Query& query, const Scope* outer);
    void resolveSetOperation(Query& query, const Scope* outer);
    void resolveSelect(Query& query, const Scope* outer);
    void resolveSource(Source& source);
    void resolveTable(Source& source);
    void expandStars(Select& select, const Scope& scope);
    void nameColumns(Query& query);
    void resolveOrderBy(Query& query, const Context& context);
    bool resolveOutputReference(Expr& expr, const Query& query);

    void resolveExpr(Expr& expr, const Context& context);
    void resolveName(Expr& expr, const Context& context);
    bool resolveColumn(Expr& expr, const Context& context);
    void resolveObjectName(Expr& expr);
    void resolveFunctionCall(Expr& expr, const Context& context);
    void answerFromRowAtHand(Expr& call, const RowLookup& lookup, const Context& context);
    void resolveSubquery(Expr& expr, const Context& context);
    void inferType(Expr& expr);

    const Catalogue& catalogue_;
    const BindTypes& bindTypes_;
};

// A query's result column for an expression without alias: its text upper case,
// without blanks or comments, as Oracle names it.
QString expressionName(const QString& text);

// Raises ORA-00904 for a name: "A"."B": invalid identifier.
[[noreturn]] void invalidIdentifier(const QStringList& parts, const SourcePos& pos);

}  // namespace erpdb::sql
