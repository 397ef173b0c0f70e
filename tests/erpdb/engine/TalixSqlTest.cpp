#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <sys/resource.h>
#include <unistd.h>

namespace {

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// talix-sql as a user runs it, with the settings of this test's own folder.
class TalixSql : public ::testing::Test {
protected:
    // inChild runs in the new process before talix-sql starts (limits, another user).
    std::unique_ptr<QProcess> start(const QStringList& arguments, const std::function<void()>& inChild = {}) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TALIX_SETTINGS"), settingsPath_);
        environment.remove(QStringLiteral("TALIX_PASSWORD"));
        environment.remove(QStringLiteral("TALIX_ROLE_PASSWORD"));
        process->setProcessEnvironment(environment);
        if (inChild) process->setChildProcessModifier(inChild);
        process->start(QStringLiteral(TALIX_SQL_BINARY), arguments);
        process->closeWriteChannel();
        return process;
    }
    static Outcome finish(QProcess& process) {
        if (process.state() != QProcess::NotRunning) {
            EXPECT_TRUE(process.waitForFinished(60000));
        }
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    Outcome run(const QStringList& arguments, const std::function<void()>& inChild = {}) {
        return finish(*start(arguments, inChild));
    }
    QString db() const { return dir_.filePath(QStringLiteral("demo.db")); }
    // The names in the folder that belong to the database at path, but its lock.
    std::string filesOf(const QString& path) const {
        const QString name = QFileInfo(path).fileName();
        QStringList files = QDir(dir_.path()).entryList({name + QLatin1Char('*')}, QDir::Files | QDir::System, QDir::Name);
        files.removeOne(name + QStringLiteral(".lock"));
        return files.join(u' ').toStdString();
    }
    // The database and its sequences, nothing else.
    static std::string completeFiles(const QString& path) {
        const QString name = QFileInfo(path).fileName();
        return (name + u' ' + name + QStringLiteral("-sequences")).toStdString();
    }
    QTemporaryDir dir_;
    QString settingsPath_ = dir_.filePath(QStringLiteral("talix.ini"));
};

const QString kCountChecks = QStringLiteral("select count(*) n from talix_fro.equipamento_ctl_temperatura");
// Every check of the demo seed: the database is complete.
const std::string kDemoChecks = "N\n288\n";

TEST_F(TalixSql, InitThenQueriesPrintOracleStyleRows) {
    Outcome init = run({QStringLiteral("--init"), db()});
    ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
    EXPECT_EQ(init.out, QString());

    const Outcome r = run({db(), QStringLiteral("select 7/2 a, 0.5 \"b\", -0.5 c, 7 d, '' e, "
                                            "to_date('05/03/2024 10:30:00','DD/MM/YYYY HH24:MI:SS') f from dual"),
                       QStringLiteral("select codigo_empresa from talix_fis.empresa where codigo_empresa < 0"),
                       QStringLiteral("BEGIN TALIX.SET_NLS_PARAMETERS; END;"),
                       QStringLiteral("select 0.5 x from dual")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("A\tb\tC\tD\tE\tF\n3.5\t.5\t-.5\t7\t\t05/03/2024 10:30:00\n"
                                    "CODIGO_EMPRESA\n"
                                    "X\n,5\n"));
}

// The demo at scale: the generated checks, 20 companies the user may all work with; --checks
// is refused without --init or out of its range, before anything is made.
TEST_F(TalixSql, InitWithChecksMakesTheDemoAtScale) {
    for (const QStringList& wrong : {QStringList{QStringLiteral("--checks"), QStringLiteral("300"), db()},
                                     QStringList{QStringLiteral("--init"), QStringLiteral("--checks"), QStringLiteral("0"), db()},
                                     QStringList{QStringLiteral("--init"), QStringLiteral("--checks"), QStringLiteral("x"), db()}}) {
        const Outcome refused = run(wrong);
        EXPECT_EQ(refused.exitCode, 2) << wrong.join(u' ').toStdString();
        EXPECT_TRUE(refused.err.contains(QLatin1String("--checks"))) << refused.err.toStdString();
        EXPECT_FALSE(QFile::exists(db()));
    }
    const Outcome init = run({QStringLiteral("--init"), QStringLiteral("--checks"), QStringLiteral("300"), db()});
    ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
    const Outcome r = run({db(), QStringLiteral("select count(*) checks, count(distinct codigo_empresa) companies, "
                                                "max(id_equipamento_ctl_temperatura) newest "
                                                "from talix_fro.equipamento_ctl_temperatura"),
                           QStringLiteral("select count(*) permitted from talix_fis.empresa where talix.permissao_empresa(codigo_empresa) = 1")});
    EXPECT_EQ(r.out, QStringLiteral("CHECKS\tCOMPANIES\tNEWEST\n300\t20\t300\nPERMITTED\n20\n")) << r.err.toStdString();
}

TEST_F(TalixSql, StopsAtTheFirstErrorWithItsOracleText) {
    ASSERT_EQ(run({QStringLiteral("--init"), db()}).exitCode, 0);
    const Outcome r = run({db(), QStringLiteral("select 1 one from dual"), QStringLiteral("select * from talix_fro.nada"),
                       QStringLiteral("select 2 two from dual")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QStringLiteral("ONE\n1\n"));
    EXPECT_TRUE(r.err.startsWith(QLatin1String("ORA-00942"))) << r.err.toStdString();
}

// As Oracle's command-line tool: ROLLBACK undoes what was not committed, the end commits, an
// error rolls back what was not committed; COMMIT keeps what came before an error.
TEST_F(TalixSql, ChangesStayInATransactionUntilCommitRollbackOrTheEnd) {
    const QString countChecks = QStringLiteral("select count(*) n from talix_fro.equipamento_ctl_temperatura");
    ASSERT_EQ(run({QStringLiteral("--init"), db()}).exitCode, 0);
    const QString all = run({db(), countChecks}).out;
    const QString del = QStringLiteral("delete from talix_fro.equipamento_ctl_temperatura where codigo_empresa = 2");
    const QString wrong = QStringLiteral("select * from talix_fro.nada");
    const struct {
        QStringList statements;
        int exitCode;
        bool deleted;
    } cases[] = {
        {{del, QStringLiteral("rollback")}, 0, false},
        {{del, wrong}, 1, false},
        {{del, QStringLiteral("commit"), wrong}, 1, true},
        {{del}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statements.join(QStringLiteral("; ")).toStdString());
        const QString fresh = dir_.filePath(QStringLiteral("fresh.db"));
        ASSERT_EQ(run({QStringLiteral("--init"), fresh}).exitCode, 0);
        const Outcome r = run(QStringList{fresh} + c.statements);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        const QString left = run({fresh, countChecks}).out;
        EXPECT_EQ(left != all, c.deleted) << left.toStdString();
        for (const char* suffix : {"", "-sequences", "-wal", "-shm", ".lock"})
            QFile::remove(fresh + QLatin1String(suffix));
    }
}

TEST_F(TalixSql, RunsScriptsWithBlocksEndedBySlash) {
    ASSERT_EQ(run({QStringLiteral("--init"), db()}).exitCode, 0);
    const QString script = dir_.filePath(QStringLiteral("script.sql"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("-- a comment; with a semicolon\n"
               "BEGIN\n  TALIX.PKG_TALIX.SET_EMPRESA(2);\nEND;\n/\n"
               "select TALIX.PKG_TALIX.Get_Empresa EMPRESA from dual;\n"
               "select 'a;b' t from dual;\n");
    file.close();
    const Outcome r = run({db(), QStringLiteral("-f"), script});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("EMPRESA\n2\nT\na;b\n"));
}

TEST_F(TalixSql, InitRefusesAnExistingFileAndNeverPrintsSecrets) {
    ASSERT_EQ(run({QStringLiteral("--init"), db()}).exitCode, 0);
    QFile file(db());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    const Outcome again = run({QStringLiteral("--init"), db()});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.startsWith(QLatin1String("ORA-"))) << again.err.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);

    QFile settings(dir_.filePath(QStringLiteral("talix.ini")));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    for (const QByteArray& line : settings.readAll().split('\n')) {
        const QByteArray secret = line.mid(line.indexOf('=') + 1);
        if (!line.contains("password") || secret.isEmpty()) continue;
        EXPECT_EQ(secret.size(), 29);
        EXPECT_FALSE(again.err.toUtf8().contains(secret) || again.out.toUtf8().contains(secret));
    }
    EXPECT_EQ(settings.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
}

// Running out of memory ends in one line and exit 1, never an abort.
TEST_F(TalixSql, RunningOutOfMemoryEndsInOneLineAndExitOne) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space, so no address-space limit leaves it room";
#endif
    ASSERT_EQ(run({QStringLiteral("--init"), db()}).exitCode, 0);
    const QString script = dir_.filePath(QStringLiteral("huge.sql"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("select " + QByteArray("1,").repeated(8'000'000) + "1 from dual;\n");
    file.close();
    const auto smallAddressSpace = [] {
        const rlimit limit{400ul << 20, 400ul << 20};
        ::setrlimit(RLIMIT_AS, &limit);
    };
    const Outcome small = run({db(), QStringLiteral("select 1 one from dual")}, smallAddressSpace);
    ASSERT_EQ(small.exitCode, 0) << "the limit leaves no room to start: " << small.err.toStdString();
    const Outcome huge = run({db(), QStringLiteral("-f"), script}, smallAddressSpace);
    EXPECT_EQ(huge.exitCode, 1);
    EXPECT_EQ(huge.err, QStringLiteral("talix-sql: out of memory\n"));
}

// The settings are read as the user who runs talix-sql: as root, the test runs it as nobody.
TEST_F(TalixSql, SettingsThatCannotBeReadOrWrittenStopItBeforeADatabaseIsMade) {
    QFile settings(settingsPath_);
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[database]\npassword=ACCOUNTPASSWORD1\nrole_password=ROLEPASSWORD1\n");
    settings.close();
    const bool root = ::geteuid() == 0;
    ASSERT_TRUE(settings.setPermissions(root ? QFileDevice::ReadOwner | QFileDevice::WriteOwner : QFileDevice::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFile::permissions(dir_.path()) | QFileDevice::ExeOther |
                                                       QFileDevice::ReadOther | QFileDevice::WriteOther));
    const auto asAnotherUser = [root] {
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
    };
    const Outcome unreadable = run({QStringLiteral("--init"), db()}, asAnotherUser);
    EXPECT_EQ(unreadable.exitCode, 1);
    EXPECT_TRUE(unreadable.err.contains(QStringLiteral("the settings file %1 cannot be read: Permission denied").arg(settingsPath_)))
        << unreadable.err.toStdString();
    EXPECT_FALSE(unreadable.err.contains(QLatin1String("PASSWORD1")));
    EXPECT_FALSE(QFile::exists(db()));

    QFile plainFile(dir_.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    plainFile.close();
    settingsPath_ = plainFile.fileName() + QStringLiteral("/talix.ini");
    const Outcome unwritable = run({QStringLiteral("--init"), db()});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_TRUE(unwritable.err.startsWith(QStringLiteral("a new database/password cannot be kept in the settings file ") +
                                          settingsPath_))
        << unwritable.err.toStdString();
    EXPECT_FALSE(QFile::exists(db()));
}

// Two first runs at once, each making a database with new passwords: both keep and use the
// same ones, so each database takes the passwords the settings file holds afterwards.
TEST_F(TalixSql, TwoFirstRunsAtOnceAgreeOnTheNewPasswords) {
    for (int round = 0; round < 6; ++round) {
        settingsPath_ = dir_.filePath(QStringLiteral("settings%1/talix.ini").arg(round));
        const QString first = dir_.filePath(QStringLiteral("first%1.db").arg(round));
        const QString second = dir_.filePath(QStringLiteral("second%1.db").arg(round));
        const auto one = start({QStringLiteral("--init"), first});
        const auto two = start({QStringLiteral("--init"), second});
        ASSERT_EQ(finish(*one).exitCode, 0);
        ASSERT_EQ(finish(*two).exitCode, 0);
        const QString rolePassword =
            QSettings(settingsPath_, QSettings::IniFormat).value(QStringLiteral("database/role_password")).toString();
        for (const QString& db : {first, second}) {
            const Outcome r = run({db, QStringLiteral("SET ROLE TALIX_USER IDENTIFIED BY \"%1\"").arg(rolePassword)});
            EXPECT_EQ(r.exitCode, 0) << "round " << round << ": " << r.err.toStdString();
        }
    }
}

TEST_F(TalixSql, HelpAndBadArguments) {
    const Outcome help = run({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QLatin1String("--init")));
    const Outcome none = run({});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_FALSE(none.err.isEmpty());
    const Outcome lineBreak = run({QStringLiteral("--init"), dir_.filePath(QStringLiteral("a\nb.db"))});
    EXPECT_EQ(lineBreak.exitCode, 2);
    EXPECT_TRUE(lineBreak.err.startsWith(QLatin1String("talix-sql: the database path cannot be used: it holds a control"))) << lineBreak.err.toStdString();
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList());
}

// Several --init of one new database at once: each either makes it or, having waited for
// the one that did, uses it; one that started after it existed may refuse it as existing.
// Whatever the order, one complete database is left, with nothing beside it but its lock.
TEST_F(TalixSql, CreatorsAtOnceLeaveOneCompleteDatabase) {
    for (int trial = 0; trial < 5; ++trial) {
        const QString path = dir_.filePath(QStringLiteral("race%1.db").arg(trial));
        std::vector<std::unique_ptr<QProcess>> creators;
        for (int i = 0; i < 4; ++i) creators.push_back(start({QStringLiteral("--init"), path, kCountChecks}));
        int made = 0;
        for (const auto& creator : creators) {
            const Outcome r = finish(*creator);
            if (r.exitCode == 0) {
                EXPECT_EQ(r.out.toStdString(), kDemoChecks);
                ++made;
            } else {
                EXPECT_TRUE(r.err.startsWith(QLatin1String("ORA-01501"))) << r.err.toStdString();
            }
        }
        EXPECT_GE(made, 1);
        const Outcome after = run({path, kCountChecks, QStringLiteral("select talix_fro.sq_equipamento_ctl_temperatura.nextval n from dual")});
        EXPECT_EQ(after.out.toStdString(), kDemoChecks + "N\n289\n") << after.err.toStdString();
        EXPECT_EQ(filesOf(path), completeFiles(path));
    }
}

// A creation killed at any moment (starting, building, renaming, done): the next run
// finds either no database and makes it, or the complete one.
TEST_F(TalixSql, AKilledCreationNeverBlocksTheNextRun) {
    std::mt19937 dice(std::random_device{}());
    for (int trial = 0; trial < 8; ++trial) {
        const QString path = dir_.filePath(QStringLiteral("killed%1.db").arg(trial));
        const auto creator = start({QStringLiteral("--init"), path});
        QThread::msleep(std::uniform_int_distribution<int>(0, 400)(dice));
        creator->kill();
        creator->waitForFinished(60000);
        const bool exists = QFile::exists(path);
        const Outcome next = exists ? run({path, kCountChecks}) : run({QStringLiteral("--init"), path, kCountChecks});
        EXPECT_EQ(next.exitCode, 0) << (exists ? "complete" : "missing") << ": " << next.err.toStdString();
        EXPECT_EQ(next.out.toStdString(), kDemoChecks);
        EXPECT_EQ(filesOf(path), completeFiles(path));
    }
}

// Openers racing a creation are told the file is missing until it is complete, and never
// that it is not a database of this system.
TEST_F(TalixSql, OpenersDuringACreationFindNothingOrTheWholeDatabase) {
    for (int trial = 0; trial < 3; ++trial) {
        const QString path = dir_.filePath(QStringLiteral("opened%1.db").arg(trial));
        const auto creator = start({QStringLiteral("--init"), path});
        std::vector<std::unique_ptr<QProcess>> openers;
        while (creator->state() != QProcess::NotRunning) {
            for (int i = 0; i < 3; ++i) openers.push_back(start({path, kCountChecks}));
            creator->waitForFinished(10);
            for (const auto& opener : openers) {
                const Outcome r = finish(*opener);
                if (r.exitCode != 0) EXPECT_TRUE(r.err.contains(QLatin1String("not found"))) << r.err.toStdString();
                else EXPECT_EQ(r.out.toStdString(), kDemoChecks);
            }
            openers.clear();
        }
        EXPECT_EQ(finish(*creator).exitCode, 0);
        for (int i = 0; i < 6; ++i) openers.push_back(start({path, kCountChecks}));
        for (const auto& opener : openers) {
            const Outcome r = finish(*opener);
            EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
            EXPECT_EQ(r.out.toStdString(), kDemoChecks);
        }
    }
}

// Malformed server addresses: the reason is told, the password in them never.
const QStringList kMalformedAddressesWithASecret = {
    QStringLiteral("postgresql://u:SECRET@host:99999/db"),
    QStringLiteral("postgresql://u:SECRET@ho st/db"),
    QStringLiteral("postgresql://u:SECRET@[::1/db"),
    QStringLiteral("postgresql://u@host/db?sslpassword=SECRET"),
};

TEST_F(TalixSql, AMalformedAddressIsRefusedWithoutItsPassword) {
    for (const QString& address : kMalformedAddressesWithASecret) {
        const Outcome r = run({address, QStringLiteral("select 1 from dual")});
        EXPECT_EQ(r.exitCode, 2) << address.toStdString() << ": " << r.err.toStdString();
        EXPECT_FALSE((r.out + r.err).contains(QLatin1String("SECRET"))) << r.err.toStdString();
        EXPECT_EQ(r.err.count(u'\n'), 1) << "one line: " << r.err.toStdString();
    }
}

}  // namespace
