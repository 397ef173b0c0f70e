#pragma once

#include <vector>

#include "erpdb/sql/Lexer.h"
#include "erpdb/sql/SqlError.h"

namespace erpdb::sql {

// The parser's view of the tokens: lexed on demand with a little look-ahead, so text
// after the point where parsing stops (a role's password) is never lexed. Errors are
// raised at the current token and name it, unless the statement is sensitive.
class TokenStream {
public:
    explicit TokenStream(const QString& text) : lexer_(text) {}

    const Token& peek(int ahead = 0);
    Token take();
    bool at(TokenKind kind) { return peek().is(kind); }
    bool atKeyword(const char* word) { return peek().isKeyword(word); }
    bool accept(TokenKind kind);
    bool acceptKeyword(const char* word);
    Token expect(TokenKind kind, OraCode code);
    void expectKeyword(const char* word, OraCode code);

    [[noreturn]] void fail(OraCode code);
    [[noreturn]] void failAt(OraCode code, const Token& token);

    // The source text of a token, as written.
    QString sourceOf(const Token& token) const;
    const QString& text() const { return lexer_.text(); }
    // Where the last taken token ends.
    int lastEnd() const { return lastEnd_; }

    // Errors of a statement that carries a secret name no token.
    void hideTokensInErrors() { hideTokens_ = true; }

private:
    Lexer lexer_;
    std::vector<Token> buffer_;
    size_t index_ = 0;
    int lastEnd_ = 0;
    bool hideTokens_ = false;
};

}  // namespace erpdb::sql
