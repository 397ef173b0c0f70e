// talix-host: stands in for the ERP's main program around the temperature check plug-in.
#include "HostDatabase.h"
#include "HostErrors.h"
#include "HostOptions.h"
#include "PluginLibrary.h"
#include "erpdb/postgres/ServerConnection.h"
#include "platform/core/Exception.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include <cstdio>

namespace {

bool DisplayNamed() {
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
           qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}

// The ERP runs on workstations with Brazilian regional settings; a system that names none
// (the C locale of a fresh machine) shows the screens with those, so dates read 13/12/2026
// and decimals take a comma, as the users of the screen expect.
void UseBrazilianRegionalSettingsWhenNoneAreSet() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LC_NUMERIC", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (!value.isEmpty())
            if (value != "C" && value != "POSIX" && !value.startsWith("C."))
                return;
    }
    qputenv("LC_ALL", "pt_BR.UTF-8");
}

// Whether a person can see a window: Qt's platforms without a screen draw into memory only.
bool CanShowWindows() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

bool AnyWindowShown() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget* window) { return window->isVisible(); });
}

// A modeless screen hides when it is closed: the host lives while one of its windows shows.
void RunWhileAWindowShows() {
    if (!AnyWindowShown())
        return;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [] {
        if (!AnyWindowShown())
            QCoreApplication::quit();
    });
    watch.start(200);
    QApplication::exec();
}

// A file's name as one line: a line break or another control character in it would split the
// line a script reads, so each is written as an escape ("\n", "\x1b").
QString OneLine(const QString& path) {
    QString text;
    for (const QChar c : path) {
        if (c == u'\n') text += QLatin1String("\\n");
        else if (c == u'\r') text += QLatin1String("\\r");
        else if (c == u'\t') text += QLatin1String("\\t");
        else if (c.category() == QChar::Other_Control) text += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else text += c;
    }
    return text;
}

// The screen opened modally by its export, pictured instead of waiting for a person.
// Answers the exit status: 3 when the screen refused to open.
int TakePicture(const PluginLibrary& plugin, const HostOptions& options, const QString& path, const QString& reason) {
    const QByteArray file = path.toUtf8();
    const QByteArray plate = options.plate.toUtf8();
    TalixScreenPicture request{file.constData(), options.allChecks, plate.constData(), options.recordId, 0, {}};
    plugin.PictureNextScreen(&request);
    plugin.OpenTemperatureCheckScreen(true);
    switch (request.outcome) {
    case TalixPictureWritten:
        QTextStream(stdout) << "talix-host: " << reason << "a picture of the screen is in " << OneLine(path) << '\n';
        return 0;
    case TalixPictureFailed:
        throw Exception(QStringLiteral("no picture of the screen: ") + QString::fromUtf8(request.message));
    default:
        return 3;  // the warning has gone where every message of the screen goes
    }
}

// Beside the database file; for the shared server, in the host's data folder.
QString PictureBesideDatabase(const QString& databasePath) {
    if (erpdb::postgres::isServerAddress(databasePath))
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/talix/screen.png");
    return QFileInfo(databasePath).absoluteDir().filePath(QStringLiteral("screen.png"));
}

QString DatabaseName(const QString& databasePath) {
    return erpdb::postgres::isServerAddress(databasePath) ? databasePath : QFileInfo(databasePath).absoluteFilePath();
}

QString PluginBesideExecutable() { return QCoreApplication::applicationDirPath() + QStringLiteral("/libtalix_afericao.so"); }

QList<QPair<QString, QString>> HandOffParameters(const HostOptions& options) {
    return {
        {QStringLiteral("LANGUAGE"), QString::number(options.language)},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(options.company)},
        {QStringLiteral("SERVER NAME"), DatabaseName(options.databasePath)},
        {QStringLiteral("USER NAME"), HostUser()},
    };
}

QString CompanyText(const QVariant& company) { return company.isNull() ? QStringLiteral("none") : QString::number(company.toDouble()); }

// An export that cannot be written is refused before the database is opened or made, so
// nothing at all is written.
void CheckExportPath(const QString& path) {
    const QFileInfo file(path);
    const QString suffix = file.suffix().toLower();
    const auto refuse = [&path](const QString& why) {
        throw Exception(QStringLiteral("cannot export to %1: %2").arg(path, why));
    };
    if (suffix != QLatin1String("xlsx") && suffix != QLatin1String("csv"))
        refuse(QStringLiteral("the name must end in .xlsx (a spreadsheet) or .csv (comma-separated text)"));
    if (file.isDir())
        refuse(QStringLiteral("it is a folder"));
    if (!file.absoluteDir().exists())
        refuse(QStringLiteral("the folder %1 does not exist").arg(file.absolutePath()));
}

int Run(const HostOptions& options, bool display) {
    const QString exportPath = options.exportPath.isEmpty() ? QString() : QFileInfo(options.exportPath).absoluteFilePath();
    if (!exportPath.isEmpty())
        CheckExportPath(exportPath);
    const auto connection = OpenHostDatabase(options.databasePath);
    const PluginLibrary plugin(options.pluginPath.isEmpty() ? PluginBesideExecutable() : options.pluginPath);
    PrepareHostSession(*connection, options.company);
    WriteHandOffRows(*connection, HandOffParameters(options));
    plugin.DBSync(connection.get());
    if (options.sessionReport) {
        QTextStream(stdout) << plugin.SessionReport() << "Server company: " << CompanyText(ServerCompany(*connection)) << '\n';
        return 0;
    }
    if (options.certificateId > 0) {
        const QString path = QFileInfo(options.certificatePdf).absoluteFilePath();
        plugin.WriteCertificate(options.certificateId, options.allChecks, path);
        QTextStream(stdout) << "talix-host: the certificate of check " << options.certificateId << " is in " << OneLine(path) << '\n';
        return 0;
    }
    if (!exportPath.isEmpty()) {
        const qint64 rows = plugin.ExportList(exportPath, options.allChecks, options.plate);
        QTextStream(stdout) << "talix-host: " << rows << " checks exported to " << OneLine(exportPath) << '\n';
        return 0;
    }
    if (!options.screenshotPath.isEmpty())
        return TakePicture(plugin, options, QFileInfo(options.screenshotPath).absoluteFilePath(), {});
    if (!display)
        return TakePicture(plugin, options, PictureBesideDatabase(options.databasePath),
                           QStringLiteral("no display to show the screen on; "));
    plugin.OpenTemperatureCheckScreen(!options.modeless);
    if (options.modeless)
        RunWhileAWindowShows();
    return 0;
}

int Fail(int status, const QString& message) {
    std::fprintf(stderr, "talix-host: %s\n", qPrintable(message));
    return status;
}

// Qt's offscreen platform and a session without a runtime folder say so on every run. Neither
// matters to the host, and they would bury its own line.
QtMessageHandler qtMessages = nullptr;

void QuietenHeadlessNoise() {
    qtMessages = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (text.contains(QLatin1String("does not support propagateSizeHints")) ||
            text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
            return;
        qtMessages(type, context, text);
    });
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
    const bool windowless = options->sessionReport || !options->screenshotPath.isEmpty() || options->certificateId > 0 ||
                             !options->exportPath.isEmpty();
    if (!DisplayNamed() || windowless)
        qputenv("QT_QPA_PLATFORM", "offscreen");  // nothing shows, and nothing needs a display
    QuietenHeadlessNoise();
    UseBrazilianRegionalSettingsWhenNoneAreSet();
    // The options are the host's own: Qt sees none of them (it would take --plugin as its own).
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    try {
        return Run(*options, CanShowWindows());
    } catch (const UnusableInput& e) {
        return Fail(2, e.Message());
    } catch (const EDatabaseError& e) {
        // ORA-01034 mid-run (the background check found the file damaged): unusable as well
        return Fail(e.ErrorCode() == 1034 ? 2 : 1, e.Message());
    } catch (const std::exception& e) {
        return Fail(1, QString::fromUtf8(e.what()));
    }
}
