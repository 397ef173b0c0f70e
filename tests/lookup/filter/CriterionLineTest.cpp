// The WHERE line of one criterion, against the fields of the form tests' vehicle query:
// CODIGO and CAPACIDADE numbers, PLACA and DESCRICAO texts, DATA_CADASTRO a date.
#include "forms/support/FormsDatabase.h"
#include "lookup/FilterCriteria.h"
#include "platform/dataset/TQuery.h"
#include "support/FormatSettingsScope.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

class CriterionLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        vehicles.setDatabaseName(QStringLiteral("Data_Base"));
        vehicles.SQL().setText(FormsDatabase::VehicleQuery);
        vehicles.Open();
    }

    QString Line(const FilterCriterion& criterion, bool first = true) {
        return CriterionLine(criterion, first, vehicles);
    }

    FormatSettingsScope brazilian;
    FormsDatabase db;
    TQuery vehicles;
};

TEST_F(CriterionLineTest, EachOperatorGivesItsSqlAndTheValueAsALiteralOfTheFieldsType) {
    const struct {
        FilterCriterion criterion;
        bool first;
        const char* line;
    } cases[] = {
        {{"E", "PLACA", "CONTENDO", "ABC", ""}, true, R"(  "PLACA" LIKE '%ABC%')"},
        {{"E", "PLACA", "INICIADO", "ABC", ""}, false, R"(AND  "PLACA" LIKE 'ABC%')"},
        {{"OU", "PLACA", "FINALIZADO", "123", ""}, false, R"(OR  "PLACA" LIKE '%123')"},
        {{"OU", "DESCRICAO", "NULO", "ignored", "ignored"}, false, R"(OR  "DESCRICAO" IS NULL )"},
        {{"E", "PLACA", "IGUAL", "O'Brien", ""}, true, R"(  "PLACA" = 'O''Brien')"},
        {{"E", "PLACA", "DIFERENTE", " \t ABC\r\n ", ""}, true, R"(  "PLACA" <> 'ABC')"},
        {{"E", " CODIGO ", "MAIOR", "10", ""}, true, R"(  "CODIGO" > 10)"},
        {{"E", "CODIGO", "MAIOR IGUAL", " -2.5 ", ""}, true, R"(  "CODIGO" >= -2.5)"},
        {{"E", "CAPACIDADE", "MENOR", "+7", ""}, true, R"(  "CAPACIDADE" < +7)"},
        {{"E", "CAPACIDADE", "MENOR IGUAL", "0.75", ""}, true, R"(  "CAPACIDADE" <= 0.75)"},
        {{"E", "CODIGO", "ENTRE", "1", "3"}, true, R"(  "CODIGO" BETWEEN 1 AND 3)"},
        {{"E", "DATA_CADASTRO", "ENTRE", "01/01/2026", "31/3/2026"}, false,
         R"(AND  "DATA_CADASTRO" BETWEEN TO_DATE('01/01/2026', 'DD-MM-YYYY') AND TO_DATE('31/03/2026', 'DD-MM-YYYY'))"},
        {{"E", "DATA_CADASTRO", "IGUAL", "2/1/2026", ""}, true, R"(  "DATA_CADASTRO" = TO_DATE('02/01/2026', 'DD-MM-YYYY'))"},
        {{"E", "CODIGO", "DENTRO", " 1, 2 ,3 ", ""}, true, R"(  "CODIGO" IN (1, 2 ,3))"},
        {{"E", "PLACA", "DENTRO", "'ABC1D23','it''s', 4.5", ""}, true, R"(  "PLACA" IN ('ABC1D23','it''s', 4.5))"},
        // the user's own % and _ are found as typed
        {{"E", "DESCRICAO", "CONTENDO", "50%_a\\b", ""}, true, R"(  "DESCRICAO" LIKE '%50\%\_a\\b%' ESCAPE '\')"},
        {{"E", "DESCRICAO", "IGUAL", "50%_a", ""}, true, R"(  "DESCRICAO" = '50%_a')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Line(c.criterion, c.first), QString::fromUtf8(c.line));
    }
}

TEST_F(CriterionLineTest, DatesAreReadInTheUsersFormatAndWrittenWithTheUsersSeparator) {
    const FormatSettingsScope american(u'.', u',', u'-', QStringLiteral("mm/dd/yyyy"));
    EXPECT_EQ(Line({"E", "DATA_CADASTRO", "IGUAL", "3-15-2026", ""}),
              R"(  "DATA_CADASTRO" = TO_DATE('15-03-2026', 'DD-MM-YYYY'))");
    const FormatSettingsScope quoteSeparated(u',', u'.', u'\'');
    EXPECT_EQ(Line({"E", "DATA_CADASTRO", "IGUAL", "15'03'2026", ""}),
              R"(  "DATA_CADASTRO" = TO_DATE('15''03''2026', 'DD-MM-YYYY'))")
        << "even a quote as the date separator cannot end the literal";
}

TEST_F(CriterionLineTest, NumbersListsConnectorsOperatorsAndValuesOfAnotherFormAreRefused) {
    const struct {
        FilterCriterion criterion;
        bool first;
    } cases[] = {
        {{"E", "CODIGO", "IGUAL", "abc", ""}, true},
        {{"E", "CODIGO", "IGUAL", "1 OR 1=1", ""}, true},
        {{"E", "CODIGO", "IGUAL", "1); DROP TABLE TALIX.DEMO_VIAGEM; --", ""}, true},
        {{"E", "CODIGO", "IGUAL", "", ""}, true},
        {{"E", "CODIGO", "IGUAL", "1.", ""}, true},
        {{"E", "CODIGO", "IGUAL", ".5", ""}, true},
        {{"E", "CODIGO", "IGUAL", "1e5", ""}, true},
        {{"E", "CODIGO", "IGUAL", "1,5", ""}, true},
        {{"E", "CODIGO", "IGUAL", "\u0661", ""}, true},  // an Arabic-Indic digit
        {{"E", "CODIGO", "ENTRE", "1", "2 OR 1=1"}, true},
        {{"E", "CODIGO", "CONTENDO", "1", ""}, true},
        {{"E", "CODIGO", "DENTRO", "1); DELETE FROM TALIX.DEMO_VIAGEM; --", ""}, true},
        {{"E", "CODIGO", "DENTRO", "'a'); DROP TABLE TALIX.DEMO_VIAGEM; --('b'", ""}, true},
        {{"E", "CODIGO", "DENTRO", "1,,2", ""}, true},
        {{"E", "CODIGO", "DENTRO", "1,", ""}, true},
        {{"E", "CODIGO", "DENTRO", "'open", ""}, true},
        {{"E", "CODIGO", "DENTRO", "", ""}, true},
        {{"E", "PLACA", "IGUAL", "AB\nC", ""}, true},
        {{"E", "PLACA", "IGUAL", QStringLiteral("AB") + QChar(0) + u'C', ""}, true},
        {{"E", "PLACA", "CONTENDO", "x\r\n/* Clausula ORDER BY */\r\nUNION SELECT 1 FROM DUAL --", ""}, true},
        {{"E", "PLACA", "IGUAL", "/* Clausula ORDER BY */", ""}, true},
        {{"E", "PLACA", "IGUAL", "a /* Clausula WHERE */", ""}, true},
        {{"X", "PLACA", "IGUAL", "A", ""}, false},
        {{"", "PLACA", "IGUAL", "A", ""}, false},
        {{"E", "PLACA", "LIKE", "A", ""}, true},
        {{"E", "PLACA", "", "A", ""}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.criterion.Operador + u' ' + c.criterion.Valor1 + u' ' + c.criterion.Valor2).toStdString());
        EXPECT_THROW(Line(c.criterion, c.first), ERefusedCriterion);
    }
}

TEST_F(CriterionLineTest, ADateValueThatIsNoDateIsADateErrorLikePatternsIncluded) {
    const FilterCriterion cases[] = {
        {"E", "DATA_CADASTRO", "INICIADO", "01/01/2026", ""},
        {"E", "DATA_CADASTRO", "CONTENDO", "01/01/2026", ""},
        {"E", "DATA_CADASTRO", "IGUAL", "31/02/2026", ""},
        {"E", "DATA_CADASTRO", "IGUAL", "01/01/2026'); DROP TABLE TALIX.DEMO_VIAGEM; --", ""},
        {"E", "DATA_CADASTRO", "ENTRE", "01/01/2026", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.Operador + u' ' + c.Valor1).toStdString());
        EXPECT_THROW(Line(c), EInvalidCriterionDate);
    }
}

TEST_F(CriterionLineTest, AFieldTheQueryLacksIsTheDataSetsError) {
    EXPECT_THROW(Line({"E", "NAO_EXISTE", "IGUAL", "1", ""}), EDatabaseError);
}

TEST_F(CriterionLineTest, AFieldIsQuotedExactlyAsTheQueryNamesItAndFindsItsRows) {
    vehicles.SQL().setText(QStringLiteral("SELECT * FROM (SELECT PLACA \"Placa do veículo\" FROM TALIX.DEMO_VEICULO)"));
    vehicles.Open();
    const QString line = Line({"E", "Placa do veículo", "IGUAL", "DEF4G56", ""});
    EXPECT_EQ(line, QStringLiteral("  \"Placa do veículo\" = 'DEF4G56'"));
    vehicles.SQL().Add(QStringLiteral("WHERE ") + line);
    vehicles.Open();
    EXPECT_EQ(vehicles.RecordCount(), 1);
}

// The database allows no double quote in a name; should a field still carry one, it stays
// inside the one identifier.
TEST(CriterionFieldNameTest, ADoubleQuoteInAFieldNameIsDoubled) {
    class OneField : public TDataSet {
    protected:
        QList<db::Column> OpenCursor() override { return {{QStringLiteral("A\" OR \"B"), db::ColumnType::Text}}; }
        bool FetchRow(QList<QVariant>&) override { return false; }
        void CloseCursor() override {}
    } table;
    table.Open();
    EXPECT_EQ(CriterionLine({"E", "A\" OR \"B", "IGUAL", "x", ""}, true, table), R"(  "A"" OR ""B" = 'x')");
}

}  // namespace
