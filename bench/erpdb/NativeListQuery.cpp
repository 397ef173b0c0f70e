#include "NativeListQuery.h"

#include <QString>
#include <QStringList>

namespace bench {
namespace {

// The day number (days since 30/12/1899) of today, and of a stored date's day.
const char kToday[] = "CAST(julianday('now', 'localtime') - 2415018.5 AS INTEGER)";
const char kCheckDay[] = "CAST(ctl.DATA_CONFERENCIA AS INTEGER)";

// A company range's bounds by the middle of their column names.
QString inRange(const char* range) {
    return QStringLiteral("(ctl.TEMPERATURA_VEICULO BETWEEN p.TEMPERATURA_%1_INI AND p.TEMPERATURA_%1_FIM"
                          " OR ctl.TEMPERATURA_VEICULO BETWEEN p.TEMPERATURA_%1_FIM AND p.TEMPERATURA_%1_INI)")
        .arg(QLatin1String(range));
}

QString expectedText(const char* range) {
    return QStringLiteral("'Temperatura esperada de ' || coalesce(p.TEMPERATURA_%1_INI, '') || ' à '"
                          " || coalesce(p.TEMPERATURA_%1_FIM, '') || ' ºC'")
        .arg(QLatin1String(range));
}

QString variationText(const char* range) {
    return QStringLiteral(
               "CASE WHEN ctl.TEMPERATURA_VEICULO <= p.TEMPERATURA_%1_INI AND p.TEMPERATURA_%1_INI >= 0"
               " THEN 'Variação: ' || (ctl.TEMPERATURA_VEICULO - p.TEMPERATURA_%1_INI) || ' ºC'"
               " WHEN ctl.TEMPERATURA_VEICULO <= p.TEMPERATURA_%1_INI AND p.TEMPERATURA_%1_INI < 0"
               " THEN 'Variação: ' || (p.TEMPERATURA_%1_INI - ctl.TEMPERATURA_VEICULO) || ' ºC'"
               " WHEN ctl.TEMPERATURA_VEICULO > p.TEMPERATURA_%1_FIM AND p.TEMPERATURA_%1_FIM >= 0"
               " THEN 'Variação: ' || (ctl.TEMPERATURA_VEICULO - p.TEMPERATURA_%1_FIM) || ' ºC'"
               " WHEN ctl.TEMPERATURA_VEICULO > p.TEMPERATURA_%1_FIM AND p.TEMPERATURA_%1_FIM < 0"
               " THEN 'Variação: ' || (p.TEMPERATURA_%1_FIM - ctl.TEMPERATURA_VEICULO) || ' ºC' END")
        .arg(QLatin1String(range));
}

QString marketStatus(const QString& approvedWhen) {
    return QStringLiteral("CASE WHEN %1 THEN 'Aprovado' ELSE 'Reprovado' END").arg(approvedWhen);
}

QString elapsedShare() {
    return QStringLiteral("(%1 - %2) * 100.0 / p.QUANTIDADE_DIAS_INSPECAO")
        .arg(QLatin1String(kToday), QLatin1String(kCheckDay));
}

// One branch of the union: every column, then the joins of the company's checks.
QString branch(const QString& condition) {
    const QString chilled = inRange("RESFRIADO");
    const QString domestic = inRange("CONGELADO_MI");
    const QString exported = inRange("CONGELADO_ME");
    const QString bothFrozen = QStringLiteral(
        "(ctl.TEMPERATURA_VEICULO BETWEEN p.TEMPERATURA_CONGELADO_MI_INI AND p.TEMPERATURA_CONGELADO_MI_FIM"
        " AND ctl.TEMPERATURA_VEICULO BETWEEN p.TEMPERATURA_CONGELADO_ME_INI AND p.TEMPERATURA_CONGELADO_ME_FIM"
        " OR ctl.TEMPERATURA_VEICULO BETWEEN p.TEMPERATURA_CONGELADO_MI_FIM AND p.TEMPERATURA_CONGELADO_MI_INI"
        " AND ctl.TEMPERATURA_VEICULO BETWEEN p.TEMPERATURA_CONGELADO_ME_FIM AND p.TEMPERATURA_CONGELADO_ME_INI)");
    const QStringList columns{
        QStringLiteral("ctl.ID_EQUIPAMENTO_CTL_TEMPERATURA, ctl.CODIGO_EMPRESA, ctl.CODIGO_EQUIPAMENTO,"
                       " ctl.TIPO_EQUIPAMENTO, ctl.DATA_CONFERENCIA, ctl.SEQUENCIAL_TRANSPORTADORA,"
                       " ctl.CODIGO_MOTORISTA, ctl.NOME_MOTORISTA, ctl.ODOMETRO_HORIMETRO,"
                       " ctl.MARCA_EQUIPAMENTO_FRIO, ctl.DATA_HORA_FINALIZACAO, ctl.TEMPERATURA_VEICULO,"
                       " ctl.TEMPERATURA_TERMOMETRO, ctl.OBSERVACAO, ctl.DESVIO"),
        QStringLiteral("emp.RAZAO_SOCIAL"),
        QStringLiteral("p.QUANTIDADE_DIAS_INSPECAO"),
        QStringLiteral("%1 + p.QUANTIDADE_DIAS_INSPECAO AS DATA_PROXIMA_ACAO").arg(QLatin1String(kCheckDay)),
        QStringLiteral("CASE WHEN %1 THEN 'Aprovado Resfriado - MI' WHEN %2 THEN 'Aprovado Congelado - MI/ME'"
                       " WHEN %3 THEN 'Aprovado Congelado - MI' WHEN %4 THEN 'Aprovado Congelado - ME'"
                       " ELSE 'Reprovado' END AS STATUS")
            .arg(chilled, bothFrozen, domestic, exported),
        QStringLiteral("CASE WHEN %1 < 80 THEN 1 WHEN %1 BETWEEN 80 AND 99 THEN 2 ELSE 3 END AS STATUS_ICONE_ACAO")
            .arg(elapsedShare()),
        QStringLiteral("f.CODIGO_FUNCIONARIO"),
        QStringLiteral("t.RAZAO_SOCIAL AS RAZAO_TRANSPORTADORA"),
        QStringLiteral("eq1.NUMERO_PLACA AS PLACA"),
        QStringLiteral("substr(nullif(trim(coalesce(trim(eq1.DESCRICAO), '') || coalesce(' ' || trim(eq1.MARCA), '')"
                       " || coalesce(' ' || trim(eq1.MODELO), '')), ''), 1, 30) AS DESCRICAO_EQUIPAMENTO"),
        QStringLiteral("CASE ctl.TIPO_EQUIPAMENTO WHEN 1 THEN 'Carreta' WHEN 2 THEN 'Truk' ELSE 'Outros' END"
                       " AS DESCRICAO_TIPO_EQUIPAMENTO"),
        QStringLiteral("CASE WHEN %1 OR %2 OR %3 THEN 2 ELSE 0 END AS ICONE_RESULTADO").arg(chilled, domestic, exported),
        expectedText("RESFRIADO") + QStringLiteral(" AS DESCRICAO_TEMP_RESFRIADO_TEMP"),
        expectedText("CONGELADO_MI") + QStringLiteral(" AS DESCRICAO_TEMP_CONGELADO_MI_T"),
        expectedText("CONGELADO_ME") + QStringLiteral(" AS DESCRICAO_TEMP_CONGELADO_ME_T"),
        QStringLiteral("p.TEMPERATURA_RESFRIADO_INI, p.TEMPERATURA_RESFRIADO_FIM, p.TEMPERATURA_CONGELADO_MI_INI,"
                       " p.TEMPERATURA_CONGELADO_MI_FIM, p.TEMPERATURA_CONGELADO_ME_INI, p.TEMPERATURA_CONGELADO_ME_FIM"),
        marketStatus(chilled + QStringLiteral(" OR ") + domestic) + QStringLiteral(" AS STATUS_RESFRIADO"),
        marketStatus(domestic) + QStringLiteral(" AS STATUS_CONGELADO_MI"),
        marketStatus(exported) + QStringLiteral(" AS STATUS_CONGELADO_ME"),
        QStringLiteral("coalesce(f.CODIGO_FUNCIONARIO, '') || ' - ' || coalesce(ctl.NOME_MOTORISTA, f.NOME, '')"
                       " AS P_NOME_MOTORISTA"),
        QStringLiteral("t.SEQUENCIAL_TRANSPORTADORA || ' - ' || coalesce(t.RAZAO_SOCIAL, '') AS P_RAZAO_TRANSPORTADORA"),
        QStringLiteral("strftime('%H:%M:%S', ctl.DATA_HORA_FINALIZACAO + 2415018.5) AS HORA_FINALIZACAO"),
        variationText("RESFRIADO") + QStringLiteral(" AS VARIACAO_TEMP_RESFRIADO"),
        variationText("CONGELADO_MI") + QStringLiteral(" AS VARIACAO_TEMP_CONGELADO_MI"),
        variationText("CONGELADO_ME") + QStringLiteral(" AS VARIACAO_TEMP_CONGELADO_ME"),
        expectedText("RESFRIADO") + QStringLiteral(" AS DESCRICAO_TEMP_RESFRIADO"),
        expectedText("CONGELADO_MI") + QStringLiteral(" AS DESCRICAO_TEMP_CONGELADO_MI"),
        expectedText("CONGELADO_ME") + QStringLiteral(" AS DESCRICAO_TEMP_CONGELADO_ME"),
    };
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM TALIX_FRO__EQUIPAMENTO_CTL_TEMPERATURA ctl"
                          " JOIN TALIX_FIS__EMPRESA emp ON emp.CODIGO_EMPRESA = ctl.CODIGO_EMPRESA"
                          " JOIN TALIX_VEN__PARAMETROS p ON p.CODIGO_EMPRESA = emp.CODIGO_EMPRESA"
                          " JOIN TALIX_FRO__EQUIPAMENTO eq1 ON eq1.CODIGO_EQUIPAMENTO = ctl.CODIGO_EQUIPAMENTO"
                          " JOIN TALIX_VEN__TRANSPORTADORA t ON t.SEQUENCIAL_TRANSPORTADORA = ctl.SEQUENCIAL_TRANSPORTADORA"
                          " LEFT JOIN TALIX_RH__FUNCIONARIO f ON f.CODIGO_FUNCIONARIO = ctl.CODIGO_MOTORISTA"
                          " WHERE emp.CODIGO_EMPRESA = :CODIGO_EMPRESA AND ") +
           condition;
}

}  // namespace

QByteArray nativeListQuery() {
    const QString latest = QStringLiteral(
        ":ULTIMA_PLACA = 1 AND ctl.ID_EQUIPAMENTO_CTL_TEMPERATURA = (SELECT max(ctl2.ID_EQUIPAMENTO_CTL_TEMPERATURA)"
        " FROM TALIX_FRO__EQUIPAMENTO_CTL_TEMPERATURA ctl2 WHERE ctl2.CODIGO_EQUIPAMENTO = eq1.CODIGO_EQUIPAMENTO)");
    return (branch(QStringLiteral(":ULTIMA_PLACA = 0")) + QStringLiteral(" UNION ALL ") + branch(latest) +
            QStringLiteral(" ORDER BY 1 DESC"))
        .toUtf8();
}

}  // namespace bench
