#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "SqlFixture.h"
#include "erpdb/sql/Parser.h"
#include "platform/core/Exception.h"

using namespace erpdb::sql;

namespace {

QString parseError(const QString& text) {
    try {
        Parser(text).parseStatement();
    } catch (const EDatabaseError& error) {
        return error.Message();
    }
    return QStringLiteral("no error");
}

QString codeOf(const QString& message) {
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^ORA-\\d{5}")).match(message);
    return match.hasMatch() ? match.captured() : message;
}

QString repeated(const QString& piece, int count) { return piece.repeated(count); }

}  // namespace

TEST(Parser, NamesWhereAndWhyAStatementIsWrong) {
    EXPECT_EQ(parseError(QStringLiteral("select x\n  from t\nwhere a = 1 xyz")),
              QStringLiteral("ORA-00933: SQL command not properly ended at line 3, column 13 near 'xyz'"));
    EXPECT_EQ(parseError(QStringLiteral("select a from t where")),
              QStringLiteral("ORA-00936: missing expression at line 1, column 22"));
}

TEST(Parser, RejectsWhatOracleRejects) {
    const struct {
        QString text;
        const char* code;
    } cases[] = {
        {QStringLiteral(""), "ORA-00900"},
        {QStringLiteral("MERGE INTO t USING u ON (1 = 1)"), "ORA-00900"},
        {QStringLiteral("select"), "ORA-00936"},
        {QStringLiteral("select a"), "ORA-00923"},
        {QStringLiteral("select a b c from t"), "ORA-00923"},
        {QStringLiteral("select *, a from t"), "ORA-00923"},
        {QStringLiteral("select a, * from t"), "ORA-00923"},
        {QStringLiteral("select a from"), "ORA-00903"},
        {QStringLiteral("select a from t where a"), "ORA-00920"},
        {QStringLiteral("select a from t where a and b = 1"), "ORA-00920"},
        {QStringLiteral("select case when a then 1 end from t"), "ORA-00920"},
        {QStringLiteral("select a = 1 from t"), "ORA-00933"},
        {QStringLiteral("select a from t where (a = 1) + 2 = 3"), "ORA-00933"},
        {QStringLiteral("select (a from t"), "ORA-00907"},
        {QStringLiteral("select a from t where a in (1, 2"), "ORA-00907"},
        {QStringLiteral("select a from t order a"), "ORA-00905"},
        {QStringLiteral("select a from t where a between 1 or 2"), "ORA-00905"},
        {QStringLiteral("select a from t where a is 1"), "ORA-00905"},
        {QStringLiteral("select a from t x y"), "ORA-00933"},
        {QStringLiteral("select a from t as x"), "ORA-00933"},
        {QStringLiteral("select a from t where a = 1 union"), "ORA-00928"},
        {QStringLiteral("select 1 from dual; select 2 from dual"), "ORA-00933"},
        {QStringLiteral("select from from t"), "ORA-00936"},
        {QStringLiteral("select a from t where x in (") + repeated(QStringLiteral("1, "), 1000) + QStringLiteral("1)"),
         "ORA-01795"},
        {QStringLiteral("insert t values (1)"), "ORA-00925"},
        {QStringLiteral("insert into t (a) 1"), "ORA-00926"},
        {QStringLiteral("update t set a 1"), "ORA-00927"},
        {QStringLiteral("update t a = 1"), "ORA-00905"},
        {QStringLiteral("delete from where a = 1"), "ORA-00903"},
        {QStringLiteral("begin end;"), "ORA-00900"},
        {QStringLiteral("begin p;"), "ORA-00921"},
        {QStringLiteral("begin p end;"), "ORA-00933"},
        {QStringLiteral("begin select 1 from dual; end;"), "ORA-00900"},
        {QStringLiteral("create foo"), "ORA-00901"},
        {QStringLiteral("create or replace table t (a number)"), "ORA-00901"},
        {QStringLiteral("drop user x"), "ORA-00950"},
        {QStringLiteral("create table t (a varchar2)"), "ORA-00906"},
        {QStringLiteral("create table t (a varchar2(5000))"), "ORA-00910"},
        {QStringLiteral("create table t (a char(0))"), "ORA-00910"},
        {QStringLiteral("create table t (a number(39))"), "ORA-01727"},
        {QStringLiteral("create table t (a number(5, 200))"), "ORA-01728"},
        {QStringLiteral("create table t (a blobby)"), "ORA-00902"},
        {QStringLiteral("create table t (a number constraint)"), "ORA-00903"},
        {QStringLiteral("create sequence s increment by 0"), "ORA-04002"},
        {QStringLiteral("create sequence s start with 0"), "ORA-04006"},
        {QStringLiteral("create sequence s start with 11 maxvalue 10"), "ORA-04008"},
        {QStringLiteral("create sequence s minvalue 5 maxvalue 1"), "ORA-04004"},
        {QStringLiteral("create sequence s cache 1"), "ORA-04010"},
        {QStringLiteral("set role"), "ORA-00936"},
        {QStringLiteral("set transaction read only"), "ORA-00900"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codeOf(parseError(c.text)), QLatin1String(c.code)) << c.text.left(80).toStdString();
}

TEST(Parser, AcceptsTheConstructsTheSystemUses) {
    const char* statements[] = {
        "select distinct t.*, x a, y as b, z \"Quoted Alias\" from s.t, (select 1 c from dual) v",
        "select unique a from t where a in (select b from u) and exists (select 1 from v where v.x = t.x)",
        "select a from t where a like 'x\\%%' escape '\\' and b not like 'y' and c not between 1 and 2",
        "select a from t where not a in (1, 2) and b not in (select c from u) and d is not null",
        "select case a when 1 then 'x' else 'y' end, case when a > 1 then 2 end from t",
        "select count(*), count(distinct a), sum(all b) from t group by c having count(*) > 1",
        "select a from t union all select b from u minus select c from v intersect select d from w",
        "(select a from t) union (select b from u order by 1) order by 1 desc nulls first, 1 asc nulls last",
        "select a from t left outer join u on u.x = t.x right join v on v.y = u.y full join w on 1 = 1 "
        "inner join x on x.z = w.z cross join y join z on z.a = y.a",
        "select a from t where b = c(+) and d ( + ) = e",
        "select sysdate, user, date '2024-01-31', - - 1, +2, seq.nextval, pkg.f, s.pkg.f(1) from dual",
        "select a from t for update nowait",
        "insert into s.t x (a, b) values (:a, :1)",
        "insert into t select * from u",
        "update s.t x set x.a = 1, b = (select 2 from dual) where c = 3",
        "delete s.t where a = 1",
        "delete from t x where x.a = 1;",
        "begin p; s.p(1, :x); s.pkg.p(); delete t; insert into t values (1); update t set a = 1; null; "
        "begin q; end; end;",
        "BEGIN  TALIX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;",
        "commit",
        "rollback work",
        "create table s.t (a number(10) not null primary key, b varchar2(10 char) default 'x', c char, d date, "
        "e clob, f blob, g number(*, 2), h integer unique, i varchar2(5 byte) references s.u (x) on delete cascade,"
        " constraint ck check (a > 0), foreign key (a, b) references u on delete set null, unique (c, d), "
        "primary key (a))",
        "create global temporary table s.g (a varchar2(10) not null, b number) on commit preserve rows",
        "create unique index s.i on s.t (a, b desc, upper(c))",
        "create sequence s.q start with 5 increment by -1 maxvalue 10 minvalue -5 nocache cycle noorder",
        "create or replace force view s.v (x, y) as select a, b from t with read only",
        "drop table s.t cascade constraints purge",
        "drop sequence s.q",
        "drop view s.v",
        "drop index s.i",
    };
    for (const char* statement : statements)
        EXPECT_EQ(parseError(QString::fromUtf8(statement)), QStringLiteral("no error")) << statement;
}

TEST(Parser, ReadsTheRolePasswordWithoutEverShowingIt) {
    const Statement statement = Parser(QStringLiteral("SET ROLE TALIX_USER IDENTIFIED BY Abc123XYZ;")).parseStatement();
    const auto& role = std::get<SetRoleStatement>(statement.node);
    EXPECT_EQ(role.role, QStringLiteral("TALIX_USER"));
    EXPECT_EQ(role.password, QStringLiteral("Abc123XYZ"));
    // Quoted, everything up to the closing quote is the password.
    for (const QString& password : {QStringLiteral("two words"), QStringLiteral("it's -- /* not */ a ;comment"),
                                    QStringLiteral(" :x ::y ; ")}) {
        const Statement quoted =
            Parser(QStringLiteral("SET ROLE TALIX_USER IDENTIFIED BY \"%1\";").arg(password)).parseStatement();
        EXPECT_EQ(std::get<SetRoleStatement>(quoted.node).password, password);
    }

    for (const char* text : {"SET ROLE TALIX_USER IDENTIFIED BY SECRET99 garbage", "SET ROLE TALIX_USER IDENTIFIED BY 'SECRET99",
                             "SET ROLE TALIX_USER IDENTIFIED BY \"SECRET99", "SET ROLE TALIX_USER IDENTIFIED SECRET99"}) {
        const QString message = parseError(QString::fromUtf8(text));
        EXPECT_TRUE(message.startsWith(u"ORA-")) << text;
        EXPECT_FALSE(message.contains(u"SECRET")) << message.toStdString();
        EXPECT_FALSE(message.contains(u"garbage")) << message.toStdString();
    }
}

TEST(Parser, HostileNestingEndsInAnErrorNotACrash) {
    const int deep = 100000;
    const QString cases[] = {
        QStringLiteral("select ") + repeated(QStringLiteral("("), deep) + u'1' + repeated(QStringLiteral(")"), deep) +
            QStringLiteral(" from dual"),
        QStringLiteral("select 1 from dual where ") + repeated(QStringLiteral("not "), deep) + QStringLiteral("1 = 1"),
        QStringLiteral("select ") + repeated(QStringLiteral("- "), deep) + QStringLiteral("1 from dual"),
        QStringLiteral("select 1") + repeated(QStringLiteral(" + 1"), deep) + QStringLiteral(" from dual"),
        QStringLiteral("select 1 from dual where 1 = 1") + repeated(QStringLiteral(" and 1 = 1"), deep),
        QStringLiteral("select ") + repeated(QStringLiteral("(select "), deep) + u'1' +
            repeated(QStringLiteral(" from dual)"), deep) + QStringLiteral(" from dual"),
        repeated(QStringLiteral("begin "), deep) + QStringLiteral("p;") + repeated(QStringLiteral(" end;"), deep),
        QStringLiteral("select ") + repeated(QStringLiteral("case when 1 = 1 then "), deep) + u'1' +
            repeated(QStringLiteral(" end"), deep) + QStringLiteral(" from dual"),
        QStringLiteral("select nvl(") + repeated(QStringLiteral("nvl("), deep) + u'1' + repeated(QStringLiteral(", 1)"), deep),
    };
    for (const QString& text : cases)
        EXPECT_TRUE(parseError(text).startsWith(u"ORA-00900")) << parseError(text).left(100).toStdString();
}

// Text stitched from fragments of SQL, in every order: the parser either reads it or
// raises an Oracle error; it never crashes, hangs or throws anything else.
TEST(Parser, RandomTextGivesAResultOrAnOracleError) {
    const QStringList pieces{
        QStringLiteral("select "), QStringLiteral("from "), QStringLiteral("where "), QStringLiteral("("),
        QStringLiteral(")"), QStringLiteral("'x'"), QStringLiteral("'"), QStringLiteral("\""), QStringLiteral("a."),
        QStringLiteral("(+)"), QStringLiteral(":b "), QStringLiteral(","), QStringLiteral("1 "), QStringLiteral("and "),
        QStringLiteral("or "), QStringLiteral("not "), QStringLiteral("= "), QStringLiteral("|| "), QStringLiteral("/*"),
        QStringLiteral("*/"), QStringLiteral("--"), QStringLiteral("\n"), QStringLiteral("case "), QStringLiteral("end "),
        QStringLiteral("begin "), QStringLiteral(";"), QStringLiteral("union "), QStringLiteral("in "),
        QStringLiteral("create table "), QStringLiteral("number("), QStringLiteral("*"), QStringLiteral("ç"),
    };
    QRandomGenerator random(20240315);
    for (int round = 0; round < 20000; ++round) {
        QString text;
        const int length = static_cast<int>(random.bounded(1, 24));
        for (int i = 0; i < length; ++i)
            text += pieces[static_cast<qsizetype>(random.bounded(pieces.size()))];
        const QString result = parseError(text);
        ASSERT_TRUE(result == u"no error" || result.startsWith(u"ORA-")) << text.toStdString();
    }
}

// A long flat list of terms is one level of nesting, whatever its operator; nesting that is
// real still ends in the error, and so does a list too long for SQLite to run.
TEST(Parser, CountsRealNestingNotTheLengthOfAFlatList) {
    const auto listOf = [](const QString& term, const QString& separator, int count) {
        QStringList terms;
        for (int i = 0; i < count; ++i)
            terms << term.arg(i);
        return terms.join(separator);
    };
    const QString where = QStringLiteral("select 1 from dual where ");
    const QString accepted[] = {
        where + listOf(QStringLiteral("dummy = '%1'"), QStringLiteral(" or "), 500),
        where + listOf(QStringLiteral("dummy <> '%1'"), QStringLiteral(" and "), 500),
        where + listOf(QStringLiteral("(dummy = '%1' or dummy is null)"), QStringLiteral(" and "), 500),
        QStringLiteral("select ") + listOf(QStringLiteral("%1"), QStringLiteral(" + "), 500) + QStringLiteral(" from dual"),
        QStringLiteral("select ") + listOf(QStringLiteral("%1 - 1"), QStringLiteral(" + "), 300) + QStringLiteral(" from dual"),
        QStringLiteral("select ") + listOf(QStringLiteral("'%1'"), QStringLiteral(" || "), 500) + QStringLiteral(" from dual"),
        listOf(QStringLiteral("select %1 from dual"), QStringLiteral(" minus "), 1000),
    };
    for (const QString& text : accepted)
        EXPECT_EQ(parseError(text), QStringLiteral("no error")) << text.left(60).toStdString();

    const QString refused[] = {
        QStringLiteral("select ") + repeated(QStringLiteral("("), 500) + u'1' + repeated(QStringLiteral(")"), 500) +
            QStringLiteral(" from dual"),
        where + repeated(QStringLiteral("(1 = 1 and "), 500) + QStringLiteral("1 = 1") + repeated(QStringLiteral(")"), 500),
        where + listOf(QStringLiteral("dummy = '%1'"), QStringLiteral(" or "), 1500),
        listOf(QStringLiteral("select %1 from dual"), QStringLiteral(" union all "), 100000),
    };
    for (const QString& text : refused)
        EXPECT_TRUE(parseError(text).startsWith(u"ORA-00900")) << text.left(60).toStdString();
}

TEST_F(SqlTest, AListOfFiveHundredTermsRunsOnSqlite) {
    QStringList terms;
    for (int i = 0; i < 499; ++i)
        terms << QStringLiteral("dummy = '%1'").arg(i);
    terms << QStringLiteral("dummy = 'X'");
    EXPECT_EQ(run(QStringLiteral("select count(*) from dual where ") + terms.join(QStringLiteral(" or "))), QStringLiteral("1"));
}
