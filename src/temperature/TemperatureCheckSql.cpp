#include "TemperatureCheckSql.h"

namespace TemperatureCheckSql {

namespace {

// The value every rule judges.
const char vehicleTemperature[] = "ctl.temperatura_veiculo";

// One of the company's three temperature ranges, by its two bound columns.
struct Range {
    QString ini;
    QString fim;
};

Range range(const char* name)
{
    return {QStringLiteral("p.temperatura_%1_ini").arg(QLatin1String(name)),
            QStringLiteral("p.temperatura_%1_fim").arg(QLatin1String(name))};
}

// The bounds may be stored either way round, so both readings are tried. A
// comparison with an empty value is never true: an empty temperature or bound
// never lies in a range.
QString liesIn(const Range& r)
{
    return QStringLiteral("(%1 between %2 and %3 or %1 between %3 and %2)")
        .arg(QLatin1String(vehicleTemperature), r.ini, r.fim);
}

// Both frozen ranges, read in the same direction. Stored in opposite directions,
// a temperature in both does not count as both.
QString liesInBothFrozen(const Range& mi, const Range& me)
{
    const auto inBoth = [](const QString& miLow, const QString& miHigh, const QString& meLow,
                           const QString& meHigh) {
        return QStringLiteral("%1 between %2 and %3 and %1 between %4 and %5")
            .arg(QLatin1String(vehicleTemperature), miLow, miHigh, meLow, meHigh);
    };
    return QStringLiteral("((%1) or (%2))")
        .arg(inBoth(mi.ini, mi.fim, me.ini, me.fim), inBoth(mi.fim, mi.ini, me.fim, me.ini));
}

// Share of the inspection interval gone by today, in per cent. Multiplying before
// dividing keeps the 80 and 99 thresholds exact in binary floating point as well.
QString elapsedShare()
{
    return QStringLiteral(
        "(trunc(sysdate) - trunc(ctl.data_conferencia)) * 100 / p.quantidade_dias_inspecao");
}

QString expectedRange(const Range& r)
{
    return QStringLiteral("       'Temperatura esperada de ' || %1 || ' à ' || %2 || ' ºC'")
        .arg(r.ini, r.fim);
}

QString marketStatus(const QString& approvedWhen)
{
    return QStringLiteral("       case when %1 then 'Aprovado' else 'Reprovado' end").arg(approvedWhen);
}

// How far the temperature is past a bound, reading ini as the lower bound whatever
// the stored order: at or below ini, or above fim. For a negative bound the
// difference is turned round. No text otherwise, nor for an empty temperature.
QStringList variation(const Range& r, const QString& alias)
{
    const QString t = QLatin1String(vehicleTemperature);
    const auto when = [](const QString& condition, const QString& difference) {
        return QStringLiteral("            when %1 then 'Variação: ' || (%2) || ' ºC'")
            .arg(condition, difference);
    };
    return {
        QStringLiteral("       case"),
        when(QStringLiteral("%1 <= %2 and %2 >= 0").arg(t, r.ini), QStringLiteral("%1 - %2").arg(t, r.ini)),
        when(QStringLiteral("%1 <= %2 and %2 < 0").arg(t, r.ini), QStringLiteral("%2 - %1").arg(t, r.ini)),
        when(QStringLiteral("%1 > %2 and %2 >= 0").arg(t, r.fim), QStringLiteral("%1 - %2").arg(t, r.fim)),
        when(QStringLiteral("%1 > %2 and %2 < 0").arg(t, r.fim), QStringLiteral("%2 - %1").arg(t, r.fim)),
        QStringLiteral("       end ") + alias,
    };
}

// The result columns of a branch: the stored check, then every derived column.
QStringList selectList()
{
    const Range r = range("resfriado");
    const Range mi = range("congelado_mi");
    const Range me = range("congelado_me");
    QStringList lines{
        QStringLiteral("select ctl.*,"),
        QStringLiteral("       emp.razao_social,"),
        QStringLiteral("       p.quantidade_dias_inspecao,"),
        QStringLiteral("       trunc(ctl.data_conferencia) + quantidade_dias_inspecao data_proxima_acao,"),
        QStringLiteral("       case when ") + liesIn(r) + QStringLiteral(" then 'Aprovado Resfriado - MI'"),
        QStringLiteral("            when ") + liesInBothFrozen(mi, me) + QStringLiteral(" then 'Aprovado Congelado - MI/ME'"),
        QStringLiteral("            when ") + liesIn(mi) + QStringLiteral(" then 'Aprovado Congelado - MI'"),
        QStringLiteral("            when ") + liesIn(me) + QStringLiteral(" then 'Aprovado Congelado - ME'"),
        QStringLiteral("            else 'Reprovado'"),
        QStringLiteral("       end status,"),
        QStringLiteral("       case when ") + elapsedShare() + QStringLiteral(" < 80 then 1"),
        QStringLiteral("            when ") + elapsedShare() + QStringLiteral(" between 80 and 99 then 2"),
        QStringLiteral("            else 3"),
        QStringLiteral("       end status_icone_acao,"),
        QStringLiteral("       f.codigo_funcionario,"),
        QStringLiteral("       t.razao_social razao_transportadora,"),
        QStringLiteral("       eq1.numero_placa placa,"),
        QStringLiteral("       substr(talix_fro.descricao_equipamento(eq1.codigo_equipamento),01,30) descricao_equipamento,"),
        QStringLiteral("       decode( ctl.tipo_equipamento , 1 , 'Carreta' , 2 , 'Truk' , 'Outros' ) descricao_tipo_equipamento,"),
        // Every approved status shows the same icon, and lying in both frozen ranges
        // implies lying in the domestic one, so the three range tests suffice.
        QStringLiteral("       case when %1 or %2 or %3 then 2 else 0 end icone_resultado,")
            .arg(liesIn(r), liesIn(mi), liesIn(me)),
        expectedRange(r) + QStringLiteral(" descricao_temp_resfriado_temp,"),
        expectedRange(mi) + QStringLiteral(" descricao_temp_congelado_mi_t,"),
        expectedRange(me) + QStringLiteral(" descricao_temp_congelado_me_t,"),
    };
    for (const Range* bounds : {&r, &mi, &me}) {
        lines << QStringLiteral("       ") + bounds->ini + QLatin1Char(',');
        lines << QStringLiteral("       ") + bounds->fim + QLatin1Char(',');
    }
    lines << marketStatus(liesIn(r) + QStringLiteral(" or ") + liesIn(mi)) + QStringLiteral(" status_resfriado,")
          << marketStatus(liesIn(mi)) + QStringLiteral(" status_congelado_mi,")
          << marketStatus(liesIn(me)) + QStringLiteral(" status_congelado_me,")
          << QStringLiteral("        f.codigo_funcionario || ' - ' || nvl(ctl.nome_motorista, f.nome) P_nome_motorista ,")
          << QStringLiteral("        t.sequencial_transportadora || ' - ' || t.razao_social p_razao_transportadora   ,")
          << QStringLiteral("        to_char( ctl.data_hora_finalizacao , 'HH24:mi:ss')  hora_finalizacao,");
    lines += variation(r, QStringLiteral("variacao_temp_resfriado,"));
    lines += variation(mi, QStringLiteral("variacao_temp_congelado_mi,"));
    lines += variation(me, QStringLiteral("variacao_temp_congelado_me"));
    return lines;
}

// Company, parameters, vehicle and carrier are required, the driver is not.
QStringList joinsOfCompany()
{
    return {
        QStringLiteral("  from talix_fro.equipamento_ctl_temperatura ctl ,"),
        QStringLiteral("       talix_fis.empresa emp ,"),
        QStringLiteral("       talix_ven.parametros p ,"),
        QStringLiteral("       talix_rh.funcionario f  ,"),
        QStringLiteral("       talix_fro.equipamento eq1 ,"),
        QStringLiteral("       talix_ven.transportadora t"),
        QStringLiteral(" where emp.codigo_empresa   = ctl.codigo_empresa"),
        QStringLiteral("   and emp.codigo_empresa   = p.codigo_empresa"),
        QStringLiteral("   and f.codigo_funcionario(+) = ctl.codigo_motorista"),
        QStringLiteral("   and eq1.codigo_equipamento = ctl.codigo_equipamento"),
        QStringLiteral("   and t.sequencial_transportadora = ctl.sequencial_transportadora"),
        QStringLiteral("   and emp.codigo_empresa = :codigo_empresa"),
    };
}

QStringList optionalFilters()
{
    return {
        QStringLiteral("   /*F_PLACA(I)*/ AND EQ1.NUMERO_PLACA    = DECODE(:PLACA, NULL, EQ1.NUMERO_PLACA, :PLACA) /*F_PLACA(F)*/"),
        QStringLiteral("   /*F_ID_EQUIPAMENTO_CTL_TEMPERATURA(I)*/ AND ctl.id_equipamento_ctl_temperatura = :id_equipamento_ctl_temperatura /*F_ID_EQUIPAMENTO_CTL_TEMPERATURA(F)*/"),
    };
}

// Every check of the company.
QStringList allChecksBranch()
{
    return selectList() + joinsOfCompany() + QStringList{QStringLiteral("   and :ultima_placa  = 0")}
        + optionalFilters();
}

// The check with the highest number of each vehicle, taken over all companies: a
// vehicle whose latest check belongs to another company shows nothing here.
QStringList latestCheckBranch()
{
    return selectList() + joinsOfCompany()
        + QStringList{
            QStringLiteral("   and :ultima_placa  = 1"),
            QStringLiteral("   and ctl.id_equipamento_ctl_temperatura = (select  max(ctl2.id_equipamento_ctl_temperatura)"),
            QStringLiteral("                                                from talix_fro.equipamento_ctl_temperatura ctl2"),
            QStringLiteral("                                               where ctl2.codigo_equipamento = eq1.codigo_equipamento )"),
        }
        + optionalFilters();
}

}  // namespace

// The whole list stands as an inline view in front of the two clause marker lines, so the
// filter dialog and a title sort put their WHERE and ORDER BY sections after it and filter
// or sort by any of the 47 result columns by name. The named filters stay inside the view.
QStringList listQuery()
{
    static const QStringList text = QStringList{
        QStringLiteral("select lista.*"),
        QStringLiteral("  from (select tmp.*"),
        QStringLiteral("      ,tmp.descricao_temp_resfriado_temp descricao_temp_resfriado"),
        QStringLiteral("      ,tmp.descricao_temp_congelado_mi_t descricao_temp_congelado_mi"),
        QStringLiteral("      ,tmp.descricao_temp_congelado_me_t descricao_temp_congelado_me"),
        QStringLiteral("  from ("),
    } + allChecksBranch() + QStringList{QStringLiteral("union all")} + latestCheckBranch()
        + QStringList{
            QStringLiteral(") tmp) lista"),
            QStringLiteral("/* Clausula WHERE */"),
            QStringLiteral("/* Clausula ORDER BY */"),
            QStringLiteral("ORDER BY ID_EQUIPAMENTO_CTL_TEMPERATURA DESC"),
        };
    return text;
}

QStringList companyList()
{
    return {
        QStringLiteral("select /*PRG# 4405*/ *"),
        QStringLiteral(" from("),
        QStringLiteral("      select e.codigo_empresa,"),
        QStringLiteral("             '('||to_char(e.codigo_empresa,'09')||') '||e.razao_social razao_social,"),
        QStringLiteral("             p.valida_cnd_transportadora"),
        QStringLiteral("      from talix_fis.empresa e,"),
        QStringLiteral("           talix_ven.parametros p"),
        QStringLiteral("      where TALIX.PERMISSAO_EMPRESA(e.CODIGO_EMPRESA)=1"),
        QStringLiteral("        and e.codigo_empresa = p.codigo_empresa"),
        QStringLiteral("     )order by razao_social"),
    };
}

QStringList companyBounds()
{
    return {
        QStringLiteral("select p.temperatura_resfriado_ini , "),
        QStringLiteral("       p.temperatura_resfriado_fim ,"),
        QStringLiteral("       p.temperatura_congelado_mi_ini ,"),
        QStringLiteral("       p.temperatura_congelado_mi_fim ,"),
        QStringLiteral("       p.temperatura_congelado_me_ini ,"),
        QStringLiteral("       p.temperatura_congelado_me_fim "),
        QStringLiteral("   from talix_ven.parametros p "),
        QStringLiteral("   where p.codigo_empresa = :codigo_empresa "),
    };
}

QStringList insertCheck()
{
    return {
        QStringLiteral("  insert into talix_fro.equipamento_ctl_temperatura"),
        QStringLiteral("    (id_equipamento_ctl_temperatura,"),
        QStringLiteral("     codigo_empresa,"),
        QStringLiteral("     codigo_equipamento,"),
        QStringLiteral("     tipo_equipamento,"),
        QStringLiteral("     data_conferencia,"),
        QStringLiteral("     sequencial_transportadora,"),
        QStringLiteral("     codigo_motorista,"),
        QStringLiteral("     nome_motorista,"),
        QStringLiteral("     odometro_horimetro,"),
        QStringLiteral("     marca_equipamento_frio,"),
        QStringLiteral("     data_hora_finalizacao,"),
        QStringLiteral("     temperatura_veiculo,"),
        QStringLiteral("     temperatura_termometro,"),
        QStringLiteral("     observacao,"),
        QStringLiteral("     desvio)"),
        QStringLiteral("  values"),
        QStringLiteral("    (:id_equipamento_ctl_temperatura,"),
        QStringLiteral("     :codigo_empresa,"),
        QStringLiteral("     :codigo_equipamento,"),
        QStringLiteral("     :tipo_equipamento,"),
        QStringLiteral("     :data_conferencia,"),
        QStringLiteral("     :sequencial_transportadora,"),
        QStringLiteral("     :codigo_motorista,"),
        QStringLiteral("     :nome_motorista,"),
        QStringLiteral("     :odometro_horimetro,"),
        QStringLiteral("     :marca_equipamento_frio,"),
        QStringLiteral("     :data_hora_finalizacao,"),
        QStringLiteral("     :temperatura_veiculo,"),
        QStringLiteral("     :temperatura_termometro,"),
        QStringLiteral("     :observacao,"),
        QStringLiteral("     :desvio)"),
    };
}

// The moment a check was started is never changed.
QStringList modifyCheck()
{
    return {
        QStringLiteral("  update talix_fro.equipamento_ctl_temperatura"),
        QStringLiteral("     set id_equipamento_ctl_temperatura = :id_equipamento_ctl_temperatura,"),
        QStringLiteral("         codigo_empresa = :codigo_empresa,"),
        QStringLiteral("         codigo_equipamento = :codigo_equipamento,"),
        QStringLiteral("         tipo_equipamento = :tipo_equipamento,"),
        QStringLiteral("         data_conferencia = :data_conferencia,"),
        QStringLiteral("         sequencial_transportadora = :sequencial_transportadora,"),
        QStringLiteral("         codigo_motorista = :codigo_motorista,"),
        QStringLiteral("         nome_motorista = :nome_motorista,"),
        QStringLiteral("         odometro_horimetro = :odometro_horimetro,"),
        QStringLiteral("         marca_equipamento_frio = :marca_equipamento_frio,"),
        QStringLiteral("         temperatura_veiculo = :temperatura_veiculo,"),
        QStringLiteral("         temperatura_termometro = :temperatura_termometro,"),
        QStringLiteral("         observacao = :observacao,"),
        QStringLiteral("         desvio = :desvio"),
        QStringLiteral("   where id_equipamento_ctl_temperatura = :old_id_equipamento_ctl_temperatura"),
    };
}

QStringList deleteCheck()
{
    return {
        QStringLiteral(" delete talix_fro.equipamento_ctl_temperatura"),
        QStringLiteral("   where id_equipamento_ctl_temperatura = :old_id_equipamento_ctl_temperatura"),
    };
}

QString plateLookup()
{
    return QStringLiteral(
        "SELECT DISTINCT        REPLACE(E.NUMERO_PLACA, '-', ' ') \"Placa\",       "
        "SUBSTR(TALIX_FRO.DESCRICAO_EQUIPAMENTO(e.codigo_equipamento),1,30) \"Descrição\" "
        "FROM TALIX_FRO.equipamento e, talix_ven.parametro_equipamento p, talix_rh.funcionario f "
        "WHERE e.codigo_equipamento = p.codigo_equipamento (+)   AND p.codigo_motorista = f.codigo_funcionario (+)   "
        "AND e.ATIVO_INATIVO = 'A'");
}

QString vehicleLookup()
{
    return QStringLiteral(
        "select /*PRG#9113*/ e.codigo_equipamento \"Código\",                                             "
        "substr(talix_fro.descricao_equipamento(e.codigo_equipamento),01,30) \"Descrição\",        "
        "e.numero_placa \"Placa\" ,                                                                "
        "decode(e.situacao_bloqueio, 'D', 'Desbloqueado', 'Bloqueado') \"Situação\"     "
        "from talix_fro.equipamento e                                                           "
        "where e.data_baixa is null                                                               "
        "order by e.codigo_equipamento");
}

QString driverLookup()
{
    return QStringLiteral(
        "SELECT FUN.CODIGO_FUNCIONARIO \"Código\",        "
        "FUN.NOME \"Nome\"                    "
        "FROM TALIX_RH.V_FUNCIONARIO_ATIVO FUN          "
        "ORDER BY NOME ");
}

QString carrierLookup()
{
    return QStringLiteral(
        "SELECT T.SEQUENCIAL_TRANSPORTADORA \"Código\" ,           "
        "T.RAZAO_SOCIAL \"Razão Social\" ,                 "
        "T.CGC  \"CNPJ\"                              "
        "FROM TALIX_VEN.TRANSPORTADORA T                 "
        "order by T.RAZAO_SOCIAL                       ");
}

}  // namespace TemperatureCheckSql
