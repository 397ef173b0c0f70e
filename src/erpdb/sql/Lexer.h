#pragma once

#include <QString>

#include "erpdb/sql/Token.h"

namespace erpdb::sql {

// Splits Oracle SQL text into tokens, one at a time, skipping blanks and comments
// (-- to the end of the line and /* ... */, hints and filter markers included).
// Malformed text raises the Oracle error for it (ORA-01756 unterminated string,
// ORA-01742 unterminated comment, ORA-00911 invalid character, ...).
class Lexer {
public:
    explicit Lexer(const QString& text);

    Token next();
    const QString& text() const { return text_; }

private:
    QChar at(int offset) const { return offset < text_.size() ? text_.at(offset) : QChar(); }
    QChar current() const { return at(pos_.offset); }
    void advance(int count = 1);
    void skipBlanksAndComments();
    bool skipComment();

    Token make(TokenKind kind, const SourcePos& start, QString text = {}) const;
    Token identifier(const SourcePos& start);
    Token quotedIdentifier(const SourcePos& start);
    Token number(const SourcePos& start);
    Token string(const SourcePos& start);
    Token alternativeQuotedString(const SourcePos& start);
    Token bind(const SourcePos& start);
    Token punctuation(const SourcePos& start);
    bool atOuterJoinMark() const;

    QString text_;
    SourcePos pos_;
};

bool isIdentifierStart(QChar c);
bool isIdentifierPart(QChar c);

}  // namespace erpdb::sql
