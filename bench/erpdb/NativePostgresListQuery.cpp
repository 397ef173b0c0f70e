#include "NativePostgresListQuery.h"

#include "ListQueryYardstick.h"

namespace bench {

const QString& nativePostgresListQuery() {
    static const YardstickDialect postgres{
        [](const char* schema, const char* name) { return QStringLiteral("%1.%2").arg(QLatin1String(schema), QLatin1String(name)); },
        [](const QString& number) { return QStringLiteral("coalesce(%1::text, '')").arg(number); },
        QStringLiteral("(current_date - ctl.data_conferencia::date)"),
        QStringLiteral("date_trunc('day', ctl.data_conferencia) + p.quantidade_dias_inspecao * interval '1 day'"),
        QStringLiteral("substr(nullif(concat_ws(' ', nullif(btrim(eq1.descricao), ''), nullif(btrim(eq1.marca), ''),"
                       " nullif(btrim(eq1.modelo), '')), ''), 1, 30)"),
        QStringLiteral("to_char(ctl.data_hora_finalizacao, 'HH24:MI:SS')"),
    };
    static const QString text = yardstickListQuery(postgres);
    return text;
}

}  // namespace bench
