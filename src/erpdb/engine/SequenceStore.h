#pragma once

#include <QString>
#include <QtGlobal>

struct sqlite3;

namespace erpdb {

// The database's sequences. They live in a file of their own, on a connection of their
// own that commits every step at once: a value handed out is never given back when the
// session's transaction rolls back, as with the ERP's server.
class SequenceStore {
public:
    // path is the database file; the sequences go beside it in path + "-sequences".
    // ":memory:" keeps them in memory, private to this store.
    explicit SequenceStore(const QString& databasePath);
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
    sqlite3* db_ = nullptr;
};

}  // namespace erpdb
