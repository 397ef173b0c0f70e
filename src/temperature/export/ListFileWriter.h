#pragma once

#include <QString>
#include <QTemporaryFile>

#include <memory>

namespace db {
struct Column;
class Statement;
}  // namespace db

// A file written under a temporary name in the folder of its target (so the final rename
// stays on one file system and is atomic) and removed again unless Commit gives it the
// target's name. Raises Exception when the folder does not take a new file.
class PartFile {
public:
    explicit PartFile(const QString& target);
    ~PartFile();
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    // Where to write until the commit.
    QString Path() const { return temporary_.fileName(); }
    // Gives the complete file the target's name, over an earlier file of that name, with the
    // permissions of a newly created file.
    void Commit();

private:
    QString target_;
    QTemporaryFile temporary_;
};

// Writes the columns and rows of a list to a file of one format. Finish completes the file;
// a writer destroyed before that stops writing and leaves its PartFile to be removed.
class ListFileWriter {
public:
    virtual ~ListFileWriter() = default;
    virtual void WriteHeader(const QList<db::Column>& columns) = 0;
    // The current row of the statement.
    virtual void WriteRow(const db::Statement& row) = 0;
    virtual void Finish() = 0;
};

std::unique_ptr<ListFileWriter> NewCsvListWriter(const QString& path);
std::unique_ptr<ListFileWriter> NewXlsxListWriter(const QString& path);
