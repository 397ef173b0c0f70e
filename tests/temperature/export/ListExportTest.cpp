// The export of the list read back: the CSV parsed and the spreadsheet opened as the ZIP of
// XML it is hold exactly the list query's columns and rows, hostile remarks stay text, and a
// cancelled or failed export leaves no file (and an earlier file of that name as it was).
#include "data/U_Global_Library.h"
#include "platform/core/Exception.h"
#include "platform/dataset/TQuery.h"
#include "support/FormatSettingsScope.h"
#include "temperature/TemperatureCheckSql.h"
#include "temperature/export/ListExport.h"
#include "temperature/export/ExportTestData.h"
#include "temperature/export/SearchExport.h"
#include "temperature/export/XlsxReadBack.h"
#include "temperature/support/TemperatureDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Remarks a spreadsheet would run as formulas, or that break a naive CSV line.
const struct {
    int check;
    const char* remark;
} HostileRemarks[] = {
    {5, "=HYPERLINK(\"http://example.com/x\",\"clique\")"},
    {3, "+55 11 5555-0000, \"frio\" conferido"},
    {2, "-20 na saída;\r\nsegunda linha\nterceira, \"fim\""},
    {1, "@SUM(A1:A9)"},
};

// The day number a spreadsheet stores for a date: days since 30/12/1899, time as the fraction.
double SerialOf(const QDateTime& value) {
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return double(epoch.msecsTo(value)) / 86400000.0;
}

// A text a spreadsheet would run as a formula comes back with the apostrophe that stops it.
QString CsvTextOf(const QString& text) {
    return text.contains(QRegularExpression(QStringLiteral("^[=+\\-@\\t\\r]"))) ? QLatin1Char('\'') + text : text;
}

class ListExportTest : public testing::Test {
protected:
    void SetUp() override {
        for (const auto& [check, remark] : HostileRemarks)
            db.exec(QStringLiteral("update talix_fro.equipamento_ctl_temperatura set observacao = :o "
                                   "where id_equipamento_ctl_temperatura = :id"),
                    {{QStringLiteral("o"), QString::fromUtf8(remark)}, {QStringLiteral("id"), check}});
    }

    // The list query as the screen runs it for company 1: every check, or the latest of each vehicle.
    void Search(TQuery& query, int mode) {
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.SQL().Assign(TemperatureCheckSql::listQuery());
        AtivaDesativaFiltros(query, {TemperatureCheckSql::checkFilter, TemperatureCheckSql::plateFilter}, false);
        query.ParamByName(QStringLiteral("codigo_empresa")).setValue(1);
        query.ParamByName(QStringLiteral("ultima_placa")).setAsInteger(mode);
    }

    // The rows the list query answers, read whole through the query layer.
    struct Rows {
        QStringList names;
        QList<QList<QVariant>> values;
    };
    Rows ListRows(int mode) {
        TQuery query;
        Search(query, mode);
        query.Open();
        Rows rows;
        for (int i = 0; i < query.FieldCount(); ++i) rows.names.append(query.Fields()[i]->FieldName());
        for (; !query.Eof(); query.Next()) {
            QList<QVariant> row;
            for (int i = 0; i < query.FieldCount(); ++i) row.append(query.Fields()[i]->Value());
            rows.values.append(row);
        }
        return rows;
    }

    std::optional<qint64> Export(const QString& name, const ExportProgress& progress = {}, int mode = 0) {
        TQuery query;
        Search(query, mode);
        return ExportList(db.engine(), query, Path(name), progress);
    }

    QString Path(const QString& name) const { return folder.filePath(name); }
    QStringList FilesLeft() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    FormatSettingsScope brazilian;
    TemperatureDatabase db;
    QTemporaryDir folder;
};

TEST_F(ListExportTest, CsvParsedBackHoldsTheListQueryRowsAndHostileRemarksAsText) {
    const Rows expected = ListRows(0);
    ASSERT_EQ(expected.values.size(), 4);
    ASSERT_EQ(Export(QStringLiteral("lista.csv")), 4);

    const QByteArray bytes = Contents(Path(QStringLiteral("lista.csv")));
    const QList<QStringList> records = ParseCsv(bytes);
    ASSERT_EQ(records.size(), 1 + expected.values.size());
    EXPECT_EQ(records[0], expected.names);
    int dates = 0;
    for (int r = 0; r < expected.values.size(); ++r) {
        ASSERT_EQ(records[r + 1].size(), expected.names.size()) << "row " << r;
        for (int c = 0; c < expected.names.size(); ++c) {
            const QVariant& value = expected.values[r][c];
            const QString& field = records[r + 1][c];
            const std::string where = expected.names[c].toStdString() + " of row " + std::to_string(r);
            if (value.isNull()) {
                EXPECT_EQ(field, QString()) << where;
            } else if (value.typeId() == QMetaType::QDateTime) {
                const QDateTime date = value.toDateTime();
                const bool dateOnly = date.time() == QTime(0, 0);
                EXPECT_EQ(field, date.toString(dateOnly ? u"yyyy-MM-dd" : u"yyyy-MM-dd HH:mm:ss")) << where;
                ++dates;
            } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong) {
                bool number = false;
                EXPECT_EQ(field.toDouble(&number), value.toDouble()) << where << ": " << field.toStdString();
                EXPECT_TRUE(number && !field.contains(u',')) << where << ": " << field.toStdString();
            } else {
                EXPECT_EQ(field, CsvTextOf(value.toString())) << where;
            }
        }
    }
    EXPECT_GE(dates, 4 * 3);  // check date, finish time and next action of every row

    // The remarks: quotes, commas and line breaks come back exactly; a leading = + - @ behind
    // an apostrophe, inside quotes, so no spreadsheet runs it.
    const int remarks = int(expected.names.indexOf(QStringLiteral("OBSERVACAO")));
    const int id = int(expected.names.indexOf(QStringLiteral("ID_EQUIPAMENTO_CTL_TEMPERATURA")));
    for (const QStringList& record : records.mid(1))
        for (const auto& [check, remark] : HostileRemarks)
            if (record[id].toInt() == check) {
                EXPECT_EQ(record[remarks], QLatin1Char('\'') + QString::fromUtf8(remark));
            }
    EXPECT_TRUE(bytes.contains("\"'=HYPERLINK(\"\"http://example.com/x\"\",\"\"clique\"\")\""));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
}

TEST_F(ListExportTest, SpreadsheetReadBackHoldsRealNumbersDatesAndTextWithTheGridsLamps) {
    const Rows expected = ListRows(0);
    ASSERT_EQ(Export(QStringLiteral("lista.xlsx")), 4);
    const XlsxBook book = ReadXlsx(Path(QStringLiteral("lista.xlsx")));
    ASSERT_EQ(book.rows.size(), 1 + expected.values.size());

    // A bold header, frozen, with the filter over every column and row.
    const int columns = int(expected.names.size());
    for (int c = 0; c < columns; ++c) {
        EXPECT_EQ(book.rows[0][c].value, expected.names[c]);
        EXPECT_TRUE(book.StyleOf(book.rows[0][c]).bold) << c;
    }
    EXPECT_EQ(book.frozenPane, QStringLiteral("A2"));
    EXPECT_EQ(book.autoFilter, QStringLiteral("A1:%1%2").arg(ColumnName(columns - 1)).arg(1 + expected.values.size()));
    ASSERT_EQ(book.widths.size(), columns);
    for (int c = 0; c < columns; ++c) {
        EXPECT_GE(book.widths[c], expected.names[c].size() < 40 ? expected.names[c].size() : 40) << c;
        EXPECT_LE(book.widths[c], 51.0) << c;
    }

    for (int r = 0; r < expected.values.size(); ++r) {
        for (int c = 0; c < columns; ++c) {
            const QVariant& value = expected.values[r][c];
            const XlsxCell cell = c < book.rows[r + 1].size() ? book.rows[r + 1][c] : XlsxCell{};
            const std::string where = expected.names[c].toStdString() + " of row " + std::to_string(r);
            if (value.isNull()) {
                EXPECT_EQ(cell.value, QString()) << where;
            } else if (value.typeId() == QMetaType::QDateTime) {
                EXPECT_EQ(cell.type, QString()) << where;
                EXPECT_NEAR(cell.value.toDouble(), SerialOf(value.toDateTime()), 1e-6) << where;
                EXPECT_TRUE(book.StyleOf(cell).numberFormat.startsWith(QStringLiteral("dd/mm/yyyy"))) << where;
            } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong) {
                EXPECT_EQ(cell.type, QString()) << where;
                EXPECT_EQ(cell.value.toDouble(), value.toDouble()) << where;
            } else {
                EXPECT_EQ(cell.type, QStringLiteral("inlineStr")) << where;
                EXPECT_EQ(cell.value, value.toString()) << where;  // the hostile remarks as typed
            }
        }
    }
    EXPECT_FALSE(book.anyFormula);

    // The lamps of each row, by check: result status, result icon, next action.
    const QString red = QStringLiteral("FFD32F2F"), yellow = QStringLiteral("FFF5B800"), green = QStringLiteral("FF2EA043");
    const struct {
        int check;
        QString status, result, action;
    } lamps[] = {
        {5, red, red, green},        // 9 ºC fits no range; checked 2 days ago of 30
        {3, green, green, green},    // -20 ºC, frozen for export
        {2, green, green, yellow},   // -15 ºC; 25 days of 30 gone
        {1, green, green, red},      // 5 ºC chilled; 40 days: overdue
    };
    const auto column = [&](const char* name) { return int(expected.names.indexOf(QLatin1String(name))); };
    for (int r = 0; r < 4; ++r) {
        const QList<XlsxCell>& row = book.rows[r + 1];
        ASSERT_EQ(row[column("ID_EQUIPAMENTO_CTL_TEMPERATURA")].value.toInt(), lamps[r].check);
        EXPECT_EQ(book.StyleOf(row[column("STATUS")]).fill, lamps[r].status) << lamps[r].check;
        EXPECT_EQ(book.StyleOf(row[column("ICONE_RESULTADO")]).fill, lamps[r].result) << lamps[r].check;
        EXPECT_EQ(book.StyleOf(row[column("STATUS_ICONE_ACAO")]).fill, lamps[r].action) << lamps[r].check;
        EXPECT_EQ(book.StyleOf(row[column("PLACA")]).fill, QString());
    }
}

// The host's search: the connection's company, every check or the latest of each vehicle,
// one plate when one is given (blanks are none).
TEST_F(ListExportTest, SearchOfTheConnectionsCompanyFollowsModeAndPlate) {
    const struct {
        bool all;
        const char* plate;
        QStringList checks;
    } cases[] = {
        {true, "", {"5", "3", "2", "1"}},
        {false, "", {"5", "2"}},
        {true, "ABC1D23", {"3", "1"}},
        {false, "ABC1D23", {}},  // its latest check is company 2's
        {false, "  ", {"5", "2"}},
    };
    for (const auto& c : cases) {
        const QString path = Path(QStringLiteral("busca.csv"));
        EXPECT_EQ(ExportaAfericoes(path, c.all, QString::fromLatin1(c.plate)), c.checks.size()) << c.plate;
        QStringList checks;
        for (const QStringList& record : ParseCsv(Contents(path)).mid(1)) checks.append(record[0]);
        EXPECT_EQ(checks, c.checks) << c.all << " " << c.plate;
    }
}

// Stopped half way, by the user or by an error, an export leaves no file of its own, not
// even a partial one beside the target (it has no name while it is written), and an earlier
// file of the target's name untouched.
TEST_F(ListExportTest, CancelledOrFailedExportLeavesNoFileAndKeepsAnEarlierOne) {
    AddChecks(db, 2 * ExportProgressEvery + 20);
    for (const char* name : {"lista.xlsx", "lista.csv"}) {
        for (const bool fails : {false, true}) {
            const QString target = Path(QString::fromLatin1(name));
            for (const bool earlier : {false, true}) {
                if (earlier) {
                    QFile file(target);
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                    file.write("earlier");
                }
                QStringList filesWhileWriting;
                qint64 rowsWhenStopped = 0;
                const auto stopHalfWay = [&](qint64 rows) {
                    if (rows < ExportProgressEvery) return true;
                    filesWhileWriting = FilesLeft();
                    rowsWhenStopped = rows;
                    if (fails) throw Exception(QStringLiteral("No space left on device"));
                    return false;
                };
                const std::string what = std::string(name) + (fails ? " failing" : " cancelled") + (earlier ? " over a file" : "");
                if (fails) EXPECT_THROW(Export(QString::fromLatin1(name), stopHalfWay), Exception) << what;
                else EXPECT_EQ(Export(QString::fromLatin1(name), stopHalfWay), std::nullopt) << what;
                EXPECT_EQ(rowsWhenStopped, ExportProgressEvery) << what;
                // the part being written has no name, so not even a kill would leave it behind
                const QStringList onlyTheEarlier = earlier ? QStringList{QString::fromLatin1(name)} : QStringList{};
                EXPECT_EQ(filesWhileWriting, onlyTheEarlier) << what;
                EXPECT_EQ(FilesLeft(), onlyTheEarlier) << what;
                if (earlier) {
                    EXPECT_EQ(Contents(target), QByteArray("earlier")) << what;
                }
                QFile::remove(target);
            }
        }
    }
}

// A name of another format, a folder that is not there or a folder as the name: an error
// that says so, and nothing written.
TEST_F(ListExportTest, FileThatCannotBeWrittenIsRefusedWithNothingWritten) {
    QDir(folder.path()).mkdir(QStringLiteral("pasta.csv"));
    const struct {
        const char* name;
        const char* says;
    } cases[] = {
        {"lista.txt", "não é .xlsx nem .csv"},
        {"lista", "não é .xlsx nem .csv"},
        {"falta/lista.csv", "Não é possível gravar o arquivo"},
        {"pasta.csv", "é uma pasta"},
    };
    for (const auto& c : cases) {
        try {
            Export(QString::fromLatin1(c.name));
            ADD_FAILURE() << c.name << " was written";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.says))) << c.name << ": " << e.Message().toStdString();
        }
        EXPECT_EQ(FilesLeft(), QStringList{}) << c.name;
    }
}

}  // namespace
