#include "forms/PrintDialogs.h"

#include "platform/report/Report.h"
#include "platform/ui/SaveDialog.h"
#include "platform/ui/Screen.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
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
    if (!SomebodyCanSeeTheScreen()) {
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
    if (!SomebodyCanSeeTheScreen()) {
        SayCancelled(request.Caption);
        return {};
    }
    TSaveDialog dialog(parent, request.Caption, request.ProposedPath, request.Filter);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QString path = dialog.selectedFiles().value(0);
    return path.isEmpty() ? path : WithExtensionOfFilter(path, dialog.selectedNameFilter());
}

QString WithExtensionOfFilter(const QString& path, const QString& filter) {
    static const QRegularExpression extension(QStringLiteral("\\*(\\.[^ ;)]+)"));
    const QRegularExpressionMatch match = extension.match(filter);
    if (!QFileInfo(path).suffix().isEmpty() || !match.hasMatch()) return path;
    return path + match.captured(1);
}

void PrintReport(report::TReport& report, QWidget* parent, int currentPage) {
    if (report.PageCount() == 0) report.Prepare();  // the dialog offers the report's pages
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(report.PageSetup.ToPageLayout());
    printer.setDocName(report.Title);
    printer.setFromTo(1, report.PageCount());
    if (!ExecutePrintDialog(printer, parent))
        return;
    switch (printer.printRange()) {
    case QPrinter::PageRange: report.Print(printer, printer.fromPage(), printer.toPage()); break;
    case QPrinter::CurrentPage: report.Print(printer, currentPage, currentPage); break;
    default: report.Print(printer); break;
    }
}
