#include "FunctionsFixture.h"

#include "erpdb/functions/OracleError.h"

#include <map>
#include <stdexcept>

namespace {

using SessionFunctions = FunctionsTest;

TEST_F(SessionFunctions, UserIsTheSessionsUser) {
    EXPECT_EQ(eval("ora_user()"), "<null>");
    session.user = "TALIX_OPERADOR";
    EXPECT_EQ(eval("ora_user()"), "TALIX_OPERADOR");
}

class Sequences : public FunctionsTest {
protected:
    void SetUp() override {
        FunctionsTest::SetUp();
        session.nextValue = [this](const QString& name) { return ++valueOf(name); };
        session.currentValue = [this](const QString& name) { return valueOf(name); };
    }

    qint64& valueOf(const QString& name) {
        const auto found = values.find(name);
        if (found == values.end())
            throw erpdb::OracleError("ORA-02289: sequence does not exist");
        return found->second;
    }

    std::map<QString, qint64> values{{"TALIX_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA", 41}};
};

TEST_F(Sequences, NextValueAndCurrentValueGoThroughTheHooks) {
    EXPECT_EQ(eval("ora_nextval('TALIX_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA')"), "42");
    EXPECT_EQ(eval("ora_nextval('TALIX_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA')"), "43");
    EXPECT_EQ(eval("ora_currval('TALIX_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA')"), "43");
}

TEST_F(Sequences, EachRowTakesItsOwnValue) {
    exec("CREATE TABLE t(x); INSERT INTO t VALUES (1), (2), (3)");
    EXPECT_EQ(column("SELECT ora_nextval('TALIX_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA') FROM t"), "42\n43\n44");
}

TEST_F(Sequences, UnknownOrUnansweredSequencesRaiseOra02289) {
    EXPECT_EQ(eval("ora_nextval('TALIX_FRO.SQ_NADA')"), "error: ORA-02289: sequence does not exist");
    EXPECT_EQ(eval("ora_nextval(NULL)"), "error: ORA-02289: sequence does not exist");
    session.currentValue = nullptr;
    EXPECT_EQ(eval("ora_currval('TALIX_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA')"),
              "error: ORA-02289: sequence does not exist");
}

TEST_F(Sequences, AForeignExceptionFailsTheStatementWithoutEscaping) {
    session.nextValue = [](const QString&) -> qint64 { throw std::logic_error("store closed"); };
    EXPECT_EQ(eval("ora_nextval('TALIX_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA')"),
              "error: ORA-00600: internal error code");
}

// SQLite allows only deterministic functions in an index; the clock and the sequences
// must not be, or SQLite would compute them once for a whole statement.
TEST_F(SessionFunctions, OnlyTheClockAndTheSequencesAreNonDeterministic) {
    exec("CREATE TABLE t(x)");
    EXPECT_EQ(column("CREATE INDEX a ON t(ora_upper(x))"), "");
    EXPECT_EQ(column("CREATE INDEX b ON t(ora_to_char_num(x, '09'))"), "");
    EXPECT_EQ(column("CREATE INDEX c ON t(ora_concat(x, ora_sysdate()))"),
              "error: non-deterministic functions prohibited in index expressions");
    EXPECT_EQ(column("CREATE INDEX d ON t(ora_concat(x, ora_nextval('S')))"),
              "error: non-deterministic functions prohibited in index expressions");
}

}  // namespace
