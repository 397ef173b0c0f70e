#include "FunctionsFixture.h"

#include "erpdb/functions/OracleFunctions.h"

#include <sqlite3.h>

void FunctionsTest::SetUp() {
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    erpdb::registerOracleFunctions(db, &session);
}

void FunctionsTest::TearDown() { sqlite3_close(db); }

void FunctionsTest::exec(const std::string& sql) {
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
}

std::string FunctionsTest::column(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        return "error: " + std::string(sqlite3_errmsg(db));
    std::string rows;
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        rows += (rows.empty() ? "" : "\n") + std::string(text ? text : "<null>");
    }
    if (step != SQLITE_DONE)
        rows = "error: " + std::string(sqlite3_errmsg(db));
    sqlite3_finalize(statement);
    return rows;
}

std::string FunctionsTest::eval(const std::string& expression) {
    return column("SELECT " + expression);
}

void FunctionsTest::expectAll(std::initializer_list<Case> cases) {
    for (const Case& c : cases)
        EXPECT_EQ(eval(c.expression), c.expected) << "SELECT " << c.expression;
}

std::string FunctionsTest::ownCall(const std::string& sharedCall) {
    std::string call;
    for (const char c : sharedCall)
        call += c == '@' ? std::string("ora_") : std::string(1, c);
    const std::string check = "{check}";
    for (auto at = call.find(check); at != std::string::npos; at = call.find(check))
        call.replace(at, check.size(), CHECK_TIME);
    return call;
}

void FunctionsTest::expectAll(std::span<const OracleAnswer> answers) {
    for (const OracleAnswer& answer : answers)
        EXPECT_EQ(eval(ownCall(answer.call)), answer.expected) << "SELECT " << ownCall(answer.call);
}
