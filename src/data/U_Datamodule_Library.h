#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>

class TDatabase;
class TcxLocalizer;
class TsiLangDispatcher;

// The library's one non-visual module: the database connection every query reaches by
// the name "Data_Base", the language switch of every screen, and the translations of the
// grids' and editors' own texts. Screens find its parts by object name.
class TDataModule_Library : public QObject {
    Q_OBJECT

public:
    // Loads the translations from "traducaodevexpress.ini" in localizerFolder, the folder of
    // the host's executable unless a test names another.
    explicit TDataModule_Library(QObject* owner = nullptr,
                                 const QString& localizerFolder = QCoreApplication::applicationDirPath());
    ~TDataModule_Library() override;

    TsiLangDispatcher* siLangDispatcher_Main;
    TDatabase* Database1;
    TcxLocalizer* cxLocalizer;

    // Makes codigo_empresa the current company of the database session.
    void SetEmpresa(double codigo_empresa);

private:
    void DataModuleCreate(const QString& localizerFolder);
    void Database1AfterConnect(TDatabase* database);
};

// The query-layer driver of a database named by SERVER NAME: "POSTGRESQL" for the shared
// server's address (postgresql://...), else "ORACLE", the embedded database's file.
QString DatabaseDriverFor(const QString& serverName);

// The library-wide instance, alive from the library's load to LibExit.
extern TDataModule_Library* DataModule_Library;
