#pragma once

#include "platform/dataset/db/Connection.h"

#include <memory>

namespace erpdb::sql {
class Translator;
}

namespace erpdb::postgres {

class PostgresConnection;
class ServerCatalogue;

// One Oracle-speaking session on the shared PostgreSQL server: every statement is
// translated by the PostgreSQL printer (cached by its text and the kinds of the values
// bound) and run through the native driver, so the system's own SQL gets Oracle's
// answers from the server. Outside startTransaction() every statement commits on its own.
class ServerConnection final : public db::Connection {
public:
    // Opens the native session and sets up Oracle's session settings on it: the local
    // time zone (DATE is wall-clock time) and the server-clock offset of the installation.
    static std::unique_ptr<ServerConnection> open(const QString& conninfo, const QString& user, const QString& password,
                                                  qint64 clockOffsetSeconds = 0);
    ~ServerConnection() override;

    std::unique_ptr<db::Statement> prepare(const QString& sql) override;
    void startTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;

    // The session without translation, for the engine's own installation steps.
    db::Connection& native();
    // Reads the catalogue again, after the engine's bookkeeping was made.
    void reloadCatalogue();
    // Whether the catalogue as last read holds the table or view (its full Oracle name).
    bool catalogueHolds(const QString& relation) const;

private:
    class Statement;
    explicit ServerConnection(std::unique_ptr<PostgresConnection> native);
    void enableRole(const QString& role, const QString& password);

    std::unique_ptr<PostgresConnection> native_;
    std::unique_ptr<ServerCatalogue> catalogue_;
    std::unique_ptr<sql::Translator> translator_;
};

// Whether a database setting names the shared server (postgresql://...) rather than a file.
bool isServerAddress(const QString& setting);

// Why a server address cannot be used: a password written in it would be shown wherever
// the address is (the hand-off rows, messages); the password is a setting of its own.
// Empty when it can.
QString serverAddressProblem(const QString& address);

// Logs on to the server named by SERVER NAME (a postgresql:// address) as USER NAME with
// PASSWORD; the server checks the password. The server's clock runs off the local one by
// the installation's setting (configuration::serverClockOffsetSeconds).
std::unique_ptr<ServerConnection> connectServer(const QStringList& params);

// Registers the shared server as the "POSTGRESQL" driver of the query layer.
void registerServerDriver();

}  // namespace erpdb::postgres
