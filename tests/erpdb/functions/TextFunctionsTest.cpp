#include "FunctionsFixture.h"

namespace {

using TextFunctions = FunctionsTest;

TEST_F(TextFunctions, UpperAndLowerMapAllOfUnicode) {
    expectAll(kCaseAnswers);
    expectAll({
        // A number where text is due takes its default text form.
        {"ora_upper(12.5)", "12.5"},
    });
}

TEST_F(TextFunctions, SubstrCountsCharactersFromEitherEnd) {
    expectAll(kSubstrAnswers);
    expectAll({
        // A number where text is due takes its default text form.
        {"ora_substr(12345, 2, 3)", "234"},
    });
}

TEST_F(TextFunctions, InstrFindsOccurrencesForwardAndBackward) {
    expectAll(kInstrAnswers);
}

TEST_F(TextFunctions, ReplaceRemovesWhenTheReplacementIsNull) {
    expectAll(kReplaceAnswers);
}

TEST_F(TextFunctions, PadFillsOrCutsToTheWidth) {
    expectAll(kPadAnswers);
    expectAll({
        // A number where text is due takes its default text form.
        {"ora_lpad(7, 3, '0')", "007"},
    });
}

TEST_F(TextFunctions, TrimRemovesBlanksOrTheGivenSet) {
    expectAll(kTrimAnswers);
}

TEST_F(TextFunctions, LengthCountsCharacters) {
    expectAll(kLengthAnswers);
    expectAll({
        // A number where text is due takes its default text form.
        {"ora_length(12.5)", "4"},
    });
}

}  // namespace
