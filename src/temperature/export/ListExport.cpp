#include "temperature/export/ListExport.h"

#include "platform/core/Exception.h"
#include "platform/dataset/TQuery.h"
#include "temperature/export/ListFileWriter.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// The umask is only readable by setting it; set back at once.
QFileDevice::Permissions NewFilePermissions() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = 0666 & ~mask;
    QFileDevice::Permissions permissions;
    const std::pair<mode_t, QFileDevice::Permission> bits[] = {
        {S_IRUSR, QFileDevice::ReadOwner}, {S_IWUSR, QFileDevice::WriteOwner}, {S_IRGRP, QFileDevice::ReadGroup},
        {S_IWGRP, QFileDevice::WriteGroup}, {S_IROTH, QFileDevice::ReadOther}, {S_IWOTH, QFileDevice::WriteOther},
    };
    for (const auto& [bit, permission] : bits)
        if (mode & bit) permissions |= permission;
    return permissions;
}

std::unique_ptr<ListFileWriter> WriterFor(ExportFormat format, const QString& path) {
    return format == ExportFormat::Csv ? NewCsvListWriter(path) : NewXlsxListWriter(path);
}

bool Approved(const QVariant& value) { return value.toString().startsWith(QLatin1String("Aprovado")); }

}  // namespace

PartFile::PartFile(const QString& target)
    : target_(target),
      temporary_(QFileInfo(target).absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.part").arg(QFileInfo(target).fileName()))) {
    if (QFileInfo(target).isDir())
        throw Exception(QStringLiteral("Não é possível gravar o arquivo %1: é uma pasta.").arg(Native(target)));
    if (!temporary_.open())
        throw Exception(QStringLiteral("Não é possível gravar o arquivo %1: %2").arg(Native(target), temporary_.errorString()));
    temporary_.close();  // the writer opens the name itself
}

PartFile::~PartFile() = default;  // QTemporaryFile removes its file unless committed

void PartFile::Commit() {
    temporary_.setPermissions(NewFilePermissions());
    if (std::rename(QFile::encodeName(Path()).constData(), QFile::encodeName(target_).constData()) != 0)
        throw Exception(QStringLiteral("Não é possível gravar o arquivo %1: %2")
                            .arg(Native(target_), QString::fromLocal8Bit(std::strerror(errno))));
    temporary_.setAutoRemove(false);
}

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
    PartFile file(path);
    const std::unique_ptr<db::Statement> rows = connection.prepare(list.Text());
    for (int i = 0; i < list.Params().Count(); ++i) rows->bind(list.Params()[i].Name(), list.Params()[i].Value());
    rows->execute();

    const std::unique_ptr<ListFileWriter> writer = WriterFor(*format, file.Path());
    QList<db::Column> columns;
    for (int i = 0; i < rows->columnCount(); ++i) columns.append(rows->column(i));
    writer->WriteHeader(columns);
    qint64 written = 0;
    if (progress && !progress(written)) return std::nullopt;
    while (rows->next()) {
        writer->WriteRow(*rows);
        if (++written % ExportProgressEvery == 0 && progress && !progress(written)) return std::nullopt;
    }
    writer->Finish();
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
