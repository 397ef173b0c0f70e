#pragma once

#include <QString>

// The settings of an installation that are not part of the program text: the database
// file or server, the default account and its password, the role password, the embedded server's
// clock offset. They are read from the
// environment (TALIX_<KEY>, e.g. TALIX_ROLE_PASSWORD) or else from an INI file
// (TALIX_SETTINGS, or talix/talix.ini in the user's configuration folder). Secrets are
// never logged or shown, and no message names one; the file is readable by its owner only.
// Every failure is an Exception saying what is wrong with which setting or file.
namespace configuration {

// Keys of the settings, as written in the INI file.
inline constexpr const char* kDatabasePath = "database/path";
// The shared server (postgresql://host:port/dbname); when set, it is the database instead
// of the file of database/path.
inline constexpr const char* kDatabaseServer = "database/server";
inline constexpr const char* kUserName = "database/user";
inline constexpr const char* kPassword = "database/password";
inline constexpr const char* kRolePassword = "database/role_password";
inline constexpr const char* kServerClockOffset = "database/server_clock_offset";

QString filePath();
// Raises when the settings file exists but cannot be read.
QString value(const char* key, const QString& defaultValue = {});

// The value of a secret. When none is set anywhere, a new random one (29 upper-case
// letters and digits) is written to the file, which is readable by its owner only from
// its first byte, read back, and only then answered, so every program of this
// installation agrees on it and nothing is ever made with a secret that was not kept.
// Programs making one at the same moment take turns, and all use the one kept.
// Raises when a new secret cannot be stored, or when the one set is a password the
// database cannot accept (passwordProblem).
QString secret(const char* key);

// The secret as the database reads a password written in a statement: in double quotes,
// so blanks, quotes and "--" stay part of it. secret() answers no password that would
// need more than that.
QString quotedSecret(const char* key);

// Why the database could not accept this password (a double quote, a control character,
// more than 30 bytes, nothing at all); empty when it can.
QString passwordProblem(const QString& password);

// How many seconds the embedded database's clock runs ahead of the local one (negative:
// behind), so a person can watch what the screens do with a server clock that is off; 0
// when set nowhere. Raises when it is set to anything but a whole number of seconds of at
// most ten years either way.
qint64 serverClockOffsetSeconds();

// Why a path cannot name a database (a control character: the path travels in connection
// parameter lists of one "NAME=value" line each, where a line break would start a
// parameter of its own); empty when it can.
QString databasePathProblem(const QString& path);

}  // namespace configuration
