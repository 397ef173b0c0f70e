#include "FunctionCall.h"

#include "DateFormat.h"
#include "OracleError.h"
#include "erpdb/Session.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <new>

namespace erpdb {

namespace {

constexpr int kSignificantDigits = 15;

double finite(double value) {
    if (!std::isfinite(value))
        throw OracleError("ORA-01426: numeric overflow");
    return value;
}

QString textOf(sqlite3_value* value) {
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QString::fromUtf8(utf8, sqlite3_value_bytes(value));
}

// A text argument; '' is NULL in Oracle, so an empty one is nothing.
std::optional<QString> nonEmptyTextOf(sqlite3_value* value) {
    QString text = textOf(value);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// The number a text holds, read with the session's decimal character.
Decimal numberFromText(const QString& text, const Session& session) {
    if (const auto number = parseDecimal(text, session.decimalSeparator))
        return *number;
    throw OracleError(invalidNumberText);
}

struct ResultWriter {
    sqlite3_context* context;

    void operator()(std::monostate) const { sqlite3_result_null(context); }
    void operator()(qint64 value) const { sqlite3_result_int64(context, value); }
    void operator()(double value) const { sqlite3_result_double(context, finite(value)); }
    void operator()(const QString& value) const {
        if (value.isEmpty())
            return sqlite3_result_null(context);
        const QByteArray utf8 = value.toUtf8();
        sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void operator()(const std::string& utf8) const {
        if (utf8.empty())
            return sqlite3_result_null(context);
        sqlite3_result_text64(context, utf8.data(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
};

}  // namespace

Decimal decimalOf(const Number& number) {
    return std::visit([](auto value) { return decimalOf(value); }, number);
}

Number numberOf(const Decimal& decimal) {
    if (const auto whole = toInteger(decimal))
        return *whole;
    if (wholeSignificantDigits(decimal) > kSignificantDigits)
        throw OracleError("ORA-01426: numeric overflow");
    return finite(toDouble(roundedToSignificant(decimal, kSignificantDigits)));
}

Value numberValue(const Decimal& number) {
    return std::visit([](auto value) { return Value(value); }, numberOf(number));
}

Arguments::Arguments(Session& session, sqlite3* database, int count, sqlite3_value** values)
    : session_(session), database_(database), values_(values, std::size_t(count)) {}

std::optional<QString> Arguments::text(int index) const {
    sqlite3_value* value = values_[std::size_t(index)];
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return defaultText(decimalOf(*number(index)), session_.decimalSeparator);
    default:
        return nonEmptyTextOf(value);
    }
}

void Arguments::appendText(int index, std::string& out) const {
    sqlite3_value* value = values_[std::size_t(index)];
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return;
    case SQLITE_INTEGER: {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, sqlite3_value_int64(value)).ptr;
        out.append(digits, end);
        return;
    }
    case SQLITE_FLOAT:
        out += defaultUtf8Text(decimalOf(*number(index)), session_.decimalSeparator);
        return;
    default:
        out.append(reinterpret_cast<const char*>(sqlite3_value_text(value)), std::size_t(sqlite3_value_bytes(value)));
    }
}

std::optional<Number> Arguments::number(int index) const {
    sqlite3_value* value = values_[std::size_t(index)];
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
        return qint64(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return finite(sqlite3_value_double(value));
    default: {
        const auto text = nonEmptyTextOf(value);
        if (!text)
            return std::nullopt;
        return numberOf(numberFromText(*text, session_));
    }
    }
}

std::optional<qint64> Arguments::integer(int index) const {
    const auto value = number(index);
    if (!value)
        return std::nullopt;
    if (const auto* whole = std::get_if<qint64>(&*value))
        return *whole;
    // Far beyond any position or length; the clamp only keeps the cast defined.
    constexpr double limit = 1e18;
    return qint64(std::clamp(std::trunc(std::get<double>(*value)), -limit, limit));
}

std::optional<double> Arguments::date(int index) const {
    sqlite3_value* value = values_[std::size_t(index)];
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return finite(sqlite3_value_double(value));
    default: {
        const auto text = nonEmptyTextOf(value);
        if (!text)
            return std::nullopt;
        return parseDate(*text, session_.dateFormat, session_);
    }
    }
}

namespace {

// Runs a function's body so that an OracleError becomes the statement's error and no
// exception ever reaches SQLite.
template <typename Body>
void reporting(sqlite3_context* context, Body body) {
    try {
        body(*static_cast<Session*>(sqlite3_user_data(context)));
    } catch (const OracleError& error) {
        sqlite3_result_error(context, error.what(), -1);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
    } catch (...) {
        // A fault of ours or of a session hook: the statement fails, nothing escapes.
        sqlite3_result_error(context, "ORA-00600: internal error code", -1);
    }
}

}  // namespace

void invoke(Function function, sqlite3_context* context, int count, sqlite3_value** values) {
    reporting(context, [&](Session& session) {
        const Arguments arguments(session, sqlite3_context_db_handle(context), count, values);
        std::visit(ResultWriter{context}, function(arguments));
    });
}

void invokeStep(StepFunction step, sqlite3_context* context, int count, sqlite3_value** values) {
    reporting(context, [&](Session& session) {
        step(Arguments(session, sqlite3_context_db_handle(context), count, values), context);
    });
}

void invokeFinal(FinalFunction final, sqlite3_context* context) {
    reporting(context, [&](Session&) { std::visit(ResultWriter{context}, final(context)); });
}

}  // namespace erpdb
