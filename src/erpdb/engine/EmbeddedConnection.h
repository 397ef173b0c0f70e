#pragma once

#include "platform/dataset/db/Connection.h"
#include "erpdb/Session.h"

#include <QHash>
#include <memory>

struct sqlite3;

namespace erpdb {

namespace sql {
class Translator;
}
class BackgroundCheck;
class EngineCatalogue;
class LockWatch;
class SequenceStore;
class StatementCache;

struct EngineOptions {
    QString path;                              // the database file, or ":memory:"
    QString user = QStringLiteral("TALIX_DEMO");  // the session user (USER)
    qint64 clockOffsetSeconds = 0;             // the server clock minus the local clock
    bool create = false;                       // make a new, empty database file
    bool verify = false;                       // SQLite's quick check, before anything is written
};

// One session of the embedded database: an Oracle-speaking connection over one SQLite
// file. Every statement is translated (cached by text) and run on SQLite with the Oracle
// functions and the ERP's server objects registered; errors come out as EDatabaseError
// with Oracle's texts. Outside startTransaction() every statement commits on its own. A
// connection and its statements are used by one thread at a time.
class EmbeddedConnection final : public db::Connection {
public:
    // Raises EDatabaseError (ORA-01034) when the file is missing (unless create), cannot
    // be read or written (SQLite's reason: locked, read-only, malformed, ...), is not a
    // database made by this engine, or its sequences file belongs to another database; the
    // main file is then left as it was. With verify, SQLite's quick check runs in the
    // background (its time grows with the file, the opening's does not): the first write
    // waits for it, and once it has found damage every statement raises ORA-01034 "is
    // damaged", so nothing is ever written into a damaged file.
    static std::unique_ptr<EmbeddedConnection> open(const EngineOptions& options);
    ~EmbeddedConnection() override;

    std::unique_ptr<db::Statement> prepare(const QString& sql) override;
    void startTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;

    // Runs a script: statements end with ';', a PL/SQL block with '/' on its own line.
    void runScript(const QString& script);

    // Secrets are kept only as salted hashes.
    void setRolePassword(const QString& role, const QString& password);
    void setUserPassword(const QString& user, const QString& password);
    bool userPasswordMatches(const QString& user, const QString& password) const;

    Session& session() { return session_; }
    sqlite3* handle() const { return db_; }
    sql::Translator& translator() { return *translator_; }
    EngineCatalogue& catalogue() { return *catalogue_; }

private:
    class Statement;
    EmbeddedConnection(sqlite3* db, const EngineOptions& options);
    void execute(const QString& sqliteText);
    void enableRole(const QString& role, const QString& password);
    void markSequencesUsed();
    void forgetMarkedSequencesWhenCommitted();
    // Refuses every statement once the process lost its locks on the database (LockWatch):
    // the log it would write to may be gone, and another program may be writing.
    void requireLocks();
    // Refuses a statement once the background check found damage; a write waits for it.
    void requireUndamaged(bool writing);
    // Whether the transaction open now has written to the database file.
    bool writingMain() const;

    sqlite3* db_;
    QString path_;
    Session session_;
    std::unique_ptr<SequenceStore> sequences_;
    std::unique_ptr<StatementCache> statements_;
    std::unique_ptr<EngineCatalogue> catalogue_;
    std::unique_ptr<sql::Translator> translator_;
    std::unique_ptr<LockWatch> locks_;
    std::unique_ptr<BackgroundCheck> check_;  // with verify, until it answered "sound"
    QHash<QString, qint64> currentValues_;  // CURRVAL: the last NEXTVAL of this session
    // Values handed out whose use no committed write of the database has noted yet.
    QHash<QString, qint64> unmarkedValues_;
};

// Logs on to the file named by SERVER NAME as USER NAME with PASSWORD, which must match
// the account stored in the file (ORA-01017 otherwise). The server's clock runs off the
// local one by the installation's setting (configuration::serverClockOffsetSeconds).
std::unique_ptr<EmbeddedConnection> connectEmbedded(const QStringList& params);

// Registers the engine as the "ORACLE" driver of the query layer. A database connecting
// with its own parameters names the file in SERVER NAME and logs in with USER NAME and
// PASSWORD, which must match the account stored in the file.
void registerEmbeddedDriver();

}  // namespace erpdb
