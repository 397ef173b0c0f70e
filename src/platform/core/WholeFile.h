#pragma once

#include <QSaveFile>
#include <QString>

#include <functional>

class QIODevice;

// Raises the Exception that says the file cannot be written, and why, in one line.
[[noreturn]] void CannotWriteFile(const QString& path, const QString& cause);

// Writes a file so that it is there whole or not at all. `write` fills a temporary file
// beside it (an unnamed one where the system has them, so a process killed meanwhile leaves
// nothing behind), which takes the file's name only once all of it reached the disk; until
// then, and whenever anything fails, the earlier file stays exactly as it was. A name that is
// a symbolic link is refused rather than written through: whatever it leads to is not the
// caller's to overwrite. Raises Exception with one line naming the file and the cause.
void WriteWholeFile(const QString& path, const std::function<void(QIODevice& file)>& write);

// The same for a writer that opens the file by a name of its own (a library that takes a file
// name): it writes to Path(), the temporary file, and Commit() gives the file its name once
// the writer has closed it. Destroyed without Commit, it leaves the earlier file as it was
// and nothing behind. Raises Exception as WriteWholeFile does.
class WholeFileByName {
public:
    explicit WholeFileByName(const QString& path);
    WholeFileByName(const WholeFileByName&) = delete;
    WholeFileByName& operator=(const WholeFileByName&) = delete;

    // A name of the temporary file that opens it again (/proc/self/fd/N), as long as this lives.
    QString Path() const;
    void Commit();

private:
    QString path_;
    QSaveFile file_;
};
