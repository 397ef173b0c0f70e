/*
 * Runs Oracle SQL on a PostgreSQL session by translating each statement when it executes and
 * sending the resulting native statements through one PostgresConnection. A statement collects its
 * bound values, derives their kinds, asks the translator for a translation and then branches on
 * its kind: a query stays open to be read row by row, while changes and DDL run to their end
 * inside a transaction or savepoint. Statements share the connection's catalogue and translator,
 * so DDL run by one affects how later ones are translated. Transaction state lives in the native
 * session alone, so translated and native work join the same transaction.
 */
#include "ServerConnection.h"

#include "PostgresConnection.h"
#include "ServerCatalogue.h"
#include "erpdb/engine/OracleErrors.h"
#include "erpdb/engine/ResultColumns.h"
#include "erpdb/sql/PostgresPrinter.h"
#include "erpdb/sql/Translator.h"
#include "platform/core/Configuration.h"
#include "platform/core/Exception.h"

#include <QTimeZone>
#include <QUrl>
#include <QUrlQuery>

namespace erpdb::postgres {
namespace {

using sql::OracleType;
using sql::StatementKind;

[[noreturn]] void raise(const QString& oracleText) { throw EDatabaseError(oracleText, oracleErrorCode(oracleText)); }

// The kind of value bound: Oracle binds NULL and the empty text as a VARCHAR2.
OracleType::Kind bindKindOf(const QVariant& value) {
    if (value.isNull()) return OracleType::Varchar2;
    switch (value.typeId()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate: return OracleType::Date;
    // Empty bytes count as NULL, as serverParameterOf also treats them, so they take the kind of a
    // NULL rather than Blob.
    case QMetaType::QByteArray: return value.toByteArray().isEmpty() ? OracleType::Varchar2 : OracleType::Blob;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: return OracleType::Number;
    default: return OracleType::Varchar2;
    }
}

}  // namespace

// One prepared Oracle statement. It is translated when it runs, as the translation
// depends on the kinds of the values bound; values bound by name stay until bound again.
class ServerConnection::Statement final : public db::Statement {
public:
    // Keeps a reference to the connection, which must outlive the statement. Nothing is translated
    // or sent here, so an error in the SQL shows only at execute().
    Statement(ServerConnection& connection, QString text) : connection_(connection), text_(std::move(text)) {}

    // Names are stored in upper case, so :id and :ID are one variable and the later value replaces
    // the earlier.
    void bind(const QString& name, const QVariant& value) override { values_[name.toUpper()] = value; }

    void execute() override {
        // Drops the previous run's result first: if translation or execution then throws, next()
        // answers false instead of continuing with old rows.
        current_.reset();
        rowsAffected_ = 0;
        sql::BindTypes kinds;
        for (auto it = values_.constBegin(); it != values_.constEnd(); ++it) kinds.insert(it.key(), bindKindOf(it.value()));
        // The shared pointer keeps this translation, and the columns read from it, alive even
        // after DDL clears the translator's cache.
        translation_ = connection_.translator_->translate(text_, kinds);
        switch (translation_->kind) {
        case StatementKind::Query: return startQuery();
        case StatementKind::Dml:
        case StatementKind::Block: return atomically([&] { runAll(); });
        case StatementKind::Ddl: return atomically([&] { runDdl(); });
        case StatementKind::SetRole: return connection_.enableRole(translation_->role, translation_->password);
        case StatementKind::TransactionControl:
            if (!connection_.inTransaction()) return;  // every statement committed on its own already
            return translation_->commit ? connection_.commit() : connection_.rollback();
        }
    }

    int columnCount() const override { return translation_ ? int(translation_->columns.size()) : 0; }
    // Needs an earlier execute(), as the columns come from the translation and not from the
    // server's result; columnCount() answers 0 until then.
    db::Column column(int index) const override { return resultColumnOf(translation_->columns.at(index)); }
    bool next() override { return current_ && translation_->kind == StatementKind::Query && current_->next(); }
    QVariant value(int index) const override { return current_ ? current_->value(index) : QVariant(); }
    qint64 rowsAffected() const override { return rowsAffected_; }

private:
    std::unique_ptr<db::Statement> prepareTarget(const sql::TargetStatement& target) {
        auto statement = connection_.native_->prepare(target.sql);
        // Looks up only the variables this target uses. A block may split into several targets,
        // each with its own subset, and a variable missing from the third is found only after the
        // first two ran; atomically() then undoes those.
        for (const QString& name : target.binds) {
            const auto it = values_.constFind(name);
            if (it == values_.constEnd()) raise(QStringLiteral("ORA-01008: not all variables bound"));
            statement->bind(name, *it);
        }
        return statement;
    }

    // Keeps the native statement in current_ after returning, because next() and value() read the
    // rows from it. Only the first target of the translation is run.
    void startQuery() {
        current_ = prepareTarget(translation_->statements.front());
        current_->execute();
    }

    void runAll() {
        for (const sql::TargetStatement& target : translation_->statements) {
            const auto statement = prepareTarget(target);
            statement->execute();
            while (statement->next()) {  // a procedure call answers a row of its own
            }
            // Adds up over all targets: a block whose two updates touch 3 and 2 rows reports 5.
            rowsAffected_ += statement->rowsAffected();
        }
    }

    // The order matters: the server's objects change first, then the catalogue records them within
    // the same transaction, and last the cached translations go, since they were made against the
    // previous catalogue. The targets run without bound values.
    void runDdl() {
        for (const sql::TargetStatement& target : translation_->statements) db::execute(*connection_.native_, target.sql);
        connection_.catalogue_->record(*translation_->ddl);
        connection_.translator_->clearCache();
    }

    // A statement, or a block, is all or nothing, also inside an open transaction.
    template <typename F>
    void atomically(F&& body) {
        PostgresConnection& native = *connection_.native_;
        // Decides who ends the transaction. With none open, this call starts one and commits it;
        // inside the caller's, it only sets a savepoint, so a failure undoes this statement and
        // leaves the caller's earlier work pending. PostgreSQL would otherwise refuse every
        // further command in that transaction after an error.
        const bool own = !native.inTransaction();
        if (own) native.startTransaction();
        else native.run("SAVEPOINT talix_block");
        try {
            body();
        } catch (...) {
            if (own) native.rollback();
            else native.run("ROLLBACK TO SAVEPOINT talix_block");
            throw;
        }
        if (own) native.commit();
        else native.run("RELEASE SAVEPOINT talix_block");
    }

    ServerConnection& connection_;
    const QString text_;
    QHash<QString, QVariant> values_;
    std::shared_ptr<const sql::Translation> translation_;
    std::unique_ptr<db::Statement> current_;
    qint64 rowsAffected_ = 0;
};

std::unique_ptr<ServerConnection> ServerConnection::open(const QString& conninfo, const QString& user, const QString& password,
                                                         qint64 clockOffsetSeconds) {
    // Oracle's user names are upper case unless quoted; the server's roles are lower case.
    auto native = PostgresConnection::open(conninfo, user == user.toUpper() ? user.toLower() : user, password);
    // The final false in each set_config makes the setting last for the session rather than the
    // current transaction. The offset is passed as text because set_config takes text values. The
    // two collapse limits let the planner reorder up to 16 joined items instead of PostgreSQL's
    // default of 8.
    db::execute(*native,
                QStringLiteral("SELECT set_config('TimeZone', :zone, false), set_config('talix.clock_offset', :offset, false),"
                               // the list query joins a dozen tables, written as one chain
                               " set_config('join_collapse_limit', '16', false), set_config('from_collapse_limit', '16', false)"),
                {{QStringLiteral("zone"), QString::fromUtf8(QTimeZone::systemTimeZoneId())},
                 {QStringLiteral("offset"), QString::number(clockOffsetSeconds)}});
    // Uses new directly because the constructor is private and std::make_unique could not call it.
    return std::unique_ptr<ServerConnection>(new ServerConnection(std::move(native)));
}

// Each member is built on the one before it: the catalogue reads through the native session and
// the translator consults the catalogue. The declaration order in the header must stay so, as it
// also makes destruction run the other way round.
ServerConnection::ServerConnection(std::unique_ptr<PostgresConnection> native)
    : native_(std::move(native)),
      catalogue_(std::make_unique<ServerCatalogue>(*native_)),
      translator_(std::make_unique<sql::Translator>(*catalogue_, std::make_unique<sql::PostgresPrinter>())) {
    // Must come before the first translated statement, as the catalogue answers the private
    // copies' names for temporary tables.
    catalogue_->openPrivateCopies();
}

// Defined here, where the member types are complete; the header only forward-declares them, and
// unique_ptr needs the full type to delete.
ServerConnection::~ServerConnection() = default;

std::unique_ptr<db::Statement> ServerConnection::prepare(const QString& sql) { return std::make_unique<Statement>(*this, sql); }

void ServerConnection::startTransaction() { native_->startTransaction(); }
void ServerConnection::commit() { native_->commit(); }
void ServerConnection::rollback() { native_->rollback(); }
bool ServerConnection::inTransaction() const { return native_->inTransaction(); }

db::Connection& ServerConnection::native() { return *native_; }

// Copies are opened after the reload so that temporary tables just read in get theirs, and the
// cache is cleared because its translations rest on the old catalogue.
void ServerConnection::reloadCatalogue() {
    catalogue_->reload();
    catalogue_->openPrivateCopies();
    translator_->clearCache();
}

bool ServerConnection::catalogueHolds(const QString& relation) const { return catalogue_->relation(relation).has_value(); }

// The server checks the role's password against its salted hash and enables the role for
// the session; the password travels only as a bound value.
void ServerConnection::enableRole(const QString& role, const QString& password) {
    // Runs on the native session, so the call is not translated. The schema is placed into the
    // text because an identifier cannot be a bound value.
    db::execute(*native_, QStringLiteral("SELECT %1.enable_role(:role, :password)").arg(QLatin1String(sql::kEngineSchema)),
                {{QStringLiteral("role"), role.toUpper()}, {QStringLiteral("password"), password}});
}

bool isServerAddress(const QString& setting) {
    return setting.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           setting.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

QString serverAddressProblem(const QString& address) {
    const QUrl url(address);
    // QUrl's own reason goes on to quote the whole address, password and all: only the reason.
    if (!url.isValid())
        return QStringLiteral("it is not a valid address: ") + url.errorString().section(QStringLiteral("; source was"), 0, 0);
    const QUrlQuery options(url);
    // Looks in both places a connection address can carry a password: before the host and among
    // the options after the question mark. An option that is present counts even when its value is
    // empty.
    if (!url.password().isEmpty() || options.hasQueryItem(QStringLiteral("password")) ||
        options.hasQueryItem(QStringLiteral("sslpassword")))
        return QStringLiteral("it holds a password, which belongs in the setting database/password (or TALIX_PASSWORD)");
    return {};
}

std::unique_ptr<ServerConnection> connectServer(const QStringList& params) {
    return ServerConnection::open(db::parameterValue(params, QStringLiteral("SERVER NAME")),
                                  db::parameterValue(params, QStringLiteral("USER NAME")),
                                  db::parameterValue(params, QStringLiteral("PASSWORD")),
                                  configuration::serverClockOffsetSeconds());
}

// Must run before a connection is requested under this driver name.
void registerServerDriver() { db::registerDriver(QStringLiteral("POSTGRESQL"), connectServer); }

}  // namespace erpdb::postgres
