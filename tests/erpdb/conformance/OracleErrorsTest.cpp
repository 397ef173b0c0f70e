// The errors a statement fails with: Oracle's number for each mistake, and texts that
// never carry a value the statement was given or a password.
#include "ConformanceFixture.h"

using namespace conformance;

// Failures carry Oracle's number and text, and never a value the statement was given.
class OracleErrors : public ErpConformance {
protected:
    void expectFailure(const char* what, const QString& statement, const Binds& binds, int code) {
        const Outcome outcome = run(statement, binds);
        EXPECT_EQ(outcome.oraCode, code) << what << ": " << outcome.error.toStdString();
        if (outcome.oraCode) {
            EXPECT_TRUE(outcome.error.startsWith(QStringLiteral("ORA-%1:").arg(outcome.oraCode, 5, 10, QLatin1Char('0'))))
                << what << ": " << outcome.error.toStdString();
        }
        for (const auto& bound : binds) {
            const QString text = bound.second.toString();
            if (text.size() > 3) {
                EXPECT_FALSE(outcome.error.contains(text)) << what << ": " << outcome.error.toStdString();
            }
        }
    }
};

TEST_F(OracleErrors, EachMistakeFailsWithOraclesErrorNumber) {
    const QString newCheck = QStringLiteral(
        "insert into talix_fro.equipamento_ctl_temperatura (id_equipamento_ctl_temperatura, codigo_empresa,"
        " codigo_equipamento, tipo_equipamento, data_hora_finalizacao) values (:id, :empresa, :veiculo, :tipo, sysdate)");
    const struct {
        const char* what;
        QString statement;
        Binds binds;
        int code;
    } cases[] = {
        {"duplicate key", "insert into talix_fis.empresa (codigo_empresa, razao_social) values (1, 'X')", {}, 1},
        {"NULL into a required column", newCheck, {{"id", 1}, {"empresa", 1}, {"veiculo", 101}, {"tipo", QVariant()}}, 1400},
        {"'' into a required column", "insert into talix_fis.empresa (codigo_empresa, razao_social) values (9, '')", {}, 1400},
        {"an empty bind into a required column",
         "insert into talix_fis.empresa (codigo_empresa, razao_social) values (9, :nome)", {{"nome", QStringLiteral("")}}, 1400},
        {"a required column changed to ''", "update talix_fis.empresa set razao_social = '' where codigo_empresa = 1", {}, 1407},
        {"a child with an unknown parent", newCheck, {{"id", 1}, {"empresa", 1}, {"veiculo", 999}, {"tipo", 1}}, 2291},
        {"a child changed to an unknown parent",
         "update talix_ven.parametro_equipamento set codigo_motorista = 9999 where codigo_equipamento = 101", {}, 2291},
        {"a parent with children deleted", "delete talix_fis.empresa where codigo_empresa = 1", {}, 2292},
        {"a value the check constraint refuses",
         "update talix_fro.equipamento set situacao_bloqueio = 'X' where codigo_equipamento = 101", {}, 2290},
        {"division by zero", "select 1 / 0 from dual", {}, 1476},
        {"division by zero in a condition", "select count(*) from talix_fis.empresa where 1 / (codigo_empresa - 2) > 0", {}, 1476},
        {"text that is no number", "select to_number('abc') from dual", {}, 1722},
        {"text that is no number in arithmetic", "select 'abc' + 1 from dual", {}, 1722},
        {"unknown table", "select * from talix_fro.nao_existe", {}, 942},
        {"unknown schema object in a join", "select e.codigo_empresa from talix_fis.empresa e, talix_ven.nada n", {}, 942},
        {"unknown column", "select nao_existe from dual", {}, 904},
        {"unknown column of a table alias", "select e.placa from talix_fro.equipamento e", {}, 904},
        {"a result alias in WHERE", "select numero_placa placa from talix_fro.equipamento where placa = 'X'", {}, 904},
        {"unknown function", "select nao_existe(1) from dual", {}, 904},
        {"unknown sequence", "select talix.sq_nada.nextval from dual", {}, 2289},
        {"a bind left unbound", "select :a from dual", {}, 1008},
        {"not a month", "select to_date('13/13/2024', 'DD/MM/YYYY') from dual", {}, 1843},
        {"not a day of that month", "select to_date('31/02/2024', 'DD/MM/YYYY') from dual", {}, 1839},
        {"not a statement", "selec 1 from dual", {}, 900},
        {"missing expression", "select from dual", {}, 936},
        {"FROM missing", "select 1 dual", {}, 923},
        {"not properly ended", "select 1 from dual d x", {}, 933},
        {"unbalanced parenthesis", "select (1 from dual", {}, 907},
        {"unterminated literal", "select 'abc from dual", {}, 1756},
        {"outer join both ways", "select 1 from talix_fis.empresa e, talix_ven.parametros p "
                                 "where e.codigo_empresa(+) = p.codigo_empresa(+)", {}, 1468},
    };
    for (const auto& c : cases) expectFailure(c.what, c.statement, c.binds, c.code);
}

TEST_F(OracleErrors, ForeignKeyErrorOfAnUpdateNamesTheSideThatBroke) {
    // TALIX_FRO.EQUIPAMENTO is a child of the owners and a parent of the vehicle
    // parameters: changing the key of a vehicle that has parameters breaks the parent side.
    expectFailure("a parent's key changed under its children",
                  "update talix_fro.equipamento set codigo_equipamento = 999 where codigo_equipamento = 101", {}, 2292);
    expectFailure("a child moved to an unknown parent",
                  "update talix_fro.equipamento set codigo_proprietario = 99 where codigo_equipamento = 101", {}, 2291);
}

TEST_F(OracleErrors, BoundTextMeetingANumberColumnMustHoldANumber) {
    const QString secret = QStringLiteral("SEGREDO-4711");
    expectFailure("compared with a number column", "select count(*) from talix_fis.empresa where codigo_empresa = :v",
                  {{"v", secret}}, 1722);
    expectFailure("written into a number column",
                  "update talix_ven.parametros set quantidade_dias_inspecao = :v where codigo_empresa = 1",
                  {{"v", secret}}, 1722);
    expectFailure("written into a foreign-key column",
                  "update talix_fro.equipamento set codigo_proprietario = :v where codigo_equipamento = 101",
                  {{"v", secret}}, 1722);
    // A key typed as text is still found.
    EXPECT_EQ(value(QStringLiteral("select razao_social from talix_fis.empresa where codigo_empresa = :v"),
                    {{"v", QStringLiteral("2")}}),
              "ALFA FILIAL SUL");
}

TEST_F(OracleErrors, ColumnsRefuseValuesBeyondTheirSize) {
    const QString secret = QStringLiteral("SEGREDO-4711");
    expectFailure("a text too long for its column",
                  "update talix_fis.empresa set razao_social = rpad(:v, 61, 'X') where codigo_empresa = 1",
                  {{"v", secret}}, 12899);
    expectFailure("a text too long for a one-letter column",
                  "update talix_fro.equipamento set ativo_inativo = :v where codigo_equipamento = 101", {{"v", secret}},
                  12899);
    expectFailure("a number beyond its column's precision",
                  "insert into talix_fis.empresa (codigo_empresa, razao_social) values (12345, 'X')", {}, 1438);
}

TEST_F(OracleErrors, FailedStatementChangesNothing) {
    // All or nothing: the second row's duplicate key undoes the first row's insert.
    EXPECT_EQ(oraCode(QStringLiteral("insert into talix_fis.empresa (codigo_empresa, razao_social)"
                                     " select codigo_empresa + 1000, razao_social from talix_fis.empresa"
                                     " union all select 1, 'X' from dual")),
              1);
    EXPECT_EQ(value(QStringLiteral("select count(*) from talix_fis.empresa")), "5");
}

TEST_F(OracleErrors, FailedStatementInsideATransactionKeepsTheTransactionsEarlierWork) {
    const QString add = QStringLiteral("insert into talix_fis.empresa (codigo_empresa, razao_social) values (:c, 'X')");
    conn->startTransaction();
    exec(add, {{"c", 50}});
    EXPECT_EQ(oraCode(add, {{"c", 50}}), 1);
    EXPECT_TRUE(conn->inTransaction());
    exec(add, {{"c", 51}});
    conn->commit();
    EXPECT_EQ(rows(QStringLiteral("select codigo_empresa from talix_fis.empresa where codigo_empresa between 50 and 59")),
              QStringList({"50", "51"}));

    conn->startTransaction();
    exec(add, {{"c", 52}});
    conn->rollback();
    EXPECT_EQ(value(QStringLiteral("select count(*) from talix_fis.empresa where codigo_empresa = 52")), "0");
}

TEST_F(OracleErrors, SyntaxErrorNamesThePlace) {
    const Outcome misspelt = run(QStringLiteral("select codigo_empresa\r\n  from talix_fis.empresa\r\n whre codigo_empresa = 1"));
    EXPECT_EQ(misspelt.oraCode, 933);
    EXPECT_TRUE(misspelt.error.contains(QLatin1String("line 3"))) << misspelt.error.toStdString();
    EXPECT_TRUE(misspelt.error.contains(QLatin1String("codigo_empresa")) || misspelt.error.contains(QLatin1String("whre")))
        << misspelt.error.toStdString();
}

TEST_F(OracleErrors, ErrorTextsNeverCarryABoundValue) {
    const QString secret = QStringLiteral("SEGREDO-4711");
    exec(QStringLiteral("insert into talix_fro.proprietario values (3, 'X', :v)"), {{"v", secret}});
    expectFailure("duplicate", "insert into talix_fro.proprietario values (4, 'Y', :v)", {{"v", secret}}, 1);
    expectFailure("not a number", "select to_number(:v) from dual", {{"v", secret}}, 1722);
    expectFailure("not a date", "select to_date(:v, 'DD/MM/YYYY') from dual", {{"v", QStringLiteral("31/02/4711")}}, 1839);
    expectFailure("parent not found", "update talix_fro.equipamento set codigo_proprietario = :v where codigo_equipamento = 101",
                  {{"v", 4711}}, 2291);
}

TEST_F(Conformance, WrongRolePasswordIsRefusedWithoutShowingAnyPassword) {
    const QString password = QStringLiteral("A1B2C3D4E5F6G7H8J9K0L1M2N3P4Q");
    const QString wrong = QStringLiteral("Z9Y8X7W6V5U4T3S2R1Q0P9O8N7M6L");
    testEngine().setRolePassword(*conn, QStringLiteral("TALIX_USER"), password);
    const Outcome refused = run(QStringLiteral("SET ROLE TALIX_USER IDENTIFIED BY ") + wrong);
    EXPECT_EQ(refused.oraCode, 1979);
    EXPECT_FALSE(refused.error.contains(wrong.left(8))) << refused.error.toStdString();
    EXPECT_FALSE(refused.error.contains(password.left(8))) << refused.error.toStdString();
    EXPECT_EQ(oraCode(QStringLiteral("SET ROLE TALIX_ADMIN IDENTIFIED BY ") + password), 1919);
}
