#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>

// The driver interface under the query layer. The embedded engine implements it; a
// client of a real server can implement it later without any change above this layer.
//
// Values travel as QVariant:
//   null QVariant        SQL NULL
//   qlonglong / double   NUMBER
//   QString              VARCHAR2, CHAR, CLOB
//   QByteArray           BLOB
//   QDateTime            DATE, as a wall-clock time without a zone, carried with
//                        Qt::UTC so that no local daylight-saving gap can make it invalid.
// Every failure is raised as EDatabaseError with the server's own text.
namespace db {

enum class ColumnType { Unknown, Number, Text, Date, Clob, Blob };

struct Column {
    QString name;  // as the server reports it (upper case for unquoted identifiers)
    ColumnType type = ColumnType::Unknown;
    int size = 0;  // declared text width in characters, 0 when unknown
};

// One prepared statement. For a query, execute() positions before the first row and
// next() walks the rows; rows are read on demand, so a large result is never held whole.
class Statement {
public:
    virtual ~Statement() = default;

    // Binds a value to every occurrence of :name (compared without case; "1" binds :1).
    // A name the statement does not use is ignored.
    virtual void bind(const QString& name, const QVariant& value) = 0;
    virtual void execute() = 0;

    virtual int columnCount() const = 0;
    virtual Column column(int index) const = 0;
    virtual bool next() = 0;
    virtual QVariant value(int index) const = 0;

    // Rows written by the last execute() of an INSERT, UPDATE or DELETE.
    virtual qint64 rowsAffected() const = 0;
};

class Connection {
public:
    virtual ~Connection() = default;

    // The text is the server's dialect with binds written :name; a doubled colon has
    // already been turned into one by the caller.
    virtual std::unique_ptr<Statement> prepare(const QString& sql) = 0;

    virtual void startTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;
};

// Runs a statement with these binds (by name) to its end: the rows of a query, a procedure
// call or a block are read and dropped. For the engines' set-up steps, tools and fixtures,
// which run whole statements below the query layer.
void execute(Connection& connection, const QString& sql, const QVariantMap& binds = {});
// The first column of a query's first row; null when it has none.
QVariant scalar(Connection& connection, const QString& sql, const QVariantMap& binds = {});

// Opens a connection from a parameter list of "NAME=value" lines. Drivers register
// under a name (the database's DriverName, compared without case).
using Driver = std::function<std::unique_ptr<Connection>(const QStringList& params)>;
void registerDriver(const QString& name, Driver driver);
// The value of the first "NAME=value" line whose name matches without case; null when none.
QString parameterValue(const QStringList& params, const QString& name);
void unregisterDriver(const QString& name);
std::unique_ptr<Connection> openConnection(const QString& driverName, const QStringList& params);

}  // namespace db
