#include "erpdb/sql/TokenStream.h"

namespace erpdb::sql {

const Token& TokenStream::peek(int ahead) {
    while (buffer_.size() <= index_ + ahead) {
        if (!buffer_.empty() && buffer_.back().is(TokenKind::End))
            return buffer_.back();
        buffer_.push_back(lexer_.next());
    }
    return buffer_[index_ + ahead];
}

Token TokenStream::take() {
    Token token = peek();
    if (!token.is(TokenKind::End)) {
        ++index_;
        lastEnd_ = token.end();
    }
    return token;
}

bool TokenStream::accept(TokenKind kind) {
    if (!at(kind))
        return false;
    take();
    return true;
}

bool TokenStream::acceptKeyword(const char* word) {
    if (!atKeyword(word))
        return false;
    take();
    return true;
}

Token TokenStream::expect(TokenKind kind, OraCode code) {
    if (!at(kind))
        fail(code);
    return take();
}

void TokenStream::expectKeyword(const char* word, OraCode code) {
    if (!acceptKeyword(word))
        fail(code);
}

void TokenStream::fail(OraCode code) { failAt(code, peek()); }

void TokenStream::failAt(OraCode code, const Token& token) {
    raise(code, &token.pos, hideTokens_ ? QString() : sourceOf(token));
}

QString TokenStream::sourceOf(const Token& token) const {
    return text().mid(token.pos.offset, token.length);
}

}  // namespace erpdb::sql
