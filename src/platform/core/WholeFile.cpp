#include "WholeFile.h"

#include "Exception.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

[[noreturn]] void cannotWrite(const QString& path, const QString& cause) {
    throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, cause));
}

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

}  // namespace

void WriteWholeFile(const QString& path, const std::function<void(QIODevice& file)>& write) {
    if (QFileInfo(path).isSymLink())
        cannotWrite(path, QStringLiteral("é um link simbólico"));
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        cannotWrite(path, file.errorString());
    WholeWrites device(file);
    write(device);
    if (device.Failed() || file.error() != QFileDevice::NoError) {
        const QString cause = file.errorString();
        file.cancelWriting();
        cannotWrite(path, cause);
    }
    if (!file.commit())
        cannotWrite(path, file.errorString());
}
