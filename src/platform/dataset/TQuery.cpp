#include "TQuery.h"

#include "TDatabase.h"
#include "TSession.h"
#include "TUpdateSQL.h"
#include "platform/core/Exception.h"

TQuery::TQuery(QObject* owner) : TDataSet(owner) {
    sql_.OnChange = [this] { sqlChanged(); };
}

TQuery::~TQuery() {
    Destroying();
    if (updateObject_) updateObject_->setDataSet(nullptr);
}

void TQuery::sqlChanged() {
    Close();
    parsed_ = ParseSql(sql_.Text());
    params_.Rebuild(parsed_.paramNames);
}

TDatabase* TQuery::Database() const { return database_ ? database_.data() : Session()->FindDatabase(databaseName_); }

std::unique_ptr<db::Statement> TQuery::execute(TDatabase& database) const {
    std::unique_ptr<db::Statement> statement = database.Handle()->prepare(parsed_.serverText);
    for (int i = 0; i < params_.Count(); ++i) statement->bind(params_[i].Name(), params_[i].Value());
    statement->execute();
    return statement;
}

void TQuery::ExecSQL() {
    TDatabase* database = Session()->OpenDatabase(databaseName_);
    rowsAffected_ = execute(*database)->rowsAffected();
}

QList<db::Column> TQuery::OpenCursor() {
    TDatabase* database = Session()->OpenDatabase(databaseName_);
    std::unique_ptr<db::Statement> statement = execute(*database);
    if (statement->columnCount() == 0)
        throw EDatabaseError(QStringLiteral("The statement returns no rows to open; run it with ExecSQL"));
    QList<db::Column> columns;
    for (int i = 0; i < statement->columnCount(); ++i) columns.append(statement->column(i));
    statement_ = std::move(statement);
    database_ = database;
    database->AttachDataSet(this);
    return columns;
}

bool TQuery::FetchRow(QList<QVariant>& values) {
    if (!statement_) return false;
    if (!statement_->next()) {
        statement_.reset();  // the whole result is read: give the server its cursor back
        return false;
    }
    values.resize(statement_->columnCount());
    for (int i = 0; i < values.size(); ++i) values[i] = statement_->value(i);
    return true;
}

void TQuery::CloseCursor() {
    statement_.reset();
    if (database_) database_->DetachDataSet(this);
    database_ = nullptr;
}

TUpdateSQL* TQuery::UpdateObject() const { return updateObject_; }

void TQuery::setUpdateObject(TUpdateSQL* updateObject) {
    if (updateObject_) updateObject_->setDataSet(nullptr);
    updateObject_ = updateObject;
    if (updateObject_) updateObject_->setDataSet(this);
}

bool TQuery::CanModify() const { return CachedUpdates() || updateObject_; }

void TQuery::ApplyRowUpdate(TUpdateKind kind) {
    if (updateObject_)
        updateObject_->Apply(kind);
    else
        TDataSet::ApplyRowUpdate(kind);
}
