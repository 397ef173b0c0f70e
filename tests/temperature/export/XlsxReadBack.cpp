/*
 * Runs the `unzip` program to pull two members out of a workbook and walks each as a stream of XML
 * start tags, filling one XlsxBook. The sheet pass keeps a style index in each cell, and the style
 * pass builds the list that index points into, so the two can run in either order and meet later
 * in StyleOf. Failures are non-fatal expectations: reading goes on and the caller gets whatever
 * was gathered.
 */
#include "temperature/export/XlsxReadBack.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// With -p the member's bytes go to standard output with no file names or messages around them, so
// the output is the XML itself.
QByteArray Member(const QString& path, const QString& member) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, member});
    EXPECT_TRUE(unzip.waitForFinished(60000));
    EXPECT_EQ(unzip.exitCode(), 0) << member.toStdString() << ": " << unzip.readAllStandardError().toStdString();
    return unzip.readAllStandardOutput();
}

// A missing attribute gives an empty string, which toInt turns into 0: a cell without `s` gets
// style 0.
QString Attribute(const QXmlStreamReader& xml, const char* name) {
    return xml.attributes().value(QLatin1String(name)).toString();
}

// Characters XML cannot carry, a CR among them, are written _xHHHH_ in the text.
QString Unescaped(const QString& text) {
    // In "a_x000D_b" the match spans 1 to 8, so "a", a CR and the tail "b" are joined. Matching
    // resumes after each escape, so "_x005F_x000D_" gives the literal text "_x000D_".
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString plain;
    qsizetype last = 0;
    for (QRegularExpressionMatchIterator it = escape.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        plain += text.mid(last, match.capturedStart() - last) + QChar(match.captured(1).toUShort(nullptr, 16));
        last = match.capturedEnd();
    }
    return plain + text.mid(last);
}

// "AB12" -> (11, 27): zero-based row and column.
std::pair<int, int> CellPosition(const QString& reference) {
    // The letters are digits from 1 to 26, not 0 to 25: "AB" goes 1, then 1 * 26 + 2 = 28, hence
    // the final - 1.
    int column = 0;
    int i = 0;
    for (; i < reference.size() && reference[i].isLetter(); ++i) column = column * 26 + (reference[i].unicode() - 'A' + 1);
    return {reference.mid(i).toInt() - 1, column - 1};
}

void ReadSheet(const QByteArray& text, XlsxBook& book) {
    QXmlStreamReader xml(text);
    // The latest `c` element, which owns the `f`, `v` and `t` that follow. The lists it points
    // into grow only when the next `c` arrives, and it is set anew right after.
    XlsxCell* cell = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        const QStringView name = xml.name();
        if (name == u"pane" && Attribute(xml, "state") == QLatin1String("frozen")) {
            book.frozenPane = Attribute(xml, "topLeftCell");
        } else if (name == u"autoFilter") {
            book.autoFilter = Attribute(xml, "ref");
        } else if (name == u"col") {
            const int first = Attribute(xml, "min").toInt();
            const int last = Attribute(xml, "max").toInt();
            while (book.widths.size() < last) book.widths.append(0);
            // One `col` covers a one-based range: min 2 and max 4 set widths[1] to widths[3].
            for (int c = first; c <= last; ++c) book.widths[c - 1] = Attribute(xml, "width").toDouble();
        } else if (name == u"c") {
            // Empty rows and cells may be absent from the XML, so the place comes from the
            // reference and the gaps are filled with default cells.
            const auto [row, column] = CellPosition(Attribute(xml, "r"));
            while (book.rows.size() <= row) book.rows.append(QList<XlsxCell>());
            while (book.rows[row].size() <= column) book.rows[row].append(XlsxCell());
            cell = &book.rows[row][column];
            cell->type = Attribute(xml, "t");
            cell->style = Attribute(xml, "s").toInt();
        } else if (name == u"f") {
            book.anyFormula = true;
            if (cell) cell->formula = true;
        } else if ((name == u"v" || name == u"t") && cell) {
            cell->value = Unescaped(xml.readElementText());
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

// An `xf` is resolved as it is met, which relies on the number formats, fonts and fills standing
// before cellXfs, as the format orders them.
void ReadStyles(const QByteArray& text, XlsxBook& book) {
    QXmlStreamReader xml(text);
    QMap<int, QString> formats;
    QList<bool> boldFonts;
    QList<QString> fills;
    QString section;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        const QStringView name = xml.name();
        // `xf` occurs in cellStyleXfs as well, and a cell's index counts those of cellXfs alone.
        if (name == u"fonts" || name == u"fills" || name == u"cellXfs" || name == u"cellStyleXfs") section = name.toString();
        else if (name == u"numFmt") formats[Attribute(xml, "numFmtId").toInt()] = Attribute(xml, "formatCode");
        else if (name == u"font" && section == QLatin1String("fonts")) boldFonts.append(false);
        else if (name == u"b" && section == QLatin1String("fonts")) boldFonts.last() = true;
        else if (name == u"fill") fills.append(QString());
        else if (name == u"fgColor" && section == QLatin1String("fills")) fills.last() = Attribute(xml, "rgb");
        else if (name == u"xf" && section == QLatin1String("cellXfs")) {
            XlsxStyle style;
            // A format id with no `numFmt` of its own, such as 0 for general, gives an empty
            // string.
            style.numberFormat = formats.value(Attribute(xml, "numFmtId").toInt());
            style.fill = fills.value(Attribute(xml, "fillId").toInt());
            style.bold = boldFonts.value(Attribute(xml, "fontId").toInt());
            book.styles.append(style);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

}  // namespace

XlsxBook ReadXlsx(const QString& path) {
    XlsxBook book;
    ReadSheet(Member(path, QStringLiteral("xl/worksheets/sheet1.xml")), book);
    ReadStyles(Member(path, QStringLiteral("xl/styles.xml")), book);
    return book;
}

QString ColumnName(int column) {
    QString name;
    // There is no zero digit, so 1 is taken off before each division: column 27 becomes 28, giving
    // B and leaving 1, which gives A, hence "AB".
    for (++column; column > 0; column = (column - 1) / 26) name.prepend(QChar(u'A' + (column - 1) % 26));
    return name;
}
