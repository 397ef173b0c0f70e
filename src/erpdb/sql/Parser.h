#pragma once

#include "erpdb/sql/Ast.h"
#include "erpdb/sql/TokenStream.h"

namespace erpdb::sql {

// Recursive-descent parser of the Oracle statements this system uses. Every statement
// it cannot read fails with the Oracle error for the spot (ORA-00900 range) and the
// line, column and token where it stopped. Nesting is capped, so hostile input gives an
// error and never exhausts the stack.
class Parser {
public:
    explicit Parser(const QString& text);

    // The whole text as one statement; a trailing ';' is allowed.
    Statement parseStatement();

    // Pieces the DDL parser shares.
    TokenStream& tokens() { return tokens_; }
    ExprPtr parseValue();
    ExprPtr parseCondition();
    std::unique_ptr<Query> parseQuery();
    QString parseIdentifier(OraCode code);
    QStringList parseDottedName(OraCode code);
    std::vector<NamedColumn> parseColumnList();

    // Counts one level of nesting while alive; too deep a level raises.
    class Nesting {
    public:
        Nesting(Parser& parser, const SourcePos& pos);
        ~Nesting() { --parser_.nesting_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Parser& parser_;
    };

private:
    Statement parseStatementBody();
    Statement parseBlock();
    Statement parseBlockItem();
    Statement parseCall();
    Statement parseInsert();
    Statement parseUpdate();
    Statement parseDelete();
    Statement parseSetRole();
    QString parsePassword();
    void skipForUpdate();

    std::unique_ptr<Query> parseQueryTerm();
    std::unique_ptr<Select> parseSelectBlock();
    SelectItem parseSelectItem();
    bool atQualifiedStar(QStringList& qualifier);
    void parseFromClause(Select& select);
    SourcePtr parseFromItem();
    SourcePtr parseTableName();
    QString parseOptionalAlias();
    std::vector<OrderItem> parseOrderBy();

    ExprPtr parseExpr();
    ExprPtr parseOr();
    ExprPtr parseAnd();
    ExprPtr parseNot();
    ExprPtr parseComparison();
    ExprPtr parseComparisonTail(ExprPtr left);
    ExprPtr parseInTail(ExprPtr left, bool negated, const SourcePos& pos);
    ExprPtr parseBetweenOrLikeTail(ExprKind kind, ExprPtr left, bool negated, const SourcePos& pos);
    ExprPtr parseAdditive();
    ExprPtr parseMultiplicative();
    ExprPtr parseUnary();
    ExprPtr parsePrimary();
    ExprPtr parseNameOrCall();
    ExprPtr parseCallArguments(ExprPtr call);
    ExprPtr parseCase();
    ExprPtr parseExtract(const SourcePos& pos);
    ExprPtr parseTrim(const SourcePos& pos);
    std::vector<ExprPtr> parseValueList();

    void requireValue(const Expr& expr);
    void requireCondition(const Expr& expr);

    TokenStream tokens_;
    int nesting_ = 0;
    QStringList binds_;  // every bind met so far, in order
};

// Adds a child to a node, keeping the node's nesting depth and height; a tree nested too
// deeply or too high raises.
void adopt(Expr& parent, ExprPtr child);

}  // namespace erpdb::sql
