#pragma once

#include <QString>
#include <QTemporaryDir>

// A PostgreSQL server of its own for a test binary: a new cluster in a temporary folder,
// listening only on a unix socket in that folder, stopped and removed at the end. When the
// tests run as root the server runs as the "postgres" system user, as the server refuses
// to run as root.
class PostgresServer {
public:
    PostgresServer();
    ~PostgresServer();

    // Raises std::runtime_error with the reason (the tool's output or the server's log).
    void start();
    void stop();
    bool running() const { return running_; }

    // A libpq connection string for the database "postgres" as the cluster's owner.
    QString connectionString() const;
    static QString user() { return QStringLiteral("talix"); }
    // The temporary folder that holds the cluster and the server's socket.
    QString folder() const { return folder_.path(); }

private:
    void runAsServerUser(const QString& tool, const QStringList& arguments) const;
    QString dataFolder() const;

    QTemporaryDir folder_;
    bool running_ = false;
};

// The test binary's one server, started when a test first asks for it (raising
// std::runtime_error when it cannot start) and stopped after the last test.
PostgresServer& TestPostgresServer();
