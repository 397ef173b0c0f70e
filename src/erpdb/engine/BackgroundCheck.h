#pragma once

#include <QString>

#include <future>
#include <optional>
#include <thread>

struct sqlite3;

namespace erpdb {

// SQLite's quick check on the connection, now: its first finding in one line (without
// "*** in database main ***"), none when the file is sound.
std::optional<QString> quickCheckFinding(sqlite3* db);

// SQLite's quick check of a database file, on a read-only connection and a thread of its
// own, so that opening the file does not wait for it: the check reads every page, and its
// time grows with the file. Finding() waits for the answer, Done() looks without waiting.
// Destroyed before it ends, it stops the check.
class BackgroundCheck {
public:
    explicit BackgroundCheck(const QString& path);
    ~BackgroundCheck();
    BackgroundCheck(const BackgroundCheck&) = delete;
    BackgroundCheck& operator=(const BackgroundCheck&) = delete;

    // What the check found wrong, in one line; none when the file is sound.
    std::optional<QString> Finding();
    bool Done() const;

private:
    sqlite3* db_ = nullptr;
    std::shared_future<std::optional<QString>> finding_;
    std::thread thread_;
};

}  // namespace erpdb
