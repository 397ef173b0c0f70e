#include "PluginFixture.h"
#include "erpdb/engine/DemoDatabase.h"
#include "support/DamagedPage.h"
#include "support/SmallDisk.h"
#include "support/ServerDatabases.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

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

// The first value of a query on the database file, read with the engine directly.
QString ValueIn(const QString& database, const QString& sql) {
    erpdb::EngineOptions options;
    options.path = database;
    const auto connection = erpdb::EmbeddedConnection::open(options);
    const auto statement = connection->prepare(sql);
    statement->execute();
    return statement->next() ? statement->value(0).toString() : QString();
}

// talix-host as a user runs it, with this test's own settings and a private runtime folder,
// so that nothing but the host itself can write to its standard error.
class HostProgram : public testing::Test {
protected:
    // settings: environment variables set for this run, over the test's settings file; a null
    // value removes the variable.
    std::unique_ptr<QProcess> Start(const QStringList& arguments, const QList<QPair<QString, QString>>& settings = {}) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        environment.insert(QStringLiteral("TALIX_SETTINGS"), TestSettings::Write(folder_.path(), Path("unused.db")));
        for (const char* variable : TestSettings::kEnvironmentSettings)
            environment.remove(QLatin1String(variable));
        for (const auto& [name, value] : settings)
            value.isNull() ? environment.remove(name) : environment.insert(name, value);
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(TALIX_HOST_BINARY), arguments);
        process->closeWriteChannel();
        return process;
    }
    static Outcome Finish(QProcess& process) {
        if (process.state() != QProcess::NotRunning) {
            EXPECT_TRUE(process.waitForFinished(60000));
        }
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "talix-host crashed";
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    Outcome Run(const QStringList& arguments, const QList<QPair<QString, QString>>& settings = {}) {
        return Finish(*Start(arguments, settings));
    }
    QString Path(const char* name) const { return folder_.filePath(QLatin1String(name)); }

    QTemporaryDir folder_;
    QTemporaryDir runtime_;
};

TEST_F(HostProgram, SessionReportOnANewDatabaseShowsTheHandOffAndNoSecret) {
    const Outcome r = Run({QStringLiteral("--db"), Path("new/demo.db"), QStringLiteral("--session-report"),
                           QStringLiteral("--language"), QStringLiteral("2"), QStringLiteral("--company"), QStringLiteral("3")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(Path("new/demo.db")));
    const QStringList lines = LinesOf(r.out);
    for (const QString& expected : {QStringLiteral("  LANGUAGE=2"), QStringLiteral("  DEFAULT COMPANY=3"),
                                    QStringLiteral("  SERVER NAME=") + Path("new/demo.db"),
                                    QStringLiteral("  USER NAME=TALIX_DEMO"), QStringLiteral("Active language: 2 (Spanish)"),
                                    QStringLiteral("Server company: 3")})
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << " missing from:\n" << r.out.toStdString();
    for (const char* secret : {TestSettings::kAccountPassword, TestSettings::kRolePassword})
        EXPECT_FALSE((r.out + r.err).contains(QLatin1String(secret))) << "a secret was printed";
}

// A database of the demo at scale opens in the host as the demo's does: the export lists
// every check of the session's company.
TEST_F(HostProgram, TheDemoAtScaleOpensInTheHost) {
    erpdb::DemoSecrets secrets;
    secrets.user = QString::fromLatin1(TestSettings::kUser);
    secrets.userPassword = QString::fromLatin1(TestSettings::kAccountPassword);
    secrets.rolePassword = QString::fromLatin1(TestSettings::kRolePassword);
    ASSERT_TRUE(erpdb::createDemoDatabase(Path("scale.db"), secrets, 400));
    const QString ofCompany2 = ValueIn(Path("scale.db"), QStringLiteral("select count(*) from talix_fro.equipamento_ctl_temperatura "
                                                                        "where codigo_empresa = 2"));
    const Outcome r = Run({QStringLiteral("--db"), Path("scale.db"), QStringLiteral("--company"), QStringLiteral("2"),
                           QStringLiteral("--all"), QStringLiteral("--export"), Path("scale.csv")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("talix-host: %1 checks exported to %2\n").arg(ofCompany2, Path("scale.csv")));
}

// Company 4 is in the demo, with checks, but not among the demo user's companies: no way
// of the host's shows or writes anything of it.
TEST_F(HostProgram, ACompanyTheUserMayNotWorkWithIsRefused) {
    TestSettings::CreateDatabase(Path("demo.db"));
    const QStringList session{QStringLiteral("--db"), Path("demo.db"), QStringLiteral("--company"), QStringLiteral("4")};
    const struct {
        QStringList options;
        const char* file;
    } uses[] = {
        {{QStringLiteral("--session-report")}, nullptr},
        {{QStringLiteral("--export"), Path("empresa4.csv"), QStringLiteral("--all")}, "empresa4.csv"},
        {{QStringLiteral("--certificate"), QStringLiteral("1"), QStringLiteral("--all"), QStringLiteral("--pdf"), Path("c.pdf")}, "c.pdf"},
        {{QStringLiteral("--screenshot"), Path("empresa4.png")}, "empresa4.png"},
        {{QStringLiteral("--modeless")}, nullptr},
    };
    for (const auto& use : uses) {
        const Outcome r = Run(session + use.options);
        EXPECT_EQ(r.exitCode, 2) << use.options.join(u' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_EQ(LinesOf(r.err), QStringList{QStringLiteral(
                                      "talix-host: the user TALIX_DEMO may not work with company 4 (it is not among the user's "
                                      "companies in TALIX.EMPRESA_USUARIO); give one of them with --company")});
        EXPECT_EQ(r.out, QString());
        if (use.file) {
            EXPECT_FALSE(QFile::exists(Path(use.file)));
        }
    }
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

    // A folder or a device is said to be what it is, not "not found".
    for (const auto& [path, says] : {std::pair{folder_.path(), "is a folder, not a file"},
                                     std::pair{QStringLiteral("/dev/null"), "is not a regular file"}}) {
        const Outcome other = Run({QStringLiteral("--db"), path, QStringLiteral("--session-report")});
        EXPECT_EQ(other.exitCode, 2) << path.toStdString();
        EXPECT_TRUE(other.err.contains(QLatin1String(says))) << other.err.toStdString();
    }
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

// Two hosts starting at once on one database each hand their own session to their plug-in.
TEST_F(HostProgram, TwoHostsAtOnceEachHandOverTheirOwnLanguageAndCompany) {
    ASSERT_EQ(Run({QStringLiteral("--db"), Path("shared.db"), QStringLiteral("--session-report")}).exitCode, 0);
    for (int round = 0; round < 4; ++round) {
        const auto spanish = Start( {QStringLiteral("--db"), Path("shared.db"), QStringLiteral("--session-report"), QStringLiteral("--language"),
                        QStringLiteral("2"), QStringLiteral("--company"), QStringLiteral("2")});
        const auto english = Start({QStringLiteral("--db"), Path("shared.db"), QStringLiteral("--session-report"), QStringLiteral("--language"),
                        QStringLiteral("3"), QStringLiteral("--company"), QStringLiteral("3")});
        const Outcome first = Finish(*spanish);
        const Outcome second = Finish(*english);
        ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
        ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
        EXPECT_TRUE(LinesOf(first.out).contains(QStringLiteral("Active language: 2 (Spanish)"))) << first.out.toStdString();
        EXPECT_TRUE(LinesOf(first.out).contains(QStringLiteral("  DEFAULT COMPANY=2"))) << first.out.toStdString();
        EXPECT_TRUE(LinesOf(second.out).contains(QStringLiteral("Active language: 3 (English)"))) << second.out.toStdString();
        EXPECT_TRUE(LinesOf(second.out).contains(QStringLiteral("  DEFAULT COMPANY=3"))) << second.out.toStdString();
    }
}

// Refused in one line with exit 2, before any database is made.
TEST_F(HostProgram, BadOptionsAreRefusedInOneLineBeforeAnythingIsMade) {
    const struct {
        QStringList options;
        const char* says;
    } cases[] = {
        {{QStringLiteral("--language"), QStringLiteral("0")}, "--language needs 1 (Portuguese), 2 (Spanish) or 3 (English)"},
        {{QStringLiteral("--language"), QStringLiteral("4")}, "--language needs 1"},
        {{QStringLiteral("--language"), QStringLiteral("pt")}, "--language needs 1"},
        {{QStringLiteral("--company"), QStringLiteral("0")}, "--company needs a company code from 1 to 9999"},
        {{QStringLiteral("--company"), QStringLiteral("-3")}, "--company needs a company code"},
        {{QStringLiteral("--company"), QStringLiteral("10000")}, "--company needs a company code"},
        {{QStringLiteral("--company"), QStringLiteral("99999999999")}, "--company needs a company code"},
        {{QStringLiteral("--db"), Path("new\r\nPASSWORD=x.db")}, "the database path (--db or the setting database/path)"},
        {{QStringLiteral("--record"), QStringLiteral("12")}, "--all, --plate and --record go with --screenshot FILE"},
        {{QStringLiteral("--all")}, "--all, --plate and --record go with --screenshot FILE"},
        {{QStringLiteral("--screenshot"), Path("s.png"), QStringLiteral("--record"), QStringLiteral("doze")},
         "--record needs a check number above 0, not 'doze'"},
        {{QStringLiteral("--screenshot"), Path("s.png"), QStringLiteral("--record"), QStringLiteral("0")},
         "--record needs a check number above 0"},
        {{QStringLiteral("--certificate"), QStringLiteral("3")}, "--certificate ID and --pdf FILE go together"},
        {{QStringLiteral("--pdf"), Path("c.pdf")}, "--certificate ID and --pdf FILE go together"},
        {{QStringLiteral("--certificate"), QStringLiteral("x"), QStringLiteral("--pdf"), Path("c.pdf")},
         "--certificate needs a check number above 0, not 'x'"},
        {{QStringLiteral("--export"), Path("l.csv"), QStringLiteral("--record"), QStringLiteral("3")},
         "--all, --plate and --record go with --screenshot FILE"},
        {{QStringLiteral("--export"), Path("l.csv"), QStringLiteral("--screenshot"), Path("s.png")},
         "--export cannot be asked with --screenshot or --certificate"},
        {{QStringLiteral("--db"), Path("tab\there.db")},
         "the database path (--db or the setting database/path) cannot be used: it holds a control character"},
        {{QStringLiteral("--db"), QString()}, "the database path (--db or the setting database/path) cannot be used: it is empty"},
    };
    for (const auto& c : cases) {
        const Outcome r = Run(QStringList{QStringLiteral("--session-report"), QStringLiteral("--db"), Path("new.db")} + c.options);
        EXPECT_EQ(r.exitCode, 2) << c.options.join(u' ').toStdString();
        EXPECT_EQ(LinesOf(r.err).size(), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("talix-host: ") + QLatin1String(c.says))) << r.err.toStdString();
        EXPECT_EQ(r.out, QString());
        EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList{QStringLiteral("talix.ini")})
            << "made: " << QDir(folder_.path()).entryList(QDir::Files).join(u' ').toStdString();
    }
}

// Any password the settings allow opens the database the host makes with it, in the host's
// session (SET ROLE) and in the plug-in's; one the database could not take is refused,
// without being shown, before a database is made.
TEST_F(HostProgram, PasswordsWithBlanksQuotesAndCommentMarksWorkEndToEnd) {
    const QString accepted[] = {QStringLiteral("two words"), QStringLiteral("it's -- not a comment"),
                                QStringLiteral(" /* :role ;x */ "), QStringLiteral("çãõ€-30-bytes-at-most")};
    int n = 0;
    for (const QString& password : accepted) {
        const QString db = Path("odd") + QString::number(++n) + QStringLiteral(".db");
        const QList<QPair<QString, QString>> settings{{QStringLiteral("TALIX_ROLE_PASSWORD"), password},
                                                      {QStringLiteral("TALIX_PASSWORD"), password}};
        for (int run = 0; run < 2; ++run) {  // the run that makes the database, and one that opens it
            const Outcome r = Run({QStringLiteral("--db"), db, QStringLiteral("--session-report")}, settings);
            EXPECT_EQ(r.exitCode, 0) << password.toStdString() << ": " << r.err.toStdString();
            EXPECT_TRUE(LinesOf(r.out).contains(QStringLiteral("Server company: 1"))) << r.out.toStdString();
        }
    }
    const QString refused[] = {QStringLiteral("say \"cheese\""), QStringLiteral("line\nbreak"),
                               QStringLiteral("thirty-one-bytes-is-one-too-man")};
    for (const QString& password : refused) {
        const Outcome r = Run({QStringLiteral("--db"), Path("refused.db"), QStringLiteral("--session-report")},
                              {{QStringLiteral("TALIX_ROLE_PASSWORD"), password}});
        EXPECT_EQ(r.exitCode, 1) << password.toStdString();
        EXPECT_TRUE(r.err.startsWith(QLatin1String("talix-host: the password set in database/role_password (or "
                                                   "TALIX_ROLE_PASSWORD) cannot be used: it ")))
            << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(password.left(4))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(Path("refused.db")));
    }
}

// Hosts started together on a database that does not exist yet (a new file, an empty
// server database): one makes it, the others wait for it, and every one of them works on it.
TEST_F(HostProgram, HostsStartedTogetherShareTheDatabaseOneOfThemMakes) {
    server_databases::makeEmpty(QStringLiteral("host_together"), QLatin1String(TestSettings::kUser));
    for (const QString& database : {Path("together/demo.db"), server_databases::uri(QStringLiteral("host_together"))}) {
        std::vector<std::unique_ptr<QProcess>> hosts;
        for (const char* language : {"1", "2", "3", "1", "2", "3"})
            hosts.push_back(Start({QStringLiteral("--db"), database, QStringLiteral("--session-report"),
                                   QStringLiteral("--language"), QLatin1String(language)}));
        for (const auto& host : hosts) {
            const Outcome r = Finish(*host);
            EXPECT_EQ(r.exitCode, 0) << database.toStdString() << ": " << r.err.toStdString();
            EXPECT_TRUE(LinesOf(r.out).contains(QStringLiteral("Server company: 1"))) << r.out.toStdString();
        }
    }
}

// A database damaged in one page of data (not one the host's own statements read) is never
// written to. The quick check runs beside the host's start, so a run as short as this one
// may end before it answers; when it answered, the run ends in one line saying so.
TEST_F(HostProgram, ADatabaseWithADamagedDataPageIsLeftAsItWas) {
    const QString path = Path("damaged.db");
    TestSettings::CreateDatabase(path);
    DamageFirstPageOf(path, "TALIX_FRO__EQUIPAMENTO_CTL_TEMPERATURA");
    const QByteArray before = DigestOf(path);

    const Outcome r = Run({QStringLiteral("--db"), path, QStringLiteral("--session-report")});
    if (r.exitCode != 0) {
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(LinesOf(r.err), QStringList{LinesOf(r.err).value(0)}) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String("is damaged"))) << r.err.toStdString();
    }
    EXPECT_EQ(DigestOf(path), before);
}

// A --db that names a symbolic link to nowhere is neither followed into a new file nor
// removed.
TEST_F(HostProgram, ADanglingLinkAsTheDatabaseIsRefusedAndKept) {
    ASSERT_TRUE(QFile::link(Path("nowhere/demo.db"), Path("link.db")));
    const Outcome r = Run({QStringLiteral("--db"), Path("link.db"), QStringLiteral("--session-report")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(LinesOf(r.err).size(), 1) << r.err.toStdString();
    EXPECT_EQ(QFile::symLinkTarget(Path("link.db")), Path("nowhere/demo.db"));
    EXPECT_FALSE(QFile::exists(Path("nowhere/demo.db")));
}

}  // namespace

namespace {

QSize PictureSize(const QString& path) { return QImage(path).size(); }

}  // namespace

// The picture comes through the screen's modal export: the list, the list of one plate, a
// record form; a check that is not listed is said in one line.
TEST_F(HostProgram, ScreenshotsPictureTheListAndTheRecordForm) {
    const QStringList db{QStringLiteral("--db"), Path("demo.db")};
    TestSettings::CreateDatabase(Path("demo.db"));
    const QString newest = [&] {
        erpdb::EngineOptions options;
        options.path = Path("demo.db");
        const auto connection = erpdb::EmbeddedConnection::open(options);
        const auto statement = connection->prepare(
            QStringLiteral("select max(id_equipamento_ctl_temperatura) from talix_fro.equipamento_ctl_temperatura "
                           "where codigo_empresa = 1"));
        statement->execute();
        return statement->next() ? statement->value(0).toString() : QString();
    }();
    const struct {
        QStringList options;
        const char* file;
        QSize atLeast;
    } pictures[] = {
        {{}, "list.png", {900, 500}},
        {{QStringLiteral("--all"), QStringLiteral("--plate"), QStringLiteral("IZB-7715")}, "plate.png", {900, 500}},
        {{QStringLiteral("--record"), newest}, "record.png", {300, 200}},
    };
    for (const auto& p : pictures) {
        const Outcome r = Run(db + QStringList{QStringLiteral("--screenshot"), Path(p.file)} + p.options);
        EXPECT_EQ(r.exitCode, 0) << p.file << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, QStringLiteral("talix-host: a picture of the screen is in %1\n").arg(Path(p.file)));
        const QSize size = PictureSize(Path(p.file));
        EXPECT_GE(size.width(), p.atLeast.width()) << p.file;
        EXPECT_GE(size.height(), p.atLeast.height()) << p.file;
    }
    const Outcome notListed = Run(db + QStringList{QStringLiteral("--screenshot"), Path("none.png"), QStringLiteral("--record"),
                                                   QStringLiteral("999999")});
    EXPECT_EQ(notListed.exitCode, 1);
    EXPECT_TRUE(notListed.err.contains(QStringLiteral("talix-host: no picture of the screen: check 999999 is not in the list")))
        << notListed.err.toStdString();
    EXPECT_FALSE(QFile::exists(Path("none.png")));
}

// More than 3 hours between the clocks: the warning where messages go without a display, no
// picture, status 3. Without any display at all the host says so and pictures the screen.
TEST_F(HostProgram, TheClockGuardRefusesThePictureAndNoDisplayMeansAPicture) {
    const QStringList db{QStringLiteral("--db"), Path("demo.db")};
    const Outcome refused = Run(db + QStringList{QStringLiteral("--screenshot"), Path("refused.png")},
                                {{QStringLiteral("TALIX_SERVER_CLOCK_OFFSET"), QStringLiteral("-10801")}});
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("Data/hora do servidor é muito diferente do computador local.")))
        << refused.err.toStdString();
    EXPECT_EQ(refused.out, QString());
    EXPECT_FALSE(QFile::exists(Path("refused.png")));

    const Outcome headless = Run(db, {{QStringLiteral("QT_QPA_PLATFORM"), QString()},
                                      {QStringLiteral("DISPLAY"), QString()},
                                      {QStringLiteral("WAYLAND_DISPLAY"), QString()},
                                      {QStringLiteral("TALIX_SERVER_CLOCK_OFFSET"), QStringLiteral("10800")}});
    EXPECT_EQ(headless.exitCode, 0) << headless.err.toStdString();
    EXPECT_EQ(headless.out, QStringLiteral("talix-host: no display to show the screen on; a picture of the screen is in %1\n")
                                .arg(Path("screen.png")));
    EXPECT_GE(PictureSize(Path("screen.png")).width(), 900);
}

// The certificate straight to PDF with no window: the newest check of company 1 is the latest
// of its vehicle; one the latest-per-vehicle list leaves out needs --all; one that is not
// there at all fails in one line and writes nothing.
TEST_F(HostProgram, CertificateOfACheckIsWrittenToPdfWithoutAWindow) {
    const QStringList db{QStringLiteral("--db"), Path("demo.db")};
    TestSettings::CreateDatabase(Path("demo.db"));
    const auto checkOfCompany1 = [&](const char* sql) { return ValueIn(Path("demo.db"), QString::fromLatin1(sql)); };
    const QString newest = checkOfCompany1("select max(id_equipamento_ctl_temperatura) from talix_fro.equipamento_ctl_temperatura "
                                           "where codigo_empresa = 1");
    const QString older = checkOfCompany1(
        "select min(c.id_equipamento_ctl_temperatura) from talix_fro.equipamento_ctl_temperatura c "
        "where c.codigo_empresa = 1 and exists (select 1 from talix_fro.equipamento_ctl_temperatura n "
        "where n.codigo_equipamento = c.codigo_equipamento and n.data_conferencia > c.data_conferencia)");
    ASSERT_FALSE(older.isEmpty());

    const Outcome written = Run(db + QStringList{QStringLiteral("--certificate"), newest, QStringLiteral("--pdf"), Path("c.pdf")});
    EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
    EXPECT_EQ(written.out, QStringLiteral("talix-host: the certificate of check %1 is in %2\n").arg(newest, Path("c.pdf")));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {Path("c.pdf")});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString pdf = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(pdf.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("(A4)"))) << pdf.toStdString();

    const Outcome latestOnly = Run(db + QStringList{QStringLiteral("--certificate"), older, QStringLiteral("--pdf"), Path("o.pdf")});
    EXPECT_EQ(latestOnly.exitCode, 1);
    EXPECT_EQ(LinesOf(latestOnly.err).size(), 1) << latestOnly.err.toStdString();
    EXPECT_TRUE(latestOnly.err.startsWith(QStringLiteral("talix-host: no certificate: check %1 is not listed").arg(older)))
        << latestOnly.err.toStdString();
    EXPECT_FALSE(QFile::exists(Path("o.pdf")));
    const Outcome all = Run(db + QStringList{QStringLiteral("--certificate"), older, QStringLiteral("--all"),
                                             QStringLiteral("--pdf"), Path("o.pdf")});
    EXPECT_EQ(all.exitCode, 0) << all.err.toStdString();
    EXPECT_TRUE(QFile::exists(Path("o.pdf")));

    const Outcome unknown = Run(db + QStringList{QStringLiteral("--certificate"), QStringLiteral("999999"), QStringLiteral("--all"),
                                                 QStringLiteral("--pdf"), Path("u.pdf")});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(LinesOf(unknown.err).size(), 1) << unknown.err.toStdString();
    EXPECT_FALSE(QFile::exists(Path("u.pdf")));
}

// A certificate or a picture that cannot be written whole (a full disk) fails in one line and
// leaves the earlier file byte for byte; a name that is a link is refused, and what it leads
// to stays as it was.
TEST_F(HostProgram, APdfOrAPictureIsWrittenWholeOrNotAtAllAndNeverThroughALink) {
    SmallDisk disk(64);
    if (!disk.Mounted())
        GTEST_SKIP() << "a full disk needs a tmpfs mount, which needs root";
    TestSettings::CreateDatabase(Path("demo.db"));
    const QStringList db{QStringLiteral("--db"), Path("demo.db")};
    const QString newest = ValueIn(Path("demo.db"), QStringLiteral("select max(id_equipamento_ctl_temperatura) from "
                                                                   "talix_fro.equipamento_ctl_temperatura where codigo_empresa = 1"));
    const QByteArray earlier(40 * 1024, 'e');  // most of the little disk
    for (const QStringList& output : {QStringList{QStringLiteral("--certificate"), newest, QStringLiteral("--pdf")},
                                      QStringList{QStringLiteral("--screenshot")}}) {
        const QString target = disk.FilePath(QStringLiteral("out"));
        {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(earlier);
        }
        const Outcome full = Run(db + output + QStringList{target});
        EXPECT_NE(full.exitCode, 0) << output.join(u' ').toStdString() << " said it succeeded on a full disk";
        EXPECT_EQ(LinesOf(full.err).size(), 1) << full.err.toStdString();
        EXPECT_EQ(DigestOf(target), QCryptographicHash::hash(earlier, QCryptographicHash::Sha256)) << "the earlier file changed";
        EXPECT_EQ(disk.Names(), QStringList{QStringLiteral("out")}) << "a temporary file was left";

        const QString precious = Path("precious.txt");
        QFile::remove(precious);
        {
            QFile file(precious);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("keep me");
        }
        QFile::remove(Path("link.out"));
        ASSERT_TRUE(QFile::link(precious, Path("link.out")));
        const Outcome linked = Run(db + output + QStringList{Path("link.out")});
        EXPECT_NE(linked.exitCode, 0) << output.join(u' ').toStdString() << " wrote through a link";
        EXPECT_EQ(DigestOf(precious), QCryptographicHash::hash("keep me", QCryptographicHash::Sha256));
    }

    // The export writes nothing on a full disk, says why in one line, and never writes
    // through a link.
    for (const char* name : {"out.csv", "out.xlsx"}) {
        const Outcome full = Run(db + QStringList{QStringLiteral("--all"), QStringLiteral("--export"), disk.FilePath(QLatin1String(name))});
        EXPECT_EQ(full.exitCode, 1) << name;
        EXPECT_EQ(LinesOf(full.err).size(), 1) << full.err.toStdString();
        // the file as the user named it, and the system's cause in the session's language
        EXPECT_TRUE(full.err.contains(disk.FilePath(QLatin1String(name)) + QStringLiteral(": ")) &&
                    (full.err.contains(QLatin1String("No space left")) || full.err.contains(QStringLiteral("Não há mais espaço"))))
            << full.err.toStdString();
        EXPECT_EQ(disk.Names(), QStringList{QStringLiteral("out")}) << name << ": a file was left";

        QFile::remove(Path("link.csv"));
        ASSERT_TRUE(QFile::link(Path("precious.txt"), Path("link.csv")));
        const Outcome linked = Run(db + QStringList{QStringLiteral("--export"), Path("link.csv")});
        EXPECT_EQ(linked.exitCode, 1) << linked.err.toStdString();
        EXPECT_EQ(DigestOf(Path("precious.txt")), QCryptographicHash::hash("keep me", QCryptographicHash::Sha256));
    }
}

// The records of a CSV text: line ends outside quoted fields.
int CsvRecords(const QByteArray& bytes) {
    int records = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '"') quoted = !quoted;
        else if (!quoted && bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++records;
    }
    return records;
}

// The list without a window: the session's company, every check or the latest of each vehicle,
// one plate; the format by the extension. A name of another format, a missing folder or a
// folder as the name fails in one line with exit 1 before anything, a database included, is
// made.
TEST_F(HostProgram, ListIsExportedWithoutAWindowAndABadFileWritesNothing) {
    TestSettings::CreateDatabase(Path("demo.db"));
    const QStringList db{QStringLiteral("--db"), Path("demo.db")};
    // The list joins each check to its vehicle and carrier: one without a carrier is not listed.
    const QString checksOf = QStringLiteral(
        "select count(*) from talix_fro.equipamento_ctl_temperatura c, talix_ven.transportadora t "
        "where t.sequencial_transportadora = c.sequencial_transportadora and c.codigo_empresa = %1");
    const QString plate = ValueIn(Path("demo.db"), QStringLiteral(
        "select max(eq.numero_placa) from talix_fro.equipamento eq, talix_fro.equipamento_ctl_temperatura c "
        "where eq.codigo_equipamento = c.codigo_equipamento and c.codigo_empresa = 2"));
    const QString checksOfPlate = QStringLiteral(" and c.codigo_equipamento = (select codigo_equipamento "
                                                 "from talix_fro.equipamento where numero_placa = '%1')").arg(plate);
    const QString latestOfEachVehicle = QStringLiteral(
        "select count(*) from talix_fro.equipamento_ctl_temperatura c, talix_ven.transportadora t "
        "where t.sequencial_transportadora = c.sequencial_transportadora and c.codigo_empresa = 1 and "
        "c.id_equipamento_ctl_temperatura = (select max(n.id_equipamento_ctl_temperatura) "
        "from talix_fro.equipamento_ctl_temperatura n where n.codigo_equipamento = c.codigo_equipamento)");
    const struct {
        QStringList options;
        const char* file;
        QString rows;
    } exports[] = {
        {{QStringLiteral("--all")}, "todas.csv", ValueIn(Path("demo.db"), checksOf.arg(1))},
        {{QStringLiteral("--all"), QStringLiteral("--company"), QStringLiteral("2")}, "empresa2.xlsx",
         ValueIn(Path("demo.db"), checksOf.arg(2))},
        {{QStringLiteral("--all"), QStringLiteral("--company"), QStringLiteral("2"), QStringLiteral("--plate"), plate},
         "placa.csv", ValueIn(Path("demo.db"), checksOf.arg(2) + checksOfPlate)},
        {{}, "ultimas.csv", ValueIn(Path("demo.db"), latestOfEachVehicle)},
    };
    for (const auto& e : exports) {
        const QString file = Path(e.file);
        const Outcome r = Run(db + e.options + QStringList{QStringLiteral("--export"), file});
        ASSERT_EQ(r.exitCode, 0) << e.file << ": " << r.err.toStdString();
        ASSERT_GT(e.rows.toInt(), 0) << e.file;
        EXPECT_EQ(r.out, QStringLiteral("talix-host: %1 checks exported to %2\n").arg(e.rows, file));
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << e.file;
        const QByteArray bytes = written.readAll();
        if (file.endsWith(QLatin1String(".csv"))) {
            EXPECT_EQ(CsvRecords(bytes), 1 + e.rows.toInt()) << e.file;
            EXPECT_TRUE(bytes.startsWith("ID_EQUIPAMENTO_CTL_TEMPERATURA,")) << e.file;
        } else {
            EXPECT_TRUE(bytes.startsWith("PK")) << e.file << " is no ZIP";
        }
    }

    // A name with a line break is written, and the line saying so stays one line.
    const QString broken = Path("a\nb.csv");
    const Outcome oneLine = Run(db + QStringList{QStringLiteral("--export"), broken});
    EXPECT_EQ(oneLine.exitCode, 0) << oneLine.err.toStdString();
    EXPECT_EQ(LinesOf(oneLine.out).size(), 1) << oneLine.out.toStdString();
    EXPECT_TRUE(oneLine.out.endsWith(QStringLiteral(" checks exported to %1\n").arg(Path("a\\nb.csv")))) << oneLine.out.toStdString();
    EXPECT_TRUE(QFile::exists(broken));

    QDir(folder_.path()).mkdir(QStringLiteral("pasta.csv"));
    const struct {
        const char* file;
        const char* says;
    } refused[] = {
        {"lista.ods", "the name must end in .xlsx (a spreadsheet) or .csv (comma-separated text)"},
        {"lista", "the name must end in .xlsx"},
        {"falta/lista.csv", "the folder "},
        {"pasta.csv", "it is a folder"},
    };
    for (const auto& c : refused) {
        const Outcome r = Run({QStringLiteral("--db"), Path("new.db"), QStringLiteral("--export"), Path(c.file)});
        EXPECT_EQ(r.exitCode, 1) << c.file;
        EXPECT_EQ(LinesOf(r.err).size(), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("talix-host: cannot export to %1: %2").arg(Path(c.file), QLatin1String(c.says))))
            << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(Path("new.db"))) << c.file;
    }
    EXPECT_EQ(QDir(folder_.path()).entryList({QStringLiteral("lista*")}, QDir::AllEntries), QStringList{});
}

namespace {

// A site on the shared server: the one setting database/server (TALIX_SERVER) moves the host
// there; an empty server database is given the demo on the first run, and the screen shows
// exactly what it shows on the embedded database.
TEST_F(HostProgram, OnTheSharedServerTheScreenIsTheSameAsOnTheFile) {
    server_databases::makeEmpty(QStringLiteral("host_site"), QLatin1String(TestSettings::kUser));
    const QString server = server_databases::uri(QStringLiteral("host_site"));
    const QList<QPair<QString, QString>> onServer{{QStringLiteral("TALIX_SERVER"), server}};

    const Outcome report = Run({QStringLiteral("--session-report")}, onServer);
    ASSERT_EQ(report.exitCode, 0) << report.err.toStdString();
    EXPECT_TRUE(report.err.contains(QLatin1String("given the ERP schema and the demo data"))) << report.err.toStdString();
    const QStringList lines = LinesOf(report.out);
    for (const QString& expected : {QStringLiteral("  SERVER NAME=") + server, QStringLiteral("Server company: 1")})
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << " missing from:\n" << report.out.toStdString();
    for (const char* secret : {TestSettings::kAccountPassword, TestSettings::kRolePassword})
        EXPECT_FALSE((report.out + report.err).contains(QLatin1String(secret))) << "a secret was printed";

    const Outcome onTheServer = Run({QStringLiteral("--screenshot"), Path("server.png")}, onServer);
    ASSERT_EQ(onTheServer.exitCode, 0) << onTheServer.err.toStdString();
    EXPECT_FALSE(onTheServer.err.contains(QLatin1String("given the ERP schema"))) << "the demo is made once";
    const Outcome onTheFile = Run({QStringLiteral("--db"), Path("demo.db"), QStringLiteral("--screenshot"), Path("file.png")});
    ASSERT_EQ(onTheFile.exitCode, 0) << onTheFile.err.toStdString();
    EXPECT_EQ(QImage(Path("server.png")), QImage(Path("file.png")));

    const Outcome withPassword = Run({QStringLiteral("--db"), QStringLiteral("postgresql://talix_demo:Secr3t@localhost/site"),
                                      QStringLiteral("--session-report")});
    EXPECT_EQ(withPassword.exitCode, 2);
    EXPECT_FALSE(withPassword.err.contains(QLatin1String("Secr3t"))) << withPassword.err.toStdString();
}

// Malformed server addresses, given as an option or as the setting: the reason is told, the
// password in them never.
TEST_F(HostProgram, AMalformedServerAddressIsRefusedWithoutItsPassword) {
    for (const QString address : {"postgresql://u:SECRET@host:99999/db", "postgresql://u:SECRET@ho st/db",
                                  "postgresql://u:SECRET@[::1/db", "postgresql://u@host/db?sslpassword=SECRET"}) {
        for (const Outcome& r : {Run({QStringLiteral("--db"), address, QStringLiteral("--session-report")}),
                                 Run({QStringLiteral("--session-report")}, {{QStringLiteral("TALIX_SERVER"), address}})}) {
            EXPECT_EQ(r.exitCode, 2) << address.toStdString() << ": " << r.err.toStdString();
            EXPECT_FALSE((r.out + r.err).contains(QLatin1String("SECRET"))) << r.err.toStdString();
        }
    }
}

}  // namespace
