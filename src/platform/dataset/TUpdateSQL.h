#pragma once

#include "DataSetTypes.h"
#include "TSQLStrings.h"

#include <QObject>
#include <QPointer>
#include <array>
#include <memory>

class TQuery;

// The insert, modify and delete statements that write a query's changed records. Their
// parameters are named after the query's fields: ":FIELD" binds the record's current
// value, ":OLD_FIELD" the value as read from the server (names compared without case).
//
// A statement made only of comments is skipped without reaching the server: such update
// objects exist to let a cached query hold changes that are never written anywhere.
class TUpdateSQL : public QObject {
    Q_OBJECT

public:
    explicit TUpdateSQL(QObject* owner = nullptr);
    ~TUpdateSQL() override;

    TSQLStrings& InsertSQL() { return SQL(ukInsert); }
    TSQLStrings& ModifySQL() { return SQL(ukModify); }
    TSQLStrings& DeleteSQL() { return SQL(ukDelete); }
    TSQLStrings& SQL(TUpdateKind kind);

    // The query whose records are written; set by TQuery::setUpdateObject.
    TQuery* DataSet() const { return dataSet_; }
    void setDataSet(TQuery* dataSet) { dataSet_ = dataSet; }

    // Runs the statement of `kind` for the query's active record on the query's database.
    // Raises EDatabaseError when the server refuses it, when a parameter names no field,
    // and when the statement touched no row (the record is gone or was changed meanwhile).
    void Apply(TUpdateKind kind);

private:
    QVariant valueFor(const QString& paramName) const;

    std::array<std::unique_ptr<TQuery>, 3> statements_;
    QPointer<TQuery> dataSet_;
};
