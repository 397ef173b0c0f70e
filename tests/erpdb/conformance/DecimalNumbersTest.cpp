// NUMBER is decimal: arithmetic, sums, rounding and the number-to-text forms give Oracle's
// decimal answer, never the binary one. Each row is a statement and what an Oracle server
// answers; the last table holds the cases where the engine, by its own rule, stops short.
#include "ConformanceFixture.h"

using namespace conformance;

namespace {

struct Case {
    QString statement;
    QString expected;  // a value as cell() writes it, or the ORA code of the failure
};

}  // namespace

class DecimalNumbers : public Conformance {
protected:
    QString answer(const QString& statement) {
        const Outcome outcome = run(statement);
        if (outcome.oraCode) return QStringLiteral("ORA-%1").arg(outcome.oraCode, 5, 10, QLatin1Char('0'));
        return outcome.rows.value(0, QStringLiteral("<no row>"));
    }

    void expectAll(std::initializer_list<Case> cases) {
        for (const Case& c : cases) EXPECT_EQ(answer(c.statement), c.expected) << c.statement.left(120).toStdString();
    }
};

TEST_F(DecimalNumbers, SumsDifferencesAndProductsAreDecimal) {
    expectAll({
        {"select 4.6 - 4.5 from dual", ".1"},
        {"select 4.5 - 4.6 from dual", "-.1"},
        {"select -(4.5 - 4.6) from dual", ".1"},
        {"select 0.1 + 0.2 from dual", ".3"},
        {"select -18.5 - -18.6 from dual", ".1"},
        {"select 1.1 * 1.1 from dual", "1.21"},
        {"select 0.29 * 100 from dual", "29"},
        {"select '4.6' - '4.5' from dual", ".1"},
        // fifteen significant digits, either side of the decimal point
        {"select 10000000000000.1 - 10000000000000 from dual", ".1"},
        {"select 99999999999999.9 + 0.1 from dual", "100000000000000"},
        {"select 0.00000000000001 + 0.1 from dual", ".10000000000001"},
        {"select 123456789.123456 * 1000000 from dual", "123456789123456"},
        // whole numbers exact across 64 bits
        {"select 999999999999999 + 1 from dual", "1000000000000000"},
        {"select 9223372036854775806 + 1 from dual", "9223372036854775807"},
        {"select -9223372036854775807 - 1 from dual", "-9223372036854775808"},
        {"select 4611686018427387903 * 2 + 1 from dual", "9223372036854775807"},
        // past 64 bits, a value of few digits stays exact
        {"select to_char(5000000000000000000 + 5000000000000000000) from dual", "10000000000000000000"},
        {"select to_char(3037000500 * 3037000500) from dual", "9223372037000250000"},
        {"select 1 + null from dual", "<null>"},
        {"select -null from dual", "<null>"},
        {"select 'x' + 1 from dual", "ORA-01722"},
    });
}

// A run of terms at one level is as long as the statement makes it; each is worked out
// left to right as the short forms are.
TEST_F(DecimalNumbers, LongRunsOfTermsAtOneLevel) {
    const auto run = [](const QString& first, const QString& separator, const QString& term, int count) {
        QString text = QStringLiteral("select ") + first;
        for (int i = 1; i < count; ++i)
            text += separator + term.arg(i);
        return text + QStringLiteral(" from dual");
    };
    expectAll({
        {run("1", " + ", "1", 1000), "1000"},
        {run("0", " - ", "0.1", 1000), "-99.9"},
        {run("0", " + ", "%1 - 0.5", 500), "124500.5"},
        {run("1", " * ", "2", 60), "576460752303423488"},
        {run("1", " + ", "null", 40), "<null>"},
        {run("9223372036854775800", " + ", "1", 8), "9223372036854775807"},
        {"select 9223372036854775807 - 1 - -1 from dual", "9223372036854775807"},
        {"select 1 - 2 * 3 * 4 - 5 / 2 * 2 - (6 - 7 - 8) from dual", "-19"},
    });
}

TEST_F(DecimalNumbers, AggregatesAddExactly) {
    expectAll({
        {"select sum(v) from (select 0.1 v from dual union all select 0.2 from dual union all select 0.3 from dual)",
         ".6"},
        {"select avg(v) from (select 4.6 v from dual union all select -4.5 from dual)", ".05"},
        {"select avg(v) from (select 1 v from dual union all select 2 from dual)", "1.5"},
        {"select sum(v) from (select -9223372036854775807 v from dual union all select -1 from dual)",
         "-9223372036854775808"},
        {"select sum(v) from (select 9223372036854775807 v from dual union all select 0.5 from dual"
         " union all select -0.5 from dual union all select -7 from dual)",
         "9223372036854775800"},
        {"select sum(v), avg(v) from (select null v from dual)", "<null>|<null>"},
        {"select sum(distinct v) from (select 0.1 v from dual union all select 0.1 from dual)", ".1"},
        {"select sum(v) from (select '0.1' v from dual union all select 'y' from dual)", "ORA-01722"},
    });
}

TEST_F(DecimalNumbers, DivisionRoundingAndNumberTexts) {
    expectAll({
        {"select 7 / 2 from dual", "3.5"},
        {"select 0.3 / 0.1 from dual", "3"},
        {"select -6 / 4 from dual", "-1.5"},
        {"select 1 / 8 from dual", ".125"},
        {"select 1 / 0 from dual", "ORA-01476"},
        {"select round(2.675, 2) from dual", "2.68"},
        {"select round(-2.675, 2) from dual", "-2.68"},
        {"select round(1.005, 2) from dual", "1.01"},
        {"select trunc(4.6 - 4.5, 1) from dual", ".1"},
        {"select round(4.6 - 4.5, 0) from dual", "0"},
        {"select to_char(4.6 - 4.5) from dual", ".1"},
        {"select to_char(4.6 - 4.5, 'FM990D00') from dual", "0.10"},
        {"select 'Variação: ' || (4.6 - 4.5) || ' ºC' from dual", "Variação: .1 ºC"},
        // date arithmetic stays on day numbers
        {"select to_char(to_date('01/01/2024', 'DD/MM/YYYY') + 1.5, 'DD/MM HH24:MI') from dual", "02/01 12:00"},
        {"select to_date('03/01/2024', 'DD/MM/YYYY') - to_date('01/01/2024', 'DD/MM/YYYY') from dual", "2"},
    });
}

// Oracle holds 38 digits, and so does the shared server; the embedded engine holds whole
// numbers within 64 bits and anything else to 15 significant digits (docs/ARCHITECTURE.md).
// Where Oracle's answer needs more, the embedded engine rounds a fraction and refuses a whole
// part it would have to make up; the server's text of the number is Oracle's.
TEST_F(DecimalNumbers, WhereTheEmbeddedEngineStopsShortOfOracle) {
    const struct {
        const char* value;
        const char* from;
        const char* oracle;
        const char* embedded;
    } cases[] = {
        {"1 / 3", "dual", ".3333333333333333333333333333333333333333", ".333333333333333"},
        {"2 / 3", "dual", ".6666666666666666666666666666666666666667", ".666666666666667"},
        {"1.23456789 * 9.87654321", "dual", "12.1932631112635269", "12.1932631112635"},
        {"9223372036854775807 + 1", "dual", "9223372036854775808", "ORA-01426"},
        {"-(-9223372036854775807 - 1)", "dual", "9223372036854775808", "ORA-01426"},
        {"sum(v)", "(select 9223372036854775807 v from dual union all select 1 from dual)", "9223372036854775808",
         "ORA-01426"},
        {"123456789012345678 + 0.5", "dual", "123456789012345678.5", "ORA-01426"},
    };
    const bool oracleDigits = testEngine().holdsOracleDigits();
    for (const auto& c : cases) {
        const QString text = QStringLiteral("select to_char(%1) from %2").arg(QLatin1String(c.value), QLatin1String(c.from));
        EXPECT_EQ(answer(text), QString::fromUtf8(oracleDigits ? c.oracle : c.embedded)) << text.toStdString();
    }
}
