#include "SqlFixture.h"

using namespace erpdb::sql;

// Every statement the plug-in sends, as it sends it, run on the ERP tables.
class SystemStatementsTest : public ErpSqlTest {
protected:
    QString columnNames(const QString& oracle) {
        QStringList names;
        for (const ColumnInfo& column : translate(oracle)->columns)
            names.append(column.name);
        return names.join(u',');
    }
};

TEST_F(SystemStatementsTest, SessionHandOffRowsAreReadThenConsumed) {
    script(QStringLiteral("insert into talix.talix_session values ('*BDE*LANGUAGE', '3', 2);"
                          "insert into talix.talix_session values ('*BDE*DEFAULT COMPANY', '2', 1);"
                          "insert into talix.talix_session values ('OTHER', 'x', 0);"));
    EXPECT_EQ(run(QStringLiteral("select * from talix.talix_session where name like '*BDE*%' order by n_value")),
              QStringLiteral("*BDE*DEFAULT COMPANY|2|1\n*BDE*LANGUAGE|3|2"));
    EXPECT_EQ(columnNames(QStringLiteral("select * from talix.talix_session")), QStringLiteral("NAME,C_VALUE,N_VALUE"));
    run(QStringLiteral("delete talix.talix_session where name like '*BDE*%'"));
    EXPECT_EQ(run(QStringLiteral("select name from talix.talix_session")), QStringLiteral("OTHER"));
}

TEST_F(SystemStatementsTest, ConnectionSetUpStatements) {
    const auto role = translate(QStringLiteral("SET ROLE TALIX_USER IDENTIFIED BY A1B2C3D4E5F6G7H8I9J0K1L2M3N4O"));
    EXPECT_EQ(role->kind, StatementKind::SetRole);
    EXPECT_EQ(role->password, QStringLiteral("A1B2C3D4E5F6G7H8I9J0K1L2M3N4O"));

    run(QStringLiteral("BEGIN TALIX.SET_NLS_PARAMETERS; END;"));
    EXPECT_EQ(run(QStringLiteral("select 0.5 || '', -1.25 || '' from dual")), QStringLiteral(",5|-1,25"));

    run(QStringLiteral("BEGIN TALIX.PKG_TALIX.SET_EMPRESA(:empresa); END;"), {{"empresa", 2.0}});
    EXPECT_EQ(run(QStringLiteral("select TALIX.PKG_TALIX.Get_Empresa EMPRESA from dual")), QStringLiteral("2.0"));
    EXPECT_EQ(columnNames(QStringLiteral("select TALIX.PKG_TALIX.Get_Empresa EMPRESA from dual")), QStringLiteral("EMPRESA"));
}

TEST_F(SystemStatementsTest, GlobalDataServices) {
    const auto clock = translate(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    EXPECT_EQ(clock->columns, QList<ColumnInfo>({{QStringLiteral("Data"), OracleType::date()}}));
    EXPECT_GT(run(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")).toDouble(), 45000.0);

    const QString next = QStringLiteral("SELECT TALIX_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA.NEXTVAL SEQUENCIAL FROM DUAL");
    EXPECT_EQ(run(next), QStringLiteral("1"));
    EXPECT_EQ(run(next), QStringLiteral("2"));
    EXPECT_EQ(errorCode(QStringLiteral("SELECT TALIX_FRO.SQ_NADA.NEXTVAL SEQUENCIAL FROM DUAL")), QStringLiteral("ORA-02289"));

    EXPECT_EQ(run(QStringLiteral("select RAZAO_SOCIAL NOME from TALIX_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"),
                  {{"empresa", 2.0}}),
              QStringLiteral("Carnes Dois"));
    const auto logo = translate(QStringLiteral("SELECT LOGOTIPO FROM TALIX_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = TALIX.PKG_TALIX.GET_EMPRESA"));
    EXPECT_EQ(logo->columns.front().type.kind, OracleType::Blob);
    EXPECT_EQ(run(QStringLiteral("SELECT LOGOTIPO FROM TALIX_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = TALIX.PKG_TALIX.GET_EMPRESA")),
              QStringLiteral("<null>"));
    EXPECT_EQ(run(QStringLiteral("select user \"USER\" from dual")), QStringLiteral("TESTE"));
}

TEST_F(SystemStatementsTest, ValueLookupByKey) {
    const struct {
        const char* oracle;
        const char* key;
        const char* rows;
    } cases[] = {
        {"SELECT NOME FROM TALIX_RH.V_FUNCIONARIO_ATIVO WHERE CODIGO_FUNCIONARIO = :1", "7", "João da Silva"},
        {"SELECT NOME FROM TALIX_RH.V_FUNCIONARIO_ATIVO WHERE CODIGO_FUNCIONARIO = :1", "8", ""},
        {"SELECT NOME FROM TALIX_RH.V_FUNCIONARIO_ATIVO WHERE CODIGO_FUNCIONARIO = :1\nAND (NOME LIKE 'P%')", "7", ""},
        {"SELECT RAZAO_SOCIAL FROM TALIX_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = :1", "1",
         "Transportes Rápidos"},
        {"SELECT SUBSTR(TALIX_FRO.DESCRICAO_EQUIPAMENTO(CODIGO_EQUIPAMENTO),1,30) FROM TALIX_FRO.EQUIPAMENTO WHERE "
         "NUMERO_PLACA = :1",
         "ABC-1234", "Veículo frigorífico número 10 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(QString::fromUtf8(c.oracle), {{"1", QString::fromUtf8(c.key)}}), QString::fromUtf8(c.rows)) << c.oracle;
}

TEST_F(SystemStatementsTest, ErrorDialogAndAccountingInconsistencies) {
    EXPECT_EQ(run(QStringLiteral("select talix.pkg_erro.mensagem_erro(:1) mensagem from dual"),
                  {{"1", QStringLiteral("ORA-00001: unique constraint violated")}}),
              QStringLiteral("Mensagem: ORA-00001: unique constraint violated"));

    run(QStringLiteral("BEGIN  TALIX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"));
    EXPECT_EQ(pendingInconsistencies, 1);
    script(QStringLiteral(
        "insert into talix_fis.inconsistencia_contabilizacao values (1, to_date('02/01/2024', 'DD/MM/YYYY'), 7, 'NF', "
        "'123', rpad('x', 300, 'x'));"
        "insert into talix_fis.inconsistencia_contabilizacao values (1, to_date('01/01/2024', 'DD/MM/YYYY'), 8, 'CT', "
        "'9', 'curta');"));
    const QString list = QStringLiteral("select i.*,\n       substr(i.descricao_erro, 1, 250) descricao\n"
                                        "  from talix_fis.inconsistencia_contabilizacao i\norder by i.data,\n         i.especie");
    EXPECT_EQ(columnNames(list),
              QStringLiteral("CODIGO_EMPRESA,DATA,CHAVE,ESPECIE,DOCUMENTO,DESCRICAO_ERRO,DESCRICAO"));
    EXPECT_EQ(run(QStringLiteral("select chave, length(descricao) from (") + list + u')'), QStringLiteral("8|5\n7|250"));

    const auto reset = translate(QStringLiteral("BEGIN  TALIX_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
                                                "  DELETE TALIX_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"));
    EXPECT_EQ(reset->statements.size(), 2);
    run(QStringLiteral("BEGIN  TALIX_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
                       "  DELETE TALIX_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"));
    EXPECT_EQ(pendingInconsistencies, 0);
    EXPECT_EQ(run(QStringLiteral("select count(*) from talix_fis.inconsistencia_contabilizacao")), QStringLiteral("0"));
}

TEST_F(SystemStatementsTest, BrowseFormStatements) {
    EXPECT_EQ(run(QStringLiteral("SELECT NVL(talix.pkg_talix.get_NO_INSERT,0) NO_INSERT, NVL(talix.pkg_talix.get_NO_UPDATE,0) "
                                 "NO_UPDATE, NVL(talix.pkg_talix.get_NO_DELETE,0) NO_DELETE from DUAL")),
              QStringLiteral("0|1|0"));

    const QString criteria = QStringLiteral(
        "select  rpad(' ',2) conector, \n           rpad(' ',30) campo,\n           rpad(' ',15) operador,\n"
        "           rpad(' ',40) valor1,\n           rpad(' ',40) valor2\n    from dual\nwhere 1 = 0");
    EXPECT_EQ(run(criteria), QString());
    QStringList widths;
    for (const ColumnInfo& column : translate(criteria)->columns)
        widths.append(column.name + u' ' + column.type.declaration());
    EXPECT_EQ(widths, QStringList({"CONECTOR VARCHAR2(2)", "CAMPO VARCHAR2(30)", "OPERADOR VARCHAR2(15)",
                                   "VALOR1 VARCHAR2(40)", "VALOR2 VARCHAR2(40)"}));

    EXPECT_EQ(run(QStringLiteral("select codigo_empresa, razao_social from talix_fis.empresa\n/* Clausula WHERE */\n"
                                 "/* Clausula ORDER BY */\nORDER BY \"RAZAO_SOCIAL\" DESC")),
              QStringLiteral("3|Sem Permissão\n4|Sem Parâmetros\n1|Frigorífico Um\n2|Carnes Dois"));
}

TEST_F(SystemStatementsTest, LookupDialogStatements) {
    const QString vehicles = QStringLiteral(
        "select /*PRG#9113*/ e.codigo_equipamento \"Código\",                                             "
        "substr(talix_fro.descricao_equipamento(e.codigo_equipamento),01,30) \"Descrição\",        e.numero_placa "
        "\"Placa\" ,                                                                decode(e.situacao_bloqueio, 'D', "
        "'Desbloqueado', 'Bloqueado') \"Situação\"     from talix_fro.equipamento e                                    "
        "                       where e.data_baixa is null                                                             "
        "  order by e.codigo_equipamento");
    EXPECT_EQ(columnNames(vehicles), QStringLiteral("Código,Descrição,Placa,Situação"));
    EXPECT_EQ(run(QStringLiteral("SELECT * FROM (\n") + vehicles + QStringLiteral("\n)\n/* Clausula WHERE */\n"
                                                                                "/* Clausula ORDER BY */\nORDER BY \"Placa\" DESC")),
              QStringLiteral("20|Veículo frigorífico número 20 |XYZ-9876|Bloqueado\n"
                             "10|Veículo frigorífico número 10 |ABC-1234|Desbloqueado"));
    EXPECT_EQ(run(QStringLiteral("SELECT * FROM (\n") + vehicles +
                  QStringLiteral("\n)\n/* Clausula WHERE */\nWHERE Upper(\"Código\") LIKE '%1%' \n/* Clausula ORDER BY */")),
              QStringLiteral("10|Veículo frigorífico número 10 |ABC-1234|Desbloqueado"));
    EXPECT_EQ(run(QStringLiteral("SELECT * FROM (\n") + vehicles +
                  QStringLiteral("\n)\n/* Clausula WHERE */\nWHERE Lower(\"Situação\") LIKE 'bloq%' \n"
                                 "/* Clausula ORDER BY */\nORDER BY \"Situação\"")),
              QStringLiteral("20|Veículo frigorífico número 20 |XYZ-9876|Bloqueado"));

    EXPECT_EQ(run(QStringLiteral("SELECT * FROM (\nSELECT FUN.CODIGO_FUNCIONARIO \"Código\",        FUN.NOME \"Nome\"  "
                                 "                  FROM TALIX_RH.V_FUNCIONARIO_ATIVO FUN          ORDER BY NOME \n)\n"
                                 "/* Clausula WHERE */\nWHERE \"Nome\" LIKE '%o%' \n/* Clausula ORDER BY */")),
              QStringLiteral("7|João da Silva"));
    EXPECT_EQ(run(QStringLiteral("SELECT T.SEQUENCIAL_TRANSPORTADORA \"Código\" ,           T.RAZAO_SOCIAL \"Razão Social\" ,"
                                 "                 T.CGC  \"CNPJ\"                              FROM "
                                 "TALIX_VEN.TRANSPORTADORA T                 order by T.RAZAO_SOCIAL                       ")),
              QStringLiteral("2|Frete Frio|<null>\n1|Transportes Rápidos|11.111.111/0001-11"));

    const QString plates = QStringLiteral(
        "SELECT DISTINCT        REPLACE(E.NUMERO_PLACA, '-', ' ') \"Placa\",       "
        "SUBSTR(TALIX_FRO.DESCRICAO_EQUIPAMENTO(e.codigo_equipamento),1,30) \"Descrição\" FROM TALIX_FRO.equipamento e, "
        "talix_ven.parametro_equipamento p, talix_rh.funcionario f WHERE e.codigo_equipamento = p.codigo_equipamento (+)   "
        "AND p.codigo_motorista = f.codigo_funcionario (+)   AND e.ATIVO_INATIVO = 'A'");
    EXPECT_EQ(run(QStringLiteral("SELECT * FROM (") + plates + QStringLiteral(") ORDER BY \"Placa\"")),
              QStringLiteral("ABC 1234|Veículo frigorífico número 10 \nXYZ 9876|Veículo frigorífico número 20 "));
}

TEST_F(SystemStatementsTest, FilterDialogStatements) {
    const QString head = QStringLiteral("select codigo_empresa, razao_social from talix_fis.empresa\n/* Clausula WHERE */\nWHERE \n");
    // The criteria lines join by Oracle's precedence, AND before OR, so the trial's
    // "AND 1 = 0" silences only the last OR branch.
    const struct {
        QString criteria;
        const char* rows;
        const char* trialRows;
    } cases[] = {
        {QStringLiteral("  \"RAZAO_SOCIAL\" LIKE '%Um%' \nOR  \"CODIGO_EMPRESA\" IS NULL \n"), "1|Frigorífico Um",
         "1|Frigorífico Um"},
        {QStringLiteral("  \"CODIGO_EMPRESA\" IN (1, 3) \nAND  \"RAZAO_SOCIAL\" <> 'O''Neil' \n"),
         "1|Frigorífico Um\n3|Sem Permissão", ""},
        {QStringLiteral("  \"CODIGO_EMPRESA\" BETWEEN 2 AND 3 \n"), "2|Carnes Dois\n3|Sem Permissão", ""},
        {QStringLiteral("  \"CODIGO_EMPRESA\" >= 4 \n"), "4|Sem Parâmetros", ""},
    };
    for (const auto& c : cases) {
        const QString query = head + c.criteria + QStringLiteral("/* Clausula ORDER BY */\nORDER BY \"CODIGO_EMPRESA\"");
        EXPECT_EQ(run(query), QString::fromUtf8(c.rows)) << query.toStdString();
        EXPECT_EQ(run(head + c.criteria + QStringLiteral("AND 1 = 0")), QString::fromUtf8(c.trialRows)) << "trial";
    }
    EXPECT_EQ(run(QStringLiteral("select id_equipamento_ctl_temperatura from talix_fro.equipamento_ctl_temperatura\n"
                                 "/* Clausula WHERE */\nWHERE \n  \"DATA_CONFERENCIA\" BETWEEN TO_DATE('01/02/2024', "
                                 "'DD-MM-YYYY') AND TO_DATE('29/02/2024', 'DD-MM-YYYY') \nAND 1 = 0")),
              QString());
    EXPECT_EQ(errorCode(QStringLiteral("select codigo_empresa from talix_fis.empresa ORDER BY 1\n/* Clausula WHERE */\n"
                                       "WHERE \n  \"CODIGO_EMPRESA\" = 1 \nAND 1 = 0")),
              QStringLiteral("ORA-00933"));
    EXPECT_EQ(errorCode(head + QStringLiteral("  \"CODIGO_EMPRESA\" = abc \nAND 1 = 0")), QStringLiteral("ORA-00904"));
}

TEST_F(SystemStatementsTest, TemperatureCheckScreenStatements) {
    const QString companies = QStringLiteral(
        "select /*PRG# 4405*/ *\n from(\n      select e.codigo_empresa,\n"
        "             '('||to_char(e.codigo_empresa,'09')||') '||e.razao_social razao_social,\n"
        "             p.valida_cnd_transportadora\n      from talix_fis.empresa e,\n           talix_ven.parametros p\n"
        "      where TALIX.PERMISSAO_EMPRESA(e.CODIGO_EMPRESA)=1\n        and e.codigo_empresa = p.codigo_empresa\n"
        "     )order by razao_social");
    EXPECT_EQ(run(companies), QStringLiteral("1|( 01) Frigorífico Um|S\n2|( 02) Carnes Dois|N"));
    QStringList columns;
    for (const ColumnInfo& column : translate(companies)->columns)
        columns.append(column.name + u' ' + column.type.declaration());
    EXPECT_EQ(columns, QStringList({"CODIGO_EMPRESA NUMBER(4)", "RAZAO_SOCIAL VARCHAR2(66)", "VALIDA_CND_TRANSPORTADORA CHAR(1)"}));

    EXPECT_EQ(run(QStringLiteral("select p.temperatura_resfriado_ini , \n       p.temperatura_resfriado_fim ,\n"
                                 "       p.temperatura_congelado_mi_ini ,\n       p.temperatura_congelado_mi_fim ,\n"
                                 "       p.temperatura_congelado_me_ini ,\n       p.temperatura_congelado_me_fim \n"
                                 "   from talix_ven.parametros p \n   where p.codigo_empresa = :codigo_empresa "),
                  {{"codigo_empresa", 1.0}}),
              QStringLiteral("0|7|-18|-12|-25|-15"));

    const QString vehicleCheck = QStringLiteral(
        "select e.codigo_equipamento,                                              \n"
        "       substr(talix_fro.descricao_equipamento(e.codigo_equipamento),01,30) descricao_veiculo\n"
        "  from talix_fro.equipamento e, talix_fro.proprietario p, talix_ven.transportadora t\n"
        "where e.codigo_proprietario  = p.codigo_proprietario\n"
        "  and p.cnpj_cpf             = t.cgc(+)\n"
        "  and e.data_baixa           is null\n"
        "  and e.codigo_equipamento   = :veiculo                                   ");
    EXPECT_EQ(run(vehicleCheck, {{"veiculo", QStringLiteral("10")}}), QStringLiteral("10|Veículo frigorífico número 10 "));
    EXPECT_EQ(run(vehicleCheck, {{"veiculo", QStringLiteral("20")}}), QString());  // no owner
    EXPECT_EQ(run(vehicleCheck, {{"veiculo", QStringLiteral("30")}}), QString());  // taken out of service
}

TEST_F(SystemStatementsTest, TemperatureCheckWriteStatements) {
    const QString insert = QStringLiteral(
        "  insert into talix_fro.equipamento_ctl_temperatura\n    (id_equipamento_ctl_temperatura,\n     codigo_empresa,\n"
        "     codigo_equipamento,\n     tipo_equipamento,\n     data_conferencia,\n     sequencial_transportadora,\n"
        "     codigo_motorista,\n     nome_motorista,\n     odometro_horimetro,\n     marca_equipamento_frio,\n"
        "     data_hora_finalizacao,\n     temperatura_veiculo,\n     temperatura_termometro,\n     observacao,\n"
        "     desvio)\n  values\n    (:id_equipamento_ctl_temperatura,\n     :codigo_empresa,\n     :codigo_equipamento,\n"
        "     :tipo_equipamento,\n     :data_conferencia,\n     :sequencial_transportadora,\n     :codigo_motorista,\n"
        "     :nome_motorista,\n     :odometro_horimetro,\n     :marca_equipamento_frio,\n     :data_hora_finalizacao,\n"
        "     :temperatura_veiculo,\n     :temperatura_termometro,\n     :observacao,\n     :desvio)");
    const QString update = QStringLiteral(
        "  update talix_fro.equipamento_ctl_temperatura\n     set id_equipamento_ctl_temperatura = "
        ":id_equipamento_ctl_temperatura,\n         codigo_empresa = :codigo_empresa,\n         codigo_equipamento = "
        ":codigo_equipamento,\n         tipo_equipamento = :tipo_equipamento,\n         data_conferencia = "
        ":data_conferencia,\n         sequencial_transportadora = :sequencial_transportadora,\n         codigo_motorista "
        "= :codigo_motorista,\n         nome_motorista = :nome_motorista,\n         odometro_horimetro = "
        ":odometro_horimetro,\n         marca_equipamento_frio = :marca_equipamento_frio,\n         temperatura_veiculo "
        "= :temperatura_veiculo,\n         temperatura_termometro = :temperatura_termometro,\n         observacao = "
        ":observacao,\n         desvio = :desvio\n   where id_equipamento_ctl_temperatura = "
        ":old_id_equipamento_ctl_temperatura");
    const QString remove = QStringLiteral(" delete talix_fro.equipamento_ctl_temperatura\n   where "
                                          "id_equipamento_ctl_temperatura = :old_id_equipamento_ctl_temperatura");
    EXPECT_EQ(translate(insert)->binds.size(), 15);
    EXPECT_EQ(translate(update)->binds.size(), 15);

    Binds check{{"id_equipamento_ctl_temperatura", 1.0}, {"codigo_empresa", 1.0}, {"codigo_equipamento", 10.0},
                {"tipo_equipamento", 1.0}, {"data_conferencia", 45366.0}, {"sequencial_transportadora", 1.0},
                {"codigo_motorista", QVariant()}, {"nome_motorista", QStringLiteral("Avulso")},
                {"odometro_horimetro", 1234.0}, {"marca_equipamento_frio", QStringLiteral("Thermo")},
                {"data_hora_finalizacao", 45366.5}, {"temperatura_veiculo", -18.5},
                {"temperatura_termometro", -18.0}, {"observacao", QString()}, {"desvio", 0.5}};
    EXPECT_EQ(run(insert, check), QString());
    check[15 - 8] = {"nome_motorista", QStringLiteral("Outro")};
    check.append({"old_id_equipamento_ctl_temperatura", 1.0});
    EXPECT_EQ(run(update, check), QString());
    EXPECT_EQ(run(QStringLiteral("select nome_motorista, observacao, data_hora_finalizacao, desvio "
                                 "from talix_fro.equipamento_ctl_temperatura")),
              QStringLiteral("Outro|<null>|45366.5|0.5"));
    EXPECT_EQ(run(remove, {{"old_id_equipamento_ctl_temperatura", 1.0}}), QString());
    EXPECT_EQ(run(QStringLiteral("select count(*) from talix_fro.equipamento_ctl_temperatura")), QStringLiteral("0"));
}
