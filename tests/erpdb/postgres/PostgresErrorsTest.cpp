#include "PostgresFixture.h"

namespace {

class PostgresErrors : public PostgresFixture {
protected:
    void SetUp() override {
        PostgresFixture::SetUp();
        exec(QStringLiteral("CREATE TABLE parent (id integer PRIMARY KEY)"));
        exec(QStringLiteral("CREATE TABLE child (id integer CONSTRAINT child_pk PRIMARY KEY, "
                            "parent_id integer CONSTRAINT child_parent_fk REFERENCES parent, "
                            "name varchar(3) NOT NULL, amount numeric CONSTRAINT child_amount_ck CHECK (amount >= 0))"));
        exec(QStringLiteral("INSERT INTO parent VALUES (1)"));
        exec(QStringLiteral("INSERT INTO child VALUES (1, 1, 'a', 0)"));
    }
};

TEST_F(PostgresErrors, SpeaksTheOracleTextOfEachServerError) {
    const struct {
        const char* sql;
        const char* text;
    } cases[] = {
        {"INSERT INTO child VALUES (1, 1, 'b', 0)", "ORA-00001: unique constraint (WORK.CHILD_PK) violated"},
        {"INSERT INTO child VALUES (2, 9, 'b', 0)", "ORA-02291: integrity constraint violated - parent key not found"},
        {"DELETE FROM parent", "ORA-02292: integrity constraint violated - child record found"},
        {"UPDATE child SET parent_id = 9", "ORA-02291: integrity constraint violated - parent key not found"},
        {"UPDATE parent SET id = 2", "ORA-02292: integrity constraint violated - child record found"},
        {"INSERT INTO child VALUES (2, 1, NULL, 0)", "ORA-01400: cannot insert NULL into (\"WORK\".\"CHILD\".\"NAME\")"},
        {"\n  update\tchild SET name = NULL", "ORA-01407: cannot update (\"WORK\".\"CHILD\".\"NAME\") to NULL"},
        {"INSERT INTO child VALUES (2, 1, 'b', -1)", "ORA-02290: check constraint (WORK.CHILD_AMOUNT_CK) violated"},
        {"SELECT 1 / (id - 1) FROM child", "ORA-01476: divisor is equal to zero"},
        {"SELECT 'abc'::numeric", "ORA-01722: invalid number"},
        {"INSERT INTO child VALUES (2, 1, 'abcd', 0)", "ORA-12899: value too large for column (maximum: 3)"},
        {"SELECT * FROM missing_table", "ORA-00942: table or view does not exist"},
        {"SELECT nothing FROM child", "ORA-00904: \"NOTHING\": invalid identifier"},
        {"SELECT c.nothing FROM child c", "ORA-00904: \"NOTHING\": invalid identifier"},
        {"SELEC 1", "ORA-20000: syntax error at or near \"SELEC\""},
        {"SELECT sqrt(-1::numeric)", "ORA-01428: argument is out of range"},
        {"SELECT ln(0::numeric)", "ORA-01428: argument is out of range"},
        {"DO $$BEGIN RAISE EXCEPTION 'ORA-01403: no data found'; END$$", "ORA-01403: no data found"},
        {"DO $$BEGIN RAISE EXCEPTION 'ORA-1403: no data found'; END$$", "ORA-20000: ORA-1403: no data found"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(QString::fromUtf8(c.sql)), QString::fromUtf8(c.text)) << c.sql;
}

TEST_F(PostgresErrors, ReportsARowLockedByAnotherSessionAsBusy) {
    auto other = connect();
    other->startTransaction();
    exec(*other, QStringLiteral("SELECT * FROM work.child FOR UPDATE"));
    EXPECT_EQ(errorOf(QStringLiteral("SELECT * FROM child FOR UPDATE NOWAIT")),
              QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"));
    other->rollback();
}

}  // namespace
