// Oracle's everyday single-row functions, one row per case with the answer an Oracle
// server gives: a value as cell() writes it, or the ORA code the statement fails with.
#include "ConformanceFixture.h"

using namespace conformance;

namespace {

// A NULL is expected as the text "<null>", so it cannot be mistaken for an empty result.
struct Case {
    QString expression;  // selected from DUAL
    QString expected;    // a value, or "ORA-nnnnn"
};

// A day of March 2024 with a time: Tuesday 5 March 2024, 17:08:09.
const QString kStamp = QStringLiteral("to_date('05/03/2024 17:08:09', 'DD/MM/YYYY HH24:MI:SS')");

// The mask is fixed, so the text must carry day, month, year and time in that order, as in
// "31/01/2024 10:30:00".
QString date(const char* text) { return QStringLiteral("to_date('%1', 'DD/MM/YYYY HH24:MI:SS')").arg(QLatin1String(text)); }

}  // namespace

class CommonFunctions : public Conformance {
protected:
    // Every case runs as a statement of its own, and EXPECT_EQ lets the loop go on, so one run
    // reports all the cases that differ.
    void expectAll(std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            const Outcome outcome = run(QStringLiteral("select ") + c.expression + QStringLiteral(" from dual"));
            // An error code takes the place of the value, padded to five digits: 904 becomes
            // "ORA-00904".
            const QString actual = outcome.oraCode ? QStringLiteral("ORA-%1").arg(outcome.oraCode, 5, 10, QLatin1Char('0'))
                                                   : outcome.rows.value(0);
            EXPECT_EQ(actual, c.expected) << c.expression.toStdString() << " " << outcome.error.toStdString();
        }
    }
};

// MOD takes the sign of the dividend: -11 / 4 cut toward zero is -2, and -11 + 8 leaves -3. A zero
// divisor gives the dividend back instead of an error. The case mod(0.3, 0.1) = 0 needs decimal
// arithmetic, since binary floating point leaves a remainder close to 0.1.
TEST_F(CommonFunctions, NumberFunctions) {
    // An empty string is NULL in Oracle, so mod(7, '') and sqrt('') are NULL. Text that reads as a
    // number is converted, other text fails with ORA-01722. A negative base with a fractional
    // exponent and the root of a negative number lie outside the domain and give ORA-01428.
    expectAll({
        {"mod(11, 4)", "3"},
        {"mod(-11, 4)", "-3"},
        {"mod(11, -4)", "3"},
        {"mod(-11, -4)", "-3"},
        {"mod(5.5, 2)", "1.5"},
        {"mod(0.3, 0.1)", "0"},
        {"mod(7, 0)", "7"},
        {"mod(null, 2)", "<null>"},
        {"mod(7, '')", "<null>"},
        {"mod('7', '4')", "3"},
        {"mod('x', 2)", "ORA-01722"},
        {"sign(-2.5)", "-1"},
        {"sign(0)", "0"},
        {"sign(0.001)", "1"},
        {"sign(null)", "<null>"},
        {"abs(-2.5)", "2.5"},
        {"abs('-3')", "3"},
        {"abs('a')", "ORA-01722"},
        {"ceil(2.1)", "3"},
        {"ceil(-2.1)", "-2"},
        {"ceil(-0.5)", "0"},
        {"ceil(2)", "2"},
        {"floor(2.9)", "2"},
        {"floor(-2.1)", "-3"},
        {"floor(-0.5)", "-1"},
        {"floor(null)", "<null>"},
        {"power(2, 10)", "1024"},
        {"power(2, -1)", ".5"},
        {"power(-2, 3)", "-8"},
        {"power(9, 0.5)", "3"},
        {"power(1.5, 2)", "2.25"},
        {"power(-8, 1 / 3)", "ORA-01428"},
        {"power(2, null)", "<null>"},
        {"sqrt(16)", "4"},
        {"sqrt(2.25)", "1.5"},
        {"sqrt(-1)", "ORA-01428"},
        {"sqrt('')", "<null>"},
        {"greatest(1, 3, 2)", "3"},
        {"least(1, 3, 2)", "1"},
        {"greatest('apple', 'banana')", "banana"},
        {"greatest(2, '10')", "10"},  // converted to the first argument's type
        {"least('2', 10)", "10"},     // compared as text
        {"greatest(1, null)", "<null>"},
    });
}

// NULLIF wants both arguments of one type and refuses a bare NULL as the first, but accepts it as
// the second: 1 = NULL is not true, so 1 comes back.
TEST_F(CommonFunctions, NullRules) {
    // In the last case COALESCE stops at 2, so the division by zero behind it is never worked out.
    expectAll({
        {"nullif(1, 1)", "<null>"},
        {"nullif(1, 2)", "1"},
        {"nullif('a', 'a')", "<null>"},
        {"nullif('a', 'b')", "a"},
        {"nullif(1, null)", "1"},
        {"nullif(1, '1')", "ORA-00932"},
        {"nullif('1', 1)", "ORA-00932"},
        {"nullif(null, 1)", "ORA-00932"},
        {"nvl2(null, 'a', 'b')", "b"},
        {"nvl2(1, 'a', 'b')", "a"},
        {"nvl2('', 1, 2)", "2"},
        {"coalesce(null, '', 'c')", "c"},
        {"coalesce(null, 2, 1 / 0)", "2"},
    });
}

// The simple form compares by equality, and NULL = NULL is not true, so that case falls to ELSE.
// With no branch taken and no ELSE the answer is NULL.
TEST_F(CommonFunctions, CaseInBothForms) {
    // Values and types are treated differently: the branch 1 / 0 is not evaluated when an earlier
    // one is taken, yet a text branch beside a number fails with ORA-00932 even though it would
    // never be reached.
    expectAll({
        {"case 2 when 1 then 'um' when 2 then 'dois' else 'outro' end", "dois"},
        {"case 3 when 1 then 'um' end", "<null>"},
        {"case null when null then 'igual' else 'diferente' end", "diferente"},
        {"case when 1 > 2 then 'a' when 2 > 1 then 'b' end", "b"},
        {"case when 1 = 1 then 1 else 1 / 0 end", "1"},
        {"case when 1 = 1 then 1 else 'a' end", "ORA-00932"},
        {"case 1 when '1' then 'a' end", "ORA-00932"},
        {"case when 1 = 1 then null else 2 end", "<null>"},
    });
}

// "OR" stands at positions 2, 5 and 14 of 'CORPORATE FLOOR'. From position 3 the second match is
// 14. A start of -3 means position 13, searched backwards, so the matches are 5 and then 2.
TEST_F(CommonFunctions, TextFunctions) {
    // TRANSLATE removes a character that has no partner: the quote is fourth in the list and the
    // replacement has three, so it disappears from User's. An empty replacement list gives NULL.
    // The answer for ç is its two UTF-8 bytes read as one number, 195 * 256 + 167 = 50087, and chr
    // reverses it. Trimming a text down to nothing gives NULL as well.
    expectAll({
        {"instr('CORPORATE FLOOR', 'OR', 3, 2)", "14"},
        {"instr('CORPORATE FLOOR', 'OR', -3, 2)", "2"},
        {"instr('CORPORATE FLOOR', 'OR', 1, 0)", "ORA-01428"},
        {"instr('abc', '')", "<null>"},
        {"lpad('7', 3, '0')", "007"},
        {"rpad('ab', 5, '*')", "ab***"},
        {"lpad('abc', 2)", "ab"},
        {"ltrim('xxabc', 'x')", "abc"},
        {"rtrim('abcxx', 'x')", "abc"},
        {"'[' || trim('  a  ') || ']'", "[a]"},
        {"trim(leading '0' from '00120')", "120"},
        {"trim(trailing '0' from '1200')", "12"},
        {"trim(both 'x' from 'xaxx')", "a"},
        {"trim('x' from 'xax')", "a"},
        {"trim(leading from '  a ') || ']'", "a ]"},
        {"trim('xy' from 'xyax')", "ORA-30001"},
        {"trim(null from 'a')", "<null>"},
        {"trim('x' from 'xxx')", "<null>"},
        {"initcap('the SOAP opera')", "The Soap Opera"},
        {"initcap('são paulo-sp')", "São Paulo-Sp"},
        {"initcap('o''neil')", "O'Neil"},
        {"translate('SQL*Plus User''s Guide', ' */''', '___')", "SQL_Plus_Users_Guide"},
        {"translate('2KRW229', '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ', '9999999999XXXXXXXXXXXXXXXXXXXXXXXXXX')",
         "9XXX999"},
        {"translate('abc', 'abc', 'x')", "x"},
        {"translate('abc', 'b', '')", "<null>"},
        {"ascii('A')", "65"},
        {"ascii('abc')", "97"},
        {"ascii('ç')", "50087"},  // a UTF-8 database answers the character's bytes
        {"ascii('')", "<null>"},
        {"chr(67) || chr(65) || chr(84)", "CAT"},
        {"chr(50087)", "ç"},
        {"chr(null)", "<null>"},
        {"length('ação')", "4"},
        {"length('')", "<null>"},
        {"length(12.5)", "4"},
    });
}

// ADD_MONTHS keeps month ends together: 31 January goes to 29 February, and 28 February 2023,
// being a last day, goes to 31 March. A fraction of a month is dropped, so 1.9 counts as 1. Adding
// 8000 years to 2024 passes the last year Oracle accepts, 9999.
TEST_F(CommonFunctions, DateFunctions) {
    // MONTHS_BETWEEN is whole when both dates have the same day number or both are month ends,
    // whatever their times. Otherwise the rest is counted in months of 31 days: from noon on the
    // 1st to midnight on the 17th is 15.5 days, and 15.5 / 31 is .5.
    expectAll({
        {"add_months(" + date("31/01/2024 10:30:00") + ", 1)", "29/02/2024 10:30:00"},
        {"add_months(" + date("29/02/2024 00:00:00") + ", 12)", "28/02/2025 00:00:00"},
        {"add_months(" + date("28/02/2023 00:00:00") + ", 1)", "31/03/2023 00:00:00"},
        {"add_months(" + date("15/03/2024 00:00:00") + ", -2)", "15/01/2024 00:00:00"},
        {"add_months(" + date("15/03/2024 00:00:00") + ", 1.9)", "15/04/2024 00:00:00"},
        {"add_months(null, 1)", "<null>"},
        {"add_months(" + kStamp + ", 12 * 8000)", "ORA-01841"},
        {"months_between(" + date("15/03/2024 10:00:00") + ", " + date("15/01/2024 00:00:00") + ")", "2"},
        {"months_between(" + date("15/01/2024 00:00:00") + ", " + date("15/03/2024 00:00:00") + ")", "-2"},
        {"months_between(" + date("31/03/2024 00:00:00") + ", " + date("29/02/2024 00:00:00") + ")", "1"},
        {"months_between(" + date("17/03/2024 00:00:00") + ", " + date("01/03/2024 12:00:00") + ")", ".5"},
        {"months_between(null, sysdate)", "<null>"},
        {"last_day(" + date("10/02/2024 08:00:00") + ")", "29/02/2024 08:00:00"},
        {"last_day(" + date("10/02/2023 00:00:00") + ")", "28/02/2023 00:00:00"},
        {"extract(year from " + kStamp + ")", "2024"},
        {"extract(month from " + kStamp + ")", "3"},
        {"extract(day from " + kStamp + ")", "5"},
        {"extract(hour from " + kStamp + ")", "ORA-30076"},
        {"extract(week from " + kStamp + ")", "ORA-00907"},
    });
}

// Oracle's WW weeks start on the weekday of 1 January and its W weeks on the weekday of the
// month's first day, while IW weeks start on Monday. 5 March is day 65 of 2024, one day into its
// WW week, which gives 4 March.
TEST_F(CommonFunctions, RoundAndTruncOfDates) {
    // Rounding goes up from noon for days, from the 16th for months, from July for years and from
    // the 16th of the second month for quarters. Weeks turn at noon on Wednesday: Tuesday 5 March
    // goes back to Sunday the 3rd, Thursday the 7th goes on to the 10th.
    expectAll({
        {"trunc(" + kStamp + ")", "05/03/2024 00:00:00"},
        {"trunc(" + kStamp + ", 'MM')", "01/03/2024 00:00:00"},
        {"trunc(" + kStamp + ", 'yyyy')", "01/01/2024 00:00:00"},
        {"trunc(" + kStamp + ", 'Q')", "01/01/2024 00:00:00"},
        {"trunc(" + kStamp + ", 'HH24')", "05/03/2024 17:00:00"},
        {"trunc(" + kStamp + ", 'MI')", "05/03/2024 17:08:00"},
        {"trunc(" + kStamp + ", 'DAY')", "03/03/2024 00:00:00"},  // Sunday
        {"trunc(" + kStamp + ", 'IW')", "04/03/2024 00:00:00"},   // Monday
        {"trunc(" + kStamp + ", 'WW')", "04/03/2024 00:00:00"},   // 2024 began on a Monday
        {"trunc(" + kStamp + ", 'W')", "01/03/2024 00:00:00"},    // the month began on a Friday
        {"trunc(" + kStamp + ", 'XX')", "ORA-01899"},
        {"trunc(" + kStamp + ", null)", "<null>"},
        {"round(" + kStamp + ")", "06/03/2024 00:00:00"},
        {"round(" + date("05/03/2024 11:59:59") + ")", "05/03/2024 00:00:00"},
        {"round(" + kStamp + ", 'MM')", "01/03/2024 00:00:00"},
        {"round(" + date("16/03/2024 00:00:00") + ", 'MM')", "01/04/2024 00:00:00"},
        {"round(" + date("30/06/2024 23:59:59") + ", 'YYYY')", "01/01/2024 00:00:00"},
        {"round(" + date("01/07/2024 00:00:00") + ", 'YEAR')", "01/01/2025 00:00:00"},
        {"round(" + date("15/02/2024 00:00:00") + ", 'Q')", "01/01/2024 00:00:00"},
        {"round(" + date("16/02/2024 00:00:00") + ", 'Q')", "01/04/2024 00:00:00"},
        {"round(" + kStamp + ", 'HH')", "05/03/2024 17:00:00"},
        {"round(" + date("05/03/2024 17:30:00") + ", 'HH')", "05/03/2024 18:00:00"},
        {"round(" + kStamp + ", 'DAY')", "03/03/2024 00:00:00"},
        {"round(" + date("07/03/2024 00:00:00") + ", 'DAY')", "10/03/2024 00:00:00"},
    });
}

// The type of a placeholder comes from the value bound to it, not from the SQL text, so the same
// TRUNC must cut a date by a unit and a number by decimal places.
TEST_F(CommonFunctions, ABoundDateIsCutByTheUnitItIsGiven) {
    // UTC has no daylight saving shifts, so the machine's time zone cannot change the stamp.
    const QDateTime stamp(QDate(2024, 3, 5), QTime(17, 8, 9), Qt::UTC);
    EXPECT_EQ(value(QStringLiteral("select trunc(:d, 'MM') from dual"), {{"d", stamp}}), "01/03/2024 00:00:00");
    EXPECT_EQ(value(QStringLiteral("select round(:d, 'YYYY') from dual"), {{"d", stamp}}), "01/01/2024 00:00:00");
    EXPECT_EQ(value(QStringLiteral("select trunc(:n, 1) from dual"), {{"n", 2.55}}), "2.5");
}

// A number mask keeps one place for the sign, hence the leading blank of " 1,234.50" and the four
// signs for a value too wide for '999'. FM drops the padding. S writes either sign, at the end
// where it is placed, while MI writes a minus or a blank after the digits.
TEST_F(CommonFunctions, NumberMasks) {
    // Reading is stricter than writing: '12.55' has more decimals than '99D9' allows and fails
    // where writing would round, and S99 demands a sign that '12' lacks. A plain '99' still
    // accepts a leading minus.
    expectAll({
        {"to_char(1234.5, '9G999D99')", " 1,234.50"},
        {"to_char(-1234.5, 'FM9G999D99')", "-1,234.5"},
        {"to_char(0.5, '0D00')", " 0.50"},
        {"to_char(12, '0000')", " 0012"},
        {"to_char(12345, '999')", "####"},
        {"to_char(5, 'S999')", "  +5"},
        {"to_char(-5, 'S999')", "  -5"},
        {"to_char(5, '999S')", "  5+"},
        {"to_char(-5, '999MI')", "  5-"},
        {"to_char(5, '999MI') || ']'", "  5 ]"},
        {"to_char(-5, 'FM999MI')", "5-"},
        {"to_char(5, 'FMS999')", "+5"},
        {"to_char(1, '9X9')", "ORA-01481"},
        {"to_char(null, '999')", "<null>"},
        {"to_number('1,234.50', '9G999D99')", "1234.5"},
        {"to_number('12.5', '99D9')", "12.5"},
        {"to_number('-12', '99')", "-12"},
        {"to_number('12-', '99MI')", "-12"},
        {"to_number('+12', 'S99')", "12"},
        {"to_number('1234', '99')", "ORA-01722"},
        {"to_number('12.55', '99D9')", "ORA-01722"},
        {"to_number('12', 'S99')", "ORA-01722"},
        {"to_number(null, '99')", "<null>"},
        {"to_number('12', 'Z9')", "ORA-01481"},
    });
}

// 5 March is day 31 + 29 + 5 = 65, in WW week 64 / 7 + 1 = 10 with the division cut to a whole
// number. 31 December 2024 is day 366, so WW is 53, but it is a Tuesday in the ISO week that holds
// the first days of 2025, so IW is 01.
TEST_F(CommonFunctions, DateMasks) {
    // AM in a mask prints PM for an afternoon hour. FM takes away the blanks that pad the names of
    // days and months and the zero of 05. Q can only be written, so reading with it is an error,
    // with another code than an unknown element.
    expectAll({
        {"to_char(" + kStamp + ", 'DD/MM/YYYY HH24:MI:SS')", "05/03/2024 17:08:09"},
        {"to_char(" + kStamp + ", 'FMDay, DD Month YYYY')", "Tuesday, 5 March 2024"},
        {"to_char(" + kStamp + ", 'DD-MON-YY HH:MI AM')", "05-MAR-24 05:08 PM"},
        {"to_char(" + kStamp + ", 'YYYY-MM-DD\"T\"HH24:MI:SS')", "2024-03-05T17:08:09"},
        {"to_char(" + kStamp + ", 'DDD D DY')", "065 3 TUE"},
        {"to_char(" + kStamp + ", 'Q WW IW W')", "1 10 10 1"},
        {"to_char(" + date("31/12/2024 00:00:00") + ", 'Q WW IW W')", "4 53 01 5"},
        {"to_date('1', 'Q')", "ORA-01820"},
        {"to_char(" + kStamp + ", 'XX')", "ORA-01821"},
        {"to_char(null, 'DD/MM/YYYY')", "<null>"},
    });
}

// Oracle has both SOUNDEX and REGEXP_REPLACE, but here they must fail as unknown names with 904,
// so adding either one to the engine means changing this test.
TEST_F(CommonFunctions, UnknownFunctionsStayInvalidIdentifiers) {
    EXPECT_EQ(oraCode(QStringLiteral("select soundex('a') from dual")), 904);
    EXPECT_EQ(oraCode(QStringLiteral("select regexp_replace('a', 'a', 'b') from dual")), 904);
    // A known function with too few arguments gets 909 instead. TRIM has a grammar of its own, so
    // the comma in the next case is a syntax error, 907.
    EXPECT_EQ(oraCode(QStringLiteral("select mod(1) from dual")), 909);
    EXPECT_EQ(oraCode(QStringLiteral("select trim('a', 'b') from dual")), 907);
}

TEST_F(CommonFunctions, ResultTypesReachTheQueryLayer) {
    // Most of these values move with the clock, so the test checks only the column types, in the
    // order of the select list. The last CASE has no ELSE and must still come out as a date.
    const auto statement = conn->prepare(QStringLiteral(
        "select mod(5, 2), nullif('a', 'b'), add_months(sysdate, 1), trunc(sysdate, 'MM'), round(sysdate),"
        " last_day(sysdate), initcap('x'), translate('a', 'a', 'b'), chr(65), extract(year from sysdate),"
        " months_between(sysdate, sysdate), to_number('1', '9'), case when 1 = 1 then sysdate end from dual"));
    statement->execute();
    QList<db::ColumnType> types;
    for (int i = 0; i < statement->columnCount(); ++i) types << statement->column(i).type;
    using T = db::ColumnType;
    // The thirteen expected types match the columns by position, so a new column needs its type at
    // the same place in this list.
    EXPECT_EQ(types, QList<T>({T::Number, T::Text, T::Date, T::Date, T::Date, T::Date, T::Text, T::Text, T::Text,
                               T::Number, T::Number, T::Number, T::Date}));
}

// SYSDATE wherever a statement may read it: a column's default, the values of an INSERT,
// an UPDATE, a query's rows and its groups.
TEST_F(CommonFunctions, SysdateInDefaultsWritesAndQueries) {
    exec(QStringLiteral("create table quando (id number, feito date default sysdate, ate date)"));
    // `feito` is left out here and in the next insert, so its default supplies the moment of the
    // insert; `ate` stays NULL in this row until the update.
    exec(QStringLiteral("insert into quando (id) values (1)"));
    exec(QStringLiteral("insert into quando (id, ate) values (2, trunc(sysdate))"));
    exec(QStringLiteral("update quando set ate = trunc(sysdate) + 1 where id = 1"));
    // Differences between days are compared instead of dates, so the expected text does not depend
    // on when the test runs. Row 1 has `ate` set to tomorrow and gives 1, row 2 has it at today
    // and gives 0.
    EXPECT_EQ(rows(QStringLiteral("select id, trunc(feito) - trunc(sysdate), ate - trunc(sysdate) from quando order by id")),
              QStringList({"1|0|1", "2|0|0"}));
    // Both rows were written today, so the grouping expression is 0 for each and they fall into
    // one group of two.
    EXPECT_EQ(rows(QStringLiteral("select trunc(sysdate) - trunc(feito), count(*) from quando group by trunc(sysdate) - trunc(feito)")),
              QStringList({"0|2"}));
}

// BETWEEN over a worked-out value: both bounds included, NOT BETWEEN, a NULL value,
// bounds in reverse order.
TEST_F(CommonFunctions, BetweenOverAWorkedOutValue) {
    // Two tests are needed to tell three answers apart: with a NULL value neither BETWEEN nor NOT
    // BETWEEN is true, and the row reaches ELSE.
    const QString text = QStringLiteral(
        "select case when %1 between %2 and %3 then 'dentro' when %1 not between %2 and %3 then 'fora' else 'nulo' end from dual");
    // 10 / 4 is 2.5 and 12 / 4 is 3, exactly the two bounds, while 2.25 and 3.25 fall just
    // outside. With the bounds reversed, as in 3 to 2, no value lies between them, so 2.5 is
    // outside.
    const struct {
        const char* value;
        const char* low;
        const char* high;
        const char* expected;
    } cases[] = {
        {"10 / 4", "2.5", "3", "dentro"},   {"12 / 4", "2.5", "3", "dentro"},  {"13 / 4", "2.5", "3", "fora"},
        {"9 / 4", "2.5", "3", "fora"},      {"to_number(null) / 4", "1", "3", "nulo"},
        {"10 / 4", "3", "2", "fora"},       {"-(10 / 4)", "-3", "-2", "dentro"}, {"10 / 4", "2.5", "2.5", "dentro"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(value(text.arg(QLatin1String(c.value), QLatin1String(c.low), QLatin1String(c.high))), QLatin1String(c.expected))
            << c.value << " between " << c.low << " and " << c.high;
}

// Calls on the clock alone beside the row's own values: the same answer on every row.
TEST_F(CommonFunctions, ClockCallsBesideTheRowsValues) {
    exec(QStringLiteral("create table dias (n number)"));
    // Three rows are needed to show that the clock part stays the same while `n` changes.
    for (int n = 1; n <= 3; ++n) exec(QStringLiteral("insert into dias values (%1)").arg(n));
    // Each expression has a known answer on any day: consecutive month steps are 28 to 31 days
    // apart, the last day of the month is never before today, and adding `n` days to today and
    // taking today away leaves `n`. The WHERE compares yesterday's midnight with now, so it keeps
    // all three rows.
    EXPECT_EQ(rows(QStringLiteral(
                  "select n, case when add_months(trunc(sysdate), n) - add_months(trunc(sysdate), n - 1) between 28 and 31"
                  " then 'mês' end, case when last_day(sysdate) >= trunc(sysdate) then 'ok' end,"
                  " trunc(sysdate) + n - trunc(sysdate) from dias where trunc(sysdate) - 1 < sysdate order by n")),
              QStringList({"1|mês|ok|1", "2|mês|ok|2", "3|mês|ok|3"}));
}
