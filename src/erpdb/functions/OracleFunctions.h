#pragma once

struct sqlite3;

namespace erpdb {

struct Session;

// The Oracle built-ins whose meaning SQLite does not have, registered as SQLite
// functions on one connection. The SQL printer emits calls to exactly these names; this
// table is the contract between the two.
//
// Storage: NUMBER as INTEGER or REAL, text as TEXT (never ''), DATE as REAL day numbers
// (days since 30 December 1899, time as the fraction), BLOB as BLOB. Every function
// that would give Oracle's '' gives NULL instead, because '' is NULL in Oracle.
//
// Errors are raised with sqlite3_result_error carrying the Oracle text, e.g.
// "ORA-01476: divisor is equal to zero"; the connection turns them into EDatabaseError.
//
//   ora_concat(a, b, ...)         a || b || ...: NULL counts as empty; numbers in the default
//                                 number-to-text form (.5, -.5, 12, 1.25) with the
//                                 session's decimal character; NULL when both are empty
//   ora_num_text(n)               the default number-to-text form alone (TO_CHAR(n))
//   ora_date_text(d)              a DATE in the session's default date form, used where
//                                 a date meets || or TO_CHAR(d) without a format
//   ora_add(a, b), ora_sub(a, b), ora_mul(a, b), ora_neg(a)
//                                 NUMBER arithmetic in decimal (4.6 - 4.5 is .1): whole
//                                 numbers within 64 bits exactly, other results rounded
//                                 to 15 significant digits; a whole part of more than 15
//                                 significant digits beyond 64 bits raises ORA-01426
//   ora_div(a, b)                 a / b, the same way, the quotient rounded half away from
//                                 zero; b = 0 raises ORA-01476; NULL when either is NULL
//   ora_sum(x), ora_avg(x)        the aggregates SUM and AVG, adding exactly
//   ora_to_number(x [, fmt])      text to number; not a number raises ORA-01722; with a
//                                 format the text must fit it (9 0 D G . , S MI)
//   ora_to_char_num(n, fmt)       TO_CHAR of a number with a format ('09', '990D00', ...)
//   ora_to_char_date(d, fmt)      TO_CHAR of a date with a format ('DD/MM/YYYY',
//                                 'HH24:mi:ss', 'YYYY-MM-DD HH24:MI:SS', ...)
//   ora_to_date(text, fmt)        TO_DATE; fmt may be NULL (session default form)
//   ora_trunc_date(d [, unit])    TRUNC(date): the start of the unit ('DD' unless given:
//                                 the day without its time); ORA-01899 for an unknown unit
//   ora_round_date(d [, unit])    ROUND(date): that start, or the next one from half-way
//   ora_trunc_num(n [, places])   TRUNC(number)
//   ora_round_num(n [, places])   ROUND(number), half away from zero
//   ora_upper(s), ora_lower(s)    over all of Unicode
//   ora_substr(s, pos [, len])    Oracle positions: 0 counts as 1, negative from the end
//   ora_instr(s, sub [, pos [, occurrence]])
//   ora_replace(s, from [, to])   NULL or missing 'to' removes 'from'; NULL 'from' keeps s
//   ora_rpad(s, n [, pad])        pad to n characters (cut when longer); pad defaults to ' '
//   ora_lpad(s, n [, pad])
//   ora_trim(s [, c, side])       side 1 leading, 2 trailing, 3 both; c one character
//                                 (ORA-30001)
//   ora_ltrim(s [, set]), ora_rtrim(s [, set])
//   ora_initcap(s), ora_translate(s, from, to), ora_ascii(s), ora_chr(n)
//                                 ASCII and CHR over UTF-8 bytes (ASCII('ç') is 50087)
//   ora_length(s)                 NULL for NULL (and so for '')
//   ora_add_months(d, n), ora_months_between(d1, d2), ora_last_day(d)
//   ora_extract(field, d)         field 'YEAR', 'MONTH' or 'DAY'
//   ora_mod(m, n), ora_sign(n), ora_abs(n), ora_ceil(n), ora_floor(n), ora_power(m, n),
//   ora_sqrt(n)                   MOD keeps the dividend's sign; ORA-01428 out of range
//   ora_sysdate()                 the server clock: local wall clock plus the session's
//                                 clock offset, to the whole second
//   ora_user()                    the session user, upper case
//   ora_nextval(seq), ora_currval(seq)
//                                 sequence values by the sequence's full upper-case
//                                 name ('TALIX_FRO.SQ_X'); the session's hooks answer
//
// The printer writes DECODE as a CASE with IS, NVL as coalesce, NULLIF as SQLite's nullif,
// and date arithmetic (date +/- number, date - date) as plain arithmetic on day numbers, so
// they need no function here. LIKE stays LIKE: every connection
// runs with PRAGMA case_sensitive_like = ON, as Oracle's LIKE tells case apart.
//
// Server objects of the ERP (packages, schema functions) are separate SQLite functions
// named by their qualified upper-case name with each '.' written as "__"
// (TALIX.PKG_TALIX.GET_EMPRESA is TALIX__PKG_TALIX__GET_EMPRESA); schema-qualified
// tables are mangled the same way (TALIX_FRO.EQUIPAMENTO is TALIX_FRO__EQUIPAMENTO).
void registerOracleFunctions(sqlite3* db, Session* session);

}  // namespace erpdb
