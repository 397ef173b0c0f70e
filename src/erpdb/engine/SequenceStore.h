#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

struct sqlite3;

namespace erpdb {

// A sequence as the main file of the database knows it: how it was made and the furthest
// value of it that any committed write of the database may hold.
struct SequenceDefinition {
    QString name;
    qint64 startWith = 1;
    qint64 incrementBy = 1;
    qint64 maxValue = 0;
    std::optional<qint64> lastUsed;
};

// The database's sequences. They live in a file of their own, on a connection of their
// own that commits every step at once: a value handed out is never given back when the
// session's transaction rolls back, as with the ERP's server.
class SequenceStore {
public:
    // path is the database file; the sequences go beside it in path + "-sequences".
    // ":memory:" keeps them in memory, private to this store.
    explicit SequenceStore(const QString& databasePath);
    // Ties the store to its database: a store without identity (new, or made again
    // because it was missing) takes the database's; a store of another database raises
    // ORA-01034 and is left as it is. Every sequence the database knows is then made
    // where missing and moved past the last value the database used where it lags (a
    // copy restored from an older backup), so no number already in the data comes again.
    void matchDatabase(const QString& identity, const QList<SequenceDefinition>& definitions);
    ~SequenceStore();
    SequenceStore(const SequenceStore&) = delete;
    SequenceStore& operator=(const SequenceStore&) = delete;

    // Raises erpdb::OracleError: ORA-00955 when the name exists, ORA-02289 when it does
    // not, ORA-08004 when a sequence passes its maximum.
    void create(const QString& name, qint64 startWith, qint64 incrementBy, qint64 maxValue);
    void drop(const QString& name);
    bool exists(const QString& name) const;
    qint64 next(const QString& name);

private:
    bool matches(const QString& identity, const QList<SequenceDefinition>& definitions) const;
    void repair(const QString& identity, const QList<SequenceDefinition>& definitions);
    // Raises ORA-01034 naming the file when its pages are damaged.
    void refuseIfDamaged() const;

    QString path_;
    sqlite3* db_ = nullptr;
};

}  // namespace erpdb
