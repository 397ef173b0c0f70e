#pragma once

#include "db/Connection.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class TDataSet;

// A named database connection that queries reach through the session by DatabaseName.
//
// It is connected in one of two ways. Attaching a handle (a connection someone else opened
// and keeps) makes it connected at once, without AfterConnect, and it never closes or
// deletes that handle. Open without a handle asks the driver named DriverName for a
// connection from Params, owns it, and then runs AfterConnect.
class TDatabase : public QObject {
    Q_OBJECT

public:
    using Event = std::function<void(TDatabase*)>;

    explicit TDatabase(QObject* owner = nullptr);
    ~TDatabase() override;

    const QString& DatabaseName() const { return databaseName_; }
    void setDatabaseName(const QString& name) { databaseName_ = name; }
    const QString& DriverName() const { return driverName_; }
    void setDriverName(const QString& name) { driverName_ = name; }
    // "NAME=value" lines handed to the driver.
    QStringList& Params() { return params_; }
    const QStringList& Params() const { return params_; }
    void setParams(const QStringList& params) { params_ = params; }
    // The value of the first line whose name matches without case; empty when none does.
    QString ParamValue(const QString& name) const;
    // Kept for the forms that set it; the query layer never asks anybody for a login.
    bool LoginPrompt() const { return loginPrompt_; }
    void setLoginPrompt(bool prompt) { loginPrompt_ = prompt; }

    // The connection in use, attached or own; null when not connected.
    db::Connection* Handle() const { return connection_; }
    // Closes the datasets and the current connection, then attaches `handle` (null detaches).
    void setHandle(db::Connection* handle);

    bool Connected() const { return connection_ != nullptr; }
    void setConnected(bool connected) { connected ? Open() : Close(); }
    void Open();
    // Closes every dataset attached to the database first.
    void Close();

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return connection_ && connection_->inTransaction(); }

    // The open datasets running on this database.
    const QList<TDataSet*>& DataSets() const { return dataSets_; }

    Event AfterConnect;

private:
    friend class TQuery;
    void AttachDataSet(TDataSet* dataSet);
    void DetachDataSet(TDataSet* dataSet);
    db::Connection& connection() const;

    QString databaseName_;
    QString driverName_;
    QStringList params_;
    bool loginPrompt_ = true;
    db::Connection* connection_ = nullptr;
    std::unique_ptr<db::Connection> ownConnection_;
    QList<TDataSet*> dataSets_;
};
