// talix-host: stands in for the ERP's main program around the temperature check plug-in.
#include "HostDatabase.h"
#include "HostErrors.h"
#include "HostOptions.h"
#include "PluginLibrary.h"
#include "platform/core/Exception.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

bool HasDisplay() {
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
           qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}

QString PluginBesideExecutable() { return QCoreApplication::applicationDirPath() + QStringLiteral("/libtalix_afericao.so"); }

QList<QPair<QString, QString>> HandOffParameters(const HostOptions& options) {
    return {
        {QStringLiteral("LANGUAGE"), QString::number(options.language)},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(options.company)},
        {QStringLiteral("SERVER NAME"), QFileInfo(options.databasePath).absoluteFilePath()},
        {QStringLiteral("USER NAME"), HostUser()},
    };
}

QString CompanyText(const QVariant& company) { return company.isNull() ? QStringLiteral("none") : QString::number(company.toDouble()); }

int Run(const HostOptions& options) {
    const auto connection = OpenHostDatabase(options.databasePath);
    const PluginLibrary plugin(options.pluginPath.isEmpty() ? PluginBesideExecutable() : options.pluginPath);
    PrepareHostSession(*connection, options.company);
    WriteHandOffRows(*connection, HandOffParameters(options));
    plugin.DBSync(connection.get());
    QTextStream out(stdout);
    if (options.sessionReport) {
        out << plugin.SessionReport() << "Server company: " << CompanyText(ServerCompany(*connection)) << '\n';
    } else {
        plugin.OpenTemperatureCheckScreen(true);
        out << "talix-host: the temperature check screen arrives with a later issue.\n";
    }
    return 0;
}

int Fail(int status, const QString& message) {
    std::fprintf(stderr, "talix-host: %s\n", qPrintable(message));
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QString error;
    std::optional<HostOptions> options;
    try {
        options = ParseHostOptions(arguments, error);  // the defaults come from the settings file
    } catch (const Exception& e) {
        return Fail(1, e.Message());
    }
    if (!options)
        return Fail(2, error);
    if (options->help) {
        std::fputs(kHostHelp, stdout);
        return 0;
    }
    if (!HasDisplay()) {
        if (!options->sessionReport)
            return Fail(2, QStringLiteral("no display to show the screen on (--session-report needs none)"));
        qputenv("QT_QPA_PLATFORM", "offscreen");  // the report shows no window
    }
    // The options are the host's own: Qt sees none of them (it would take --plugin as its own).
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    try {
        return Run(*options);
    } catch (const UnusableInput& e) {
        return Fail(2, e.Message());
    } catch (const std::exception& e) {
        return Fail(1, QString::fromUtf8(e.what()));
    }
}
