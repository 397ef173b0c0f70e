#include "PostgresConnection.h"

#include "NamedBinds.h"
#include "ServerErrors.h"
#include "ServerValues.h"
#include "erpdb/engine/OracleErrors.h"
#include "platform/core/Exception.h"

#include <QHash>
#include <libpq-fe.h>

#include <deque>
#include <utility>
#include <vector>

namespace erpdb::postgres {
namespace {

[[noreturn]] void raise(const QString& oracleText) { throw EDatabaseError(oracleText, oracleErrorCode(oracleText)); }

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

QString field(const PGresult* result, int code) { return QString::fromUtf8(PQresultErrorField(result, code)); }

// The error of a failed result, or of the connection when the server sent none.
ServerError serverErrorOf(PGconn* connection, const PGresult* result) {
    ServerError error;
    if (result) {
        error.sqlState = field(result, PG_DIAG_SQLSTATE);
        error.message = field(result, PG_DIAG_MESSAGE_PRIMARY);
        error.schema = field(result, PG_DIAG_SCHEMA_NAME);
        error.table = field(result, PG_DIAG_TABLE_NAME);
        error.column = field(result, PG_DIAG_COLUMN_NAME);
        error.constraint = field(result, PG_DIAG_CONSTRAINT_NAME);
    }
    if (error.message.isEmpty()) error.message = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
    // 57P0x: the server is shutting down or was shut down under the session.
    error.connectionLost = PQstatus(connection) == CONNECTION_BAD || error.sqlState.startsWith(QLatin1String("57P0"));
    return error;
}

bool failed(const PGresult* result) {
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_FATAL_ERROR || status == PGRES_BAD_RESPONSE || status == PGRES_NONFATAL_ERROR;
}

}  // namespace

// A statement whose rows stream in one at a time. While its rows arrive it holds the
// connection's line; when another statement needs the line first, it reads the rest of its
// rows into memory (bufferRest) and gives the line up.
class PostgresStatement final : public db::Statement {
public:
    PostgresStatement(PostgresConnection& connection, const QString& sql)
        : connection_(connection), binds_(numberedBinds(sql)) {}

    ~PostgresStatement() override {
        try {
            abandonRows();
        } catch (...) {  // a lost server while giving up rows nobody reads is no error
        }
    }

    void bind(const QString& name, const QVariant& value) override { values_.insert(name.toUpper(), value); }

    void execute() override {
        abandonRows();
        std::vector<ServerParameter> parameters;
        for (const QString& name : binds_.names) {
            const auto it = values_.constFind(name);
            if (it == values_.constEnd()) raise(QStringLiteral("ORA-01008: not all variables bound"));
            parameters.push_back(serverParameterOf(*it));
        }
        connection_.takeLine(this);
        savepoint_ = connection_.inTransaction_;
        if (savepoint_) runOnLine("SAVEPOINT talix_statement");
        streaming_ = true;
        send(parameters);
        Result first = nextResult();
        rowsAffected_ = 0;
        columns_.clear();
        types_.clear();
        if (PQresultStatus(first.get()) == PGRES_COMMAND_OK) {
            rowsAffected_ = QByteArray(PQcmdTuples(first.get())).toLongLong();
            endStream(true);
            return;
        }
        describe(first.get());
        if (PQresultStatus(first.get()) == PGRES_SINGLE_TUPLE) pending_.push_back(std::move(first));
        else endStream(true);
    }

    int columnCount() const override { return int(columns_.size()); }
    db::Column column(int index) const override { return columns_.at(size_t(index)); }

    bool next() override {
        current_.reset();
        if (!pending_.empty()) {
            current_ = std::move(pending_.front());
            pending_.pop_front();
            return true;
        }
        if (!deferredError_.isEmpty()) raise(std::exchange(deferredError_, QString()));
        if (!streaming_) return false;
        Result row = nextResult();
        if (PQresultStatus(row.get()) == PGRES_SINGLE_TUPLE) {
            current_ = std::move(row);
            return true;
        }
        endStream(true);
        return false;
    }

    QVariant value(int index) const override {
        if (!current_ || PQgetisnull(current_.get(), 0, index)) return {};
        return valueOf(types_.at(size_t(index)), PQgetvalue(current_.get(), 0, index), PQgetlength(current_.get(), 0, index));
    }

    qint64 rowsAffected() const override { return rowsAffected_; }

    // Reads the rows still on their way into memory, so that another statement can use the
    // line; an error among them is raised when next() reaches it.
    void bufferRest() {
        try {
            while (streaming_) {
                Result row = nextResult();
                if (PQresultStatus(row.get()) != PGRES_SINGLE_TUPLE) endStream(true);
                else pending_.push_back(std::move(row));
            }
        } catch (const EDatabaseError& error) {
            deferredError_ = error.Message();
        }
    }

private:
    void send(const std::vector<ServerParameter>& parameters) {
        std::vector<Oid> types;
        std::vector<const char*> values;
        std::vector<int> lengths;
        std::vector<int> formats;
        for (const ServerParameter& parameter : parameters) {
            types.push_back(parameter.type);
            values.push_back(parameter.null ? nullptr : parameter.bytes.constData());
            lengths.push_back(int(parameter.bytes.size()));
            formats.push_back(parameter.binary ? 1 : 0);
        }
        const QByteArray text = binds_.text.toUtf8();
        if (!PQsendQueryParams(connection_.connection_, text.constData(), int(parameters.size()), types.data(), values.data(),
                               lengths.data(), formats.data(), 0))
            fail(nullptr);
        PQsetSingleRowMode(connection_.connection_);
    }

    // The next result of the running statement; a failure ends the statement and is raised.
    Result nextResult() {
        Result result(PQgetResult(connection_.connection_));
        if (!result || failed(result.get())) fail(std::move(result));
        return result;
    }

    [[noreturn]] void fail(Result result) {
        ServerError error = serverErrorOf(connection_.connection_, result.get());
        error.verb = statementVerb(binds_.text);
        result.reset();
        endStream(false);
        raise(oracleTextOf(error));
    }

    // Reads what is left of the statement's answer and, inside a transaction, keeps or
    // undoes its work.
    void endStream(bool succeeded) {
        while (Result rest{PQgetResult(connection_.connection_)}) {
            if (failed(rest.get())) succeeded = false;
        }
        streaming_ = false;
        connection_.releaseLine(this);
        if (!savepoint_) return;
        savepoint_ = false;
        if (PQstatus(connection_.connection_) == CONNECTION_BAD) return;
        if (!succeeded) runOnLine("ROLLBACK TO SAVEPOINT talix_statement");
        runOnLine("RELEASE SAVEPOINT talix_statement");
    }

    // Stops rows nobody will read: the server is asked to cancel and the rest is dropped.
    void abandonRows() {
        pending_.clear();
        current_.reset();
        deferredError_.clear();
        if (!streaming_) return;
        if (PGcancel* cancel = PQgetCancel(connection_.connection_)) {
            char reason[256];
            PQcancel(cancel, reason, int(sizeof reason));
            PQfreeCancel(cancel);
        }
        endStream(true);  // a cancelled query changed nothing worth undoing
    }

    void runOnLine(const char* command) {
        Result result(PQexec(connection_.connection_, command));
        if (!result || failed(result.get())) raise(oracleTextOf(serverErrorOf(connection_.connection_, result.get())));
    }

    void describe(const PGresult* result) {
        for (int i = 0, count = PQnfields(result); i < count; ++i) {
            columns_.push_back(columnOf(result, i));
            types_.push_back(PQftype(result, i));
        }
    }

    PostgresConnection& connection_;
    const NumberedBinds binds_;
    QHash<QString, QVariant> values_;
    std::vector<db::Column> columns_;
    std::vector<Oid> types_;
    std::deque<Result> pending_;  // rows that arrived before next() asked for them
    Result current_;
    QString deferredError_;
    bool streaming_ = false;
    bool savepoint_ = false;
    qint64 rowsAffected_ = 0;
};

std::unique_ptr<PostgresConnection> PostgresConnection::open(const QString& conninfo, const QString& user, const QString& password) {
    const QByteArray info = conninfo.toUtf8(), userName = user.toUtf8(), secret = password.toUtf8();
    std::vector<const char*> keys{"dbname", "client_encoding", "application_name"};
    std::vector<const char*> values{info.constData(), "UTF8", "talix"};
    if (!user.isEmpty()) {
        keys.push_back("user");
        values.push_back(userName.constData());
    }
    if (!password.isEmpty()) {
        keys.push_back("password");
        values.push_back(secret.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn* connection = PQconnectdbParams(keys.data(), values.data(), 1);
    if (PQstatus(connection) != CONNECTION_OK) {
        // libpq's reason names the host and the user, never the password.
        const QString reason = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
        const bool refused = PQconnectionNeedsPassword(connection) || reason.contains(QLatin1String("authentication failed")) ||
                             reason.contains(QLatin1String("role \""));
        PQfinish(connection);
        if (refused) raise(logonDeniedText());
        raise(QStringLiteral("ORA-12541: cannot connect to the database server: %1").arg(reason));
    }
    return std::unique_ptr<PostgresConnection>(new PostgresConnection(connection));
}

PostgresConnection::PostgresConnection(PGconn* connection) : connection_(connection) {
    // The server's notices ("table does not exist, skipping") are no errors and no output.
    PQsetNoticeProcessor(connection_, [](void*, const char*) {}, nullptr);
}

PostgresConnection::~PostgresConnection() { PQfinish(connection_); }

std::unique_ptr<db::Statement> PostgresConnection::prepare(const QString& sql) {
    return std::make_unique<PostgresStatement>(*this, sql);
}

void PostgresConnection::startTransaction() {
    run("BEGIN");
    inTransaction_ = true;
}

void PostgresConnection::commit() {
    inTransaction_ = false;
    run("COMMIT");
}

void PostgresConnection::rollback() {
    inTransaction_ = false;
    run("ROLLBACK");
}

void PostgresConnection::takeLine(PostgresStatement* reader) {
    if (reader_ && reader_ != reader) reader_->bufferRest();
    reader_ = reader;
}

void PostgresConnection::releaseLine(PostgresStatement* reader) {
    if (reader_ == reader) reader_ = nullptr;
}

void PostgresConnection::run(const char* command) {
    takeLine(nullptr);
    Result result(PQexec(connection_, command));
    if (!result || failed(result.get())) raise(oracleTextOf(serverErrorOf(connection_, result.get())));
}

}  // namespace erpdb::postgres
