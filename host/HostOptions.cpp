#include "HostOptions.h"

#include "erpdb/postgres/ServerConnection.h"
#include "platform/core/Configuration.h"

#include <QStandardPaths>

const char* const kHostHelp = R"(Usage: talix-host [options]

Stands in for the ERP's main program: opens the embedded database (creating and seeding
it with the demo data on first use), prepares its own session (role, NLS settings,
company), writes the session hand-off rows, loads the temperature check plug-in from
beside this program, hands the session over (DBSync), opens the temperature check screen
(modally: the program ends when the screen is closed) and calls LibExit before unloading
the plug-in. Without a display it says so and writes a picture of the screen instead, as
--screenshot does, to screen.png beside the database.

Options:
  --db PATH          the database file (default: the setting database/path, else
                     ~/.local/share/talix/demo.db); a file that does not exist yet is
                     created with the demo data. A shared server's address,
                     postgresql://host:port/dbname (default: the setting
                     database/server), opens that database instead, giving an empty
                     one the ERP schema and the demo data
  --language N       the language handed over: 1 Portuguese, 2 Spanish, 3 English
                     (default 1)
  --company N        the company of the session, a code from 1 to 9999 (default 1)
  --modeless         open the screen without waiting for it (no server clock check);
                     the program ends when its last window is closed
  --screenshot FILE  instead of waiting for a person, save a PNG picture of the whole
                     screen to FILE once its first search has run, close it and end;
                     the screen opens modally, so the server clock check applies
  --all              with --screenshot, --certificate or --export: list every check ("Todas"),
                     not only the latest of each plate
  --plate P          with --screenshot or --export: search the checks of plate P
  --record ID        with --screenshot: open check ID in the record form, as the
                     Altera button does, and picture the record form instead
  --certificate ID   write the certificate of check ID, as the list screen's Imprime
                     prints it, to the PDF file of --pdf without showing a window, and
                     end; the check must be listed for the session's company among the
                     latest checks of each vehicle (with --all: among all its checks)
  --pdf FILE         with --certificate: the PDF file to write
  --export FILE      write the checks the list screen lists for the session's company (the
                     latest of each plate; with --all every check; with --plate one plate's)
                     to FILE without showing a window, and end: a spreadsheet when FILE ends
                     in .xlsx, comma-separated text when it ends in .csv; nothing is written
                     for any other name or a folder that does not exist (exit 1)
  --session-report   after the hand-off, print the plug-in's connection parameters
                     (secrets masked), its active language and the server's current
                     company, then shut the plug-in down; needs no display
  --plugin PATH      the plug-in library (default: libtalix_afericao.so beside
                     this program)
  --help             this text

Passwords are settings, never options: environment variables TALIX_PASSWORD and
TALIX_ROLE_PASSWORD, or the settings file (TALIX_SETTINGS, default
~/.config/talix/talix.ini), where random ones are made when none are set. A password
holds up to 30 bytes, of any characters but a double quote or a control character.

The server's clock may be set to run ahead of (or, negative, behind) this machine's by
a number of seconds: TALIX_SERVER_CLOCK_OFFSET or server_clock_offset in [database] of
the settings file. More than 3 hours apart, the screen refuses to open modally.

Exit status: 0 done; 2 the database file is not usable, the plug-in cannot be loaded
or lacks an export, or the options are wrong; 3 the screen refused to open (the server
clock check), so no picture was written; 1 any other error (settings that cannot be
read or written, a picture that cannot be made, a check that is not listed, an export file
that cannot be written included).
)";

namespace {

constexpr auto kLanguages = "1 (Portuguese), 2 (Spanish) or 3 (English)";
// Company codes are NUMBER(4) on the server.
constexpr int kHighestCompany = 9999;
constexpr auto kCompanies = "a company code from 1 to 9999";

// The shared server when the settings name one, else the embedded database's file.
QString DefaultDatabasePath() {
    const QString server = configuration::value(configuration::kDatabaseServer);
    if (!server.isEmpty())
        return server;
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return configuration::value(configuration::kDatabasePath, dataFolder + QStringLiteral("/talix/demo.db"));
}

}  // namespace

std::optional<HostOptions> ParseHostOptions(const QStringList& arguments, QString& error) {
    HostOptions options;
    options.databasePath = DefaultDatabasePath();
    for (int i = 1; i < arguments.size() && error.isEmpty(); ++i) {
        const QString& option = arguments[i];
        const auto value = [&]() -> QString {
            if (i + 1 < arguments.size())
                return arguments[++i];
            error = QStringLiteral("%1 needs a value").arg(option);
            return {};
        };
        const auto number = [&](int& target, int lowest, int highest, const char* meaning) {
            bool ok = false;
            const QString text = value();
            target = text.toInt(&ok);
            if ((!ok || target < lowest || target > highest) && error.isEmpty())
                error = QStringLiteral("%1 needs %2, not '%3'").arg(option, QLatin1String(meaning), text);
        };
        if (option == QLatin1String("--db")) options.databasePath = value();
        else if (option == QLatin1String("--plugin")) options.pluginPath = value();
        else if (option == QLatin1String("--language")) number(options.language, 1, 3, kLanguages);
        else if (option == QLatin1String("--company")) number(options.company, 1, kHighestCompany, kCompanies);
        else if (option == QLatin1String("--session-report")) options.sessionReport = true;
        else if (option == QLatin1String("--modeless")) options.modeless = true;
        else if (option == QLatin1String("--screenshot")) options.screenshotPath = value();
        else if (option == QLatin1String("--all")) options.allChecks = true;
        else if (option == QLatin1String("--plate")) options.plate = value();
        else if (option == QLatin1String("--record")) {
            const QString text = value();
            options.recordId = text.toLongLong();
            if (options.recordId <= 0 && error.isEmpty())
                error = QStringLiteral("--record needs a check number above 0, not '%1'").arg(text);
        }
        else if (option == QLatin1String("--certificate")) {
            const QString text = value();
            options.certificateId = text.toLongLong();
            if (options.certificateId <= 0 && error.isEmpty())
                error = QStringLiteral("--certificate needs a check number above 0, not '%1'").arg(text);
        }
        else if (option == QLatin1String("--pdf")) options.certificatePdf = value();
        else if (option == QLatin1String("--export")) options.exportPath = value();
        else if (option == QLatin1String("--help") || option == QLatin1String("-h")) options.help = true;
        else error = QStringLiteral("unknown option %1 (see --help)").arg(option);
    }
    const bool certificate = options.certificateId > 0;
    const bool exporting = !options.exportPath.isEmpty();
    const bool listDetails = ((options.allChecks && !certificate) || !options.plate.isEmpty()) && !exporting;
    if (error.isEmpty() && (listDetails || options.recordId > 0) && options.screenshotPath.isEmpty())
        error = QStringLiteral("--all, --plate and --record go with --screenshot FILE (--all and --plate also with --export FILE)");
    if (error.isEmpty() && exporting && (certificate || !options.screenshotPath.isEmpty()))
        error = QStringLiteral("--export cannot be asked with --screenshot or --certificate");
    if (error.isEmpty() && certificate != !options.certificatePdf.isEmpty())
        error = QStringLiteral("--certificate ID and --pdf FILE go together");
    if (error.isEmpty() && certificate && !options.screenshotPath.isEmpty())
        error = QStringLiteral("--certificate and --screenshot cannot be asked at once");
    const QString pathProblem = configuration::databasePathProblem(options.databasePath);
    if (error.isEmpty() && !pathProblem.isEmpty())
        error = QStringLiteral("the database path (--db or the setting database/path) cannot be used: ") + pathProblem;
    const QString addressProblem = erpdb::postgres::isServerAddress(options.databasePath)
                                       ? erpdb::postgres::serverAddressProblem(options.databasePath)
                                       : QString();
    if (error.isEmpty() && !addressProblem.isEmpty())
        error = QStringLiteral("the server address (--db or the setting database/server) cannot be used: ") + addressProblem;
    return error.isEmpty() ? std::optional<HostOptions>(options) : std::nullopt;
}
