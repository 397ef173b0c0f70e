#include "NativeListQuery.h"

#include "ListQueryYardstick.h"

namespace bench {

QByteArray nativeListQuery() {
    // Dates are day numbers (days since 30/12/1899); a table's schema is part of its name.
    static const YardstickDialect sqlite{
        [](const char* schema, const char* name) { return QStringLiteral("%1__%2").arg(QLatin1String(schema), QLatin1String(name)); },
        [](const QString& number) { return QStringLiteral("coalesce(%1, '')").arg(number); },
        QStringLiteral("(CAST(julianday('now', 'localtime') - 2415018.5 AS INTEGER) - CAST(ctl.data_conferencia AS INTEGER))"),
        QStringLiteral("CAST(ctl.data_conferencia AS INTEGER) + p.quantidade_dias_inspecao"),
        QStringLiteral("substr(nullif(trim(coalesce(trim(eq1.descricao), '') || coalesce(' ' || trim(eq1.marca), '')"
                       " || coalesce(' ' || trim(eq1.modelo), '')), ''), 1, 30)"),
        QStringLiteral("strftime('%H:%M:%S', ctl.data_hora_finalizacao + 2415018.5)"),
    };
    return yardstickListQuery(sqlite).toUtf8();
}

}  // namespace bench
