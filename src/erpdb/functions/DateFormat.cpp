#include "DateFormat.h"

#include "OracleError.h"
#include "erpdb/Session.h"

#include <QDateTime>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace erpdb {

namespace {

constexpr QDate kBaseDate = QDate::fromJulianDay(2415019);  // 30/12/1899
constexpr qint64 kSecondsPerDay = 86400;

constexpr QLatin1String kMonths[] = {
    QLatin1String("JANUARY"), QLatin1String("FEBRUARY"), QLatin1String("MARCH"),
    QLatin1String("APRIL"), QLatin1String("MAY"), QLatin1String("JUNE"), QLatin1String("JULY"),
    QLatin1String("AUGUST"), QLatin1String("SEPTEMBER"), QLatin1String("OCTOBER"),
    QLatin1String("NOVEMBER"), QLatin1String("DECEMBER")
};
// Sunday first, as Oracle's D element counts.
constexpr QLatin1String kDays[] = {
    QLatin1String("SUNDAY"), QLatin1String("MONDAY"), QLatin1String("TUESDAY"),
    QLatin1String("WEDNESDAY"), QLatin1String("THURSDAY"), QLatin1String("FRIDAY"),
    QLatin1String("SATURDAY")
};
// MONTH and DAY are padded to the longest name unless FM is on.
constexpr int kNameWidth = 9;

[[noreturn]] void fail(const char* text) { throw OracleError(text); }

// Oracle's texts for dates out of range or text that does not read as a date.
constexpr char kBadYear[] = "ORA-01841: (full) year must be between -4713 and +9999, and not be 0";
constexpr char kNotAMonth[] = "ORA-01843: not a valid month";
constexpr char kBadDayOfMonth[] = "ORA-01847: day of month must be between 1 and last day of month";
constexpr char kBadDayOfYear[] = "ORA-01848: day of year must be between 1 and 365 (366 for leap year)";
constexpr char kNotAWeekday[] = "ORA-01846: not a valid day of the week";
constexpr char kBadHour24[] = "ORA-01850: hour must be between 0 and 23";
constexpr char kBadHour12[] = "ORA-01849: hour must be between 1 and 12";
constexpr char kBadMinute[] = "ORA-01851: minutes must be between 0 and 59";
constexpr char kBadSecond[] = "ORA-01852: seconds must be between 0 and 59";
constexpr char kNotALiteral[] = "ORA-01861: literal does not match format string";
constexpr char kUnknownElement[] = "ORA-01821: date format not recognized";

enum class Element {
    Punctuation,
    Quoted,
    FillMode,
    Day,
    DayOfYear,
    DayOfWeek,
    DayName,
    DayAbbreviation,
    Month,
    MonthName,
    MonthAbbreviation,
    Year4,
    Year2,
    RoundYear4,
    RoundYear2,
    Hour24,
    Hour12,
    Minute,
    Second,
    Meridian,
    Quarter,       // written only: Oracle reads none of these four
    WeekOfYear,
    IsoWeek,
    WeekOfMonth,
};

struct Token {
    Element element;
    QString text;  // the literal, or the element as the format spells it
};

struct Spelling {
    const char* name;
    Element element;
};

// Longer spellings first, so MONTH is not read as MON followed by TH.
constexpr Spelling kSpellings[] = {
    {"MONTH", Element::MonthName},
    {"MON", Element::MonthAbbreviation},
    {"MM", Element::Month},
    {"MI", Element::Minute},
    {"DDD", Element::DayOfYear},
    {"DAY", Element::DayName},
    {"DD", Element::Day},
    {"DY", Element::DayAbbreviation},
    {"D", Element::DayOfWeek},
    {"YYYY", Element::Year4},
    {"YY", Element::Year2},
    {"RRRR", Element::RoundYear4},
    {"RR", Element::RoundYear2},
    {"HH24", Element::Hour24},
    {"HH12", Element::Hour12},
    {"HH", Element::Hour12},
    {"SS", Element::Second},
    {"AM", Element::Meridian},
    {"PM", Element::Meridian},
    {"FM", Element::FillMode},
    {"Q", Element::Quarter},
    {"WW", Element::WeekOfYear},
    {"IW", Element::IsoWeek},
    {"W", Element::WeekOfMonth},
};

bool isNumeric(Element e) {
    switch (e) {
    case Element::Day: case Element::DayOfYear: case Element::DayOfWeek: case Element::Month:
    case Element::Year4: case Element::Year2: case Element::RoundYear4: case Element::RoundYear2:
    case Element::Hour24: case Element::Hour12: case Element::Minute: case Element::Second:
        return true;
    default:
        return false;
    }
}

Token elementAt(QStringView format, qsizetype pos) {
    for (const Spelling& s : kSpellings) {
        const auto length = qsizetype(qstrlen(s.name));
        if (format.mid(pos, length).compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0)
            return {s.element, format.mid(pos, length).toString()};
    }
    fail(kUnknownElement);
}

std::vector<Token> tokenize(QStringView format) {
    std::vector<Token> tokens;
    qsizetype pos = 0;
    while (pos < format.size()) {
        const QChar c = format[pos];
        if (c == u'"') {
            const auto end = format.indexOf(u'"', pos + 1);
            if (end < 0)
                fail(kUnknownElement);
            tokens.push_back({Element::Quoted, format.mid(pos + 1, end - pos - 1).toString()});
            pos = end + 1;
        } else if (c.isLetterOrNumber()) {
            tokens.push_back(elementAt(format, pos));
            pos += tokens.back().text.size();
        } else {
            const auto start = pos;
            while (pos < format.size() && !format[pos].isLetterOrNumber() && format[pos] != u'"')
                ++pos;
            tokens.push_back({Element::Punctuation, format.mid(start, pos - start).toString()});
        }
    }
    return tokens;
}

qint64 floorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The whole seconds since the base, with the range check of a DATE.
qint64 secondsOf(double dayNumber) {
    static const qint64 first = kBaseDate.daysTo(QDate(1, 1, 1)) * kSecondsPerDay;
    static const qint64 last = (kBaseDate.daysTo(QDate(9999, 12, 31)) + 1) * kSecondsPerDay - 1;
    const double seconds = std::round(dayNumber * double(kSecondsPerDay));
    if (!(seconds >= double(first) && seconds <= double(last)))
        fail(kBadYear);
    return qint64(seconds);
}

// ---- formatting ----

// The case of a name follows the first two letters of the element: MON, Mon, mon.
QString cased(const QString& upperName, QStringView spelt) {
    if (spelt[0].isLower())
        return upperName.toLower();
    if (spelt.size() > 1 && spelt[1].isLower())
        return upperName.left(1) + upperName.mid(1).toLower();
    return upperName;
}

class DateWriter {
public:
    explicit DateWriter(const DateTimeParts& parts) : date_(parts.date), time_(parts.time) {}

    QString write(const std::vector<Token>& tokens) {
        for (const Token& token : tokens)
            write(token);
        return text_;
    }

private:
    void write(const Token& t) {
        const int hour = time_.hour();
        switch (t.element) {
        case Element::Punctuation: case Element::Quoted: text_ += t.text; break;
        case Element::FillMode: fill_ = !fill_; break;
        case Element::Day: number(date_.day(), 2); break;
        case Element::DayOfYear: number(date_.dayOfYear(), 3); break;
        case Element::DayOfWeek: number(date_.dayOfWeek() % 7 + 1, 1); break;
        case Element::DayName: name(dayName(), t.text, true); break;
        case Element::DayAbbreviation: name(dayName().left(3), t.text, false); break;
        case Element::Month: number(date_.month(), 2); break;
        case Element::MonthName: name(monthName(), t.text, true); break;
        case Element::MonthAbbreviation: name(monthName().left(3), t.text, false); break;
        case Element::Year4: case Element::RoundYear4: number(date_.year(), 4); break;
        case Element::Year2: case Element::RoundYear2: number(date_.year() % 100, 2); break;
        case Element::Hour24: number(hour, 2); break;
        case Element::Hour12: number(hour % 12 == 0 ? 12 : hour % 12, 2); break;
        case Element::Minute: number(time_.minute(), 2); break;
        case Element::Second: number(time_.second(), 2); break;
        case Element::Meridian: name(hour < 12 ? "AM" : "PM", t.text, false); break;
        case Element::Quarter: number((date_.month() - 1) / 3 + 1, 1); break;
        case Element::WeekOfYear: number((date_.dayOfYear() - 1) / 7 + 1, 2); break;
        case Element::IsoWeek: number(date_.weekNumber(), 2); break;
        case Element::WeekOfMonth: number((date_.day() - 1) / 7 + 1, 1); break;
        }
    }

    QLatin1String dayName() const { return kDays[date_.dayOfWeek() % 7]; }
    QLatin1String monthName() const { return kMonths[date_.month() - 1]; }

    void number(int value, int width) {
        const QString digits = QString::number(value);
        text_ += fill_ ? digits.rightJustified(width, u'0') : digits;
    }

    void name(const QString& upperName, QStringView spelt, bool padded) {
        const QString text = cased(upperName, spelt);
        text_ += padded && fill_ ? text.leftJustified(kNameWidth) : text;
    }

    QDate date_;
    QTime time_;
    bool fill_ = true;
    QString text_;
};

// ---- reading ----

class DateReader {
public:
    DateReader(QStringView text, const Session& session) : text_(text), session_(session) {}

    double read(const std::vector<Token>& tokens) {
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const bool digitsFollow = i + 1 < tokens.size() && isNumeric(tokens[i + 1].element);
            read(tokens[i], digitsFollow);
        }
        skipBlanks();
        if (pos_ < text_.size())
            fail("ORA-01830: date format picture ends before converting entire input string");
        return dayNumberOf({date(), time()});
    }

private:
    void read(const Token& t, bool digitsFollow) {
        switch (t.element) {
        case Element::Punctuation: skipPunctuation(); break;
        case Element::Quoted: expect(t.text); break;
        case Element::FillMode: break;
        case Element::Day: day_ = checked(number(2), 1, 31, kBadDayOfMonth); break;
        case Element::DayOfYear: dayOfYear_ = checked(number(3), 1, 366, kBadDayOfYear); break;
        case Element::DayOfWeek: checked(number(1), 1, 7, kNotAWeekday); break;
        case Element::DayName:
        case Element::DayAbbreviation: name(kDays, kNotAWeekday); break;
        case Element::Month: month_ = checked(number(2), 1, 12, kNotAMonth); break;
        case Element::MonthName:
        case Element::MonthAbbreviation: month_ = name(kMonths, kNotAMonth) + 1; break;
        case Element::Year4: year(number(4), false); break;
        case Element::Year2: year(centuryOfNow() + number(2), false); break;
        case Element::RoundYear4: year(number(4), true); break;
        case Element::RoundYear2: year(number(digitsFollow ? 2 : 4), true); break;
        case Element::Hour24: hour_ = checked(number(2), 0, 23, kBadHour24); break;
        case Element::Hour12:
            hour_ = checked(number(2), 1, 12, kBadHour12);
            hour12_ = true;
            break;
        case Element::Minute: minute_ = checked(number(2), 0, 59, kBadMinute); break;
        case Element::Second: second_ = checked(number(2), 0, 59, kBadSecond); break;
        case Element::Meridian: meridian(); break;
        case Element::Quarter:
        case Element::WeekOfYear:
        case Element::IsoWeek:
        case Element::WeekOfMonth: fail("ORA-01820: format code cannot appear in date input format");
        }
    }

    static int checked(int value, int low, int high, const char* error) {
        if (value < low || value > high)
            fail(error);
        return value;
    }

    void skipBlanks() {
        while (pos_ < text_.size() && text_[pos_].isSpace())
            ++pos_;
    }

    // Oracle is lenient about separators: any run of punctuation, or none before a digit,
    // stands for the format's punctuation ('01/02/2024' reads as DD-MM-YYYY).
    void skipPunctuation() {
        if (pos_ < text_.size() && text_[pos_].isLetter())
            fail(kNotALiteral);
        while (pos_ < text_.size() && !text_[pos_].isLetterOrNumber())
            ++pos_;
    }

    void expect(const QString& literal) {
        if (text_.mid(pos_, literal.size()).compare(literal, Qt::CaseInsensitive) != 0)
            fail(kNotALiteral);
        pos_ += literal.size();
    }

    // Up to maxDigits digits; fewer are fine when a separator ends them.
    int number(int maxDigits) {
        skipBlanks();
        if (pos_ >= text_.size())
            fail("ORA-01840: input value not long enough for date format");
        if (!isDigit(text_[pos_]))
            fail("ORA-01858: a non-numeric character was found where a numeric was expected");
        int value = 0;
        digitsRead_ = 0;
        for (; digitsRead_ < maxDigits && pos_ < text_.size() && isDigit(text_[pos_]); ++digitsRead_)
            value = value * 10 + text_[pos_++].digitValue();
        return value;
    }

    static bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

    // The index of the full name or its three-letter abbreviation found at the position.
    template <std::size_t N>
    int name(const QLatin1String (&names)[N], const char* error) {
        skipBlanks();
        for (const int length : {-1, 3}) {
            for (std::size_t i = 0; i < N; ++i) {
                const QLatin1String candidate = length < 0 ? names[i] : names[i].left(length);
                if (text_.mid(pos_, candidate.size()).compare(candidate, Qt::CaseInsensitive) == 0) {
                    pos_ += candidate.size();
                    return int(i);
                }
            }
        }
        fail(error);
    }

    void meridian() {
        skipBlanks();
        for (const char* spelt : {"A.M.", "P.M.", "AM", "PM"}) {
            const QLatin1String candidate(spelt);
            if (text_.mid(pos_, candidate.size()).compare(candidate, Qt::CaseInsensitive) == 0) {
                pos_ += candidate.size();
                afternoon_ = spelt[0] == 'P';
                return;
            }
        }
        fail("ORA-01855: AM/A.M. or PM/P.M. required");
    }

    // RR: two digits pick the century nearest to the current year's half century;
    // more digits are the year itself.
    void year(int value, bool roundCentury) {
        if (roundCentury && digitsRead_ <= 2)
            value = nearestCentury(value);
        year_ = checked(value, 1, 9999, kBadYear);
    }

    int nearestCentury(int twoDigits) const {
        const int current = now().date.year();
        const int century = current / 100 * 100;
        const bool currentLate = current % 100 >= 50;
        if (twoDigits < 50)
            return century + twoDigits + (currentLate ? 100 : 0);
        return century + twoDigits - (currentLate ? 0 : 100);
    }

    int centuryOfNow() const { return now().date.year() / 100 * 100; }

    DateTimeParts now() const { return partsOf(serverNow(session_)); }

    // Missing parts default as Oracle's do: the current year and month, the first day.
    QDate date() const {
        const int year = year_ ? *year_ : now().date.year();
        if (dayOfYear_) {
            if (*dayOfYear_ > QDate(year, 1, 1).daysInYear())
                fail(kBadDayOfYear);
            return QDate(year, 1, 1).addDays(*dayOfYear_ - 1);
        }
        const int month = month_ ? *month_ : now().date.month();
        const int day = day_ ? *day_ : 1;
        if (day > QDate(year, month, 1).daysInMonth())
            fail("ORA-01839: date not valid for month specified");
        return QDate(year, month, day);
    }

    QTime time() const {
        const int hour = hour12_ ? hour_ % 12 + (afternoon_ ? 12 : 0) : hour_;
        return QTime(hour, minute_, second_);
    }

    QStringView text_;
    const Session& session_;
    qsizetype pos_ = 0;
    int digitsRead_ = 0;
    std::optional<int> year_, month_, day_, dayOfYear_;
    int hour_ = 0, minute_ = 0, second_ = 0;
    bool hour12_ = false, afternoon_ = false;
};

}  // namespace

DateTimeParts partsOf(double dayNumber) {
    const qint64 seconds = secondsOf(dayNumber);
    const qint64 days = floorDiv(seconds, kSecondsPerDay);
    const int secondOfDay = int(seconds - days * kSecondsPerDay);
    return {kBaseDate.addDays(days), QTime(0, 0).addSecs(secondOfDay)};
}

double dayNumberOf(const DateTimeParts& parts) {
    const qint64 seconds = kBaseDate.daysTo(parts.date) * kSecondsPerDay +
                           parts.time.msecsSinceStartOfDay() / 1000;
    return double(seconds) / double(kSecondsPerDay);
}

double truncatedToDay(double dayNumber) {
    return double(floorDiv(secondsOf(dayNumber), kSecondsPerDay));
}

double serverNow(const Session& session) {
    return session.statementStart ? *session.statementStart : serverClock(session);
}

double serverClock(const Session& session) {
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 seconds = kBaseDate.daysTo(now.date()) * kSecondsPerDay +
                           now.time().msecsSinceStartOfDay() / 1000 + session.clockOffsetSeconds;
    return double(seconds) / double(kSecondsPerDay);
}

namespace {

// A list formats every row with the same format, so the last one read is kept.
const std::vector<Token>& tokensOf(QStringView format) {
    thread_local QString lastFormat;
    thread_local std::vector<Token> lastTokens;
    if (lastFormat.isNull() || format != lastFormat) {
        lastTokens = tokenize(format);
        lastFormat = format.toString();
    }
    return lastTokens;
}

}  // namespace

QString formatDate(double dayNumber, QStringView format) {
    return DateWriter(partsOf(dayNumber)).write(tokensOf(format));
}

double parseDate(QStringView text, QStringView format, const Session& session) {
    return DateReader(text, session).read(tokenize(format));
}

}  // namespace erpdb
