#include "Strings.h"

QString Trim(const QString& text) {
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && text[first] <= u' ') ++first;
    while (end > first && text[end - 1] <= u' ') --end;
    return text.mid(first, end - first);
}

QString UpperCase(QString text) {
    for (QChar& c : text)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - (u'a' - u'A'));
    return text;
}

QString LowerCase(QString text) {
    for (QChar& c : text)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
    return text;
}
