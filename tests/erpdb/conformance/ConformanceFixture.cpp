/*
 * Runs Oracle statements against a test database and turns what comes back into plain text that a
 * test can compare with a literal. Everything passes through run(), which prepares, binds,
 * executes and fetches on the connection that SetUp() opened, and records either the rows or the
 * database error. The other helpers wrap it and differ in how they treat an error: rows(), value()
 * and exec() report a test failure, while oraCode() hands the number back. Cells are formatted by
 * cell(), so expected texts must follow its spelling. The ERP fixture adds a set of master rows on
 * top of the fresh database.
 */
#include "ConformanceFixture.h"

#include "erpdb/engine/Scripts.h"
#include "platform/core/Exception.h"

#include <QDateTime>
#include <cmath>

namespace conformance {

namespace {

// Oracle writes a number without a leading zero before the decimal point and without
// trailing zeros. Fifteen significant digits are what a double holds exactly.
QString numberText(double number) {
    // The bound keeps the cast well inside qint64, and the cast also turns a negative zero into
    // plain 0.
    if (number == std::floor(number) && std::fabs(number) < 1e15) return QString::number(qint64(number));
    // Rounding to 15 digits hides binary residue: 4.6 - 4.5 held as a double is slightly off .1,
    // yet prints as 0.1. The 'g' form also drops trailing zeros.
    QString text = QString::number(number, 'g', 15);
    // Only a lone zero before the point goes: 0.5 becomes .5 and -0.25 becomes -.25, while 10.5
    // stays as it is.
    if (text.startsWith(QLatin1String("0."))) text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0."))) text.remove(1, 1);
    return text;
}

QString rowText(const db::Statement& statement) {
    QStringList cells;
    for (int i = 0; i < statement.columnCount(); ++i) cells << cell(statement.value(i));
    return cells.join(u'|');
}

}  // namespace

QString cell(const QVariant& value) {
    // Must come before the switch, since a null number would convert to 0 and a null text to an
    // empty string, losing the difference from real values.
    if (value.isNull()) return QStringLiteral("<null>");
    switch (value.typeId()) {
    // Integers stay out of the double path, so 9223372036854775807 keeps its last digits.
    case QMetaType::Int:
    case QMetaType::LongLong: return QString::number(value.toLongLong());
    case QMetaType::Double: return numberText(value.toDouble());
    case QMetaType::QDateTime: return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // Two blobs of equal length give the same text, so a match here says nothing about their
    // content.
    case QMetaType::QByteArray: return QStringLiteral("<blob %1 bytes>").arg(value.toByteArray().size());
    default: {
        const QString text = value.toString();
        return text.isEmpty() ? QStringLiteral("''") : text;
    }
    }
}

// Reads the local clock of the test process at each call; -1 gives yesterday. The time is appended
// as fixed text to match how cell() prints midnight.
QString day(int offsetFromToday) {
    return QDate::currentDate().addDays(offsetFromToday).toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(" 00:00:00");
}

// The last line gets its CR LF too, which a join would leave out; an empty list gives an empty
// string.
QString lines(const QStringList& text) {
    QString joined;
    for (const QString& line : text) joined += line + QStringLiteral("\r\n");
    return joined;
}

QString switchedOff(QString text, const QString& name) {
    return text.replace(QStringLiteral("/*%1(I)*/").arg(name), QStringLiteral("/*%1(R)").arg(name))
        .replace(QStringLiteral("/*%1(F)*/").arg(name), QStringLiteral("%1(R)*/").arg(name));
}

// A fatal failure in SetUp makes gtest skip the test body, so tests don't run without a
// connection.
void Conformance::SetUp() { ASSERT_NO_THROW(conn = testEngine().freshDatabase()); }

// Never reports a test failure itself. Exceptions other than EDatabaseError pass through to the
// caller.
Outcome Conformance::run(const QString& oracle, const Binds& binds) {
    Outcome outcome;
    try {
        // Preparing and binding sit inside the try as well, so an error raised there ends up in
        // the outcome just like one from execution.
        const std::unique_ptr<db::Statement> statement = conn->prepare(oracle);
        for (const auto& [name, bound] : binds) statement->bind(name, bound);
        statement->execute();
        // Names are taken before the first fetch, so a query without rows still reports its
        // columns.
        for (int i = 0; i < statement->columnCount(); ++i) outcome.columns << statement->column(i).name;
        while (statement->next()) outcome.rows << rowText(*statement);
    } catch (const EDatabaseError& error) {
        // Columns and rows gathered before a failing fetch stay in the outcome, so check the error
        // before relying on the rows.
        outcome.oraCode = error.ErrorCode();
        outcome.error = error.Message();
    }
    return outcome;
}

QStringList Conformance::rows(const QString& oracle, const Binds& binds) {
    const Outcome outcome = run(oracle, binds);
    // ASSERT needs a void function, so this uses EXPECT: the test is marked failed but carries on
    // with whatever rows were read.
    EXPECT_EQ(outcome.error, QString()) << "statement: " << oracle.toStdString();
    return outcome.rows;
}

QString Conformance::value(const QString& oracle, const Binds& binds) {
    const QStringList result = rows(oracle, binds);
    // A wrong row count becomes a text such as <0 rows> or <2 rows>, which then shows up in the
    // caller's comparison. With several columns the result is the whole joined row.
    return result.size() == 1 ? result.front() : QStringLiteral("<%1 rows>").arg(result.size());
}

int Conformance::oraCode(const QString& oracle, const Binds& binds) { return run(oracle, binds).oraCode; }

void Conformance::exec(const QString& oracle, const Binds& binds) {
    const Outcome outcome = run(oracle, binds);
    // The assertion leaves only exec(); the calling test goes on unless it checks for a fatal
    // failure.
    ASSERT_EQ(outcome.error, QString()) << "statement: " << oracle.toStdString();
}

void Conformance::script(const QString& oracleScript) {
    try {
        erpdb::runScript(*conn, oracleScript);
    } catch (const EDatabaseError& error) {
        FAIL() << "script failed: " << error.Message().toStdString();
    }
}

// Companies 1 and 2 are offered; 3 has no parameters, 4 may not be used by ANALISTA,
// 100 has a code too long for its two-digit display. Vehicle 103 is out of service,
// 104 has no owner, 105 is blocked, 106 has 101's plate with a blank for the hyphen.
// Carrier 11 is the owner of vehicle 102. Employee 1002 has left.
void ErpConformance::SetUp() {
    // The base opens the connection that script() uses, so it has to run first.
    Conformance::SetUp();
    // Companies, owners, vehicles and employees are inserted before the rows that refer to them;
    // keep that order when adding data. Inserts without a column list depend on the column order
    // of their tables.
    script(QStringLiteral(R"(
INSERT INTO TALIX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORÍFICO ALFA LTDA');
INSERT INTO TALIX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'ALFA FILIAL SUL');
INSERT INTO TALIX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'ALFA LOGÍSTICA');
INSERT INTO TALIX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (4, 'COMERCIAL BETA');
INSERT INTO TALIX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (100, 'CEM CARNES');
INSERT INTO TALIX_VEN.PARAMETROS VALUES (1, 0, 7, -12, -18, -18, -25, 30, 'N');
INSERT INTO TALIX_VEN.PARAMETROS VALUES (2, 7, 0, -18, -12, -18, -25, 8, 'S');
INSERT INTO TALIX_VEN.PARAMETROS VALUES (4, 0, 4, -15, -18, -18, -22, 15, 'N');
INSERT INTO TALIX_VEN.PARAMETROS VALUES (100, 0, 5, -10, -20, -20, -30, 10, 'N');
INSERT INTO TALIX.EMPRESA_USUARIO VALUES ('ANALISTA', 1);
INSERT INTO TALIX.EMPRESA_USUARIO VALUES ('ANALISTA', 2);
INSERT INTO TALIX.EMPRESA_USUARIO VALUES ('ANALISTA', 3);
INSERT INTO TALIX.EMPRESA_USUARIO VALUES ('ANALISTA', 100);
INSERT INTO TALIX.PERMISSAO_USUARIO VALUES ('ANALISTA', 1, NULL, 2);
INSERT INTO TALIX_FRO.PROPRIETARIO VALUES (1, 'ALFA FROTA', '11.111.111/0001-11');
INSERT INTO TALIX_FRO.PROPRIETARIO VALUES (2, 'TRANSP UM', '22.222.222/0001-22');
INSERT INTO TALIX_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, DESCRICAO, MARCA, MODELO, DATA_BAIXA, SITUACAO_BLOQUEIO, ATIVO_INATIVO, CODIGO_PROPRIETARIO) VALUES (101, 'ABC-1234', 'CARRETA FRIGORÍFICA', 'RANDON', 'SR FG 3E', NULL, 'D', 'A', 1);
INSERT INTO TALIX_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, DESCRICAO, MARCA, MODELO, DATA_BAIXA, SITUACAO_BLOQUEIO, ATIVO_INATIVO, CODIGO_PROPRIETARIO) VALUES (102, 'DEF5678', 'CAMINHÃO BAÚ', NULL, NULL, NULL, 'D', 'A', 2);
INSERT INTO TALIX_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, DESCRICAO, MARCA, MODELO, DATA_BAIXA, SITUACAO_BLOQUEIO, ATIVO_INATIVO, CODIGO_PROPRIETARIO) VALUES (103, 'GHI-9012', 'CARRETA', 'NOMA', NULL, TO_DATE('15/03/2023', 'DD/MM/YYYY'), 'D', 'I', 1);
INSERT INTO TALIX_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, DESCRICAO, MARCA, MODELO, DATA_BAIXA, SITUACAO_BLOQUEIO, ATIVO_INATIVO, CODIGO_PROPRIETARIO) VALUES (104, 'JKL-3456', 'CAMINHÃO', NULL, NULL, NULL, 'D', 'A', NULL);
INSERT INTO TALIX_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, DESCRICAO, MARCA, MODELO, DATA_BAIXA, SITUACAO_BLOQUEIO, ATIVO_INATIVO, CODIGO_PROPRIETARIO) VALUES (105, 'MNO-7890', 'CARRETA', 'RANDON', NULL, NULL, 'B', 'A', 1);
INSERT INTO TALIX_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, DESCRICAO, MARCA, MODELO, DATA_BAIXA, SITUACAO_BLOQUEIO, ATIVO_INATIVO, CODIGO_PROPRIETARIO) VALUES (106, 'ABC 1234', 'CARRETA FRIGORÍFICA', 'RANDON', 'SR FG 3E', NULL, 'D', 'A', 1);
INSERT INTO TALIX_VEN.TRANSPORTADORA VALUES (11, 'TRANSP UM LTDA', '22.222.222/0001-22');
INSERT INTO TALIX_VEN.TRANSPORTADORA VALUES (12, 'EXPRESSO D''OESTE', NULL);
INSERT INTO TALIX_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, DATA_ADMISSAO, DATA_DEMISSAO) VALUES (1001, 'ANTÔNIO CARLOS', TO_DATE('03/02/2015', 'DD/MM/YYYY'), NULL);
INSERT INTO TALIX_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, DATA_ADMISSAO, DATA_DEMISSAO) VALUES (1002, 'JOÃO DEMITIDO', TO_DATE('12/08/2017', 'DD/MM/YYYY'), TO_DATE('28/04/2023', 'DD/MM/YYYY'));
INSERT INTO TALIX_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, DATA_ADMISSAO, DATA_DEMISSAO) VALUES (1003, 'BRUNO LIMA', TO_DATE('01/03/2019', 'DD/MM/YYYY'), NULL);
INSERT INTO TALIX_VEN.PARAMETRO_EQUIPAMENTO VALUES (101, 1001);
INSERT INTO TALIX_VEN.PARAMETRO_EQUIPAMENTO VALUES (102, 1002);
INSERT INTO TALIX_VEN.PARAMETRO_EQUIPAMENTO VALUES (106, NULL);
)"));
}

}  // namespace conformance
