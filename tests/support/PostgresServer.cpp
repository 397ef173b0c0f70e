#include "PostgresServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <stdexcept>
#include <unistd.h>

namespace {

const QString binaries = QStringLiteral("/usr/lib/postgresql/15/bin/");
const QString serverUser = QStringLiteral("postgres");

bool runningAsRoot() { return geteuid() == 0; }

}  // namespace

PostgresServer::PostgresServer() : folder_(QDir::tempPath() + QStringLiteral("/talix-pg-XXXXXX")) {
    if (!folder_.isValid()) throw std::runtime_error("no temporary folder for the test server");
    if (runningAsRoot()) {
        QProcess::execute(QStringLiteral("chown"), {serverUser, folder_.path()});
    }
}

PostgresServer::~PostgresServer() {
    try {
        stop();
    } catch (...) {  // the folder goes anyway
    }
}

QString PostgresServer::dataFolder() const { return folder_.filePath(QStringLiteral("data")); }

void PostgresServer::start() {
    if (running_) return;
    if (!QDir(dataFolder()).exists())
        runAsServerUser(QStringLiteral("initdb"), {QStringLiteral("-D"), dataFolder(), QStringLiteral("-A"), QStringLiteral("trust"),
                                                   QStringLiteral("-U"), user(), QStringLiteral("-E"), QStringLiteral("UTF8"),
                                                   QStringLiteral("--locale=C"), QStringLiteral("--no-sync"),
                                                   QStringLiteral("--no-instructions")});
    // No TCP at all: the socket lives in the folder, so parallel test binaries never meet.
    const QString options = QStringLiteral("-k %1 -c listen_addresses= -F").arg(folder_.path());
    try {
        runAsServerUser(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), dataFolder(), QStringLiteral("-l"),
                                                   folder_.filePath(QStringLiteral("server.log")), QStringLiteral("-w"),
                                                   QStringLiteral("-o"), options, QStringLiteral("start")});
    } catch (const std::runtime_error& error) {
        QFile log(folder_.filePath(QStringLiteral("server.log")));
        log.open(QIODevice::ReadOnly);
        throw std::runtime_error(std::string(error.what()) + "\nserver log:\n" + log.readAll().toStdString());
    }
    running_ = true;
}

void PostgresServer::stop() {
    if (!running_) return;
    running_ = false;
    runAsServerUser(QStringLiteral("pg_ctl"),
                    {QStringLiteral("-D"), dataFolder(), QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")});
}

QString PostgresServer::connectionString() const {
    return QStringLiteral("host=%1 dbname=postgres user=%2").arg(folder_.path(), user());
}

void PostgresServer::runAsServerUser(const QString& tool, const QStringList& arguments) const {
    QString program = binaries + tool;
    QStringList all = arguments;
    if (runningAsRoot()) {
        all.prepend(program);
        all = QStringList{QStringLiteral("-u"), serverUser, QStringLiteral("--")} + all;
        program = QStringLiteral("runuser");
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, all);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(QStringLiteral("%1 failed (%2): %3")
                                     .arg(tool, process.errorString(), QString::fromLocal8Bit(process.readAll()))
                                     .toStdString());
}

namespace {

PostgresServer& theServer() {
    static PostgresServer server;
    return server;
}

// The server stops after the last test of the binary.
class ServerEnvironment : public ::testing::Environment {
public:
    void TearDown() override { theServer().stop(); }
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

}  // namespace

// Started on first use, so a binary whose tests this run needs none starts none.
PostgresServer& TestPostgresServer() {
    theServer().start();
    return theServer();
}
