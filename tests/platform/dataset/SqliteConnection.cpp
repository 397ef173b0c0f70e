#include "SqliteConnection.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exception.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace {

[[noreturn]] void fail(sqlite3* db) { throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(db))); }

db::Column describe(sqlite3_stmt* statement, int index) {
    db::Column column;
    column.name = QString::fromUtf8(sqlite3_column_name(statement, index));
    const QString declared = QString::fromUtf8(sqlite3_column_decltype(statement, index)).toUpper();
    static const QRegularExpression text(QStringLiteral("^(VARCHAR2|CHAR)\\s*\\((\\d+)\\)"));
    if (const auto match = text.match(declared); match.hasMatch()) {
        column.type = db::ColumnType::Text;
        column.size = match.captured(2).toInt();
    } else if (declared.startsWith(u"NUMBER")) {
        column.type = db::ColumnType::Number;
    } else if (declared == u"DATE") {
        column.type = db::ColumnType::Date;
    } else if (declared == u"CLOB") {
        column.type = db::ColumnType::Clob;
    } else if (declared == u"BLOB") {
        column.type = db::ColumnType::Blob;
    }
    return column;
}

}  // namespace

class SqliteStatement : public db::Statement {
public:
    SqliteStatement(SqliteConnection& connection, const QString& sql) : connection_(connection) {
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(connection_.db_, utf8.constData(), int(utf8.size()), &statement_, nullptr) != SQLITE_OK)
            fail(connection_.db_);
        for (int i = 0; i < sqlite3_column_count(statement_); ++i) columns_.append(describe(statement_, i));
    }
    ~SqliteStatement() override { sqlite3_finalize(statement_); }

    void bind(const QString& name, const QVariant& value) override {
        // SQLite binds only to a statement at its start; earlier values stay bound.
        sqlite3_reset(statement_);
        pending_ = false;
        // SQLite matches names with case and keeps the colon; the interface does neither.
        for (int i = 1; i <= sqlite3_bind_parameter_count(statement_); ++i) {
            const QString bindName = QString::fromUtf8(sqlite3_bind_parameter_name(statement_, i)).mid(1);
            if (bindName.compare(name, Qt::CaseInsensitive) == 0) bindOne(i, value);
        }
    }

    void execute() override {
        sqlite3_reset(statement_);
        first_ = true;
        pending_ = step();
        if (columns_.isEmpty()) {
            while (pending_) pending_ = step();
            rowsAffected_ = sqlite3_changes(connection_.db_);
        }
    }

    int columnCount() const override { return int(columns_.size()); }
    db::Column column(int index) const override { return columns_.at(index); }

    bool next() override {
        if (!pending_) return false;
        if (!first_) pending_ = step();
        first_ = false;
        if (pending_) ++connection_.rowsRead_;
        return pending_;
    }

    QVariant value(int index) const override {
        switch (sqlite3_column_type(statement_, index)) {
        case SQLITE_NULL:
            return QVariant();
        case SQLITE_INTEGER:
            if (columns_[index].type == db::ColumnType::Date)
                return datetime::toQDateTime(double(sqlite3_column_int64(statement_, index)));
            return qlonglong(sqlite3_column_int64(statement_, index));
        case SQLITE_FLOAT:
            if (columns_[index].type == db::ColumnType::Date)
                return datetime::toQDateTime(sqlite3_column_double(statement_, index));
            return sqlite3_column_double(statement_, index);
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement_, index)),
                              sqlite3_column_bytes(statement_, index));
        default:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement_, index)));
        }
    }

    qint64 rowsAffected() const override { return rowsAffected_; }

private:
    bool step() {
        const int rc = sqlite3_step(statement_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            pending_ = false;
            fail(connection_.db_);
        }
        return rc == SQLITE_ROW;
    }

    void bindOne(int index, const QVariant& value) {
        int rc = SQLITE_OK;
        if (!value.isValid() || value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty())) {
            rc = sqlite3_bind_null(statement_, index);
        } else if (value.typeId() == QMetaType::QDateTime) {
            rc = sqlite3_bind_double(statement_, index, datetime::fromQDateTime(value.toDateTime()));
        } else if (value.typeId() == QMetaType::Double) {
            rc = sqlite3_bind_double(statement_, index, value.toDouble());
        } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
            rc = sqlite3_bind_int64(statement_, index, value.toLongLong());
        } else if (value.typeId() == QMetaType::QByteArray) {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob(statement_, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        } else {
            const QByteArray utf8 = value.toString().toUtf8();
            rc = sqlite3_bind_text(statement_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) fail(connection_.db_);
    }

    SqliteConnection& connection_;
    sqlite3_stmt* statement_ = nullptr;
    QList<db::Column> columns_;
    bool pending_ = false;  // a row is waiting to be handed out by next()
    bool first_ = true;
    qint64 rowsAffected_ = 0;
};

SqliteConnection::SqliteConnection(const QString& path) {
    if (sqlite3_open(path.toUtf8().constData(), &db_) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_close(db_);
        throw EDatabaseError(message);
    }
}

SqliteConnection::~SqliteConnection() { sqlite3_close(db_); }

std::unique_ptr<db::Statement> SqliteConnection::prepare(const QString& sql) {
    prepared_.append(sql);
    return std::make_unique<SqliteStatement>(*this, sql);
}

void SqliteConnection::startTransaction() { exec(QStringLiteral("BEGIN")); }

void SqliteConnection::commit() { exec(QStringLiteral("COMMIT")); }

void SqliteConnection::rollback() { exec(QStringLiteral("ROLLBACK")); }

bool SqliteConnection::inTransaction() const { return !sqlite3_get_autocommit(db_); }

void SqliteConnection::exec(const QString& sql) {
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) fail(db_);
}
