#pragma once

#include "erpdb/engine/EmbeddedConnection.h"
#include "platform/dataset/TDatabase.h"

#include <QTemporaryDir>
#include <QVariant>
#include <memory>

// The database the form tests run on: a new ERP database in a temporary folder, attached
// to "Data_Base" as the host's session is, with the session user FORMS. Besides the ERP
// schema it holds a small vehicle table of its own, TALIX.DEMO_VEICULO (CODIGO, PLACA,
// DESCRICAO, CAPACIDADE, DATA_CADASTRO, OBSERVACAO), seeded with three rows (1 ABC1D23,
// 2 DEF4G56, 3 HIJ7K89), and a trip table TALIX.DEMO_VIAGEM whose row for vehicle 3 keeps
// that vehicle from being deleted (ORA-02292).
class FormsDatabase {
public:
    FormsDatabase();
    ~FormsDatabase();

    erpdb::EmbeddedConnection& engine() { return *engine_; }
    TDatabase& database() { return *database_; }

    // Runs a statement on the engine directly.
    void exec(const QString& sql, const QVariantMap& binds = {});
    // Reads one value (first column of the first row; null when there is none).
    QVariant value(const QString& sql, const QVariantMap& binds = {});

    // The session user's permission flags as the server stores them: 1 denies, anything
    // else (0, 2, null) permits.
    void setPermissions(const QVariant& noInsert, const QVariant& noUpdate, const QVariant& noDelete);
    // Replaces the vehicles by `count` generated ones (codes 1..count), in one transaction.
    void fillVehicles(int count);

    static const QString VehicleQuery;           // the browse query over the vehicles
    static const QStringList VehicleUpdateSql;   // insert, modify, delete statements

private:
    std::unique_ptr<db::Statement> run(const QString& sql, const QVariantMap& binds);

    QTemporaryDir dir_;
    std::unique_ptr<erpdb::EmbeddedConnection> engine_;
    std::unique_ptr<TDatabase> database_;
};
