// talix-sql: an Oracle-dialect SQL shell over the embedded database or the shared server.
#include "erpdb/engine/DatabaseFiles.h"
#include "erpdb/engine/DemoDatabase.h"
#include "erpdb/engine/EmbeddedConnection.h"
#include "erpdb/functions/Decimal.h"
#include "erpdb/postgres/ServerConnection.h"
#include "erpdb/postgres/ServerDatabase.h"
#include "erpdb/sql/ScriptSplitter.h"
#include "platform/core/Configuration.h"
#include "platform/core/Exception.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <new>
#include <optional>

namespace {

const char* const kHelp = R"(Usage: talix-sql [options] DB [SQL ...]
       talix-sql [options] DB -f FILE
       talix-sql --init [--checks N] DB

Runs Oracle SQL on the embedded database DB, or on the shared server when DB is its
address (postgresql://host:port/dbname), each statement in the order given (a
BEGIN ... END; block is one statement). A query prints a header line of column names
and its rows, tab-separated: NULL as an empty field, numbers in Oracle's default form
under the session's numeric settings, dates as DD/MM/YYYY HH24:MI:SS. Other statements
print nothing. Changes stay in one transaction until COMMIT or ROLLBACK; the end of the
statements commits. The first error prints its ORA text on standard error, rolls back what
was not committed and exits 1.

Options:
  -f FILE               run the script FILE: statements end with ';', a PL/SQL block
                        with '/' on a line of its own
  --init                create DB with the ERP schema and the demo data (refused when
                        DB exists; one started while another --init makes DB waits
                        for it and uses it); a server database must exist and be
                        empty of the ERP schema
  --checks N            with --init: the demo at scale in place of the demo's story,
                        20 companies, 5 000 vehicles and N generated checks over two
                        years (1 to 10 000 000), which the demo user may all work with
  --user NAME           session user (default: the configured account, TALIX_DEMO)
  --clock-offset SECS   the server clock runs SECS seconds ahead of this machine
  --help                this text

The account and role passwords are settings, never options: environment variables
TALIX_PASSWORD and TALIX_ROLE_PASSWORD, or the settings file (TALIX_SETTINGS, default
~/.config/talix/talix.ini). --init makes random ones there when none are set.

On the server, USER logs in with the password TALIX_PASSWORD (or database/password of
the settings file); the server checks it.

Exit status: 0 done; 2 wrong arguments (a DB path with a control character, or a
server address holding a password, included); 1 any other error, in one line.
)";

// More than any demo needs: a bound on what a typing slip can make.
constexpr int kMostGeneratedChecks = 10'000'000;

struct Options {
    QString database;
    QStringList statements;
    QString scriptFile;
    bool init = false;
    int generatedChecks = 0;  // --checks N: the demo at scale
    QString user;
    qint64 clockOffset = 0;
};

std::optional<Options> parse(const QStringList& arguments, QString& error) {
    Options options;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        auto next = [&]() -> QString {
            if (i + 1 >= arguments.size()) error = QStringLiteral("%1 needs a value").arg(a);
            return i + 1 < arguments.size() ? arguments[++i] : QString();
        };
        if (a == QLatin1String("-f")) options.scriptFile = next();
        else if (a == QLatin1String("--init")) options.init = true;
        else if (a == QLatin1String("--checks")) {
            bool ok = false;
            options.generatedChecks = next().toInt(&ok);
            if ((!ok || options.generatedChecks < 1 || options.generatedChecks > kMostGeneratedChecks) && error.isEmpty())
                error = QStringLiteral("--checks needs a number of checks from 1 to %1").arg(kMostGeneratedChecks);
        }
        else if (a == QLatin1String("--user")) options.user = next();
        else if (a == QLatin1String("--clock-offset")) {
            bool ok = false;
            options.clockOffset = next().toLongLong(&ok);
            if (!ok && error.isEmpty()) error = QStringLiteral("--clock-offset needs a number of seconds");
        } else if (options.database.isEmpty()) options.database = a;
        else options.statements << a;
        if (!error.isEmpty()) return std::nullopt;
    }
    if (options.database.isEmpty()) error = QStringLiteral("no database given (see --help)");
    else if (options.generatedChecks > 0 && !options.init) error = QStringLiteral("--checks goes with --init");
    else if (const QString problem = configuration::databasePathProblem(options.database); !problem.isEmpty())
        error = QStringLiteral("the database path cannot be used: ") + problem;
    else if (erpdb::postgres::isServerAddress(options.database)) {
        if (const QString problem = erpdb::postgres::serverAddressProblem(options.database); !problem.isEmpty())
            error = QStringLiteral("the server address cannot be used: ") + problem;
    }
    return error.isEmpty() ? std::optional<Options>(options) : std::nullopt;
}

// The database the tool talks to, and the session's decimal character, which decides how
// numbers print.
struct Database {
    std::unique_ptr<db::Connection> connection;
    std::function<QChar()> decimalSeparator;
};

QString cellText(const QVariant& value, QChar decimalSeparator) {
    if (value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::LongLong: return erpdb::defaultText(erpdb::decimalOf(qint64(value.toLongLong())), decimalSeparator);
    case QMetaType::Double: return erpdb::defaultText(erpdb::decimalOf(value.toDouble()), decimalSeparator);
    case QMetaType::QDateTime: return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::QByteArray: return QStringLiteral("(BLOB %1 bytes)").arg(value.toByteArray().size());
    default: return value.toString();
    }
}

void run(const Database& database, const QString& sql, QTextStream& out) {
    const auto statement = database.connection->prepare(sql);
    statement->execute();
    if (statement->columnCount() == 0) return;
    const QChar decimalSeparator = database.decimalSeparator();
    QStringList header;
    for (int i = 0; i < statement->columnCount(); ++i) header << statement->column(i).name;
    out << header.join(u'\t') << '\n';
    while (statement->next()) {
        QStringList row;
        for (int i = 0; i < statement->columnCount(); ++i) row << cellText(statement->value(i), decimalSeparator);
        out << row.join(u'\t') << '\n';
    }
    out.flush();
}

// As Oracle's own command-line tool does: the changes stay in one transaction until COMMIT or
// ROLLBACK, the end of the statements commits, and an error ends the run rolling back what
// was not committed.
void runInTransactions(const Database& database, const QStringList& statements, QTextStream& out) {
    db::Connection& connection = *database.connection;
    try {
        for (const QString& sql : statements) {
            if (!connection.inTransaction())
                connection.startTransaction();
            run(database, sql, out);
        }
        if (connection.inTransaction())
            connection.commit();
    } catch (...) {
        if (connection.inTransaction())
            ErrorTextOf([&] { connection.rollback(); });  // the first error is the one told
        throw;
    }
}

QStringList scriptStatements(const QString& file) {
    QFile script(file);
    if (!script.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("cannot read %1").arg(file));
    return erpdb::sql::splitScript(QString::fromUtf8(script.readAll()));
}

erpdb::DemoSecrets secretsFor(const QString& user) {
    erpdb::DemoSecrets secrets;
    secrets.user = user;
    secrets.userPassword = configuration::secret(configuration::kPassword);
    secrets.rolePassword = configuration::secret(configuration::kRolePassword);
    return secrets;
}

Database openEmbedded(const Options& options, const QString& user) {
    if (options.init) {
        if (erpdb::nameTaken(options.database))
            throw EDatabaseError(QStringLiteral("ORA-01501: database file %1 already exists").arg(options.database), 1501);
        // False when another --init made it while this one waited: it is opened below.
        erpdb::createDemoDatabase(options.database, secretsFor(user), options.generatedChecks);
    }
    erpdb::EngineOptions engine;
    engine.path = options.database;
    engine.user = user;
    engine.clockOffsetSeconds = options.clockOffset;
    auto connection = erpdb::EmbeddedConnection::open(engine);
    erpdb::Session& session = connection->session();
    return {std::move(connection), [&session] { return session.decimalSeparator; }};
}

Database openServer(const Options& options, const QString& user) {
    auto connection = erpdb::postgres::ServerConnection::open(options.database, user, configuration::secret(configuration::kPassword),
                                                             options.clockOffset);
    const auto content = options.generatedChecks > 0 ? erpdb::postgres::DemoContent::AtScale : erpdb::postgres::DemoContent::Story;
    if (options.init && !erpdb::postgres::createServerDatabase(*connection, secretsFor(user), content, options.generatedChecks))
        throw EDatabaseError(QStringLiteral("ORA-01501: the database at %1 holds the ERP schema already").arg(options.database), 1501);
    db::Connection& native = connection->native();
    return {std::move(connection), [&native] {
                const auto setting = native.prepare(QStringLiteral("SELECT current_setting('talix.decimal_separator', true)"));
                setting->execute();
                const QString separator = setting->next() ? setting->value(0).toString() : QString();
                return separator.isEmpty() ? QChar(u'.') : separator.front();
            }};
}

int runAll(const Options& options) {
    const QString user = !options.user.isEmpty() ? options.user
                                                 : configuration::value(configuration::kUserName, QStringLiteral("TALIX_DEMO"));
    const Database database =
        erpdb::postgres::isServerAddress(options.database) ? openServer(options, user) : openEmbedded(options, user);
    QStringList statements = options.statements;
    if (!options.scriptFile.isEmpty()) statements = scriptStatements(options.scriptFile) + statements;
    QTextStream out(stdout);
    runInTransactions(database, statements, out);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    QString error;
    const std::optional<Options> options = parse(arguments, error);
    if (!options) {
        std::fprintf(stderr, "talix-sql: %s\n", qPrintable(error));
        return 2;
    }
    try {
        return runAll(*options);
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (const std::bad_alloc&) {
        std::fputs("talix-sql: out of memory\n", stderr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "talix-sql: %s\n", e.what());
    } catch (...) {
        std::fputs("talix-sql: unexpected error\n", stderr);
    }
    return 1;
}
