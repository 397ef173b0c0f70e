#pragma once

#include <QString>

#include "erpdb/sql/SourcePos.h"

namespace erpdb::sql {

enum class TokenKind {
    End,
    Identifier,   // text: unquoted names folded to upper case, quoted names as written
    Number,       // text: the literal as written
    String,       // text: the value, '' already made one quote
    Bind,         // text: the name upper case (":empresa" is "EMPRESA", ":1" is "1")
    LeftParen,
    RightParen,
    Comma,
    Dot,
    Semicolon,
    Plus,
    Minus,
    Star,
    Slash,
    Concat,       // ||
    Equal,
    NotEqual,     // <>, != and ^=
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    OuterJoin,    // (+), blanks allowed inside
};

struct Token {
    TokenKind kind = TokenKind::End;
    QString text;
    bool quoted = false;  // a "quoted" identifier
    SourcePos pos;
    int length = 0;       // characters of source text the token covers

    bool is(TokenKind k) const { return kind == k; }
    // An unquoted identifier spelling the keyword (given in upper case).
    bool isKeyword(const char* word) const {
        return kind == TokenKind::Identifier && !quoted && text == QLatin1String(word);
    }
    int end() const { return pos.offset + length; }
};

}  // namespace erpdb::sql
