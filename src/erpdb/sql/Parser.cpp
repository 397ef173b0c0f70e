#include "erpdb/sql/Parser.h"

#include <algorithm>

#include "erpdb/sql/DdlParser.h"
#include "erpdb/sql/Keywords.h"

namespace erpdb::sql {

namespace {

constexpr int kMaxNesting = 200;
constexpr int kMaxTreeDepth = 500;
// Every later pass walks the tree recursively and SQLite refuses an expression more than
// 1000 levels high, so the height is capped too: a flat list of terms (x = 1 OR x = 2 OR
// ...) is one level of nesting but as high as it is long.
constexpr int kMaxTreeHeight = 1000;
constexpr int kMaxListItems = 1000;

[[noreturn]] void tooDeep(const SourcePos& pos) {
    raiseText(OraCode::InvalidStatement, QStringLiteral("invalid SQL statement (nested too deeply)"), &pos);
}

ExprPtr makeBinary(Op op, const SourcePos& pos, ExprPtr left, ExprPtr right) {
    ExprPtr expr = makeExpr(ExprKind::Binary, pos);
    expr->op = op;
    adopt(*expr, std::move(left));
    adopt(*expr, std::move(right));
    return expr;
}

std::optional<Op> comparisonOp(const Token& token) {
    switch (token.kind) {
    case TokenKind::Equal: return Op::Equal;
    case TokenKind::NotEqual: return Op::NotEqual;
    case TokenKind::Less: return Op::Less;
    case TokenKind::LessEqual: return Op::LessEqual;
    case TokenKind::Greater: return Op::Greater;
    case TokenKind::GreaterEqual: return Op::GreaterEqual;
    default: return std::nullopt;
    }
}

// Operators read left to right at one level: a - b + c is (a - b) + c.
int precedenceLevel(Op op) {
    switch (op) {
    case Op::Or: return 1;
    case Op::And: return 2;
    case Op::Add:
    case Op::Subtract:
    case Op::Concat: return 3;
    case Op::Multiply:
    case Op::Divide: return 4;
    default: return 0;  // a comparison never chains
    }
}

// The left operand of a binary operator of the same level continues a flat list (a OR b
// OR c is read as (a OR b) OR c): the list is one level of nesting, however long.
bool continuesList(const Expr& parent, const Expr& child) {
    return parent.kind == ExprKind::Binary && parent.args.empty() && child.kind == ExprKind::Binary &&
           precedenceLevel(parent.op) != 0 && precedenceLevel(parent.op) == precedenceLevel(child.op);
}

}  // namespace

void adopt(Expr& parent, ExprPtr child) {
    parent.depth = std::max(parent.depth, child->depth + (continuesList(parent, *child) ? 0 : 1));
    parent.height = std::max(parent.height, child->height + 1);
    if (parent.depth > kMaxTreeDepth || parent.height > kMaxTreeHeight)
        tooDeep(parent.pos);
    parent.args.push_back(std::move(child));
}

Parser::Nesting::Nesting(Parser& parser, const SourcePos& pos) : parser_(parser) {
    if (++parser_.nesting_ > kMaxNesting) {
        --parser_.nesting_;
        tooDeep(pos);
    }
}

Parser::Parser(const QString& text) : tokens_(text) {}

// ---------------------------------------------------------------- statements

Statement Parser::parseStatement() {
    if (tokens_.atKeyword("SET"))
        return parseSetRole();  // the password runs to the end: nothing may follow it
    Statement statement = parseStatementBody();
    statement.binds = binds_;
    statement.binds.removeDuplicates();
    if (!std::holds_alternative<BlockStatement>(statement.node))
        tokens_.accept(TokenKind::Semicolon);
    if (!tokens_.at(TokenKind::End))
        tokens_.fail(OraCode::ImproperlyEnded);
    return statement;
}

Statement Parser::parseStatementBody() {
    const Token& first = tokens_.peek();
    if (first.isKeyword("SELECT") || first.is(TokenKind::LeftParen)) {
        SelectStatement select{parseQuery()};
        skipForUpdate();
        return {std::move(select)};
    }
    if (first.isKeyword("INSERT"))
        return parseInsert();
    if (first.isKeyword("UPDATE"))
        return parseUpdate();
    if (first.isKeyword("DELETE"))
        return parseDelete();
    if (first.isKeyword("BEGIN"))
        return parseBlock();
    if (first.isKeyword("CREATE"))
        return DdlParser(*this).parseCreate();
    if (first.isKeyword("DROP"))
        return DdlParser(*this).parseDrop();
    if (first.isKeyword("COMMIT") || first.isKeyword("ROLLBACK")) {
        const bool commit = tokens_.take().isKeyword("COMMIT");
        tokens_.acceptKeyword("WORK");
        return {TransactionStatement{commit}};
    }
    tokens_.fail(OraCode::InvalidStatement);
}

// FOR UPDATE [NOWAIT]: the embedded database has one writer, so the lock asks nothing.
void Parser::skipForUpdate() {
    if (!tokens_.acceptKeyword("FOR"))
        return;
    tokens_.expectKeyword("UPDATE", OraCode::MissingKeyword);
    tokens_.acceptKeyword("NOWAIT");
}

Statement Parser::parseInsert() {
    tokens_.take();
    tokens_.expectKeyword("INTO", OraCode::MissingIntoKeyword);
    InsertStatement insert;
    insert.target = parseTableName();
    if (tokens_.at(TokenKind::LeftParen) && !tokens_.peek(1).isKeyword("SELECT"))
        insert.columns = parseColumnList();
    if (tokens_.acceptKeyword("VALUES")) {
        tokens_.expect(TokenKind::LeftParen, OraCode::MissingLeftParenthesis);
        insert.values = parseValueList();
        tokens_.expect(TokenKind::RightParen, OraCode::MissingRightParenthesis);
    } else if (tokens_.atKeyword("SELECT") || tokens_.at(TokenKind::LeftParen)) {
        insert.query = parseQuery();
    } else {
        tokens_.fail(OraCode::MissingValuesKeyword);
    }
    return {std::move(insert)};
}

Statement Parser::parseUpdate() {
    tokens_.take();
    UpdateStatement update;
    update.target = parseTableName();
    tokens_.expectKeyword("SET", OraCode::MissingKeyword);
    do {
        const SourcePos pos = tokens_.peek().pos;
        const QStringList name = parseDottedName(OraCode::InvalidIdentifier);
        tokens_.expect(TokenKind::Equal, OraCode::MissingEqualSign);
        update.assignments.push_back({{name.last(), pos}, parseValue()});
    } while (tokens_.accept(TokenKind::Comma));
    if (tokens_.acceptKeyword("WHERE"))
        update.where = parseCondition();
    return {std::move(update)};
}

Statement Parser::parseDelete() {
    tokens_.take();
    tokens_.acceptKeyword("FROM");
    DeleteStatement remove;
    remove.target = parseTableName();
    if (tokens_.acceptKeyword("WHERE"))
        remove.where = parseCondition();
    return {std::move(remove)};
}

Statement Parser::parseBlock() {
    const Token begin = tokens_.take();
    Nesting nesting(*this, begin.pos);
    BlockStatement block;
    while (!tokens_.atKeyword("END")) {
        if (tokens_.at(TokenKind::End))
            tokens_.fail(OraCode::UnexpectedEnd);
        if (tokens_.acceptKeyword("NULL")) {
            tokens_.expect(TokenKind::Semicolon, OraCode::ImproperlyEnded);
            continue;
        }
        block.statements.push_back(parseBlockItem());
    }
    if (block.statements.empty())
        tokens_.fail(OraCode::InvalidStatement);
    tokens_.take();
    tokens_.accept(TokenKind::Semicolon);
    return {std::move(block)};
}

Statement Parser::parseBlockItem() {
    const Token& first = tokens_.peek();
    if (first.isKeyword("BEGIN"))
        return parseBlock();
    const qsizetype bindsBefore = binds_.size();
    Statement statement;
    if (first.isKeyword("INSERT"))
        statement = parseInsert();
    else if (first.isKeyword("UPDATE"))
        statement = parseUpdate();
    else if (first.isKeyword("DELETE"))
        statement = parseDelete();
    else if (first.is(TokenKind::Identifier) && !isReserved(first))
        statement = parseCall();
    else
        tokens_.fail(OraCode::InvalidStatement);
    tokens_.expect(TokenKind::Semicolon, OraCode::ImproperlyEnded);
    statement.binds = binds_.mid(bindsBefore);
    statement.binds.removeDuplicates();
    return statement;
}

Statement Parser::parseCall() {
    CallStatement call;
    call.pos = tokens_.peek().pos;
    call.name = joinName(parseDottedName(OraCode::InvalidStatement));
    if (tokens_.at(TokenKind::LeftParen)) {
        Nesting nesting(*this, call.pos);
        tokens_.take();
        if (!tokens_.at(TokenKind::RightParen))
            call.args = parseValueList();
        tokens_.expect(TokenKind::RightParen, OraCode::MissingRightParenthesis);
    }
    return {std::move(call)};
}

// SET ROLE name [IDENTIFIED BY password]. Errors of this statement never quote a token,
// so no part of a password can reach a message.
Statement Parser::parseSetRole() {
    tokens_.hideTokensInErrors();
    tokens_.take();
    tokens_.expectKeyword("ROLE", OraCode::InvalidStatement);
    SetRoleStatement role;
    role.role = parseIdentifier(OraCode::MissingExpression);
    if (tokens_.acceptKeyword("IDENTIFIED")) {
        tokens_.expectKeyword("BY", OraCode::MissingKeyword);
        role.password = parsePassword();
        return {std::move(role)};
    }
    tokens_.accept(TokenKind::Semicolon);
    if (!tokens_.at(TokenKind::End))
        tokens_.fail(OraCode::ImproperlyEnded);
    return {std::move(role)};
}

// The password is read from the text itself, never lexed: it may be any word, "quoted"
// or not, and a malformed one must not produce an error that shows it.
QString Parser::parsePassword() {
    QString rest = tokens_.text().mid(tokens_.lastEnd()).trimmed();
    if (rest.endsWith(u';'))
        rest = rest.chopped(1).trimmed();
    const bool quoted = rest.size() >= 2 && rest.startsWith(u'"') && rest.endsWith(u'"');
    if (quoted)
        rest = rest.mid(1, rest.size() - 2);
    if (rest.isEmpty())
        raise(OraCode::MissingExpression);
    const bool wellFormed = std::all_of(rest.cbegin(), rest.cend(), [&](QChar c) {
        return quoted ? c != u'"' : isIdentifierPart(c);
    });
    if (!wellFormed)
        raise(OraCode::ImproperlyEnded);
    return rest;
}

// ---------------------------------------------------------------- names

QString Parser::parseIdentifier(OraCode code) {
    const Token& token = tokens_.peek();
    if (!token.is(TokenKind::Identifier) || isReserved(token))
        tokens_.fail(code);
    return tokens_.take().text;
}

QStringList Parser::parseDottedName(OraCode code) {
    QStringList parts{parseIdentifier(code)};
    while (tokens_.at(TokenKind::Dot) && tokens_.peek(1).is(TokenKind::Identifier)) {
        tokens_.take();
        parts.append(parseIdentifier(code));
    }
    return parts;
}

std::vector<NamedColumn> Parser::parseColumnList() {
    tokens_.expect(TokenKind::LeftParen, OraCode::MissingLeftParenthesis);
    std::vector<NamedColumn> columns;
    do {
        const SourcePos pos = tokens_.peek().pos;
        columns.push_back({parseIdentifier(OraCode::InvalidIdentifier), pos});
    } while (tokens_.accept(TokenKind::Comma));
    tokens_.expect(TokenKind::RightParen, OraCode::MissingRightParenthesis);
    return columns;
}

QString Parser::parseOptionalAlias() {
    return isAliasCandidate(tokens_.peek()) ? tokens_.take().text : QString();
}

// ---------------------------------------------------------------- queries

std::unique_ptr<Query> Parser::parseQuery() {
    Nesting nesting(*this, tokens_.peek().pos);
    std::unique_ptr<Query> query = parseQueryTerm();
    // Each set operation holds the ones before it, so the terms are as high a tree as
    // they are many; every pass over it, destroying it included, recurses that deep.
    for (int terms = 1;; ++terms) {
        const Token& token = tokens_.peek();
        SetOp op;
        if (token.isKeyword("UNION"))
            op = tokens_.peek(1).isKeyword("ALL") ? SetOp::UnionAll : SetOp::Union;
        else if (token.isKeyword("MINUS"))
            op = SetOp::Minus;
        else if (token.isKeyword("INTERSECT"))
            op = SetOp::Intersect;
        else
            break;
        if (terms == kMaxTreeHeight)
            tooDeep(token.pos);
        auto combined = std::make_unique<Query>();
        combined->pos = tokens_.take().pos;
        if (op == SetOp::UnionAll)
            tokens_.take();
        combined->setOp = op;
        combined->left = std::move(query);
        combined->right = parseQueryTerm();
        query = std::move(combined);
    }
    if (tokens_.atKeyword("ORDER"))
        query->orderBy = parseOrderBy();
    return query;
}

std::unique_ptr<Query> Parser::parseQueryTerm() {
    if (tokens_.at(TokenKind::LeftParen)) {
        Nesting nesting(*this, tokens_.take().pos);
        std::unique_ptr<Query> query = parseQuery();
        tokens_.expect(TokenKind::RightParen, OraCode::MissingRightParenthesis);
        return query;
    }
    auto query = std::make_unique<Query>();
    query->pos = tokens_.peek().pos;
    tokens_.expectKeyword("SELECT", OraCode::MissingSelectKeyword);
    query->select = parseSelectBlock();
    return query;
}

std::unique_ptr<Select> Parser::parseSelectBlock() {
    auto select = std::make_unique<Select>();
    if (tokens_.acceptKeyword("DISTINCT") || tokens_.acceptKeyword("UNIQUE"))
        select->distinct = true;
    else
        tokens_.acceptKeyword("ALL");
    select->items.push_back(parseSelectItem());
    const bool bareStar = select->items.front().isStar && select->items.front().starQualifier.isEmpty();
    while (!bareStar && tokens_.accept(TokenKind::Comma)) {
        select->items.push_back(parseSelectItem());
        if (select->items.back().isStar && select->items.back().starQualifier.isEmpty())
            raise(OraCode::FromNotFound, &select->items.back().pos, QStringLiteral("*"));
    }
    tokens_.expectKeyword("FROM", OraCode::FromNotFound);
    parseFromClause(*select);
    if (tokens_.acceptKeyword("WHERE"))
        select->where = parseCondition();
    if (tokens_.acceptKeyword("GROUP")) {
        tokens_.expectKeyword("BY", OraCode::MissingKeyword);
        select->groupBy = parseValueList();
    }
    if (tokens_.acceptKeyword("HAVING"))
        select->having = parseCondition();
    return select;
}

// t.* or schema.t.*: names separated by dots and ending in a star.
bool Parser::atQualifiedStar(QStringList& qualifier) {
    int ahead = 0;
    while (tokens_.peek(ahead).is(TokenKind::Identifier) && tokens_.peek(ahead + 1).is(TokenKind::Dot)) {
        if (tokens_.peek(ahead + 2).is(TokenKind::Star)) {
            for (int i = 0; i <= ahead; i += 2)
                qualifier.append(tokens_.peek(i).text);
            return true;
        }
        ahead += 2;
    }
    return false;
}

SelectItem Parser::parseSelectItem() {
    SelectItem item;
    item.pos = tokens_.peek().pos;
    if (tokens_.accept(TokenKind::Star)) {
        item.isStar = true;
        return item;
    }
    if (atQualifiedStar(item.starQualifier)) {
        for (int i = 0; i < 2 * item.starQualifier.size() + 1; ++i)
            tokens_.take();
        item.isStar = true;
        return item;
    }
    item.expr = parseValue();
    item.text = tokens_.text().mid(item.pos.offset, tokens_.lastEnd() - item.pos.offset);
    if (tokens_.acceptKeyword("AS"))
        item.alias = parseIdentifier(OraCode::FromNotFound);
    else
        item.alias = parseOptionalAlias();
    return item;
}

void Parser::parseFromClause(Select& select) {
    select.from.push_back(parseFromItem());
    for (;;) {
        JoinKind join;
        if (tokens_.accept(TokenKind::Comma)) {
            select.from.push_back(parseFromItem());
            continue;
        }
        if (tokens_.acceptKeyword("JOIN")) {
            join = JoinKind::Inner;
        } else if (tokens_.acceptKeyword("INNER")) {
            join = JoinKind::Inner;
            tokens_.expectKeyword("JOIN", OraCode::MissingKeyword);
        } else if (tokens_.acceptKeyword("CROSS")) {
            join = JoinKind::Cross;
            tokens_.expectKeyword("JOIN", OraCode::MissingKeyword);
        } else if (tokens_.atKeyword("LEFT") || tokens_.atKeyword("RIGHT") || tokens_.atKeyword("FULL")) {
            const Token side = tokens_.take();
            join = side.isKeyword("LEFT") ? JoinKind::Left : side.isKeyword("RIGHT") ? JoinKind::Right : JoinKind::Full;
            tokens_.acceptKeyword("OUTER");
            tokens_.expectKeyword("JOIN", OraCode::MissingKeyword);
        } else {
            return;
        }
        SourcePtr source = parseFromItem();
        source->join = join;
        if (join != JoinKind::Cross) {
            tokens_.expectKeyword("ON", OraCode::MissingKeyword);
            source->on = parseCondition();
        }
        select.from.push_back(std::move(source));
    }
}

SourcePtr Parser::parseFromItem() {
    if (!tokens_.at(TokenKind::LeftParen))
        return parseTableName();
    auto source = std::make_unique<Source>();
    source->kind = Source::Derived;
    source->pos = tokens_.take().pos;
    if (!tokens_.atKeyword("SELECT") && !tokens_.at(TokenKind::LeftParen))
        tokens_.fail(OraCode::MissingSelectKeyword);
    source->query = parseQuery();
    tokens_.expect(TokenKind::RightParen, OraCode::MissingRightParenthesis);
    source->alias = parseOptionalAlias();
    return source;
}

SourcePtr Parser::parseTableName() {
    auto source = std::make_unique<Source>();
    source->pos = tokens_.peek().pos;
    source->name = joinName(parseDottedName(OraCode::InvalidTableName));
    source->alias = parseOptionalAlias();
    return source;
}

std::vector<OrderItem> Parser::parseOrderBy() {
    tokens_.take();
    tokens_.expectKeyword("BY", OraCode::MissingKeyword);
    std::vector<OrderItem> items;
    do {
        OrderItem item;
        item.expr = parseValue();
        if (tokens_.acceptKeyword("DESC"))
            item.descending = true;
        else
            tokens_.acceptKeyword("ASC");
        if (tokens_.acceptKeyword("NULLS")) {
            if (tokens_.acceptKeyword("FIRST"))
                item.nulls = OrderItem::NullsFirst;
            else if (tokens_.acceptKeyword("LAST"))
                item.nulls = OrderItem::NullsLast;
            else
                tokens_.fail(OraCode::MissingKeyword);
        }
        items.push_back(std::move(item));
    } while (tokens_.accept(TokenKind::Comma));
    return items;
}

// ---------------------------------------------------------------- expressions

ExprPtr Parser::parseValue() {
    ExprPtr expr = parseExpr();
    requireValue(*expr);
    return expr;
}

ExprPtr Parser::parseCondition() {
    ExprPtr expr = parseExpr();
    requireCondition(*expr);
    return expr;
}

void Parser::requireValue(const Expr& expr) {
    if (expr.isCondition())
        raise(OraCode::ImproperlyEnded, &expr.pos);
}

void Parser::requireCondition(const Expr& expr) {
    if (!expr.isCondition())
        tokens_.fail(OraCode::InvalidRelationalOperator);
}

ExprPtr Parser::parseExpr() {
    Nesting nesting(*this, tokens_.peek().pos);
    return parseOr();
}

ExprPtr Parser::parseOr() {
    ExprPtr left = parseAnd();
    while (tokens_.atKeyword("OR")) {
        requireCondition(*left);
        const SourcePos pos = tokens_.take().pos;
        ExprPtr right = parseAnd();
        requireCondition(*right);
        left = makeBinary(Op::Or, pos, std::move(left), std::move(right));
    }
    return left;
}

ExprPtr Parser::parseAnd() {
    ExprPtr left = parseNot();
    while (tokens_.atKeyword("AND")) {
        requireCondition(*left);
        const SourcePos pos = tokens_.take().pos;
        ExprPtr right = parseNot();
        requireCondition(*right);
        left = makeBinary(Op::And, pos, std::move(left), std::move(right));
    }
    return left;
}

ExprPtr Parser::parseNot() {
    if (!tokens_.atKeyword("NOT"))
        return parseComparison();
    const SourcePos pos = tokens_.take().pos;
    Nesting nesting(*this, pos);
    ExprPtr operand = parseNot();
    requireCondition(*operand);
    ExprPtr expr = makeExpr(ExprKind::Not, pos);
    adopt(*expr, std::move(operand));
    return expr;
}

ExprPtr Parser::parseComparison() {
    if (tokens_.atKeyword("EXISTS")) {
        ExprPtr exists = makeExpr(ExprKind::Exists, tokens_.take().pos);
        tokens_.expect(TokenKind::LeftParen, OraCode::MissingLeftParenthesis);
        exists->query = parseQuery();
        tokens_.expect(TokenKind::RightParen, OraCode::MissingRightParenthesis);
        return exists;
    }
    return parseComparisonTail(parseAdditive());
}

ExprPtr Parser::parseComparisonTail(ExprPtr left) {
    const Token token = tokens_.peek();
    if (const auto op = comparisonOp(token)) {
        requireValue(*left);
        tokens_.take();
        ExprPtr right = parseAdditive();
        requireValue(*right);
        return makeBinary(*op, token.pos, std::move(left), std::move(right));
    }
    if (token.isKeyword("IS")) {
        requireValue(*left);
        tokens_.take();
        ExprPtr expr = makeExpr(ExprKind::IsNull, token.pos);
        expr->negated = tokens_.acceptKeyword("NOT");
        tokens_.expectKeyword("NULL", OraCode::MissingKeyword);
        adopt(*expr, std::move(left));
        return expr;
    }
    const bool negated = token.isKeyword("NOT");
    const Token& keyword = tokens_.peek(negated ? 1 : 0);
    if (!keyword.isKeyword("BETWEEN") && !keyword.isKeyword("LIKE") && !keyword.isKeyword("IN"))
        return left;
    requireValue(*left);
    if (negated)
        tokens_.take();
    const Token operatorToken = tokens_.take();
    if (operatorToken.isKeyword("IN"))
        return parseInTail(std::move(left), negated, operatorToken.pos);
    const ExprKind kind = operatorToken.isKeyword("LIKE") ? ExprKind::Like : ExprKind::Between;
    return parseBetweenOrLikeTail(kind, std::move(left), negated, operatorToken.pos);
}

// x BETWEEN low AND high, x LIKE pattern [ESCAPE character]
ExprPtr Parser::parseBetweenOrLikeTail(ExprKind kind, ExprPtr left, bool negated, const SourcePos& pos) {
    ExprPtr expr = makeExpr(kind, pos);
    expr->negated = negated;
    adopt(*expr, std::move(left));
    adopt(*expr, parseAdditive());
    requireValue(*expr->args.back());
    if (kind == ExprKind::Between)
        tokens_.expectKeyword("AND", OraCode::MissingKeyword);
    else if (!tokens_.acceptKeyword("ESCAPE"))
        return expr;
    adopt(*expr, parseAdditive());
    requireValue(*expr->args.back());
    return expr;
}

ExprPtr Parser::parseInTail(ExprPtr left, bool negated, const SourcePos& pos) {
    Nesting nesting(*this, pos);
    tokens_.expect(TokenKind::LeftParen, OraCode::MissingLeftParenthesis);
    ExprPtr expr;
    if (tokens_.atKeyword("SELECT")) {
        expr = makeExpr(ExprKind::InQuery, pos);
        adopt(*expr, std::move(left));
        expr->query = parseQuery();
    } else {
        expr = makeExpr(ExprKind::InList, pos);
        adopt(*expr, std::move(left));
        for (ExprPtr& item : parseValueList())
            adopt(*expr, std::move(item));
        if (expr->args.size() > kMaxListItems + 1)
            raise(OraCode::TooManyListItems, &pos);
    }
    expr->negated = negated;
    tokens_.expect(TokenKind::RightParen, OraCode::MissingRightParenthesis);
    return expr;
}

ExprPtr Parser::parseAdditive() {
    ExprPtr left = parseMultiplicative();
    for (;;) {
        const Token& token = tokens_.peek();
        Op op;
        if (token.is(TokenKind::Plus))
            op = Op::Add;
        else if (token.is(TokenKind::Minus))
            op = Op::Subtract;
        else if (token.is(TokenKind::Concat))
            op = Op::Concat;
        else
            return left;
        requireValue(*left);
        const SourcePos pos = tokens_.take().pos;
        ExprPtr right = parseMultiplicative();
        requireValue(*right);
        left = makeBinary(op, pos, std::move(left), std::move(right));
    }
}

ExprPtr Parser::parseMultiplicative() {
    ExprPtr left = parseUnary();
    for (;;) {
        const Token& token = tokens_.peek();
        if (!token.is(TokenKind::Star) && !token.is(TokenKind::Slash))
            return left;
        const Op op = token.is(TokenKind::Star) ? Op::Multiply : Op::Divide;
        requireValue(*left);
        const SourcePos pos = tokens_.take().pos;
        ExprPtr right = parseUnary();
        requireValue(*right);
        left = makeBinary(op, pos, std::move(left), std::move(right));
    }
}

ExprPtr Parser::parseUnary() {
    const Token& token = tokens_.peek();
    if (!token.is(TokenKind::Minus) && !token.is(TokenKind::Plus))
        return parsePrimary();
    const Token sign = tokens_.take();
    Nesting nesting(*this, sign.pos);
    ExprPtr operand = parseUnary();
    requireValue(*operand);
    ExprPtr expr = makeExpr(ExprKind::Unary, sign.pos);
    expr->op = sign.is(TokenKind::Minus) ? Op::Negate : Op::Plus;
    adopt(*expr, std::move(operand));
    return expr;
}

ExprPtr Parser::parsePrimary() {
    const Token token = tokens_.peek();
    switch (token.kind) {
    case TokenKind::Number:
        return makeExpr(ExprKind::Number, tokens_.take().pos, token.text);
    case TokenKind::String:
        return makeExpr(ExprKind::String, tokens_.take().pos, token.text);
    case TokenKind::Bind:
        binds_.append(token.text);
        return makeExpr(ExprKind::Bind, tokens_.take().pos, token.text);
    case TokenKind::LeftParen: {
        tokens_.take();
        Nesting nesting(*this, token.pos);
        ExprPtr expr;
        if (tokens_.atKeyword("SELECT")) {
            expr = makeExpr(ExprKind::Subquery, token.pos);
            expr->query = parseQuery();
        } else {
            expr = parseExpr();
        }
        tokens_.expect(TokenKind::RightParen, OraCode::MissingRightParenthesis);
        return expr;
    }
    case TokenKind::Identifier:
        if (token.isKeyword("NULL"))
            return makeExpr(ExprKind::Null, tokens_.take().pos);
        if (token.isKeyword("CASE"))
            return parseCase();
        if (token.isKeyword("DATE") && tokens_.peek(1).is(TokenKind::String)) {
            // DATE 'yyyy-mm-dd', the ANSI date literal
            ExprPtr date = makeExpr(ExprKind::Builtin, tokens_.take().pos);
            date->builtin = Builtin::ToDate;
            const Token text = tokens_.take();
            adopt(*date, makeExpr(ExprKind::String, text.pos, text.text));
            adopt(*date, makeExpr(ExprKind::String, text.pos, QStringLiteral("YYYY-MM-DD")));
            return date;
        }
        if ((token.isKeyword("SYSDATE") || token.isKeyword("USER")) && !tokens_.peek(1).is(TokenKind::Dot)) {
            ExprPtr function = makeExpr(ExprKind::Builtin, tokens_.take().pos);
            function->builtin = token.isKeyword("USER") ? Builtin::User : Builtin::Sysdate;
            return function;
        }
        if (isReserved(token) && !isPseudoColumn(token))
            break;
        return parseNameOrCall();
    default:
        break;
    }
    tokens_.fail(OraCode::MissingExpression);
}

ExprPtr Parser::parseNameOrCall() {
    const SourcePos pos = tokens_.peek().pos;
    QStringList parts{tokens_.take().text};
    while (tokens_.at(TokenKind::Dot) && tokens_.peek(1).is(TokenKind::Identifier)) {
        tokens_.take();
        parts.append(tokens_.take().text);
    }
    if (tokens_.at(TokenKind::LeftParen)) {
        if (parts == QStringList{QStringLiteral("EXTRACT")})
            return parseExtract(pos);
        if (parts == QStringList{QStringLiteral("TRIM")})
            return parseTrim(pos);
        ExprPtr call = makeExpr(ExprKind::Call, pos);
        call->parts = parts;
        return parseCallArguments(std::move(call));
    }
    ExprPtr name = makeExpr(ExprKind::Name, pos);
    name->parts = parts;
    name->outerJoin = tokens_.accept(TokenKind::OuterJoin);
    return name;
}

ExprPtr Parser::parseCallArguments(ExprPtr call) {
    Nesting nesting(*this, call->pos);
    tokens_.take();
    if (tokens_.accept(TokenKind::Star)) {
        call->star = true;
    } else if (!tokens_.at(TokenKind::RightParen)) {
        if (tokens_.acceptKeyword("DISTINCT") || tokens_.acceptKeyword("UNIQUE"))
            call->distinct = true;
        else
            tokens_.acceptKeyword("ALL");
        for (ExprPtr& arg : parseValueList())
            adopt(*call, std::move(arg));
    }
    tokens_.expect(TokenKind::RightParen, OraCode::MissingRightParenthesis);
    return call;
}

// EXTRACT(field FROM value); the field travels as a text argument.
ExprPtr Parser::parseExtract(const SourcePos& pos) {
    static const QStringList fields{"YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND",
                                    "TIMEZONE_HOUR", "TIMEZONE_MINUTE", "TIMEZONE_REGION", "TIMEZONE_ABBR"};
    Nesting nesting(*this, pos);
    tokens_.take();
    const Token field = tokens_.peek();
    if (!field.is(TokenKind::Identifier) || field.quoted || !fields.contains(field.text))
        tokens_.fail(OraCode::MissingRightParenthesis);
    tokens_.take();
    tokens_.expectKeyword("FROM", OraCode::MissingKeyword);
    ExprPtr extract = makeExpr(ExprKind::Builtin, pos);
    extract->builtin = Builtin::Extract;
    adopt(*extract, makeExpr(ExprKind::String, field.pos, field.text));
    adopt(*extract, parseValue());
    tokens_.expect(TokenKind::RightParen, OraCode::MissingRightParenthesis);
    return extract;
}

// TRIM(value), or TRIM([LEADING | TRAILING | BOTH] [character] FROM value).
ExprPtr Parser::parseTrim(const SourcePos& pos) {
    Nesting nesting(*this, pos);
    tokens_.take();
    int side = 0;
    if (tokens_.acceptKeyword("LEADING"))
        side = 1;
    else if (tokens_.acceptKeyword("TRAILING"))
        side = 2;
    else if (tokens_.acceptKeyword("BOTH"))
        side = 3;
    ExprPtr trim = makeExpr(ExprKind::Builtin, pos);
    trim->builtin = Builtin::Trim;
    ExprPtr first = tokens_.atKeyword("FROM") ? makeExpr(ExprKind::String, pos, QStringLiteral(" ")) : parseValue();
    if (side == 0 && !tokens_.atKeyword("FROM")) {
        adopt(*trim, std::move(first));
    } else {
        tokens_.expectKeyword("FROM", OraCode::MissingKeyword);
        adopt(*trim, parseValue());
        adopt(*trim, std::move(first));
        adopt(*trim, makeExpr(ExprKind::Number, pos, QString::number(side == 0 ? 3 : side)));
    }
    tokens_.expect(TokenKind::RightParen, OraCode::MissingRightParenthesis);
    return trim;
}

ExprPtr Parser::parseCase() {
    ExprPtr expr = makeExpr(ExprKind::Case, tokens_.take().pos);
    Nesting nesting(*this, expr->pos);
    if (!tokens_.atKeyword("WHEN")) {
        expr->hasOperand = true;
        adopt(*expr, parseValue());
    }
    do {
        tokens_.expectKeyword("WHEN", OraCode::MissingKeyword);
        adopt(*expr, expr->hasOperand ? parseValue() : parseCondition());
        tokens_.expectKeyword("THEN", OraCode::MissingKeyword);
        adopt(*expr, parseValue());
    } while (tokens_.atKeyword("WHEN"));
    if (tokens_.acceptKeyword("ELSE")) {
        expr->hasElse = true;
        adopt(*expr, parseValue());
    }
    tokens_.expectKeyword("END", OraCode::MissingKeyword);
    return expr;
}

std::vector<ExprPtr> Parser::parseValueList() {
    std::vector<ExprPtr> values;
    do {
        values.push_back(parseValue());
    } while (tokens_.accept(TokenKind::Comma));
    return values;
}

}  // namespace erpdb::sql
