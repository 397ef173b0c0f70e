#include "SqlFixture.h"

using namespace erpdb::sql;

// DDL becomes SQLite DDL plus a description the engine records in its catalogue.
class DdlTest : public TinySqlTest {};

TEST_F(DdlTest, DescribesATableWithItsConstraints) {
    const auto translation = translate(QStringLiteral(
        "create table s.filho (id number(10) constraint pk_filho primary key, nome varchar2(30 char) default 'x' not null,"
        " pai number references a (id) on delete cascade, dia date, texto clob, foto blob, sigla char(2),"
        " constraint ck_filho check (id > 0), constraint uk_filho unique (nome, sigla))"));
    ASSERT_EQ(translation->kind, StatementKind::Ddl);
    const DdlDescription& ddl = *translation->ddl;
    EXPECT_EQ(ddl.action, DdlDescription::Action::Create);
    EXPECT_EQ(ddl.object, ObjectKind::Table);
    EXPECT_EQ(ddl.name, QStringLiteral("S.FILHO"));
    EXPECT_EQ(ddl.targetName, QStringLiteral("S__FILHO"));
    QStringList columns;
    for (const ColumnDescription& column : ddl.columns)
        columns.append(QStringLiteral("%1 %2%3%4").arg(column.name, column.type.declaration(),
                                                    column.notNull ? QStringLiteral(" not null") : QString(),
                                                    column.hasDefault ? QStringLiteral(" default") : QString()));
    EXPECT_EQ(columns.join(QLatin1String(", ")),
              QStringLiteral("ID NUMBER(10) not null, NOME VARCHAR2(30) not null default, PAI NUMBER, DIA DATE, "
                             "TEXTO CLOB, FOTO BLOB, SIGLA CHAR(2)"));
    QStringList constraints;
    for (const ConstraintDescription& c : ddl.constraints)
        constraints.append(QStringLiteral("%1 %2 (%3) %4 (%5) %6")
                               .arg(c.kind)
                               .arg(c.name, c.columns.join(u','), c.referencedTable, c.referencedColumns.join(u','))
                               .arg(static_cast<int>(c.onDelete)));
    EXPECT_EQ(constraints, QStringList({QStringLiteral("0 PK_FILHO (ID)  () 0"), QStringLiteral("2  (PAI) A (ID) 1"),
                                        QStringLiteral("3 CK_FILHO ()  () 0"), QStringLiteral("1 UK_FILHO (NOME,SIGLA)  () 0")}));
}

TEST_F(DdlTest, TheTableBehavesAsOraclesWould) {
    script(QStringLiteral(
        "create table filho (id number(10) primary key, nome varchar2(30) default 'sem nome', pai number references a,"
        " quando date default sysdate, constraint ck_filho check (id between 1 and 99));"
        "insert into filho (id, pai) values (1, 1);"));
    EXPECT_EQ(run(QStringLiteral("select nome, count(*) from filho where quando > sysdate - 1 group by nome")),
              QStringLiteral("sem nome|1"));
    script(QStringLiteral("create table medida (inteiro number(4), centesimos number(6, 2), livre number);"
                          "insert into medida values (5.4, 2.345, 2.345);"
                          "insert into medida values (6.5, -2.345, 1 / 3);"));
    EXPECT_EQ(run(QStringLiteral("update medida set centesimos = centesimos * 2 where inteiro = :i"), {{"i", 5}}), QString());
    EXPECT_EQ(run(QStringLiteral("select inteiro, centesimos, livre from medida order by 1")),
              QStringLiteral("5|4.7|2.345\n7|-2.35|0.333333333333333"));
    const struct {
        const char* oracle;
        const char* sqliteError;
    } refused[] = {
        {"insert into filho (id, pai) values (null, 1)", "NOT NULL constraint failed"},
        {"insert into filho (id, pai) values (1, 1)", "UNIQUE constraint failed"},
        {"insert into filho (id, pai) values (2, 77)", "FOREIGN KEY constraint failed"},
        {"insert into filho (id) values (100)", "CHECK constraint failed"},
    };
    for (const auto& c : refused)
        EXPECT_TRUE(run(QString::fromUtf8(c.oracle)).contains(QLatin1String(c.sqliteError))) << c.oracle;
}

TEST_F(DdlTest, SequencesAreDescribedForTheEngineAlone) {
    const auto translation = translate(QStringLiteral("create sequence s.q start with 5 increment by -1 maxvalue 10 "
                                                      "minvalue -5 cache 5 cycle"));
    EXPECT_TRUE(translation->statements.isEmpty());
    const SequenceSettings& settings = translation->ddl->sequence;
    EXPECT_EQ(settings.start, 5);
    EXPECT_EQ(settings.increment, -1);
    EXPECT_EQ(settings.minValue, -5);
    EXPECT_EQ(settings.maxValue, 10);
    EXPECT_EQ(settings.cache, 5);
    EXPECT_TRUE(settings.cycle);

    const SequenceSettings defaults = translate(QStringLiteral("create sequence s.r"))->ddl->sequence;
    EXPECT_EQ(defaults.start, 1);
    EXPECT_EQ(defaults.minValue, 1);
    EXPECT_EQ(defaults.maxValue, std::numeric_limits<qint64>::max());
    EXPECT_EQ(defaults.cache, 20);
    EXPECT_FALSE(defaults.cycle);
    EXPECT_EQ(run(QStringLiteral("select s.r.nextval, s.r.nextval from dual")), QStringLiteral("1|2"));
}

TEST_F(DdlTest, ViewsIndexesAndDrops) {
    const auto view = translate(QStringLiteral("create or replace view s.v (codigo, texto) as select id, nome || '!' from a"));
    EXPECT_EQ(view->statements.size(), 2);
    EXPECT_EQ(view->statements.front().sql, QStringLiteral("DROP VIEW IF EXISTS \"S__V\""));
    EXPECT_EQ(view->ddl->viewColumns,
              (QList<ColumnInfo>{{QStringLiteral("CODIGO"), OracleType::number()}, {QStringLiteral("TEXTO"), OracleType::varchar2(21)}}));
    script(QStringLiteral("create or replace view s.v (codigo, texto) as select id, nome || '!' from a;"
                          "create unique index s.ix_b on b (texto);"));
    EXPECT_EQ(run(QStringLiteral("select texto from s.v where codigo = 1")), QStringLiteral("um!"));
    EXPECT_TRUE(run(QStringLiteral("insert into b values (13, 1, 'b1')")).contains(u"UNIQUE constraint failed"));

    const struct {
        const char* oracle;
        const char* sqlite;
    } drops[] = {
        {"drop index s.ix_b", "DROP INDEX \"S__IX_B\""},
        {"drop view s.v", "DROP VIEW \"S__V\""},
        {"drop table c cascade constraints", "DROP TABLE \"C\""},
    };
    for (const auto& d : drops)
        EXPECT_EQ(sqliteText(QString::fromUtf8(d.oracle)), QString::fromUtf8(d.sqlite));
    EXPECT_TRUE(translate(QStringLiteral("drop sequence s.r"))->statements.isEmpty());
}

TEST_F(DdlTest, RefusesDefinitionsOracleRefuses) {
    const struct {
        const char* oracle;
        const char* code;
    } cases[] = {
        {"create table t (a number, a date)", "ORA-00957"},
        {"create table t (a number, constraint pk primary key (b))", "ORA-00904"},
        {"create table t (a number references nada)", "ORA-00942"},
        {"create table t (a number references a (nada))", "ORA-00904"},
        {"create table t (a number, b number, foreign key (a, b) references a (id))", "ORA-02256"},
        {"create table t (a number default :x)", "ORA-01027"},
        {"create table t (a number check (b > 0))", "ORA-00904"},
        {"create index i on nada (a)", "ORA-00942"},
        {"create index i on a (nada)", "ORA-00904"},
        {"create view v as select id, id from a", "ORA-00957"},
        {"create view v as select id + 1 from a", "ORA-00998"},
        {"create view v (x) as select id, nome from a", "ORA-01730"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorCode(QString::fromUtf8(c.oracle)), QLatin1String(c.code)) << c.oracle;
}
