#pragma once

#include <QList>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

// What a PDF file shows, read back with poppler's command-line tools.
struct PdfWord {
    QString text;
    int page = 0;  // 1-based
    QRectF box;    // millimetres from the page's top-left corner
};

struct PdfInfo {
    int pages = 0;
    QString title;
    double widthMm = 0, heightMm = 0;  // of the first page
    bool fontsEmbedded = false;        // every font of the file is embedded
};

// One page: its size in millimetres and its words in reading order.
struct PdfPage {
    QSizeF size;
    QList<PdfWord> words;

    // The words with exactly this text.
    QList<PdfWord> Find(const QString& text) const;
    bool Has(const QString& text) const { return !Find(text).isEmpty(); }
};

// Each function raises std::runtime_error (a failed test) when the tool cannot read the file.
PdfInfo readPdfInfo(const QString& file);
QList<PdfPage> readPdfPages(const QString& file);
// The words of every page, in order.
QList<PdfWord> readPdfWords(const QString& file);
// The pixel size of every picture the file draws, in order.
QList<QSize> pdfImageSizes(const QString& file);
// The words of a page in reading order joined by single spaces.
QString pdfPageText(const QList<PdfWord>& words, int page);
// The first run of consecutive words that spells `phrase` (words joined by spaces) on the
// page; the box covers the whole run. Null box when absent.
PdfWord findPhrase(const QList<PdfWord>& words, const QString& phrase, int page = 1);
// The lines of text as pdftotext lays them out.
QString pdfLayoutText(const QString& file);
