#include "BackgroundCheck.h"

#include <sqlite3.h>

#include <chrono>

namespace erpdb {

std::optional<QString> quickCheckFinding(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &s, nullptr);
    QString finding;
    if (code == SQLITE_OK && (code = sqlite3_step(s)) == SQLITE_ROW)
        finding = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    else
        finding = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(s);
    if (finding == QLatin1String("ok")) return std::nullopt;
    return finding.remove(QStringLiteral("*** in database main ***")).simplified();
}

BackgroundCheck::BackgroundCheck(const QString& path) {
    std::promise<std::optional<QString>> promise;
    finding_ = promise.get_future().share();
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        promise.set_value(QString::fromUtf8(sqlite3_errmsg(db_)));
        return;
    }
    thread_ = std::thread([db = db_, promise = std::move(promise)]() mutable { promise.set_value(quickCheckFinding(db)); });
}

BackgroundCheck::~BackgroundCheck() {
    if (thread_.joinable()) {
        sqlite3_interrupt(db_);  // safe from another thread while the check runs
        thread_.join();
    }
    sqlite3_close(db_);
}

std::optional<QString> BackgroundCheck::Finding() { return finding_.get(); }

bool BackgroundCheck::Done() const { return finding_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

}  // namespace erpdb
