#include "plugin/Exports.h"

#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "plugin/LibraryLifecycle.h"
#include "plugin/ScreenEntry.h"
#include "plugin/ScreenPicture.h"
#include "plugin/SessionReport.h"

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

std::size_t TalixSessionReport(char* buffer, std::size_t size) {
    QByteArray report;
    AtExport("TalixSessionReport", [&report] { report = SessionReport().toUtf8(); });
    if (buffer && size > 0) {
        const std::size_t written = std::min(size - 1, std::size_t(report.size()));
        std::memcpy(buffer, report.constData(), written);
        buffer[written] = '\0';
    }
    return std::size_t(report.size());
}
