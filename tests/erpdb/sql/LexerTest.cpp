#include <QList>
#include <QStringList>
#include <gtest/gtest.h>

#include "erpdb/sql/Lexer.h"
#include "SqlFixture.h"
#include "platform/core/Exception.h"

using namespace erpdb::sql;

namespace {

QString spelling(const Token& token) {
    switch (token.kind) {
    case TokenKind::Identifier: return token.quoted ? u'"' + token.text + u'"' : token.text;
    case TokenKind::Number: return u'#' + token.text;
    case TokenKind::String: return u'\'' + token.text + u'\'';
    case TokenKind::Bind: return u':' + token.text;
    case TokenKind::LeftParen: return QStringLiteral("(");
    case TokenKind::RightParen: return QStringLiteral(")");
    case TokenKind::Comma: return QStringLiteral(",");
    case TokenKind::Dot: return QStringLiteral(".");
    case TokenKind::Semicolon: return QStringLiteral(";");
    case TokenKind::Plus: return QStringLiteral("+");
    case TokenKind::Minus: return QStringLiteral("-");
    case TokenKind::Star: return QStringLiteral("*");
    case TokenKind::Slash: return QStringLiteral("/");
    case TokenKind::Concat: return QStringLiteral("||");
    case TokenKind::Equal: return QStringLiteral("=");
    case TokenKind::NotEqual: return QStringLiteral("<>");
    case TokenKind::Less: return QStringLiteral("<");
    case TokenKind::LessEqual: return QStringLiteral("<=");
    case TokenKind::Greater: return QStringLiteral(">");
    case TokenKind::GreaterEqual: return QStringLiteral(">=");
    case TokenKind::OuterJoin: return QStringLiteral("(+)");
    case TokenKind::End: break;
    }
    return QStringLiteral("<end>");
}

// The tokens of a text, one spelling each, separated by blanks.
QString tokens(const QString& text) {
    Lexer lexer(text);
    QStringList result;
    for (Token token = lexer.next(); !token.is(TokenKind::End); token = lexer.next())
        result.append(spelling(token));
    return result.join(u' ');
}

QString errorOf(const QString& text) {
    try {
        tokens(text);
    } catch (const EDatabaseError& error) {
        return error.Message();
    }
    return QStringLiteral("no error");
}

}  // namespace

TEST(Lexer, SplitsOracleTextIntoTokens) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"select Codigo, \"Descrição\" from t", "SELECT CODIGO , \"Descrição\" FROM T"},
        {"descrição a$b#c_1 \"mixed Case\"", "DESCRIÇÃO A$B#C_1 \"mixed Case\""},
        {"'it''s' '' q'[a'b]' Q'!x!' N'ção' nq'<y>'", "'it's' '' 'a'b' 'x' 'ção' 'y'"},
        {"1 .5 1.25 1e3 2E-2 10. 7x", "#1 #.5 #1.25 #1e3 #2E-2 #10. #7 X"},
        {":empresa :1 :Old_Id :a1", ":EMPRESA :1 :OLD_ID :A1"},
        {"a<>b a!=b a^=b a<=b a>=b a<b a>b a||b", "A <> B A <> B A <> B A <= B A >= B A < B A > B A || B"},
        {"f.x(+) = y and g.z ( + ) = 1 and h(x + 1)", "F . X (+) = Y AND G . Z (+) = #1 AND H ( X + #1 )"},
        {"select /*PRG# 4405*/ * -- tail :x\n from t;", "SELECT * FROM T ;"},
        {"/*F_PLACA(R) AND EQ1.P = DECODE(::PLACA, NULL) F_PLACA(R)*/ 1", "#1"},
        {"'a -- b /* c */ :d \"e\"'", "'a -- b /* c */ :d \"e\"'"},
        {"a-b a--b\n/c", "A - B A / C"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tokens(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
}

TEST(Lexer, GivesEachTokenItsLineAndColumn) {
    Lexer lexer(QStringLiteral("select\n  x,\r\n y /* a\nb */ z"));
    const QList<QPair<int, int>> expected{{1, 1}, {2, 3}, {2, 4}, {3, 2}, {4, 6}};
    for (const auto& [line, column] : expected) {
        const Token token = lexer.next();
        EXPECT_EQ(token.pos.line, line) << token.text.toStdString();
        EXPECT_EQ(token.pos.column, column) << token.text.toStdString();
    }
    EXPECT_TRUE(lexer.next().is(TokenKind::End));
}

TEST(Lexer, RejectsMalformedTextWithTheOracleError) {
    const struct {
        QString text;
        const char* expected;
    } cases[] = {
        {QStringLiteral("select 'abc"), "ORA-01756: quoted string not properly terminated at line 1, column 8"},
        {QStringLiteral("select q'[abc"), "ORA-01756"},
        {QStringLiteral("select 1 /* open"), "ORA-01742: comment not properly terminated at line 1, column 10"},
        {QStringLiteral("select \"abc"), "ORA-01740: missing double quote in identifier"},
        {QStringLiteral("select \"\" from t"), "ORA-01741: illegal zero-length identifier"},
        {QStringLiteral("select a\n from t where b ? 1"), "ORA-00911: invalid character at line 2, column 17 near '?'"},
        {QStringLiteral("select : x"), "ORA-01745: invalid host/bind variable name"},
        {QStringLiteral("select ") + QString(129, u'A'), "ORA-00972: identifier is too long"},
        {QStringLiteral("select a | b"), "ORA-00911"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(errorOf(c.text).startsWith(QLatin1String(c.expected))) << errorOf(c.text).toStdString();
}
