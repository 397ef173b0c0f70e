#include "temperature/export/ListExport.h"

#include "platform/core/Exception.h"
#include "platform/core/WholeFile.h"
#include "platform/dataset/TQuery.h"
#include "temperature/export/ListFileWriter.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

std::unique_ptr<ListFileWriter> WriterFor(ExportFormat format, const QString& path) {
    return format == ExportFormat::Csv ? NewCsvListWriter(path) : NewXlsxListWriter(path);
}

bool Approved(const QVariant& value) { return value.toString().startsWith(QLatin1String("Aprovado")); }

// Every row of the statement through the writer; none when the progress cancelled.
std::optional<qint64> WriteRows(db::Statement& rows, ListFileWriter& writer, const ExportProgress& progress) {
    QList<db::Column> columns;
    for (int i = 0; i < rows.columnCount(); ++i) columns.append(rows.column(i));
    writer.WriteHeader(columns);
    qint64 written = 0;
    if (progress && !progress(written)) return std::nullopt;
    while (rows.next()) {
        writer.WriteRow(rows);
        if (++written % ExportProgressEvery == 0 && progress && !progress(written)) return std::nullopt;
    }
    writer.Finish();
    return written;
}

}  // namespace

std::optional<ExportFormat> ExportFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx")) return ExportFormat::Xlsx;
    if (suffix == QLatin1String("csv")) return ExportFormat::Csv;
    return std::nullopt;
}

std::optional<qint64> ExportList(db::Connection& connection, const TQuery& list, const QString& path,
                                 const ExportProgress& progress) {
    const std::optional<ExportFormat> format = ExportFormatOf(path);
    if (!format)
        throw Exception(QStringLiteral("O arquivo %1 não é .xlsx nem .csv.").arg(Native(path)));
    if (QFileInfo(path).isDir())
        CannotWriteFile(path, QStringLiteral("é uma pasta."));
    WholeFileByName file(path);
    const std::unique_ptr<db::Statement> rows = connection.prepare(list.Text());
    for (int i = 0; i < list.Params().Count(); ++i) rows->bind(list.Params()[i].Name(), list.Params()[i].Value());
    rows->execute();
    std::optional<qint64> written;
    try {
        written = WriteRows(*rows, *WriterFor(*format, file.Path()), progress);
    } catch (const FileNotWritten& e) {
        CannotWriteFile(path, e.Message());
    }
    if (written)
        file.Commit();
    return written;
}

StatusLamp StatusLampOf(const QString& column, const QVariant& value) {
    if (value.isNull()) return StatusLamp::None;
    const QString name = column.toUpper();
    if (name == QLatin1String("STATUS") || name == QLatin1String("STATUS_RESFRIADO") ||
        name == QLatin1String("STATUS_CONGELADO_MI") || name == QLatin1String("STATUS_CONGELADO_ME"))
        return Approved(value) ? StatusLamp::Green : StatusLamp::Red;
    // The grid's result and next-action columns, by the images their values show.
    if (name == QLatin1String("ICONE_RESULTADO"))
        return value.toInt() == 2 ? StatusLamp::Green : value.toInt() == 0 ? StatusLamp::Red : StatusLamp::None;
    if (name == QLatin1String("STATUS_ICONE_ACAO")) {
        switch (value.toInt()) {
        case 1: return StatusLamp::Green;
        case 2: return StatusLamp::Yellow;
        case 3: return StatusLamp::Red;
        default: return StatusLamp::None;
        }
    }
    return StatusLamp::None;
}
