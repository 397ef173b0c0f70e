#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// An SQL text kept as a list of lines, the way screens edit it: by marker lines, added,
// inserted and deleted one at a time. Every change calls OnChange, so the owning query can
// close and read its parameters again.
class TSQLStrings {
public:
    int Count() const { return int(lines_.size()); }
    const QString& operator[](int index) const { return lines_.at(index); }
    QString Strings(int index) const { return lines_.at(index); }
    void setStrings(int index, const QString& line);

    // The lines joined, each followed by a carriage return and a line feed.
    QString Text() const;
    // Splits at CR LF, LF or CR; a final line break makes no empty last line.
    void setText(const QString& text);

    const QStringList& Lines() const { return lines_; }
    void Assign(const QStringList& lines);

    void Add(const QString& line);
    void Insert(int index, const QString& line);
    void Delete(int index);
    void Clear();

    std::function<void()> OnChange;

private:
    void changed();

    QStringList lines_;
};
