#include "DateTime.h"

#include <cmath>

namespace datetime {
namespace {

constexpr qint64 kMsecsPerDay = 86400000;

QDate epoch() { return QDate(1899, 12, 30); }

}  // namespace

// Days before the epoch count backwards while the time of day still counts forwards:
// -1.25 is 29/12/1899 06:00. The sign therefore belongs to the day part alone.
TDateTime fromQDateTime(const QDateTime& value) {
    if (!value.isValid()) return 0.0;
    const double days = double(epoch().daysTo(value.date()));
    const double fraction = double(value.time().msecsSinceStartOfDay()) / kMsecsPerDay;
    return days < 0 ? days - fraction : days + fraction;
}

QDateTime toQDateTime(TDateTime value) {
    const double dayPart = std::trunc(value);
    qint64 msecs = std::llround(std::fabs(value - dayPart) * kMsecsPerDay);
    qint64 days = qint64(dayPart);
    if (msecs >= kMsecsPerDay) {  // rounding reached the next midnight
        msecs -= kMsecsPerDay;
        days += value < 0 ? -1 : 1;
    }
    return QDateTime(epoch().addDays(days), QTime::fromMSecsSinceStartOfDay(int(msecs)), Qt::UTC);
}

TDateTime fromDate(const QDate& date) { return fromQDateTime(QDateTime(date, QTime(0, 0), Qt::UTC)); }

QDate toDate(TDateTime value) { return toQDateTime(value).date(); }

TDateTime Now() {
    const QDateTime local = QDateTime::currentDateTime();
    return fromQDateTime(QDateTime(local.date(), local.time(), Qt::UTC));
}

TDateTime EncodeDate(int year, int month, int day) { return fromDate(QDate(year, month, day)); }

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
    return double(QTime(hour, minute, second, msec).msecsSinceStartOfDay()) / kMsecsPerDay;
}

TDateTime DateOf(TDateTime value) { return std::trunc(value); }

}  // namespace datetime
