#include "platform/core/Exception.h"
#include "platform/dataset/db/Connection.h"
#include "temperature/export/ListFileWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

// RFC 4180 in UTF-8: comma separated, CR LF after every line, a field in double quotes
// (doubled inside) when it holds a comma, a quote or a line break. Numbers with '.' as the
// decimal point, dates as YYYY-MM-DD and date-times as YYYY-MM-DD HH:MM:SS, null as nothing.
//
// A spreadsheet that opens the file runs a field starting with '=', '+', '-' or '@' (or a
// tab or CR, which it skips) as a formula, so such a text is written with a leading
// apostrophe, quoted: it opens as the text it is and can never run. Numbers are written as
// numbers, a negative one included.

namespace {

bool RunsAsFormula(const QString& text) {
    static const QString starters = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && starters.contains(text.front());
}

QByteArray TextField(const QString& value) {
    const bool formula = RunsAsFormula(value);
    const QString text = formula ? QLatin1Char('\'') + value : value;
    const bool quoted = formula || text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!quoted) return text.toUtf8();
    QString escaped = text;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return '"' + escaped.toUtf8() + '"';
}

QByteArray DateField(const QDateTime& value) {
    const bool dateOnly = value.time() == QTime(0, 0);
    return value.toString(dateOnly ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
}

QByteArray Field(const QVariant& value) {
    if (value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int: return QByteArray::number(value.toLongLong());
    case QMetaType::Double: return QByteArray::number(value.toDouble(), 'g', 15);
    case QMetaType::QDateTime: return DateField(value.toDateTime());
    default: return TextField(value.toString());
    }
}

class CsvListWriter : public ListFileWriter {
public:
    explicit CsvListWriter(const QString& path) : file_(path) {
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw FileNotWritten(file_.errorString());
    }

    void WriteHeader(const QList<db::Column>& columns) override {
        for (const db::Column& column : columns) Add(TextField(column.name));
        EndLine();
    }

    void WriteRow(const db::Statement& row) override {
        for (int i = 0; i < row.columnCount(); ++i) Add(Field(row.value(i)));
        EndLine();
    }

    void Finish() override {
        if (!file_.flush() || file_.error() != QFileDevice::NoError)
            CannotWrite();
        file_.close();
    }

private:
    void Add(const QByteArray& field) {
        if (!first_) line_ += ',';
        first_ = false;
        line_ += field;
    }

    void EndLine() {
        line_ += "\r\n";
        if (file_.write(line_) != line_.size())
            CannotWrite();
        line_.clear();
        first_ = true;
    }

    // A file system may take part of the buffer without calling it an error (the end of a full
    // disk: "unknown error"); the next try at the rest fails with the cause.
    [[noreturn]] void CannotWrite() {
        file_.flush();
        throw FileNotWritten(file_.errorString());
    }

    QFile file_;
    QByteArray line_;
    bool first_ = true;
};

}  // namespace

std::unique_ptr<ListFileWriter> NewCsvListWriter(const QString& path) { return std::make_unique<CsvListWriter>(path); }
