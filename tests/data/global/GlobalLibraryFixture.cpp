#include "GlobalLibraryFixture.h"

#include "erpdb/schema/DemoSchema.h"

namespace {

const char seed[] = R"(
INSERT INTO TALIX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Comércio de Carnes Ltda');
INSERT INTO TALIX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Frigorífico São João S/A');
INSERT INTO TALIX_VEN.PARAMETROS (CODIGO_EMPRESA, TEMPERATURA_RESFRIADO_INI, TEMPERATURA_RESFRIADO_FIM, TEMPERATURA_CONGELADO_MI_INI, TEMPERATURA_CONGELADO_MI_FIM, TEMPERATURA_CONGELADO_ME_INI, TEMPERATURA_CONGELADO_ME_FIM, QUANTIDADE_DIAS_INSPECAO) VALUES (1, 0, 7, -12, -18, -18, -25, 30);
INSERT INTO TALIX_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL) VALUES (7, 'Transportes Rápidos');
INSERT INTO TALIX_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, DESCRICAO, MARCA, MODELO) VALUES (10, 'ABC1D23', 'CARRETA', 'RANDON', 'SR');
INSERT INTO TALIX_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, DESCRICAO, MARCA, MODELO) VALUES (11, 'XY''Z 9', 'TRUCK', 'VOLVO', 'VM');
INSERT INTO TALIX_FRO.EQUIPAMENTO_CTL_TEMPERATURA (ID_EQUIPAMENTO_CTL_TEMPERATURA, CODIGO_EMPRESA, CODIGO_EQUIPAMENTO, TIPO_EQUIPAMENTO, DATA_CONFERENCIA, SEQUENCIAL_TRANSPORTADORA, DATA_HORA_FINALIZACAO, TEMPERATURA_VEICULO) VALUES (1, 1, 10, 1, TRUNC(SYSDATE) - 3, 7, SYSDATE - 3, 4);
INSERT INTO TALIX_FRO.EQUIPAMENTO_CTL_TEMPERATURA (ID_EQUIPAMENTO_CTL_TEMPERATURA, CODIGO_EMPRESA, CODIGO_EQUIPAMENTO, TIPO_EQUIPAMENTO, DATA_CONFERENCIA, SEQUENCIAL_TRANSPORTADORA, DATA_HORA_FINALIZACAO, TEMPERATURA_VEICULO) VALUES (2, 1, 11, 2, TRUNC(SYSDATE) - 1, 7, SYSDATE - 1, -15);
)";

}  // namespace

GlobalLibraryTest::GlobalLibraryTest() {
    erpdb::EngineOptions options;
    options.path = dir_.filePath(QStringLiteral("erp.db"));
    options.user = QStringLiteral("AFERIDOR");
    options.create = true;
    engine_ = erpdb::EmbeddedConnection::open(options);
    engine_->runScript(erpdb::schemaScript());
    engine_->runScript(QString::fromUtf8(seed));

    recorder_ = std::make_unique<RecordingConnection>(*engine_);
    database_ = std::make_unique<TDatabase>();
    database_->setDatabaseName(QStringLiteral("Data_Base"));
    database_->setHandle(recorder_.get());
}

void GlobalLibraryTest::exec(const QString& sql, const QVariantMap& binds) {
    const auto statement = engine_->prepare(sql);
    for (auto it = binds.begin(); it != binds.end(); ++it) statement->bind(it.key(), it.value());
    statement->execute();
}

void GlobalLibraryTest::setCurrentCompany(double code) {
    exec(QStringLiteral("BEGIN TALIX.PKG_TALIX.SET_EMPRESA(:empresa); END;"), {{QStringLiteral("empresa"), code}});
}

void GlobalLibraryTest::storeLogo(int company, const QByteArray& bytes) {
    exec(QStringLiteral("UPDATE TALIX_FIS.EMPRESA SET LOGOTIPO = :logo WHERE CODIGO_EMPRESA = :empresa"),
         {{QStringLiteral("logo"), bytes}, {QStringLiteral("empresa"), company}});
}
