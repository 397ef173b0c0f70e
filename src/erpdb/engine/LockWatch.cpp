#include "LockWatch.h"

#include <QFile>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace erpdb {

namespace {

// The byte of the shared-memory index that SQLite's sessions lock shared while they use the
// database: 120 (the first lock byte) + 8 (the "DMS" slot).
constexpr qint64 kInUseByte = 128;

}  // namespace

LockWatch::LockWatch(const QString& databasePath) {
    if (databasePath == QLatin1String(":memory:"))
        return;
    struct stat info {};
    if (::stat(QFile::encodeName(databasePath + QStringLiteral("-shm")).constData(), &info) != 0)
        return;
    const FileId index{::major(info.st_dev), ::minor(info.st_dev), info.st_ino};
    if (ThisProcessHoldsInUseLock(index))
        index_ = index;
}

bool LockWatch::Lost() {
    if (!lost_ && index_)
        lost_ = !ThisProcessHoldsInUseLock(*index_);
    return lost_;
}

// A line of the lock table reads "1: POSIX  ADVISORY  READ 4711 00:2d:123456 128 128": the
// holder's process, the file as major:minor:inode (device numbers in hex), the first and last
// byte.
bool LockWatch::ThisProcessHoldsInUseLock(const FileId& index) {
    QFile table(QStringLiteral("/proc/locks"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pid = QByteArray::number(::getpid());
    const QByteArray file = QByteArray::number(index.major, 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(index.minor, 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(quint64(index.inode));
    const QByteArray byte = QByteArray::number(kInUseByte);
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 8 && fields[1] == "POSIX" && fields[4] == pid && fields[5] == file && fields[6] == byte)
            return true;
    }
    return false;
}

}  // namespace erpdb
