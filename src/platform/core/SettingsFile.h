#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The installation's settings file as the person wrote it: "[group]" lines and "name=value"
// lines, under keys "group/name" ("name" alone is in [General]). A value is read exactly as
// typed: a comma is part of it, not a list; only the blanks around it and one pair of double
// quotes go. Writing a value replaces its own line, or adds one at the end of its group, and
// keeps every other line as it was: comments, notes, other settings.
class SettingsFile {
public:
    explicit SettingsFile(QString path);

    // The value of the key, none when the file or the line is not there.
    std::optional<QString> Value(const QString& key) const;
    // Writes the file anew with the key's line set; false when it cannot be written.
    bool SetValue(const QString& key, const QString& value);

private:
    struct Key {
        QString group;
        QString name;
    };
    static Key Split(const QString& key);
    QStringList Lines() const;
    // The line of the key, or -1; `groupEnd` gets the line after the group's last one, or -1
    // when the group is not there.
    int LineOf(const QStringList& lines, const Key& key, int& groupEnd) const;

    QString path_;
};
