#include "FunctionsFixture.h"

namespace {

using MathFunctions = FunctionsTest;

// Whole numbers stay exact to the 64-bit limit and turn into 15-digit doubles beyond it,
// never into wrapped or undefined results.
TEST_F(MathFunctions, WholeNumbersAtThe64BitLimit) {
    expectAll({
        {"ora_mod(-9223372036854775808, -1)", "0"},
        {"ora_mod(9223372036854775807, 10)", "7"},
        {"ora_mod(-9223372036854775808, 10)", "-8"},
        {"ora_abs(-9223372036854775807)", "9223372036854775807"},
        {"ora_power(2, 62)", "4611686018427387904"},
        {"ora_power(2, 63)", "9.22337203685478e+18"},
        {"ora_power(-1, 1000000001)", "-1"},
        {"ora_power(10, 400)", "error: ORA-01426: numeric overflow"},
        {"ora_ceil(9007199254740993)", "9007199254740993"},
        {"ora_floor(-9223372036854775808)", "-9223372036854775808"},
    });
}

// Where Oracle's answer has more digits than a double holds, ours has 15 (Oracle's
// MONTHS_BETWEEN of 3 February and 2 January is 1.0322580645161290322580645161290322581).
TEST_F(MathFunctions, InexactAnswersKeepFifteenDigits) {
    expectAll({
        {"ora_sqrt(2)", "1.4142135623731"},
        {"ora_months_between(45368, 45352.5)", "0.5"},
        {"ora_months_between(45324, 45293)", "1"},
        {"ora_months_between(45325, 45293)", "1.03225806451613"},
    });
}

}  // namespace
