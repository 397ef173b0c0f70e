#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

constexpr double MmPerPoint = 25.4 / 72;

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString Unescaped(QString text) {
    return text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

}  // namespace

QList<PdfWord> PdfPage::Find(const QString& text) const {
    QList<PdfWord> found;
    for (const PdfWord& word : words)
        if (word.text == text) found.append(word);
    return found;
}

QList<PdfPage> ReadPdf(const QString& path) {
    const QString html = Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    static const QRegularExpression item(QStringLiteral(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfPage> pages;
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        const auto mm = [&](int group) { return match.captured(group).toDouble() * MmPerPoint; };
        if (match.capturedLength(1) > 0)
            pages.append({QSizeF(mm(1), mm(2)), {}});
        else if (!pages.isEmpty())
            pages.last().words.append({Unescaped(match.captured(7)), mm(3), mm(4), mm(5), mm(6)});
    }
    return pages;
}

QList<QSize> PdfImageSizes(const QString& path) {
    // Two heading lines, then one line per picture: page, number, type, width, height, ...
    const QStringList lines = Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).split(u'\n', Qt::SkipEmptyParts);
    QList<QSize> sizes;
    for (const QString& line : lines.mid(2)) {
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        if (fields.size() > 4) sizes.append(QSize(fields[3].toInt(), fields[4].toInt()));
    }
    return sizes;
}
