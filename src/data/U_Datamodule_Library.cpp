#include "data/U_Datamodule_Library.h"

#include "erpdb/engine/EmbeddedConnection.h"
#include "erpdb/postgres/ServerConnection.h"
#include "platform/core/Configuration.h"
#include "platform/core/Conversions.h"
#include "platform/core/Exception.h"
#include "platform/dataset/TDatabase.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/Application.h"
#include "platform/ui/Localizer.h"
#include "platform/ui/SiLangDispatcher.h"

#include <QDir>
#include <QFileInfo>

TDataModule_Library* DataModule_Library = nullptr;

namespace {

constexpr QLatin1String kSetEmpresa("BEGIN TALIX.PKG_TALIX.SET_EMPRESA(:empresa); END;");

// The shared server when the settings name one, else the embedded database's file.
QString DatabaseSetting() {
    using namespace configuration;
    const QString server = value(kDatabaseServer);
    return server.isEmpty() ? value(kDatabasePath) : server;
}

QStringList DefaultParams() {
    using namespace configuration;
    return {
        QStringLiteral("SERVER NAME=") + DatabaseSetting(),
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("USER NAME=") + value(kUserName, QStringLiteral("TALIX_DEMO")),
        QStringLiteral("PASSWORD=") + secret(kPassword),
        QStringLiteral("DEFAULT COMPANY=1"),
    };
}

// The host hands off no password: a secret must not travel through a table in the clear.
// So when the library opens a connection by itself and its parameters name no PASSWORD,
// the installation's password is added here, at connect time, and never enters
// Database1's parameter list.
QStringList WithInstallationPassword(QStringList params) {
    if (db::parameterValue(params, QStringLiteral("PASSWORD")).isNull())
        params << QStringLiteral("PASSWORD=") + configuration::secret(configuration::kPassword);
    return params;
}

std::unique_ptr<db::Connection> ConnectToEmbeddedDatabase(const QStringList& params) {
    return erpdb::connectEmbedded(WithInstallationPassword(params));
}

std::unique_ptr<db::Connection> ConnectToServer(const QStringList& params) {
    return erpdb::postgres::connectServer(WithInstallationPassword(params));
}

double CompanyOf(const QString& text) {
    double company = 1;
    return TryStrToFloat(text, company) ? company : 1;
}

// One query bound to "Data_Base", freed with the scope whether its statements succeed or not.
class DataBaseQuery {
public:
    DataBaseQuery() { query_.setDatabaseName(QStringLiteral("Data_Base")); }

    void Exec(const QString& sql) {
        query_.SQL().Clear();
        query_.SQL().Add(sql);
        query_.ExecSQL();
    }
    void ExecSetEmpresa(double empresa) {
        query_.SQL().Clear();
        query_.SQL().Add(kSetEmpresa);
        query_.ParamByName(QStringLiteral("empresa")).setAsFloat(empresa);
        query_.ExecSQL();
    }

private:
    TQuery query_;
};

}  // namespace

QString DatabaseDriverFor(const QString& serverName) {
    return erpdb::postgres::isServerAddress(serverName) ? QStringLiteral("POSTGRESQL") : QStringLiteral("ORACLE");
}

TDataModule_Library::TDataModule_Library(QObject* owner, const QString& localizerFolder)
    : QObject(owner),
      siLangDispatcher_Main(new TsiLangDispatcher(this)),
      Database1(new TDatabase(this)),
      cxLocalizer(new TcxLocalizer(this)) {
    setObjectName(QStringLiteral("DataModule_Library"));
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    siLangDispatcher_Main->SetLangNames({QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")});
    siLangDispatcher_Main->SetActiveLanguage(1);

    db::registerDriver(QStringLiteral("ORACLE"), ConnectToEmbeddedDatabase);
    db::registerDriver(QStringLiteral("POSTGRESQL"), ConnectToServer);
    Database1->setObjectName(QStringLiteral("Database1"));
    Database1->setDatabaseName(QStringLiteral("Data_Base"));
    Database1->setDriverName(DatabaseDriverFor(DatabaseSetting()));
    Database1->setLoginPrompt(false);
    Database1->setParams(DefaultParams());
    Database1->AfterConnect = [this](TDatabase* database) { Database1AfterConnect(database); };

    cxLocalizer->setObjectName(QStringLiteral("cxLocalizer"));
    DataModuleCreate(localizerFolder);
}

TDataModule_Library::~TDataModule_Library() = default;

// The translations are optional: without the file the grids keep their built-in texts. A
// file that fails to load is reported, and the module is created all the same.
void TDataModule_Library::DataModuleCreate(const QString& localizerFolder) {
    const QString fileName = QDir(localizerFolder).filePath(QStringLiteral("traducaodevexpress.ini"));
    if (!QFileInfo::exists(fileName))
        return;
    try {
        cxLocalizer->LoadFromFile(fileName);
        cxLocalizer->SetLanguageIndex(1);
        cxLocalizer->SetActive(true);
    } catch (const Exception& e) {
        Application->ShowException(e);
    }
}

// Sets up the server session of a connection the library opened itself; an attached handle
// comes with the session its owner set up. The first failing statement stops the rest and
// reaches whoever caused the connection to open.
void TDataModule_Library::Database1AfterConnect(TDatabase* database) {
    DataBaseQuery query;
    query.Exec(QStringLiteral("SET ROLE TALIX_USER IDENTIFIED BY ") +
               configuration::quotedSecret(configuration::kRolePassword));
    query.Exec(QStringLiteral("BEGIN TALIX.SET_NLS_PARAMETERS; END;"));
    query.ExecSetEmpresa(CompanyOf(database->ParamValue(QStringLiteral("DEFAULT COMPANY"))));
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) { DataBaseQuery().ExecSetEmpresa(codigo_empresa); }
