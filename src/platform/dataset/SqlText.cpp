#include "SqlText.h"

namespace {

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// Index just after the quoted run that opens at `start` (or the end of the text).
qsizetype endOfQuoted(const QString& text, qsizetype start) {
    const QChar quote = text[start];
    const qsizetype close = text.indexOf(quote, start + 1);
    return close < 0 ? text.size() : close + 1;
}

qsizetype endOfName(const QString& text, qsizetype start) {
    qsizetype end = start;
    while (end < text.size() && isNameChar(text[end])) ++end;
    return end;
}

void addName(QStringList& names, const QString& name) {
    if (!names.contains(name, Qt::CaseInsensitive)) names.append(name);
}

}  // namespace

ParsedSql ParseSql(const QString& text) {
    ParsedSql result;
    result.serverText.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = endOfQuoted(text, i);
            result.serverText += QStringView(text).mid(i, end - i);
            i = end;
        } else if (c == u':' && i + 1 < text.size() && text[i + 1] == u':') {
            result.serverText += u':';
            i += 2;
        } else if (c == u':' && i + 1 < text.size() && isNameChar(text[i + 1])) {
            const qsizetype end = endOfName(text, i + 1);
            addName(result.paramNames, text.mid(i + 1, end - i - 1));
            result.serverText += QStringView(text).mid(i, end - i);
            i = end;
        } else {
            result.serverText += c;
            ++i;
        }
    }
    return result;
}

bool IsCommentOnly(const QString& text) {
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i].isSpace()) {
            ++i;
        } else if (text.mid(i, 2) == u"/*") {
            const qsizetype close = text.indexOf(u"*/", i + 2);
            if (close < 0) return false;  // an unterminated comment is the server's error to report
            i = close + 2;
        } else if (text.mid(i, 2) == u"--") {
            const qsizetype lineEnd = text.indexOf(u'\n', i);
            i = lineEnd < 0 ? text.size() : lineEnd + 1;
        } else {
            return false;
        }
    }
    return true;
}

QString SqlStringLiteral(const QString& text) {
    QString quoted = text;
    quoted.replace(u'\'', QLatin1String("''"));
    return u'\'' + quoted + u'\'';
}

QString SqlQuotedIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(u'"', QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}
