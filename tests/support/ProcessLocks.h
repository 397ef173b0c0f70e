#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>

// How many POSIX locks the process `pid` holds, as the kernel's lock table lists them
// ("1: POSIX  ADVISORY  READ 4711 00:2d:123456 128 128"); -1 without the table.
inline int PosixLocksHeldBy(qint64 pid) {
    QFile table(QStringLiteral("/proc/locks"));
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray holder = QByteArray::number(pid);
    int held = 0;
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        held += fields.size() > 4 && fields[4] == holder;
    }
    return held;
}
