#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class TQuery;

namespace db {
class Connection;
}

// The rows of a list search written to a spreadsheet file, read from the database as they
// stream: only the row being written is held, so memory stays the same for a list of any
// length. The file is written as a temporary file beside the target (an unnamed one where
// the system has them, so even a killed export leaves nothing) and takes the target's name
// only once complete, so a cancelled or failed export leaves nothing behind (and an earlier
// file of that name as it was); a target that is a symbolic link is refused.

enum class ExportFormat { Xlsx, Csv };

// The format a file name asks for by its extension (".xlsx" or ".csv", any case); none for
// any other name.
std::optional<ExportFormat> ExportFormatOf(const QString& path);

// Told how many rows are written so far, now and then during an export (and once before the
// first row); answers false to cancel it.
using ExportProgress = std::function<bool(qint64 rowsWritten)>;
// The rows between two calls of the progress.
inline constexpr int ExportProgressEvery = 100;

// Runs the text of `list` with its parameters' values (the query itself is neither opened
// nor moved) on `connection` and writes every column, named as the query names it, and
// every row, in the query's order, to `path` in the format its extension asks for. Answers
// the rows written, or none when the progress cancelled. Raises Exception for a name of
// another format, a file that cannot be written, or the database's error; nothing is
// written then.
std::optional<qint64> ExportList(db::Connection& connection, const TQuery& list, const QString& path,
                                 const ExportProgress& progress = {});

// How the grid's lamps show a status column's value; None for other columns and values.
enum class StatusLamp { None, Red, Yellow, Green };
StatusLamp StatusLampOf(const QString& column, const QVariant& value);
