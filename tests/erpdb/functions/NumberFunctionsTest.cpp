#include "FunctionsFixture.h"

namespace {

using NumberText = FunctionsTest;

TEST_F(NumberText, DefaultFormHasNoLeadingZeroAndNoTrailingZeros) {
    expectAll(kNumberTextAnswers);
    expectAll({
        // SQLite's division of doubles, held at 15 significant digits.
        {"ora_num_text(1 / 3.0)", ".333333333333333"},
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
    expectAll(kBrazilianNumberTextAnswers);
    expectAll({
        // || of a number.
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
    expectAll(kToCharSignAnswers);
}

TEST_F(ToCharNumber, DecimalPlacesRoundHalfAwayFromZero) {
    expectAll(kToCharPlacesAnswers);
}

TEST_F(ToCharNumber, GroupAndDecimalCharacters) {
    expectAll(kToCharSeparatorAnswers);
    session.useBrazilianSettings();
    expectAll(kBrazilianToCharSeparatorAnswers);
}

TEST_F(ToCharNumber, FillModeDropsBlanksAndTrailingZerosUnderNines) {
    expectAll(kToCharFillModeAnswers);
}

TEST_F(ToCharNumber, NullsAndInvalidModels) {
    expectAll(kToCharInvalidAnswers);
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
    expectAll(kToNumberAnswers);
    session.useBrazilianSettings();
    expectAll(kBrazilianToNumberAnswers);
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
    expectAll(kRoundTruncAnswers);
}

}  // namespace
