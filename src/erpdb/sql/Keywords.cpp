#include "erpdb/sql/Keywords.h"

#include <QSet>

namespace erpdb::sql {

namespace {

QSet<QString> wordSet(std::initializer_list<const char*> words) {
    QSet<QString> set;
    for (const char* word : words)
        set.insert(QString::fromLatin1(word));
    return set;
}

const QSet<QString>& reservedWords() {
    static const QSet<QString> words = wordSet({
        "ACCESS", "ADD", "ALL", "ALTER", "AND", "ANY", "AS", "ASC", "AUDIT", "BETWEEN", "BY",
        "CHAR", "CHECK", "CLUSTER", "COLUMN", "COMMENT", "COMPRESS", "CONNECT", "CREATE",
        "CURRENT", "DATE", "DECIMAL", "DEFAULT", "DELETE", "DESC", "DISTINCT", "DROP", "ELSE",
        "EXCLUSIVE", "EXISTS", "FILE", "FLOAT", "FOR", "FROM", "GRANT", "GROUP", "HAVING",
        "IDENTIFIED", "IMMEDIATE", "IN", "INCREMENT", "INDEX", "INITIAL", "INSERT", "INTEGER",
        "INTERSECT", "INTO", "IS", "LEVEL", "LIKE", "LOCK", "LONG", "MAXEXTENTS", "MINUS",
        "MLSLABEL", "MODE", "MODIFY", "NOAUDIT", "NOCOMPRESS", "NOT", "NOWAIT", "NULL", "NUMBER",
        "OF", "OFFLINE", "ON", "ONLINE", "OPTION", "OR", "ORDER", "PCTFREE", "PRIOR",
        "PRIVILEGES", "PUBLIC", "RAW", "RENAME", "RESOURCE", "REVOKE", "ROW", "ROWID", "ROWNUM",
        "ROWS", "SELECT", "SESSION", "SET", "SHARE", "SIZE", "SMALLINT", "START", "SUCCESSFUL",
        "SYNONYM", "SYSDATE", "TABLE", "THEN", "TO", "TRIGGER", "UID", "UNION", "UNIQUE",
        "UPDATE", "USER", "VALIDATE", "VALUES", "VARCHAR", "VARCHAR2", "VIEW", "WHENEVER",
        "WHERE", "WITH",
    });
    return words;
}

const QSet<QString>& clauseWords() {
    static const QSet<QString> words = wordSet({
        "JOIN", "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "NATURAL", "OUTER", "USING", "NULLS",
        "FETCH", "OFFSET", "RETURNING", "WHEN", "END", "CASE", "EXCEPT",
    });
    return words;
}

const QSet<QString>& pseudoColumns() {
    static const QSet<QString> words = wordSet({"SYSDATE", "USER", "UID", "ROWNUM", "ROWID", "LEVEL"});
    return words;
}

bool isUnquotedIn(const Token& token, const QSet<QString>& words) {
    return token.kind == TokenKind::Identifier && !token.quoted && words.contains(token.text);
}

}  // namespace

bool isReserved(const Token& token) { return isUnquotedIn(token, reservedWords()); }

bool isAliasCandidate(const Token& token) {
    return token.kind == TokenKind::Identifier && !isReserved(token) && !isUnquotedIn(token, clauseWords());
}

bool isPseudoColumn(const Token& token) { return isUnquotedIn(token, pseudoColumns()); }

}  // namespace erpdb::sql
