#include "SqlFixture.h"

// Each statement runs translated on SQLite and must give what Oracle gives.
namespace {

struct Case {
    const char* oracle;
    const char* rows;
};

}  // namespace

class SemanticsTest : public TinySqlTest {
protected:
    void expectRows(std::initializer_list<Case> cases) {
        for (const Case& c : cases)
            EXPECT_EQ(run(QString::fromUtf8(c.oracle)), QString::fromUtf8(c.rows)) << c.oracle;
    }
};

TEST_F(SemanticsTest, OperatorsBindAsInOracle) {
    expectRows({
        {"select 3 - 1 || '0' from dual", "20"},
        {"select '3' || 2 * 2 from dual", "34"},
        {"select 10 - 2 - 3, 2 * (3 + 4), 7 / 2, 1 + 2 * 3 from dual", "5|14|3.5|7"},
        {"select - -3, -(1 - 4), 2 - -1 from dual", "3|3|3"},
        {"select 1 from dual where not 1 = 2 and (1 = 1 or 1 = 2) and not (1 = 2 or 2 = 3)", "1"},
        {"select 1 from dual where 1 = 2 and 1 = 1 or 2 = 2", "1"},
    });
}

TEST_F(SemanticsTest, EmptyTextIsNull) {
    expectRows({
        {"select nvl('', 'vazio'), nvl(nome, 'sem nome') from a where id = 3", "vazio|sem nome"},
        {"select count(*) from a where nome = ''", "0"},
        {"select count(*) from a where '' is null", "3"},
        {"select 'a' || '' || null || 'b' from dual", "ab"},
    });
}

TEST_F(SemanticsTest, DecodeMatchesNullAndEvaluatesOnlyTheChosenResult) {
    expectRows({
        {"select decode(null, null, 'igual', 'diferente') from dual", "igual"},
        {"select decode(valor, 1.5, 'x', null, 'nulo', 'outro') from a order by id", "x\nnulo\noutro"},
        {"select decode(id, 1, 'um', 2, 'dois') from a order by id", "um\ndois\n<null>"},
        {"select decode(1, 1, 'ok', 1 / 0) from dual", "ok"},
        {"select decode(id, '1', 'texto igual a número') from a where id = 1", "texto igual a número"},
        {"select nvl2(valor, 'tem', 'não tem') from a order by id", "tem\nnão tem\ntem"},
    });
    EXPECT_EQ(errorCode(QStringLiteral("select decode(2, 1, 'ok', 1 / 0) from dual")), QStringLiteral("ORA-01476"));
    EXPECT_EQ(errorCode(QStringLiteral("select 1 / 0 from dual")), QStringLiteral("ORA-01476"));
}

TEST_F(SemanticsTest, OrderingPutsNullsWhereOracleDoes) {
    expectRows({
        {"select id from a order by valor", "3\n1\n2"},
        {"select id from a order by valor desc", "2\n1\n3"},
        {"select id from a order by valor nulls first", "2\n3\n1"},
        {"select id from a order by valor desc nulls last", "1\n3\n2"},
        {"select id, nome from a order by 2, 1", "2|dois\n1|um\n3|<null>"},
        {"select nome n from a order by n desc", "<null>\num\ndois"},
    });
}

TEST_F(SemanticsTest, TextAndNumbersConvertAsInOracle) {
    expectRows({
        {"select count(*) from a where nome like 'U%'", "0"},
        {"select count(*) from a where nome like 'u%'", "1"},
        {"select valor || '', 'n=' || id from a where id = 3", "-.5|n=3"},
        {"select to_char(id, '09'), to_char(valor), to_char(nome) from a where id = 1", " 01|1.5|um"},
        {"select count(*) from a where id = '2'", "1"},
        {"select id from a where id in ('1', '3') order by id", "1\n3"},
        {"select upper(id) || lower('ÇÃO') from a where id = 3", "3ção"},
        {"select count(*) from a where id like '1%'", "1"},
        {"select substr('abcdef', 2, 3), replace('a-b', '-', ' '), length(rpad('a', 3)), rpad(' ', 2) || '|' from dual",
         "bcd|a b|3|  |"},
        {"select greatest(1, 5, 3), least(4, 2), abs(-2) from dual", "5|2|2"},
    });
    EXPECT_EQ(errorCode(QStringLiteral("select count(*) from a where id = 'x'")), QStringLiteral("ORA-01722"));
}

TEST_F(SemanticsTest, BoundTextIsReadAsANumberWhereANumberIsDue) {
    const QString byKey = QStringLiteral("select nome from a where id = :v");
    EXPECT_EQ(run(byKey, {{"v", QStringLiteral("1")}}), QStringLiteral("um"));
    EXPECT_EQ(run(byKey, {{"v", 1.0}}), QStringLiteral("um"));
    EXPECT_EQ(run(QStringLiteral("select count(*) from a where id + 0 = :v"), {{"v", QStringLiteral("2")}}), QStringLiteral("1"));
    EXPECT_EQ(run(QStringLiteral("select :v + 1 from dual"), {{"v", QStringLiteral("2")}}), QStringLiteral("3"));
    const struct {
        const char* oracle;
    } refused[] = {
        {"select nome from a where id = :v"},
        {"select nome from a where id in (:v, 2)"},
        {"select :v * 2 from dual"},
        {"update a set valor = :v where id = 1"},
        {"insert into b (id, a_id) values (20, :v)"},
    };
    for (const auto& c : refused)
        EXPECT_EQ(errorCode(QString::fromUtf8(c.oracle), {{"v", QStringLiteral("abc")}}), QStringLiteral("ORA-01722")) << c.oracle;
}

TEST_F(SemanticsTest, DatesAreDayNumbersWithOracleArithmetic) {
    expectRows({
        {"select to_char(dia, 'DD/MM/YYYY HH24:MI:SS') from a where id = 1", "10/03/2024 13:45:10"},
        {"select to_char(trunc(dia) + 1, 'DD/MM/YYYY HH24:MI') from a where id = 1", "11/03/2024 00:00"},
        {"select trunc(dia) - to_date('01/03/2024', 'DD/MM/YYYY') from a where id = 1", "9.0"},
        {"select count(*) from a where dia = to_date('01/01/2024', 'DD/MM/YYYY')", "1"},
        {"select count(*) from a where dia > date '2024-03-01'", "1"},
        {"select count(*) from dual where sysdate > to_date('01/01/2024', 'DD/MM/YYYY')", "1"},
        {"select user from dual", "TESTE"},
    });
}

TEST_F(SemanticsTest, SubqueriesAndConditions) {
    expectRows({
        {"select id from a where id in (select a_id from b)", "1"},
        {"select id from a where exists (select 1 from b where b.a_id = a.id)", "1"},
        {"select id from a where not exists (select 1 from b where b.a_id = a.id) order by 1", "2\n3"},
        {"select id from a where valor between -1 and 2 order by id", "1\n3"},
        {"select id from a where id not in (1, 2)", "3"},
        {"select case when valor > 0 then 'pos' when valor < 0 then 'neg' else 'nulo' end from a order by id",
         "pos\nnulo\nneg"},
        {"select case id when 1 then 'um' else 'outro' end from a order by id", "um\noutro\noutro"},
        {"select (select max(id) from b where b.a_id = a.id) from a order by id", "11\n<null>\n<null>"},
        {"select nome from (select id, nome from a) x where x.id = 1", "um"},
        {"select * from (select id from a where id < 3) order by id desc", "2\n1"},
        {"select a_id, count(*) from b group by a_id having count(*) > 1", "1|2"},
        {"select count(*) from b group by 1", "3"},
        {"select count(distinct a_id), sum(id), avg(id), min(texto), max(id) from b", "2|33|11|b1|12"},
    });
}

TEST_F(SemanticsTest, SetOperationsAndJoins) {
    expectRows({
        {"select id from a minus select a_id from b", "2\n3"},
        {"select a_id from b intersect select id from a", "1"},
        {"select id from a union select a_id from b order by 1 desc", "9\n3\n2\n1"},
        {"select count(*) from (select id from a union all select id from a where id = 1)", "4"},
        {"select id from a where id = 1 union all (select id from a where id = 2 union select id from a where id = 3)",
         "1\n2\n3"},
        {"(select id from a where id > 1 order by id desc) union all select id from a where id = 1", "3\n2\n1"},
        {"select distinct a_id from b order by a_id", "1\n9"},
        {"select a.id, b.id from a join b on b.a_id = a.id order by b.id", "1|10\n1|11"},
        {"select a.id, b.id from a left join b on b.a_id = a.id order by a.id, b.id", "1|10\n1|11\n2|<null>\n3|<null>"},
        {"select count(*) from a cross join b", "9"},
    });
}

TEST_F(SemanticsTest, UnknownNamesAndMisshapenQueriesFail) {
    const struct {
        const char* oracle;
        const char* code;
    } cases[] = {
        {"select nada from a", "ORA-00904"},
        {"select a.nada from a", "ORA-00904"},
        {"select x.id from a", "ORA-00904"},
        {"select id from nada", "ORA-00942"},
        {"select id from a, b", "ORA-00918"},
        {"select * from (select a.id, b.id from a, b where b.a_id = a.id)", "ORA-00918"},
        {"select nope.nextval from dual", "ORA-02289"},
        {"select foo(1) from dual", "ORA-00904"},
        {"select nvl(1) from dual", "ORA-00909"},
        {"select upper(distinct nome) from a", "ORA-30482"},
        {"select id from a union select id, nome from a", "ORA-01789"},
        {"select id from a order by 5", "ORA-01785"},
        {"select id from a union select id from b order by nome", "ORA-00904"},
        {"select (select id, nome from a) from dual", "ORA-00913"},
        {"select extract(hour from dia) from a", "ORA-30076"},
        {"select nullif(id, nome) from a", "ORA-00932"},
        {"select id x, nome x from a order by x", "ORA-00960"},
        {"select 'x' from dual where 'a' = (select 'b' from dual) and a.id = 1", "ORA-00904"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorCode(QString::fromUtf8(c.oracle)), QLatin1String(c.code)) << c.oracle;
}
