#include "WholeFile.h"

#include "Exception.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

void CannotWriteFile(const QString& path, const QString& cause) {
    throw Exception(QStringLiteral("Não é possível gravar o arquivo %1: %2").arg(QDir::toNativeSeparators(path), cause));
}

namespace {

// What the writer writes into, passed on to the temporary file whole or not at all. A file
// system may take only part of a write (the rest of a full disk) without calling it an error,
// and writers rarely look: every part is written again until all of it is taken or the file
// system says why it cannot.
class WholeWrites : public QIODevice {
public:
    explicit WholeWrites(QSaveFile& file) : file_(file) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    bool Failed() const { return failed_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override {
        for (qint64 left = length; left > 0;) {
            const qint64 written = failed_ ? -1 : file_.write(data + (length - left), left);
            if (written <= 0) {
                failed_ = true;
                return -1;
            }
            left -= written;
        }
        return length;
    }

private:
    QSaveFile& file_;
    bool failed_ = false;
};

// QSaveFile writes through a link to whatever it leads to.
void openTemporary(QSaveFile& file, const QString& path) {
    if (QFileInfo(path).isSymLink())
        CannotWriteFile(path, QStringLiteral("é um link simbólico"));
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        CannotWriteFile(path, file.errorString());
}

}  // namespace

void WriteWholeFile(const QString& path, const std::function<void(QIODevice& file)>& write) {
    QSaveFile file(path);
    openTemporary(file, path);
    WholeWrites device(file);
    write(device);
    if (device.Failed() || file.error() != QFileDevice::NoError) {
        const QString cause = file.errorString();
        file.cancelWriting();
        CannotWriteFile(path, cause);
    }
    if (!file.commit())
        CannotWriteFile(path, file.errorString());
}

WholeFileByName::WholeFileByName(const QString& path) : path_(path), file_(path) { openTemporary(file_, path); }

QString WholeFileByName::Path() const { return QStringLiteral("/proc/self/fd/%1").arg(file_.handle()); }

void WholeFileByName::Commit() {
    if (!file_.commit())
        CannotWriteFile(path_, file_.errorString());
}
