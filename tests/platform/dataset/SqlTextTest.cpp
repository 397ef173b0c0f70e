#include "DatabaseFixture.h"
#include "platform/core/Exception.h"
#include "platform/dataset/SqlText.h"
#include "platform/dataset/TSQLStrings.h"

namespace {

struct ParseCase {
    const char* sql;
    QStringList params;
    const char* serverText;
};

class ParseSqlTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseSqlTest, FindsParametersAndWritesServerText) {
    const ParseCase& c = GetParam();
    const ParsedSql parsed = ParseSql(QString::fromUtf8(c.sql));
    EXPECT_EQ(parsed.paramNames, c.params) << c.sql;
    EXPECT_EQ(parsed.serverText, QString::fromUtf8(c.serverText)) << c.sql;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseSqlTest,
    ::testing::Values(
        ParseCase{"select * from t where a = :a and b = :B1", {"a", "B1"}, "select * from t where a = :a and b = :B1"},
        ParseCase{"select :1 from dual", {"1"}, "select :1 from dual"},
        ParseCase{"where x = :Placa or y = :PLACA or z = :placa", {"Placa"}, "where x = :Placa or y = :PLACA or z = :placa"},
        ParseCase{"where b = :b and a = :a and b2 = :b", {"b", "a"}, "where b = :b and a = :a and b2 = :b"},
        ParseCase{"/*F(R) AND p = DECODE(::PLACA, NULL, ::PLACA) F(R)*/", {}, "/*F(R) AND p = DECODE(:PLACA, NULL, :PLACA) F(R)*/"},
        ParseCase{"select 'it''s :x' from dual", {}, "select 'it''s :x' from dual"},
        ParseCase{"select 1 \"A:B\" from dual where c = :c", {"c"}, "select 1 \"A:B\" from dual where c = :c"},
        ParseCase{"to_char(d, 'HH24:mi:ss')", {}, "to_char(d, 'HH24:mi:ss')"},
        ParseCase{"/* a comment :cmt */ select 1", {"cmt"}, "/* a comment :cmt */ select 1"},
        ParseCase{"begin x := :v; end;", {"v"}, "begin x := :v; end;"},
        ParseCase{"a : b, c:", {}, "a : b, c:"},
        ParseCase{"a = :código", {"código"}, "a = :código"},
        ParseCase{"select ':x", {}, "select ':x"}));

TEST(IsCommentOnly, TellsCommentsFromStatements) {
    EXPECT_TRUE(IsCommentOnly(QStringLiteral("/* inserido para permitir alterar */")));
    EXPECT_TRUE(IsCommentOnly(QStringLiteral("  /* a */\r\n-- b\r\n")));
    EXPECT_TRUE(IsCommentOnly(QString()));
    EXPECT_FALSE(IsCommentOnly(QStringLiteral("/* a */ delete from t")));
    EXPECT_FALSE(IsCommentOnly(QStringLiteral("-- a\ndelete from t")));
    EXPECT_FALSE(IsCommentOnly(QStringLiteral("/* unterminated")));
}

TEST(TSQLStrings, JoinsWithLineBreaksAndSplitsAnyBreak) {
    TSQLStrings sql;
    int changes = 0;
    sql.OnChange = [&] { ++changes; };
    sql.setText(QStringLiteral("a\r\nb\nc\rd\r\n"));
    EXPECT_EQ(sql.Lines(), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(sql.Text(), QStringLiteral("a\r\nb\r\nc\r\nd\r\n"));
    sql.Add(QStringLiteral("e"));
    sql.Insert(0, QStringLiteral("z"));
    sql.Delete(1);
    sql.setStrings(0, QStringLiteral("y"));
    EXPECT_EQ(sql.Lines(), QStringList({"y", "b", "c", "d", "e"}));
    sql.Clear();
    EXPECT_EQ(sql.Count(), 0);
    EXPECT_EQ(changes, 6);
}

class QueryParamsTest : public DatabaseFixture {
protected:
    void SetUp() override {
        exec(QStringLiteral("create table t (id NUMBER, name VARCHAR2(20))"));
        insertRows(QStringLiteral("t"), {{1, QStringLiteral("one")}, {2, QStringLiteral("two")}, {3, QStringLiteral("three")}});
    }

    static QStringList names(const TQuery& q) {
        QStringList result;
        for (int i = 0; i < q.ParamCount(); ++i) result.append(q.Params()[i].Name());
        return result;
    }
};

TEST_P(QueryParamsTest, EveryWayOfWritingTheSqlClosesAndReparses) {
    auto q = query(QStringLiteral("select * from t where id = :id"));
    const std::vector<std::pair<const char*, std::function<void(TSQLStrings&)>>> writes = {
        {"setText", [](TSQLStrings& s) { s.setText(s.Text()); }},
        {"Add", [](TSQLStrings& s) { s.Add(QStringLiteral("and name <> :name")); }},
        {"Delete", [](TSQLStrings& s) { s.Delete(s.Count() - 1); }},
        {"Insert", [](TSQLStrings& s) { s.Insert(1, QStringLiteral("/* :hidden */")); }},
        {"setStrings", [](TSQLStrings& s) { s.setStrings(1, QStringLiteral("/* ::hidden */")); }},
        {"Clear", [](TSQLStrings& s) { s.Clear(); }},
    };
    const QList<QStringList> expected = {{"id"}, {"id", "name"}, {"id"}, {"id", "hidden"}, {"id"}, {}};
    for (size_t i = 0; i < writes.size(); ++i) {
        if (q->SQL().Count() > 0) {
            q->ParamByName(QStringLiteral("id")).setAsFloat(2);
            q->Open();
            ASSERT_TRUE(q->Active());
        }
        writes[i].second(q->SQL());
        EXPECT_FALSE(q->Active()) << writes[i].first;
        EXPECT_EQ(names(*q), expected[int(i)]) << writes[i].first;
    }
}

TEST_P(QueryParamsTest, SurvivingNamesKeepValuesWhateverTheirCase) {
    auto q = query(QStringLiteral("select * from t where id = :ID and name = :name"));
    TParam& id = q->ParamByName(QStringLiteral("id"));
    id.setAsFloat(3);
    q->ParamByName(QStringLiteral("NAME")).setAsString(QStringLiteral("three"));
    q->SQL().setText(QStringLiteral("select * from t where id = :id"));
    ASSERT_EQ(q->ParamCount(), 1);
    EXPECT_EQ(&q->Params()[0], &id) << "a surviving parameter keeps its object";
    EXPECT_EQ(q->ParamByName(QStringLiteral("Id")).AsFloat(), 3.0);
    q->SQL().Add(QStringLiteral("or name = :name"));
    EXPECT_TRUE(q->ParamByName(QStringLiteral("name")).IsNull()) << "a name that left and came back starts empty";
}

TEST_P(QueryParamsTest, NumericNamesAndUnsetParametersBind) {
    auto q = query(QStringLiteral("select count(*) from t where id = :1 or :2 is null"));
    q->ParamByName(QStringLiteral("1")).setAsInteger(2);
    q->Open();
    EXPECT_EQ(q->Fields()[0]->AsInteger(), 3) << "an unset parameter binds NULL";
    q->Close();
    q->ParamByName(QStringLiteral("2")).setAsString(QStringLiteral("x"));
    q->Open();
    EXPECT_EQ(q->Fields()[0]->AsInteger(), 1);
}

TEST_P(QueryParamsTest, UnknownParameterIsNamedInTheError) {
    auto q = query(QStringLiteral("select * from t where id = :id"));
    try {
        q->ParamByName(QStringLiteral("missing"));
        FAIL() << "expected EDatabaseError";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("missing"))) << e.what();
    }
}

TEST_P(QueryParamsTest, ExecSqlRunsDmlAndCountsRows) {
    auto q = query(QStringLiteral("update t set name = :name where id >= :id"));
    q->ParamByName(QStringLiteral("name")).setAsString(QStringLiteral("many"));
    q->ParamByName(QStringLiteral("id")).setAsFloat(2);
    q->ExecSQL();
    EXPECT_EQ(q->RowsAffected(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t where name = 'many'")).toInt(), 2);
}

INSTANTIATE_TEST_SUITE_P(On, QueryParamsTest, bothBackends(), backendName);

// Only the test driver keeps the texts it was handed.
class QueryParamsOnTestDriver : public QueryParamsTest {};

TEST_P(QueryParamsOnTestDriver, ServerGetsSingleColonsAndBindsByName) {
    auto q = query(QStringLiteral("select id /* ::x */ from t where id = :Id or id = :ID + 1 order by id"));
    ASSERT_EQ(q->ParamCount(), 1);
    q->ParamByName(QStringLiteral("id")).setAsInteger(1);
    q->Open();
    EXPECT_EQ(testDriverConnection().prepared().last(),
              QStringLiteral("select id /* :x */ from t where id = :Id or id = :ID + 1 order by id\r\n"));
    EXPECT_EQ(q->RecordCount(), 2) << "one value bound to both occurrences";
}

INSTANTIATE_TEST_SUITE_P(On, QueryParamsOnTestDriver, ::testing::Values(testDriver()), backendName);

// Oracle reads '' as NULL; the test driver only imitates it.
class EngineQueryParamsTest : public QueryParamsTest {};

TEST_P(EngineQueryParamsTest, EmptyTextReachesTheServerAsNull) {
    auto insert = query(QStringLiteral("insert into t (id, name) values (:id, :name)"));
    insert->ParamByName(QStringLiteral("id")).setAsInteger(4);
    insert->ParamByName(QStringLiteral("name")).setAsString(QStringLiteral(""));
    insert->ExecSQL();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t where id = 4 and name is null")).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(On, EngineQueryParamsTest, ::testing::Values(embeddedEngine()), backendName);

}  // namespace
