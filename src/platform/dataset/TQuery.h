#pragma once

#include "SqlText.h"
#include "TDataSet.h"
#include "TParams.h"
#include "TSQLStrings.h"

#include <QPointer>
#include <memory>

class TDatabase;
class TUpdateSQL;

// A dataset over one SQL statement, run on the database its DatabaseName names.
//
// Writing the SQL, in any way, closes the query and reads the parameter list again from
// the text; parameters whose names remain keep their values. Each parameter is bound by
// name; a parameter without a value binds NULL.
class TQuery : public TDataSet {
    Q_OBJECT

public:
    explicit TQuery(QObject* owner = nullptr);
    ~TQuery() override;

    TSQLStrings& SQL() { return sql_; }
    const TSQLStrings& SQL() const { return sql_; }
    // The text the server receives.
    const QString& Text() const { return parsed_.serverText; }

    TParams& Params() { return params_; }
    const TParams& Params() const { return params_; }
    int ParamCount() const { return params_.Count(); }
    TParam& ParamByName(const QString& name) { return params_.ParamByName(name); }

    const QString& DatabaseName() const { return databaseName_; }
    void setDatabaseName(const QString& name) { databaseName_ = name; }
    // The database the query runs on while open; otherwise the one its name finds, if any.
    TDatabase* Database() const;

    // Runs a statement that returns no rows (DML, DDL, a PL/SQL block).
    void ExecSQL();
    qint64 RowsAffected() const { return rowsAffected_; }

    // The statements that write the query's changes to the server. A query with an update
    // object accepts changes even without cached updates, and then applies each Post and
    // Delete at once.
    TUpdateSQL* UpdateObject() const;
    void setUpdateObject(TUpdateSQL* updateObject);
    bool CanModify() const override;

protected:
    QList<db::Column> OpenCursor() override;
    bool FetchRow(QList<QVariant>& values) override;
    void CloseCursor() override;
    void ApplyRowUpdate(TUpdateKind kind) override;

private:
    void sqlChanged();
    std::unique_ptr<db::Statement> execute(TDatabase& database) const;

    TSQLStrings sql_;
    ParsedSql parsed_;
    TParams params_;
    QString databaseName_;
    QPointer<TDatabase> database_;
    std::unique_ptr<db::Statement> statement_;
    qint64 rowsAffected_ = 0;
    QPointer<TUpdateSQL> updateObject_;
};
