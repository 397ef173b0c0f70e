#include "EngineFixture.h"

#include "erpdb/engine/DatabaseFiles.h"
#include "erpdb/engine/DemoDatabase.h"
#include "support/DamagedPage.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <functional>
#include <thread>

namespace {

using erpdb::EmbeddedConnection;
using erpdb::EngineOptions;

void overwrite(const QString& path, qint64 offset, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(offset));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

std::unique_ptr<EmbeddedConnection> open(const QString& path, bool create = false, bool verify = false) {
    EngineOptions options;
    options.path = path;
    options.create = create;
    options.verify = verify;
    return EmbeddedConnection::open(options);
}

// The Oracle text the step raises; empty when it runs through.
QString errorOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const EDatabaseError& e) {
        return e.Message();
    }
    return {};
}

// The Oracle text opening the file raises; empty when it opens.
QString openingError(const QString& path, bool verify = false) {
    return errorOf([&] { open(path, false, verify); });
}

qint64 nextValue(EmbeddedConnection& db) {
    return EngineFixture::scalar(db, QStringLiteral("SELECT TALIX_FRO.SQ_T.NEXTVAL FROM DUAL")).toLongLong();
}

void insert(EmbeddedConnection& db, qint64 id) {
    EngineFixture::exec(db, QStringLiteral("INSERT INTO TALIX_FRO.T VALUES (:id)"), {{QStringLiteral("id"), id}});
}

// A database with a table numbered by a sequence, its first row taken in the INSERT.
void makeNumberedTable(const QString& path) {
    const auto db = open(path, true);
    EngineFixture::exec(*db, QStringLiteral("CREATE TABLE TALIX_FRO.T (ID NUMBER(10) PRIMARY KEY)"));
    EngineFixture::exec(*db, QStringLiteral("CREATE SEQUENCE TALIX_FRO.SQ_T START WITH 1 INCREMENT BY 1 NOCACHE"));
    EngineFixture::exec(*db, QStringLiteral("INSERT INTO TALIX_FRO.T VALUES (TALIX_FRO.SQ_T.NEXTVAL)"));
}

class DatabaseFiles : public ::testing::Test {
protected:
    QString file(const char* name) const { return dir_.filePath(QLatin1String(name)); }
    QStringList names() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::System, QDir::Name); }
    QTemporaryDir dir_;
};

// --- the two files agree -----------------------------------------------------------------

// The numbers in use were taken in every way a screen takes them: in the INSERT itself,
// read first and written in a transaction, and read, written in a transaction rolled back,
// then written on their own. A sequences file lost, or put back from an older copy, must
// never hand out any of them again.
TEST_F(DatabaseFiles, AMissingOrOlderSequencesFileIsMadeGoodFromTheDatabase) {
    for (const bool lost : {true, false}) {
        const QString path = file(lost ? "lost.db" : "older.db");
        makeNumberedTable(path);
        ASSERT_TRUE(QFile::copy(erpdb::sequencesPath(path), path + QStringLiteral(".old")));
        {
            const auto db = open(path);
            const qint64 read = nextValue(*db);
            db->startTransaction();
            insert(*db, read);
            db->commit();
            const qint64 rolledBack = nextValue(*db);
            db->startTransaction();
            insert(*db, rolledBack);
            db->rollback();
            insert(*db, rolledBack);
            EXPECT_EQ(rolledBack, 3);
        }
        ASSERT_TRUE(QFile::remove(erpdb::sequencesPath(path)));
        if (!lost) {
            ASSERT_TRUE(QFile::rename(path + QStringLiteral(".old"), erpdb::sequencesPath(path)));
        }

        const auto db = open(path);
        const qint64 next = nextValue(*db);
        EXPECT_EQ(next, 4) << (lost ? "lost" : "older");
        insert(*db, next);
    }
}

TEST_F(DatabaseFiles, ASequencesFileOfAnotherDatabaseIsRefusedUntilMovedAway) {
    const QString ours = file("ours.db");
    const QString theirs = file("theirs.db");
    makeNumberedTable(ours);
    makeNumberedTable(theirs);
    ASSERT_TRUE(QFile::remove(erpdb::sequencesPath(ours)));
    ASSERT_TRUE(QFile::copy(erpdb::sequencesPath(theirs), erpdb::sequencesPath(ours)));
    const QByteArray main = contentsOf(ours);
    const QByteArray sequences = contentsOf(erpdb::sequencesPath(ours));

    const QString error = openingError(ours);
    EXPECT_TRUE(error.startsWith(QLatin1String("ORA-01034"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String("belongs to another database"))) << error.toStdString();
    EXPECT_EQ(contentsOf(ours), main);
    EXPECT_EQ(contentsOf(erpdb::sequencesPath(ours)), sequences);

    ASSERT_TRUE(QFile::rename(erpdb::sequencesPath(ours), erpdb::sequencesPath(ours) + QStringLiteral(".away")));
    const auto db = open(ours);
    EXPECT_EQ(nextValue(*db), 2);
}

// --- opening -----------------------------------------------------------------------------

TEST_F(DatabaseFiles, OpeningWaitsForAnotherConnectionsLock) {
    const QString path = file("busy.db");
    makeNumberedTable(path);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_close(holder);
    });
    EXPECT_EQ(openingError(path), QString());
    release.join();
}

// A file of this system that SQLite cannot read says why, not that it is foreign.
TEST_F(DatabaseFiles, ADamagedSchemaPageGivesSQLitesReason) {
    const QString path = file("schema.db");
    makeNumberedTable(path);
    overwrite(path, 100, QByteArray(64, '\x5a'));  // the page header of the schema table, after the file header
    const QByteArray before = contentsOf(path);
    const QString error = openingError(path);
    EXPECT_TRUE(error.startsWith(QLatin1String("ORA-01034: cannot open database"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String("malformed"))) << error.toStdString();
    EXPECT_EQ(contentsOf(path), before);
}

// A data page no statement of the opening reads: only the quick check finds it. It runs in
// the background, so the opening does not wait for it; a write does, and is refused, and
// from then on every statement is; the file is left as it was.
TEST_F(DatabaseFiles, TheQuickCheckRefusesEveryWriteToADamagedDataPageAndLeavesTheFileAsItWas) {
    const QString path = file("damaged.db");
    erpdb::DemoSecrets secrets;
    secrets.userPassword = QStringLiteral("ACCOUNT");
    secrets.rolePassword = QStringLiteral("ROLE");
    ASSERT_TRUE(erpdb::createDemoDatabase(path, secrets));
    const QString write = QStringLiteral("UPDATE TALIX_FIS.EMPRESA SET CIDADE = CIDADE");
    {
        const auto sound = open(path, false, true);
        EXPECT_EQ(errorOf([&] { EngineFixture::exec(*sound, write); }), QString()) << "the new database passes";
    }
    DamageFirstPageOf(path, "TALIX_FRO__EQUIPAMENTO_CTL_TEMPERATURA");
    const QByteArray before = contentsOf(path);

    for (const bool inTransaction : {false, true}) {
        const auto db = open(path, false, true);
        if (inTransaction) db->startTransaction();
        const QString error = errorOf([&] {
            EngineFixture::exec(*db, write);
            db->commit();
        });
        EXPECT_TRUE(error.startsWith(QLatin1String("ORA-01034")) && error.contains(QLatin1String("is damaged")))
            << inTransaction << ": " << error.toStdString();
        db->rollback();
        const QString read = errorOf([&] { EngineFixture::scalar(*db, QStringLiteral("SELECT COUNT(*) FROM TALIX_FIS.EMPRESA")); });
        EXPECT_TRUE(read.contains(QLatin1String("is damaged"))) << read.toStdString();
    }
    EXPECT_EQ(contentsOf(path), before);

    const auto unchecked = open(path);
    EXPECT_EQ(errorOf([&] { EngineFixture::exec(*unchecked, write); }), QString()) << "without the check the damage goes unseen";
}

// --- creating ----------------------------------------------------------------------------

void buildNumberedTable(const QString& newFile) { makeNumberedTable(newFile); }

TEST_F(DatabaseFiles, CreationRemovesWhatAnInterruptedBuildLeftAndMakesTheDatabase) {
    const QString path = file("x.db");
    for (const char* leftover : {"x.db.creating", "x.db.creating-wal", "x.db.creating-sequences"}) {
        QFile junk(file(leftover));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write("half a database");
    }
    EXPECT_TRUE(erpdb::createDatabaseOnce(path, buildNumberedTable));
    EXPECT_EQ(names(), QStringList({"x.db", "x.db-sequences", "x.db.lock"}));
    EXPECT_EQ(nextValue(*open(path)), 2);
    EXPECT_FALSE(erpdb::createDatabaseOnce(path, buildNumberedTable)) << "made once only";
}

// Killed between its two renames: the sequences file is in place, the finished main file
// still under its new name. The next creator finishes that database instead of another.
TEST_F(DatabaseFiles, CreationFinishesOneCutShortBetweenItsRenames) {
    const QString path = file("x.db");
    makeNumberedTable(file("built.db"));
    ASSERT_TRUE(QFile::rename(file("built.db"), file("x.db.creating")));
    ASSERT_TRUE(QFile::rename(file("built.db-sequences"), file("x.db-sequences")));

    EXPECT_FALSE(erpdb::createDatabaseOnce(path, [](const QString&) { ADD_FAILURE() << "built again"; }));
    EXPECT_EQ(names(), QStringList({"x.db", "x.db-sequences", "x.db.lock"}));
    const auto db = open(path);
    EXPECT_EQ(EngineFixture::scalar(*db, QStringLiteral("SELECT COUNT(*) FROM TALIX_FRO.T")).toInt(), 1);
    EXPECT_EQ(nextValue(*db), 2);
}

// What this process did not make it never removes nor replaces: a sequences file without
// its database, a symbolic link leading nowhere, the files beside a build that failed.
TEST_F(DatabaseFiles, CreationNeverTouchesFilesItDidNotMake) {
    QFile orphan(file("orphan.db-sequences"));
    ASSERT_TRUE(orphan.open(QIODevice::WriteOnly));
    orphan.write("numbers of a database moved elsewhere");
    orphan.close();
    try {
        erpdb::createDatabaseOnce(file("orphan.db"), buildNumberedTable);
        ADD_FAILURE() << "a database was made beside a foreign sequences file";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("without its database"))) << e.what();
    }
    EXPECT_EQ(contentsOf(orphan.fileName()), QByteArray("numbers of a database moved elsewhere"));

    ASSERT_TRUE(QFile::link(file("nowhere/target.db"), file("link.db")));
    EXPECT_FALSE(erpdb::createDatabaseOnce(file("link.db"), buildNumberedTable));
    EXPECT_FALSE(openingError(file("link.db")).isEmpty());
    EXPECT_EQ(QFile::symLinkTarget(file("link.db")), file("nowhere/target.db"));

    EXPECT_THROW(erpdb::createDatabaseOnce(file("failed.db"),
                                           [](const QString& newFile) {
                                               makeNumberedTable(newFile);
                                               throw EDatabaseError(QStringLiteral("ORA-01653: no room"), 1653);
                                           }),
                 EDatabaseError);
    EXPECT_EQ(names(), QStringList({"failed.db.lock", "link.db", "link.db.lock", "orphan.db-sequences", "orphan.db.lock"}));
}

}  // namespace

namespace {

// --- locks lost to another descriptor of the file ----------------------------------------

// Any descriptor of the database's files closed elsewhere in the process (here: a plain read
// of the index file) takes away every POSIX lock the process held on it. From then on the
// session refuses every statement: another program may already have checkpointed and deleted
// the log, and a write would land in a log nobody reads. The other program's view stays whole.
TEST_F(DatabaseFiles, ASessionThatLostItsLocksRefusesEveryStatementAndWritesNothing) {
    const QString path = file("locks.db");
    makeNumberedTable(path);
    const auto db = open(path);
    insert(*db, 2);
    {
        QFile index(path + QStringLiteral("-shm"));
        ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    }  // closed: the process's locks on the index are gone

    // Another program checkpoints and, as the only user it sees, deletes the log.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    for (const auto& [what, step] : QList<std::pair<const char*, std::function<void()>>>{
             {"a write", [&] { insert(*db, 3); }},
             {"a read", [&] { EngineFixture::scalar(*db, QStringLiteral("SELECT COUNT(*) FROM TALIX_FRO.T")); }},
             {"a transaction", [&] { db->startTransaction(); }},
         }) {
        const QString error = errorOf(step);
        EXPECT_TRUE(error.startsWith(QLatin1String("ORA-03135:"))) << what << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(path)) << what;
    }
    const auto later = open(path);
    EXPECT_EQ(EngineFixture::scalar(*later, QStringLiteral("SELECT COUNT(*) FROM TALIX_FRO.T")).toInt(), 2)
        << "the committed rows are there, and nothing written after the loss";
    EXPECT_EQ(errorOf([&] { insert(*later, 3); }), QString()) << "a session opened afterwards holds its own locks";
}

}  // namespace

namespace {

// --- owner-only files --------------------------------------------------------------------

// The files hold the data and the salted hashes: whatever the umask, they are made for their
// owner alone, the log and the index of both files too, and the creators' lock.
TEST_F(DatabaseFiles, EveryFileOfADatabaseIsMadeForItsOwnerOnly) {
    const mode_t umaskBefore = ::umask(0);
    const QString made = file("made.db");
    const QString built = file("built.db");
    makeNumberedTable(made);
    ASSERT_TRUE(erpdb::createDatabaseOnce(built, [](const QString& newFile) {
        const auto db = open(newFile, true);
        EngineFixture::exec(*db, QStringLiteral("CREATE TABLE TALIX_FRO.T (ID NUMBER(10))"));
    }));
    ::umask(umaskBefore);
    const auto first = open(made);
    const auto second = open(built);
    insert(*first, 2);
    EngineFixture::exec(*second, QStringLiteral("INSERT INTO TALIX_FRO.T VALUES (1)"));
    nextValue(*first);

    QStringList checked;
    for (const QString& name : names()) {
        const QFileInfo info(dir_.filePath(name));
        EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                  QFile::Permissions())
            << name.toStdString() << " can be read or written by others";
        checked << name;
    }
    for (const char* expected : {"made.db", "made.db-wal", "made.db-shm", "made.db-sequences", "made.db-sequences-wal",
                                 "built.db", "built.db-sequences", "built.db.lock", "built.db-wal"})
        EXPECT_TRUE(checked.contains(QLatin1String(expected))) << expected << " was not there to check";
}

}  // namespace

namespace {

// A program that holds the creators' lock for good (anyone who could open the file could)
// makes a creator give up at the deadline with a message that says so, not wait for ever.
TEST_F(DatabaseFiles, ACreatorGivesUpAtTheDeadlineWhenAnotherProgramHoldsTheLock) {
    const QString path = file("held.db");
    QFile lock(path + QStringLiteral(".lock"));
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    ASSERT_EQ(::flock(lock.handle(), LOCK_SH), 0);
    bool built = false;
    const QString error = errorOf([&] {
        erpdb::createDatabaseOnce(path, [&](const QString&) { built = true; }, std::chrono::milliseconds(300));
    });
    EXPECT_TRUE(error.contains(QLatin1String("another program has held the lock"))) << error.toStdString();
    EXPECT_TRUE(error.contains(path + QStringLiteral(".lock"))) << error.toStdString();
    EXPECT_FALSE(built);
    EXPECT_FALSE(erpdb::nameTaken(path));
}

}  // namespace

namespace {

// A sequences file that is no database at all, or one damaged in a page, is named in the
// message, with what to do; a damaged one is not taken for another database's.
TEST_F(DatabaseFiles, AGarbageOrDamagedSequencesFileIsNamedWithWhatToDo) {
    const struct {
        const char* name;
        void (*spoil)(QFile& sequences);
        const char* says;
    } cases[] = {
        {"garbage-seq.db",
         [](QFile& sequences) {
             ASSERT_TRUE(sequences.open(QIODevice::WriteOnly | QIODevice::Truncate));
             sequences.write(QByteArray(4096, 'g'));
         },
         "cannot be used"},
        {"damaged-seq.db",
         [](QFile& sequences) {
             ASSERT_TRUE(sequences.open(QIODevice::ReadWrite));
             ASSERT_TRUE(sequences.seek(sequences.size() - 4096));  // the identity's page
             sequences.write(QByteArray(4096, '\0'));
         },
         "is damaged"},
    };
    for (const auto& c : cases) {
        const QString path = file(c.name);
        makeNumberedTable(path);
        ASSERT_FALSE(QFile::exists(erpdb::sequencesPath(path) + QStringLiteral("-wal")));
        QFile sequences(erpdb::sequencesPath(path));
        c.spoil(sequences);
        sequences.close();
        const QString error = openingError(path);
        EXPECT_TRUE(error.contains(erpdb::sequencesPath(path) + QLatin1Char(' ') + QLatin1String(c.says))) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String("move it away"))) << error.toStdString();
        EXPECT_FALSE(error.contains(u'\n')) << error.toStdString();
    }
}

}  // namespace
