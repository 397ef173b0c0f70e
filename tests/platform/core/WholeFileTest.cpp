#include "platform/core/Exception.h"
#include "platform/core/WholeFile.h"
#include "support/SmallDisk.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray ContentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void Put(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QString ErrorOf(const QString& path, const QByteArray& content) {
    try {
        WriteWholeFile(path, [&](QIODevice& file) { file.write(content); });
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

TEST(WholeFile, ReplacesTheFileWhole) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("certificado.pdf"));
    Put(path, "earlier");
    EXPECT_EQ(ErrorOf(path, "the new text"), QString());
    EXPECT_EQ(ContentOf(path), "the new text");
}

// On a full disk the write fails with the system's cause, the earlier file stays byte for
// byte, and nothing is left beside it.
TEST(WholeFile, AFullDiskFailsAndLeavesTheEarlierFileAsItWas) {
    SmallDisk disk(64);
    if (!disk.Mounted())
        GTEST_SKIP() << "a full disk needs a tmpfs mount, which needs root";
    const QString path = disk.FilePath(QStringLiteral("certificado.pdf"));
    Put(path, "earlier");
    const QString error = ErrorOf(path, QByteArray(200 * 1024, 'x'));
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String("space"), Qt::CaseInsensitive)) << error.toStdString();
    EXPECT_EQ(ContentOf(path), "earlier");
    EXPECT_EQ(disk.Names(), QStringList{QStringLiteral("certificado.pdf")}) << "a temporary file was left";
}

// A name that is a symbolic link is refused: what it leads to stays as it was.
TEST(WholeFile, ASymbolicLinkIsNotWrittenThrough) {
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("important.db"));
    const QString link = folder.filePath(QStringLiteral("certificado.pdf"));
    Put(target, "the data");
    ASSERT_TRUE(QFile::link(target, link));
    const QString error = ErrorOf(link, "a certificate");
    EXPECT_TRUE(error.contains(link)) << error.toStdString();
    EXPECT_EQ(ContentOf(target), "the data");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

}  // namespace
