#include "TDatabase.h"

#include "TDataSet.h"
#include "TSession.h"
#include "platform/core/Exception.h"

TDatabase::TDatabase(QObject* owner) : QObject(owner) { Session()->databases_.append(this); }

TDatabase::~TDatabase() {
    Close();
    Session()->databases_.removeAll(this);
}

QString TDatabase::ParamValue(const QString& name) const { return db::parameterValue(params_, name); }

void TDatabase::setHandle(db::Connection* handle) {
    Close();
    connection_ = handle;
}

void TDatabase::Open() {
    if (Connected()) return;
    ownConnection_ = db::openConnection(driverName_, params_);
    connection_ = ownConnection_.get();
    // Connected before the event runs: the handler runs its own statements on this database.
    if (AfterConnect) AfterConnect(this);
}

void TDatabase::Close() {
    for (TDataSet* dataSet : QList(dataSets_)) dataSet->Close();
    connection_ = nullptr;
    ownConnection_.reset();
}

db::Connection& TDatabase::connection() const {
    if (!connection_) throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed database"));
    return *connection_;
}

void TDatabase::StartTransaction() { connection().startTransaction(); }

void TDatabase::Commit() { connection().commit(); }

void TDatabase::Rollback() { connection().rollback(); }

void TDatabase::AttachDataSet(TDataSet* dataSet) {
    if (!dataSets_.contains(dataSet)) dataSets_.append(dataSet);
}

void TDatabase::DetachDataSet(TDataSet* dataSet) { dataSets_.removeAll(dataSet); }
