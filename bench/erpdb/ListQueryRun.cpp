#include "ListQueryRun.h"

#include "temperature/TemperatureCheckSql.h"

#include <QVariant>

namespace bench {
namespace {

// Switched off, a filter fragment becomes one comment. The query layer doubles its colons
// and turns them back into single ones before the driver sees the text, so the driver
// gets the fragment as written, inside the comment.
QString switchedOff(QString text, const char* filter) {
    const QString name = QLatin1String(filter);
    return text.replace(QStringLiteral("/*%1(I)*/").arg(name), QStringLiteral("/*%1(R)").arg(name))
        .replace(QStringLiteral("/*%1(F)*/").arg(name), QStringLiteral("%1(R)*/").arg(name));
}

}  // namespace

const QString& screenListQuery() {
    static const QString text =
        switchedOff(switchedOff(TemperatureCheckSql::listQuery().join(u'\n'), TemperatureCheckSql::plateFilter),
                    TemperatureCheckSql::checkFilter);
    return text;
}

void executeListQuery(db::Statement& query, qlonglong latestPerVehicle) {
    query.bind(QStringLiteral("codigo_empresa"), kListedCompany);
    query.bind(QStringLiteral("ultima_placa"), latestPerVehicle);
    query.execute();
}

qint64 readEveryValue(db::Statement& query) {
    const int columns = query.columnCount();
    qint64 rows = 0;
    for (; query.next(); ++rows) {
        for (int i = 0; i < columns; ++i) {
            QVariant value = query.value(i);
            benchmark::DoNotOptimize(value);
        }
    }
    return rows;
}

}  // namespace bench
