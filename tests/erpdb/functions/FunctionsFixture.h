#pragma once

#include "OracleAnswers.h"
#include "erpdb/Session.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <span>
#include <string>

struct sqlite3;

// The vehicle check's date of the shared answers as a day number: 45356 is Tuesday 5 March
// 2024; the fraction is 14:07:09 short of a microsecond, which the rounding to the second
// absorbs.
#define CHECK_TIME "45356.5882986111"

// An in-memory SQLite with the Oracle functions registered on one session. Results come
// back as SQLite prints them, so a table of cases reads like the query's output: "<null>"
// for NULL, "3" for an integer, "3.0" for a real, "error: ORA-..." for a failed statement.
class FunctionsTest : public ::testing::Test {
protected:
    struct Case {
        std::string expression;
        std::string expected;
    };

    void SetUp() override;
    void TearDown() override;

    // Runs statements that must succeed: the fixture's tables and rows.
    void exec(const std::string& sql);
    // Runs "SELECT <expression>" and gives the first column of the first row.
    std::string eval(const std::string& expression);
    // Runs a statement and gives every row's first column, one per line.
    std::string column(const std::string& sql);
    void expectAll(std::initializer_list<Case> cases);
    // Oracle's answers, the calls written with this engine's "ora_" functions.
    void expectAll(std::span<const OracleAnswer> answers);
    static std::string ownCall(const std::string& sharedCall);

    erpdb::Session session;
    sqlite3* db = nullptr;
};
