#include "platform/core/Exception.h"
#include "platform/dataset/db/Connection.h"
#include "temperature/export/ListExport.h"
#include "temperature/export/ListFileWriter.h"

#include <QDateTime>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <xlsxwriter.h>

// One worksheet written row by row in the writer's constant-memory mode: each row goes to
// disk as soon as the next begins and strings are stored in their cells, so memory stays
// flat however long the list. Numbers and dates are real cells (dates with a date format);
// text is always a string cell, so a remark starting with '=' can never become a formula.
// The header is bold and frozen with an autofilter, and the status columns are coloured like
// the grid's lamps. Column widths follow the longest value met, capped.

namespace {

constexpr double MaximumWidth = 50;
constexpr double DateWidth = 11;
constexpr double DateTimeWidth = 19;

// The lamps of the list screen's grid, and a caption colour that reads on each.
constexpr lxw_color_t LampRed = 0xD32F2F;
constexpr lxw_color_t LampYellow = 0xF5B800;
constexpr lxw_color_t LampGreen = 0x2EA043;
// The grid's header colour.
constexpr lxw_color_t HeaderColour = 0xDEDEBC;

void Check(lxw_error error) {
    if (error != LXW_NO_ERROR)
        throw Exception(QStringLiteral("Não é possível gravar a planilha: %1").arg(QString::fromUtf8(lxw_strerror(error))));
}

lxw_datetime CellDate(const QDateTime& value) {
    const QDate date = value.date();
    const QTime time = value.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), double(time.second())};
}

// The library tells of a file it cannot write on standard error itself, in lines of its own
// and its own words; the export says it once, in one line. Standard error goes to a file of
// its own meanwhile, and what reached it is passed on when the library succeeded (anything
// else the process said meanwhile), else dropped.
class LibraryMessages {
public:
    LibraryMessages() {
        std::fflush(stderr);
        if (!held_) return;
        saved_ = ::dup(STDERR_FILENO);
        if (saved_ < 0 || ::dup2(::fileno(held_), STDERR_FILENO) < 0) Close();
    }
    ~LibraryMessages() { Restore(false); }
    LibraryMessages(const LibraryMessages&) = delete;
    LibraryMessages& operator=(const LibraryMessages&) = delete;

    void Restore(bool passOn) {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        if (passOn) {
            std::rewind(held_);
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, held_)) > 0;) std::fwrite(buffer, 1, n, stderr);
        }
        Close();
    }

private:
    void Close() {
        if (saved_ >= 0) ::close(std::exchange(saved_, -1));
        if (held_) std::fclose(std::exchange(held_, nullptr));
    }

    std::FILE* held_ = std::tmpfile();
    int saved_ = -1;
};

class XlsxListWriter : public ListFileWriter {
public:
    explicit XlsxListWriter(const QString& path) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        book_ = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        if (!book_) throw Exception(QStringLiteral("Não é possível criar a planilha."));
        sheet_ = workbook_add_worksheet(book_, "Aferições");
        header_ = workbook_add_format(book_);
        format_set_bold(header_);
        format_set_bg_color(header_, HeaderColour);
        format_set_bottom(header_, LXW_BORDER_THIN);
        date_ = NumberFormat("dd/mm/yyyy");
        dateTime_ = NumberFormat("dd/mm/yyyy hh:mm:ss");
        red_ = LampFormat(LampRed, LXW_COLOR_WHITE);
        yellow_ = LampFormat(LampYellow, LXW_COLOR_BLACK);
        green_ = LampFormat(LampGreen, LXW_COLOR_WHITE);
    }

    ~XlsxListWriter() override {
        if (book_) lxw_workbook_free(book_);  // cancelled or failed: nothing more is written
    }

    void WriteHeader(const QList<db::Column>& columns) override {
        for (int i = 0; i < columns.size(); ++i) {
            names_.append(columns[i].name);
            Check(worksheet_write_string(sheet_, 0, lxw_col_t(i), columns[i].name.toUtf8().constData(), header_));
            widths_.append(columns[i].name.size() + 3.0);  // room for the filter's button
        }
        worksheet_freeze_panes(sheet_, 1, 0);
    }

    void WriteRow(const db::Statement& row) override {
        if (row_ + 1 >= LXW_ROW_MAX)
            throw Exception(QStringLiteral("A planilha comporta no máximo %1 linhas: exporte em CSV.").arg(LXW_ROW_MAX - 1));
        ++row_;
        for (int i = 0; i < row.columnCount(); ++i) WriteCell(lxw_col_t(i), row.value(i));
    }

    void Finish() override {
        if (!names_.isEmpty()) Check(worksheet_autofilter(sheet_, 0, 0, row_, lxw_col_t(names_.size() - 1)));
        for (int i = 0; i < widths_.size(); ++i)
            Check(worksheet_set_column(sheet_, lxw_col_t(i), lxw_col_t(i), std::min(widths_[i], MaximumWidth), nullptr));
        LibraryMessages messages;
        errno = 0;
        const lxw_error closed = workbook_close(std::exchange(book_, nullptr));
        const int cause = errno;
        messages.Restore(closed == LXW_NO_ERROR);
        if (closed != LXW_NO_ERROR && cause != 0)
            throw FileNotWritten(QString::fromLocal8Bit(std::strerror(cause)));
        Check(closed);
    }

private:
    lxw_format* NumberFormat(const char* code) {
        lxw_format* format = workbook_add_format(book_);
        format_set_num_format(format, code);
        return format;
    }

    lxw_format* LampFormat(lxw_color_t fill, lxw_color_t text) {
        lxw_format* format = workbook_add_format(book_);
        format_set_bg_color(format, fill);
        format_set_font_color(format, text);
        return format;
    }

    lxw_format* LampOf(lxw_col_t column, const QVariant& value) const {
        switch (StatusLampOf(names_[int(column)], value)) {
        case StatusLamp::Red: return red_;
        case StatusLamp::Yellow: return yellow_;
        case StatusLamp::Green: return green_;
        case StatusLamp::None: break;
        }
        return nullptr;
    }

    void WriteCell(lxw_col_t column, const QVariant& value) {
        if (value.isNull()) return;  // an empty cell
        switch (value.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Double: {
            Check(worksheet_write_number(sheet_, row_, column, value.toDouble(), LampOf(column, value)));
            Widen(column, QString::number(value.toDouble(), 'g', 15).size());
            return;
        }
        case QMetaType::QDateTime: {
            const QDateTime date = value.toDateTime();
            const bool dateOnly = date.time() == QTime(0, 0);
            lxw_datetime cell = CellDate(date);
            Check(worksheet_write_datetime(sheet_, row_, column, &cell, dateOnly ? date_ : dateTime_));
            Widen(column, dateOnly ? DateWidth : DateTimeWidth);
            return;
        }
        default: {
            const QString text = value.toString();
            Check(worksheet_write_string(sheet_, row_, column, text.toUtf8().constData(), LampOf(column, value)));
            Widen(column, text.size() + 1.0);
        }
        }
    }

    void Widen(lxw_col_t column, double width) { widths_[int(column)] = std::max(widths_[int(column)], width); }

    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* header_ = nullptr;
    lxw_format* date_ = nullptr;
    lxw_format* dateTime_ = nullptr;
    lxw_format* red_ = nullptr;
    lxw_format* yellow_ = nullptr;
    lxw_format* green_ = nullptr;
    QStringList names_;
    QList<double> widths_;
    lxw_row_t row_ = 0;
};

}  // namespace

std::unique_ptr<ListFileWriter> NewXlsxListWriter(const QString& path) { return std::make_unique<XlsxListWriter>(path); }
