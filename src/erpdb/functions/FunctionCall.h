#pragma once

#include "Decimal.h"

#include <QString>
#include <optional>
#include <span>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace erpdb {

struct Session;

// A NUMBER argument. SQLite keeps whole numbers exact as integers; they stay apart from
// doubles so that large codes are never rounded.
using Number = std::variant<qint64, double>;
Decimal decimalOf(const Number& number);

// What a function answers. An empty text goes back as NULL, since '' is NULL in Oracle;
// a double that is not finite raises ORA-01426.
// Text may also come as UTF-8 bytes, as SQLite holds it, from functions that never need
// a QString.
using Value = std::variant<std::monostate, qint64, double, QString, std::string>;
// A number answer: whole numbers within 64 bits as integers, the rest as doubles holding
// the value rounded to 15 significant digits; a whole part of more than 15 significant
// digits beyond 64 bits raises ORA-01426.
Value numberValue(const Decimal& number);
// The same as a number: a whole number within 64 bits exactly, any other value rounded to
// 15 significant digits; a whole part of more than 15 significant digits beyond 64 bits
// cannot be held without making up digits, so it overflows (ORA-01426).
Number numberOf(const Decimal& decimal);

// The arguments of one call, read with Oracle's implicit conversions. Every reader gives
// nothing for NULL, and an error of a conversion is raised as OracleError.
class Arguments {
public:
    Arguments(Session& session, sqlite3* database, int count, sqlite3_value** values);

    // The session of the connection; the server's procedures change it (company, NLS).
    Session& session() const { return session_; }
    // The connection running the statement, for server objects that read their tables.
    sqlite3* database() const { return database_; }
    int count() const { return int(values_.size()); }

    // Text, and '' as nothing. A number turns into its default text form.
    std::optional<QString> text(int index) const;
    // The same text in UTF-8, appended to `out`; NULL appends nothing.
    void appendText(int index, std::string& out) const;
    // A number; text is read as TO_NUMBER reads it (ORA-01722).
    std::optional<Number> number(int index) const;
    // A number truncated toward zero, as Oracle takes positions and lengths.
    std::optional<qint64> integer(int index) const;
    // A day number; text is read in the session's default date format.
    std::optional<double> date(int index) const;

private:
    Session& session_;
    sqlite3* database_;
    std::span<sqlite3_value*> values_;
};

// Every function of the set has this shape; registration wraps it so that an OracleError
// becomes the statement's error and no exception ever reaches SQLite.
using Function = Value (*)(const Arguments& arguments);
using SqliteFunction = void (*)(sqlite3_context*, int, sqlite3_value**);

void invoke(Function function, sqlite3_context* context, int count, sqlite3_value** values);

template <Function F>
void entryPoint(sqlite3_context* context, int count, sqlite3_value** values) {
    invoke(F, context, count, values);
}

// An aggregate adds each row's arguments into its state (sqlite3_aggregate_context) and
// answers from it at the end; errors are reported as a function's are.
using StepFunction = void (*)(const Arguments& arguments, sqlite3_context* context);
using FinalFunction = Value (*)(sqlite3_context* context);

void invokeStep(StepFunction step, sqlite3_context* context, int count, sqlite3_value** values);
void invokeFinal(FinalFunction final, sqlite3_context* context);

template <StepFunction S>
void stepEntryPoint(sqlite3_context* context, int count, sqlite3_value** values) {
    invokeStep(S, context, count, values);
}

template <FinalFunction F>
void finalEntryPoint(sqlite3_context* context) {
    invokeFinal(F, context);
}

struct AggregateDefinition {
    const char* name;
    void (*step)(sqlite3_context*, int, sqlite3_value**);
    void (*final)(sqlite3_context*);
};

struct FunctionDefinition {
    const char* name;
    int minArguments;
    int maxArguments;  // -1: any number
    bool deterministic;  // for one session; the clock and the sequences are not
    SqliteFunction entry;
};

// The function set, one table per area.
std::span<const FunctionDefinition> textFunctions();
std::span<const FunctionDefinition> numberFunctions();
std::span<const FunctionDefinition> dateFunctions();
std::span<const FunctionDefinition> sessionFunctions();
std::span<const AggregateDefinition> numberAggregates();
std::span<const FunctionDefinition> mathFunctions();

}  // namespace erpdb
