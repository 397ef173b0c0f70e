/*
 * Builds two queries on the same table of checks, as lists of lines. One reads a company's
 * deviations. The other wraps a list query as a subquery and filters its rows, adding no binds to
 * those the list already has.
 */
#include "temperature/history/HistorySql.h"

namespace HistorySql {
namespace {

const char* const Checks = "talix_fro.equipamento_ctl_temperatura";

}  // namespace

QStringList companyDeviations() {
    return {
        QStringLiteral("select codigo_equipamento, desvio"),
        QStringLiteral("  from %1").arg(QLatin1String(Checks)),
        QStringLiteral(" where codigo_empresa = :codigo_empresa"),
        QStringLiteral("   and desvio is not null"),
        QStringLiteral(" order by id_equipamento_ctl_temperatura desc"),
    };
}

// The inner max runs over the whole table, not the list: if a filter shows check 10 of a vehicle
// whose latest is 12, the vehicle gives no row. The list must select the check's number, its
// vehicle and status_icone_acao.
QStringList dueChecks(const QStringList& list) {
    return QStringList{
               QStringLiteral("select resumo.id_equipamento_ctl_temperatura, resumo.status_icone_acao"),
               QStringLiteral("  from ("),
           }
           + list
           + QStringList{
               QStringLiteral("       ) resumo"),
               QStringLiteral(" where resumo.id_equipamento_ctl_temperatura ="),
               QStringLiteral("       (select max(c.id_equipamento_ctl_temperatura)"),
               QStringLiteral("          from %1 c").arg(QLatin1String(Checks)),
               QStringLiteral("         where c.codigo_equipamento = resumo.codigo_equipamento)"),
               QStringLiteral("   and exists (select 1"),
               QStringLiteral("                 from talix_fro.equipamento e"),
               QStringLiteral("                where e.codigo_equipamento = resumo.codigo_equipamento"),
               QStringLiteral("                  and e.data_baixa is null)"),
           };
}

}  // namespace HistorySql
