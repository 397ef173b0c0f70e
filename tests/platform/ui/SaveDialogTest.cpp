#include "platform/ui/SaveDialog.h"
#include "support/GuiTest.h"
#include "support/ProcessLocks.h"

#include <QAbstractItemView>
#include <QDeadlineTimer>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

namespace {

int LocksHeld() { return PosixLocksHeldBy(getpid()); }

// A database in WAL mode with a read transaction open: it holds locks on its files.
class LockedDatabase {
public:
    explicit LockedDatabase(const QString& path) {
        sqlite3_open(path.toUtf8().constData(), &db_);
        Run("PRAGMA journal_mode=WAL; CREATE TABLE t (x); INSERT INTO t VALUES (1); BEGIN; SELECT * FROM t;");
    }
    ~LockedDatabase() { sqlite3_close(db_); }
    void Run(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

using SaveDialogTest = GuiTest;

// The dialog lists the database's folder, icons, types and all, while the locks stay: a
// dialog that opened the files to learn their types would have dropped them all.
TEST_F(SaveDialogTest, ListingTheDatabasesFolderKeepsItsLocks) {
    QTemporaryDir folder;
    LockedDatabase database(folder.filePath(QStringLiteral("demo.db")));
    const int before = LocksHeld();
    ASSERT_GT(before, 0) << "the database holds no lock: nothing would be checked";

    TSaveDialog dialog(nullptr, QStringLiteral("Salvar PDF"), folder.filePath(QStringLiteral("x.pdf")),
                       QStringLiteral("Todos (*)"));
    dialog.show();
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    // Wait until the dialog has every file's icon and type, which it gathers in the background.
    const QDeadlineTimer deadline(5000);
    QModelIndex db;
    while (!deadline.hasExpired() && (!(db = model->index(folder.filePath(QStringLiteral("demo.db")))).isValid() ||
                                      model->type(db).isEmpty() || model->fileIcon(db).isNull()))
        QTest::qWait(50);
    ASSERT_TRUE(db.isValid()) << "the folder was never listed";
    QTest::qWait(500);  // what the background gatherer does after the first answers
    EXPECT_EQ(model->type(db), QStringLiteral("Arquivo DB"));
    EXPECT_EQ(LocksHeld(), before) << "the dialog dropped the database's locks";
    dialog.close();
}

}  // namespace
