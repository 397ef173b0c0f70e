#include "TestSettings.h"
#include "data/U_Datamodule_Library.h"
#include "erpdb/engine/DemoDatabase.h"
#include "erpdb/engine/EmbeddedConnection.h"
#include "platform/core/Configuration.h"
#include "platform/core/Exception.h"
#include "platform/dataset/TDatabase.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/Form.h"
#include "platform/ui/Localizer.h"
#include "support/FormatSettingsScope.h"
#include "support/GuiTest.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A data module of its own over a new demo database, with the test's settings, Brazilian
// format settings and a folder of its own for the translations file.
class DataModule : public GuiTest {
protected:
    void SetUp() override {
        TestSettings::Install(folder_.path(), DatabasePath());
        TestSettings::CreateDatabase(DatabasePath());
    }
    void TearDown() override {
        module_.reset();
        GuiTest::TearDown();
    }

    QString DatabasePath() const { return folder_.filePath(QStringLiteral("demo.db")); }
    TDataModule_Library& Module() {
        if (!module_)
            module_ = std::make_unique<TDataModule_Library>(nullptr, folder_.path());
        return *module_;
    }
    // The library's own connection parameters as the host hands them over: no password.
    void UseHandOffParams(const QString& defaultCompany) {
        Module().Database1->setParams({QStringLiteral("SERVER NAME=") + DatabasePath(), QStringLiteral("USER NAME=TALIX_DEMO"),
                                       QStringLiteral("DEFAULT COMPANY=") + defaultCompany});
    }
    // A query on "Data_Base", which makes the database connect by itself when it is not.
    void QueryDataBase() {
        TQuery query;
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.SQL().setText(QStringLiteral("select 1 from dual"));
        query.Open();
    }
    erpdb::Session& ServerSession() {
        auto* connection = dynamic_cast<erpdb::EmbeddedConnection*>(Module().Database1->Handle());
        if (!connection)
            throw Exception(QStringLiteral("Database1 is not connected to the embedded engine"));
        return connection->session();
    }
    void WriteTranslations(const QByteArray& content) {
        QFile file(folder_.filePath(QStringLiteral("traducaodevexpress.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    FormatSettingsScope brazilian_;
    QTemporaryDir folder_;
    std::unique_ptr<TDataModule_Library> module_;
};

struct CompanyCase {
    const char* defaultCompany;
    double company;
};

class DataModuleConnecting : public DataModule, public testing::WithParamInterface<CompanyCase> {};

TEST_P(DataModuleConnecting, ByItselfEnablesTheRoleSwitchesNlsAndSetsTheDefaultCompany) {
    UseHandOffParams(QString::fromLatin1(GetParam().defaultCompany));
    QueryDataBase();
    EXPECT_EQ(ServerSession().roles, QStringList{QStringLiteral("TALIX_USER")});
    EXPECT_EQ(ServerSession().decimalSeparator, u',');
    EXPECT_EQ(ServerSession().company, std::optional<double>(GetParam().company));
}

INSTANTIATE_TEST_SUITE_P(DefaultCompany, DataModuleConnecting,
                         testing::Values(CompanyCase{"12", 12}, CompanyCase{"", 1}, CompanyCase{"abc", 1},
                                         CompanyCase{"12,5", 12.5}, CompanyCase{"12.5", 1}));

TEST_F(DataModule, TheAccountPasswordComesFromTheSettingsAndNeverEntersTheParameterList) {
    UseHandOffParams(QStringLiteral("3"));
    const QStringList before = Module().Database1->Params();
    QueryDataBase();
    EXPECT_TRUE(Module().Database1->Connected());
    EXPECT_EQ(Module().Database1->Params(), before);

    Module().Database1->Close();
    Module().Database1->Params() << QStringLiteral("PASSWORD=NOTTHEACCOUNTSPASSWORD");
    try {
        QueryDataBase();
        ADD_FAILURE() << "a wrong password in the parameter list connected";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.ErrorCode(), 1017) << e.Message().toStdString();
    }
}

TEST_F(DataModule, AWrongRolePasswordStopsTheConnectionStatementsWithoutShowingIt) {
    const QByteArray wrong = "WRONGROLEPASSWORDOFTHETEST77";
    qputenv("TALIX_ROLE_PASSWORD", wrong);
    UseHandOffParams(QStringLiteral("12"));
    try {
        QueryDataBase();
        ADD_FAILURE() << "connected with a wrong role password";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.ErrorCode(), 1979) << e.Message().toStdString();
        EXPECT_FALSE(e.Message().contains(QLatin1String(wrong))) << e.Message().toStdString();
        EXPECT_FALSE(e.Message().contains(QLatin1String(TestSettings::kRolePassword))) << e.Message().toStdString();
    }
    qunsetenv("TALIX_ROLE_PASSWORD");
    EXPECT_TRUE(Module().Database1->Connected()) << "the connection stays open";
    EXPECT_EQ(ServerSession().decimalSeparator, u'.') << "NLS settings switched after the failure";
    EXPECT_EQ(ServerSession().company, std::nullopt) << "company set after the failure";
}

// The library's own connection reads the passwords from the settings and sends the role
// password quoted, so blanks, quotes, comment marks and colons stay part of it.
TEST_F(DataModule, ConnectsByItselfWithPasswordsOfAnyCharacterTheSettingsAllow) {
    int n = 0;
    for (const char* password : {"two words", "it's -- not a comment", " /* :role ::x ;y */ ", "çãõ€-30-bytes-at-most"}) {
        const QString path = folder_.filePath(QStringLiteral("odd%1.db").arg(++n));
        qputenv("TALIX_PASSWORD", password);
        qputenv("TALIX_ROLE_PASSWORD", password);
        erpdb::DemoSecrets secrets;
        secrets.userPassword = configuration::secret(configuration::kPassword);
        secrets.rolePassword = configuration::secret(configuration::kRolePassword);
        erpdb::createDemoDatabase(path, secrets);
        Module().Database1->Close();
        Module().Database1->setParams({QStringLiteral("SERVER NAME=") + path, QStringLiteral("USER NAME=TALIX_DEMO")});
        EXPECT_NO_THROW(QueryDataBase()) << password;
        EXPECT_EQ(ServerSession().roles, QStringList{QStringLiteral("TALIX_USER")}) << password;
    }
    qunsetenv("TALIX_PASSWORD");
    qunsetenv("TALIX_ROLE_PASSWORD");
}

TEST_F(DataModule, SetEmpresaMakesTheCompanyCurrentInTheAttachedSession) {
    erpdb::EngineOptions options;
    options.path = DatabasePath();
    const auto host = erpdb::EmbeddedConnection::open(options);
    Module().Database1->setHandle(host.get());
    Module().SetEmpresa(7);
    EXPECT_EQ(host->session().company, std::optional<double>(7));
    EXPECT_TRUE(host->session().roles.isEmpty()) << "attaching ran the connection statements";
    Module().Database1->setHandle(nullptr);
}

TEST_F(DataModule, WithoutATranslationsFileTheGridsKeepTheirOwnTexts) {
    ScriptedMessages noBox;
    EXPECT_FALSE(Module().cxLocalizer->Active());
    EXPECT_EQ(Module().cxLocalizer->Translate(QStringLiteral("sGridNoDataInfoText"), QStringLiteral("<No data>")),
              QStringLiteral("<No data>"));
}

TEST_F(DataModule, TheSecondLanguageOfTheTranslationsFileIsActivated) {
    WriteTranslations("; translations of the grids\r\n"
                      "[Portuguese]\r\nsGridNoDataInfoText=Nenhum dado\r\n"
                      "[Spanish]\r\nsGridNoDataInfoText=Ningún dato\r\nsGridGroupByBoxCaption = Arrastre aquí\r\n"
                      "[English]\r\nsGridNoDataInfoText=No data\r\n");
    ScriptedMessages noBox;
    const TcxLocalizer& localizer = *Module().cxLocalizer;
    EXPECT_TRUE(localizer.Active());
    EXPECT_EQ(localizer.LanguageIndex(), 1);
    EXPECT_EQ(localizer.Languages(), (QStringList{"Portuguese", "Spanish", "English"}));
    EXPECT_EQ(localizer.Translate(QStringLiteral("sGridNoDataInfoText"), QStringLiteral("<No data>")),
              QStringLiteral("Ningún dato"));
    EXPECT_EQ(localizer.Translate(QStringLiteral("sGridGroupByBoxCaption"), QString()), QStringLiteral("Arrastre aquí"));
    EXPECT_EQ(localizer.Translate(QStringLiteral("sUnknown"), QStringLiteral("built in")), QStringLiteral("built in"));
}

TEST_F(DataModule, ATranslationsFileThatFailsIsReportedAndTheModuleIsCreatedAllTheSame) {
    const QList<QByteArray> badFiles{"[Portuguese]\nsGridNoDataInfoText=Nenhum dado\nthis line means nothing\n",
                                     "sGridNoDataInfoText=before any language\n",
                                     "[Portuguese]\nsGridNoDataInfoText=Nenhum dado\n"};
    for (const QByteArray& content : badFiles) {
        WriteTranslations(content);
        ScriptedMessages messages({mrOk});
        module_.reset();
        EXPECT_EQ(Module().Database1->DatabaseName(), QStringLiteral("Data_Base"));
        EXPECT_FALSE(Module().cxLocalizer->Active()) << content.toStdString();
        ASSERT_EQ(messages.Requests().size(), 1u) << content.toStdString();
        EXPECT_EQ(messages.Requests()[0].Type, mtError);
    }
}

}  // namespace
