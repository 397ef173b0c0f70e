#pragma once

#include <QString>
#include <QStringList>

// Reading the parameters out of a query's SQL text.
//
// ":name" and ":1" are parameters; "::" is a literal colon and reaches the server as one;
// ":=" is the assignment of a PL/SQL block. Text inside single-quoted literals and
// double-quoted identifiers is copied unread. Comments are read like any other text, so a
// fragment switched off inside a comment doubles its colons to lose its parameters.
struct ParsedSql {
    QString serverText;     // the text for the server: binds kept as ":name", "::" made ":"
    QStringList paramNames; // each name once, in order of first occurrence, compared without case
};

ParsedSql ParseSql(const QString& text);

// True when the text holds nothing but blanks and comments, so there is nothing to run.
bool IsCommentOnly(const QString& text);

// Text a user typed goes into an SQL text only through these, so it can never end the
// literal or the name it stands in.
// A string literal: the text in single quotes, each single quote in it doubled.
QString SqlStringLiteral(const QString& text);
// A quoted identifier: the name in double quotes, each double quote in it doubled.
QString SqlQuotedIdentifier(const QString& name);
