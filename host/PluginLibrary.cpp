/*
 * Binds the plug-in's exports to typed function pointers once, at construction, so later calls
 * need no lookup. A missing export therefore stops the host before any of them is used. The
 * wrappers below turn Qt strings into UTF-8 for the call, and failure results into exceptions
 * carrying the plug-in's own message.
 */
#include "PluginLibrary.h"

#include "HostErrors.h"

#include <QFile>
#include <dlfcn.h>
#include <vector>

PluginLibrary::PluginLibrary(const QString& path) : path_(path) {
    // RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a later call.
    library_ = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library_)
        throw UnusableInput(QStringLiteral("cannot load the plug-in: %1").arg(QString::fromLocal8Bit(dlerror())));
    try {
        // Looked up first: the destructor does not run when a constructor throws, so the handler
        // below needs this pointer to unload.
        libExit_ = Resolve<LibExitFunction>("LibExit");
        dbSync_ = Resolve<DBSyncFunction>("DBSync");
        openScreen_ = Resolve<ExFormFunction>("Ex_F_AfericaoTemperaturaVeicular");
        sessionReport_ = Resolve<SessionReportFunction>("TalixSessionReport");
        picture_ = Resolve<PictureFunction>("TalixPictureNextScreen");
        certificate_ = Resolve<CertificateFunction>("TalixCertificatePdf");
        listExport_ = Resolve<ListExportFunction>("TalixListExport");
    } catch (...) {
        // Without LibExit the library's objects cannot be freed, so it must stay loaded.
        if (libExit_)
            Unload();
        throw;
    }
}

PluginLibrary::~PluginLibrary() { Unload(); }

void PluginLibrary::Unload() {
    // Must precede dlclose, which may unmap the code this pointer leads to.
    libExit_();
    dlclose(library_);
}

template <class F>
F PluginLibrary::Resolve(const char* name) const {
    void* symbol = dlsym(library_, name);
    if (!symbol)
        throw UnusableInput(QStringLiteral("the plug-in %1 lacks the export %2").arg(path_, QLatin1String(name)));
    return reinterpret_cast<F>(symbol);
}

void PluginLibrary::WriteCertificate(qint64 checkId, bool allChecks, const QString& path) const {
    char message[512] = {};
    if (certificate_(checkId, allChecks, path.toUtf8().constData(), message, sizeof message) != TalixCertificateWritten)
        throw Exception(QStringLiteral("no certificate: ") + QString::fromUtf8(message));
}

qint64 PluginLibrary::ExportList(const QString& path, bool allChecks, const QString& plate) const {
    char message[512] = {};
    const long long rows = listExport_(path.toUtf8().constData(), allChecks, plate.toUtf8().constData(), message, sizeof message);
    // Zero rows is a valid, empty export; only a negative count means failure.
    if (rows < 0)
        throw Exception(QStringLiteral("no export: ") + QString::fromUtf8(message));
    return rows;
}

QString PluginLibrary::SessionReport() const {
    // The first call only measures: a result of 40 gives 41 bytes, the last for the terminating
    // zero.
    std::vector<char> report(sessionReport_(nullptr, 0) + 1);
    sessionReport_(report.data(), report.size());
    return QString::fromUtf8(report.data());
}
