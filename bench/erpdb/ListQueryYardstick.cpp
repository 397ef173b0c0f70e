#include "ListQueryYardstick.h"

#include <QStringList>

namespace bench {
namespace {

// A company range's bounds by the middle of their column names.
QString inRange(const char* range) {
    return QStringLiteral("(ctl.temperatura_veiculo BETWEEN p.temperatura_%1_ini AND p.temperatura_%1_fim"
                          " OR ctl.temperatura_veiculo BETWEEN p.temperatura_%1_fim AND p.temperatura_%1_ini)")
        .arg(QLatin1String(range));
}

QString expectedText(const YardstickDialect& dialect, const char* range) {
    return QStringLiteral("'Temperatura esperada de ' || %1 || ' à ' || %2 || ' ºC'")
        .arg(dialect.numberText(QStringLiteral("p.temperatura_%1_ini").arg(QLatin1String(range))),
             dialect.numberText(QStringLiteral("p.temperatura_%1_fim").arg(QLatin1String(range))));
}

QString variationText(const char* range) {
    return QStringLiteral(
               "CASE WHEN ctl.temperatura_veiculo <= p.temperatura_%1_ini AND p.temperatura_%1_ini >= 0"
               " THEN 'Variação: ' || (ctl.temperatura_veiculo - p.temperatura_%1_ini) || ' ºC'"
               " WHEN ctl.temperatura_veiculo <= p.temperatura_%1_ini AND p.temperatura_%1_ini < 0"
               " THEN 'Variação: ' || (p.temperatura_%1_ini - ctl.temperatura_veiculo) || ' ºC'"
               " WHEN ctl.temperatura_veiculo > p.temperatura_%1_fim AND p.temperatura_%1_fim >= 0"
               " THEN 'Variação: ' || (ctl.temperatura_veiculo - p.temperatura_%1_fim) || ' ºC'"
               " WHEN ctl.temperatura_veiculo > p.temperatura_%1_fim AND p.temperatura_%1_fim < 0"
               " THEN 'Variação: ' || (p.temperatura_%1_fim - ctl.temperatura_veiculo) || ' ºC' END")
        .arg(QLatin1String(range));
}

QString marketStatus(const QString& approvedWhen) {
    return QStringLiteral("CASE WHEN %1 THEN 'Aprovado' ELSE 'Reprovado' END").arg(approvedWhen);
}

// One branch of the union: every column, then the joins of the company's checks.
QString branch(const YardstickDialect& dialect, const QString& condition) {
    const QString chilled = inRange("resfriado");
    const QString domestic = inRange("congelado_mi");
    const QString exported = inRange("congelado_me");
    const QString bothFrozen = QStringLiteral(
        "(ctl.temperatura_veiculo BETWEEN p.temperatura_congelado_mi_ini AND p.temperatura_congelado_mi_fim"
        " AND ctl.temperatura_veiculo BETWEEN p.temperatura_congelado_me_ini AND p.temperatura_congelado_me_fim"
        " OR ctl.temperatura_veiculo BETWEEN p.temperatura_congelado_mi_fim AND p.temperatura_congelado_mi_ini"
        " AND ctl.temperatura_veiculo BETWEEN p.temperatura_congelado_me_fim AND p.temperatura_congelado_me_ini)");
    const QString elapsedShare = QStringLiteral("%1 * 100.0 / p.quantidade_dias_inspecao").arg(dialect.daysSinceCheck);
    const QStringList columns{
        QStringLiteral("ctl.id_equipamento_ctl_temperatura, ctl.codigo_empresa, ctl.codigo_equipamento,"
                       " ctl.tipo_equipamento, ctl.data_conferencia, ctl.sequencial_transportadora,"
                       " ctl.codigo_motorista, ctl.nome_motorista, ctl.odometro_horimetro,"
                       " ctl.marca_equipamento_frio, ctl.data_hora_finalizacao, ctl.temperatura_veiculo,"
                       " ctl.temperatura_termometro, ctl.observacao, ctl.desvio"),
        QStringLiteral("emp.razao_social"),
        QStringLiteral("p.quantidade_dias_inspecao"),
        dialect.nextActionDay + QStringLiteral(" AS data_proxima_acao"),
        QStringLiteral("CASE WHEN %1 THEN 'Aprovado Resfriado - MI' WHEN %2 THEN 'Aprovado Congelado - MI/ME'"
                       " WHEN %3 THEN 'Aprovado Congelado - MI' WHEN %4 THEN 'Aprovado Congelado - ME'"
                       " ELSE 'Reprovado' END AS status")
            .arg(chilled, bothFrozen, domestic, exported),
        QStringLiteral("CASE WHEN %1 < 80 THEN 1 WHEN %1 BETWEEN 80 AND 99 THEN 2 ELSE 3 END AS status_icone_acao")
            .arg(elapsedShare),
        QStringLiteral("f.codigo_funcionario"),
        QStringLiteral("t.razao_social AS razao_transportadora"),
        QStringLiteral("eq1.numero_placa AS placa"),
        dialect.vehicleDescription + QStringLiteral(" AS descricao_equipamento"),
        QStringLiteral("CASE ctl.tipo_equipamento WHEN 1 THEN 'Carreta' WHEN 2 THEN 'Truk' ELSE 'Outros' END"
                       " AS descricao_tipo_equipamento"),
        QStringLiteral("CASE WHEN %1 OR %2 OR %3 THEN 2 ELSE 0 END AS icone_resultado").arg(chilled, domestic, exported),
        expectedText(dialect, "resfriado") + QStringLiteral(" AS descricao_temp_resfriado_temp"),
        expectedText(dialect, "congelado_mi") + QStringLiteral(" AS descricao_temp_congelado_mi_t"),
        expectedText(dialect, "congelado_me") + QStringLiteral(" AS descricao_temp_congelado_me_t"),
        QStringLiteral("p.temperatura_resfriado_ini, p.temperatura_resfriado_fim, p.temperatura_congelado_mi_ini,"
                       " p.temperatura_congelado_mi_fim, p.temperatura_congelado_me_ini, p.temperatura_congelado_me_fim"),
        marketStatus(chilled + QStringLiteral(" OR ") + domestic) + QStringLiteral(" AS status_resfriado"),
        marketStatus(domestic) + QStringLiteral(" AS status_congelado_mi"),
        marketStatus(exported) + QStringLiteral(" AS status_congelado_me"),
        QStringLiteral("%1 || ' - ' || coalesce(ctl.nome_motorista, f.nome, '') AS p_nome_motorista")
            .arg(dialect.numberText(QStringLiteral("f.codigo_funcionario"))),
        QStringLiteral("t.sequencial_transportadora || ' - ' || coalesce(t.razao_social, '') AS p_razao_transportadora"),
        dialect.finishingTime + QStringLiteral(" AS hora_finalizacao"),
        variationText("resfriado") + QStringLiteral(" AS variacao_temp_resfriado"),
        variationText("congelado_mi") + QStringLiteral(" AS variacao_temp_congelado_mi"),
        variationText("congelado_me") + QStringLiteral(" AS variacao_temp_congelado_me"),
        expectedText(dialect, "resfriado") + QStringLiteral(" AS descricao_temp_resfriado"),
        expectedText(dialect, "congelado_mi") + QStringLiteral(" AS descricao_temp_congelado_mi"),
        expectedText(dialect, "congelado_me") + QStringLiteral(" AS descricao_temp_congelado_me"),
    };
    return QStringLiteral("SELECT %1 FROM %2 ctl JOIN %3 emp ON emp.codigo_empresa = ctl.codigo_empresa"
                          " JOIN %4 p ON p.codigo_empresa = emp.codigo_empresa"
                          " JOIN %5 eq1 ON eq1.codigo_equipamento = ctl.codigo_equipamento"
                          " JOIN %6 t ON t.sequencial_transportadora = ctl.sequencial_transportadora"
                          " LEFT JOIN %7 f ON f.codigo_funcionario = ctl.codigo_motorista"
                          " WHERE emp.codigo_empresa = :CODIGO_EMPRESA AND %8")
        .arg(columns.join(QStringLiteral(", ")), dialect.table("talix_fro", "equipamento_ctl_temperatura"),
             dialect.table("talix_fis", "empresa"), dialect.table("talix_ven", "parametros"),
             dialect.table("talix_fro", "equipamento"), dialect.table("talix_ven", "transportadora"),
             dialect.table("talix_rh", "funcionario"), condition);
}

}  // namespace

QString yardstickListQuery(const YardstickDialect& dialect) {
    const QString latest = QStringLiteral(
        ":ULTIMA_PLACA = 1 AND ctl.id_equipamento_ctl_temperatura = (SELECT max(ctl2.id_equipamento_ctl_temperatura)"
        " FROM %1 ctl2 WHERE ctl2.codigo_equipamento = eq1.codigo_equipamento)")
                               .arg(dialect.table("talix_fro", "equipamento_ctl_temperatura"));
    return branch(dialect, QStringLiteral(":ULTIMA_PLACA = 0")) + QStringLiteral(" UNION ALL ") + branch(dialect, latest) +
           QStringLiteral(" ORDER BY 1 DESC");
}

}  // namespace bench
