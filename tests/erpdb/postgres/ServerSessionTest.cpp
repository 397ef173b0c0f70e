// The Oracle-speaking sessions on the shared server: what each session keeps to itself, what
// the server checks, and talix-sql pointed at a server.
#include "PostgresFixture.h"
#include "support/ServerDatabases.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

using server_databases::Content;

QVariant valueOf(db::Connection& connection, const QString& sql, const QVariantMap& binds = {}) {
    return PostgresFixture::scalar(connection, sql, binds);
}

std::unique_ptr<erpdb::postgres::ServerConnection> logOn(const QString& database, const QString& user) {
    return erpdb::postgres::ServerConnection::open(server_databases::address(database), user, {});
}

// A database made afresh, owned by ANALISTA, and a workstation's login role on the server:
// not a superuser, a member of the ERP's role and nothing more.
void makeWithAWorkstationRole(const QString& database, Content content, const QString& role) {
    server_databases::makeFresh(database, content, QStringLiteral("ANALISTA"));
    const auto admin = erpdb::postgres::PostgresConnection::open(TestPostgresServer().connectionString(), {}, {});
    PostgresFixture::exec(*admin, QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
    PostgresFixture::exec(*admin, QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE talix_user").arg(role));
}

TEST(ServerSessions, HandOffRowsArePrivateToEachSession) {
    const auto host = server_databases::freshDatabase(QStringLiteral("sessions"), Content::Schema, QStringLiteral("ANALISTA"));
    const auto other = logOn(QStringLiteral("sessions"), QStringLiteral("ANALISTA"));
    const QString write = QStringLiteral("insert into talix.talix_session (name, c_value, n_value) values (:name, :value, 1)");
    PostgresFixture::exec(*host, write, {{QStringLiteral("name"), QStringLiteral("*BDE*USER NAME")}, {QStringLiteral("value"), QStringLiteral("HOST")}});
    PostgresFixture::exec(*other, write, {{QStringLiteral("name"), QStringLiteral("*BDE*USER NAME")}, {QStringLiteral("value"), QStringLiteral("OTHER")}});
    const QString read = QStringLiteral("select c_value from talix.talix_session where name like '*BDE*%'");
    EXPECT_EQ(valueOf(*host, read), QVariant(QStringLiteral("HOST")));
    EXPECT_EQ(valueOf(*other, read), QVariant(QStringLiteral("OTHER")));
    PostgresFixture::exec(*host, QStringLiteral("delete talix.talix_session where name like '*BDE*%'"));
    EXPECT_EQ(valueOf(*other, QStringLiteral("select count(*) from talix.talix_session")), QVariant(1));
    EXPECT_EQ(valueOf(*logOn(QStringLiteral("sessions"), QStringLiteral("ANALISTA")), QStringLiteral("select count(*) from talix.talix_session")),
              QVariant(0));
}

TEST(ServerSessions, CheckNumbersAreNeverHandedOutAgainAfterARollback) {
    const auto session = server_databases::freshDatabase(QStringLiteral("sessions"), Content::Schema, QStringLiteral("ANALISTA"));
    const QString next = QStringLiteral("SELECT TALIX_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA.NEXTVAL SEQUENCIAL FROM DUAL");
    session->startTransaction();
    const qlonglong taken = valueOf(*session, next).toLongLong();
    session->rollback();
    EXPECT_GT(valueOf(*logOn(QStringLiteral("sessions"), QStringLiteral("ANALISTA")), next).toLongLong(), taken);
}

// A workstation logs in with a role of its own, a member of the ERP's role, and no more.
TEST(ServerSessions, TheRolePasswordIsCheckedByTheServerAndKeptOnlyAsAHash) {
    makeWithAWorkstationRole(QStringLiteral("roles"), Content::Schema, QStringLiteral("doca1"));
    const auto clerk = logOn(QStringLiteral("roles"), QStringLiteral("DOCA1"));

    PostgresFixture::exec(*clerk, QStringLiteral("SET ROLE TALIX_USER IDENTIFIED BY \"talix-role\""));
    EXPECT_TRUE(PostgresFixture::errorOf(*clerk, QStringLiteral("SET ROLE TALIX_USER IDENTIFIED BY \"wrong\""))
                    .startsWith(QLatin1String("ORA-01979")));
    EXPECT_TRUE(PostgresFixture::errorOf(*clerk, QStringLiteral("SET ROLE NOBODY IDENTIFIED BY \"x\"")).startsWith(QLatin1String("ORA-01919")));
    EXPECT_TRUE(PostgresFixture::errorOf(clerk->native(), QStringLiteral("SELECT hash FROM talix_engine.role_secrets"))
                    .startsWith(QLatin1String("ORA-01031")));

    // The clerk's work: number, save and list a check.
    const qlonglong id = valueOf(*clerk, QStringLiteral("SELECT TALIX_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA.NEXTVAL FROM DUAL")).toLongLong();
    EXPECT_GT(id, 0);
    EXPECT_EQ(valueOf(*clerk, QStringLiteral("select count(*) from talix_fro.equipamento_ctl_temperatura")), QVariant(0));

    const auto owner = logOn(QStringLiteral("roles"), QStringLiteral("ANALISTA"));
    const QString hash = valueOf(owner->native(), QStringLiteral("SELECT hash FROM talix_engine.role_secrets WHERE name = 'TALIX_USER'")).toString();
    EXPECT_TRUE(hash.startsWith(QLatin1String("$2"))) << "a bcrypt hash";
    EXPECT_FALSE(hash.contains(QLatin1String("talix-role")));
}

// A workstation's login role, not a superuser: it works only with the checks of its user's
// companies, and only once the ERP's role is enabled with its password; it cannot give
// itself a company, rights or the role.
TEST(ServerSessions, AWorkstationWorksOnlyWithTheChecksOfItsUsersCompanies) {
    makeWithAWorkstationRole(QStringLiteral("companies"), Content::Demo, QStringLiteral("doca2"));
    const auto owner = logOn(QStringLiteral("companies"), QStringLiteral("ANALISTA"));
    PostgresFixture::exec(*owner, QStringLiteral("insert into talix.empresa_usuario (usuario, codigo_empresa) values ('DOCA2', 1)"));
    const QString checks = QStringLiteral("select count(*) from talix_fro.equipamento_ctl_temperatura");
    const QVariant ofCompany1 = valueOf(*owner, checks + QStringLiteral(" where codigo_empresa = 1"));
    const QVariant ofAll = valueOf(*owner, checks);
    ASSERT_GT(ofAll.toInt(), ofCompany1.toInt());

    const auto clerk = logOn(QStringLiteral("companies"), QStringLiteral("DOCA2"));
    EXPECT_EQ(valueOf(*clerk, checks), QVariant(0)) << "nothing before the role is enabled";
    PostgresFixture::exec(clerk->native(), QStringLiteral("SELECT set_config('talix.roles', 'TALIX_USER', false)"));
    EXPECT_EQ(valueOf(*clerk, checks), QVariant(0)) << "a session setting is not the role";
    PostgresFixture::exec(clerk->native(), QStringLiteral("CREATE TEMPORARY TABLE talix_enabled_roles (name text)"));
    PostgresFixture::exec(clerk->native(), QStringLiteral("INSERT INTO pg_temp.talix_enabled_roles VALUES ('TALIX_USER')"));
    EXPECT_EQ(valueOf(*clerk, checks), QVariant(0)) << "a table of the session's own is not the role";
    EXPECT_TRUE(PostgresFixture::errorOf(*clerk, QStringLiteral("SET ROLE TALIX_USER IDENTIFIED BY \"talix-role\""))
                    .startsWith(QLatin1String("ORA-01031")));
    PostgresFixture::exec(clerk->native(), QStringLiteral("DROP TABLE pg_temp.talix_enabled_roles"));

    PostgresFixture::exec(*clerk, QStringLiteral("SET ROLE TALIX_USER IDENTIFIED BY \"talix-role\""));
    EXPECT_TRUE(PostgresFixture::errorOf(clerk->native(), QStringLiteral("INSERT INTO pg_temp.talix_enabled_roles VALUES ('X')"))
                    .startsWith(QLatin1String("ORA-01031")));
    EXPECT_EQ(valueOf(*clerk, checks), ofCompany1);
    EXPECT_EQ(valueOf(*clerk, checks + QStringLiteral(" where codigo_empresa <> 1")), QVariant(0));
    for (const char* refused : {"insert into talix.empresa_usuario (usuario, codigo_empresa) values ('DOCA2', 2)",
                                "delete from talix.empresa_usuario", "update talix.permissao_usuario set no_delete = 0",
                                "update talix_fro.equipamento_ctl_temperatura set codigo_empresa = 2 where codigo_empresa = 1"})
        EXPECT_TRUE(PostgresFixture::errorOf(*clerk, QLatin1String(refused)).startsWith(QLatin1String("ORA-01031"))) << refused;
    PostgresFixture::exec(*clerk, QStringLiteral("delete from talix_fro.equipamento_ctl_temperatura where codigo_empresa = 2"));
    EXPECT_EQ(valueOf(*owner, checks), ofAll) << "another company's checks stay";

    // The role belongs to the session that enabled it, not to the login.
    EXPECT_EQ(valueOf(*logOn(QStringLiteral("companies"), QStringLiteral("DOCA2")), checks), QVariant(0));
}

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun talixSql(const QStringList& arguments) {
    QTemporaryDir settings;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TALIX_SETTINGS"), settings.filePath(QStringLiteral("talix.ini")));
    environment.insert(QStringLiteral("TALIX_ROLE_PASSWORD"), QStringLiteral("role-secret"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TALIX_SQL_BINARY), arguments);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// As on the embedded engine: ROLLBACK undoes what was not committed, the end commits, an
// error rolls back what was not committed; COMMIT keeps what came before an error.
TEST(ServerTalixSql, ChangesStayInATransactionUntilCommitRollbackOrTheEnd) {
    server_databases::makeEmpty(QStringLiteral("tx"), PostgresServer::user());
    const QStringList session{QStringLiteral("--user"), PostgresServer::user(), server_databases::uri(QStringLiteral("tx"))};
    ASSERT_EQ(talixSql(QStringList{QStringLiteral("--init")} + session).exitCode, 0);
    ASSERT_EQ(talixSql(session + QStringList{QStringLiteral("create table talix_fro.t (id number(5))")}).exitCode, 0);
    const QString wrong = QStringLiteral("select * from talix_fro.nada");
    const struct {
        QStringList statements;
        int exitCode;
        const char* rowsAfter;
    } cases[] = {
        {{QStringLiteral("insert into talix_fro.t values (1)"), QStringLiteral("rollback")}, 0, "0"},
        {{QStringLiteral("insert into talix_fro.t values (2)"), wrong}, 1, "0"},
        {{QStringLiteral("insert into talix_fro.t values (3)"), QStringLiteral("commit"), wrong}, 1, "1"},
        {{QStringLiteral("insert into talix_fro.t values (4)")}, 0, "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statements.join(QStringLiteral("; ")).toStdString());
        const ToolRun r = talixSql(session + c.statements);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_EQ(talixSql(session + QStringList{QStringLiteral("select count(*) n from talix_fro.t")}).out,
                  QStringLiteral("N\n%1\n").arg(QLatin1String(c.rowsAfter)));
    }
}

TEST(ServerTalixSql, InitMakesTheDemoOnAnEmptyDatabaseAndQueriesPrintAsOnTheEmbeddedOne) {
    server_databases::makeEmpty(QStringLiteral("site"), PostgresServer::user());

    const ToolRun init = talixSql({QStringLiteral("--init"), QStringLiteral("--user"), PostgresServer::user(), server_databases::uri(QStringLiteral("site")),
                               QStringLiteral("select count(*) n from talix_fro.equipamento_ctl_temperatura")});
    ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
    EXPECT_EQ(init.out, QStringLiteral("N\n288\n"));

    const ToolRun r = talixSql({QStringLiteral("--user"), PostgresServer::user(), server_databases::uri(QStringLiteral("site")),
                            QStringLiteral("select 7/2 a, 0.5 \"b\", -0.5 c, 7 d, '' e, "
                                           "to_date('05/03/2024 10:30:00','DD/MM/YYYY HH24:MI:SS') f from dual"),
                            QStringLiteral("select codigo_empresa from talix_fis.empresa where codigo_empresa < 0"),
                            QStringLiteral("BEGIN TALIX.SET_NLS_PARAMETERS; END;"), QStringLiteral("select 0.5 x from dual")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("A\tb\tC\tD\tE\tF\n3.5\t.5\t-.5\t7\t\t05/03/2024 10:30:00\n"
                                    "CODIGO_EMPRESA\n"
                                    "X\n,5\n"));

    const ToolRun again = talixSql({QStringLiteral("--init"), QStringLiteral("--user"), PostgresServer::user(), server_databases::uri(QStringLiteral("site"))});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.startsWith(QLatin1String("ORA-01501"))) << again.err.toStdString();
}

TEST(ServerTalixSql, AnAddressHoldingAPasswordIsRefusedWithoutShowingIt) {
    const ToolRun r = talixSql({QStringLiteral("postgresql://clerk:Secr3t-Word@localhost/site"), QStringLiteral("select 1 from dual")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QLatin1String("password"))) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QLatin1String("Secr3t-Word")) || r.out.contains(QLatin1String("Secr3t-Word")));
}

}  // namespace
