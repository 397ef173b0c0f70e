// The demo database as the host creates it: the story its first screen tells, and the
// renewal of a demo database made with the old, smaller story.
#include "ConformanceFixture.h"

#include "erpdb/engine/DemoDatabase.h"
#include "erpdb/engine/EmbeddedConnection.h"
#include "platform/core/Exception.h"
#include "temperature/TemperatureCheckSql.h"

#include <QSet>
#include <QTemporaryDir>

using namespace conformance;

namespace {

// Result columns of the list query, 0-based.
constexpr int kCheckNumber = 0;
constexpr int kVehicle = 2;
constexpr int kStatus = 18;
constexpr int kAction = 19;
constexpr int kPrintedDriver = 38;

class DemoDatabase : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        erpdb::DemoSecrets secrets;
        secrets.userPassword = QStringLiteral("demo");
        secrets.rolePassword = QStringLiteral("R0LEPASSW0RD0000000000000000X");
        erpdb::createDemoDatabase(dir_.filePath(QStringLiteral("demo.db")), secrets);
        erpdb::EngineOptions options;
        options.path = dir_.filePath(QStringLiteral("demo.db"));
        options.user = secrets.user;
        conn_ = erpdb::EmbeddedConnection::open(options);
    }

    QList<QVariantList> rows(const QString& text, const Binds& binds = {}) {
        const auto statement = conn_->prepare(text);
        for (const auto& [name, bound] : binds) statement->bind(name, bound);
        statement->execute();
        QList<QVariantList> result;
        while (statement->next()) {
            QVariantList row;
            for (int i = 0; i < statement->columnCount(); ++i) row << statement->value(i);
            result << row;
        }
        return result;
    }
    QSet<QString> column(const QList<QVariantList>& table, int index) {
        QSet<QString> cells;
        for (const QVariantList& row : table) cells << cell(row[index]);
        return cells;
    }
    QList<QVariantList> listed(double company, int mode) {
        QString list = lines(TemperatureCheckSql::listQuery());
        list = switchedOff(switchedOff(list, QString::fromLatin1(TemperatureCheckSql::plateFilter)),
                           QString::fromLatin1(TemperatureCheckSql::checkFilter));
        return rows(list, {{"codigo_empresa", company}, {"ultima_placa", double(mode)}});
    }
    int count(const QString& text) { return rows(text).value(0).value(0).toInt(); }
    void exec(const QString& text) { conn_->prepare(text)->execute(); }

    QTemporaryDir dir_;
    std::unique_ptr<erpdb::EmbeddedConnection> conn_;
};

TEST_F(DemoDatabase, TheFirstScreenShowsEveryStatusEveryActionColourAndDriversTypedByName) {
    EXPECT_EQ(column(rows(lines(TemperatureCheckSql::companyList())), 1),
              QSet<QString>({"( 01) FRIGORÍFICO SERRA AZUL LTDA", "( 02) FRIGORÍFICO SERRA AZUL LTDA - FILIAL PASSO FUNDO",
                             "( 03) SERRA AZUL LOGÍSTICA E DISTRIBUIÇÃO LTDA"}))
        << "three companies, not the one the demo user may not open";
    EXPECT_GE(count(QStringLiteral("select count(*) from talix_fro.equipamento")), 40);
    EXPECT_GE(count(QStringLiteral("select count(*) from talix_fro.equipamento_ctl_temperatura")), 250);
    EXPECT_EQ(count(QStringLiteral("select count(*) from talix_fro.equipamento_ctl_temperatura "
                                   "where data_conferencia < trunc(sysdate) - 60")), 1)
        << "only the retired vehicle's last check is older than 60 days";

    const QList<QVariantList> latest = listed(1, 1);
    EXPECT_EQ(column(latest, kStatus), QSet<QString>({"Aprovado Resfriado - MI", "Aprovado Congelado - MI/ME",
                                                      "Aprovado Congelado - MI", "Aprovado Congelado - ME", "Reprovado"}));
    EXPECT_EQ(column(latest, kAction), QSet<QString>({"1", "2", "3"}));
    EXPECT_TRUE(std::any_of(latest.cbegin(), latest.cend(),
                            [](const QVariantList& row) { return row[kPrintedDriver].toString().startsWith(" - "); }))
        << "no driver typed by name";

    // 101's latest check is company 2's: company 1 lists its checks only among all of them.
    EXPECT_FALSE(column(latest, kVehicle).contains("101"));
    EXPECT_TRUE(column(listed(1, 0), kVehicle).contains("101"));
    EXPECT_TRUE(column(listed(2, 1), kVehicle).contains("101"));
    // Numbered in the order they were made: the list, newest number first, is newest date first.
    const QList<QVariantList> all = listed(2, 0);
    for (int i = 1; i < all.size(); ++i)
        EXPECT_GE(all[i - 1][4].toDateTime(), all[i][4].toDateTime()) << "check " << cell(all[i][kCheckNumber]).toStdString();
}

// A database of the old story: fourteen vehicles, its nineteen checks numbered first, and the
// checks its users entered after them.
TEST_F(DemoDatabase, AnOldDemoDatabaseGetsTheNewStoryAndKeepsItsUsersChecks) {
    exec(QStringLiteral("delete talix_fro.equipamento_ctl_temperatura where id_equipamento_ctl_temperatura > 19 "
                        "or codigo_equipamento >= 115"));
    exec(QStringLiteral("delete talix_ven.parametro_equipamento where codigo_equipamento >= 115"));
    exec(QStringLiteral("delete talix_fro.equipamento where codigo_equipamento >= 115"));
    ASSERT_EQ(count(QStringLiteral("select count(*) from talix_fro.equipamento where codigo_equipamento = 115")), 0);
    const QString insert = QStringLiteral(
        "insert into talix_fro.equipamento_ctl_temperatura (id_equipamento_ctl_temperatura, codigo_empresa, codigo_equipamento, "
        "tipo_equipamento, data_conferencia, sequencial_transportadora, nome_motorista, data_hora_finalizacao, "
        "temperatura_veiculo, observacao) values (%1, 1, %2, 2, trunc(sysdate) - 1, 15, 'MOTORISTA DO USUÁRIO', "
        "to_date('14/12/2026 10:11:12', 'DD/MM/YYYY HH24:MI:SS'), -17.5, '%3')");
    exec(insert.arg(400).arg(102).arg("aferição do usuário"));
    exec(insert.arg(401).arg(112).arg("outra aferição do usuário"));

    ASSERT_TRUE(erpdb::renewOldDemoData(*conn_));
    EXPECT_EQ(count(QStringLiteral("select count(*) from talix_fro.equipamento where codigo_equipamento = 115")), 1);
    const QList<QVariantList> kept = rows(QStringLiteral(
        "select id_equipamento_ctl_temperatura, codigo_equipamento, nome_motorista, data_hora_finalizacao, temperatura_veiculo, "
        "observacao from talix_fro.equipamento_ctl_temperatura where nome_motorista = 'MOTORISTA DO USUÁRIO' "
        "order by id_equipamento_ctl_temperatura"));
    ASSERT_EQ(kept.size(), 2);
    const int newest = count(QStringLiteral("select max(id_equipamento_ctl_temperatura) from talix_fro.equipamento_ctl_temperatura"));
    EXPECT_EQ(kept[1][0].toInt(), newest) << "kept checks come after the demo's";
    EXPECT_EQ(kept[0][0].toInt(), newest - 1);
    EXPECT_EQ(cell(kept[0][1]) + "|" + cell(kept[0][3]) + "|" + cell(kept[0][4]) + "|" + cell(kept[0][5]),
              QStringLiteral("102|14/12/2026 10:11:12|-17.5|aferição do usuário"));
    EXPECT_FALSE(erpdb::renewOldDemoData(*conn_)) << "the present story is renewed again";
}

// A user's check the new story cannot hold (its vehicle is not part of it): nothing changes.
TEST_F(DemoDatabase, ARenewalThatFailsChangesNothing) {
    exec(QStringLiteral("delete talix_fro.equipamento_ctl_temperatura where codigo_equipamento >= 115"));
    exec(QStringLiteral("delete talix_ven.parametro_equipamento where codigo_equipamento >= 115"));
    exec(QStringLiteral("delete talix_fro.equipamento where codigo_equipamento >= 115"));
    exec(QStringLiteral("insert into talix_fro.equipamento (codigo_equipamento, numero_placa) values (999, 'USR-0001')"));
    exec(QStringLiteral("insert into talix_fro.equipamento_ctl_temperatura (id_equipamento_ctl_temperatura, codigo_empresa, "
                        "codigo_equipamento, tipo_equipamento, data_hora_finalizacao) values (500, 1, 999, 1, sysdate)"));
    const int before = count(QStringLiteral("select count(*) from talix_fro.equipamento_ctl_temperatura"));

    EXPECT_THROW(erpdb::renewOldDemoData(*conn_), EDatabaseError);
    EXPECT_EQ(count(QStringLiteral("select count(*) from talix_fro.equipamento_ctl_temperatura")), before);
    EXPECT_EQ(count(QStringLiteral("select count(*) from talix_fro.equipamento where codigo_equipamento in (115, 999)")), 1);
    EXPECT_FALSE(conn_->inTransaction());
}

}  // namespace
