#pragma once

#include <QDateTime>

// Date-times as the system counts them: days since 30 December 1899, the time of day
// as the fraction (0.125 is 03:00). A QDateTime on the other side is a wall-clock time
// without a zone, carried with Qt::UTC so that no daylight-saving gap can make it invalid.
using TDateTime = double;

namespace datetime {

TDateTime fromQDateTime(const QDateTime& value);
QDateTime toQDateTime(TDateTime value);   // rounded to the millisecond
TDateTime fromDate(const QDate& date);
QDate toDate(TDateTime value);

TDateTime Now();                           // the local wall clock
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec = 0);
TDateTime DateOf(TDateTime value);         // the day, time of day dropped

}  // namespace datetime
