#include "SqlFixture.h"

// Oracle's (+) joins, turned into LEFT JOINs, must keep every row of the other side and
// apply a marked condition as part of the join, an unmarked one after it.
class OuterJoinTest : public TinySqlTest {};

TEST_F(OuterJoinTest, KeepsTheRowsThatFindNoPartner) {
    const struct {
        const char* oracle;
        const char* rows;
    } cases[] = {
        {"select a.id, b.id from a, b where b.a_id(+) = a.id order by a.id, b.id", "1|10\n1|11\n2|<null>\n3|<null>"},
        {"select a.id, b.id from a, b where a.id = b.a_id (+) order by a.id, b.id", "1|10\n1|11\n2|<null>\n3|<null>"},
        // a chain, written with the last table first: each table joins after the one it needs
        {"select a.id, b.id, c.id from c, b, a where c.b_id(+) = b.id and b.a_id(+) = a.id order by a.id, b.id",
         "1|10|100\n1|11|<null>\n2|<null>|<null>\n3|<null>|<null>"},
        // a marked condition with a constant belongs to the join ...
        {"select a.id, b.id from a, b where b.a_id(+) = a.id and b.texto(+) = 'b2' order by a.id",
         "1|11\n2|<null>\n3|<null>"},
        // ... an unmarked one filters the joined rows
        {"select a.id, b.id from a, b where b.a_id(+) = a.id and b.texto = 'b2' order by a.id", "1|11"},
        {"select a.id from a, b where b.a_id(+) = a.id and b.id is null order by a.id", "2\n3"},
        // two conditions on the same outer table, and an inner join beside it
        {"select b.id, a.nome, c.id from b, a, c where a.id(+) = b.a_id and a.valor(+) > 1 and c.b_id = b.id",
         "10|um|100"},
        {"select b.id, a.id from a, b where a.id(+) = b.a_id and a.valor(+) > 2 order by b.id",
         "10|<null>\n11|<null>\n12|<null>"},
        {"select id from a where exists (select 1 from b, c where c.b_id(+) = b.id and b.a_id = a.id and c.id is null)",
         "1"},
        {"select a.id, x.n from a, (select a_id, count(*) n from b group by a_id) x where x.a_id(+) = a.id order by 1",
         "1|2\n2|<null>\n3|<null>"},
        {"select a.id, b.id from a, b where b.a_id(+) = a.id + 0 and nvl(b.texto(+), 'b1') = 'b1' order by 1",
         "1|10\n2|<null>\n3|<null>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(QString::fromUtf8(c.oracle)), QString::fromUtf8(c.rows)) << c.oracle;
}

TEST_F(OuterJoinTest, PrintsALeftJoinAfterTheTablesItsConditionNames) {
    EXPECT_EQ(sqliteText(QStringLiteral("select c.id from c, b, a where c.b_id(+) = b.id and b.a_id(+) = a.id and a.id > 0")),
              QStringLiteral("SELECT \"C\".\"ID\" AS \"ID\" FROM \"A\" LEFT JOIN \"B\" ON \"B\".\"A_ID\" = \"A\".\"ID\" "
                             "LEFT JOIN \"C\" ON \"C\".\"B_ID\" = \"B\".\"ID\" WHERE \"A\".\"ID\" > 0"));
}

TEST_F(OuterJoinTest, RejectsWhatOracleRejects) {
    const struct {
        const char* oracle;
        const char* code;
    } cases[] = {
        {"select 1 from a, b where a.id(+) = b.a_id(+)", "ORA-01468"},
        {"select 1 from a, b where a.id(+) = b.a_id and b.id(+) = a.id", "ORA-01416"},
        {"select 1 from a, b, c where b.id(+) = a.id and c.id(+) = b.id and a.id(+) = c.id", "ORA-01416"},
        {"select 1 from a, b where a.id(+) = b.a_id or a.id = 1", "ORA-01719"},
        {"select 1 from a join b on b.a_id = a.id, c where c.b_id(+) = b.id", "ORA-25156"},
        {"select a.id(+) from a", "ORA-30563"},
        {"select 1 from a join b on b.a_id(+) = a.id", "ORA-30563"},
        {"select 1 from a, b where b.a_id(+) = (select max(id) from c)", "ORA-01799"},
        {"select id from a where exists (select 1 from b where b.a_id = a.id(+))", "ORA-01705"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorCode(QString::fromUtf8(c.oracle)), QLatin1String(c.code)) << c.oracle;
}
