#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>
#include <QtGlobal>

namespace erpdb {

struct Session;

// Dates are day numbers: days since 30 December 1899, the time of day as the fraction.
// A DATE holds whole seconds, so every reading rounds to the nearest second first
// (0.999999999 is the next midnight, not 23:59:59). Days before the base count backwards
// on one continuous line, so date arithmetic stays plain arithmetic.
struct DateTimeParts {
    QDate date;
    QTime time;
};

// Raise ORA-01841 outside the years 1 to 9999.
DateTimeParts partsOf(double dayNumber);
double dayNumberOf(const DateTimeParts& parts);
double truncatedToDay(double dayNumber);

// The server's clock for a session: the local wall clock plus the session's offset,
// to the whole second.
double serverClock(const Session& session);
// SYSDATE: the server's clock when the running statement started, or now outside one.
double serverNow(const Session& session);

// TO_CHAR(date, format) and TO_DATE(text, format) with Oracle's date format elements:
// DD DDD D DY DAY MM MON MONTH YYYY YY RRRR RR HH24 HH12 HH MI SS AM PM FM, punctuation,
// and "quoted text"; TO_CHAR also writes Q, WW, IW and W, which TO_DATE refuses (ORA-01820). Elements are read without regard to case; the case of a name element
// (MON, Mon, mon) is the case of the name written. An unknown element raises ORA-01821;
// text that does not match the format raises the ORA error Oracle gives for it.
QString formatDate(double dayNumber, QStringView format);
double parseDate(QStringView text, QStringView format, const Session& session);

}  // namespace erpdb
