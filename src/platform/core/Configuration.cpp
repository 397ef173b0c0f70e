#include "Configuration.h"

#include "Exception.h"
#include "SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace configuration {
namespace {

// The longest password the database accepts, in bytes of its character set (UTF-8).
constexpr int kMaxPasswordBytes = 30;
// Further away, the dates of the session would leave the years a day number can carry.
constexpr qint64 kMaxClockOffsetSeconds = 10LL * 365 * 86400;

// "database/role_password" is TALIX_ROLE_PASSWORD: the part after the group, upper case.
QByteArray environmentName(const char* key) {
    const QString name = QString::fromLatin1(key).section(u'/', -1).toUpper();
    return "TALIX_" + name.toLatin1();
}

// How a user finds the setting: its key in the file and the variable that overrides it.
QString settingName(const char* key) {
    return QStringLiteral("%1 (or %2)").arg(QLatin1String(key), QString::fromLatin1(environmentName(key)));
}

QString randomSecret() {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString secret;
    for (int i = 0; i < 29; ++i) secret += QChar(kAlphabet[QRandomGenerator::system()->bounded(36)]);
    return secret;
}

bool hasControlCharacter(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

void requireReadable(const QString& path) {
    QFile file(path);
    if (file.exists() && !file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("the settings file %1 cannot be read: %2").arg(path, file.errorString()));
}

[[noreturn]] void cannotStore(const char* key, const QString& path, const QString& reason) {
    throw Exception(QStringLiteral("a new %1 cannot be kept in the settings file %2 (%3): make the file writable or "
                                   "set the password there or in %4")
                        .arg(QLatin1String(key), path, reason, QString::fromLatin1(environmentName(key))));
}

// Makes the file (and its folder) when missing, readable and writable by its owner only,
// before a secret is written into it. The file is rewritten with the same permissions, so
// the secret never sits in a file others may read, not even for a moment.
void prepareOwnerOnlyFile(const char* key, const QString& path) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        cannotStore(key, path, QStringLiteral("its folder cannot be made"));
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) cannotStore(key, path, QString::fromLocal8Bit(std::strerror(errno)));
    const bool narrowed = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    const int error = errno;
    ::close(fd);
    if (!narrowed) cannotStore(key, path, QString::fromLocal8Bit(std::strerror(error)));
}

// Writes the secret, then reads the file again: only a secret found there was kept.
void store(const char* key, const QString& path, const QString& secret) {
    SettingsFile settings(path);
    if (!settings.SetValue(QString::fromLatin1(key), secret))
        cannotStore(key, path, QStringLiteral("it cannot be written"));
    if (settings.Value(QString::fromLatin1(key)) != secret)
        cannotStore(key, path, QStringLiteral("it does not read back"));
}

// A new secret for a key set nowhere. Two programs starting at once must not each make
// their own (one would make a database with a secret the file no longer holds), so the
// file is asked again under a lock, and a secret another program made meanwhile wins.
QString newSecret(const char* key) {
    const QString path = filePath();
    requireReadable(path);  // rewriting a file that cannot be read would lose its settings
    prepareOwnerOnlyFile(key, path);
    QLockFile lock(path + QStringLiteral(".secret-lock"));
    if (!lock.lock()) cannotStore(key, path, QStringLiteral("its lock cannot be taken"));
    QString secret = SettingsFile(path).Value(QString::fromLatin1(key)).value_or(QString());
    if (secret.isEmpty()) {
        secret = randomSecret();
        store(key, path, secret);
    }
    return secret;
}

}  // namespace

QString filePath() {
    const QString explicitPath = qEnvironmentVariable("TALIX_SETTINGS");
    if (!explicitPath.isEmpty()) return explicitPath;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/talix/talix.ini");
}

QString value(const char* key, const QString& defaultValue) {
    const QByteArray variable = environmentName(key);
    if (qEnvironmentVariableIsSet(variable.constData())) return qEnvironmentVariable(variable.constData());
    const QString path = filePath();
    requireReadable(path);
    return SettingsFile(path).Value(QString::fromLatin1(key)).value_or(defaultValue);
}

QString secret(const char* key) {
    QString current = value(key);
    if (current.isEmpty()) current = newSecret(key);
    const QString problem = passwordProblem(current);
    if (!problem.isEmpty())
        throw Exception(QStringLiteral("the password set in %1 cannot be used: %2").arg(settingName(key), problem));
    return current;
}

QString quotedSecret(const char* key) { return u'"' + secret(key) + u'"'; }

QString passwordProblem(const QString& password) {
    if (password.isEmpty()) return QStringLiteral("it is empty");
    if (password.contains(u'"')) return QStringLiteral("it holds a double quote");
    if (hasControlCharacter(password)) return QStringLiteral("it holds a control character");
    if (password.toUtf8().size() > kMaxPasswordBytes)
        return QStringLiteral("it is longer than %1 bytes").arg(kMaxPasswordBytes);
    return {};
}

qint64 serverClockOffsetSeconds() {
    const QString text = value(kServerClockOffset).trimmed();
    if (text.isEmpty()) return 0;
    bool ok = false;
    const qint64 seconds = text.toLongLong(&ok);
    if (!ok || seconds < -kMaxClockOffsetSeconds || seconds > kMaxClockOffsetSeconds)
        throw Exception(QStringLiteral("the setting %1 needs a whole number of seconds from -%2 to %2 (ten years), not '%3'")
                            .arg(settingName(kServerClockOffset))
                            .arg(kMaxClockOffsetSeconds)
                            .arg(text));
    return seconds;
}

QString databasePathProblem(const QString& path) {
    if (path.isEmpty())
        return QStringLiteral("it is empty");
    return hasControlCharacter(path) ? QStringLiteral("it holds a control character (a line break, a tab, ...)") : QString();
}

}  // namespace configuration
