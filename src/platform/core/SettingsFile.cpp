#include "SettingsFile.h"

#include <QFile>
#include <QSaveFile>

#include <utility>

namespace {

// "[group]" names a group; nothing else does.
std::optional<QString> GroupOf(const QString& line) {
    const QString text = line.trimmed();
    if (text.size() < 2 || !text.startsWith(u'[') || !text.endsWith(u']'))
        return std::nullopt;
    return text.mid(1, text.size() - 2).trimmed();
}

// The name of a "name=value" line, empty for any other line.
QString NameOf(const QString& line) {
    const qsizetype equals = line.indexOf(u'=');
    return equals < 0 ? QString() : line.left(equals).trimmed();
}

QString ValueOf(const QString& line) {
    QString value = line.mid(line.indexOf(u'=') + 1).trimmed();
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        value = value.mid(1, value.size() - 2).replace(QLatin1String("\\\""), QLatin1String("\"")).replace(
            QLatin1String("\\\\"), QLatin1String("\\"));
    return value;
}

}  // namespace

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {}

SettingsFile::Key SettingsFile::Split(const QString& key) {
    const qsizetype slash = key.indexOf(u'/');
    if (slash < 0)
        return {QStringLiteral("General"), key};
    return {key.left(slash), key.mid(slash + 1)};
}

QStringList SettingsFile::Lines() const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();  // the text ends with a line break
    return lines;
}

int SettingsFile::LineOf(const QStringList& lines, const Key& key, int& groupEnd) const {
    groupEnd = -1;
    QString group = QStringLiteral("General");
    int found = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (const std::optional<QString> named = GroupOf(lines[i])) {
            group = *named;
            continue;
        }
        if (group != key.group)
            continue;
        if (!lines[i].trimmed().isEmpty())
            groupEnd = i + 1;
        if (found < 0 && NameOf(lines[i]) == key.name)
            found = i;
    }
    if (groupEnd < 0 && key.group == QLatin1String("General"))
        groupEnd = 0;
    for (int i = 0; groupEnd < 0 && i < lines.size(); ++i)  // a group with no line yet
        if (GroupOf(lines[i]) == key.group)
            groupEnd = i + 1;
    return found;
}

std::optional<QString> SettingsFile::Value(const QString& key) const {
    const QStringList lines = Lines();
    int groupEnd = -1;
    const int line = LineOf(lines, Split(key), groupEnd);
    if (line < 0)
        return std::nullopt;
    return ValueOf(lines[line]);
}

bool SettingsFile::SetValue(const QString& key, const QString& value) {
    QStringList lines = Lines();
    const Key parts = Split(key);
    int groupEnd = -1;
    const int line = LineOf(lines, parts, groupEnd);
    const QString text = parts.name + u'=' + value;
    if (line >= 0) {
        lines[line] = text;
    } else if (groupEnd >= 0) {
        lines.insert(groupEnd, text);
    } else {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << u'[' + parts.group + u']' << text;
    }
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write((lines.join(u'\n') + u'\n').toUtf8());
    return file.commit();
}
