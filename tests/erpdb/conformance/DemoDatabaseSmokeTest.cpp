// The demo database as the host creates it: the company list and the list query of the
// head office give the checks its seed describes.
#include "ConformanceFixture.h"

#include "erpdb/engine/DemoDatabase.h"
#include "temperature/TemperatureCheckSql.h"

#include <QTemporaryDir>

using namespace conformance;

TEST(DemoDatabaseSmoke, CompanyListAndListQueryOfTheHeadOffice) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("demo.db"));
    erpdb::DemoSecrets secrets;
    secrets.userPassword = QStringLiteral("demo");
    secrets.rolePassword = QStringLiteral("R0LEPASSW0RD0000000000000000X");
    erpdb::createDemoDatabase(path, secrets);

    erpdb::EngineOptions options;
    options.path = path;
    options.user = secrets.user;
    const auto conn = erpdb::EmbeddedConnection::open(options);
    const auto column = [&](const QString& text, const Binds& binds, int index) {
        const auto statement = conn->prepare(text);
        for (const auto& [name, bound] : binds) statement->bind(name, bound);
        statement->execute();
        QStringList cells;
        while (statement->next()) cells << cell(statement->value(index));
        return cells;
    };

    // Company 3 has no parameters, company 4 is not the demo user's.
    EXPECT_EQ(column(lines(TemperatureCheckSql::companyList()), {}, 1),
              QStringList({"( 01) FRIGORÍFICO SERRA AZUL LTDA", "( 02) FRIGORÍFICO SERRA AZUL LTDA - FILIAL PASSO FUNDO"}));

    QString list = lines(TemperatureCheckSql::listQuery());
    list = switchedOff(switchedOff(list, QString::fromLatin1(TemperatureCheckSql::plateFilter)),
                       QString::fromLatin1(TemperatureCheckSql::checkFilter));
    const auto listed = [&](int mode, int index) {
        return column(list, {{"codigo_empresa", 1.0}, {"ultima_placa", double(mode)}}, index);
    };
    // Check 4 has no carrier. In the latest-per-vehicle list 101's latest check is
    // company 2's, and 102's and 103's earlier checks give way to later ones.
    EXPECT_EQ(listed(0, 0), QStringList({"12", "11", "10", "9", "8", "7", "6", "5", "3", "2"}));
    EXPECT_EQ(listed(1, 0), QStringList({"12", "11", "10", "9", "8", "7", "6", "2"}));
    // The next-action codes the seed's comments give for the day it is made.
    EXPECT_EQ(listed(0, 19), QStringList({"1", "1", "1", "3", "2", "2", "3", "3", "3", "3"}));
}
