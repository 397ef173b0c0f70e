#include "platform/ui/SaveDialog.h"

TSaveDialog::TSaveDialog(QWidget* parent, const QString& caption, const QString& proposedPath, const QString& filter)
    : QFileDialog(parent, caption, proposedPath, filter) {
    setOption(QFileDialog::DontUseNativeDialog);
    setIconProvider(&icons_);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
}

QIcon TSaveDialog::NamesOnlyIconProvider::icon(const QFileInfo& info) const {
    return icon(info.isDir() ? QFileIconProvider::Folder : QFileIconProvider::File);
}

QString TSaveDialog::NamesOnlyIconProvider::type(const QFileInfo& info) const {
    if (info.isDir())
        return QStringLiteral("Pasta");
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? QStringLiteral("Arquivo") : QStringLiteral("Arquivo %1").arg(suffix.toUpper());
}
