#pragma once

#include <QString>

#include <optional>
#include <sys/types.h>

namespace erpdb {

// Whether this process still holds its locks on a database in WAL mode.
//
// POSIX locks belong to the process and the file: when any descriptor of the file is closed
// anywhere in the process (a file dialog that opens the files it lists, a check that reads a
// header), every lock the process holds on that file goes, SQLite's included. Another program
// may then checkpoint and delete the write-ahead log the session still writes to, and a
// second writer can corrupt the database. The session keeps a shared lock on the "database in
// use" byte of the shared-memory index for its whole life; the kernel's lock table
// (/proc/locks) says whether this process still holds it.
class LockWatch {
public:
    // Watches the index of `databasePath` when this process holds that lock now; otherwise (no
    // WAL, no lock table, an in-memory database) it watches nothing and Lost() is false.
    explicit LockWatch(const QString& databasePath);

    bool Watching() const { return index_.has_value(); }
    // True once the lock is gone; it stays true (the session cannot be trusted again).
    bool Lost();

private:
    struct FileId {
        unsigned major, minor;
        ino_t inode;
    };
    static bool ThisProcessHoldsInUseLock(const FileId& index);

    std::optional<FileId> index_;
    bool lost_ = false;
};

}  // namespace erpdb
