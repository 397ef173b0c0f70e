#include "FunctionsFixture.h"

#include <QDateTime>
#include <cmath>

namespace {

// 45356 is Tuesday 5 March 2024; the fraction is 14:07:09 short of a microsecond, which
// the rounding to the second absorbs.
#define CHECK_TIME "45356.5882986111"

using DateFunctions = FunctionsTest;

// TO_DATE's result printed back in one unambiguous form.
std::string readBack(const std::string& call) {
    return "ora_to_char_date(" + call + ", 'YYYY-MM-DD HH24:MI:SS')";
}

TEST_F(DateFunctions, ToCharWritesEveryElement) {
    expectAll({
        {"ora_to_char_date(" CHECK_TIME ", 'DD/MM/YYYY')", "05/03/2024"},
        {"ora_to_char_date(" CHECK_TIME ", 'HH24:mi:ss')", "14:07:09"},
        {"ora_to_char_date(" CHECK_TIME ", 'YYYY-MM-DD HH24:MI:SS')", "2024-03-05 14:07:09"},
        {"ora_to_char_date(" CHECK_TIME ", 'HH:MI AM')", "02:07 PM"},
        {"ora_to_char_date(" CHECK_TIME ", 'hh12 am')", "02 pm"},
        {"ora_to_char_date(" CHECK_TIME ", 'DD-MON-RR')", "05-MAR-24"},
        {"ora_to_char_date(" CHECK_TIME ", 'Mon/yy')", "Mar/24"},
        {"ora_to_char_date(" CHECK_TIME ", 'mon')", "mar"},
        {"ora_to_char_date(" CHECK_TIME ", 'MONTH')", "MARCH    "},
        {"ora_to_char_date(" CHECK_TIME ", 'Month')", "March    "},
        {"ora_to_char_date(" CHECK_TIME ", 'FMMonth DD')", "March 5"},
        {"ora_to_char_date(" CHECK_TIME ", 'DY, Day')", "TUE, Tuesday  "},
        {"ora_to_char_date(" CHECK_TIME ", 'D DDD')", "3 065"},
        {"ora_to_char_date(" CHECK_TIME ", 'FMDD/MM')", "5/3"},
        {"ora_to_char_date(" CHECK_TIME ", '\"Dia\" DD')", "Dia 05"},
        {"ora_to_char_date(" CHECK_TIME ", 'RRRR.MM')", "2024.03"},
        {"ora_to_char_date(45356.0208333333, 'HH12:MI AM')", "12:30 AM"},
        {"ora_to_char_date(45356.5, 'HH12 PM')", "12 PM"},
    });
}

TEST_F(DateFunctions, TimesRoundToTheWholeSecond) {
    expectAll({
        {"ora_to_char_date(45356 + 86399.4 / 86400, 'DD HH24:MI:SS')", "05 23:59:59"},
        {"ora_to_char_date(45356 + 86399.6 / 86400, 'DD HH24:MI:SS')", "06 00:00:00"},
        {"ora_to_char_date(45356.999999999, 'DD HH24:MI:SS')", "06 00:00:00"},
        {"ora_to_char_date(0, 'DD/MM/YYYY HH24:MI')", "30/12/1899 00:00"},
        {"ora_to_char_date(-1.25, 'DD/MM/YYYY HH24:MI')", "28/12/1899 18:00"},
    });
}

TEST_F(DateFunctions, ToCharNullsAndBadFormats) {
    expectAll({
        {"ora_to_char_date(NULL, 'DD')", "<null>"},
        {"ora_to_char_date(" CHECK_TIME ", NULL)", "<null>"},
        {"ora_to_char_date(" CHECK_TIME ", 'DD/XX')", "error: ORA-01821: date format not recognized"},
        {"ora_to_char_date(" CHECK_TIME ", '\"open')", "error: ORA-01821: date format not recognized"},
        {"ora_to_char_date(1e9, 'DD')",
         "error: ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
    });
}

TEST_F(DateFunctions, DateTextFollowsTheSessionsFormat) {
    EXPECT_EQ(eval("ora_date_text(" CHECK_TIME ")"), "05-MAR-24");
    EXPECT_EQ(eval("ora_date_text(NULL)"), "<null>");
    session.useBrazilianSettings();
    EXPECT_EQ(eval("ora_date_text(" CHECK_TIME ")"), "05/03/2024");
}

TEST_F(DateFunctions, ToDateReadsLeniently) {
    expectAll({
        {readBack("ora_to_date('01/02/2024', 'DD/MM/YYYY')"), "2024-02-01 00:00:00"},
        {readBack("ora_to_date('01/02/2024', 'DD-MM-YYYY')"), "2024-02-01 00:00:00"},
        {readBack("ora_to_date('1/2/2024', 'DD/MM/YYYY')"), "2024-02-01 00:00:00"},
        {readBack("ora_to_date(' 01 / 02 / 2024 ', 'DD/MM/YYYY')"), "2024-02-01 00:00:00"},
        {readBack("ora_to_date('01022024', 'DDMMYYYY')"), "2024-02-01 00:00:00"},
        {readBack("ora_to_date(20240201, 'YYYYMMDD')"), "2024-02-01 00:00:00"},
        {readBack("ora_to_date('2024-03-05 14:07:09', 'YYYY-MM-DD HH24:MI:SS')"), "2024-03-05 14:07:09"},
        {readBack("ora_to_date('05/03/2024 02:07:09 pm', 'dd/mm/yyyy hh:mi:ss am')"), "2024-03-05 14:07:09"},
        {readBack("ora_to_date('05/03/2024 12:30 AM', 'DD/MM/YYYY HH12:MI AM')"), "2024-03-05 00:30:00"},
        {readBack("ora_to_date('05-mar-2024', 'DD-MON-RR')"), "2024-03-05 00:00:00"},
        {readBack("ora_to_date('05-March-99', 'DD-MON-RR')"), "1999-03-05 00:00:00"},
        {readBack("ora_to_date('05-MAR-24', 'DD-MONTH-RR')"), "2024-03-05 00:00:00"},
        {readBack("ora_to_date('Tue 05/03/2024', 'DY DD/MM/YYYY')"), "2024-03-05 00:00:00"},
        {readBack("ora_to_date('2024 065', 'YYYY DDD')"), "2024-03-05 00:00:00"},
        {readBack("ora_to_date('em 05/03/2024', '\"EM\" DD/MM/YYYY')"), "2024-03-05 00:00:00"},
        {readBack("ora_to_date('29/02/2024', 'DD/MM/YYYY')"), "2024-02-29 00:00:00"},
        {readBack("ora_to_date('05-MAR-24')"), "2024-03-05 00:00:00"},
        {readBack("ora_to_date('05-MAR-24', NULL)"), "2024-03-05 00:00:00"},
        {"ora_to_date(NULL, 'DD')", "<null>"},
        {"ora_to_date('', 'DD')", "<null>"},
    });
}

TEST_F(DateFunctions, ToDateRaisesTheMatchingOracleError) {
    expectAll({
        {"ora_to_date('13/01/2024', 'MM/DD/YYYY')", "error: ORA-01843: not a valid month"},
        {"ora_to_date('01/XYZ/2024', 'DD/MON/YYYY')", "error: ORA-01843: not a valid month"},
        {"ora_to_date('32/01/2024', 'DD/MM/YYYY')",
         "error: ORA-01847: day of month must be between 1 and last day of month"},
        {"ora_to_date('00/01/2024', 'DD/MM/YYYY')",
         "error: ORA-01847: day of month must be between 1 and last day of month"},
        {"ora_to_date('31/02/2024', 'DD/MM/YYYY')", "error: ORA-01839: date not valid for month specified"},
        {"ora_to_date('29/02/2023', 'DD/MM/YYYY')", "error: ORA-01839: date not valid for month specified"},
        {"ora_to_date('ab/01/2024', 'DD/MM/YYYY')",
         "error: ORA-01858: a non-numeric character was found where a numeric was expected"},
        {"ora_to_date('01x02/2024', 'DD/MM/YYYY')", "error: ORA-01861: literal does not match format string"},
        {"ora_to_date('no 05', '\"em\" DD')", "error: ORA-01861: literal does not match format string"},
        {"ora_to_date('01/02/2024 10:00', 'DD/MM/YYYY')",
         "error: ORA-01830: date format picture ends before converting entire input string"},
        {"ora_to_date('01/02', 'DD/MM/YYYY')", "error: ORA-01840: input value not long enough for date format"},
        {"ora_to_date('24:00', 'HH24:MI')", "error: ORA-01850: hour must be between 0 and 23"},
        {"ora_to_date('13:00', 'HH:MI')", "error: ORA-01849: hour must be between 1 and 12"},
        {"ora_to_date('10:60', 'HH24:MI')", "error: ORA-01851: minutes must be between 0 and 59"},
        {"ora_to_date('10:59:60', 'HH24:MI:SS')", "error: ORA-01852: seconds must be between 0 and 59"},
        {"ora_to_date('10 XM', 'HH AM')", "error: ORA-01855: AM/A.M. or PM/P.M. required"},
        {"ora_to_date('0000', 'YYYY')",
         "error: ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
        {"ora_to_date('2023 366', 'YYYY DDD')",
         "error: ORA-01848: day of year must be between 1 and 365 (366 for leap year)"},
        {"ora_to_date('05/03/2024', 'DD/MM/YYYY/XX')", "error: ORA-01821: date format not recognized"},
    });
}

TEST_F(DateFunctions, BrazilianSessionReadsItsOwnDateForm) {
    session.useBrazilianSettings();
    EXPECT_EQ(eval(readBack("ora_to_date('05/03/2024')")), "2024-03-05 00:00:00");
    EXPECT_EQ(eval("ora_trunc_date('05/03/2024')"), "45356.0");
}

TEST_F(DateFunctions, MissingPartsDefaultToTheCurrentMonth) {
    const QDate today = QDate::currentDate();
    const std::string firstOfMonth = QDate(today.year(), today.month(), 1).toString("yyyy-MM-dd").toStdString();
    EXPECT_EQ(eval(readBack("ora_to_date('14:30', 'HH24:MI')")), firstOfMonth + " 14:30:00");
}

TEST_F(DateFunctions, TruncDateDropsTheTimeAfterRoundingToTheSecond) {
    expectAll({
        {"ora_trunc_date(" CHECK_TIME ")", "45356.0"},
        {"ora_trunc_date(45356.999999999)", "45357.0"},
        {"ora_trunc_date(-1.25)", "-2.0"},
        {"ora_trunc_date(NULL)", "<null>"},
        {"ora_trunc_date('05-MAR-24')", "45356.0"},
        {"ora_trunc_date('garbage')", "error: ORA-01858: a non-numeric character was found where a numeric was expected"},
    });
}

// The local wall clock as a day number, whole seconds.
double localNow() {
    const QDateTime now = QDateTime::currentDateTime();
    return QDate(1899, 12, 30).daysTo(now.date()) + (now.time().msecsSinceStartOfDay() / 1000) / 86400.0;
}

TEST_F(DateFunctions, SysdateIsTheLocalClockPlusTheSessionsOffsetInWholeSeconds) {
    session.clockOffsetSeconds = 3600;
    const double before = localNow();
    const double sysdate = std::stod(eval("ora_sysdate()"));
    const double after = localNow();
    const double seconds = sysdate * 86400;
    EXPECT_NEAR(seconds, std::round(seconds), 1e-3) << "not a whole second";
    EXPECT_GE(sysdate, before + 1.0 / 24 - 1e-9);
    EXPECT_LE(sysdate, after + 1.0 / 24 + 1e-9);
}

}  // namespace
