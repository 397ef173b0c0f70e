#include "TestSettings.h"

#include "erpdb/engine/DemoDatabase.h"

#include <QSettings>

QString TestSettings::Write(const QString& folder, const QString& databasePath) {
    const QString file = folder + QStringLiteral("/talix.ini");
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(QStringLiteral("database/path"), databasePath);
    settings.setValue(QStringLiteral("database/user"), QString::fromLatin1(kUser));
    settings.setValue(QStringLiteral("database/password"), QString::fromLatin1(kAccountPassword));
    settings.setValue(QStringLiteral("database/role_password"), QString::fromLatin1(kRolePassword));
    settings.sync();
    return file;
}

void TestSettings::Install(const QString& folder, const QString& databasePath) {
    qputenv("TALIX_SETTINGS", Write(folder, databasePath).toLocal8Bit());
    for (const char* variable : kEnvironmentSettings)
        qunsetenv(variable);
}

void TestSettings::CreateDatabase(const QString& path) {
    erpdb::DemoSecrets secrets;
    secrets.user = QString::fromLatin1(kUser);
    secrets.userPassword = QString::fromLatin1(kAccountPassword);
    secrets.rolePassword = QString::fromLatin1(kRolePassword);
    erpdb::createDemoDatabase(path, secrets);
}
