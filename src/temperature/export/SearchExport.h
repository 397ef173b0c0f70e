#pragma once

#include <QString>

// Writes the checks the list screen would list for the connection's company (every check
// with `todas`, else the latest of each vehicle; only plate `placa` unless it is blank) to
// `path`, XLSX or CSV by its extension, without a window. Answers the rows written; raises
// Exception when nothing was written.
qint64 ExportaAfericoes(const QString& path, bool todas, const QString& placa);
