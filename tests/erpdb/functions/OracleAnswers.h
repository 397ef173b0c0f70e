#pragma once

// Oracle's answers for its built-ins, shared by the suites of the embedded engine's
// functions and of the server's. A call writes "@" where the function's prefix goes
// ("ora_", "talix_engine.") and "{check}" for the date of a vehicle check, Tuesday
// 5 March 2024 14:07:09, in the suite's own form. The expected text reads like a query's
// output: "<null>" for NULL, "error: " and Oracle's text for a failed statement.
struct OracleAnswer {
    const char* call;
    const char* expected;
};

// TO_DATE's result printed back in one unambiguous form.
#define READ_BACK(call) "@to_char_date(" call ", 'YYYY-MM-DD HH24:MI:SS')"

// UPPER and LOWER over all of Unicode, one character for one.
inline constexpr OracleAnswer kCaseAnswers[] = {
    {"@upper('ção')", "ÇÃO"},
    {"@lower('ÇÃO Ñ')", "ção ñ"},
    {"@upper('straße')", "STRAßE"},  // one character for one, as Oracle maps them
    {"@upper('ǆ')", "Ǆ"},
    {"@upper('')", "<null>"},
    {"@lower(NULL)", "<null>"},
};

// SUBSTR: position 0 counts as 1, a negative one from the end.
inline constexpr OracleAnswer kSubstrAnswers[] = {
    {"@substr('abcdef', 2, 3)", "bcd"},
    {"@substr('abcdef', 0, 2)", "ab"},
    {"@substr('abcdef', 2)", "bcdef"},
    {"@substr('abcdef', -2)", "ef"},
    {"@substr('abcdef', -3, 2)", "de"},
    {"@substr('abc', 01, 30)", "abc"},
    {"@substr('abcdef', 1.9, 2.9)", "ab"},
    {"@substr('ação', 2, 2)", "çã"},
    {"@substr('a😀b', 2, 1)", "😀"},
    {"@substr('abc', 4)", "<null>"},
    {"@substr('abc', -4)", "<null>"},
    {"@substr('abc', 1, 0)", "<null>"},
    {"@substr('abc', 1, -1)", "<null>"},
    {"@substr(NULL, 1)", "<null>"},
    {"@substr('abc', NULL)", "<null>"},
    {"@substr('abc', 1, NULL)", "<null>"},
};

// INSTR forward and backward, overlapping matches.
inline constexpr OracleAnswer kInstrAnswers[] = {
    {"@instr('abcabc', 'bc')", "2"},
    {"@instr('abcabc', 'bc', 3)", "5"},
    {"@instr('abcabc', 'bc', 1, 2)", "5"},
    {"@instr('abcabc', 'bc', -1)", "5"},
    {"@instr('abcabc', 'bc', -2, 2)", "2"},
    {"@instr('abcabc', 'bc', -6)", "0"},
    {"@instr('aaa', 'aa', 1, 2)", "2"},
    {"@instr('ação', 'o')", "4"},
    {"@instr('abc', 'x')", "0"},
    {"@instr('abc', 'b', 0)", "0"},
    {"@instr('abc', NULL)", "<null>"},
    {"@instr(NULL, 'a')", "<null>"},
    {"@instr('abc', 'b', 1, 0)", "error: ORA-01428: argument is out of range"},
};

// REPLACE: a NULL replacement removes, a NULL sought keeps the text.
inline constexpr OracleAnswer kReplaceAnswers[] = {
    {"@replace('ABC-1234', '-', ' ')", "ABC 1234"},
    {"@replace('A-B-C', '-')", "ABC"},
    {"@replace('A-B', '-', NULL)", "AB"},
    {"@replace('abc', NULL, 'x')", "abc"},
    {"@replace('--', '-')", "<null>"},
    {"@replace(NULL, 'a', 'b')", "<null>"},
};

// RPAD and LPAD fill or cut to the width.
inline constexpr OracleAnswer kPadAnswers[] = {
    {"@rpad(' ', 2)", "  "},
    {"@rpad('ab', 5, 'xy')", "abxyx"},
    {"@lpad('ab', 5, 'xy')", "xyxab"},
    {"@rpad('abcdef', 3)", "abc"},
    {"@lpad('abcdef', 3)", "abc"},
    {"@rpad('ç', 3, 'ã')", "çãã"},
    {"@rpad('ab', 2.9)", "ab"},
    {"@rpad('ab', 0)", "<null>"},
    {"@lpad('ab', -1)", "<null>"},
    {"@rpad(NULL, 3)", "<null>"},
    {"@rpad('ab', NULL)", "<null>"},
    {"@rpad('ab', 3, NULL)", "<null>"},
    {"@lpad('ab', 3, '')", "<null>"},
};

// TRIM, LTRIM and RTRIM.
inline constexpr OracleAnswer kTrimAnswers[] = {
    {"@trim('  a b  ')", "a b"},
    {"@trim('   ')", "<null>"},
    {"@ltrim('  a ')", "a "},
    {"@rtrim('  a ')", "  a"},
    {"@ltrim('xxaxx', 'x')", "axx"},
    {"@rtrim('xxaxx', 'x')", "xxa"},
    {"@rtrim('abc', 'cb')", "a"},
    {"@rtrim('abc', 'abc')", "<null>"},
    {"@ltrim('a', NULL)", "<null>"},
    {"@trim(NULL)", "<null>"},
};

// LENGTH counts characters.
inline constexpr OracleAnswer kLengthAnswers[] = {
    {"@length('ação')", "4"},
    {"@length('a😀')", "2"},
    {"@length('')", "<null>"},
    {"@length(NULL)", "<null>"},
};

// The default number-to-text form.
inline constexpr OracleAnswer kNumberTextAnswers[] = {
    {"@num_text(0.5)", ".5"},
    {"@num_text(-0.5)", "-.5"},
    {"@num_text(7)", "7"},
    {"@num_text(-12)", "-12"},
    {"@num_text(7.0)", "7"},
    {"@num_text(-1.25)", "-1.25"},
    {"@num_text(1.50)", "1.5"},
    {"@num_text(0)", "0"},
    {"@num_text(-0.0)", "0"},
    {"@num_text(0.05)", ".05"},
    {"@num_text(1250.0)", "1250"},
    // Decimal arithmetic, not binary.
    {"@num_text(0.1 + 0.2)", ".3"},
    {"@num_text(-17.5 - -18)", ".5"},
    // Integers stay exact.
    {"@num_text(123456789012345678)", "123456789012345678"},
    {"@num_text(-9223372036854775808)", "-9223372036854775808"},
    // Fixed notation up to 40 digits, scientific beyond.
    {"@num_text(1e39)", "1000000000000000000000000000000000000000"},
    {"@num_text(1e40)", "1E+40"},
    {"@num_text(-1.5e45)", "-1.5E+45"},
    {"@num_text(1.5e-30)", ".0000000000000000000000000000015"},
    {"@num_text(1.25e-45)", "1.25E-45"},
};

// The default form with the decimal comma.
inline constexpr OracleAnswer kBrazilianNumberTextAnswers[] = {
    {"@num_text(0.5)", ",5"},
    {"@num_text(-1.25)", "-1,25"},
    {"@num_text(7)", "7"},
};

// TO_CHAR(number, format): sign position, digits, overflow.
inline constexpr OracleAnswer kToCharSignAnswers[] = {
    {"@to_char_num(1, '09')", " 01"},
    {"@to_char_num(12, '09')", " 12"},
    {"@to_char_num(123, '09')", "###"},
    {"@to_char_num(-5, '09')", "-05"},
    {"@to_char_num(-123, '99')", "###"},
    {"@to_char_num(0, '00')", " 00"},
    {"@to_char_num(7, '00')", " 07"},
    {"@to_char_num(5, '990')", "   5"},
    {"@to_char_num(0, '990')", "   0"},
    {"@to_char_num(-5, '999')", "  -5"},
    {"@to_char_num(5, '9099')", "  005"},
    {"@to_char_num('12', '09')", " 12"},
};

// TO_CHAR(number, format): decimal places round half away from zero.
inline constexpr OracleAnswer kToCharPlacesAnswers[] = {
    {"@to_char_num(1234.5, '9990D00')", " 1234.50"},
    {"@to_char_num(0.5, '9990D00')", "    0.50"},
    {"@to_char_num(12345.678, '9990D00')", "########"},
    {"@to_char_num(2.675, '990D00')", "   2.68"},
    {"@to_char_num(-2.675, '990D00')", "  -2.68"},
    {"@to_char_num(0.5, '990')", "   1"},
    {"@to_char_num(-0.5, '990')", "  -1"},
    {"@to_char_num(-0.4, '990')", "   0"},
    {"@to_char_num(9.999, '0D00')", "#####"},
    {"@to_char_num(0.5, '9D99')", "  .50"},
    {"@to_char_num(-0.5, '9D99')", " -.50"},
    {"@to_char_num(0, '9D99')", " 0.00"},
};

// TO_CHAR(number, format): group and decimal characters.
inline constexpr OracleAnswer kToCharSeparatorAnswers[] = {
    {"@to_char_num(123456.789, '999G999D99')", " 123,456.79"},
    {"@to_char_num(1234.5, '999G999D99')", "   1,234.50"},
    {"@to_char_num(5, '999G999D99')", "       5.00"},
    {"@to_char_num(1234567.891, '999G999D99')", "###########"},
    {"@to_char_num(1234.5, '9,999.99')", " 1,234.50"},
};

// The same with the decimal comma and the group dot.
inline constexpr OracleAnswer kBrazilianToCharSeparatorAnswers[] = {
    {"@to_char_num(1234.5, '999G999D99')", "   1.234,50"},
    {"@to_char_num(1234.5, '9,999.99')", " 1,234.50"},
};

// TO_CHAR(number, format) with FM.
inline constexpr OracleAnswer kToCharFillModeAnswers[] = {
    {"@to_char_num(1, 'FM09')", "01"},
    {"@to_char_num(-5, 'FM999')", "-5"},
    {"@to_char_num(1.5, 'FM990D99')", "1.5"},
    {"@to_char_num(1, 'FM990D99')", "1."},
    {"@to_char_num(1.5, 'FM990D00')", "1.50"},
    {"@to_char_num(0.5, 'fm9d99')", ".5"},
    {"@to_char_num(1234.5, 'FM999G999D99')", "1,234.5"},
};

// TO_CHAR(number, format): NULLs and invalid models.
inline constexpr OracleAnswer kToCharInvalidAnswers[] = {
    {"@to_char_num(NULL, '09')", "<null>"},
    {"@to_char_num(1, NULL)", "<null>"},
    {"@to_char_num(1, '99X')", "error: ORA-01481: invalid number format model"},
    {"@to_char_num(1, '9D9D9')", "error: ORA-01481: invalid number format model"},
    {"@to_char_num(1, '9D9G9')", "error: ORA-01481: invalid number format model"},
    {"@to_char_num('x', '99')", "error: ORA-01722: invalid number"},
};

// TO_NUMBER without a format.
inline constexpr OracleAnswer kToNumberAnswers[] = {
    {"@to_number('12')", "12"},
    {"@to_number(' 12 ')", "12"},
    {"@to_number('+7')", "7"},
    {"@to_number('-1.5')", "-1.5"},
    {"@to_number('.5')", "0.5"},
    {"@to_number('5.')", "5"},
    {"@to_number('1.5E3')", "1500"},
    {"@to_number('2.5e-1')", "0.25"},
    {"@to_number(7.25)", "7.25"},
    {"@to_number(NULL)", "<null>"},
    {"@to_number('')", "<null>"},
    {"@to_number('abc')", "error: ORA-01722: invalid number"},
    {"@to_number('1,5')", "error: ORA-01722: invalid number"},
    {"@to_number('.')", "error: ORA-01722: invalid number"},
    {"@to_number('1e')", "error: ORA-01722: invalid number"},
    {"@to_number('1 2')", "error: ORA-01722: invalid number"},
    {"@to_number('1e400')", "error: ORA-01426: numeric overflow"},
};

// TO_NUMBER with the decimal comma.
inline constexpr OracleAnswer kBrazilianToNumberAnswers[] = {
    {"@to_number('1,5')", "1.5"},
    {"@to_number('1.5')", "error: ORA-01722: invalid number"},
};

// ROUND and TRUNC of numbers.
inline constexpr OracleAnswer kRoundTruncAnswers[] = {
    {"@round_num(2.5)", "3"},
    {"@round_num(-2.5)", "-3"},
    {"@round_num(0.5)", "1"},
    {"@round_num(2.4)", "2"},
    {"@round_num(2.675, 2)", "2.68"},
    {"@round_num(-2.675, 2)", "-2.68"},
    {"@round_num(1.15, 1)", "1.2"},
    {"@round_num(1250, -2)", "1300"},
    {"@round_num(1249, -2)", "1200"},
    {"@round_num(12345.6789, 1.9)", "12345.7"},
    {"@round_num(99.96, 1)", "100"},
    {"@trunc_num(2.99)", "2"},
    {"@trunc_num(-2.99)", "-2"},
    {"@trunc_num(1.239, 2)", "1.23"},
    {"@trunc_num(1299, -2)", "1200"},
    {"@trunc_num(0.29 * 100)", "29"},
    {"@trunc_num(0.4)", "0"},
    {"@trunc_num(-0.4)", "0"},
    {"@round_num('2,5')", "error: ORA-01722: invalid number"},
    {"@round_num(NULL)", "<null>"},
    {"@round_num(2.5, NULL)", "<null>"},
    {"@trunc_num(NULL, 1)", "<null>"},
};

// TO_CHAR(date, format) of every element.
inline constexpr OracleAnswer kToCharDateAnswers[] = {
    {"@to_char_date({check}, 'DD/MM/YYYY')", "05/03/2024"},
    {"@to_char_date({check}, 'HH24:mi:ss')", "14:07:09"},
    {"@to_char_date({check}, 'YYYY-MM-DD HH24:MI:SS')", "2024-03-05 14:07:09"},
    {"@to_char_date({check}, 'HH:MI AM')", "02:07 PM"},
    {"@to_char_date({check}, 'hh12 am')", "02 pm"},
    {"@to_char_date({check}, 'DD-MON-RR')", "05-MAR-24"},
    {"@to_char_date({check}, 'Mon/yy')", "Mar/24"},
    {"@to_char_date({check}, 'mon')", "mar"},
    {"@to_char_date({check}, 'MONTH')", "MARCH    "},
    {"@to_char_date({check}, 'Month')", "March    "},
    {"@to_char_date({check}, 'FMMonth DD')", "March 5"},
    {"@to_char_date({check}, 'DY, Day')", "TUE, Tuesday  "},
    {"@to_char_date({check}, 'D DDD')", "3 065"},
    {"@to_char_date({check}, 'FMDD/MM')", "5/3"},
    {"@to_char_date({check}, '\"Dia\" DD')", "Dia 05"},
    {"@to_char_date({check}, 'RRRR.MM')", "2024.03"},
};

// TO_CHAR(date, format): NULLs and bad formats.
inline constexpr OracleAnswer kToCharDateInvalidAnswers[] = {
    {"@to_char_date(NULL, 'DD')", "<null>"},
    {"@to_char_date({check}, NULL)", "<null>"},
    {"@to_char_date({check}, 'DD/XX')", "error: ORA-01821: date format not recognized"},
    {"@to_char_date({check}, '\"open')", "error: ORA-01821: date format not recognized"},
};

// TO_DATE reads leniently; the results read back in one form.
inline constexpr OracleAnswer kToDateAnswers[] = {
    {READ_BACK("@to_date('01/02/2024', 'DD/MM/YYYY')"), "2024-02-01 00:00:00"},
    {READ_BACK("@to_date('01/02/2024', 'DD-MM-YYYY')"), "2024-02-01 00:00:00"},
    {READ_BACK("@to_date('1/2/2024', 'DD/MM/YYYY')"), "2024-02-01 00:00:00"},
    {READ_BACK("@to_date(' 01 / 02 / 2024 ', 'DD/MM/YYYY')"), "2024-02-01 00:00:00"},
    {READ_BACK("@to_date('01022024', 'DDMMYYYY')"), "2024-02-01 00:00:00"},
    {READ_BACK("@to_date('2024-03-05 14:07:09', 'YYYY-MM-DD HH24:MI:SS')"), "2024-03-05 14:07:09"},
    {READ_BACK("@to_date('05/03/2024 02:07:09 pm', 'dd/mm/yyyy hh:mi:ss am')"), "2024-03-05 14:07:09"},
    {READ_BACK("@to_date('05/03/2024 12:30 AM', 'DD/MM/YYYY HH12:MI AM')"), "2024-03-05 00:30:00"},
    {READ_BACK("@to_date('05-mar-2024', 'DD-MON-RR')"), "2024-03-05 00:00:00"},
    {READ_BACK("@to_date('05-March-99', 'DD-MON-RR')"), "1999-03-05 00:00:00"},
    {READ_BACK("@to_date('05-MAR-24', 'DD-MONTH-RR')"), "2024-03-05 00:00:00"},
    {READ_BACK("@to_date('Tue 05/03/2024', 'DY DD/MM/YYYY')"), "2024-03-05 00:00:00"},
    {READ_BACK("@to_date('2024 065', 'YYYY DDD')"), "2024-03-05 00:00:00"},
    {READ_BACK("@to_date('em 05/03/2024', '\"EM\" DD/MM/YYYY')"), "2024-03-05 00:00:00"},
    {READ_BACK("@to_date('29/02/2024', 'DD/MM/YYYY')"), "2024-02-29 00:00:00"},
    {READ_BACK("@to_date('05-MAR-24')"), "2024-03-05 00:00:00"},
    {READ_BACK("@to_date('05-MAR-24', NULL)"), "2024-03-05 00:00:00"},
    {"@to_date(NULL, 'DD')", "<null>"},
    {"@to_date('', 'DD')", "<null>"},
};

// TO_DATE names each failure.
inline constexpr OracleAnswer kToDateErrorAnswers[] = {
    {"@to_date('13/01/2024', 'MM/DD/YYYY')", "error: ORA-01843: not a valid month"},
    {"@to_date('01/XYZ/2024', 'DD/MON/YYYY')", "error: ORA-01843: not a valid month"},
    {"@to_date('32/01/2024', 'DD/MM/YYYY')",
         "error: ORA-01847: day of month must be between 1 and last day of month"},
    {"@to_date('00/01/2024', 'DD/MM/YYYY')",
         "error: ORA-01847: day of month must be between 1 and last day of month"},
    {"@to_date('31/02/2024', 'DD/MM/YYYY')", "error: ORA-01839: date not valid for month specified"},
    {"@to_date('29/02/2023', 'DD/MM/YYYY')", "error: ORA-01839: date not valid for month specified"},
    {"@to_date('ab/01/2024', 'DD/MM/YYYY')",
         "error: ORA-01858: a non-numeric character was found where a numeric was expected"},
    {"@to_date('01x02/2024', 'DD/MM/YYYY')", "error: ORA-01861: literal does not match format string"},
    {"@to_date('no 05', '\"em\" DD')", "error: ORA-01861: literal does not match format string"},
    {"@to_date('01/02/2024 10:00', 'DD/MM/YYYY')",
         "error: ORA-01830: date format picture ends before converting entire input string"},
    {"@to_date('01/02', 'DD/MM/YYYY')", "error: ORA-01840: input value not long enough for date format"},
    {"@to_date('24:00', 'HH24:MI')", "error: ORA-01850: hour must be between 0 and 23"},
    {"@to_date('13:00', 'HH:MI')", "error: ORA-01849: hour must be between 1 and 12"},
    {"@to_date('10:60', 'HH24:MI')", "error: ORA-01851: minutes must be between 0 and 59"},
    {"@to_date('10:59:60', 'HH24:MI:SS')", "error: ORA-01852: seconds must be between 0 and 59"},
    {"@to_date('10 XM', 'HH AM')", "error: ORA-01855: AM/A.M. or PM/P.M. required"},
    {"@to_date('0000', 'YYYY')",
         "error: ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
    {"@to_date('2023 366', 'YYYY DDD')",
         "error: ORA-01848: day of year must be between 1 and 365 (366 for leap year)"},
    {"@to_date('05/03/2024', 'DD/MM/YYYY/XX')", "error: ORA-01821: date format not recognized"},
};
