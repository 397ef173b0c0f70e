#include "erpdb/sql/Lexer.h"

#include "erpdb/sql/SqlError.h"

namespace erpdb::sql {

namespace {

constexpr int kMaxIdentifierBytes = 128;

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

void checkIdentifierLength(const QString& name, const SourcePos& start) {
    if (name.toUtf8().size() > kMaxIdentifierBytes)
        raise(OraCode::IdentifierTooLong, &start, name);
}

QChar closingDelimiter(QChar open) {
    switch (open.unicode()) {
    case u'[': return u']';
    case u'{': return u'}';
    case u'<': return u'>';
    case u'(': return u')';
    default: return open;
    }
}

}  // namespace

bool isIdentifierStart(QChar c) { return c.isLetter(); }

bool isIdentifierPart(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

Lexer::Lexer(const QString& text) : text_(text) {}

void Lexer::advance(int count) {
    for (int i = 0; i < count && pos_.offset < text_.size(); ++i) {
        const QChar c = text_.at(pos_.offset++);
        const bool lineBreak = c == u'\n' || (c == u'\r' && current() != u'\n');
        if (lineBreak) {
            ++pos_.line;
            pos_.column = 1;
        } else {
            ++pos_.column;
        }
    }
}

bool Lexer::skipComment() {
    if (current() == u'-' && at(pos_.offset + 1) == u'-') {
        while (pos_.offset < text_.size() && current() != u'\n' && current() != u'\r')
            advance();
        return true;
    }
    if (current() == u'/' && at(pos_.offset + 1) == u'*') {
        const SourcePos start = pos_;
        const int close = text_.indexOf(QLatin1String("*/"), pos_.offset + 2);
        if (close < 0)
            raise(OraCode::CommentNotTerminated, &start);
        advance(close + 2 - pos_.offset);
        return true;
    }
    return false;
}

void Lexer::skipBlanksAndComments() {
    while (pos_.offset < text_.size()) {
        if (current().isSpace())
            advance();
        else if (!skipComment())
            return;
    }
}

Token Lexer::make(TokenKind kind, const SourcePos& start, QString text) const {
    Token token;
    token.kind = kind;
    token.text = std::move(text);
    token.pos = start;
    token.length = pos_.offset - start.offset;
    return token;
}

Token Lexer::next() {
    skipBlanksAndComments();
    const SourcePos start = pos_;
    if (pos_.offset >= text_.size())
        return make(TokenKind::End, start);
    const QChar c = current();
    const QChar following = at(pos_.offset + 1);
    if ((c == u'q' || c == u'Q') && following == u'\'')
        return alternativeQuotedString(start);
    if ((c == u'n' || c == u'N') && following == u'\'') {
        advance();
        return string(start);
    }
    if ((c == u'n' || c == u'N') && (following == u'q' || following == u'Q') &&
        at(pos_.offset + 2) == u'\'') {
        advance();
        return alternativeQuotedString(start);
    }
    if (isIdentifierStart(c))
        return identifier(start);
    if (c == u'"')
        return quotedIdentifier(start);
    if (isDigit(c) || (c == u'.' && isDigit(following)))
        return number(start);
    if (c == u'\'')
        return string(start);
    if (c == u':')
        return bind(start);
    return punctuation(start);
}

Token Lexer::identifier(const SourcePos& start) {
    while (isIdentifierPart(current()))
        advance();
    const QString name = text_.mid(start.offset, pos_.offset - start.offset).toUpper();
    checkIdentifierLength(name, start);
    return make(TokenKind::Identifier, start, name);
}

Token Lexer::quotedIdentifier(const SourcePos& start) {
    const int close = text_.indexOf(u'"', start.offset + 1);
    if (close < 0)
        raise(OraCode::MissingDoubleQuote, &start);
    if (close == start.offset + 1)
        raise(OraCode::ZeroLengthIdentifier, &start);
    const QString name = text_.mid(start.offset + 1, close - start.offset - 1);
    checkIdentifierLength(name, start);
    advance(close + 1 - start.offset);
    Token token = make(TokenKind::Identifier, start, name);
    token.quoted = true;
    return token;
}

Token Lexer::number(const SourcePos& start) {
    while (isDigit(current()))
        advance();
    if (current() == u'.' && at(pos_.offset + 1) != u'.') {
        advance();
        while (isDigit(current()))
            advance();
    }
    const bool exponent = current() == u'e' || current() == u'E';
    const QChar afterE = at(pos_.offset + 1);
    const bool signedExponent = (afterE == u'+' || afterE == u'-') && isDigit(at(pos_.offset + 2));
    if (exponent && (isDigit(afterE) || signedExponent)) {
        advance(signedExponent ? 2 : 1);
        while (isDigit(current()))
            advance();
    }
    return make(TokenKind::Number, start, text_.mid(start.offset, pos_.offset - start.offset));
}

Token Lexer::string(const SourcePos& start) {
    advance();  // the opening quote
    QString value;
    for (;;) {
        const int quote = text_.indexOf(u'\'', pos_.offset);
        if (quote < 0)
            raise(OraCode::StringNotTerminated, &start);
        value += QStringView(text_).mid(pos_.offset, quote - pos_.offset);
        advance(quote + 1 - pos_.offset);
        if (current() != u'\'')
            break;
        value += u'\'';
        advance();
    }
    return make(TokenKind::String, start, value);
}

// q'[it's]' : the text between a delimiter and its partner, quotes taken literally.
Token Lexer::alternativeQuotedString(const SourcePos& start) {
    advance(2);  // q and the quote
    if (pos_.offset >= text_.size() || current().isSpace())
        raise(OraCode::StringNotTerminated, &start);
    const QChar close = closingDelimiter(current());
    advance();
    const int valueStart = pos_.offset;
    int end = valueStart;
    while ((end = text_.indexOf(close, end)) >= 0 && at(end + 1) != u'\'')
        ++end;
    if (end < 0)
        raise(OraCode::StringNotTerminated, &start);
    const QString value = text_.mid(valueStart, end - valueStart);
    advance(end + 2 - pos_.offset);
    return make(TokenKind::String, start, value);
}

Token Lexer::bind(const SourcePos& start) {
    advance();  // the colon
    const QChar c = current();
    if (isDigit(c)) {
        while (isDigit(current()))
            advance();
    } else if (isIdentifierStart(c)) {
        while (isIdentifierPart(current()))
            advance();
    } else {
        raise(OraCode::InvalidBindName, &start, QStringLiteral(":"));
    }
    const QString name = text_.mid(start.offset + 1, pos_.offset - start.offset - 1).toUpper();
    checkIdentifierLength(name, start);
    return make(TokenKind::Bind, start, name);
}

bool Lexer::atOuterJoinMark() const {
    int i = pos_.offset + 1;
    auto skipSpaces = [&] {
        while (at(i).isSpace())
            ++i;
    };
    skipSpaces();
    if (at(i) != u'+')
        return false;
    ++i;
    skipSpaces();
    return at(i) == u')';
}

Token Lexer::punctuation(const SourcePos& start) {
    const QChar c = current();
    const QChar following = at(pos_.offset + 1);
    auto single = [&](TokenKind kind) {
        advance();
        return make(kind, start);
    };
    auto pair = [&](TokenKind kind) {
        advance(2);
        return make(kind, start);
    };
    switch (c.unicode()) {
    case u'(':
        if (atOuterJoinMark()) {
            advance(text_.indexOf(u')', pos_.offset) + 1 - pos_.offset);
            return make(TokenKind::OuterJoin, start);
        }
        return single(TokenKind::LeftParen);
    case u')': return single(TokenKind::RightParen);
    case u',': return single(TokenKind::Comma);
    case u'.': return single(TokenKind::Dot);
    case u';': return single(TokenKind::Semicolon);
    case u'+': return single(TokenKind::Plus);
    case u'-': return single(TokenKind::Minus);
    case u'*': return single(TokenKind::Star);
    case u'/': return single(TokenKind::Slash);
    case u'=': return single(TokenKind::Equal);
    case u'|':
        if (following == u'|')
            return pair(TokenKind::Concat);
        break;
    case u'!':
    case u'^':
        if (following == u'=')
            return pair(TokenKind::NotEqual);
        break;
    case u'<':
        if (following == u'>')
            return pair(TokenKind::NotEqual);
        if (following == u'=')
            return pair(TokenKind::LessEqual);
        return single(TokenKind::Less);
    case u'>':
        if (following == u'=')
            return pair(TokenKind::GreaterEqual);
        return single(TokenKind::Greater);
    default: break;
    }
    raise(OraCode::InvalidCharacter, &start, QString(c));
}

}  // namespace erpdb::sql
