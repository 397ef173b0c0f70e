#pragma once

#include <QString>

// The settings of an installation that are not part of the program text: the database
// file, the default account and its password, the role password. They are read from the
// environment (TALIX_<KEY>, e.g. TALIX_ROLE_PASSWORD) or else from an INI file
// (TALIX_SETTINGS, or talix/talix.ini in the user's configuration folder). Secrets are
// never logged or shown; the file is kept readable by its owner only.
namespace configuration {

// Keys of the settings, as written in the INI file.
inline constexpr const char* kDatabasePath = "database/path";
inline constexpr const char* kUserName = "database/user";
inline constexpr const char* kPassword = "database/password";
inline constexpr const char* kRolePassword = "database/role_password";

QString filePath();
QString value(const char* key, const QString& defaultValue = {});

// The value of a secret; when none is set anywhere, a new random one (29 upper-case
// letters and digits) is made and stored in the file, so every program of this
// installation agrees on it.
QString secret(const char* key);

}  // namespace configuration
