#include "temperature/history/HistorySql.h"

#include "temperature/history/DriftRule.h"

namespace HistorySql {
namespace {

const QString Checks = QStringLiteral("talix_fro.equipamento_ctl_temperatura");

// The checks of the company with a deviation, of the vehicle of the row `outer`.
QString ChecksWithDeviation(const QString& outer) {
    return QStringLiteral("from %1 c where c.codigo_empresa = :codigo_empresa and c.desvio is not null"
                          " and c.codigo_equipamento = %2.codigo_equipamento")
        .arg(Checks, outer);
}

// Each vehicle with the numbers of its latest checks that have a deviation, newest first:
// id1 the latest, id2 the one before, and so on (null where there is none). Each number is
// one look-up on the index by vehicle and number, so the cost grows with the company's
// vehicles, not with their checks.
QStringList LatestCheckNumbers(int count) {
    QStringList text{QStringLiteral("select c.codigo_equipamento, max(c.id_equipamento_ctl_temperatura) id1"),
                     QStringLiteral("  from %1 c").arg(Checks),
                     QStringLiteral(" where c.codigo_empresa = :codigo_empresa and c.desvio is not null"),
                     QStringLiteral(" group by c.codigo_equipamento")};
    for (int n = 2; n <= count; ++n) {
        text.prepend(QStringLiteral("select v%1.*, (select max(c.id_equipamento_ctl_temperatura) %2"
                                    " and c.id_equipamento_ctl_temperatura < v%1.id%1) id%3 from (")
                         .arg(n - 1)
                         .arg(ChecksWithDeviation(QStringLiteral("v%1").arg(n - 1)))
                         .arg(n));
        text.append(QStringLiteral(") v%1").arg(n - 1));
    }
    return text;
}

QString DeviationOf(int n) {
    return QStringLiteral("(select c.desvio from %1 c where c.id_equipamento_ctl_temperatura = n.id%2) d%2").arg(Checks).arg(n);
}

// The least-squares slope over the places 0 (id5, the oldest) to 4 (id1): the sum of
// (place - 2) * deviation over the sum of (place - 2)^2, which is 10.
QString SlopeOfFive() { return QStringLiteral("(2 * d.d1 + d.d2 - d.d4 - 2 * d.d5) / 10"); }

}  // namespace

QStringList driftingVehicles() {
    static_assert(drift::MeanWindow == 3 && drift::SlopeWindow == 5, "the text spells out both windows");
    QStringList deviations;
    for (int n = 1; n <= drift::SlopeWindow; ++n)
        deviations << DeviationOf(n);
    QStringList text{QStringLiteral("select d.codigo_equipamento"),
                     QStringLiteral("  from (select n.codigo_equipamento, n.id3, n.id5,"),
                     QStringLiteral("               ") + deviations.join(QStringLiteral(",\n               ")),
                     QStringLiteral("          from (")};
    text += LatestCheckNumbers(drift::SlopeWindow);
    text += QStringList{
        QStringLiteral("               ) n) d"),
        QStringLiteral(" where (d.id3 is not null"),
        QStringLiteral("        and round((abs(d.d1) + abs(d.d2) + abs(d.d3)) / 3, %1) > :limite_desvio_medio)")
            .arg(drift::DriftPrecision),
        QStringLiteral("    or (d.id5 is not null and abs(round(%1, %2)) > :limite_inclinacao)")
            .arg(SlopeOfFive())
            .arg(drift::DriftPrecision),
    };
    return text;
}

QStringList dueSummary(const QStringList& list) {
    return QStringList{
               QStringLiteral("select count(case when status_icone_acao = 3 then 1 end) vencidas,"),
               QStringLiteral("       count(case when status_icone_acao = 2 then 1 end) a_vencer,"),
               QStringLiteral("       count(case when status_icone_acao = 1 then 1 end) em_dia"),
               QStringLiteral("  from ("),
           }
           + list + QStringList{QStringLiteral("       ) resumo")};
}

}  // namespace HistorySql
