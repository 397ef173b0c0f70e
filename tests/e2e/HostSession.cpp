/*
 * Sets up a private folder with a settings file and a demo database, then runs the host program
 * against them and reports what became of it. The constructor writes the settings before it runs
 * the database program, because Environment() hands the settings path to every process started
 * here. Start() must come before WaitForExit(), which uses host_ unchecked; the other queries on
 * the host accept that it was never started. Database queries run in processes of their own, apart
 * from the host.
 */
#include "HostSession.h"

#include "support/ProcessLocks.h"

#include <QSettings>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Settings of the test's own, so the secrets are known and nothing of the machine's is used.
QString WriteSettings(const QString& folder, const QString& database) {
    const QString file = folder + QStringLiteral("/talix.ini");
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(QStringLiteral("database/path"), database);
    settings.setValue(QStringLiteral("database/user"), QStringLiteral("TALIX_DEMO"));
    settings.setValue(QStringLiteral("database/password"), QStringLiteral("E2EACCOUNTPASSWORD12345"));
    settings.setValue(QStringLiteral("database/role_password"), QStringLiteral("E2EROLEPASSWORD1234567"));
    settings.sync();
    return file;
}

QString RunToEnd(QProcess& process, const QString& what) {
    // Closing standard input gives a program that reads it an end of file instead of leaving it
    // waiting until the time limit.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        throw std::runtime_error((what + QStringLiteral(" did not finish")).toStdString());
    // The exit code means something only after a normal exit, so a crash is tested for first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error((what + QStringLiteral(" failed: ") + QString::fromUtf8(process.readAllStandardError()))
                                     .toStdString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

HostSession::HostSession() {
    if (!folder_.isValid())
        throw std::runtime_error("no temporary folder");
    settings_ = WriteSettings(folder_.path(), DatabasePath());
    QProcess init;
    init.setProcessEnvironment(Environment());
    init.start(QStringLiteral(TALIX_SQL_BINARY), {QStringLiteral("--init"), DatabasePath()});
    RunToEnd(init, QStringLiteral("talix-sql --init"));
}

HostSession::~HostSession() {
    // The body of the destructor runs before the members are destroyed, so the host has been
    // killed before folder_ deletes the directory it works in.
    if (host_ && host_->state() != QProcess::NotRunning) {
        host_->kill();
        host_->waitForFinished(10000);
    }
}

// The settings file is the only source of settings: the environment's own would win over it.
QProcessEnvironment HostSession::Environment(QProcessEnvironment environment) const {
    for (const char* variable : {"TALIX_PATH", "TALIX_SERVER", "TALIX_USER", "TALIX_PASSWORD", "TALIX_ROLE_PASSWORD",
                                 "TALIX_SERVER_CLOCK_OFFSET"})
        environment.remove(QLatin1String(variable));
    environment.insert(QStringLiteral("TALIX_SETTINGS"), settings_);
    return environment;
}

Desktop::Window HostSession::Start(Desktop& desktop, const QStringList& options) {
    host_ = std::make_unique<QProcess>();
    QProcessEnvironment environment = Environment(desktop.Environment());
    // The runtime directory is the session's own folder too, which keeps what programs put there
    // apart from other sessions.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_.path());
    host_->setProcessEnvironment(environment);
    host_->setWorkingDirectory(folder_.path());
    host_->start(QStringLiteral(TALIX_HOST_BINARY), QStringList{QStringLiteral("--db"), DatabasePath()} + options);
    if (!host_->waitForStarted(10000))
        throw std::runtime_error("talix-host did not start");
    const Desktop::Window list = desktop.WaitForWindow(QStringLiteral("^Aferição Temperatura Veicular$"));
    // A window can be visible before it has the keyboard; keys sent in between would go elsewhere.
    desktop.WaitForFocus(QStringLiteral("^Aferição Temperatura Veicular$"));
    return list;
}

int HostSession::WaitForExit() {
    // A host that does not end within 30 seconds and one that crashed both give -1; only the first
    // also fails the test here.
    if (!host_->waitForFinished(30000)) {
        ADD_FAILURE() << "talix-host did not end";
        return -1;
    }
    return host_->exitStatus() == QProcess::NormalExit ? host_->exitCode() : -1;
}

bool HostSession::Running() const { return host_ && host_->state() != QProcess::NotRunning; }

// -1 means the host was never started, which differs from a host that holds 0 locks.
int HostSession::LocksHeld() const { return host_ ? PosixLocksHeldBy(host_->processId()) : -1; }

// Reading empties the buffer, so a second call returns only what was written since the first.
QString HostSession::ErrorOutput() const { return host_ ? QString::fromUtf8(host_->readAllStandardError()) : QString(); }

QStringList HostSession::Rows(const QString& sql) const {
    QProcess query;
    query.setProcessEnvironment(Environment());
    query.start(QStringLiteral(TALIX_SQL_BINARY), {DatabasePath(), sql});
    // Output of "ID", "1", "2" on three lines gives the rows "1" and "2". Blank lines are dropped
    // before the header is taken off.
    QStringList lines = RunToEnd(query, QStringLiteral("talix-sql")).split(u'\n', Qt::SkipEmptyParts);
    if (!lines.isEmpty())
        lines.removeFirst();  // the column names
    return lines;
}

// The first row as a whole, or an empty string when the query gives no rows.
QString HostSession::Value(const QString& sql) const { return Rows(sql).value(0); }

std::unique_ptr<QProcess> HostSession::StartProgram(const QString& program, const QStringList& arguments) const {
    // The caller owns the process, and destroying the pointer kills it if it still runs.
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(Environment());
    process->start(program, arguments);
    if (!process->waitForStarted(10000))
        throw std::runtime_error((program + QStringLiteral(" did not start")).toStdString());
    return process;
}
