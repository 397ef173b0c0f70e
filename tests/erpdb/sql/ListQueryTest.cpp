#include "SqlFixture.h"
#include "temperature/TemperatureCheckSql.h"

using namespace erpdb::sql;

// The temperature check list query in full: two UNION ALL branches with a (+) join, a
// correlated subquery, DECODE, filter markers as comments, every derived column.
namespace {

// A named fragment switched off as the screens switch it, without the doubling of its
// colons, which only the query layer's parameter scan needs.
QString switchedOff(QString text, const QString& name) {
    return text.replace(QStringLiteral("/*%1(I)*/").arg(name), QStringLiteral("/*%1(R)").arg(name))
        .replace(QStringLiteral("/*%1(F)*/").arg(name), QStringLiteral("%1(R)*/").arg(name));
}

// The screens' list query, with the plate filter on or off and the single-check filter off
// unless asked for.
QString listQuery(bool plateFilter = true, bool checkFilter = false) {
    QString text = TemperatureCheckSql::listQuery().join(u'\n');
    if (!plateFilter)
        text = switchedOff(text, QLatin1String(TemperatureCheckSql::plateFilter));
    if (!checkFilter)
        text = switchedOff(text, QLatin1String(TemperatureCheckSql::checkFilter));
    return text;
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

    const QString oneCheck = listQuery(true, true);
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

// The filter dialog and a title sort write their sections at the two marker lines, which
// stand after the whole list: a WHERE section there narrows the list by its result columns
// (quoted as the dialog quotes them), and the list's own order follows the second marker.
TEST_F(ListQueryTest, AWhereSectionAtTheMarkerLinesNarrowsTheListByItsResultColumns) {
    QStringList lines = listQuery().split(u'\n');
    const qsizetype where = lines.indexOf(QStringLiteral("/* Clausula WHERE */"));
    ASSERT_GT(where, 0);
    EXPECT_EQ(lines.mid(where + 1), QStringList({"/* Clausula ORDER BY */", "ORDER BY ID_EQUIPAMENTO_CTL_TEMPERATURA DESC"}));

    lines.insert(where + 1, QStringLiteral("WHERE "));
    lines.insert(where + 2, QStringLiteral("\"STATUS\" = 'Reprovado' OR \"DATA_CONFERENCIA\" > TRUNC(SYSDATE)"));
    const QString filtered = lines.join(u'\n');
    EXPECT_EQ(translate(filtered)->columns.size(), 47);
    EXPECT_EQ(run(QStringLiteral("select id_equipamento_ctl_temperatura, status from (") + filtered + u')', binds(0)),
              QStringLiteral("5|Aprovado Resfriado - MI\n3|Reprovado"));
}
