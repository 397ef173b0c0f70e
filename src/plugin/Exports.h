#pragma once

#include <cstddef>

// The plug-in's exported functions, as the host calls them. On x86-64 Linux there is one
// calling convention for C functions, so a host's default convention and these plain C
// declarations always agree. The pointer-sized arguments the library does not use stay in
// the signatures, as hosts pass them. No export throws: a C function cannot hand a C++
// exception to its caller, so errors are reported inside the library (see Exports.cpp).
#define TALIX_EXPORT extern "C" __attribute__((visibility("default")))

// Takes over the host's open database session: handle is the host's db::Connection*.
TALIX_EXPORT void DBSync(void* unused1, void* handle, void* unused3);
// Opens the temperature check screen, modally (waiting until it closes) or not.
TALIX_EXPORT void Ex_F_AfericaoTemperaturaVeicular(void* unused, bool modal);
// Frees the library's objects; the host unloads the library right after.
TALIX_EXPORT void LibExit();

// Host and test use only: what the session hand-off left behind, as text lines (the
// parameters of Database1 with secret values masked, the active language, the
// library-wide objects and whether the error dialog handles errors), so the host can show
// the session and tests can see inside the library without linking its internals a second
// time. Writes at most size - 1 bytes of UTF-8 and a terminating zero; returns the length
// of the whole report, so a caller whose buffer was too small can ask again.
TALIX_EXPORT std::size_t TalixSessionReport(char* buffer, std::size_t size);

// Host and test use only: a picture of the screen instead of a person at it. The request
// arms the next modal showing of the list screen (through the screen's own export, so the
// clock guard still applies): once the screen has run its first search, it searches again in
// the mode and for the plate asked, saves a PNG of its whole window (or, for a check number,
// opens that check in the record form as Altera does and saves the record form), and closes.
// The request must stay alive until the screen's export returns; the library then has set
// outcome, and message when the outcome is TalixPictureFailed.
enum TalixPictureOutcome {
    TalixPictureNotShown = 0,  // the screen was never shown: the clock guard refused it, or it failed
    TalixPictureWritten = 1,
    TalixPictureFailed = 2,  // shown, but no picture: the check is not listed, the file cannot be written
};
struct TalixScreenPicture {
    const char* path;   // the PNG file, UTF-8
    bool allChecks;     // "Todas" instead of the latest check of each plate
    const char* plate;  // null or empty: every plate
    long long checkId;  // above 0: the record form on this check
    int outcome;        // a TalixPictureOutcome, set by the library
    char message[512];  // UTF-8, set by the library
};
TALIX_EXPORT void TalixPictureNextScreen(TalixScreenPicture* request);

// Host use only: writes the certificate of check `checkId` to the PDF file `path` (UTF-8)
// without showing a window, for the connection's company and, unless allChecks, the latest
// check of each vehicle, as the list screen lists them. A TalixCertificateOutcome; message
// (UTF-8, at most size - 1 bytes and a zero) says why when nothing was written.
enum TalixCertificateOutcome {
    TalixCertificateWritten = 0,
    TalixCertificateNotListed = 1,  // the list query does not return that check
    TalixCertificateFailed = 2,     // a database error, a file that cannot be written
};
TALIX_EXPORT int TalixCertificatePdf(long long checkId, bool allChecks, const char* path, char* message,
                                     std::size_t size);

// Host use only: writes the checks the list screen lists for the connection's company (every
// check with allChecks, else the latest of each vehicle; plate null or empty: every plate) to
// the file `path` (UTF-8), XLSX or CSV by its extension, without showing a window. Answers
// the rows written, or -1 when nothing was written, and then message (UTF-8, at most
// size - 1 bytes and a zero) says why.
TALIX_EXPORT long long TalixListExport(const char* path, bool allChecks, const char* plate, char* message,
                                       std::size_t size);

using DBSyncFunction = void (*)(void*, void*, void*);
using ExFormFunction = void (*)(void*, bool);
using LibExitFunction = void (*)();
using SessionReportFunction = std::size_t (*)(char*, std::size_t);
using PictureFunction = void (*)(TalixScreenPicture*);
using CertificateFunction = int (*)(long long, bool, const char*, char*, std::size_t);
using ListExportFunction = long long (*)(const char*, bool, const char*, char*, std::size_t);
