#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <stdexcept>

namespace {

constexpr double MmPerPoint = 25.4 / 72;

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        throw std::runtime_error((program + " failed: " + process.readAllStandardError()).toStdString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

PdfInfo readPdfInfo(const QString& file) {
    PdfInfo info;
    const QString text = run("pdfinfo", {file});
    const auto field = [&](const QString& name) {
        const auto match = QRegularExpression("^" + name + ":\\s*(.*)$", QRegularExpression::MultilineOption).match(text);
        return match.hasMatch() ? match.captured(1).trimmed() : QString();
    };
    info.pages = field("Pages").toInt();
    info.title = field("Title");
    const auto size = QRegularExpression("([\\d.]+) x ([\\d.]+) pts").match(field("Page size"));
    info.widthMm = size.captured(1).toDouble() * MmPerPoint;
    info.heightMm = size.captured(2).toDouble() * MmPerPoint;
    const QStringList fonts = run("pdffonts", {file}).split('\n', Qt::SkipEmptyParts).mid(2);
    info.fontsEmbedded = !fonts.isEmpty();
    for (const QString& line : fonts) {
        // name type encoding emb sub uni object ID: the "emb" column is the fourth from the end
        const QStringList columns = line.split(' ', Qt::SkipEmptyParts);
        if (columns.size() < 7 || columns[columns.size() - 5] != "yes") info.fontsEmbedded = false;
    }
    return info;
}

QList<PdfWord> PdfPage::Find(const QString& text) const {
    QList<PdfWord> found;
    for (const PdfWord& word : words)
        if (word.text == text) found << word;
    return found;
}

QList<PdfPage> readPdfPages(const QString& file) {
    QList<PdfPage> pages;
    QXmlStreamReader xml(run("pdftotext", {"-bbox", file, "-"}));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto attribute = [&](const char* name) { return xml.attributes().value(name).toDouble() * MmPerPoint; };
        if (xml.name() == u"page") pages << PdfPage{QSizeF(attribute("width"), attribute("height")), {}};
        if (xml.name() != u"word" || pages.isEmpty()) continue;
        PdfWord word;
        word.page = int(pages.size());
        word.box = QRectF(QPointF(attribute("xMin"), attribute("yMin")), QPointF(attribute("xMax"), attribute("yMax")));
        word.text = xml.readElementText();
        pages.last().words << word;
    }
    return pages;
}

QList<PdfWord> readPdfWords(const QString& file) {
    QList<PdfWord> words;
    for (const PdfPage& page : readPdfPages(file)) words << page.words;
    return words;
}

QList<QSize> pdfImageSizes(const QString& file) {
    // Two heading lines, then one line per picture: page, number, type, width, height, ...
    QList<QSize> sizes;
    for (const QString& line : run("pdfimages", {"-list", file}).split('\n', Qt::SkipEmptyParts).mid(2)) {
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        if (fields.size() > 4) sizes << QSize(fields[3].toInt(), fields[4].toInt());
    }
    return sizes;
}

QString pdfPageText(const QList<PdfWord>& words, int page) {
    QStringList texts;
    for (const PdfWord& word : words)
        if (word.page == page) texts << word.text;
    return texts.join(' ');
}

PdfWord findPhrase(const QList<PdfWord>& words, const QString& phrase, int page) {
    const QStringList parts = phrase.split(' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + parts.size() <= words.size(); ++i) {
        bool match = true;
        for (qsizetype k = 0; k < parts.size() && match; ++k)
            match = words[i + k].page == page && words[i + k].text == parts[k];
        if (!match) continue;
        PdfWord found{phrase, page, words[i].box};
        for (qsizetype k = 1; k < parts.size(); ++k) found.box = found.box.united(words[i + k].box);
        return found;
    }
    return {};
}

QString pdfLayoutText(const QString& file) { return run("pdftotext", {"-layout", file, "-"}); }
