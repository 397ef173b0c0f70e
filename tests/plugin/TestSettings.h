#pragma once

#include <QString>

// The settings every test of this folder runs with: its own file (TALIX_SETTINGS) with its
// own secrets, so a test knows them and can look for them where they must not be.
struct TestSettings {
    static constexpr const char* kAccountPassword = "ACCOUNTPASSWORDOFTHETEST1234";
    static constexpr const char* kRolePassword = "ROLEPASSWORDOFTHETESTSUITE99";
    static constexpr const char* kUser = "TALIX_DEMO";

    // Writes the settings file into folder and answers its path.
    static QString Write(const QString& folder, const QString& databasePath);
    // Writes it and points this process's TALIX_SETTINGS at it; the environment's own
    // settings, if any, are removed so the file's are the ones used.
    static void Install(const QString& folder, const QString& databasePath);
    // The environment variables that would win over the file.
    static constexpr const char* kEnvironmentSettings[] = {"TALIX_PATH", "TALIX_SERVER", "TALIX_USER", "TALIX_PASSWORD",
                                                           "TALIX_ROLE_PASSWORD", "TALIX_SERVER_CLOCK_OFFSET"};
    // A new demo database at path with the secrets above.
    static void CreateDatabase(const QString& path);
};
