#pragma once

#include "platform/dataset/TDatabase.h"
#include "platform/dataset/db/Connection.h"

#include <QTemporaryDir>
#include <QVariant>
#include <memory>

// The database the temperature screens' tests run on: a new ERP database in a temporary
// folder, attached to "Data_Base" as the host's session is, the session user QUALIDADE
// working for company 1. Its rows (dates relative to the server's today, D):
//
//   companies (QUALIDADE may work with 1, 2 and 3; 3 has no parameters, 4 is not permitted)
//     1 FRIGORIFICO SERRA AZUL     chilled 0..7, frozen MI -18..-12, ME -25..-18, every 30 days
//     2 TRANSPORTES RIO CLARO      chilled 4,5..0,5 (stored high..low), MI -12..-18,5,
//                                  ME -22..empty, every 20 days
//   vehicles  101 ABC1D23 CARRETA FRIGORIFICA   102 DEF-4G56 TRUCK BAU
//             103 GHI7J89 SEMI REBOQUE BAU       104 JKL0M12 TOCO (inactive)
//   carriers  1 TRANSLOG FRIO LTDA, 2 RODOVIARIO BOM JESUS
//   drivers   501 JOAO DA SILVA (active), 502 PEDRO SOUZA (dismissed)
//
//   check company vehicle date  carrier driver                       vehicle temperature
//     1      1      101    D-40     1     501                              5
//     2      1      102    D-25     2     typed "MOTORISTA AVULSO"       -15
//     3      1      101    D-10     1     501                            -20
//     4      2      103    D-5      2     502                              2
//     5      1      103    D-2      1     501                              9
//     6      2      101    D-1      2     501                              3
//
// So company 1 lists checks 5, 3, 2, 1 in all, and 5, 2 as the latest per vehicle (the
// latest check of vehicle 101 belongs to company 2). The sequence goes on from 7.
//
// The database is an embedded one; with TALIX_TEST_ENGINE=server in the environment it is
// a new database on the shared server (a PostgreSQL server the test binary starts), so the
// same tests show the screens work the same on both.
class TemperatureDatabase {
public:
    TemperatureDatabase();
    ~TemperatureDatabase();

    db::Connection& engine() { return *engine_; }
    static bool onServer();

    // Runs a script: statements end with ';', a PL/SQL block with '/' on its own line.
    void runScript(const QString& script);
    // Makes every write of a check fail with the on-line accounting's error while a row
    // stands in TALIX_FIS.INCONSISTENCIA_PENDENTE, as the demo database does.
    void stageAccountingFailures();
    TDatabase& database() { return *database_; }

    // Runs a statement on the engine directly.
    void exec(const QString& sql, const QVariantMap& binds = {});
    // Reads one value (first column of the first row; null when there is none).
    QVariant value(const QString& sql, const QVariantMap& binds = {});

    // The session's current company, as the ERP sets it.
    void setCurrentCompany(int company);
    // The stored checks' numbers, ascending.
    QList<int> checkNumbers();

private:
    std::unique_ptr<db::Statement> run(const QString& sql, const QVariantMap& binds);

    QTemporaryDir dir_;
    std::unique_ptr<db::Connection> engine_;
    std::unique_ptr<TDatabase> database_;
};
