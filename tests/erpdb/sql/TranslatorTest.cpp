#include "SqlFixture.h"
#include "erpdb/sql/ScriptSplitter.h"
#include "platform/core/Exception.h"

using namespace erpdb::sql;

// The facade: kinds, binds, blocks, the cache, scripts.
class TranslatorTest : public TinySqlTest {};

TEST_F(TranslatorTest, BindsAreUpperCaseInOrderOfFirstUse) {
    const auto translation = translate(QStringLiteral(
        "select :b, ':x' /* :y */, :A -- :z\n from a where id = :b or id = :1 or nome = :Nome_Motorista"));
    EXPECT_EQ(translation->binds, QStringList({"B", "A", "1", "NOME_MOTORISTA"}));
    EXPECT_EQ(translation->statements.front().binds, translation->binds);
    EXPECT_TRUE(translation->statements.front().sql.contains(u":NOME_MOTORISTA"));
    EXPECT_EQ(run(QStringLiteral("select nome from a where id = :Id or nome = :nome order by id"),
                  {{"id", 3}, {"NOME", QStringLiteral("um")}}),
              QStringLiteral("um\n<null>"));
}

TEST_F(TranslatorTest, ABlockBecomesItsStatementsInOrder) {
    const auto translation = translate(QStringLiteral(
        "BEGIN TALIX.PKG_TALIX.SET_EMPRESA(:empresa); delete b where a_id = :a; "
        "begin TALIX.SET_NLS_PARAMETERS; end; update a set nome = :n where id = :a; END;"));
    EXPECT_EQ(translation->kind, StatementKind::Block);
    QStringList statements;
    for (const TargetStatement& statement : translation->statements)
        statements.append(statement.sql + QStringLiteral(" [") + statement.binds.join(u',') + u']');
    EXPECT_EQ(statements, QStringList({
                              "SELECT \"TALIX__PKG_TALIX__SET_EMPRESA\"(:EMPRESA) [EMPRESA]",
                              "DELETE FROM \"B\" WHERE \"B\".\"A_ID\" = ora_to_number(:A) [A]",
                              "SELECT \"TALIX__SET_NLS_PARAMETERS\"() []",
                              "UPDATE \"A\" SET \"NOME\" = :N WHERE \"A\".\"ID\" = ora_to_number(:A) [N,A]",
                          }));
    EXPECT_EQ(translation->binds, QStringList({"EMPRESA", "A", "N"}));

    run(QStringLiteral("BEGIN TALIX.PKG_TALIX.SET_EMPRESA(:empresa); END;"), {{"empresa", 12.0}});
    EXPECT_EQ(currentCompany, 12.0);

    const struct {
        const char* oracle;
        const char* message;
    } refused[] = {
        {"BEGIN TALIX.NADA; END;", "ORA-06550: line 1, column 7:\nPLS-00201: identifier 'TALIX.NADA' must be declared"},
        {"BEGIN TALIX.PKG_TALIX.GET_EMPRESA; END;",
         "ORA-06550: line 1, column 7:\nPLS-00221: 'TALIX.PKG_TALIX.GET_EMPRESA' is not a procedure or is undefined"},
    };
    for (const auto& c : refused)
        EXPECT_EQ(run(QString::fromUtf8(c.oracle)), QStringLiteral("error: ") + QString::fromUtf8(c.message));
}

TEST_F(TranslatorTest, KindsOfStatements) {
    const struct {
        const char* oracle;
        StatementKind kind;
    } cases[] = {
        {"select 1 from dual", StatementKind::Query},
        {"insert into a (id) values (9)", StatementKind::Dml},
        {"update a set nome = 'x'", StatementKind::Dml},
        {"delete a", StatementKind::Dml},
        {"begin talix.set_nls_parameters; end;", StatementKind::Block},
        {"create sequence q", StatementKind::Ddl},
        {"set role talix_user identified by x1", StatementKind::SetRole},
        {"commit", StatementKind::TransactionControl},
    };
    for (const auto& c : cases)
        EXPECT_EQ(translate(QString::fromUtf8(c.oracle))->kind, c.kind) << c.oracle;
    const auto rollback = translate(QStringLiteral("rollback work"));
    EXPECT_FALSE(rollback->commit);
    EXPECT_TRUE(rollback->statements.isEmpty());
}

TEST_F(TranslatorTest, CachesByTextUntilTheCatalogueChanges) {
    const QString text = QStringLiteral("select id from a");
    const auto first = translate(text);
    EXPECT_EQ(translate(text), first);
    EXPECT_NE(translate(QStringLiteral("select id  from a")), first);
    translate(QStringLiteral("create table novo (x number)"));
    EXPECT_NE(translate(text), first);

    const QString role = QStringLiteral("SET ROLE TALIX_USER IDENTIFIED BY SEGREDO42");
    const auto enabled = translate(role);
    EXPECT_EQ(enabled->role, QStringLiteral("TALIX_USER"));
    EXPECT_EQ(enabled->password, QStringLiteral("SEGREDO42"));
    EXPECT_TRUE(enabled->statements.isEmpty());
    EXPECT_NE(translate(role), enabled);  // a password is never kept
}

TEST_F(TranslatorTest, BoundedCacheDropsTheLeastRecentlyUsed) {
    Translator small(catalogue, nullptr, 2);
    const auto a = small.translate(QStringLiteral("select 1 from dual"));
    const auto b = small.translate(QStringLiteral("select 2 from dual"));
    EXPECT_EQ(small.translate(QStringLiteral("select 1 from dual")), a);
    small.translate(QStringLiteral("select 3 from dual"));
    EXPECT_EQ(small.translate(QStringLiteral("select 1 from dual")), a);
    EXPECT_NE(small.translate(QStringLiteral("select 2 from dual")), b);
}

TEST(ScriptSplitter, SplitsAtSemicolonsOutsideStringsCommentsAndBlocks) {
    const QString script = QStringLiteral(
        "-- a comment; not a statement\n"
        "create table t (a varchar2(5) default ';');\n"
        "insert into t values ('x;y') /* ; */;\n"
        "BEGIN p; q(1); END;\n"
        "begin case_p; begin r; end; end;\n"
        "select 1\n"
        "  from dual\n"
        "/\n"
        "select 2 from dual -- last, no semicolon\n"
        ";  -- trailing\n");
    EXPECT_EQ(splitScript(script), QStringList({
                                       "create table t (a varchar2(5) default ';')",
                                       "insert into t values ('x;y') /* ; */",
                                       "BEGIN p; q(1); END;",
                                       "begin case_p; begin r; end; end;",
                                       "select 1\n  from dual",
                                       "select 2 from dual -- last, no semicolon",
                                   }));
    EXPECT_THROW(splitScript(QStringLiteral("select 'open from dual;")), EDatabaseError);
}
