#include "NamedBinds.h"

namespace erpdb::postgres {
namespace {

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// The index just past a part that runs from `start` to the first `end` after its opening.
qsizetype pastClosing(const QString& sql, qsizetype start, qsizetype openingLength, const QString& end) {
    const qsizetype close = sql.indexOf(end, start + openingLength);
    return close < 0 ? sql.size() : close + end.size();
}

// A quoted string or identifier; a doubled quote stays inside it.
qsizetype pastQuoted(const QString& sql, qsizetype start) {
    const QChar quote = sql[start];
    qsizetype i = start + 1;
    while (i < sql.size()) {
        if (sql[i] == quote) {
            if (i + 1 < sql.size() && sql[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

// $tag$ ... $tag$, or 0 when the dollar at `start` opens no such body.
qsizetype pastDollarQuoted(const QString& sql, qsizetype start) {
    qsizetype i = start + 1;
    while (i < sql.size() && (sql[i].isLetterOrNumber() || sql[i] == u'_')) ++i;
    if (i >= sql.size() || sql[i] != u'$' || (i > start + 1 && sql[start + 1].isDigit())) return 0;
    const QString tag = sql.mid(start, i - start + 1);
    return pastClosing(sql, start, tag.size(), tag);
}

// Where the part that starts at `i` and must be copied untouched ends, or `i` when none starts there.
qsizetype pastUntouched(const QString& sql, qsizetype i) {
    const QChar c = sql[i];
    const QChar following = i + 1 < sql.size() ? sql[i + 1] : QChar();
    if (c == u'\'' || c == u'"') return pastQuoted(sql, i);
    if (c == u'-' && following == u'-') return pastClosing(sql, i, 2, QStringLiteral("\n"));
    if (c == u'/' && following == u'*') return pastClosing(sql, i, 2, QStringLiteral("*/"));
    if (c == u':' && following == u':') return i + 2;
    if (c == u'$' && (i == 0 || !isNameChar(sql[i - 1]))) {
        const qsizetype end = pastDollarQuoted(sql, i);
        if (end > 0) return end;
    }
    return i;
}

}  // namespace

NumberedBinds numberedBinds(const QString& sql) {
    NumberedBinds result;
    result.text.reserve(sql.size());
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype untouched = pastUntouched(sql, i);
        if (untouched > i) {
            result.text += QStringView(sql).mid(i, untouched - i);
            i = untouched;
            continue;
        }
        qsizetype end = i + 1;
        while (sql[i] == u':' && end < sql.size() && (sql[end].isLetterOrNumber() || sql[end] == u'_')) ++end;
        if (end == i + 1) {
            result.text += sql[i++];
            continue;
        }
        const QString name = sql.mid(i + 1, end - i - 1).toUpper();
        qsizetype number = result.names.indexOf(name);
        if (number < 0) {
            result.names.append(name);
            number = result.names.size() - 1;
        }
        result.text += u'$' + QString::number(number + 1);
        i = end;
    }
    return result;
}

}  // namespace erpdb::postgres
