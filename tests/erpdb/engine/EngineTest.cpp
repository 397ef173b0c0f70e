#include "EngineFixture.h"

#include "erpdb/engine/ServerObjects.h"
#include "erpdb/schema/DemoSchema.h"
#include "erpdb/sql/Translator.h"

#include <QDateTime>
#include <QFile>
#include <sqlite3.h>

namespace {

using erpdb::EmbeddedConnection;
using erpdb::EngineOptions;

// --- the database file ------------------------------------------------------------------

TEST(EngineFile, RefusesWhatIsNotItsOwnDatabaseAndLeavesItUntouched) {
    QTemporaryDir dir;
    const QString garbage = dir.filePath(QStringLiteral("garbage.db"));
    const QString foreign = dir.filePath(QStringLiteral("foreign.db"));
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is not a database at all, just some text that is long enough");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(foreign.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE somebody_elses (x); INSERT INTO somebody_elses VALUES (1);", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    for (const QString& path : {garbage, foreign, dir.filePath(QStringLiteral("missing.db"))}) {
        const QByteArray before = contentsOf(path);
        EngineOptions options;
        options.path = path;
        try {
            EmbeddedConnection::open(options);
            ADD_FAILURE() << "opened " << path.toStdString();
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.ErrorCode(), 1034) << e.what();
        }
        EXPECT_EQ(contentsOf(path), before) << path.toStdString();
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-sequences"))) << path.toStdString();
    }
}

class Engine : public EngineFixture {};

TEST_F(Engine, RemembersOracleTypesWhenTheFileIsOpenedAgain) {
    exec(QStringLiteral("CREATE TABLE TALIX_FRO.T (ID NUMBER(6) PRIMARY KEY, D DATE, NOME VARCHAR2(30))"));
    exec(QStringLiteral("INSERT INTO TALIX_FRO.T VALUES (1, TO_DATE('05/03/2024 10:30:00', 'DD/MM/YYYY HH24:MI:SS'), 'x')"));
    const auto again = connect();
    const auto query = again->prepare(QStringLiteral("select t.*, trunc(t.d) + 1 amanha from talix_fro.t t"));
    query->execute();
    ASSERT_TRUE(query->next());
    ASSERT_EQ(query->columnCount(), 4);
    EXPECT_EQ(query->column(1).type, db::ColumnType::Date);
    EXPECT_EQ(query->column(2).type, db::ColumnType::Text);
    EXPECT_EQ(query->column(2).size, 30);
    EXPECT_EQ(query->column(3).type, db::ColumnType::Date);
    EXPECT_EQ(query->value(1).toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(10, 30), Qt::UTC));
    EXPECT_EQ(query->value(3).toDateTime(), QDateTime(QDate(2024, 3, 6), QTime(0, 0), Qt::UTC));
}

// A text run again reuses what SQLite prepared for it before; it must still read the data,
// and the table, as they are now.
TEST_F(Engine, AStatementRunAgainReadsTheDataAndTheTableAsTheyAreNow) {
    exec(QStringLiteral("CREATE TABLE TALIX_FRO.T (ID NUMBER PRIMARY KEY, NOME VARCHAR2(10))"));
    exec(QStringLiteral("INSERT INTO TALIX_FRO.T VALUES (1, 'um')"));
    const QString byId = QStringLiteral("SELECT NOME FROM TALIX_FRO.T WHERE ID = :id");
    const auto nameOf = [&](int id) { return scalar(byId, {{QStringLiteral("id"), id}}).toString(); };
    EXPECT_EQ(nameOf(1), QStringLiteral("um"));
    exec(QStringLiteral("UPDATE TALIX_FRO.T SET NOME = 'one' WHERE ID = 1"));
    EXPECT_EQ(nameOf(1), QStringLiteral("one"));

    // Two runs of the text at the same time each read their own rows.
    const auto run = [&](int id) {
        auto query = db().prepare(byId);
        query->bind(QStringLiteral("id"), id);
        query->execute();
        return query;
    };
    auto first = run(1);
    exec(QStringLiteral("INSERT INTO TALIX_FRO.T VALUES (2, 'dois')"));
    auto second = run(2);
    ASSERT_TRUE(second->next());
    ASSERT_TRUE(first->next());
    EXPECT_EQ(first->value(0).toString(), QStringLiteral("one"));
    EXPECT_EQ(second->value(0).toString(), QStringLiteral("dois"));
    EXPECT_FALSE(first->next());
    EXPECT_FALSE(second->next());

    // Runs that end after the table took a new shape keep their statements for the next
    // run of the text.
    exec(QStringLiteral("DROP TABLE TALIX_FRO.T"));
    exec(QStringLiteral("CREATE TABLE TALIX_FRO.T (NOME VARCHAR2(10), ID NUMBER PRIMARY KEY)"));
    exec(QStringLiteral("INSERT INTO TALIX_FRO.T VALUES ('novo', 1)"));
    first.reset();
    second.reset();
    EXPECT_EQ(nameOf(1), QStringLiteral("novo"));
    EXPECT_TRUE(scalar(byId, {{QStringLiteral("id"), 2}}).isNull());
}

// SYSDATE is the clock when the statement started, for every row however late it is read;
// two queries read in turns each keep their own.
TEST_F(Engine, SysdateIsTheSameForEveryRowOfAStatement) {
    exec(QStringLiteral("CREATE TABLE TALIX_FRO.T (ID NUMBER PRIMARY KEY)"));
    exec(QStringLiteral("INSERT INTO TALIX_FRO.T VALUES (1)"));
    exec(QStringLiteral("INSERT INTO TALIX_FRO.T VALUES (2)"));
    const auto open = [&] {
        auto query = db().prepare(QStringLiteral("SELECT SYSDATE FROM TALIX_FRO.T ORDER BY ID"));
        query->execute();
        return query;
    };
    const auto early = open();
    ASSERT_TRUE(early->next());
    const QDateTime start = early->value(0).toDateTime();
    db().session().clockOffsetSeconds = 2 * 86400;
    const auto late = open();
    ASSERT_TRUE(late->next());
    const QDateTime lateStart = late->value(0).toDateTime();
    EXPECT_GE(start.secsTo(lateStart), 2 * 86400);
    ASSERT_TRUE(early->next());
    EXPECT_EQ(early->value(0).toDateTime(), start);
    ASSERT_TRUE(late->next());
    EXPECT_EQ(late->value(0).toDateTime(), lateStart);
    const QDateTime outside = scalar(QStringLiteral("SELECT SYSDATE FROM DUAL")).toDateTime();
    EXPECT_GE(start.secsTo(outside), 2 * 86400);
}

// --- global temporary tables -------------------------------------------------------------

// Each connection sees only the rows it wrote, also after a commit, and its copy keeps the
// table's column limits; a new connection starts with none.
TEST_F(Engine, TemporaryTableRowsArePrivateToEachConnection) {
    exec(QStringLiteral("CREATE GLOBAL TEMPORARY TABLE TALIX.T_SESSAO (NOME VARCHAR2(10) NOT NULL, N NUMBER)"
                        " ON COMMIT PRESERVE ROWS"));
    const auto other = connect();
    exec(QStringLiteral("INSERT INTO TALIX.T_SESSAO VALUES ('mine', 1)"));
    db().startTransaction();
    exec(*other, QStringLiteral("INSERT INTO TALIX.T_SESSAO VALUES ('theirs', 2)"));
    exec(*other, QStringLiteral("INSERT INTO TALIX.T_SESSAO VALUES ('theirs', 3)"));
    db().commit();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) || MAX(NOME) FROM TALIX.T_SESSAO")).toString(), QStringLiteral("1mine"));
    EXPECT_EQ(scalar(*other, QStringLiteral("SELECT COUNT(*) || MAX(NOME) FROM TALIX.T_SESSAO")).toString(),
              QStringLiteral("2theirs"));
    exec(QStringLiteral("DELETE TALIX.T_SESSAO"));
    EXPECT_EQ(scalar(*other, QStringLiteral("SELECT COUNT(*) FROM TALIX.T_SESSAO")).toInt(), 2);
    EXPECT_TRUE(errorOf(QStringLiteral("INSERT INTO TALIX.T_SESSAO VALUES ('elevenchars', 1)")).startsWith(u"ORA-12899"));
    EXPECT_TRUE(errorOf(QStringLiteral("INSERT INTO TALIX.T_SESSAO (N) VALUES (1)")).startsWith(u"ORA-01400"));
    EXPECT_EQ(scalar(*connect(), QStringLiteral("SELECT COUNT(*) FROM TALIX.T_SESSAO")).toInt(), 0);

    // Dropped with its shape: the name is free for a plain table, which every connection shares.
    exec(QStringLiteral("DROP TABLE TALIX.T_SESSAO"));
    EXPECT_TRUE(errorOf(QStringLiteral("SELECT COUNT(*) FROM TALIX.T_SESSAO")).startsWith(u"ORA-00942"));
    exec(QStringLiteral("CREATE TABLE TALIX.T_SESSAO (NOME VARCHAR2(10))"));
    exec(QStringLiteral("INSERT INTO TALIX.T_SESSAO VALUES ('shared')"));
    EXPECT_EQ(scalar(*connect(), QStringLiteral("SELECT NOME FROM TALIX.T_SESSAO")).toString(), QStringLiteral("shared"));
}

// What a temporary table cannot be here is refused, never made into something else.
TEST_F(Engine, TemporaryTablesRefuseWhatTheyCannotKeep) {
    exec(QStringLiteral("CREATE TABLE TALIX.PAI (ID NUMBER PRIMARY KEY)"));
    exec(QStringLiteral("CREATE GLOBAL TEMPORARY TABLE TALIX.TEMP (ID NUMBER) ON COMMIT PRESERVE ROWS"));
    const struct {
        const char* statement;
        const char* code;
    } cases[] = {
        {"CREATE GLOBAL TEMPORARY TABLE TALIX.T1 (ID NUMBER)", "ORA-00900"},  // rows gone at commit
        {"CREATE GLOBAL TEMPORARY TABLE TALIX.T1 (ID NUMBER) ON COMMIT DELETE ROWS", "ORA-00900"},
        {"CREATE GLOBAL TEMPORARY TABLE TALIX.T1 (ID NUMBER REFERENCES TALIX.PAI (ID)) ON COMMIT PRESERVE ROWS",
         "ORA-14455"},
        {"CREATE TABLE TALIX.T1 (ID NUMBER REFERENCES TALIX.TEMP (ID))", "ORA-14455"},
        {"CREATE INDEX TALIX.I_TEMP ON TALIX.TEMP (ID)", "ORA-00900"},
        {"CREATE GLOBAL TABLE TALIX.T1 (ID NUMBER)", "ORA-00901"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(errorOf(QString::fromLatin1(c.statement)).startsWith(QLatin1String(c.code)))
            << c.statement << ": " << errorOf(QString::fromLatin1(c.statement)).toStdString();
}

// A file made when the hand-off table was a plain table: opening it makes the table private
// to each connection, and the rows earlier sessions left there are seen by nobody.
TEST_F(Engine, AnOldPlainHandOffTableBecomesPrivateToEachConnection) {
    db().runScript(QStringLiteral("CREATE TABLE talix.talix_session (name VARCHAR2(100) NOT NULL, c_value VARCHAR2(2000),"
                                  " n_value NUMBER);\n"
                                  "INSERT INTO talix.talix_session VALUES ('*BDE*LANGUAGE', '3', 1);\n"));
    const auto first = connect();
    const auto second = connect();
    exec(*first, QStringLiteral("INSERT INTO talix.talix_session VALUES ('*BDE*LANGUAGE', '2', 1)"));
    EXPECT_EQ(scalar(*first, QStringLiteral("SELECT COUNT(*) || MAX(c_value) FROM talix.talix_session")).toString(),
              QStringLiteral("12"));
    EXPECT_EQ(scalar(*second, QStringLiteral("SELECT COUNT(*) FROM talix.talix_session")).toInt(), 0);
    exec(*second, QStringLiteral("INSERT INTO talix.talix_session VALUES ('*BDE*LANGUAGE', '3', 1)"));
    EXPECT_EQ(scalar(*connect(), QStringLiteral("SELECT COUNT(*) FROM talix.talix_session")).toInt(), 0);
}

// A database made before the drift mark's index has the narrower index on the vehicle and
// the check number; opening it puts the schema's own index in its place, the same as a new
// database has.
TEST_F(Engine, AnOlderDatabaseGetsTheNewIndexesOnOpening) {
    const auto indexes = [this] {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db().handle(), "SELECT name || ': ' || sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                                          "AND tbl_name = 'TALIX_FRO__EQUIPAMENTO_CTL_TEMPERATURA' ORDER BY name", -1, &s, nullptr);
        QStringList found;
        while (sqlite3_step(s) == SQLITE_ROW) found << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        return found;
    };
    db().runScript(erpdb::schemaScript());
    const QStringList made = indexes();
    ASSERT_EQ(made.size(), 2) << made.join(u'\n').toStdString();
    db().runScript(QStringLiteral("DROP INDEX TALIX_FRO.IX_EQP_CTL_TEMP_DESVIO;\n"
                                  "CREATE INDEX TALIX_FRO.IX_EQP_CTL_TEMP_EQUIPAMENTO ON TALIX_FRO.EQUIPAMENTO_CTL_TEMPERATURA "
                                  "(CODIGO_EQUIPAMENTO, ID_EQUIPAMENTO_CTL_TEMPERATURA);\n"
                                  "DROP INDEX TALIX_FRO.IX_EQP_CTL_TEMP_EMPRESA_DESVIO;\n"
                                  "CREATE INDEX TALIX_FRO.IX_EQP_CTL_TEMP_EMPRESA ON TALIX_FRO.EQUIPAMENTO_CTL_TEMPERATURA "
                                  "(CODIGO_EMPRESA, ID_EQUIPAMENTO_CTL_TEMPERATURA);\n"));
    ASSERT_NE(indexes(), made);
    connect().reset();
    EXPECT_EQ(indexes(), made);
}

// --- sequences ---------------------------------------------------------------------------

TEST_F(Engine, SequenceValuesAreNeverGivenBackAndNeverShared) {
    exec(QStringLiteral("CREATE SEQUENCE TALIX_FRO.SQ_T START WITH 10 INCREMENT BY 1 NOCACHE"));
    EXPECT_NE(errorOf(QStringLiteral("SELECT TALIX_FRO.SQ_T.CURRVAL FROM DUAL")).indexOf(QLatin1String("ORA-08002")), -1);
    db().startTransaction();
    EXPECT_EQ(scalar(QStringLiteral("SELECT TALIX_FRO.SQ_T.NEXTVAL FROM DUAL")).toLongLong(), 10);
    db().rollback();
    EXPECT_EQ(scalar(QStringLiteral("SELECT TALIX_FRO.SQ_T.NEXTVAL FROM DUAL")).toLongLong(), 11);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TALIX_FRO.SQ_T.CURRVAL FROM DUAL")).toLongLong(), 11);
    const auto other = connect();
    EXPECT_EQ(scalar(*other, QStringLiteral("SELECT TALIX_FRO.SQ_T.NEXTVAL FROM DUAL")).toLongLong(), 12);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TALIX_FRO.SQ_T.CURRVAL FROM DUAL")).toLongLong(), 11);  // per session
    EXPECT_NE(errorOf(QStringLiteral("SELECT TALIX_FRO.SQ_NONE.NEXTVAL FROM DUAL")), QString());
}

// --- secrets -----------------------------------------------------------------------------

TEST_F(Engine, RolePasswordIsCheckedAndNeverStoredOrEchoed) {
    const QString password = QStringLiteral("K7Q2M9X4B1Z8R5T3W6Y0PLMNJHGFD");
    db().setRolePassword(QStringLiteral("TALIX_USER"), password);
    exec(QStringLiteral("SET ROLE TALIX_USER IDENTIFIED BY ") + password);
    EXPECT_TRUE(db().session().roles.contains(QStringLiteral("TALIX_USER")));

    const QString wrong = QStringLiteral("WRONGPASSWORD123");
    const QString error = errorOf(QStringLiteral("SET ROLE TALIX_USER IDENTIFIED BY ") + wrong);
    EXPECT_TRUE(error.startsWith(QLatin1String("ORA-01979"))) << error.toStdString();
    EXPECT_FALSE(error.contains(wrong));
    EXPECT_TRUE(errorOf(QStringLiteral("SET ROLE NOBODY IDENTIFIED BY x")).startsWith(QLatin1String("ORA-01919")));

    db().setUserPassword(QStringLiteral("TALIX_DEMO"), QStringLiteral("S3CRETACCOUNT"));
    EXPECT_TRUE(db().userPasswordMatches(QStringLiteral("talix_demo"), QStringLiteral("S3CRETACCOUNT")));
    EXPECT_FALSE(db().userPasswordMatches(QStringLiteral("TALIX_DEMO"), QStringLiteral("s3cretaccount")));
    const QByteArray file = contentsOf(path()) + contentsOf(path() + QStringLiteral("-wal"));
    EXPECT_FALSE(file.contains(password.toUtf8()));
    EXPECT_FALSE(file.contains("S3CRETACCOUNT"));
}

// --- errors ------------------------------------------------------------------------------

class EngineErrors : public EngineFixture {
protected:
    EngineErrors() {
        exec(QStringLiteral("CREATE TABLE TALIX_FRO.PAI (ID NUMBER PRIMARY KEY, NOME VARCHAR2(20) NOT NULL)"));
        exec(QStringLiteral("CREATE TABLE TALIX_FRO.FILHO (ID NUMBER PRIMARY KEY, PAI NUMBER REFERENCES TALIX_FRO.PAI (ID))"));
        exec(QStringLiteral("INSERT INTO TALIX_FRO.PAI VALUES (1, 'um')"));
        exec(QStringLiteral("INSERT INTO TALIX_FRO.PAI VALUES (2, 'dois')"));
        exec(QStringLiteral("INSERT INTO TALIX_FRO.FILHO VALUES (10, 1)"));
        // FILHO is both a child (of PAI) and a parent (of NETO).
        exec(QStringLiteral("CREATE TABLE TALIX_FRO.NETO (ID NUMBER PRIMARY KEY, FILHO NUMBER REFERENCES TALIX_FRO.FILHO (ID))"));
        exec(QStringLiteral("INSERT INTO TALIX_FRO.NETO VALUES (100, 10)"));
    }
};

TEST_F(EngineErrors, NameTheOracleErrorByWhatTheStatementDid) {
    const struct {
        const char* sql;
        const char* code;
    } cases[] = {
        {"INSERT INTO TALIX_FRO.PAI VALUES (1, 'de novo')", "ORA-00001"},
        {"INSERT INTO TALIX_FRO.PAI VALUES (3, NULL)", "ORA-01400"},
        {"INSERT INTO TALIX_FRO.PAI VALUES (3, '')", "ORA-01400"},  // '' is NULL
        {"UPDATE TALIX_FRO.PAI SET NOME = NULL WHERE ID = 2", "ORA-01407"},
        {"INSERT INTO TALIX_FRO.FILHO VALUES (11, 99)", "ORA-02291"},
        {"UPDATE TALIX_FRO.FILHO SET PAI = 99 WHERE ID = 10", "ORA-02291"},
        {"DELETE TALIX_FRO.PAI WHERE ID = 1", "ORA-02292"},
        {"UPDATE TALIX_FRO.PAI SET ID = 5 WHERE ID = 1", "ORA-02292"},
        {"UPDATE TALIX_FRO.FILHO SET ID = 11 WHERE ID = 10", "ORA-02292"},
        {"UPDATE TALIX_FRO.FILHO SET PAI = 98 WHERE ID = 10", "ORA-02291"},
        {"DROP TABLE TALIX_FRO.PAI", "ORA-02449"},
        {"SELECT * FROM TALIX_FRO.NADA", "ORA-00942"},
        {"SELECT NADA FROM TALIX_FRO.PAI", "ORA-00904"},
        {"SELECT \"nome\" FROM TALIX_FRO.PAI", "ORA-00904"},  // a misspelt quoted name is no string
        {"SELECT 1/0 FROM DUAL", "ORA-01476"},
        {"SELECT TO_NUMBER('x1') FROM DUAL", "ORA-01722"},
    };
    for (const auto& c : cases) {
        QString error;
        try {
            const auto statement = db().prepare(QString::fromUtf8(c.sql));
            statement->execute();
            while (statement->next()) {
            }
        } catch (const EDatabaseError& e) {
            error = e.Message();
            EXPECT_EQ(e.ErrorCode(), QString::fromLatin1(c.code).mid(4).toInt()) << c.sql;
        }
        EXPECT_TRUE(error.startsWith(QLatin1String(c.code))) << c.sql << " gave: " << error.toStdString();
    }
}

TEST_F(EngineErrors, NeverCarryTheBoundValue) {
    const QString error = errorOf(QStringLiteral("INSERT INTO TALIX_FRO.FILHO VALUES (:id, :pai)"),
                                  {{QStringLiteral("id"), 77}, {QStringLiteral("pai"), 4242}});
    EXPECT_TRUE(error.startsWith(QLatin1String("ORA-02291")));
    EXPECT_FALSE(error.contains(QLatin1String("4242")));
    const QString number = errorOf(QStringLiteral("SELECT TO_NUMBER(:t) FROM DUAL"), {{QStringLiteral("t"), QStringLiteral("SEGREDO")}});
    EXPECT_TRUE(number.startsWith(QLatin1String("ORA-01722")));
    EXPECT_FALSE(number.contains(QLatin1String("SEGREDO")));
}

TEST_F(EngineErrors, AFailingBlockLeavesNothingBehind) {
    const QString error = errorOf(QStringLiteral("BEGIN INSERT INTO TALIX_FRO.PAI VALUES (3, 'tres'); "
                                                 "INSERT INTO TALIX_FRO.PAI VALUES (1, 'dup'); END;"));
    EXPECT_TRUE(error.startsWith(QLatin1String("ORA-00001")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TALIX_FRO.PAI")).toInt(), 2);

    db().startTransaction();
    exec(QStringLiteral("INSERT INTO TALIX_FRO.PAI VALUES (4, 'quatro')"));
    errorOf(QStringLiteral("INSERT INTO TALIX_FRO.PAI VALUES (4, 'quatro')"));
    EXPECT_TRUE(db().inTransaction()) << "a failed statement ends only itself";
    db().commit();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TALIX_FRO.PAI")).toInt(), 3);
}

TEST_F(EngineErrors, AnOpenQueryOutlivesARollback) {
    const auto list = db().prepare(QStringLiteral("SELECT ID FROM TALIX_FRO.PAI ORDER BY ID"));
    list->execute();
    ASSERT_TRUE(list->next());
    db().startTransaction();
    exec(QStringLiteral("UPDATE TALIX_FRO.PAI SET NOME = 'x' WHERE ID = 2"));
    db().rollback();
    ASSERT_TRUE(list->next());
    EXPECT_EQ(list->value(0).toInt(), 2);
}

// --- sessions and server objects ---------------------------------------------------------

class ServerObjects : public EngineFixture {
protected:
    ServerObjects() { db().runScript(erpdb::schemaScript()); erpdb::createEngineObjects(db().handle()); }
};

TEST_F(ServerObjects, CompanyAndNumericSettingsBelongToTheSession) {
    const auto other = connect();
    exec(QStringLiteral("BEGIN TALIX.PKG_TALIX.SET_EMPRESA(:empresa); END;"), {{QStringLiteral("empresa"), 12.0}});
    EXPECT_EQ(scalar(QStringLiteral("select TALIX.PKG_TALIX.Get_Empresa EMPRESA from dual")).toInt(), 12);
    EXPECT_TRUE(scalar(*other, QStringLiteral("select TALIX.PKG_TALIX.Get_Empresa EMPRESA from dual")).isNull());

    exec(QStringLiteral("BEGIN TALIX.SET_NLS_PARAMETERS; END;"));
    EXPECT_EQ(scalar(QStringLiteral("select 'x' || 0.5 from dual")).toString(), QStringLiteral("x,5"));
    EXPECT_EQ(scalar(*other, QStringLiteral("select 'x' || 0.5 from dual")).toString(), QStringLiteral("x.5"));
}

TEST_F(ServerObjects, PermissionsComeFromTheUsersRows) {
    exec(QStringLiteral("INSERT INTO TALIX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'A')"));
    exec(QStringLiteral("INSERT INTO TALIX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'B')"));
    exec(QStringLiteral("INSERT INTO TALIX.EMPRESA_USUARIO VALUES ('TALIX_DEMO', 2)"));
    exec(QStringLiteral("INSERT INTO TALIX.PERMISSAO_USUARIO VALUES ('TALIX_DEMO', 1, NULL, 2)"));
    const QString flags = QStringLiteral(
        "SELECT NVL(talix.pkg_talix.get_NO_INSERT,0) NO_INSERT, NVL(talix.pkg_talix.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(talix.pkg_talix.get_NO_DELETE,0) NO_DELETE from DUAL");
    const auto statement = db().prepare(flags);
    statement->execute();
    ASSERT_TRUE(statement->next());
    EXPECT_EQ(statement->value(0).toInt(), 1);
    EXPECT_EQ(statement->value(1).toInt(), 0);
    EXPECT_EQ(statement->value(2).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select TALIX.PERMISSAO_EMPRESA(2) from dual")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select TALIX.PERMISSAO_EMPRESA(1) from dual")).toInt(), 0);
    const auto stranger = connect(QStringLiteral("OUTRO"));
    EXPECT_EQ(scalar(*stranger, QStringLiteral("select TALIX.PERMISSAO_EMPRESA(2) from dual")).toInt(), 0);
    EXPECT_TRUE(scalar(*stranger, QStringLiteral("select talix.pkg_talix.get_NO_INSERT from dual")).isNull());
}

TEST_F(ServerObjects, AStagedAccountingFailureStopsEveryCheckWriteUntilCleared) {
    exec(QStringLiteral("INSERT INTO TALIX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'A')"));
    exec(QStringLiteral("INSERT INTO TALIX_FIS.INCONSISTENCIA_PENDENTE (CODIGO_EMPRESA, CHAVE, DESCRICAO_ERRO)"
                        " VALUES (1, 7, 'Conta contábil não informada')"));
    const QString error = errorOf(QStringLiteral(
        "insert into talix_fro.equipamento_ctl_temperatura (id_equipamento_ctl_temperatura, codigo_empresa,"
        " tipo_equipamento, data_hora_finalizacao) values (1, 1, 1, sysdate)"));
    EXPECT_TRUE(error.contains(QLatin1String("CTB_ONLINE"))) << error.toStdString();

    exec(QStringLiteral("BEGIN  TALIX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from talix_fis.inconsistencia_contabilizacao")).toInt(), 1);
    exec(QStringLiteral("BEGIN  TALIX_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  "
                        "DELETE TALIX_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from talix_fis.inconsistencia_contabilizacao")).toInt(), 0);
    exec(QStringLiteral("insert into talix_fro.equipamento_ctl_temperatura (id_equipamento_ctl_temperatura, codigo_empresa,"
                        " tipo_equipamento, data_hora_finalizacao) values (1, 1, 1, sysdate)"));
}

// A query that reads the vehicle's row anyway answers from that row instead of reading it
// again; both ways give the same text, and a changed vehicle shows in the next statement.
TEST_F(ServerObjects, VehicleDescriptionIsTheSameFromTheRowAtHandAsLookedUp) {
    const QString fromRow = QStringLiteral(
        "SELECT TALIX_FRO.DESCRICAO_EQUIPAMENTO(e.codigo_equipamento) FROM talix_fro.equipamento e"
        " WHERE e.codigo_equipamento = :c");
    const QString lookedUp = QStringLiteral("SELECT TALIX_FRO.DESCRICAO_EQUIPAMENTO(:c) FROM dual");
    const auto translated = [&](const QString& text) { return db().translator().translate(text)->statements.at(0).sql; };
    EXPECT_TRUE(translated(fromRow).contains(QLatin1String("DESCRICAO_EQUIPAMENTO__ROW")));
    EXPECT_FALSE(translated(lookedUp).contains(QLatin1String("__ROW")));
    // A row being written is not what a lookup reads, nor is another table's column.
    EXPECT_FALSE(translated(QStringLiteral("UPDATE talix_fro.equipamento e SET modelo ="
                                           " SUBSTR(TALIX_FRO.DESCRICAO_EQUIPAMENTO(e.codigo_equipamento), 1, 30)"))
                     .contains(QLatin1String("__ROW")));
    EXPECT_FALSE(translated(QStringLiteral("SELECT TALIX_FRO.DESCRICAO_EQUIPAMENTO(ctl.codigo_equipamento)"
                                           " FROM talix_fro.equipamento_ctl_temperatura ctl"))
                     .contains(QLatin1String("__ROW")));

    const struct {
        int code;
        const char* description;
        const char* make;
        const char* model;
        const char* expected;  // null: NULL
    } vehicles[] = {
        {1, "Baú frigorífico", "Volvo", "FH 540", "Baú frigorífico Volvo FH 540"},
        {2, "  Carreta  ", nullptr, " R 450 ", "Carreta R 450"},
        {3, nullptr, "Scania", nullptr, "Scania"},
        {4, nullptr, nullptr, nullptr, nullptr},
        {5, "   ", " ", "Accelo", "Accelo"},
    };
    const auto text = [](const char* value) { return value ? QVariant(QString::fromUtf8(value)) : QVariant(); };
    for (const auto& v : vehicles) {
        exec(QStringLiteral("INSERT INTO talix_fro.equipamento (codigo_equipamento, numero_placa, descricao, marca, modelo)"
                            " VALUES (:c, 'ABC1D23', :d, :m, :o)"),
             {{QStringLiteral("c"), v.code}, {QStringLiteral("d"), text(v.description)},
              {QStringLiteral("m"), text(v.make)}, {QStringLiteral("o"), text(v.model)}});
        EXPECT_EQ(scalar(fromRow, {{QStringLiteral("c"), v.code}}), text(v.expected)) << v.code;
        EXPECT_EQ(scalar(lookedUp, {{QStringLiteral("c"), v.code}}), text(v.expected)) << v.code;
    }
    EXPECT_TRUE(scalar(lookedUp, {{QStringLiteral("c"), 99}}).isNull());

    exec(QStringLiteral("UPDATE talix_fro.equipamento SET marca = 'Mercedes' WHERE codigo_equipamento = 3"));
    EXPECT_EQ(scalar(fromRow, {{QStringLiteral("c"), 3}}).toString(), QStringLiteral("Mercedes"));
    EXPECT_EQ(scalar(lookedUp, {{QStringLiteral("c"), 3}}).toString(), QStringLiteral("Mercedes"));
}

// An outer-joined vehicle that is missing gives no description.
TEST_F(ServerObjects, VehicleDescriptionOfAMissingOuterJoinedVehicleIsNull) {
    exec(QStringLiteral("INSERT INTO TALIX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'A')"));
    exec(QStringLiteral("insert into talix_fro.equipamento_ctl_temperatura (id_equipamento_ctl_temperatura, codigo_empresa,"
                        " tipo_equipamento, data_hora_finalizacao) values (1, 1, 1, sysdate)"));
    const QString text = QStringLiteral(
        "SELECT ctl.id_equipamento_ctl_temperatura, TALIX_FRO.DESCRICAO_EQUIPAMENTO(e.codigo_equipamento)"
        " FROM talix_fro.equipamento_ctl_temperatura ctl, talix_fro.equipamento e"
        " WHERE e.codigo_equipamento(+) = ctl.codigo_equipamento");
    ASSERT_TRUE(db().translator().translate(text)->statements.at(0).sql.contains(QLatin1String("__ROW")));
    const auto query = db().prepare(text);
    query->execute();
    ASSERT_TRUE(query->next());
    EXPECT_EQ(query->value(0).toInt(), 1);
    EXPECT_TRUE(query->value(1).isNull());
}

TEST_F(ServerObjects, ErrorMessageIsFriendlyForKnownCodesOnly) {
    const QString select = QStringLiteral("select talix.pkg_erro.mensagem_erro(:1) mensagem from dual");
    const QString friendly =
        scalar(select, {{QStringLiteral("1"), QStringLiteral("ORA-02292: integrity constraint violated")}}).toString();
    EXPECT_TRUE(friendly.startsWith(QStringLiteral("Registro não pode ser excluído"))) << friendly.toStdString();
    EXPECT_EQ(scalar(select, {{QStringLiteral("1"), QStringLiteral("Placa inválida")}}).toString(), QStringLiteral("Placa inválida"));
    EXPECT_TRUE(scalar(select, {{QStringLiteral("1"), QString()}}).isNull());
}

}  // namespace
