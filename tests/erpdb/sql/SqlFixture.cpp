#include "SqlFixture.h"

#include <QRegularExpression>
#include <sqlite3.h>

#include "erpdb/functions/OracleError.h"
#include "erpdb/functions/OracleFunctions.h"
#include "erpdb/sql/ScriptSplitter.h"
#include "platform/core/Exception.h"

using namespace erpdb::sql;

// ---------------------------------------------------------------- catalogue

std::optional<RelationInfo> FakeCatalogue::relation(const QString& name) const {
    const auto it = relations_.constFind(name);
    return it == relations_.constEnd() ? std::nullopt : std::optional<RelationInfo>(*it);
}

std::optional<RoutineInfo> FakeCatalogue::routine(const QString& name) const {
    const auto it = routines_.constFind(name);
    return it == routines_.constEnd() ? std::nullopt : std::optional<RoutineInfo>(*it);
}

std::optional<QString> FakeCatalogue::sequence(const QString& name) const {
    return sequences_.contains(name) ? std::optional<QString>(name) : std::nullopt;
}

void FakeCatalogue::addRoutine(const QString& name, RoutineInfo::Kind kind, OracleType result) {
    routines_.insert(name, {kind, name, result});
}

void FakeCatalogue::record(const DdlDescription& ddl) {
    if (ddl.action == DdlDescription::Action::Drop) {
        relations_.remove(ddl.name);
        sequences_.remove(ddl.name);
        return;
    }
    switch (ddl.object) {
    case ObjectKind::Table: {
        RelationInfo table{ddl.name, {}};
        for (const ColumnDescription& column : ddl.columns)
            table.columns.append({column.name, column.type});
        relations_.insert(ddl.name, table);
        break;
    }
    case ObjectKind::View: relations_.insert(ddl.name, {ddl.name, ddl.viewColumns}); break;
    case ObjectKind::Sequence: sequences_.insert(ddl.name, ddl.sequence); break;
    case ObjectKind::Index: break;
    }
}

// ---------------------------------------------------------------- server routines

namespace {

SqlTest* fixtureOf(sqlite3_context* context) { return static_cast<SqlTest*>(sqlite3_user_data(context)); }

struct Routine {
    const char* name;
    int arguments;
    void (*function)(sqlite3_context*, int, sqlite3_value**);
};

}  // namespace

void SqlTest::registerServerRoutines() {
    // The lambdas stand inside a member, so they may reach the fixture's package state.
    static const Routine routines[] = {
        {"TALIX__PKG_TALIX__GET_EMPRESA", 0,
         [](sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_double(c, fixtureOf(c)->currentCompany); }},
        {"TALIX__PKG_TALIX__SET_EMPRESA", 1,
         [](sqlite3_context* c, int, sqlite3_value** v) {
             fixtureOf(c)->currentCompany = sqlite3_value_double(v[0]);
             sqlite3_result_null(c);
         }},
        {"TALIX__SET_NLS_PARAMETERS", 0,
         [](sqlite3_context* c, int, sqlite3_value**) {
             fixtureOf(c)->session.useBrazilianSettings();
             sqlite3_result_null(c);
         }},
        {"TALIX__PKG_TALIX__GET_NO_INSERT", 0, [](sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_null(c); }},
        {"TALIX__PKG_TALIX__GET_NO_UPDATE", 0, [](sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_int(c, 1); }},
        {"TALIX__PKG_TALIX__GET_NO_DELETE", 0, [](sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_int(c, 0); }},
        {"TALIX__PKG_ERRO__MENSAGEM_ERRO", 1,
         [](sqlite3_context* c, int, sqlite3_value** v) {
             const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v[0])));
             sqlite3_result_text(c, ("Mensagem: " + text).toUtf8().constData(), -1, SQLITE_TRANSIENT);
         }},
        {"TALIX__PERMISSAO_EMPRESA", 1,
         [](sqlite3_context* c, int, sqlite3_value** v) { sqlite3_result_int(c, sqlite3_value_int(v[0]) == 3 ? 0 : 1); }},
        {"TALIX_FRO__DESCRICAO_EQUIPAMENTO", 1,
         [](sqlite3_context* c, int, sqlite3_value** v) {
             const QString text = QStringLiteral("Veículo frigorífico número %1 da frota").arg(sqlite3_value_int(v[0]));
             sqlite3_result_text(c, text.toUtf8().constData(), -1, SQLITE_TRANSIENT);
         }},
        {"TALIX_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA", 0,
         [](sqlite3_context* c, int, sqlite3_value**) {
             ++fixtureOf(c)->pendingInconsistencies;
             sqlite3_result_null(c);
         }},
        {"TALIX_FIS__PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA", 0,
         [](sqlite3_context* c, int, sqlite3_value**) {
             fixtureOf(c)->pendingInconsistencies = 0;
             sqlite3_result_null(c);
         }},
    };
    for (const Routine& routine : routines)
        sqlite3_create_function_v2(db, routine.name, routine.arguments, SQLITE_UTF8, this, routine.function, nullptr,
                                   nullptr, nullptr);
    using K = RoutineInfo::Kind;
    catalogue.addRoutine("TALIX.PKG_TALIX.GET_EMPRESA", K::Function, OracleType::number());
    catalogue.addRoutine("TALIX.PKG_TALIX.SET_EMPRESA", K::Procedure);
    catalogue.addRoutine("TALIX.SET_NLS_PARAMETERS", K::Procedure);
    catalogue.addRoutine("TALIX.PKG_TALIX.GET_NO_INSERT", K::Function, OracleType::number());
    catalogue.addRoutine("TALIX.PKG_TALIX.GET_NO_UPDATE", K::Function, OracleType::number());
    catalogue.addRoutine("TALIX.PKG_TALIX.GET_NO_DELETE", K::Function, OracleType::number());
    catalogue.addRoutine("TALIX.PKG_ERRO.MENSAGEM_ERRO", K::Function, OracleType::varchar2(4000));
    catalogue.addRoutine("TALIX.PERMISSAO_EMPRESA", K::Function, OracleType::number());
    catalogue.addRoutine("TALIX_FRO.DESCRICAO_EQUIPAMENTO", K::Function, OracleType::varchar2(200));
    catalogue.addRoutine("TALIX_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", K::Procedure);
    catalogue.addRoutine("TALIX_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", K::Procedure);
}

// ---------------------------------------------------------------- fixture

void SqlTest::SetUp() {
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_exec(db, "PRAGMA case_sensitive_like = ON; PRAGMA foreign_keys = ON;", nullptr, nullptr, nullptr);
    session.user = QStringLiteral("TESTE");
    session.nextValue = [this](const QString& name) -> qint64 {
        if (!catalogue.sequence(name))
            throw erpdb::OracleError("ORA-02289: sequence does not exist");
        return ++sequenceValues_[name];
    };
    erpdb::registerOracleFunctions(db, &session);
    registerServerRoutines();
}

void SqlTest::TearDown() { sqlite3_close(db); }

std::shared_ptr<const Translation> SqlTest::translate(const QString& oracle) {
    auto translation = translator.translate(oracle);
    if (translation->ddl)
        catalogue.record(*translation->ddl);
    return translation;
}

QString SqlTest::sqliteText(const QString& oracle) {
    const auto translation = translate(oracle);
    return translation->statements.size() == 1 ? translation->statements.front().sql : QStringLiteral("<not one>");
}

QString SqlTest::run(const QString& oracle, const Binds& binds) {
    try {
        const auto translation = translate(oracle);
        QString rows;
        for (const TargetStatement& statement : translation->statements)
            rows = execute(statement, binds);
        return rows;
    } catch (const EDatabaseError& error) {
        return QStringLiteral("error: ") + error.Message();
    }
}

QString SqlTest::errorCode(const QString& oracle, const Binds& binds) {
    const QString result = run(oracle, binds);
    if (!result.startsWith(u"error: "))
        return QStringLiteral("no error");
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("ORA-\\d{5}")).match(result);
    return match.hasMatch() ? match.captured() : result;
}

void SqlTest::script(const QString& oracle) {
    for (const QString& statement : splitScript(oracle)) {
        const QString result = run(statement);
        ASSERT_FALSE(result.startsWith(u"error: ")) << result.toStdString() << "\nin: " << statement.toStdString();
    }
}

namespace {

void bindValue(sqlite3_stmt* statement, int index, const QVariant& value) {
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty())) {
        sqlite3_bind_null(statement, index);  // '' is NULL
    } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
        sqlite3_bind_int64(statement, index, value.toLongLong());
    } else if (value.typeId() == QMetaType::Double) {
        sqlite3_bind_double(statement, index, value.toDouble());
    } else {
        sqlite3_bind_text(statement, index, value.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }
}

QString cellText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? QString::fromUtf8(text) : QStringLiteral("<null>");
}

}  // namespace

QString SqlTest::execute(const TargetStatement& target, const Binds& binds) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, target.sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        return QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db)) + QStringLiteral("\nin: ") + target.sql;
    for (const auto& [name, value] : binds) {
        const int index = sqlite3_bind_parameter_index(statement, (':' + name.toUpper()).toUtf8().constData());
        if (index > 0)
            bindValue(statement, index, value);
    }
    QStringList rows;
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        QStringList cells;
        for (int i = 0; i < sqlite3_column_count(statement); ++i)
            cells.append(cellText(statement, i));
        rows.append(cells.join(u'|'));
    }
    QString result = rows.join(u'\n');
    if (step != SQLITE_DONE)
        result = QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(statement);
    return result;
}

// ---------------------------------------------------------------- tiny tables

void TinySqlTest::SetUp() {
    SqlTest::SetUp();
    script(QStringLiteral(R"(
CREATE TABLE A (ID NUMBER PRIMARY KEY, NOME VARCHAR2(20), VALOR NUMBER, DIA DATE);
INSERT INTO A VALUES (1, 'um', 1.5, TO_DATE('10/03/2024 13:45:10', 'DD/MM/YYYY HH24:MI:SS'));
INSERT INTO A VALUES (2, 'dois', NULL, NULL);
INSERT INTO A VALUES (3, NULL, -0.5, TO_DATE('01/01/2024', 'DD/MM/YYYY'));
CREATE TABLE B (ID NUMBER PRIMARY KEY, A_ID NUMBER, TEXTO VARCHAR2(10));
INSERT INTO B VALUES (10, 1, 'b1');
INSERT INTO B VALUES (11, 1, 'b2');
INSERT INTO B VALUES (12, 9, 'órfão');
CREATE TABLE C (ID NUMBER PRIMARY KEY, B_ID NUMBER, TEXTO VARCHAR2(10));
INSERT INTO C VALUES (100, 10, 'c1');
)"));
}

// ---------------------------------------------------------------- the ERP tables

void ErpSqlTest::SetUp() {
    SqlTest::SetUp();
    script(QStringLiteral(R"(
CREATE TABLE talix.talix_session (name VARCHAR2(100) NOT NULL, c_value VARCHAR2(2000), n_value NUMBER);
CREATE TABLE TALIX_FIS.EMPRESA (
  CODIGO_EMPRESA NUMBER(4) CONSTRAINT PK_EMPRESA PRIMARY KEY,
  RAZAO_SOCIAL VARCHAR2(60) NOT NULL,
  LOGOTIPO BLOB);
CREATE TABLE TALIX_VEN.PARAMETROS (
  CODIGO_EMPRESA NUMBER(4) PRIMARY KEY REFERENCES TALIX_FIS.EMPRESA (CODIGO_EMPRESA),
  TEMPERATURA_RESFRIADO_INI NUMBER, TEMPERATURA_RESFRIADO_FIM NUMBER,
  TEMPERATURA_CONGELADO_MI_INI NUMBER, TEMPERATURA_CONGELADO_MI_FIM NUMBER,
  TEMPERATURA_CONGELADO_ME_INI NUMBER, TEMPERATURA_CONGELADO_ME_FIM NUMBER,
  QUANTIDADE_DIAS_INSPECAO NUMBER(4),
  VALIDA_CND_TRANSPORTADORA CHAR(1) DEFAULT 'N' NOT NULL CHECK (VALIDA_CND_TRANSPORTADORA IN ('S', 'N')));
CREATE TABLE TALIX_FRO.PROPRIETARIO (CODIGO_PROPRIETARIO NUMBER(6) PRIMARY KEY, CNPJ_CPF VARCHAR2(18) NOT NULL);
CREATE TABLE TALIX_FRO.EQUIPAMENTO (
  CODIGO_EQUIPAMENTO NUMBER(6) PRIMARY KEY, NUMERO_PLACA VARCHAR2(9) NOT NULL, DATA_BAIXA DATE,
  SITUACAO_BLOQUEIO CHAR(1) DEFAULT 'D' NOT NULL, ATIVO_INATIVO CHAR(1) DEFAULT 'A' NOT NULL,
  CODIGO_PROPRIETARIO NUMBER(6) REFERENCES TALIX_FRO.PROPRIETARIO);
CREATE TABLE TALIX_VEN.TRANSPORTADORA (
  SEQUENCIAL_TRANSPORTADORA NUMBER(6) PRIMARY KEY, RAZAO_SOCIAL VARCHAR2(60) NOT NULL, CGC VARCHAR2(18));
CREATE TABLE TALIX_RH.FUNCIONARIO (
  CODIGO_FUNCIONARIO NUMBER(6) PRIMARY KEY, NOME VARCHAR2(100) NOT NULL, DATA_DEMISSAO DATE);
CREATE VIEW TALIX_RH.V_FUNCIONARIO_ATIVO AS
  SELECT F.CODIGO_FUNCIONARIO, F.NOME FROM TALIX_RH.FUNCIONARIO F WHERE F.DATA_DEMISSAO IS NULL;
CREATE TABLE TALIX_VEN.PARAMETRO_EQUIPAMENTO (CODIGO_EQUIPAMENTO NUMBER(6) PRIMARY KEY, CODIGO_MOTORISTA NUMBER(6));
CREATE TABLE TALIX_FIS.INCONSISTENCIA_CONTABILIZACAO (
  CODIGO_EMPRESA NUMBER(4), DATA DATE, CHAVE NUMBER(12), ESPECIE VARCHAR2(30), DOCUMENTO VARCHAR2(30),
  DESCRICAO_ERRO VARCHAR2(4000));
CREATE TABLE TALIX_FRO.EQUIPAMENTO_CTL_TEMPERATURA (
  ID_EQUIPAMENTO_CTL_TEMPERATURA NUMBER(10) NOT NULL, CODIGO_EMPRESA NUMBER(4) NOT NULL,
  CODIGO_EQUIPAMENTO NUMBER(6), TIPO_EQUIPAMENTO NUMBER(1) NOT NULL, DATA_CONFERENCIA DATE,
  SEQUENCIAL_TRANSPORTADORA NUMBER(6), CODIGO_MOTORISTA NUMBER(6), NOME_MOTORISTA VARCHAR2(200),
  ODOMETRO_HORIMETRO NUMBER, MARCA_EQUIPAMENTO_FRIO VARCHAR2(100), DATA_HORA_FINALIZACAO DATE NOT NULL,
  TEMPERATURA_VEICULO NUMBER, TEMPERATURA_TERMOMETRO NUMBER, OBSERVACAO VARCHAR2(1000), DESVIO NUMBER,
  CONSTRAINT PK_EQP_CTL PRIMARY KEY (ID_EQUIPAMENTO_CTL_TEMPERATURA),
  CONSTRAINT FK_EQP_CTL_EMPRESA FOREIGN KEY (CODIGO_EMPRESA) REFERENCES TALIX_FIS.EMPRESA (CODIGO_EMPRESA));
CREATE SEQUENCE TALIX_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA START WITH 1 INCREMENT BY 1 NOCACHE;

INSERT INTO TALIX_FIS.EMPRESA VALUES (1, 'Frigorífico Um', NULL);
INSERT INTO TALIX_FIS.EMPRESA VALUES (2, 'Carnes Dois', NULL);
INSERT INTO TALIX_FIS.EMPRESA VALUES (3, 'Sem Permissão', NULL);
INSERT INTO TALIX_FIS.EMPRESA VALUES (4, 'Sem Parâmetros', NULL);
INSERT INTO TALIX_VEN.PARAMETROS VALUES (1, 0, 7, -18, -12, -25, -15, 8, 'S');
INSERT INTO TALIX_VEN.PARAMETROS VALUES (2, 0, 4, -12, -18, -15, -25, 0, 'N');
INSERT INTO TALIX_VEN.PARAMETROS VALUES (3, 0, 4, -12, -18, -15, -25, 10, 'N');
INSERT INTO TALIX_FRO.PROPRIETARIO VALUES (1, '11.111.111/0001-11');
INSERT INTO TALIX_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, CODIGO_PROPRIETARIO) VALUES (10, 'ABC-1234', 1);
INSERT INTO TALIX_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, SITUACAO_BLOQUEIO) VALUES (20, 'XYZ-9876', 'B');
INSERT INTO TALIX_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, DATA_BAIXA, ATIVO_INATIVO)
  VALUES (30, 'OLD-0001', TO_DATE('01/01/2020', 'DD/MM/YYYY'), 'I');
INSERT INTO TALIX_VEN.TRANSPORTADORA VALUES (1, 'Transportes Rápidos', '11.111.111/0001-11');
INSERT INTO TALIX_VEN.TRANSPORTADORA VALUES (2, 'Frete Frio', NULL);
INSERT INTO TALIX_RH.FUNCIONARIO VALUES (7, 'João da Silva', NULL);
INSERT INTO TALIX_RH.FUNCIONARIO VALUES (8, 'Pedro Demitido', TO_DATE('31/12/2023', 'DD/MM/YYYY'));
INSERT INTO TALIX_VEN.PARAMETRO_EQUIPAMENTO VALUES (10, 7);
INSERT INTO TALIX_VEN.PARAMETRO_EQUIPAMENTO VALUES (20, NULL);
)"));
}
