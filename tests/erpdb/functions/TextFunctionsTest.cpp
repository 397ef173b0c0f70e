#include "FunctionsFixture.h"

namespace {

using TextFunctions = FunctionsTest;

TEST_F(TextFunctions, UpperAndLowerMapAllOfUnicode) {
    expectAll({
        {"ora_upper('ção')", "ÇÃO"},
        {"ora_lower('ÇÃO Ñ')", "ção ñ"},
        {"ora_upper('straße')", "STRAßE"},  // one character for one, as Oracle maps them
        {"ora_upper('ǆ')", "Ǆ"},
        {"ora_upper(12.5)", "12.5"},
        {"ora_upper('')", "<null>"},
        {"ora_lower(NULL)", "<null>"},
    });
}

TEST_F(TextFunctions, SubstrCountsCharactersFromEitherEnd) {
    expectAll({
        {"ora_substr('abcdef', 2, 3)", "bcd"},
        {"ora_substr('abcdef', 0, 2)", "ab"},
        {"ora_substr('abcdef', 2)", "bcdef"},
        {"ora_substr('abcdef', -2)", "ef"},
        {"ora_substr('abcdef', -3, 2)", "de"},
        {"ora_substr('abc', 01, 30)", "abc"},
        {"ora_substr('abcdef', 1.9, 2.9)", "ab"},
        {"ora_substr('ação', 2, 2)", "çã"},
        {"ora_substr('a😀b', 2, 1)", "😀"},
        {"ora_substr(12345, 2, 3)", "234"},
        {"ora_substr('abc', 4)", "<null>"},
        {"ora_substr('abc', -4)", "<null>"},
        {"ora_substr('abc', 1, 0)", "<null>"},
        {"ora_substr('abc', 1, -1)", "<null>"},
        {"ora_substr(NULL, 1)", "<null>"},
        {"ora_substr('abc', NULL)", "<null>"},
        {"ora_substr('abc', 1, NULL)", "<null>"},
    });
}

TEST_F(TextFunctions, InstrFindsOccurrencesForwardAndBackward) {
    expectAll({
        {"ora_instr('abcabc', 'bc')", "2"},
        {"ora_instr('abcabc', 'bc', 3)", "5"},
        {"ora_instr('abcabc', 'bc', 1, 2)", "5"},
        {"ora_instr('abcabc', 'bc', -1)", "5"},
        {"ora_instr('abcabc', 'bc', -2, 2)", "2"},
        {"ora_instr('abcabc', 'bc', -6)", "0"},
        {"ora_instr('aaa', 'aa', 1, 2)", "2"},
        {"ora_instr('ação', 'o')", "4"},
        {"ora_instr('abc', 'x')", "0"},
        {"ora_instr('abc', 'b', 0)", "0"},
        {"ora_instr('abc', NULL)", "<null>"},
        {"ora_instr(NULL, 'a')", "<null>"},
        {"ora_instr('abc', 'b', 1, 0)", "error: ORA-01428: argument is out of range"},
    });
}

TEST_F(TextFunctions, ReplaceRemovesWhenTheReplacementIsNull) {
    expectAll({
        {"ora_replace('ABC-1234', '-', ' ')", "ABC 1234"},
        {"ora_replace('A-B-C', '-')", "ABC"},
        {"ora_replace('A-B', '-', NULL)", "AB"},
        {"ora_replace('abc', NULL, 'x')", "abc"},
        {"ora_replace('--', '-')", "<null>"},
        {"ora_replace(NULL, 'a', 'b')", "<null>"},
    });
}

TEST_F(TextFunctions, PadFillsOrCutsToTheWidth) {
    expectAll({
        {"ora_rpad(' ', 2)", "  "},
        {"ora_rpad('ab', 5, 'xy')", "abxyx"},
        {"ora_lpad('ab', 5, 'xy')", "xyxab"},
        {"ora_lpad(7, 3, '0')", "007"},
        {"ora_rpad('abcdef', 3)", "abc"},
        {"ora_lpad('abcdef', 3)", "abc"},
        {"ora_rpad('ç', 3, 'ã')", "çãã"},
        {"ora_rpad('ab', 2.9)", "ab"},
        {"ora_rpad('ab', 0)", "<null>"},
        {"ora_lpad('ab', -1)", "<null>"},
        {"ora_rpad(NULL, 3)", "<null>"},
        {"ora_rpad('ab', NULL)", "<null>"},
        {"ora_rpad('ab', 3, NULL)", "<null>"},
        {"ora_lpad('ab', 3, '')", "<null>"},
    });
}

TEST_F(TextFunctions, TrimRemovesBlanksOrTheGivenSet) {
    expectAll({
        {"ora_trim('  a b  ')", "a b"},
        {"ora_trim('   ')", "<null>"},
        {"ora_ltrim('  a ')", "a "},
        {"ora_rtrim('  a ')", "  a"},
        {"ora_ltrim('xxaxx', 'x')", "axx"},
        {"ora_rtrim('xxaxx', 'x')", "xxa"},
        {"ora_rtrim('abc', 'cb')", "a"},
        {"ora_rtrim('abc', 'abc')", "<null>"},
        {"ora_ltrim('a', NULL)", "<null>"},
        {"ora_trim(NULL)", "<null>"},
    });
}

TEST_F(TextFunctions, LengthCountsCharacters) {
    expectAll({
        {"ora_length('ação')", "4"},
        {"ora_length('a😀')", "2"},
        {"ora_length(12.5)", "4"},
        {"ora_length('')", "<null>"},
        {"ora_length(NULL)", "<null>"},
    });
}

}  // namespace
