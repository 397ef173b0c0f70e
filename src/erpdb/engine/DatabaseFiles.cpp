#include "DatabaseFiles.h"

#include "SqliteStatement.h"
#include "erpdb/functions/OracleError.h"
#include "platform/core/Exception.h"

#include <QFile>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace erpdb {
namespace {

[[noreturn]] void raise(const QString& text) { throw EDatabaseError(QStringLiteral("ORA-01034: ") + text, 1034); }

QString systemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// The lock creators of one database take turns on. The file stays: removing it would let
// a late creator lock a file nobody else looks at any more. A turn is waited for up to the
// deadline: a creation takes seconds, and a lock held longer is no creation (any program
// that can open the file can hold it).
class CreationLock {
public:
    CreationLock(const QString& databasePath, std::chrono::milliseconds deadline) {
        const QString path = databasePath + QStringLiteral(".lock");
        fd_ = ::open(native(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ < 0) raise(QStringLiteral("cannot create the lock %1: %2").arg(path, systemReason()));
        QDeadlineTimer timer(deadline);
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if (error == EINTR) continue;
            if (error == EWOULDBLOCK && !timer.hasExpired()) {
                QThread::msleep(50);
                continue;
            }
            ::close(fd_);
            if (error == EWOULDBLOCK)
                raise(QStringLiteral("another program has held the lock %1 for %2 s: close the program that holds it "
                                     "(no database is being made for that long)")
                          .arg(path)
                          .arg(deadline.count() / 1000.0));
            raise(QStringLiteral("cannot lock %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error))));
        }
    }
    ~CreationLock() { ::close(fd_); }  // closing releases the lock
    CreationLock(const CreationLock&) = delete;
    CreationLock& operator=(const CreationLock&) = delete;

private:
    int fd_ = -1;
};

// Only the holder of the lock builds under this name, so whatever carries it while the
// lock is held was left by a creation that was cut short.
QString newFileOf(const QString& path) { return path + QStringLiteral(".creating"); }

void removeNewFiles(const QString& newFile) {
    for (const QString& file : {newFile, sequencesPath(newFile)})
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(file + QLatin1String(suffix));
}

// Makes the file the build starts from, so it is certainly this process's own.
void createEmptyFile(const QString& path) {
    const int fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) raise(QStringLiteral("cannot create %1: %2").arg(path, systemReason()));
    ::close(fd);
}

// Renames without ever replacing what carries the target name.
void moveIntoPlace(const QString& from, const QString& to) {
    int result = ::renameat2(AT_FDCWD, native(from).constData(), AT_FDCWD, native(to).constData(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {  // a file system without it
        result = ::link(native(from).constData(), native(to).constData());
        if (result == 0) ::unlink(native(from).constData());
    }
    if (result != 0) raise(QStringLiteral("cannot put the new database in place as %1: %2").arg(to, systemReason()));
}

void syncFolderOf(const QString& path) {
    const int fd = ::open(native(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// SQLite folds its log into the file when the last connection closes; a log still there
// would be left behind by the rename, and the database with it.
void requireClosed(const QString& newFile) {
    for (const QString& file : {newFile, sequencesPath(newFile)})
        if (QFileInfo::exists(file + QStringLiteral("-wal")))
            raise(QStringLiteral("the new database %1 could not be closed cleanly").arg(file));
}

// The sequences file goes first and the main file last, so no main file is ever without
// its sequences; should the second rename fail, the first is undone.
void placeBoth(const QString& newFile, const QString& path) {
    moveIntoPlace(sequencesPath(newFile), sequencesPath(path));
    try {
        moveIntoPlace(newFile, path);
    } catch (...) {
        moveIntoPlace(sequencesPath(path), sequencesPath(newFile));
        throw;
    }
}

// A creation cut short between its two renames left the finished main file under its
// new name and the sequences file already in place, both with the same identity.
void finishInterruptedCreation(const QString& path, const QString& newFile) {
    if (nameTaken(path) || !nameTaken(newFile) || !nameTaken(sequencesPath(path))) return;
    const QString identity = storedIdentity(newFile);
    if (!identity.isEmpty() && identity == storedIdentity(sequencesPath(path))) moveIntoPlace(newFile, path);
}

}  // namespace

void createOwnerOnlyFile(const QString& path) {
    const int fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0)
        ::close(fd);
    else if (errno != EEXIST)
        raise(QStringLiteral("cannot create %1: %2").arg(path, systemReason()));
}

QString sequencesPath(const QString& databasePath) { return databasePath + QStringLiteral("-sequences"); }

bool nameTaken(const QString& path) {
    struct stat info;
    return ::lstat(native(path).constData(), &info) == 0;
}

QString storedIdentity(const QString& file) {
    sqlite3* db = nullptr;
    QString identity;
    if (sqlite3_open_v2(native(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        try {
            SqliteStatement s(db, QStringLiteral("SELECT IDENTITY FROM ERPDB_IDENTITY"));
            if (s.step()) identity = s.text(0);
        } catch (const OracleError&) {
            // Not a file of this system's databases: it has no identity.
        }
    }
    sqlite3_close(db);
    return identity;
}

bool createDatabaseOnce(const QString& path, const std::function<void(const QString& newFile)>& build,
                        std::chrono::milliseconds lockDeadline) {
    const CreationLock lock(path, lockDeadline);
    const QString newFile = newFileOf(path);
    finishInterruptedCreation(path, newFile);
    removeNewFiles(newFile);
    if (nameTaken(path)) return false;
    if (nameTaken(sequencesPath(path)))
        raise(QStringLiteral("%1 is there without its database %2: put the database back, or move the sequences file away"
                             " to have a new database made")
                  .arg(sequencesPath(path), path));
    createEmptyFile(newFile);
    try {
        build(newFile);
        requireClosed(newFile);
        placeBoth(newFile, path);
    } catch (...) {
        removeNewFiles(newFile);
        throw;
    }
    syncFolderOf(path);
    return true;
}

}  // namespace erpdb
