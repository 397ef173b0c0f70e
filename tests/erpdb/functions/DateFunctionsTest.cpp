#include "FunctionsFixture.h"

#include <QDateTime>
#include <cmath>

namespace {

using DateFunctions = FunctionsTest;

TEST_F(DateFunctions, ToCharWritesEveryElement) {
    expectAll(kToCharDateAnswers);
    expectAll({
        // Day numbers, the engine's dates.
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
    expectAll(kToCharDateInvalidAnswers);
    expectAll({
        // Day numbers, the engine's dates.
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
    expectAll(kToDateAnswers);
    expectAll({
        // A number where text is due takes its default text form.
        {"ora_to_char_date(ora_to_date(20240201, 'YYYYMMDD'), 'YYYY-MM-DD HH24:MI:SS')", "2024-02-01 00:00:00"},
    });
}

TEST_F(DateFunctions, ToDateRaisesTheMatchingOracleError) {
    expectAll(kToDateErrorAnswers);
}

TEST_F(DateFunctions, BrazilianSessionReadsItsOwnDateForm) {
    session.useBrazilianSettings();
    EXPECT_EQ(eval(ownCall(READ_BACK("@to_date('05/03/2024')"))), "2024-03-05 00:00:00");
    EXPECT_EQ(eval("ora_trunc_date('05/03/2024')"), "45356.0");
}

TEST_F(DateFunctions, MissingPartsDefaultToTheCurrentMonth) {
    const QDate today = QDate::currentDate();
    const std::string firstOfMonth = QDate(today.year(), today.month(), 1).toString("yyyy-MM-dd").toStdString();
    EXPECT_EQ(eval(ownCall(READ_BACK("@to_date('14:30', 'HH24:MI')"))), firstOfMonth + " 14:30:00");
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
