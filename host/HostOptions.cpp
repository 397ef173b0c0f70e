#include "HostOptions.h"

#include "platform/core/Configuration.h"

#include <QStandardPaths>

const char* const kHostHelp = R"(Usage: talix-host [options]

Stands in for the ERP's main program: opens the embedded database (creating and seeding
it with the demo data on first use), prepares its own session (role, NLS settings,
company), writes the session hand-off rows, loads the temperature check plug-in from
beside this program, hands the session over (DBSync), opens the temperature check screen
and calls LibExit before unloading the plug-in.

Options:
  --db PATH          the database file (default: the setting database/path, else
                     ~/.local/share/talix/demo.db); a file that does not exist yet is
                     created with the demo data
  --language N       the language handed over: 1 Portuguese, 2 Spanish, 3 English
                     (default 1)
  --company N        the company of the session, a code from 1 to 9999 (default 1)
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

Exit status: 0 done; 2 the database file is not usable, the plug-in cannot be loaded
or lacks an export, or the options are wrong; 1 any other error (settings that cannot
be read or written included).
)";

namespace {

constexpr auto kLanguages = "1 (Portuguese), 2 (Spanish) or 3 (English)";
// Company codes are NUMBER(4) on the server.
constexpr int kHighestCompany = 9999;
constexpr auto kCompanies = "a company code from 1 to 9999";

QString DefaultDatabasePath() {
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
        else if (option == QLatin1String("--help") || option == QLatin1String("-h")) options.help = true;
        else error = QStringLiteral("unknown option %1 (see --help)").arg(option);
    }
    const QString pathProblem = configuration::databasePathProblem(options.databasePath);
    if (error.isEmpty() && !pathProblem.isEmpty())
        error = QStringLiteral("the database path (--db or the setting database/path) cannot be used: ") + pathProblem;
    return error.isEmpty() ? std::optional<HostOptions>(options) : std::nullopt;
}
