// Oracle's date functions over day numbers.
#include "DateFormat.h"
#include "FunctionCall.h"
#include "OracleError.h"
#include "erpdb/Session.h"

#include <QDateTime>
#include <QHash>
#include <cmath>

namespace erpdb {

namespace {

Value dateText(const Arguments& a) {
    const auto date = a.date(0);
    return date ? formatDate(*date, a.session().dateFormat) : Value();
}

Value toCharDate(const Arguments& a) {
    const auto date = a.date(0);
    const auto format = a.text(1);
    return date && format ? formatDate(*date, *format) : Value();
}

// Without a format, or with a NULL one, the text is read in the session's date format.
Value toDate(const Arguments& a) {
    const auto text = a.text(0);
    if (!text)
        return {};
    const auto format = a.count() > 1 ? a.text(1) : std::nullopt;
    return parseDate(*text, format.value_or(a.session().dateFormat), a.session());
}

// ---- ROUND and TRUNC of a date to a unit ----

// The stretch of time a date falls in for a unit: TRUNC gives its start, ROUND its start
// or, from the half-way point on, the start of the next one.
struct Period {
    QDateTime start;
    QDateTime halfway;
    QDateTime next;
};

QDateTime at(const QDate& date, const QTime& time = QTime(0, 0)) { return QDateTime(date, time, Qt::UTC); }

Period daysFrom(const QDate& start, int days) {
    return {at(start), at(start).addSecs(qint64(days) * 86400 / 2), at(start.addDays(days))};
}

Period monthsFrom(const QDate& start, int months, int halfwayDays) {
    return {at(start), at(start.addMonths(months / 2).addDays(halfwayDays)), at(start.addMonths(months))};
}

Period secondsFrom(const QDateTime& start, int seconds) {
    return {start, start.addSecs(seconds / 2), start.addSecs(seconds)};
}

// Oracle's units of ROUND and TRUNC, by the ways each may be spelt.
enum class Unit { Year, Quarter, Month, YearWeek, IsoWeek, MonthWeek, Day, SundayWeek, Hour, Minute };

Unit unitOf(const QString& text) {
    static const QHash<QString, Unit> units = [] {
        QHash<QString, Unit> all;
        const auto spelt = [&](Unit unit, std::initializer_list<const char*> spellings) {
            for (const char* spelling : spellings) all.insert(QLatin1String(spelling), unit);
        };
        spelt(Unit::Year, {"SYYYY", "YYYY", "YEAR", "SYEAR", "YYY", "YY", "Y"});
        spelt(Unit::Quarter, {"Q"});
        spelt(Unit::Month, {"MONTH", "MON", "MM", "RM"});
        spelt(Unit::YearWeek, {"WW"});
        spelt(Unit::IsoWeek, {"IW"});
        spelt(Unit::MonthWeek, {"W"});
        spelt(Unit::Day, {"DDD", "DD", "J"});
        spelt(Unit::SundayWeek, {"DAY", "DY", "D"});
        spelt(Unit::Hour, {"HH", "HH12", "HH24"});
        spelt(Unit::Minute, {"MI"});
        return all;
    }();
    const auto it = units.constFind(text.toUpper());
    if (it == units.constEnd())
        throw OracleError("ORA-01899: bad precision specifier");
    return *it;
}

// Oracle's units: a year rounds up on 1 July, a quarter on the 16th of its second month,
// a month on the 16th, weeks at half a week; a week starts on Sunday (DAY), on Monday
// (IW), or on the weekday of the year's (WW) or the month's (W) first day.
Period periodOf(const DateTimeParts& parts, Unit unit) {
    const QDate d = parts.date;
    switch (unit) {
    case Unit::Year: return monthsFrom(QDate(d.year(), 1, 1), 12, 0);
    case Unit::Quarter: return monthsFrom(QDate(d.year(), (d.month() - 1) / 3 * 3 + 1, 1), 3, 15);
    case Unit::Month: return monthsFrom(QDate(d.year(), d.month(), 1), 1, 15);
    case Unit::YearWeek: return daysFrom(QDate(d.year(), 1, 1).addDays((d.dayOfYear() - 1) / 7 * 7), 7);
    case Unit::IsoWeek: return daysFrom(d.addDays(1 - d.dayOfWeek()), 7);
    case Unit::MonthWeek: return daysFrom(QDate(d.year(), d.month(), 1).addDays((d.day() - 1) / 7 * 7), 7);
    case Unit::Day: return daysFrom(d, 1);
    case Unit::SundayWeek: return daysFrom(d.addDays(-(d.dayOfWeek() % 7)), 7);
    case Unit::Hour: return secondsFrom(at(d, QTime(parts.time.hour(), 0)), 3600);
    case Unit::Minute: return secondsFrom(at(d, QTime(parts.time.hour(), parts.time.minute())), 60);
    }
    Q_UNREACHABLE();
}

double dayNumberAt(const QDateTime& moment) { return dayNumberOf({moment.date(), moment.time()}); }

// The unit is DD unless given; a NULL unit gives NULL. TRUNC to the day, what lists ask
// for on every row, needs no calendar.
Value cutDate(const Arguments& a, bool round) {
    const auto date = a.date(0);
    const auto unitText = a.count() > 1 ? a.text(1) : std::nullopt;
    if (!date || (a.count() > 1 && !unitText))
        return {};
    const Unit unit = unitText ? unitOf(*unitText) : Unit::Day;
    if (unit == Unit::Day && !round)
        return truncatedToDay(*date);
    const DateTimeParts parts = partsOf(*date);
    const Period period = periodOf(parts, unit);
    const bool up = round && at(parts.date, parts.time) >= period.halfway;
    return dayNumberAt(up ? period.next : period.start);
}

Value truncDate(const Arguments& a) { return cutDate(a, false); }
Value roundDate(const Arguments& a) { return cutDate(a, true); }

// ---- months ----

bool isLastDayOfMonth(const QDate& date) { return date.day() == date.daysInMonth(); }

// The last day of a month stays the last day, and a day the new month lacks becomes its
// last day; the time of day stays.
Value addMonths(const Arguments& a) {
    const auto date = a.date(0);
    const auto months = a.integer(1);
    if (!date || !months)
        return {};
    const DateTimeParts parts = partsOf(*date);
    if (std::abs(*months) > 12 * 10000)
        throw OracleError("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    const QDate first = QDate(parts.date.year(), parts.date.month(), 1).addMonths(int(*months));
    const int day = isLastDayOfMonth(parts.date) ? first.daysInMonth() : std::min(parts.date.day(), first.daysInMonth());
    const double result = dayNumberOf({QDate(first.year(), first.month(), day), parts.time});
    partsOf(result);  // the range check of a DATE
    return result;
}

// Whole months when both days are the same day of the month or both are last days;
// otherwise the rest counts in 31-day months, time of day included.
Value monthsBetween(const Arguments& a) {
    const auto later = a.date(0);
    const auto earlier = a.date(1);
    if (!later || !earlier)
        return {};
    const DateTimeParts x = partsOf(*later);
    const DateTimeParts y = partsOf(*earlier);
    const qint64 months = qint64(x.date.year() - y.date.year()) * 12 + (x.date.month() - y.date.month());
    if (x.date.day() == y.date.day() || (isLastDayOfMonth(x.date) && isLastDayOfMonth(y.date)))
        return months;
    const double seconds = double(x.time.msecsSinceStartOfDay() - y.time.msecsSinceStartOfDay()) / 1000.0;
    const double days = (x.date.day() - y.date.day()) + seconds / 86400.0;
    return numberValue(decimalOf(double(months) + days / 31.0));
}

Value lastDay(const Arguments& a) {
    const auto date = a.date(0);
    if (!date)
        return {};
    const DateTimeParts parts = partsOf(*date);
    return dayNumberOf({QDate(parts.date.year(), parts.date.month(), parts.date.daysInMonth()), parts.time});
}

Value extract(const Arguments& a) {
    const auto field = a.text(0);
    const auto date = a.date(1);
    if (!field || !date)
        return {};
    const QDate d = partsOf(*date).date;
    if (*field == u"YEAR")
        return qint64(d.year());
    if (*field == u"MONTH")
        return qint64(d.month());
    if (*field == u"DAY")
        return qint64(d.day());
    throw OracleError("ORA-30076: invalid extract field for extract source");
}

Value sysdate(const Arguments& a) { return serverNow(a.session()); }

constexpr FunctionDefinition kFunctions[] = {
    {"ora_date_text", 1, 1, true, entryPoint<dateText>},
    {"ora_to_char_date", 2, 2, true, entryPoint<toCharDate>},
    {"ora_to_date", 1, 2, true, entryPoint<toDate>},
    {"ora_trunc_date", 1, 2, true, entryPoint<truncDate>},
    {"ora_round_date", 1, 2, true, entryPoint<roundDate>},
    {"ora_add_months", 2, 2, true, entryPoint<addMonths>},
    {"ora_months_between", 2, 2, true, entryPoint<monthsBetween>},
    {"ora_last_day", 1, 1, true, entryPoint<lastDay>},
    {"ora_extract", 2, 2, true, entryPoint<extract>},
    {"ora_sysdate", 0, 0, false, entryPoint<sysdate>},
};

}  // namespace

std::span<const FunctionDefinition> dateFunctions() { return kFunctions; }

}  // namespace erpdb
