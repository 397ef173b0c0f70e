#include "NativePostgresListQuery.h"

#include <QStringList>

namespace bench {
namespace {

// A company range's bounds by the middle of their column names.
QString inRange(const char* range) {
    return QStringLiteral("(ctl.temperatura_veiculo BETWEEN p.temperatura_%1_ini AND p.temperatura_%1_fim"
                          " OR ctl.temperatura_veiculo BETWEEN p.temperatura_%1_fim AND p.temperatura_%1_ini)")
        .arg(QLatin1String(range));
}

QString expectedText(const char* range) {
    return QStringLiteral("'Temperatura esperada de ' || coalesce(p.temperatura_%1_ini::text, '') || ' à '"
                          " || coalesce(p.temperatura_%1_fim::text, '') || ' ºC'")
        .arg(QLatin1String(range));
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

QString elapsedShare() {
    return QStringLiteral("(current_date - ctl.data_conferencia::date) * 100.0 / p.quantidade_dias_inspecao");
}

// One branch of the union: every column, then the joins of the company's checks.
QString branch(const QString& condition) {
    const QString chilled = inRange("resfriado");
    const QString domestic = inRange("congelado_mi");
    const QString exported = inRange("congelado_me");
    const QString bothFrozen = QStringLiteral(
        "(ctl.temperatura_veiculo BETWEEN p.temperatura_congelado_mi_ini AND p.temperatura_congelado_mi_fim"
        " AND ctl.temperatura_veiculo BETWEEN p.temperatura_congelado_me_ini AND p.temperatura_congelado_me_fim"
        " OR ctl.temperatura_veiculo BETWEEN p.temperatura_congelado_mi_fim AND p.temperatura_congelado_mi_ini"
        " AND ctl.temperatura_veiculo BETWEEN p.temperatura_congelado_me_fim AND p.temperatura_congelado_me_ini)");
    const QStringList columns{
        QStringLiteral("ctl.id_equipamento_ctl_temperatura, ctl.codigo_empresa, ctl.codigo_equipamento,"
                       " ctl.tipo_equipamento, ctl.data_conferencia, ctl.sequencial_transportadora,"
                       " ctl.codigo_motorista, ctl.nome_motorista, ctl.odometro_horimetro,"
                       " ctl.marca_equipamento_frio, ctl.data_hora_finalizacao, ctl.temperatura_veiculo,"
                       " ctl.temperatura_termometro, ctl.observacao, ctl.desvio"),
        QStringLiteral("emp.razao_social"),
        QStringLiteral("p.quantidade_dias_inspecao"),
        QStringLiteral("date_trunc('day', ctl.data_conferencia) + p.quantidade_dias_inspecao * interval '1 day'"
                       " AS data_proxima_acao"),
        QStringLiteral("CASE WHEN %1 THEN 'Aprovado Resfriado - MI' WHEN %2 THEN 'Aprovado Congelado - MI/ME'"
                       " WHEN %3 THEN 'Aprovado Congelado - MI' WHEN %4 THEN 'Aprovado Congelado - ME'"
                       " ELSE 'Reprovado' END AS status")
            .arg(chilled, bothFrozen, domestic, exported),
        QStringLiteral("CASE WHEN %1 < 80 THEN 1 WHEN %1 BETWEEN 80 AND 99 THEN 2 ELSE 3 END AS status_icone_acao")
            .arg(elapsedShare()),
        QStringLiteral("f.codigo_funcionario"),
        QStringLiteral("t.razao_social AS razao_transportadora"),
        QStringLiteral("eq1.numero_placa AS placa"),
        QStringLiteral("substr(nullif(concat_ws(' ', nullif(btrim(eq1.descricao), ''), nullif(btrim(eq1.marca), ''),"
                       " nullif(btrim(eq1.modelo), '')), ''), 1, 30) AS descricao_equipamento"),
        QStringLiteral("CASE ctl.tipo_equipamento WHEN 1 THEN 'Carreta' WHEN 2 THEN 'Truk' ELSE 'Outros' END"
                       " AS descricao_tipo_equipamento"),
        QStringLiteral("CASE WHEN %1 OR %2 OR %3 THEN 2 ELSE 0 END AS icone_resultado").arg(chilled, domestic, exported),
        expectedText("resfriado") + QStringLiteral(" AS descricao_temp_resfriado_temp"),
        expectedText("congelado_mi") + QStringLiteral(" AS descricao_temp_congelado_mi_t"),
        expectedText("congelado_me") + QStringLiteral(" AS descricao_temp_congelado_me_t"),
        QStringLiteral("p.temperatura_resfriado_ini, p.temperatura_resfriado_fim, p.temperatura_congelado_mi_ini,"
                       " p.temperatura_congelado_mi_fim, p.temperatura_congelado_me_ini, p.temperatura_congelado_me_fim"),
        marketStatus(chilled + QStringLiteral(" OR ") + domestic) + QStringLiteral(" AS status_resfriado"),
        marketStatus(domestic) + QStringLiteral(" AS status_congelado_mi"),
        marketStatus(exported) + QStringLiteral(" AS status_congelado_me"),
        QStringLiteral("coalesce(f.codigo_funcionario::text, '') || ' - ' || coalesce(ctl.nome_motorista, f.nome, '')"
                       " AS p_nome_motorista"),
        QStringLiteral("t.sequencial_transportadora || ' - ' || coalesce(t.razao_social, '') AS p_razao_transportadora"),
        QStringLiteral("to_char(ctl.data_hora_finalizacao, 'HH24:MI:SS') AS hora_finalizacao"),
        variationText("resfriado") + QStringLiteral(" AS variacao_temp_resfriado"),
        variationText("congelado_mi") + QStringLiteral(" AS variacao_temp_congelado_mi"),
        variationText("congelado_me") + QStringLiteral(" AS variacao_temp_congelado_me"),
        expectedText("resfriado") + QStringLiteral(" AS descricao_temp_resfriado"),
        expectedText("congelado_mi") + QStringLiteral(" AS descricao_temp_congelado_mi"),
        expectedText("congelado_me") + QStringLiteral(" AS descricao_temp_congelado_me"),
    };
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM talix_fro.equipamento_ctl_temperatura ctl"
                          " JOIN talix_fis.empresa emp ON emp.codigo_empresa = ctl.codigo_empresa"
                          " JOIN talix_ven.parametros p ON p.codigo_empresa = emp.codigo_empresa"
                          " JOIN talix_fro.equipamento eq1 ON eq1.codigo_equipamento = ctl.codigo_equipamento"
                          " JOIN talix_ven.transportadora t ON t.sequencial_transportadora = ctl.sequencial_transportadora"
                          " LEFT JOIN talix_rh.funcionario f ON f.codigo_funcionario = ctl.codigo_motorista"
                          " WHERE emp.codigo_empresa = :CODIGO_EMPRESA AND ") +
           condition;
}

}  // namespace

const QString& nativePostgresListQuery() {
    static const QString text = [] {
        const QString latest = QStringLiteral(
            ":ULTIMA_PLACA = 1 AND ctl.id_equipamento_ctl_temperatura = (SELECT max(ctl2.id_equipamento_ctl_temperatura)"
            " FROM talix_fro.equipamento_ctl_temperatura ctl2 WHERE ctl2.codigo_equipamento = eq1.codigo_equipamento)");
        return branch(QStringLiteral(":ULTIMA_PLACA = 0")) + QStringLiteral(" UNION ALL ") + branch(latest) +
               QStringLiteral(" ORDER BY 1 DESC");
    }();
    return text;
}

}  // namespace bench
