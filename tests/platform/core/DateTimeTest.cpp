#include "platform/core/DateTime.h"

#include <gtest/gtest.h>

namespace {

TEST(TDateTime, CountsDaysFromTheEpochWithTheTimeAsFraction) {
    struct Case {
        QDateTime moment;
        double days;
    } const cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC), 0.0},
        {QDateTime(QDate(1899, 12, 31), QTime(3, 0), Qt::UTC), 1.125},
        {QDateTime(QDate(2024, 3, 5), QTime(12, 0), Qt::UTC), 45356.5},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::UTC), -1.25},  // the day counts back, the hour forward
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(datetime::fromQDateTime(c.moment), c.days) << c.moment.toString().toStdString();
        EXPECT_EQ(datetime::toQDateTime(c.days), c.moment) << c.days;
    }
}

TEST(TDateTime, RoundsToTheMillisecondAcrossMidnight) {
    const double almostMidnight = 45356.0 + (86400000.0 - 0.2) / 86400000.0;
    EXPECT_EQ(datetime::toQDateTime(almostMidnight), QDateTime(QDate(2024, 3, 6), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(datetime::toDate(45356.9999), QDate(2024, 3, 5));
    EXPECT_DOUBLE_EQ(datetime::DateOf(45356.75), 45356.0);
}

TEST(TDateTime, NowIsTheLocalWallClock) {
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = datetime::toQDateTime(datetime::Now());
    EXPECT_EQ(now.timeSpec(), Qt::UTC);  // a zone-free carrier, not a UTC instant
    EXPECT_LE(std::abs(QDateTime(before.date(), before.time(), Qt::UTC).secsTo(now)), 5);
}

}  // namespace
