#include "Configuration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>

namespace configuration {
namespace {

// "database/role_password" is TALIX_ROLE_PASSWORD: the part after the group, upper case.
QByteArray environmentName(const char* key) {
    const QString name = QString::fromLatin1(key).section(u'/', -1).toUpper();
    return "TALIX_" + name.toLatin1();
}

QString randomSecret() {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString secret;
    for (int i = 0; i < 29; ++i) secret += QChar(kAlphabet[QRandomGenerator::system()->bounded(36)]);
    return secret;
}

void store(const char* key, const QString& value) {
    const QString path = filePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(QString::fromLatin1(key), value);
        settings.sync();
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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
    return QSettings(filePath(), QSettings::IniFormat).value(QString::fromLatin1(key), defaultValue).toString();
}

QString secret(const char* key) {
    QString current = value(key);
    if (current.isEmpty()) {
        current = randomSecret();
        store(key, current);
    }
    return current;
}

}  // namespace configuration
