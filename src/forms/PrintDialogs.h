#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace report {
class TReport;
}

// The print dialog and the save-to-file dialog of the preview go through this service, so
// that tests can answer them as they answer message boxes. Production shows the real Qt
// dialog; on a platform without a screen an unanswered dialog is cancelled (nobody could
// ever press its button).

// Lets the user choose the printer, the copies and the pages: true to print with the
// printer as set up, false for Cancel.
bool ExecutePrintDialog(QPrinter& printer, QWidget* parent);
// The user sees and changes the printer (a test picks a PDF file as the printer's output)
// and answers true to print.
using PrintDialogScript = std::function<bool(QPrinter& printer)>;
PrintDialogScript InstallPrintDialogScript(PrintDialogScript script);

// Prints a prepared report on a printer the user chooses in the print dialog: all pages, the
// range asked, or `currentPage` when the dialog's current-page choice is taken. Nothing
// prints on Cancel.
void PrintReport(report::TReport& report, QWidget* parent, int currentPage = 1);

// Asks for the name of a file to write, starting at `proposedPath`; empty for Cancel. A
// name typed without an extension gets the one of the filter the user chose.
struct TSaveFileRequest {
    QString Caption;
    QString ProposedPath;
    QString Filter;  // "PDF (*.pdf)", or several: "Planilha (*.xlsx);;Texto (*.csv)"
};
QString ExecuteSaveFileDialog(const TSaveFileRequest& request, QWidget* parent);
using SaveFileDialogScript = std::function<QString(const TSaveFileRequest& request)>;
SaveFileDialogScript InstallSaveFileDialogScript(SaveFileDialogScript script);
// `path` with the first extension of `filter` ("CSV (*.csv)" gives ".csv") when it has none.
QString WithExtensionOfFilter(const QString& path, const QString& filter);
