#pragma once

#include "platform/core/Exception.h"

#include <QString>

#include <memory>

namespace db {
struct Column;
class Statement;
}  // namespace db

// The file system did not take what a writer wrote; the message is the system's cause alone
// ("No space left on device"), as the writer knows its file by a temporary name only.
class FileNotWritten : public Exception {
public:
    using Exception::Exception;
};

// Writes the columns and rows of a list to a file of one format. Finish completes the file;
// a writer destroyed before that stops writing, and its file is dropped. A write the file
// system refuses raises FileNotWritten.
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
