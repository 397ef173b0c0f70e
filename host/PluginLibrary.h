#pragma once

#include "plugin/Exports.h"

#include <QString>

namespace db {
class Connection;
}

// The temperature check plug-in, loaded for the lifetime of this object. Loading runs the
// library's start-up; the end calls LibExit and then unloads it.
class PluginLibrary {
public:
    // Raises UnusableInput when the library cannot be loaded or lacks an export.
    explicit PluginLibrary(const QString& path);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    void DBSync(db::Connection* handle) const { dbSync_(nullptr, handle, nullptr); }
    void OpenTemperatureCheckScreen(bool modal) const { openScreen_(nullptr, modal); }
    QString SessionReport() const;
    void PictureNextScreen(TalixScreenPicture* request) const { picture_(request); }
    // Writes the certificate of a check to a PDF file; raises Exception when nothing was written.
    void WriteCertificate(qint64 checkId, bool allChecks, const QString& path) const;
    // Writes the list of checks to an XLSX or CSV file and answers its rows; raises Exception
    // when nothing was written.
    qint64 ExportList(const QString& path, bool allChecks, const QString& plate) const;

private:
    void Unload();
    template <class F>
    F Resolve(const char* name) const;

    QString path_;
    void* library_ = nullptr;
    LibExitFunction libExit_ = nullptr;
    DBSyncFunction dbSync_ = nullptr;
    ExFormFunction openScreen_ = nullptr;
    SessionReportFunction sessionReport_ = nullptr;
    PictureFunction picture_ = nullptr;
    CertificateFunction certificate_ = nullptr;
    ListExportFunction listExport_ = nullptr;
};
