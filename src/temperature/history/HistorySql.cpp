#include "temperature/history/HistorySql.h"

#include "temperature/history/DriftRule.h"

namespace HistorySql {
namespace {

const char* const Checks = "talix_fro.equipamento_ctl_temperatura";

}  // namespace

// Each check of the company with a deviation gets its place among its vehicle's such checks,
// counted from the newest (0). The later checks are looked up by vehicle and number alone, a
// handful on the vehicle's index, and the company and deviation are counted among them: as a
// condition of the look-up the company would lead the planner to the company's index, and
// thousands of rows for each check. The windows are the places below 3 and below 5; with x the
// place from the oldest of five (4 - place), the least-squares slope is the sum of
// (x - 2) * deviation over the sum of (x - 2)^2, which is 10.
QStringList driftingVehicles() {
    static_assert(drift::MeanWindow == 3 && drift::SlopeWindow == 5, "the text spells out both windows");
    return {
        QStringLiteral("select r.codigo_equipamento"),
        QStringLiteral("  from (select c.codigo_equipamento, c.desvio,"),
        QStringLiteral("               (select count(case when c2.codigo_empresa = :codigo_empresa"),
        QStringLiteral("                                   and c2.desvio is not null then 1 end)"),
        QStringLiteral("                  from %1 c2").arg(QLatin1String(Checks)),
        QStringLiteral("                 where c2.codigo_equipamento = c.codigo_equipamento"),
        QStringLiteral("                   and c2.id_equipamento_ctl_temperatura > c.id_equipamento_ctl_temperatura) posicao"),
        QStringLiteral("          from %1 c").arg(QLatin1String(Checks)),
        QStringLiteral("         where c.codigo_empresa = :codigo_empresa"),
        QStringLiteral("           and c.desvio is not null) r"),
        QStringLiteral(" where r.posicao < 5"),
        QStringLiteral(" group by r.codigo_equipamento"),
        QStringLiteral("having (count(case when r.posicao < 3 then 1 end) = 3"),
        QStringLiteral("        and round(sum(case when r.posicao < 3 then abs(r.desvio) end) / 3, %1) > :limite_desvio_medio)")
            .arg(drift::DriftPrecision),
        QStringLiteral("    or (count(*) = 5 and abs(round(sum((2 - r.posicao) * r.desvio) / 10, %1)) > :limite_inclinacao)")
            .arg(drift::DriftPrecision),
    };
}

QStringList driftFingerprint() {
    return {
        QStringLiteral("select count(desvio) desvios, max(id_equipamento_ctl_temperatura) ultima,"),
        QStringLiteral("       sum(desvio * id_equipamento_ctl_temperatura) soma"),
        QStringLiteral("  from %1").arg(QLatin1String(Checks)),
        QStringLiteral(" where codigo_empresa = :codigo_empresa"),
    };
}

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
