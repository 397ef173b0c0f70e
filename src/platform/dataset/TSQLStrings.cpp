#include "TSQLStrings.h"

#include <QRegularExpression>

void TSQLStrings::setStrings(int index, const QString& line) {
    lines_[index] = line;
    changed();
}

QString TSQLStrings::Text() const {
    QString text;
    for (const QString& line : lines_) text += line + QStringLiteral("\r\n");
    return text;
}

void TSQLStrings::setText(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    Assign(lines);
}

void TSQLStrings::Assign(const QStringList& lines) {
    lines_ = lines;
    changed();
}

void TSQLStrings::Add(const QString& line) {
    lines_.append(line);
    changed();
}

void TSQLStrings::Insert(int index, const QString& line) {
    lines_.insert(index, line);
    changed();
}

void TSQLStrings::Delete(int index) {
    lines_.removeAt(index);
    changed();
}

void TSQLStrings::Clear() {
    lines_.clear();
    changed();
}

void TSQLStrings::changed() {
    if (OnChange) OnChange();
}
