#pragma once

#include <QList>
#include <QMap>
#include <QString>

// A spreadsheet file read back as the ZIP of XML it is (through `unzip -p`): the first
// worksheet's cells with their types and styles, its frozen pane and autofilter, and the
// cell styles those refer to.
struct XlsxStyle {
    QString numberFormat;  // the format code, empty for the general format
    QString fill;          // ARGB of a solid fill, empty for none
    bool bold = false;
};

struct XlsxCell {
    QString type;   // the cell's t attribute: "inlineStr", "s", "str", "b", "e", or empty for a number
    QString value;  // the text of an inline string (_xHHHH_ escapes decoded), else the <v> text
    int style = 0;
    bool formula = false;
};

struct XlsxBook {
    QList<QList<XlsxCell>> rows;  // by row and column, from A1; a missing cell is empty
    QString frozenPane;           // the pane's topLeftCell when its state is "frozen"
    QString autoFilter;           // the autofilter's ref
    QList<double> widths;         // the set column widths, by column
    QList<XlsxStyle> styles;      // the cell styles (cellXfs), by index
    bool anyFormula = false;

    const XlsxStyle& StyleOf(const XlsxCell& cell) const { return styles[cell.style]; }
};

// Fails the calling test (and answers an empty book) when the file cannot be read.
XlsxBook ReadXlsx(const QString& path);

// The column name of a zero-based column index ("A", "Z", "AA").
QString ColumnName(int column);
