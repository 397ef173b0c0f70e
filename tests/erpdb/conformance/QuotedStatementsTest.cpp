// The statements the plug-in sends, exactly as it sends them, on small fixtures: every
// one runs and gives the rows its screen relies on.
#include "ConformanceFixture.h"

#include "temperature/TemperatureCheckSql.h"

#include <QDateTime>

using namespace conformance;

namespace {

// Every moment falls in March 2024 and is marked as UTC, so no daylight-saving change or local
// offset can move the hour: at(5, 7, 8, 9) has to read back as 05/03/2024 07:08:09.
QDateTime at(int dayOfMonth, int hour, int minute, int second) {
    return QDateTime(QDate(2024, 3, dayOfMonth), QTime(hour, minute, second), Qt::UTC);
}

// The value lookup of the data services: one column of the row whose key matches :1.
QString buscaValor(const QString& tabela, const QString& campo, const QString& chave, const QString& condicao = {}) {
    // The placeholders follow the order of the SELECT, not of the parameters: %1 is the column, %2
    // the table, %3 the key column. The three-argument arg() fills them in one pass, so a percent
    // sign inside one argument is not expanded by the next. These names become part of the
    // statement text; the key value alone is left to a bind.
    QStringList text{QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :1").arg(campo, tabela, chave)};
    // The brackets keep the key match in force when the condition holds an OR, because AND binds
    // more tightly.
    if (!condicao.isEmpty()) text << QStringLiteral("AND (%1)").arg(condicao);
    return lines(text);
}

// Passed to buscaValor as the column, so CODIGO_EQUIPAMENTO is that of the row found by plate.
// SUBSTR counts characters, not bytes: "CARRETA FRIGORÍFICA RANDON SR " is exactly 30 characters
// with its last blank, which is why the expected texts below must keep that blank.
const QString kPlateDescription = QStringLiteral("SUBSTR(TALIX_FRO.DESCRICAO_EQUIPAMENTO(CODIGO_EQUIPAMENTO),1,30)");

}  // namespace

// Company 3 exists in these fixtures, as the session test further down reads its name, yet it is
// absent from this list and has no row in the bounds query either.
TEST_F(ErpConformance, CompanyListOffersPermittedCompaniesWithParametersOrderedByDisplayText) {
    const Outcome list = run(lines(TemperatureCheckSql::companyList()));
    EXPECT_EQ(list.columns, QStringList({"CODIGO_EMPRESA", "RAZAO_SOCIAL", "VALIDA_CND_TRANSPORTADORA"}));
    // The code is formatted with a sign position, so a positive code gets a leading blank,
    // and a code of three digits overflows the two-digit format into '#'.
    EXPECT_EQ(list.rows, QStringList({"1|( 01) FRIGORÍFICO ALFA LTDA|N", "2|( 02) ALFA FILIAL SUL|S",
                                      "100|(###) CEM CARNES|N"}));
}

TEST_F(ErpConformance, CompanyBoundsQueryReadsTheSixBoundsOfOneCompany) {
    const Outcome bounds = run(lines(TemperatureCheckSql::companyBounds()), {{"codigo_empresa", 2.0}});
    EXPECT_EQ(bounds.columns, QStringList({"TEMPERATURA_RESFRIADO_INI", "TEMPERATURA_RESFRIADO_FIM",
                                           "TEMPERATURA_CONGELADO_MI_INI", "TEMPERATURA_CONGELADO_MI_FIM",
                                           "TEMPERATURA_CONGELADO_ME_INI", "TEMPERATURA_CONGELADO_ME_FIM"}));
    // A first bound is not necessarily the lower one: the chilled pair runs from 7 down to 0 and
    // the ME pair from -18 down to -25, while the MI pair rises from -18 to -12. Code that uses
    // these pairs cannot assume that INI is less than or equal to FIM.
    EXPECT_EQ(bounds.rows, QStringList({"7|0|-18|-12|-18|-25"}));
    // Company 3 gives no row at all, which a caller must tell apart from a row of NULL bounds.
    EXPECT_EQ(rows(lines(TemperatureCheckSql::companyBounds()), {{"codigo_empresa", 3.0}}), QStringList());
}

TEST_F(ErpConformance, WriteStatementsInsertChangeAndDeleteACheckWithEveryBind) {
    // Selecting every column with * makes the comparison cover the order of the table's columns as
    // well as their values.
    const QString readBack = QStringLiteral("select * from talix_fro.equipamento_ctl_temperatura");
    // One list of binds serves both the insert and the change; it is edited in place between them,
    // so a value not touched there is sent again as it was. The empty QVariant stands for NULL.
    // The deviation is bound like any other value: 0.5 is the gap between -17.5 and -17.0, and 0.7
    // below is the gap between 3.3 and 4.0.
    Binds check{{"id_equipamento_ctl_temperatura", 5.0},
                {"codigo_empresa", 1.0},
                {"codigo_equipamento", 101.0},
                {"tipo_equipamento", 1.0},
                {"data_conferencia", at(5, 0, 0, 0)},
                {"sequencial_transportadora", 11.0},
                {"codigo_motorista", QVariant()},
                {"nome_motorista", QStringLiteral("JOSÉ DA SILVA")},
                {"odometro_horimetro", 12345.5},
                {"marca_equipamento_frio", QStringLiteral("THERMO KING")},
                {"data_hora_finalizacao", at(5, 7, 8, 9)},
                {"temperatura_veiculo", -17.5},
                {"temperatura_termometro", -17.0},
                {"observacao", QStringLiteral("Carga: cortes; 100% ok")},
                {"desvio", 0.5}};
    exec(lines(TemperatureCheckSql::insertCheck()), check);
    // Numbers read back in Oracle's shortest form: -17.0 becomes -17, and 0.5 becomes .5 without
    // its leading zero.
    EXPECT_EQ(rows(readBack), QStringList({"5|1|101|1|05/03/2024 00:00:00|11|<null>|JOSÉ DA SILVA|12345.5|THERMO KING|"
                                           "05/03/2024 07:08:09|-17.5|-17|Carga: cortes; 100% ok|.5"}));

    // The change carries every column but the finishing time, which a later moment in
    // the binds must not reach; an empty name is stored as NULL.
    for (auto& [name, bound] : check) {
        // The loop holds references into the list, so these assignments change the binds that the
        // next statement receives. The driver goes from NULL to a code here while the name goes
        // the other way, which covers both directions.
        if (name == u"codigo_motorista") bound = 1001.0;
        if (name == u"nome_motorista") bound = QStringLiteral("");
        if (name == u"data_hora_finalizacao") bound = at(6, 9, 0, 0);
        if (name == u"temperatura_veiculo") bound = 3.3;
        if (name == u"temperatura_termometro") bound = 4.0;
        if (name == u"desvio") bound = 0.7;
    }
    // The row to change is named by a bind of its own, apart from the id sent among the new
    // values. The delete below takes this old_ bind and no other.
    check << qMakePair(QStringLiteral("old_id_equipamento_ctl_temperatura"), QVariant(5.0));
    exec(lines(TemperatureCheckSql::modifyCheck()), check);
    EXPECT_EQ(rows(readBack), QStringList({"5|1|101|1|05/03/2024 00:00:00|11|1001|<null>|12345.5|THERMO KING|"
                                           "05/03/2024 07:08:09|3.3|4|Carga: cortes; 100% ok|.7"}));

    exec(lines(TemperatureCheckSql::deleteCheck()), {{"old_id_equipamento_ctl_temperatura", 5.0}});
    EXPECT_EQ(rows(readBack), QStringList());
}

TEST_F(ErpConformance, PickListsOfPlatesVehiclesDriversAndCarriers) {
    // The plate pick-list has no ORDER BY: its rows are compared as a set. 101 and 106
    // give the same plate once the hyphen is a blank, and DISTINCT keeps one of them;
    // 103 is inactive.
    QStringList plates = rows(QStringLiteral(
        "SELECT DISTINCT        REPLACE(E.NUMERO_PLACA, '-', ' ') \"Placa\",       "
        "SUBSTR(TALIX_FRO.DESCRICAO_EQUIPAMENTO(e.codigo_equipamento),1,30) \"Descrição\" FROM TALIX_FRO.equipamento "
        "e, talix_ven.parametro_equipamento p, talix_rh.funcionario f WHERE e.codigo_equipamento = "
        "p.codigo_equipamento (+)   AND p.codigo_motorista = f.codigo_funcionario (+)   AND e.ATIVO_INATIVO = 'A'"));
    // Sorting gives the rows a fixed order to compare, since DISTINCT promises none.
    plates.sort();
    // DEF5678 has no hyphen, so REPLACE leaves it alone. MNO 7890 is listed although the next
    // query shows that vehicle as blocked: this pick-list filters on ATIVO_INATIVO and does not
    // look at the block.
    EXPECT_EQ(plates, QStringList({"ABC 1234|CARRETA FRIGORÍFICA RANDON SR ", "DEF5678|CAMINHÃO BAÚ",
                                   "JKL 3456|CAMINHÃO", "MNO 7890|CARRETA RANDON"}));

    // DECODE answers 'Desbloqueado' for 'D' and falls to 'Bloqueado' for anything else, NULL
    // included. The filter here is the write-off date, not the active flag used by the plate list.
    const Outcome vehicles = run(QStringLiteral(
        "select /*PRG#9113*/ e.codigo_equipamento \"Código\",                                             "
        "substr(talix_fro.descricao_equipamento(e.codigo_equipamento),01,30) \"Descrição\",        "
        "e.numero_placa \"Placa\" ,                                                                "
        "decode(e.situacao_bloqueio, 'D', 'Desbloqueado', 'Bloqueado') \"Situação\"     from talix_fro.equipamento e  "
        "                                                         where e.data_baixa is null                       "
        "                                        order by e.codigo_equipamento"));
    EXPECT_EQ(vehicles.columns, QStringList({"Código", "Descrição", "Placa", "Situação"}));
    // Without REPLACE and DISTINCT, vehicles 101 and 106 stay two rows, each with its plate as
    // stored.
    EXPECT_EQ(vehicles.rows, QStringList({"101|CARRETA FRIGORÍFICA RANDON SR |ABC-1234|Desbloqueado",
                                          "102|CAMINHÃO BAÚ|DEF5678|Desbloqueado", "104|CAMINHÃO|JKL-3456|Desbloqueado",
                                          "105|CARRETA RANDON|MNO-7890|Bloqueado",
                                          "106|CARRETA FRIGORÍFICA RANDON SR |ABC 1234|Desbloqueado"}));

    const Outcome drivers = run(QStringLiteral(
        "SELECT FUN.CODIGO_FUNCIONARIO \"Código\",        FUN.NOME \"Nome\"                    FROM "
        "TALIX_RH.V_FUNCIONARIO_ATIVO FUN          ORDER BY NOME "));
    EXPECT_EQ(drivers.columns, QStringList({"Código", "Nome"}));
    // Driver 1002 has left and is filtered out by the view, as the value lookups below also
    // expect.
    EXPECT_EQ(drivers.rows, QStringList({"1001|ANTÔNIO CARLOS", "1003|BRUNO LIMA"}));

    const Outcome carriers = run(QStringLiteral(
        "SELECT T.SEQUENCIAL_TRANSPORTADORA \"Código\" ,           T.RAZAO_SOCIAL \"Razão Social\" ,                 "
        "T.CGC  \"CNPJ\"                              FROM TALIX_VEN.TRANSPORTADORA T                 order by "
        "T.RAZAO_SOCIAL                       "));
    EXPECT_EQ(carriers.columns, QStringList({"Código", "Razão Social", "CNPJ"}));
    // The order is by name, so code 12 comes before code 11. A carrier without a CNPJ stays in the
    // list with a NULL.
    EXPECT_EQ(carriers.rows, QStringList({"12|EXPRESSO D'OESTE|<null>", "11|TRANSP UM LTDA|22.222.222/0001-22"}));
}

TEST_F(ErpConformance, VehicleCheckAcceptsOnlyVehiclesInServiceWithARegisteredOwner) {
    // Seven stored lines, each filled with blanks to a common width; the code is bound
    // as text.
    const QString check = lines({
        QStringLiteral("select e.codigo_equipamento,                                                       "),
        QStringLiteral("       substr(talix_fro.descricao_equipamento(e.codigo_equipamento),01,30) descricao_veiculo"),
        QStringLiteral("  from talix_fro.equipamento e, talix_fro.proprietario p, talix_ven.transportadora t"),
        QStringLiteral("where e.codigo_proprietario  = p.codigo_proprietario                               "),
        QStringLiteral("  and p.cnpj_cpf             = t.cgc(+)                                            "),
        QStringLiteral("  and e.data_baixa           is null                                               "),
        QStringLiteral("  and e.codigo_equipamento   = :veiculo                                            "),
    });
    // The owner is an inner join and the carrier an outer one. A NULL owner equals nothing, so
    // vehicle 104 drops out, while a missing carrier leaves vehicle 101 in place. An empty
    // expected list means no row, not an empty description.
    const struct {
        const char* code;
        QStringList expected;
    } cases[] = {
        {"101", {"101|CARRETA FRIGORÍFICA RANDON SR "}},  // owner without carrier: the (+) keeps it
        {"102", {"102|CAMINHÃO BAÚ"}},                    // owner who is also a carrier
        {"103", {}},                                      // out of service
        {"104", {}},                                      // no owner
        {"999", {}},
    };
    // The streamed code tells which case failed, since all of them share this one expectation.
    for (const auto& c : cases)
        EXPECT_EQ(rows(check, {{"veiculo", QString::fromLatin1(c.code)}}), c.expected) << "vehicle " << c.code;
}

TEST_F(ErpConformance, ValueLookupsFindOneValueByKey) {
    const QString employees = QStringLiteral("TALIX_RH.V_FUNCIONARIO_ATIVO");
    const QString vehicles = QStringLiteral("TALIX_FRO.EQUIPAMENTO");
    // The column argument is pasted in as text, so it may be an expression or even two columns, as
    // in "NOME, CODIGO_FUNCIONARIO", which gives "BRUNO LIMA|1003". The lookup itself does not ask
    // whether a vehicle is active: GHI-9012 is found until the caller adds the condition on
    // ATIVO_INATIVO.
    const struct {
        QString statement;
        QString key;
        QStringList expected;
    } cases[] = {
        {buscaValor(employees, "NOME", "CODIGO_FUNCIONARIO"), "1001", {"ANTÔNIO CARLOS"}},
        {buscaValor(employees, "NOME", "CODIGO_FUNCIONARIO"), "1002", {}},  // has left
        {buscaValor(employees, "NOME, CODIGO_FUNCIONARIO", "CODIGO_FUNCIONARIO"), "1003", {"BRUNO LIMA|1003"}},
        {buscaValor("TALIX_VEN.TRANSPORTADORA", "RAZAO_SOCIAL", "SEQUENCIAL_TRANSPORTADORA"), "12", {"EXPRESSO D'OESTE"}},
        {buscaValor(vehicles, kPlateDescription, "NUMERO_PLACA"), "ABC-1234", {"CARRETA FRIGORÍFICA RANDON SR "}},
        {buscaValor(vehicles, kPlateDescription, "NUMERO_PLACA"), "ABC 1234", {"CARRETA FRIGORÍFICA RANDON SR "}},
        {buscaValor(vehicles, kPlateDescription, "NUMERO_PLACA"), "JKL-3456", {"CAMINHÃO"}},
        {buscaValor(vehicles, kPlateDescription, "NUMERO_PLACA"), "ABC-1234 ", {}},  // blanks count
        {buscaValor(vehicles, kPlateDescription, "NUMERO_PLACA"), "abc-1234", {}},   // so does case
        {buscaValor(vehicles, kPlateDescription, "NUMERO_PLACA"), "GHI-9012", {"CARRETA NOMA"}},
        {buscaValor(vehicles, kPlateDescription, "NUMERO_PLACA", "ATIVO_INATIVO = 'A'"), "GHI-9012", {}},
    };
    // The placeholder :1 is bound under the name "1". Keys go in as text even where the key column
    // is a code, such as "1001".
    for (const auto& c : cases)
        EXPECT_EQ(rows(c.statement, {{"1", c.key}}), c.expected) << c.statement.toStdString() << " key " << c.key.toStdString();
}

TEST_F(ErpConformance, DataServicesOfTheSession) {
    // Server clock, read as a date column named as quoted.
    {
        // Prepared by hand because the type of the column is under test, and the row texts used
        // elsewhere do not show it.
        const auto now = conn->prepare(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
        now->execute();
        // An ASSERT rather than an EXPECT: without a row there would be no value to read below.
        ASSERT_TRUE(now->next());
        EXPECT_EQ(now->column(0).name, QStringLiteral("Data"));
        EXPECT_EQ(now->column(0).type, db::ColumnType::Date);
        // SYSDATE carries a wall-clock time without a zone. Relabelling the local wall time as UTC
        // puts both on one scale: at 14:00 in a zone three hours behind UTC the difference is then
        // 0 and not 10800 seconds. The 60 seconds leave room for a slow run.
        const QDateTime local = QDateTime::currentDateTime();
        const QDateTime server = now->value(0).toDateTime();
        EXPECT_LE(std::abs(QDateTime(local.date(), local.time(), Qt::UTC).secsTo(server)), 60);
    }

    const QString nextValue = QStringLiteral("SELECT TALIX_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA.NEXTVAL SEQUENCIAL FROM DUAL");
    // A fresh database starts the sequence at 1 and each run of the statement uses up a number, so
    // a further NEXTVAL placed before this line would shift both expected values.
    const Outcome first = run(nextValue);
    EXPECT_EQ(first.columns, QStringList({"SEQUENCIAL"}));
    EXPECT_EQ(first.rows, QStringList({"1"}));
    EXPECT_EQ(value(nextValue), "2");
    // ORA-02289 is Oracle's code for a sequence that does not exist.
    EXPECT_EQ(oraCode(QStringLiteral("SELECT TALIX_FRO.SQ_NAO_EXISTE.NEXTVAL SEQUENCIAL FROM DUAL")), 2289);

    const QString currentCompany = QStringLiteral("select TALIX.PKG_TALIX.Get_Empresa EMPRESA from dual");
    // This must run before SET_EMPRESA: the company is state of the session, and it is NULL until
    // something sets it.
    const Outcome noCompany = run(currentCompany);
    EXPECT_EQ(noCompany.columns, QStringList({"EMPRESA"}));
    EXPECT_EQ(noCompany.rows, QStringList({"<null>"}));
    exec(QStringLiteral("BEGIN TALIX.PKG_TALIX.SET_EMPRESA(:empresa); END;"), {{"empresa", 2.0}});
    EXPECT_EQ(value(currentCompany), "2");

    const QString companyName = QStringLiteral("select RAZAO_SOCIAL NOME from TALIX_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
    const Outcome name = run(companyName, {{"empresa", 3.0}});
    EXPECT_EQ(name.columns, QStringList({"NOME"}));
    EXPECT_EQ(name.rows, QStringList({"ALFA LOGÍSTICA"}));
    // An unknown company gives no row, so a caller cannot count on having a name to read.
    EXPECT_EQ(rows(companyName, {{"empresa", 99.0}}), QStringList());

    // The alias is quoted because USER is a reserved word in Oracle. ANALISTA is the user name the
    // engine passes when it makes the database.
    const auto user = run(QStringLiteral("select user \"USER\" from dual"));
    EXPECT_EQ(user.columns, QStringList({"USER"}));
    EXPECT_EQ(user.rows, QStringList({"ANALISTA"}));
}

// A plain TEST without the fixture, because the clock offset has to be given when the database is
// made.
TEST(ServerClock, RunsAheadByTheConfiguredOffset) {
    const auto conn = testEngine().freshDatabase(3 * 3600);
    const auto now = conn->prepare(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    now->execute();
    ASSERT_TRUE(now->next());
    const QDateTime local = QDateTime::currentDateTime();
    // secsTo counts from the local time to the server's, so a server that runs ahead gives a
    // positive number, here about 10800. The wrong sign would fail as surely as a missing offset.
    const qint64 ahead = QDateTime(local.date(), local.time(), Qt::UTC).secsTo(now->value(0).toDateTime());
    EXPECT_NEAR(double(ahead), 3 * 3600.0, 60.0);
}

TEST_F(ErpConformance, LogoOfTheSessionsCompanyComesBackWhole) {
    QByteArray logo(4000, '\0');
    // The pattern holds zero bytes and bytes above 127, so a cut at a NUL or a conversion to text
    // would show. Its period of 251 does not line up with blocks of a power of two: byte 251 is 0
    // again, but byte 256 is 5, so blocks of 256 bytes that were swapped or repeated would differ
    // as well. The last byte, 3999, is 234.
    for (int i = 0; i < logo.size(); ++i) logo[i] = char(i % 251);
    exec(QStringLiteral("update talix_fis.empresa set logotipo = :logo where codigo_empresa = 1"), {{"logo", logo}});
    // The query has no bind: the company comes from the session, so its result depends on the
    // SET_EMPRESA that ran before it.
    const QString logoQuery = lines({QStringLiteral("SELECT LOGOTIPO FROM TALIX_FIS.EMPRESA"),
                                     QStringLiteral(" WHERE CODIGO_EMPRESA = TALIX.PKG_TALIX.GET_EMPRESA")});
    // Sets the company, then collects every row, which keeps "no row" (an empty list) apart from
    // "one row with NULL" (a list holding one empty value).
    const auto read = [&](double company) {
        exec(QStringLiteral("BEGIN TALIX.PKG_TALIX.SET_EMPRESA(:empresa); END;"), {{"empresa", company}});
        const auto statement = conn->prepare(logoQuery);
        statement->execute();
        QVariantList values;
        while (statement->next()) values << statement->value(0);
        return values;
    };
    EXPECT_EQ(read(1), QVariantList({logo}));
    EXPECT_EQ(read(2), QVariantList({QVariant()}));  // a company without a logo
    // Code 99 has no company row; the session takes the code, and the query then finds nothing.
    EXPECT_EQ(read(99), QVariantList());
}

TEST_F(ErpConformance, PermissionFlagsReadZeroForNull) {
    const QString flags = QStringLiteral(
        "SELECT NVL(talix.pkg_talix.get_NO_INSERT,0) NO_INSERT, NVL(talix.pkg_talix.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(talix.pkg_talix.get_NO_DELETE,0) NO_DELETE from DUAL");
    const Outcome outcome = run(flags);
    EXPECT_EQ(outcome.columns, QStringList({"NO_INSERT", "NO_UPDATE", "NO_DELETE"}));
    // A flag is not limited to 0 and 1: the 2 comes through NVL unchanged.
    EXPECT_EQ(outcome.rows, QStringList({"1|0|2"}));
    // The flags were already read once in this session, so the zeros that follow also show that
    // the earlier answers are not kept after the rows are gone.
    exec(QStringLiteral("delete talix.permissao_usuario"));
    EXPECT_EQ(rows(flags), QStringList({"0|0|0"}));
}

TEST_F(Conformance, CriteriaQueryGivesNoRowAndFiveTextColumnsOfTheirWidths) {
    // Kept apart from the WHERE clause so that the same select list runs twice: once with a false
    // condition for its column descriptions, once without it for its contents.
    const QStringList criteria{QStringLiteral("select  rpad(' ',2) conector, "),
                               QStringLiteral("           rpad(' ',30) campo,"),
                               QStringLiteral("           rpad(' ',15) operador,"),
                               QStringLiteral("           rpad(' ',40) valor1,"),
                               QStringLiteral("           rpad(' ',40) valor2"),
                               QStringLiteral("    from dual")};
    const auto statement = conn->prepare(lines(criteria + QStringList{QStringLiteral("where 1 = 0")}));
    statement->execute();
    // The columns are described even though there is no row to fetch, so the loop below can still
    // read their types and sizes.
    EXPECT_FALSE(statement->next());
    QStringList columns;
    for (int i = 0; i < statement->columnCount(); ++i) {
        const db::Column column = statement->column(i);
        EXPECT_EQ(column.type, db::ColumnType::Text) << column.name.toStdString();
        // The size follows from the constant length given to RPAD; with no row there is no value
        // it could be measured from.
        columns << QStringLiteral("%1(%2)").arg(column.name).arg(column.size);
    }
    EXPECT_EQ(columns, QStringList({"CONECTOR(2)", "CAMPO(30)", "OPERADOR(15)", "VALOR1(40)", "VALOR2(40)"}));
    // Without the false condition the one row of DUAL shows the blanks.
    EXPECT_EQ(rows(lines(criteria)), QStringList({QStringList({QString(2, u' '), QString(30, u' '), QString(15, u' '),
                                                               QString(40, u' '), QString(40, u' ')})
                                                      .join(u'|')}));
}

TEST_F(Conformance, ErrorMessageFunctionAnswersForEveryErrorText) {
    const QString message = QStringLiteral("select talix.pkg_erro.mensagem_erro(:1) mensagem from dual");
    EXPECT_EQ(run(message, {{"1", QStringLiteral("x")}}).columns, QStringList({"MENSAGEM"}));
    // A text without an Oracle code comes back unchanged.
    EXPECT_EQ(value(message, {{"1", QStringLiteral("Falha de comunicação")}}), QStringLiteral("Falha de comunicação"));
    const QString unique = QStringLiteral("ORA-00001: unique constraint (TALIX_FIS.EMPRESA.CODIGO_EMPRESA) violated");
    const QString shown = value(message, {{"1", unique}});
    EXPECT_NE(shown, unique);  // the database has a text of its own for the user
    // The exact wording is left open. The check on '<' rules out the "<null>" marker that value()
    // gives for a NULL, and the message must not be empty.
    EXPECT_FALSE(shown.startsWith(u'<') || shown.isEmpty()) << shown.toStdString();
    EXPECT_EQ(value(message, {{"1", QVariant()}}), "<null>");
}

TEST_F(ErpConformance, AccountingBlocksRecordListAndClearInconsistencies) {
    // The later date is inserted first, so the listing below comes out in the expected order
    // through its ORDER BY and not by the order of insertion.
    exec(QStringLiteral("insert into talix_fis.inconsistencia_pendente values (1, to_date('05/03/2024', 'DD/MM/YYYY'), "
                        "10, 'NF', 'DOC-1', 'Conta sem plano')"));
    exec(QStringLiteral("insert into talix_fis.inconsistencia_pendente values (1, to_date('04/03/2024', 'DD/MM/YYYY'), "
                        "11, 'CT', 'DOC-2', rpad('X', 300, 'X'))"));
    // The pieces are joined without line breaks, so the two blanks that open the second piece are
    // what separates BEGIN from the package name.
    exec(QStringLiteral("BEGIN") + QStringLiteral("  TALIX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;") +
         QStringLiteral("END;"));

    // The listing returns the error text twice: whole through i.*, and cut to 250 characters under
    // the alias. The 300 X's of DOC-2 show the difference, while the short text of DOC-1 is the
    // same in both columns.
    const QString inconsistencies = lines({QStringLiteral("select i.*,"),
                                           QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
                                           QStringLiteral("  from talix_fis.inconsistencia_contabilizacao i"),
                                           QStringLiteral("order by i.data,"), QStringLiteral("         i.especie")});
    const Outcome listed = run(inconsistencies);
    EXPECT_EQ(listed.columns, QStringList({"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO",
                                           "DESCRICAO"}));
    EXPECT_EQ(listed.rows, QStringList({"1|04/03/2024 00:00:00|11|CT|DOC-2|" + QString(300, u'X') + u'|' +
                                            QString(250, u'X'),
                                        "1|05/03/2024 00:00:00|10|NF|DOC-1|Conta sem plano|Conta sem plano"}));

    // The DELETE within the block empties the table of recorded inconsistencies; the count
    // afterwards checks that the pending ones are gone too, so a later run does not start from
    // these rows.
    exec(QStringLiteral("BEGIN") + QStringLiteral("  TALIX_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;") +
         QStringLiteral("  DELETE TALIX_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;"));
    EXPECT_EQ(rows(inconsistencies), QStringList());
    EXPECT_EQ(rows(QStringLiteral("select count(*) from talix_fis.inconsistencia_pendente")), QStringList({"0"}));
}

TEST_F(Conformance, SessionHandOffRowsAreReadInOrderAndConsumed) {
    // The rows are inserted out of the order of their numbers. The last two probe the pattern: one
    // has the marker inside the name instead of at its start, the other has it in lower case.
    script(QStringLiteral(R"(
insert into talix.talix_session values ('*BDE*LANGUAGE', '2', 2);
insert into talix.talix_session values ('*BDE*DEFAULT COMPANY', '12', 1);
insert into talix.talix_session values ('*BDE*EMPTY', '', 3);
insert into talix.talix_session values ('X*BDE*Y', 'a', 0);
insert into talix.talix_session values ('*bde*LOWER', 'b', 4);
)"));
    // In LIKE the asterisk is an ordinary character and % is the wildcard, so the pattern asks for
    // names that begin with *BDE*. The empty string comes back as NULL, as Oracle stores it.
    const Outcome handOff = run(QStringLiteral("select * from talix.talix_session where name like '*BDE*%' order by n_value"));
    EXPECT_EQ(handOff.columns, QStringList({"NAME", "C_VALUE", "N_VALUE"}));
    EXPECT_EQ(handOff.rows, QStringList({"*BDE*DEFAULT COMPANY|12|1", "*BDE*LANGUAGE|2|2", "*BDE*EMPTY|<null>|3"}));
    // The delete must use the same pattern as the read: a wider one would remove rows that were
    // not handed over, a narrower one would leave rows to be read again.
    exec(QStringLiteral("delete talix.talix_session where name like '*BDE*%'"));
    EXPECT_EQ(rows(QStringLiteral("select name from talix.talix_session order by name")),
              QStringList({"*bde*LOWER", "X*BDE*Y"}));
}

TEST_F(Conformance, ConnectionSetUpStatementsEnableTheRoleSwitchLanguageAndSetTheCompany) {
    const QString password = QStringLiteral("K7D6J8S2N9X7D0Y8K5A6O1U6F3F7X");
    // The wrong password below is built from the first 28 characters plus another last one, which
    // relies on this length. It differs in the final character alone, so a comparison that stops
    // early would accept it.
    ASSERT_EQ(password.size(), 29);
    testEngine().setRolePassword(*conn, QStringLiteral("TALIX_USER"), password);

    const Outcome wrong = run(QStringLiteral("SET ROLE TALIX_USER IDENTIFIED BY ") + password.left(28) + u'X');
    // ORA-01979 is Oracle's code for a missing or invalid role password.
    EXPECT_EQ(wrong.oraCode, 1979);
    // The password is part of the statement text, so an error that quoted the statement would
    // reveal it. The first 20 characters are enough to notice that.
    EXPECT_FALSE(wrong.error.contains(password.left(20))) << wrong.error.toStdString();
    EXPECT_FALSE(testEngine().roleEnabled(*conn, QStringLiteral("TALIX_USER")));

    exec(QStringLiteral("SET ROLE TALIX_USER IDENTIFIED BY ") + password);
    EXPECT_TRUE(testEngine().roleEnabled(*conn, QStringLiteral("TALIX_USER")));

    // Taken before the language switch as the baseline: joining a number to a text converts it
    // with the session's decimal sign, a point at first and a comma after SET_NLS_PARAMETERS. The
    // second probe, .5, also shows that no leading zero is added.
    EXPECT_EQ(value(QStringLiteral("select 'T=' || 2.5 from dual")), "T=2.5");
    exec(QStringLiteral("BEGIN TALIX.SET_NLS_PARAMETERS; END;"));
    EXPECT_EQ(value(QStringLiteral("select 'T=' || .5 from dual")), "T=,5");
    EXPECT_EQ(value(QStringLiteral("select 2.5 from dual")), "2.5");  // a number stays a number

    exec(QStringLiteral("BEGIN TALIX.PKG_TALIX.SET_EMPRESA(:empresa); END;"), {{"empresa", 12.0}});
    EXPECT_EQ(value(QStringLiteral("select TALIX.PKG_TALIX.Get_Empresa EMPRESA from dual")), "12");
}
