#include "SqlFixture.h"

using namespace erpdb::sql;

// The temperature check list query in full: two UNION ALL branches with a (+) join, a
// correlated subquery, DECODE, filter markers as comments, every derived column.
namespace {

QString liesIn(const QString& range) {
    return QStringLiteral("(ctl.temperatura_veiculo between p.temperatura_%1_ini and p.temperatura_%1_fim or "
                          "ctl.temperatura_veiculo between p.temperatura_%1_fim and p.temperatura_%1_ini)")
        .arg(range);
}

QString variation(const QString& range) {
    const QString t = QStringLiteral("ctl.temperatura_veiculo");
    const QString ini = QStringLiteral("p.temperatura_%1_ini").arg(range);
    const QString fim = QStringLiteral("p.temperatura_%1_fim").arg(range);
    return QStringLiteral("case when %1 <= %2 and %2 >= 0 then 'Variação: ' || (%1 - %2) || ' ºC'\n"
                          "            when %1 <= %2 and %2 < 0 then 'Variação: ' || (%2 - %1) || ' ºC'\n"
                          "            when %1 > %3 and %3 >= 0 then 'Variação: ' || (%1 - %3) || ' ºC'\n"
                          "            when %1 > %3 and %3 < 0 then 'Variação: ' || (%3 - %1) || ' ºC' end")
        .arg(t, ini, fim);
}

QString elapsedShare() {
    return QStringLiteral("(trunc(Sysdate) - trunc(ctl.data_conferencia)) / p.quantidade_dias_inspecao * 100");
}

QString branch(bool latestPerVehicle, bool plateFilter) {
    const QString bothFrozen = QStringLiteral(
        "((ctl.temperatura_veiculo between p.temperatura_congelado_mi_ini and p.temperatura_congelado_mi_fim and "
        "ctl.temperatura_veiculo between p.temperatura_congelado_me_ini and p.temperatura_congelado_me_fim) or "
        "(ctl.temperatura_veiculo between p.temperatura_congelado_mi_fim and p.temperatura_congelado_mi_ini and "
        "ctl.temperatura_veiculo between p.temperatura_congelado_me_fim and p.temperatura_congelado_me_ini))");
    QString text = QStringLiteral(
        "select ctl.*,\n"
        "       emp.razao_social,\n"
        "       p.quantidade_dias_inspecao,\n"
        "       trunc(ctl.data_conferencia) + quantidade_dias_inspecao data_proxima_acao,\n"
        "       case when %1 then 'Aprovado Resfriado - MI'\n"
        "            when %4 then 'Aprovado Congelado - MI/ME'\n"
        "            when %2 then 'Aprovado Congelado - MI'\n"
        "            when %3 then 'Aprovado Congelado - ME'\n"
        "            else 'Reprovado' end status,\n"
        "       case when %5 < 80 then 1 when %5 between 80 and 99 then 2 else 3 end status_icone_acao,\n"
        "       f.codigo_funcionario,\n"
        "       t.razao_social razao_transportadora,\n"
        "       eq1.numero_placa placa,\n"
        "       substr(talix_fro.descricao_equipamento(eq1.codigo_equipamento),01,30) descricao_equipamento,\n"
        "       decode( ctl.tipo_equipamento , 1 , 'Carreta' , 2 , 'Truk' , 'Outros' ) descricao_tipo_equipamento,\n"
        "       case when %1 or %2 or %3 then 2 else 0 end icone_resultado,\n")
                       .arg(liesIn(QStringLiteral("resfriado")), liesIn(QStringLiteral("congelado_mi")),
                            liesIn(QStringLiteral("congelado_me")), bothFrozen, elapsedShare());
    for (const char* range : {"resfriado", "congelado_mi", "congelado_me"})
        text += QStringLiteral("       'Temperatura esperada de ' || p.temperatura_%1_ini || ' à ' || "
                               "p.temperatura_%1_fim || ' ºC' descricao_temp_%2,\n")
                    .arg(QLatin1String(range), QLatin1String(range).left(12) + (QLatin1String(range) == u"resfriado"
                                                                                      ? QStringLiteral("_temp")
                                                                                      : QStringLiteral("_t")));
    for (const char* range : {"resfriado", "congelado_mi", "congelado_me"})
        text += QStringLiteral("       p.temperatura_%1_ini, p.temperatura_%1_fim,\n").arg(QLatin1String(range));
    text += QStringLiteral("       case when %1 or %2 then 'Aprovado' else 'Reprovado' end status_resfriado,\n"
                           "       case when %2 then 'Aprovado' else 'Reprovado' end status_congelado_mi,\n"
                           "       case when %3 then 'Aprovado' else 'Reprovado' end status_congelado_me,\n")
                .arg(liesIn(QStringLiteral("resfriado")), liesIn(QStringLiteral("congelado_mi")),
                     liesIn(QStringLiteral("congelado_me")));
    text += QStringLiteral(
        "        f.codigo_funcionario || ' - ' || nvl(ctl.nome_motorista, f.nome) P_nome_motorista ,\n"
        "        t.sequencial_transportadora || ' - ' || t.razao_social p_razao_transportadora   ,\n"
        "        to_char( ctl.data_hora_finalizacao , 'HH24:mi:ss')  hora_finalizacao,\n");
    text += QStringLiteral("       %1 variacao_temp_resfriado,\n       %2 variacao_temp_congelado_mi,\n"
                           "       %3 variacao_temp_congelado_me\n")
                .arg(variation(QStringLiteral("resfriado")), variation(QStringLiteral("congelado_mi")),
                     variation(QStringLiteral("congelado_me")));
    text += QStringLiteral(
        "  from talix_fro.equipamento_ctl_temperatura ctl ,\n"
        "       talix_fis.empresa emp ,\n"
        "       talix_ven.parametros p ,\n"
        "       talix_rh.funcionario f  ,\n"
        "       talix_fro.equipamento eq1 ,\n"
        "       talix_ven.transportadora t\n"
        " where emp.codigo_empresa   = ctl.codigo_empresa\n"
        "   and emp.codigo_empresa   = p.codigo_empresa\n"
        "   and f.codigo_funcionario(+) = ctl.codigo_motorista\n"
        "   and eq1.codigo_equipamento = ctl.codigo_equipamento\n"
        "   and t.sequencial_transportadora = ctl.sequencial_transportadora\n"
        "   and emp.codigo_empresa = :codigo_empresa\n");
    text += latestPerVehicle ? QStringLiteral("   and :ultima_placa  = 1\n"
                                              "   and ctl.id_equipamento_ctl_temperatura = (select  max(ctl2.id_equipamento_ctl_temperatura)\n"
                                              "                                                from talix_fro.equipamento_ctl_temperatura ctl2\n"
                                              "                                               where ctl2.codigo_equipamento = eq1.codigo_equipamento )\n")
                             : QStringLiteral("   and :ultima_placa  = 0\n");
    // the plate filter on (as stored) or switched off by the marker engine
    text += plateFilter ? QStringLiteral("   /*F_PLACA(I)*/ AND EQ1.NUMERO_PLACA    = DECODE(:PLACA, NULL, EQ1.NUMERO_PLACA, :PLACA) /*F_PLACA(F)*/\n")
                        : QStringLiteral("   /*F_PLACA(R) AND EQ1.NUMERO_PLACA    = DECODE(:PLACA, NULL, EQ1.NUMERO_PLACA, :PLACA) F_PLACA(R)*/\n");
    text += QStringLiteral("   /*F_ID_EQUIPAMENTO_CTL_TEMPERATURA(R) AND ctl.id_equipamento_ctl_temperatura = "
                           ":id_equipamento_ctl_temperatura F_ID_EQUIPAMENTO_CTL_TEMPERATURA(R)*/\n");
    return text;
}

QString listQuery(bool plateFilter = true) {
    return QStringLiteral("select tmp.*\n"
                          "      ,tmp.descricao_temp_resfriado_temp descricao_temp_resfriado\n"
                          "      ,tmp.descricao_temp_congelado_mi_t descricao_temp_congelado_mi\n"
                          "      ,tmp.descricao_temp_congelado_me_t descricao_temp_congelado_me\n"
                          "  from (\n") +
           branch(false, plateFilter) + QStringLiteral("union all\n") + branch(true, plateFilter) +
           QStringLiteral(") tmp ORDER BY ID_EQUIPAMENTO_CTL_TEMPERATURA DESC");
}

}  // namespace

class ListQueryTest : public ErpSqlTest {
protected:
    void SetUp() override {
        ErpSqlTest::SetUp();
        // checks of company 1 (bounds 0..7, -18..-12, -25..-15, every 8 days) and one of company 2
        script(QStringLiteral(
            "insert into talix_fro.equipamento_ctl_temperatura values (1, 1, 10, 1, trunc(sysdate) - 7, 1, 7, null, 100,"
            " 'Thermo', to_date('15/03/2024 08:05:09', 'DD/MM/YYYY HH24:MI:SS'), 5, 5.5, null, 0.5);"
            "insert into talix_fro.equipamento_ctl_temperatura values (2, 1, 10, 2, trunc(sysdate) - 8, 2, null,"
            " 'Avulso', null, null, to_date('15/03/2024 12:00:00', 'DD/MM/YYYY HH24:MI:SS'), -16, -16, 'frio', 0);"
            "insert into talix_fro.equipamento_ctl_temperatura values (3, 1, 20, 3, trunc(sysdate), 1, 7,"
            " 'Nome Gravado', null, null, sysdate, null, null, null, null);"
            "insert into talix_fro.equipamento_ctl_temperatura values (4, 2, 20, 1, trunc(sysdate), null, null, null,"
            " null, null, sysdate, 1, 1, null, 0);"
            "insert into talix_fro.equipamento_ctl_temperatura values (5, 1, 10, 1, trunc(sysdate) + 1, 1, null, null,"
            " null, null, sysdate, 0.5, 1, null, 0.5);"));
    }

    QString rows(const QString& columns, const Binds& binds, bool plateFilter = true) {
        return run(QStringLiteral("select ") + columns + QStringLiteral(" from (") + listQuery(plateFilter) + u')', binds);
    }

    static Binds binds(int mode, const QVariant& plate = {}) {
        return {{"codigo_empresa", 1.0}, {"ultima_placa", double(mode)}, {"PLACA", plate}};
    }
};

TEST_F(ListQueryTest, ReportsTheFortySevenColumnsWithOracleTypes) {
    QStringList columns;
    for (const ColumnInfo& column : translate(listQuery())->columns)
        columns.append(column.name + u' ' + column.type.declaration());
    EXPECT_EQ(columns, QStringList({
                           "ID_EQUIPAMENTO_CTL_TEMPERATURA NUMBER(10)", "CODIGO_EMPRESA NUMBER(4)",
                           "CODIGO_EQUIPAMENTO NUMBER(6)", "TIPO_EQUIPAMENTO NUMBER(1)", "DATA_CONFERENCIA DATE",
                           "SEQUENCIAL_TRANSPORTADORA NUMBER(6)", "CODIGO_MOTORISTA NUMBER(6)",
                           "NOME_MOTORISTA VARCHAR2(200)", "ODOMETRO_HORIMETRO NUMBER",
                           "MARCA_EQUIPAMENTO_FRIO VARCHAR2(100)", "DATA_HORA_FINALIZACAO DATE",
                           "TEMPERATURA_VEICULO NUMBER", "TEMPERATURA_TERMOMETRO NUMBER", "OBSERVACAO VARCHAR2(1000)",
                           "DESVIO NUMBER", "RAZAO_SOCIAL VARCHAR2(60)", "QUANTIDADE_DIAS_INSPECAO NUMBER(4)",
                           "DATA_PROXIMA_ACAO DATE", "STATUS VARCHAR2(26)", "STATUS_ICONE_ACAO NUMBER",
                           "CODIGO_FUNCIONARIO NUMBER(6)", "RAZAO_TRANSPORTADORA VARCHAR2(60)", "PLACA VARCHAR2(9)",
                           "DESCRICAO_EQUIPAMENTO VARCHAR2(30)", "DESCRICAO_TIPO_EQUIPAMENTO VARCHAR2(7)",
                           "ICONE_RESULTADO NUMBER", "DESCRICAO_TEMP_RESFRIADO_TEMP VARCHAR2(110)",
                           "DESCRICAO_TEMP_CONGELADO_MI_T VARCHAR2(110)", "DESCRICAO_TEMP_CONGELADO_ME_T VARCHAR2(110)",
                           "TEMPERATURA_RESFRIADO_INI NUMBER", "TEMPERATURA_RESFRIADO_FIM NUMBER",
                           "TEMPERATURA_CONGELADO_MI_INI NUMBER", "TEMPERATURA_CONGELADO_MI_FIM NUMBER",
                           "TEMPERATURA_CONGELADO_ME_INI NUMBER", "TEMPERATURA_CONGELADO_ME_FIM NUMBER",
                           "STATUS_RESFRIADO VARCHAR2(9)", "STATUS_CONGELADO_MI VARCHAR2(9)",
                           "STATUS_CONGELADO_ME VARCHAR2(9)", "P_NOME_MOTORISTA VARCHAR2(243)",
                           "P_RAZAO_TRANSPORTADORA VARCHAR2(103)", "HORA_FINALIZACAO VARCHAR2(8)",
                           "VARIACAO_TEMP_RESFRIADO VARCHAR2(53)", "VARIACAO_TEMP_CONGELADO_MI VARCHAR2(53)",
                           "VARIACAO_TEMP_CONGELADO_ME VARCHAR2(53)", "DESCRICAO_TEMP_RESFRIADO VARCHAR2(110)",
                           "DESCRICAO_TEMP_CONGELADO_MI VARCHAR2(110)", "DESCRICAO_TEMP_CONGELADO_ME VARCHAR2(110)",
                       }));
    EXPECT_EQ(translate(listQuery())->binds, QStringList({"CODIGO_EMPRESA", "ULTIMA_PLACA", "PLACA"}));
}

TEST_F(ListQueryTest, DerivesEveryColumnOfACheck) {
    EXPECT_EQ(rows(QStringLiteral("id_equipamento_ctl_temperatura, status, icone_resultado, status_icone_acao, "
                                  "descricao_tipo_equipamento, p_nome_motorista, p_razao_transportadora"),
                   binds(0)),
              QStringLiteral("5|Aprovado Resfriado - MI|2|1|Carreta| - |1 - Transportes Rápidos\n"
                             "3|Reprovado|0|1|Outros|7 - Nome Gravado|1 - Transportes Rápidos\n"
                             "2|Aprovado Congelado - MI/ME|2|3|Truk| - Avulso|2 - Frete Frio\n"
                             "1|Aprovado Resfriado - MI|2|2|Carreta|7 - João da Silva|1 - Transportes Rápidos"));
    EXPECT_EQ(rows(QStringLiteral("hora_finalizacao"), binds(0)).section(u'\n', 2), QStringLiteral("12:00:00\n08:05:09"));
    EXPECT_EQ(rows(QStringLiteral("id_equipamento_ctl_temperatura, variacao_temp_resfriado, variacao_temp_congelado_mi, "
                                  "variacao_temp_congelado_me, status_resfriado, status_congelado_mi, status_congelado_me"),
                   binds(0)),
              QStringLiteral("5|<null>|Variação: -12.5 ºC|Variação: -15.5 ºC|Aprovado|Reprovado|Reprovado\n"
                             "3|<null>|<null>|<null>|Reprovado|Reprovado|Reprovado\n"
                             "2|Variação: -16 ºC|<null>|<null>|Aprovado|Aprovado|Aprovado\n"
                             "1|<null>|Variação: -17 ºC|Variação: -20 ºC|Aprovado|Reprovado|Reprovado"));
    EXPECT_EQ(rows(QStringLiteral("descricao_temp_resfriado, descricao_temp_congelado_mi, descricao_temp_congelado_me, "
                                  "data_proxima_acao - trunc(data_conferencia), descricao_equipamento"),
                   binds(0, QStringLiteral("ABC-1234")))
                  .section(u'\n', 0, 0),
              QStringLiteral("Temperatura esperada de 0 à 7 ºC|Temperatura esperada de -18 à -12 ºC|"
                             "Temperatura esperada de -25 à -15 ºC|8.0|Veículo frigorífico número 10 "));
}

TEST_F(ListQueryTest, SelectsByModePlateAndCheck) {
    const QString ids = QStringLiteral("id_equipamento_ctl_temperatura");
    EXPECT_EQ(rows(ids, binds(0)), QStringLiteral("5\n3\n2\n1"));
    EXPECT_EQ(rows(ids, binds(0), false), QStringLiteral("5\n3\n2\n1"));
    // the latest check of vehicle 20 belongs to company 2: none of it for company 1
    EXPECT_EQ(rows(ids, binds(1)), QStringLiteral("5"));
    EXPECT_EQ(rows(ids, binds(0, QStringLiteral("XYZ-9876"))), QStringLiteral("3"));
    EXPECT_EQ(rows(ids, binds(1, QStringLiteral("XYZ-9876"))), QString());
    EXPECT_EQ(rows(ids, binds(0, QStringLiteral("ABC-1234")), false), QStringLiteral("5\n3\n2\n1"));

    QString oneCheck = listQuery();
    oneCheck.replace(QStringLiteral("/*F_ID_EQUIPAMENTO_CTL_TEMPERATURA(R)"), QStringLiteral("/*F_ID_EQUIPAMENTO_CTL_TEMPERATURA(I)*/"))
        .replace(QStringLiteral(" F_ID_EQUIPAMENTO_CTL_TEMPERATURA(R)*/"), QStringLiteral(" /*F_ID_EQUIPAMENTO_CTL_TEMPERATURA(F)*/"));
    Binds byCheck = binds(0);
    byCheck.append({"id_equipamento_ctl_temperatura", 2.0});
    EXPECT_EQ(run(QStringLiteral("select id_equipamento_ctl_temperatura, placa from (") + oneCheck + u')', byCheck),
              QStringLiteral("2|ABC-1234"));
}

TEST_F(ListQueryTest, AnInspectionIntervalOfZeroFailsTheQuery) {
    script(QStringLiteral("insert into talix_fro.equipamento_ctl_temperatura values (6, 2, 10, 1, trunc(sysdate), 2,"
                          " null, null, null, null, sysdate, 1, 1, null, 0)"));
    Binds company2 = binds(0);
    company2[0] = {"codigo_empresa", 2.0};
    EXPECT_EQ(errorCode(listQuery(), company2), QStringLiteral("ORA-01476"));
}
