#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <sqlite3.h>

// Fills the first page of a table's data in the SQLite file at path with garbage, the way
// a failing disk or a stray write damages one page and nothing else: the file still opens,
// and only a statement that reads the table, or a check of every page, finds it.
inline void DamageFirstPageOf(const QString& path, const char* sqliteTable) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT (SELECT page_size FROM pragma_page_size), rootpage FROM sqlite_master WHERE name = ?1", -1, &s,
                       nullptr);
    sqlite3_bind_text(s, 1, sqliteTable, -1, SQLITE_STATIC);
    const bool found = sqlite3_step(s) == SQLITE_ROW;
    const qint64 pageSize = found ? sqlite3_column_int64(s, 0) : 0;
    const qint64 page = found ? sqlite3_column_int64(s, 1) : 0;
    sqlite3_finalize(s);
    sqlite3_close(db);
    ASSERT_TRUE(found && page > 1) << sqliteTable;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek((page - 1) * pageSize));
    ASSERT_EQ(file.write(QByteArray(int(pageSize), '\x5a')), pageSize);
}
