#include "platform/core/Configuration.h"
#include "platform/core/Exception.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

constexpr auto kOthersMayTouch = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                 QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// Settings of the test's own: TALIX_SETTINGS points at path, no TALIX_ variable overrides it,
// and files are made under the most permissive umask, so the owner-only rule has to come
// from the code itself.
class Settings : public testing::Test {
protected:
    void SetUp() override {
        previousUmask_ = ::umask(0);
        for (const char* variable :
             {"TALIX_PASSWORD", "TALIX_ROLE_PASSWORD", "TALIX_USER", "TALIX_PATH", "TALIX_SERVER_CLOCK_OFFSET"})
            qunsetenv(variable);
        Use(dir_.filePath(QStringLiteral("config/talix.ini")));
    }
    void TearDown() override {
        ::umask(previousUmask_);
        qunsetenv("TALIX_SETTINGS");
        qunsetenv("TALIX_ROLE_PASSWORD");
    }
    static void Use(const QString& path) { qputenv("TALIX_SETTINGS", QFile::encodeName(path)); }
    static QString MessageOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QStringLiteral("no error");
    }

    QTemporaryDir dir_;
    mode_t previousUmask_ = 0;
};

TEST_F(Settings, ANewSecretIsKeptOwnerOnlyBeforeItIsAnswered) {
    const QString secret = configuration::secret(configuration::kRolePassword);
    EXPECT_EQ(secret.size(), 29);
    const QString path = configuration::filePath();
    EXPECT_EQ(QFile::permissions(path) & kOthersMayTouch, QFileDevice::Permissions());
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value(QStringLiteral("database/role_password")).toString(), secret);
    EXPECT_EQ(configuration::secret(configuration::kRolePassword), secret) << "made again instead of read";
    EXPECT_EQ(configuration::quotedSecret(configuration::kRolePassword), u'"' + secret + u'"');
}

// A file the user wrote by hand, readable by all: narrowed before a secret goes in, and its
// other settings stay.
TEST_F(Settings, AFileOthersCouldReadIsNarrowedAndKeepsItsSettings) {
    QDir().mkpath(dir_.filePath(QStringLiteral("config")));
    QFile file(configuration::filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[database]\npath=/srv/erp.db\n");
    file.close();
    ASSERT_TRUE(file.setPermissions(file.permissions() | QFileDevice::ReadOther | QFileDevice::ReadGroup));

    const QString secret = configuration::secret(configuration::kPassword);
    EXPECT_EQ(QFile::permissions(file.fileName()) & kOthersMayTouch, QFileDevice::Permissions());
    EXPECT_EQ(configuration::value(configuration::kDatabasePath), QStringLiteral("/srv/erp.db"));
    EXPECT_EQ(configuration::value(configuration::kPassword), secret);
}

// No secret is made that cannot be kept, and nothing is left behind trying; a settings file
// that cannot be read is said to be one, and never overwritten.
TEST_F(Settings, SettingsThatCannotBeWrittenOrReadFailWithAClearMessage) {
    QFile plainFile(dir_.filePath(QStringLiteral("a-file")));
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    plainFile.close();
    Use(dir_.filePath(QStringLiteral("a-file/talix.ini")));
    const QString unwritable = MessageOf([] { configuration::secret(configuration::kRolePassword); });
    EXPECT_TRUE(unwritable.startsWith(QStringLiteral("a new database/role_password cannot be kept in the settings file ") +
                                      dir_.filePath(QStringLiteral("a-file/talix.ini"))))
        << unwritable.toStdString();
    EXPECT_TRUE(unwritable.contains(QLatin1String("TALIX_ROLE_PASSWORD"))) << unwritable.toStdString();
    EXPECT_EQ(plainFile.size(), 0);

    Use(dir_.path());  // a folder where the file should be
    const QString unreadable = MessageOf([] { configuration::value(configuration::kDatabasePath); });
    EXPECT_TRUE(unreadable.startsWith(QStringLiteral("the settings file %1 cannot be read: ").arg(dir_.path())))
        << unreadable.toStdString();
    EXPECT_EQ(MessageOf([] { configuration::secret(configuration::kPassword); }), unreadable);
}

TEST_F(Settings, PasswordsTheDatabaseCannotTakeAreRefusedWithoutBeingShown) {
    const struct {
        QString password;
        QString problem;
    } cases[] = {
        {QStringLiteral("two words"), {}},
        {QStringLiteral("it's -- /* not */ a comment"), {}},
        {QString(30, u'x'), {}},
        {QString(10, QChar(0x20AC)), {}},  // ten euro signs, 30 bytes
        {QString(31, u'x'), QStringLiteral("it is longer than 30 bytes")},
        {QString(11, QChar(0x20AC)), QStringLiteral("it is longer than 30 bytes")},
        {QStringLiteral("say \"cheese\""), QStringLiteral("it holds a double quote")},
        {QStringLiteral("line\r\nbreak"), QStringLiteral("it holds a control character")},
        {QStringLiteral("tab\tbed"), QStringLiteral("it holds a control character")},
        {QStringLiteral("nul") + QChar(0) + QStringLiteral("x"), QStringLiteral("it holds a control character")},
        {QStringLiteral("del\x7f"), QStringLiteral("it holds a control character")},
        {QString(), QStringLiteral("it is empty")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(configuration::passwordProblem(c.password), c.problem) << c.password.toStdString();

    qputenv("TALIX_ROLE_PASSWORD", "say \"cheese\"");
    const QString message = MessageOf([] { configuration::secret(configuration::kRolePassword); });
    EXPECT_EQ(message, QStringLiteral("the password set in database/role_password (or TALIX_ROLE_PASSWORD) cannot be used: "
                                      "it holds a double quote"));
    EXPECT_FALSE(QFile::exists(configuration::filePath())) << "a refused password made a settings file";
}

// The environment wins over the file; anything but a whole number of seconds within ten
// years is refused with the setting's names, never read as 0.
// A value is read exactly as the person typed it: a comma is part of it, not a list. A file
// with comments and lines of its own keeps them all when a new secret is added to it, and a
// value the person wrote is never replaced.
TEST_F(Settings, ValuesAreReadAsTypedAndTheFilesOwnLinesAreKept) {
    const QString path = dir_.filePath(QStringLiteral("typed.ini"));
    Use(path);
    const QByteArray typed = "# settings of the dock office\n"
                             "[database]\n"
                             "path=/srv/talix/my,data.db\n"
                             "password=ab,cd\n"
                             "a line of notes without an equals sign\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(typed);
    }
    EXPECT_EQ(configuration::value(configuration::kDatabasePath), QStringLiteral("/srv/talix/my,data.db"));
    EXPECT_EQ(configuration::secret(configuration::kPassword), QStringLiteral("ab,cd"));
    const QString role = configuration::secret(configuration::kRolePassword);  // new: written into the file
    EXPECT_EQ(role.size(), 29) << role.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray now = file.readAll();
    EXPECT_TRUE(now.startsWith(typed.chopped(1))) << "the person's lines changed:\n" << now.toStdString();
    EXPECT_TRUE(now.contains("role_password=" + role.toUtf8())) << now.toStdString();
    EXPECT_EQ(configuration::secret(configuration::kRolePassword), role) << "read back as written";
}

TEST_F(Settings, TheServerClockOffsetIsAWholeNumberOfSeconds) {
    EXPECT_EQ(configuration::serverClockOffsetSeconds(), 0) << "set nowhere";
    QSettings file(configuration::filePath(), QSettings::IniFormat);
    file.setValue(QStringLiteral("database/server_clock_offset"), QStringLiteral("-10801"));
    file.sync();
    EXPECT_EQ(configuration::serverClockOffsetSeconds(), -10801);

    const struct {
        const char* text;
        qint64 seconds;  // meaningless when refused
        bool refused;
    } cases[] = {
        {"10800", 10800, false}, {" +3600 ", 3600, false}, {"315360000", 315360000, false},
        {"-315360000", -315360000, false}, {"315360001", 0, true}, {"3h", 0, true}, {"1.5", 0, true},
        {"99999999999999999999", 0, true},
    };
    for (const auto& c : cases) {
        qputenv("TALIX_SERVER_CLOCK_OFFSET", c.text);
        if (c.refused)
            EXPECT_EQ(MessageOf([] { configuration::serverClockOffsetSeconds(); }),
                      QStringLiteral("the setting database/server_clock_offset (or TALIX_SERVER_CLOCK_OFFSET) needs a whole "
                                     "number of seconds from -315360000 to 315360000 (ten years), not '%1'")
                          .arg(QString::fromLatin1(c.text).trimmed()));
        else
            EXPECT_EQ(configuration::serverClockOffsetSeconds(), c.seconds) << c.text;
    }
    qunsetenv("TALIX_SERVER_CLOCK_OFFSET");
}

TEST(DatabasePaths, AControlCharacterIsRefused) {
    EXPECT_EQ(configuration::databasePathProblem(QStringLiteral("/home/me/dados do ERP/çã.db")), QString());
    for (const char* path : {"", "/tmp/a\r\nPASSWORD=x.db", "/tmp/a\nb.db", "/tmp/a\tb.db", "/tmp/\x1b[31mred.db"})
        EXPECT_FALSE(configuration::databasePathProblem(QString::fromUtf8(path)).isEmpty()) << path;
}

}  // namespace
