#include "forms/PrintDialogs.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <cstdio>
#include <utility>

namespace {

PrintDialogScript& InstalledPrintScript() {
    static PrintDialogScript script;
    return script;
}

SaveFileDialogScript& InstalledSaveScript() {
    static SaveFileDialogScript script;
    return script;
}

bool NobodyCanSeeTheScreen() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

void SayCancelled(const QString& what) {
    std::fprintf(stderr, "%s: cancelled, no screen to show it on\n", qPrintable(what));
}

}  // namespace

PrintDialogScript InstallPrintDialogScript(PrintDialogScript script) {
    return std::exchange(InstalledPrintScript(), std::move(script));
}

SaveFileDialogScript InstallSaveFileDialogScript(SaveFileDialogScript script) {
    return std::exchange(InstalledSaveScript(), std::move(script));
}

bool ExecutePrintDialog(QPrinter& printer, QWidget* parent) {
    if (const PrintDialogScript script = InstalledPrintScript())
        return script(printer);
    if (NobodyCanSeeTheScreen()) {
        SayCancelled(QStringLiteral("Imprimir"));
        return false;
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
    dialog.setOption(QAbstractPrintDialog::PrintToFile);
    return dialog.exec() == QDialog::Accepted;
}

QString ExecuteSaveFileDialog(const TSaveFileRequest& request, QWidget* parent) {
    if (const SaveFileDialogScript script = InstalledSaveScript())
        return script(request);
    if (NobodyCanSeeTheScreen()) {
        SayCancelled(request.Caption);
        return {};
    }
    return QFileDialog::getSaveFileName(parent, request.Caption, request.ProposedPath, request.Filter);
}
