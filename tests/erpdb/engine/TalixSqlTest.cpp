#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// talix-sql as a user runs it, with the settings of this test's own folder.
class TalixSql : public ::testing::Test {
protected:
    Outcome run(const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TALIX_SETTINGS"), dir_.filePath(QStringLiteral("talix.ini")));
        environment.remove(QStringLiteral("TALIX_PASSWORD"));
        environment.remove(QStringLiteral("TALIX_ROLE_PASSWORD"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(TALIX_SQL_BINARY), arguments);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    QString db() const { return dir_.filePath(QStringLiteral("demo.db")); }
    QTemporaryDir dir_;
};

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

TEST_F(TalixSql, StopsAtTheFirstErrorWithItsOracleText) {
    ASSERT_EQ(run({QStringLiteral("--init"), db()}).exitCode, 0);
    const Outcome r = run({db(), QStringLiteral("select 1 one from dual"), QStringLiteral("select * from talix_fro.nada"),
                       QStringLiteral("select 2 two from dual")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QStringLiteral("ONE\n1\n"));
    EXPECT_TRUE(r.err.startsWith(QLatin1String("ORA-00942"))) << r.err.toStdString();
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

TEST_F(TalixSql, HelpAndBadArguments) {
    const Outcome help = run({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QLatin1String("--init")));
    const Outcome none = run({});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_FALSE(none.err.isEmpty());
}

}  // namespace
