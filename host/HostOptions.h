#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What talix-host was asked to do.
struct HostOptions {
    QString databasePath;  // created and seeded when it does not exist yet
    QString pluginPath;    // empty: the plug-in beside the executable
    int language = 1;
    int company = 1;
    bool sessionReport = false;
    bool modeless = false;
    QString screenshotPath;  // empty: show the screen to a person
    bool allChecks = false;  // the picture's list shows every check, not the latest per plate
    QString plate;           // the picture's plate
    qint64 recordId = 0;     // above 0: the picture is of the record form on this check
    qint64 certificateId = 0;  // above 0: write this check's certificate to certificatePdf
    QString certificatePdf;
    QString exportPath;  // not empty: write the list of checks to this XLSX or CSV file
    bool help = false;
};

extern const char* const kHostHelp;

// Reads the command line (arguments[0] is the program). On a mistake answers nothing and
// sets error to one line saying what is wrong: an unknown option, a language other than
// 1-3, a company code outside 1-9999, a database path with a control character, a check
// number that is no whole number above 0, an option of the picture without --screenshot. Needs no
// application object, so it can decide how the application is made. Raises Exception when
// the settings file behind the defaults cannot be read.
std::optional<HostOptions> ParseHostOptions(const QStringList& arguments, QString& error);
