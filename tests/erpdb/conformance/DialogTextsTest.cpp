// Statements the dialogs write at run time: a caller's pick-list wrapped as an inline
// view with a search line and a sort line, and a browse query with the criteria of the
// filter dialog and its trial run.
#include "ConformanceFixture.h"

using namespace conformance;

namespace {

const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
const QString kOrderMarker = QStringLiteral("/* Clausula ORDER BY */");

// The pick-list dialog's layout: the caller's statement as one line inside an inline
// view, then the marker lines, each followed by its optional clause.
QString pickList(const QString& caller, const QString& where, const QString& orderBy) {
    QStringList text{QStringLiteral("SELECT * FROM ("), caller, QStringLiteral(")"), kWhereMarker};
    if (!where.isEmpty()) text << where;
    text << kOrderMarker;
    if (!orderBy.isEmpty()) text << orderBy;
    return lines(text);
}

const QString kVehicles = QStringLiteral(
    "select /*PRG#9113*/ e.codigo_equipamento \"Código\",                                             "
    "substr(talix_fro.descricao_equipamento(e.codigo_equipamento),01,30) \"Descrição\",        "
    "e.numero_placa \"Placa\" ,                                                                "
    "decode(e.situacao_bloqueio, 'D', 'Desbloqueado', 'Bloqueado') \"Situação\"     from talix_fro.equipamento e  "
    "                                                         where e.data_baixa is null                       "
    "                                        order by e.codigo_equipamento");
const QString kPlates = QStringLiteral(
    "SELECT DISTINCT        REPLACE(E.NUMERO_PLACA, '-', ' ') \"Placa\",       "
    "SUBSTR(TALIX_FRO.DESCRICAO_EQUIPAMENTO(e.codigo_equipamento),1,30) \"Descrição\" FROM TALIX_FRO.equipamento "
    "e, talix_ven.parametro_equipamento p, talix_rh.funcionario f WHERE e.codigo_equipamento = "
    "p.codigo_equipamento (+)   AND p.codigo_motorista = f.codigo_funcionario (+)   AND e.ATIVO_INATIVO = 'A'");
const QString kDrivers = QStringLiteral(
    "SELECT FUN.CODIGO_FUNCIONARIO \"Código\",        FUN.NOME \"Nome\"                    FROM "
    "TALIX_RH.V_FUNCIONARIO_ATIVO FUN          ORDER BY NOME ");
const QString kCarriers = QStringLiteral(
    "SELECT T.SEQUENCIAL_TRANSPORTADORA \"Código\" ,           T.RAZAO_SOCIAL \"Razão Social\" ,                 "
    "T.CGC  \"CNPJ\"                              FROM TALIX_VEN.TRANSPORTADORA T                 order by "
    "T.RAZAO_SOCIAL                       ");

// The browse query the filter dialog works on, and what it makes of a list of
// criterion lines: the WHERE section between the markers, the ORDER BY kept after it.
const QStringList kBrowseHead{QStringLiteral("select e.codigo_equipamento, e.numero_placa, e.descricao, e.data_baixa"),
                              QStringLiteral("  from talix_fro.equipamento e")};
const QStringList kBrowseTail{kOrderMarker, QStringLiteral("ORDER BY \"CODIGO_EQUIPAMENTO\"")};

QStringList whereSection(const QStringList& criteria) {
    return QStringList{kWhereMarker, QStringLiteral("WHERE ")} + criteria;
}

QString filtered(const QStringList& criteria) { return lines(kBrowseHead + whereSection(criteria) + kBrowseTail); }

// The trial run: the head alone with a condition that costs no row.
QString trial(const QStringList& criteria) {
    if (criteria.isEmpty()) return lines(kBrowseHead + QStringList{QStringLiteral("WHERE 1 = 0")});
    return lines(kBrowseHead + whereSection(criteria) + QStringList{QStringLiteral("AND 1 = 0")});
}

// The first cell of every row.
QStringList firstCells(const QStringList& rows) {
    QStringList cells;
    for (const QString& row : rows) cells << row.section(u'|', 0, 0);
    return cells;
}

}  // namespace

TEST_F(ErpConformance, PickListSearchesAndSortsTheCallersStatementByItsQuotedNames) {
    const struct {
        const char* what;
        QString statement;
        QStringList expected;
    } cases[] = {
        {"all rows, the caller's own ORDER BY inside the view", pickList(kVehicles, {}, {}),
         {"101", "102", "104", "105", "106"}},
        {"contains, upper-case mode", pickList(kPlates, "WHERE Upper(\"Descrição\") LIKE '%CAMINHÃO%' ", "ORDER BY \"Placa\""),
         {"DEF5678", "JKL 3456"}},
        {"contains, lower-case mode: accented letters fold too",
         pickList(kVehicles, "WHERE Lower(\"Descrição\") LIKE '%frigorífica%' ", "ORDER BY \"Código\""), {"101", "106"}},
        {"identical mode, equal", pickList(kVehicles, "WHERE \"Placa\" = 'ABC-1234' ", {}), {"101"}},
        {"identical mode is case-sensitive", pickList(kVehicles, "WHERE \"Situação\" LIKE 'blo%' ", {}), {}},
        {"starts with", pickList(kVehicles, "WHERE \"Situação\" LIKE 'Blo%' ", {}), {"105"}},
        {"ends with", pickList(kPlates, "WHERE Upper(\"Placa\") LIKE '%1234' ", {}), {"ABC 1234"}},
        {"a number column against a quoted word", pickList(kVehicles, "WHERE \"Código\" >= '104' ", "ORDER BY \"Código\""),
         {"104", "105", "106"}},
        {"a number column searched as text", pickList(kVehicles, "WHERE Upper(\"Código\") LIKE '%05%' ", {}), {"105"}},
        {"a doubled quote in the word", pickList(kCarriers, "WHERE Upper(\"Razão Social\") LIKE '%D''OESTE%' ", {}),
         {"12"}},
        {"the dialog's order replaces the caller's, the search stays",
         pickList(kCarriers, "WHERE Upper(\"Razão Social\") LIKE '%T%' ", "ORDER BY \"Código\""), {"11", "12"}},
        {"search on a view", pickList(kDrivers, "WHERE Upper(\"Nome\") LIKE '%LIMA%' ", {}), {"1003"}},
        {"title click on a quoted name with blanks", pickList(kCarriers, {}, "ORDER BY \"Razão Social\""), {"12", "11"}},
        {"title click on a number column", pickList(kCarriers, {}, "ORDER BY \"Código\""), {"11", "12"}},
        {"empty values sort last", pickList(kCarriers, {}, "ORDER BY \"CNPJ\""), {"11", "12"}},
    };
    for (const auto& c : cases) EXPECT_EQ(firstCells(rows(c.statement)), c.expected) << c.what;
}

TEST_F(ErpConformance, PickListStatementOfCallerWithoutItsOwnOrderGetsTheDialogsOrder) {
    EXPECT_EQ(rows(pickList(kPlates, {}, "ORDER BY \"Placa\"")),
              QStringList({"ABC 1234|CARRETA FRIGORÍFICA RANDON SR ", "DEF5678|CAMINHÃO BAÚ", "JKL 3456|CAMINHÃO",
                           "MNO 7890|CARRETA RANDON"}));
}

TEST_F(ErpConformance, FilterCriteriaNarrowTheBrowseQuery) {
    const struct {
        const char* what;
        QStringList criteria;
        QStringList expected;
    } cases[] = {
        {"contains", {"  \"NUMERO_PLACA\" LIKE '%ABC%' "}, {"101", "106"}},
        {"starts with", {"  \"NUMERO_PLACA\" LIKE 'ABC-%' "}, {"101"}},
        {"ends with", {"  \"NUMERO_PLACA\" LIKE '%1234' "}, {"101", "106"}},
        {"LIKE tells case apart", {"  \"DESCRICAO\" LIKE '%ã%' "}, {}},
        {"LIKE on an accented capital", {"  \"DESCRICAO\" LIKE '%Ã%' "}, {"102", "104"}},
        {"different and at most", {"  \"CODIGO_EQUIPAMENTO\" <> 101 ", "AND  \"CODIGO_EQUIPAMENTO\" <= 103 "},
         {"102", "103"}},
        {"greater and at least", {"  \"CODIGO_EQUIPAMENTO\" > 104 ", "AND  \"CODIGO_EQUIPAMENTO\" >= 105 "}, {"105", "106"}},
        {"between numbers", {"  \"CODIGO_EQUIPAMENTO\" BETWEEN 102 AND 104 "}, {"102", "103", "104"}},
        {"in a list of numbers", {"  \"CODIGO_EQUIPAMENTO\" IN (101, 105) "}, {"101", "105"}},
        {"in a list of texts", {"  \"NUMERO_PLACA\" IN ('DEF5678' , 'O''BRIEN') "}, {"102"}},
        {"a quote inside a literal is found as typed", {"  \"NUMERO_PLACA\" = 'O''BRIEN' "}, {}},
        {"is null", {"  \"DATA_BAIXA\" IS NULL ", "AND  \"CODIGO_EQUIPAMENTO\" < 104 "}, {"101", "102"}},
        {"a date as the dialog writes it",
         {"  \"DATA_BAIXA\" = TO_DATE('15/03/2023', 'DD-MM-YYYY')"}, {"103"}},
        {"between two dates",
         {"  \"DATA_BAIXA\" BETWEEN TO_DATE('01/03/2023', 'DD-MM-YYYY') AND TO_DATE('31/03/2023', 'DD-MM-YYYY')"},
         {"103"}},
        {"OR rows", {"  \"CODIGO_EQUIPAMENTO\" = 101 ", "OR  \"CODIGO_EQUIPAMENTO\" = 104 "}, {"101", "104"}},
        // Lines are joined without parentheses: AND binds before OR.
        {"AND before OR",
         {"  \"CODIGO_EQUIPAMENTO\" = 101 ", "OR  \"CODIGO_EQUIPAMENTO\" = 102 ", "AND  \"NUMERO_PLACA\" = 'X' "},
         {"101"}},
    };
    for (const auto& c : cases) EXPECT_EQ(firstCells(rows(filtered(c.criteria))), c.expected) << c.what;
}

TEST_F(ErpConformance, FilterTrialRunChecksTheStatementWithoutRows) {
    EXPECT_EQ(rows(trial({})), QStringList());
    EXPECT_EQ(rows(trial({"  \"NUMERO_PLACA\" LIKE '%ABC%' ", "AND  \"DATA_BAIXA\" IS NULL "})), QStringList());
    // The false condition joins only the last criterion line, so a trial with OR rows
    // still finds the rows of the terms before it.
    EXPECT_EQ(firstCells(rows(trial({"  \"CODIGO_EQUIPAMENTO\" = 101 ", "OR  \"CODIGO_EQUIPAMENTO\" = 102 "}))),
              QStringList({"101"}));

    // What the trial must refuse.
    EXPECT_EQ(oraCode(trial({"  \"PLACA\" = 'X' "})), 904);            // not a column of the statement
    EXPECT_EQ(oraCode(trial({"  \"numero_placa\" = 'X' "})), 904);     // a quoted name keeps its case
    EXPECT_NE(oraCode(trial({"  \"CODIGO_EQUIPAMENTO\" = 12a "})), 0);  // not a number
    EXPECT_NE(oraCode(trial({"  \"CODIGO_EQUIPAMENTO\" IN (1, 'a' "})), 0);
    EXPECT_EQ(oraCode(filtered({"  \"CODIGO_EQUIPAMENTO\" = 'abc' "})), 1722);
}

TEST_F(ErpConformance, FilterCannotNameASelectListAliasOfItsOwnStatement) {
    // An alias is a name of the result, not of the rows the WHERE clause reads.
    const QString aliased = lines({QStringLiteral("select e.numero_placa placa from talix_fro.equipamento e"),
                                   kWhereMarker, QStringLiteral("WHERE "), QStringLiteral("  \"PLACA\" = 'DEF5678' "),
                                   kOrderMarker});
    EXPECT_EQ(oraCode(aliased), 904);
}
