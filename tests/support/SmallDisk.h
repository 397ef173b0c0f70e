#pragma once

#include <QDir>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A folder on a file system of its own that holds only `kilobytes`: a full disk for the tests
// that need one (a tmpfs mount, which needs root; Mounted() is false elsewhere).
class SmallDisk {
public:
    explicit SmallDisk(int kilobytes) {
        mounted_ = QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                               QStringLiteral("-o"), QStringLiteral("size=%1k").arg(kilobytes),
                                                               QStringLiteral("tmpfs"), folder_.path()}) == 0;
    }
    ~SmallDisk() {
        if (mounted_)
            QProcess::execute(QStringLiteral("umount"), {folder_.path()});
    }
    bool Mounted() const { return mounted_; }
    QString FilePath(const QString& name) const { return folder_.filePath(name); }
    QStringList Names() const { return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
};
