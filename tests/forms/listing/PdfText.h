#pragma once

#include <QList>
#include <QSize>
#include <QSizeF>
#include <QString>

// A PDF read back through poppler's pdftotext -bbox: each page's size and its words with
// their boxes, in millimetres from the page's top-left corner.
struct PdfWord {
    QString text;
    double left, top, right, bottom;
};

struct PdfPage {
    QSizeF size;
    QList<PdfWord> words;

    // The words with this exact text.
    QList<PdfWord> Find(const QString& text) const;
    bool Has(const QString& text) const { return !Find(text).isEmpty(); }
};

// Reads every page of the file; fails the calling test (and answers no page) when the tool
// cannot read it.
QList<PdfPage> ReadPdf(const QString& path);
// The pixel size of every picture the file draws, in order (pdfimages -list).
QList<QSize> PdfImageSizes(const QString& path);
