#include "PluginFixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

QByteArray DigestOf(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QStringList LinesOf(const QString& text) { return text.split(u'\n', Qt::SkipEmptyParts); }

// talix-host as a user runs it, with this test's own settings and a private runtime folder,
// so that nothing but the host itself can write to its standard error.
class HostProgram : public testing::Test {
protected:
    Outcome Run(const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        environment.insert(QStringLiteral("TALIX_SETTINGS"), TestSettings::Write(folder_.path(), Path("unused.db")));
        for (const char* variable : TestSettings::kEnvironmentSettings)
            environment.remove(QLatin1String(variable));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(TALIX_HOST_BINARY), arguments);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "talix-host crashed";
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    QString Path(const char* name) const { return folder_.filePath(QLatin1String(name)); }

    QTemporaryDir folder_;
    QTemporaryDir runtime_;
};

TEST_F(HostProgram, SessionReportOnANewDatabaseShowsTheHandOffAndNoSecret) {
    const Outcome r = Run({QStringLiteral("--db"), Path("new/demo.db"), QStringLiteral("--session-report"),
                           QStringLiteral("--language"), QStringLiteral("2"), QStringLiteral("--company"), QStringLiteral("12")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(Path("new/demo.db")));
    const QStringList lines = LinesOf(r.out);
    for (const QString& expected : {QStringLiteral("  LANGUAGE=2"), QStringLiteral("  DEFAULT COMPANY=12"),
                                    QStringLiteral("  SERVER NAME=") + Path("new/demo.db"),
                                    QStringLiteral("  USER NAME=TALIX_DEMO"), QStringLiteral("Active language: 2 (Spanish)"),
                                    QStringLiteral("Server company: 12")})
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << " missing from:\n" << r.out.toStdString();
    for (const char* secret : {TestSettings::kAccountPassword, TestSettings::kRolePassword})
        EXPECT_FALSE((r.out + r.err).contains(QLatin1String(secret))) << "a secret was printed";
}

TEST_F(HostProgram, AFileThatIsNoDatabaseIsRefusedAndLeftAsItWas) {
    QFile garbage(Path("garbage.db"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray("SQLite format 3").append(4096, '\x5a'));
    garbage.close();
    const QByteArray before = DigestOf(garbage.fileName());

    const Outcome r = Run({QStringLiteral("--db"), garbage.fileName(), QStringLiteral("--session-report")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(LinesOf(r.err).size(), 1) << r.err.toStdString();
    EXPECT_EQ(r.out, QString());
    EXPECT_EQ(DigestOf(garbage.fileName()), before);
    EXPECT_FALSE(QFile::exists(garbage.fileName() + QStringLiteral("-wal")));
}

TEST_F(HostProgram, APlugInThatCannotServeIsRefusedInOneLine) {
    const QString qtCore = QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6");
    for (const QString& plugin : {Path("missing.so"), qtCore}) {
        const Outcome r = Run({QStringLiteral("--db"), Path("demo.db"), QStringLiteral("--session-report"),
                               QStringLiteral("--plugin"), plugin});
        EXPECT_EQ(r.exitCode, 2) << plugin.toStdString();
        EXPECT_EQ(LinesOf(r.err).size(), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith(QLatin1String("talix-host: "))) << r.err.toStdString();
    }
}

}  // namespace
