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
    bool help = false;
};

extern const char* const kHostHelp;

// Reads the command line (arguments[0] is the program). On a mistake answers nothing and
// sets error to one line saying what is wrong: an unknown option, a language other than
// 1-3, a company code outside 1-9999, a database path with a control character. Needs no
// application object, so it can decide how the application is made. Raises Exception when
// the settings file behind the defaults cannot be read.
std::optional<HostOptions> ParseHostOptions(const QStringList& arguments, QString& error);
