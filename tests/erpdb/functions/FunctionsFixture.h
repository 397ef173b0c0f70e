#pragma once

#include "erpdb/Session.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

struct sqlite3;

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

    erpdb::Session session;
    sqlite3* db = nullptr;
};
