/*
 * Builds a temporary ERP database for form tests and offers short ways to run SQL against it. The
 * constructor creates the file, loads the schema and then the fixture rows, and registers the
 * connection under the name that the tests' queries use. The exec and value helpers both go
 * through run, while fillVehicles replaces the fixture rows with any number of generated ones.
 */
#include "forms/support/FormsDatabase.h"

#include "erpdb/schema/DemoSchema.h"

namespace {

// The trip refers to vehicle 3, so the foreign key guards that vehicle while 1 and 2 have no
// dependents. Vehicle 2 has every column filled; vehicle 3 has neither date nor note. The vehicles
// must be inserted before the trip.
const char fixture[] = R"(
CREATE TABLE TALIX.DEMO_VEICULO (
  CODIGO         NUMBER(10)     NOT NULL,
  PLACA          VARCHAR2(10)   NOT NULL,
  DESCRICAO      VARCHAR2(60),
  CAPACIDADE     NUMBER(12,2),
  DATA_CADASTRO  DATE,
  OBSERVACAO     VARCHAR2(2000),
  CONSTRAINT PK_DEMO_VEICULO PRIMARY KEY (CODIGO)
);
CREATE TABLE TALIX.DEMO_VIAGEM (
  ID       NUMBER(10) NOT NULL,
  CODIGO   NUMBER(10) NOT NULL,
  CONSTRAINT PK_DEMO_VIAGEM PRIMARY KEY (ID),
  CONSTRAINT FK_DEMO_VIAGEM_VEICULO FOREIGN KEY (CODIGO) REFERENCES TALIX.DEMO_VEICULO (CODIGO)
);
INSERT INTO TALIX.DEMO_VEICULO VALUES (1, 'ABC1D23', 'CARRETA FRIGORIFICA', 28000, TO_DATE('02/01/2026', 'DD/MM/YYYY'), NULL);
INSERT INTO TALIX.DEMO_VEICULO VALUES (2, 'DEF4G56', 'TRUCK BAU', 12500.5, TO_DATE('15/03/2026', 'DD/MM/YYYY'), 'Revisado');
INSERT INTO TALIX.DEMO_VEICULO VALUES (3, 'HIJ7K89', 'TOCO', 6000, NULL, NULL);
INSERT INTO TALIX.DEMO_VIAGEM VALUES (1, 3);
)";

}  // namespace

// The column order sets the grid's column indexes, and sorting by the key makes vehicle 1 the
// first record.
const QString FormsDatabase::VehicleQuery = QStringLiteral(
    "SELECT CODIGO, PLACA, DESCRICAO, CAPACIDADE, DATA_CADASTRO, OBSERVACAO\n"
    "  FROM TALIX.DEMO_VEICULO\n"
    "/* Clausula WHERE */\n"
    "/* Clausula ORDER BY */\n"
    "ORDER BY CODIGO");

// In order: insert, update, delete. The last two find the row by :OLD_CODIGO, a bind separate from
// :CODIGO, and the update leaves the key itself unchanged.
const QStringList FormsDatabase::VehicleUpdateSql = {
    QStringLiteral("INSERT INTO TALIX.DEMO_VEICULO (CODIGO, PLACA, DESCRICAO, CAPACIDADE, DATA_CADASTRO, OBSERVACAO) "
                   "VALUES (:CODIGO, :PLACA, :DESCRICAO, :CAPACIDADE, :DATA_CADASTRO, :OBSERVACAO)"),
    QStringLiteral("UPDATE TALIX.DEMO_VEICULO SET PLACA = :PLACA, DESCRICAO = :DESCRICAO, CAPACIDADE = :CAPACIDADE, "
                   "DATA_CADASTRO = :DATA_CADASTRO, OBSERVACAO = :OBSERVACAO WHERE CODIGO = :OLD_CODIGO"),
    QStringLiteral("DELETE FROM TALIX.DEMO_VEICULO WHERE CODIGO = :OLD_CODIGO"),
};

FormsDatabase::FormsDatabase() {
    erpdb::EngineOptions options;
    options.path = dir_.filePath(QStringLiteral("erp.db"));
    // The same user name that setPermissions writes its row for.
    options.user = QStringLiteral("FORMS");
    options.create = true;
    engine_ = erpdb::EmbeddedConnection::open(options);
    // The schema goes first, and the fixture's own tables and rows are added on top of it.
    engine_->runScript(erpdb::schemaScript());
    engine_->runScript(QString::fromUtf8(fixture));

    database_ = std::make_unique<TDatabase>();
    database_->setDatabaseName(QStringLiteral("Data_Base"));
    // Passes a bare pointer, so engine_ remains the owner and has to stay alive while database_
    // uses it.
    database_->setHandle(engine_.get());
}

FormsDatabase::~FormsDatabase() = default;

// Bind names are given without the colon, "i" for :i. The statement comes back executed but with
// no row fetched yet, so a caller must call next() before reading.
std::unique_ptr<db::Statement> FormsDatabase::run(const QString& sql, const QVariantMap& binds) {
    auto statement = engine_->prepare(sql);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        statement->bind(it.key(), it.value());
    statement->execute();
    return statement;
}

void FormsDatabase::exec(const QString& sql, const QVariantMap& binds) { run(sql, binds); }

// Reads the first column of the first row; a query without rows gives an invalid QVariant.
QVariant FormsDatabase::value(const QString& sql, const QVariantMap& binds) {
    const auto statement = run(sql, binds);
    return statement->next() ? statement->value(0) : QVariant();
}

// Deleting first leaves one row for the user, so a later call replaces the earlier permissions
// instead of adding to them.
void FormsDatabase::setPermissions(const QVariant& noInsert, const QVariant& noUpdate, const QVariant& noDelete) {
    exec(QStringLiteral("DELETE FROM TALIX.PERMISSAO_USUARIO WHERE USUARIO = 'FORMS'"));
    exec(QStringLiteral("INSERT INTO TALIX.PERMISSAO_USUARIO (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE) "
                        "VALUES ('FORMS', :i, :u, :d)"),
         {{QStringLiteral("i"), noInsert}, {QStringLiteral("u"), noUpdate}, {QStringLiteral("d"), noDelete}});
}

void FormsDatabase::fillVehicles(int count) {
    engine_->startTransaction();
    // Trips go before vehicles, because the foreign key would refuse to delete a vehicle that
    // still has one. They are not refilled.
    exec(QStringLiteral("DELETE FROM TALIX.DEMO_VIAGEM"));
    exec(QStringLiteral("DELETE FROM TALIX.DEMO_VEICULO"));
    const auto insert = engine_->prepare(QStringLiteral(
        "INSERT INTO TALIX.DEMO_VEICULO (CODIGO, PLACA, DESCRICAO, CAPACIDADE) VALUES (:c, :p, :d, :k)"));
    for (int code = 1; code <= count; ++code) {
        insert->bind(QStringLiteral("c"), code);
        // Pads the code to five digits: 1 gives PLC00001 and 90 gives PLC00090, well within the
        // column's ten characters.
        insert->bind(QStringLiteral("p"), QStringLiteral("PLC%1").arg(code, 5, 10, QLatin1Char('0')));
        insert->bind(QStringLiteral("d"), QStringLiteral("VEICULO %1").arg(code));
        // Capacities repeat every 977 codes and stay between 1000 and 1976: code 1 gives 1001, 977
        // gives 1000 and 978 gives 1001 again.
        insert->bind(QStringLiteral("k"), 1000.0 + code % 977);
        insert->execute();
    }
    engine_->commit();
}
