#include "erpdb/sql/ScriptSplitter.h"

#include "erpdb/sql/Lexer.h"

namespace erpdb::sql {

namespace {

// A '/' alone on its line ends a statement, as in the usual Oracle script tools.
bool isSlashLine(const QString& script, const Token& token) {
    if (!token.is(TokenKind::Slash))
        return false;
    const int lineStart = script.lastIndexOf(u'\n', token.pos.offset - 1) + 1;
    int lineEnd = script.indexOf(u'\n', token.pos.offset);
    if (lineEnd < 0)
        lineEnd = static_cast<int>(script.size());
    return script.mid(lineStart, lineEnd - lineStart).trimmed() == u"/";
}

class Splitter {
public:
    explicit Splitter(const QString& script) : script_(script), lexer_(script) {}

    QStringList split() {
        for (Token token = lexer_.next(); !token.is(TokenKind::End); token = lexer_.next())
            take(token);
        finish(static_cast<int>(script_.size()));
        return statements_;
    }

private:
    void take(const Token& token) {
        if (isSlashLine(script_, token)) {
            finish(token.pos.offset);
            start_ = token.end();
            return;
        }
        if (!inStatement_) {
            inStatement_ = true;
            start_ = token.pos.offset;
            block_ = token.isKeyword("BEGIN");
            depth_ = 0;
        }
        if (block_) {
            takeInBlock(token);
            return;
        }
        if (token.is(TokenKind::Semicolon)) {
            finish(token.pos.offset);
            start_ = token.end();
        }
    }

    // Inside a block only the ';' after the END that closes it ends the statement.
    void takeInBlock(const Token& token) {
        if (token.isKeyword("BEGIN") || token.isKeyword("CASE"))
            ++depth_;
        else if (token.isKeyword("END"))
            --depth_;
        else if (token.is(TokenKind::Semicolon) && depth_ <= 0)
            finish(token.end());
    }

    void finish(int end) {
        if (inStatement_) {
            const QString statement = script_.mid(start_, end - start_).trimmed();
            if (!statement.isEmpty())
                statements_.append(statement);
        }
        inStatement_ = false;
        block_ = false;
    }

    const QString& script_;
    Lexer lexer_;
    QStringList statements_;
    int start_ = 0;
    int depth_ = 0;
    bool inStatement_ = false;
    bool block_ = false;
};

}  // namespace

QStringList splitScript(const QString& script) { return Splitter(script).split(); }

}  // namespace erpdb::sql
