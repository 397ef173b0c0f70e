#include "FunctionsFixture.h"

namespace {

using NumberText = FunctionsTest;

TEST_F(NumberText, DefaultFormHasNoLeadingZeroAndNoTrailingZeros) {
    expectAll({
        {"ora_num_text(0.5)", ".5"},
        {"ora_num_text(-0.5)", "-.5"},
        {"ora_num_text(7)", "7"},
        {"ora_num_text(-12)", "-12"},
        {"ora_num_text(7.0)", "7"},
        {"ora_num_text(-1.25)", "-1.25"},
        {"ora_num_text(1.50)", "1.5"},
        {"ora_num_text(0)", "0"},
        {"ora_num_text(-0.0)", "0"},
        {"ora_num_text(0.05)", ".05"},
        {"ora_num_text(1250.0)", "1250"},
        // Doubles print at 15 significant digits, as the decimal NUMBER would hold them.
        {"ora_num_text(0.1 + 0.2)", ".3"},
        {"ora_num_text(1 / 3.0)", ".333333333333333"},
        {"ora_num_text(-17.5 - -18)", ".5"},
        // Integers stay exact.
        {"ora_num_text(123456789012345678)", "123456789012345678"},
        {"ora_num_text(-9223372036854775808)", "-9223372036854775808"},
        // Fixed notation up to 40 characters, scientific beyond.
        {"ora_num_text(1e39)", "1000000000000000000000000000000000000000"},
        {"ora_num_text(1e40)", "1E+40"},
        {"ora_num_text(-1.5e45)", "-1.5E+45"},
        {"ora_num_text(1.5e-30)", ".0000000000000000000000000000015"},
        {"ora_num_text(1.25e-45)", "1.25E-45"},
    });
}

TEST_F(NumberText, NullAndTextPassThrough) {
    expectAll({
        {"ora_num_text(NULL)", "<null>"},
        {"ora_num_text('')", "<null>"},
        {"ora_num_text('abc')", "abc"},
    });
}

TEST_F(NumberText, BrazilianSettingsUseTheDecimalComma) {
    session.useBrazilianSettings();
    expectAll({
        {"ora_num_text(0.5)", ",5"},
        {"ora_num_text(-1.25)", "-1,25"},
        {"ora_num_text(7)", "7"},
        {"ora_concat('Temperatura esperada de ', -12.5)", "Temperatura esperada de -12,5"},
    });
}

using Concat = FunctionsTest;

TEST_F(Concat, NullCountsAsEmptyAndNumbersTakeTheDefaultForm) {
    expectAll({
        {"ora_concat('a', 'b')", "ab"},
        {"ora_concat('a', NULL)", "a"},
        {"ora_concat(NULL, 'b')", "b"},
        {"ora_concat(NULL, NULL)", "<null>"},
        {"ora_concat('', NULL)", "<null>"},
        {"ora_concat(12, ' - ')", "12 - "},
        {"ora_concat(0.5, 'x')", ".5x"},
        {"ora_concat(ora_concat(NULL, ' - '), 'JOSÉ DA SILVA')", " - JOSÉ DA SILVA"},
        {"ora_concat(ora_concat('Variação: ', -10 - -12), ' ºC')", "Variação: 2 ºC"},
        {"ora_concat(ora_concat('Variação: ', -12 - -10), ' ºC')", "Variação: -2 ºC"},
    });
}

using ToCharNumber = FunctionsTest;

TEST_F(ToCharNumber, SignPositionDigitsAndOverflow) {
    expectAll({
        {"ora_to_char_num(1, '09')", " 01"},
        {"ora_to_char_num(12, '09')", " 12"},
        {"ora_to_char_num(123, '09')", "###"},
        {"ora_to_char_num(-5, '09')", "-05"},
        {"ora_to_char_num(-123, '99')", "###"},
        {"ora_to_char_num(0, '00')", " 00"},
        {"ora_to_char_num(7, '00')", " 07"},
        {"ora_to_char_num(5, '990')", "   5"},
        {"ora_to_char_num(0, '990')", "   0"},
        {"ora_to_char_num(-5, '999')", "  -5"},
        {"ora_to_char_num(5, '9099')", "  005"},
        {"ora_to_char_num('12', '09')", " 12"},
    });
}

TEST_F(ToCharNumber, DecimalPlacesRoundHalfAwayFromZero) {
    expectAll({
        {"ora_to_char_num(1234.5, '9990D00')", " 1234.50"},
        {"ora_to_char_num(0.5, '9990D00')", "    0.50"},
        {"ora_to_char_num(12345.678, '9990D00')", "########"},
        {"ora_to_char_num(2.675, '990D00')", "   2.68"},
        {"ora_to_char_num(-2.675, '990D00')", "  -2.68"},
        {"ora_to_char_num(0.5, '990')", "   1"},
        {"ora_to_char_num(-0.5, '990')", "  -1"},
        {"ora_to_char_num(-0.4, '990')", "   0"},
        {"ora_to_char_num(9.999, '0D00')", "#####"},
        {"ora_to_char_num(0.5, '9D99')", "  .50"},
        {"ora_to_char_num(-0.5, '9D99')", " -.50"},
        {"ora_to_char_num(0, '9D99')", " 0.00"},
    });
}

TEST_F(ToCharNumber, GroupAndDecimalCharacters) {
    expectAll({
        {"ora_to_char_num(123456.789, '999G999D99')", " 123,456.79"},
        {"ora_to_char_num(1234.5, '999G999D99')", "   1,234.50"},
        {"ora_to_char_num(5, '999G999D99')", "       5.00"},
        {"ora_to_char_num(1234567.891, '999G999D99')", "###########"},
        {"ora_to_char_num(1234.5, '9,999.99')", " 1,234.50"},
    });
    session.useBrazilianSettings();
    expectAll({
        {"ora_to_char_num(1234.5, '999G999D99')", "   1.234,50"},
        {"ora_to_char_num(1234.5, '9,999.99')", " 1,234.50"},
    });
}

TEST_F(ToCharNumber, FillModeDropsBlanksAndTrailingZerosUnderNines) {
    expectAll({
        {"ora_to_char_num(1, 'FM09')", "01"},
        {"ora_to_char_num(-5, 'FM999')", "-5"},
        {"ora_to_char_num(1.5, 'FM990D99')", "1.5"},
        {"ora_to_char_num(1, 'FM990D99')", "1."},
        {"ora_to_char_num(1.5, 'FM990D00')", "1.50"},
        {"ora_to_char_num(0.5, 'fm9d99')", ".5"},
        {"ora_to_char_num(1234.5, 'FM999G999D99')", "1,234.5"},
    });
}

TEST_F(ToCharNumber, NullsAndInvalidModels) {
    expectAll({
        {"ora_to_char_num(NULL, '09')", "<null>"},
        {"ora_to_char_num(1, NULL)", "<null>"},
        {"ora_to_char_num(1, '99X')", "error: ORA-01481: invalid number format model"},
        {"ora_to_char_num(1, '9D9D9')", "error: ORA-01481: invalid number format model"},
        {"ora_to_char_num(1, '9D9G9')", "error: ORA-01481: invalid number format model"},
        {"ora_to_char_num('x', '99')", "error: ORA-01722: invalid number"},
    });
}

TEST_F(ToCharNumber, CompanyListLabel) {
    exec("CREATE TABLE empresa(codigo_empresa, razao_social);"
                     "INSERT INTO empresa VALUES (12, 'Beta'), (1, 'Frigorífico'), (123, 'Gama')");
    EXPECT_EQ(column("SELECT ora_concat(ora_concat(ora_concat('(', ora_to_char_num(codigo_empresa, '09')), ') '),"
                     " razao_social) AS label FROM empresa ORDER BY label"),
              "( 01) Frigorífico\n( 12) Beta\n(###) Gama");
}

using ToNumber = FunctionsTest;

TEST_F(ToNumber, ReadsTheSessionsDecimalCharacter) {
    expectAll({
        {"ora_to_number('12')", "12"},
        {"ora_to_number(' 12 ')", "12"},
        {"ora_to_number('+7')", "7"},
        {"ora_to_number('-1.5')", "-1.5"},
        {"ora_to_number('.5')", "0.5"},
        {"ora_to_number('5.')", "5"},
        {"ora_to_number('1.5E3')", "1500"},
        {"ora_to_number('2.5e-1')", "0.25"},
        {"ora_to_number(7.25)", "7.25"},
        {"ora_to_number(NULL)", "<null>"},
        {"ora_to_number('')", "<null>"},
        {"ora_to_number('abc')", "error: ORA-01722: invalid number"},
        {"ora_to_number('1,5')", "error: ORA-01722: invalid number"},
        {"ora_to_number('.')", "error: ORA-01722: invalid number"},
        {"ora_to_number('1e')", "error: ORA-01722: invalid number"},
        {"ora_to_number('1 2')", "error: ORA-01722: invalid number"},
        {"ora_to_number('1e400')", "error: ORA-01426: numeric overflow"},
    });
    session.useBrazilianSettings();
    expectAll({
        {"ora_to_number('1,5')", "1.5"},
        {"ora_to_number('1.5')", "error: ORA-01722: invalid number"},
    });
}

using Division = FunctionsTest;

TEST_F(Division, ZeroDivisorRaisesAndWholeQuotientsStayIntegers) {
    expectAll({
        {"ora_div(7, 2)", "3.5"},
        {"ora_div(6, 3)", "2"},
        {"ora_div(-6, 4)", "-1.5"},
        {"ora_div(1, 3)", "0.333333333333333"},
        {"ora_div('6', '3')", "2"},
        // 2^63 is past 64 bits and needs 19 digits: held as 15 it would print made-up ones.
        {"ora_div(-9223372036854775808, -1)", "error: ORA-01426: numeric overflow"},
        {"ora_div(NULL, 0)", "<null>"},
        {"ora_div(1, NULL)", "<null>"},
        {"ora_div(1, 0)", "error: ORA-01476: divisor is equal to zero"},
        {"ora_div(1, 0.0)", "error: ORA-01476: divisor is equal to zero"},
        {"ora_div(1e308, 1e-10)", "error: ORA-01426: numeric overflow"},
    });
}

TEST_F(Division, AZeroDivisorInOneRowFailsTheStatement) {
    exec("CREATE TABLE p(dias); INSERT INTO p VALUES (8), (0), (4)");
    EXPECT_EQ(column("SELECT ora_div(7, dias) FROM p"), "error: ORA-01476: divisor is equal to zero");
}

using RoundTrunc = FunctionsTest;

TEST_F(RoundTrunc, WorkOnDecimalPlaces) {
    expectAll({
        {"ora_round_num(2.5)", "3"},
        {"ora_round_num(-2.5)", "-3"},
        {"ora_round_num(0.5)", "1"},
        {"ora_round_num(2.4)", "2"},
        {"ora_round_num(2.675, 2)", "2.68"},
        {"ora_round_num(-2.675, 2)", "-2.68"},
        {"ora_round_num(1.15, 1)", "1.2"},
        {"ora_round_num(1250, -2)", "1300"},
        {"ora_round_num(1249, -2)", "1200"},
        {"ora_round_num(12345.6789, 1.9)", "12345.7"},
        {"ora_round_num(99.96, 1)", "100"},
        {"ora_trunc_num(2.99)", "2"},
        {"ora_trunc_num(-2.99)", "-2"},
        {"ora_trunc_num(1.239, 2)", "1.23"},
        {"ora_trunc_num(1299, -2)", "1200"},
        {"ora_trunc_num(0.29 * 100)", "29"},
        {"ora_trunc_num(0.4)", "0"},
        {"ora_trunc_num(-0.4)", "0"},
        {"ora_round_num('2,5')", "error: ORA-01722: invalid number"},
        {"ora_round_num(NULL)", "<null>"},
        {"ora_round_num(2.5, NULL)", "<null>"},
        {"ora_trunc_num(NULL, 1)", "<null>"},
    });
}

}  // namespace
