#include "Connection.h"

#include "platform/core/Exception.h"

#include <QHash>

namespace db {
namespace {

// Drivers by upper-cased name.
QHash<QString, Driver>& drivers() {
    static QHash<QString, Driver> registry;
    return registry;
}

}  // namespace

void registerDriver(const QString& name, Driver driver) { drivers().insert(name.toUpper(), std::move(driver)); }

void unregisterDriver(const QString& name) { drivers().remove(name.toUpper()); }

QString parameterValue(const QStringList& params, const QString& name) {
    for (const QString& line : params) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0 && QStringView(line).left(equals).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return QString();
}

std::unique_ptr<Connection> openConnection(const QString& driverName, const QStringList& params) {
    const auto driver = drivers().constFind(driverName.toUpper());
    if (driver == drivers().constEnd())
        throw EDatabaseError(QStringLiteral("Unknown database driver: %1").arg(driverName));
    return (*driver)(params);
}

}  // namespace db
