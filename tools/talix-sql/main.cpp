// talix-sql: an Oracle-dialect SQL shell over the embedded database.
#include "erpdb/engine/DatabaseFiles.h"
#include "erpdb/engine/DemoDatabase.h"
#include "erpdb/engine/EmbeddedConnection.h"
#include "erpdb/functions/Decimal.h"
#include "erpdb/sql/ScriptSplitter.h"
#include "platform/core/Configuration.h"
#include "platform/core/Exception.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <new>
#include <optional>

namespace {

const char* const kHelp = R"(Usage: talix-sql [options] DB [SQL ...]
       talix-sql [options] DB -f FILE
       talix-sql --init DB

Runs Oracle SQL on the embedded database DB, each statement in the order given (a
BEGIN ... END; block is one statement). A query prints a header line of column names
and its rows, tab-separated: NULL as an empty field, numbers in Oracle's default form
under the session's numeric settings, dates as DD/MM/YYYY HH24:MI:SS. Other statements
print nothing. The first error prints its ORA text on standard error and exits 1.

Options:
  -f FILE               run the script FILE: statements end with ';', a PL/SQL block
                        with '/' on a line of its own
  --init                create DB with the ERP schema and the demo data (refused when
                        DB exists; one started while another --init makes DB waits
                        for it and uses it)
  --user NAME           session user (default: the configured account, TALIX_DEMO)
  --clock-offset SECS   the server clock runs SECS seconds ahead of this machine
  --help                this text

The account and role passwords are settings, never options: environment variables
TALIX_PASSWORD and TALIX_ROLE_PASSWORD, or the settings file (TALIX_SETTINGS, default
~/.config/talix/talix.ini). --init makes random ones there when none are set.

Exit status: 0 done; 2 wrong arguments (a DB path with a control character included);
1 any other error, in one line.
)";

struct Options {
    QString database;
    QStringList statements;
    QString scriptFile;
    bool init = false;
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
    else if (const QString problem = configuration::databasePathProblem(options.database); !problem.isEmpty())
        error = QStringLiteral("the database path cannot be used: ") + problem;
    return error.isEmpty() ? std::optional<Options>(options) : std::nullopt;
}

QString cellText(const QVariant& value, const erpdb::Session& session) {
    if (value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::LongLong: return erpdb::defaultText(erpdb::decimalOf(qint64(value.toLongLong())), session.decimalSeparator);
    case QMetaType::Double: return erpdb::defaultText(erpdb::decimalOf(value.toDouble()), session.decimalSeparator);
    case QMetaType::QDateTime: return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::QByteArray: return QStringLiteral("(BLOB %1 bytes)").arg(value.toByteArray().size());
    default: return value.toString();
    }
}

void run(erpdb::EmbeddedConnection& connection, const QString& sql, QTextStream& out) {
    const auto statement = connection.prepare(sql);
    statement->execute();
    if (statement->columnCount() == 0) return;
    QStringList header;
    for (int i = 0; i < statement->columnCount(); ++i) header << statement->column(i).name;
    out << header.join(u'\t') << '\n';
    while (statement->next()) {
        QStringList row;
        for (int i = 0; i < statement->columnCount(); ++i) row << cellText(statement->value(i), connection.session());
        out << row.join(u'\t') << '\n';
    }
    out.flush();
}

QStringList scriptStatements(const QString& file) {
    QFile script(file);
    if (!script.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("cannot read %1").arg(file));
    return erpdb::sql::splitScript(QString::fromUtf8(script.readAll()));
}

int runAll(const Options& options) {
    const QString user = !options.user.isEmpty() ? options.user
                                                 : configuration::value(configuration::kUserName, QStringLiteral("TALIX_DEMO"));
    if (options.init) {
        if (erpdb::nameTaken(options.database))
            throw EDatabaseError(QStringLiteral("ORA-01501: database file %1 already exists").arg(options.database), 1501);
        erpdb::DemoSecrets secrets;
        secrets.user = user;
        secrets.userPassword = configuration::secret(configuration::kPassword);
        secrets.rolePassword = configuration::secret(configuration::kRolePassword);
        // False when another --init made it while this one waited: it is opened below.
        erpdb::createDemoDatabase(options.database, secrets);
    }
    erpdb::EngineOptions engine;
    engine.path = options.database;
    engine.user = user;
    engine.clockOffsetSeconds = options.clockOffset;
    const auto connection = erpdb::EmbeddedConnection::open(engine);
    QStringList statements = options.statements;
    if (!options.scriptFile.isEmpty()) statements = scriptStatements(options.scriptFile) + statements;
    QTextStream out(stdout);
    for (const QString& sql : statements) run(*connection, sql, out);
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
