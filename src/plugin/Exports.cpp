#include "plugin/Exports.h"

#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "plugin/LibraryLifecycle.h"
#include "plugin/ScreenEntry.h"
#include "plugin/ScreenPicture.h"
#include "plugin/SessionReport.h"
#include "temperature/U_AfericaoTemperaturaVeicularRelatorio.h"
#include "temperature/export/SearchExport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Call inside a catch block. A C export cannot throw into a host that knows nothing of C++
// exceptions, so an error stops at the export: it goes to the application's exception
// handler once DBSync has installed the error dialog, and to standard error before that.
void ReportAtExport(const char* where) noexcept {
    if (Application->OnException) {
        Application->HandleException(nullptr);
        return;
    }
    try {
        throw;
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", where, e.what());
    } catch (...) {
        std::fprintf(stderr, "%s: unknown error\n", where);
    }
}

template <class F>
void AtExport(const char* where, F&& body) noexcept {
    try {
        body();
    } catch (...) {
        ReportAtExport(where);
    }
}

// The library's start-up runs once, when the host loads it. Everything it relies on is
// initialised by then: the library's globals are plain pointers, constant-initialised.
__attribute__((constructor)) void StartOnLoad() { AtExport("talix plug-in start-up", StartLibrary); }

}  // namespace

void DBSync(void* /*unused1*/, void* handle, void* /*unused3*/) {
    AtExport("DBSync", [handle] { SynchroniseSession(static_cast<db::Connection*>(handle)); });
}

void Ex_F_AfericaoTemperaturaVeicular(void* /*unused*/, bool modal) {
    AtExport("Ex_F_AfericaoTemperaturaVeicular", [modal] { AbreAfericaoTemperaturaVeicular(modal); });
}

void LibExit() { AtExport("LibExit", StopLibrary); }

void TalixPictureNextScreen(TalixScreenPicture* request) {
    AtExport("TalixPictureNextScreen", [request] { ArmScreenPicture(request); });
}

namespace {

// Copies as much of `text` as fits, always ending with a zero.
void CopyOut(const QByteArray& text, char* buffer, std::size_t size) {
    if (!buffer || size == 0) return;
    const std::size_t written = std::min(size - 1, std::size_t(text.size()));
    std::memcpy(buffer, text.constData(), written);
    buffer[written] = '\0';
}

}  // namespace

std::size_t TalixSessionReport(char* buffer, std::size_t size) {
    QByteArray report;
    AtExport("TalixSessionReport", [&report] { report = SessionReport().toUtf8(); });
    CopyOut(report, buffer, size);
    return std::size_t(report.size());
}

// The windowless exports answer an error as text rather than through the error dialog: the
// command line that asks has no window to show one in.
int TalixCertificatePdf(long long checkId, bool allChecks, const char* path, char* message, std::size_t size) {
    int outcome = TalixCertificateFailed;
    QString notListed;
    const QString error = ErrorTextOf([&] {
        if (GravaCertificadoPdf(checkId, allChecks, QString::fromUtf8(path))) {
            outcome = TalixCertificateWritten;
        } else {
            outcome = TalixCertificateNotListed;
            notListed = QStringLiteral("check %1 is not listed for the connection's company%2")
                            .arg(checkId)
                            .arg(allChecks ? QString() : QStringLiteral(" among the latest checks of each vehicle (try --all)"));
        }
    });
    CopyOut((error.isEmpty() ? notListed : error).toUtf8(), message, size);
    return error.isEmpty() ? outcome : TalixCertificateFailed;
}

long long TalixListExport(const char* path, bool allChecks, const char* plate, char* message, std::size_t size) {
    long long rows = -1;
    const QString why = ErrorTextOf([&] {
        rows = ExportaAfericoes(QString::fromUtf8(path), allChecks, plate ? QString::fromUtf8(plate) : QString());
    });
    CopyOut(why.toUtf8(), message, size);
    return why.isEmpty() ? rows : -1;
}
