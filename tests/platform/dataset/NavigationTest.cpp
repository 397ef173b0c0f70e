#include "DatabaseFixture.h"
#include "platform/core/Exception.h"
#include "platform/dataset/TDataSource.h"

#include <QSignalSpy>

namespace {

class NavigationTest : public DatabaseFixture {
protected:
    void SetUp() override {
        exec(QStringLiteral("create table t (id NUMBER, name VARCHAR2(20), d DATE)"));
        insertRows(QStringLiteral("t"), {{1, QStringLiteral("Ana"), datetime::toQDateTime(45000)},
                                         {2, QStringLiteral("bruno"), datetime::toQDateTime(45001)},
                                         {3, QStringLiteral("Bruna"), datetime::toQDateTime(45002.5)},
                                         {4, QVariant(), QVariant()}});
        q = openQuery(QStringLiteral("select * from t order by id"));
    }

    QList<int> walkForward() {
        QList<int> ids;
        for (q->First(); !q->Eof(); q->Next()) ids << q->FieldByName(QStringLiteral("id"))->AsInteger();
        return ids;
    }

    int currentId() { return q->FieldByName(QStringLiteral("id"))->AsInteger(); }

    // A query, not yet open, over the numbers 1 to `count` in a table filled for it.
    std::unique_ptr<TQuery> numbers(int count) {
        exec(QStringLiteral("create table numbers (x NUMBER)"));
        QList<QVariantList> rows;
        for (int x = 1; x <= count; ++x) rows.append(QVariantList{x});
        insertRows(QStringLiteral("numbers"), rows);
        return query(QStringLiteral("select x from numbers order by x"));
    }

    std::unique_ptr<TQuery> q;
};

TEST_P(NavigationTest, WalksForwardAndBackward) {
    EXPECT_TRUE(q->Bof());
    EXPECT_FALSE(q->Eof());
    EXPECT_EQ(walkForward(), (QList<int>{1, 2, 3, 4}));
    EXPECT_TRUE(q->Eof());
    EXPECT_EQ(currentId(), 4) << "Next at the end stays on the last record";

    QList<int> back;
    for (q->Last(); !q->Bof(); q->Prior()) back << currentId();
    EXPECT_EQ(back, (QList<int>{4, 3, 2, 1}));
    EXPECT_EQ(q->RecNo(), 1);
    q->Last();
    EXPECT_TRUE(q->Eof());
    EXPECT_EQ(q->RecNo(), 4);
    EXPECT_EQ(q->RecordCount(), 4);
}

TEST_P(NavigationTest, EmptyResult) {
    auto e = openQuery(QStringLiteral("select * from t where id > 100"));
    EXPECT_TRUE(e->IsEmpty());
    EXPECT_TRUE(e->Bof());
    EXPECT_TRUE(e->Eof());
    EXPECT_EQ(e->RecordCount(), 0);
    EXPECT_EQ(e->CurrentRow(), -1);
    EXPECT_TRUE(e->FieldByName(QStringLiteral("name"))->IsNull());
    e->Next();
    e->Last();
    EXPECT_TRUE(e->Eof());
    EXPECT_FALSE(q->IsEmpty());
}

TEST_P(NavigationTest, NavigatingAClosedDatasetRaises) {
    q->Close();
    EXPECT_THROW(q->First(), EDatabaseError);
    EXPECT_THROW(q->Next(), EDatabaseError);
    EXPECT_THROW(q->RecordCount(), EDatabaseError);
    EXPECT_EQ(q->FindField(QStringLiteral("id")), nullptr) << "fields live while the dataset is open";
}

struct LocateCase {
    const char* fields;
    QVariant values;
    TLocateOptions options;
    int expectedId;  // 0: not found
};

TEST_P(NavigationTest, LocateMatchesExactlyUnlessToldOtherwise) {
    const QList<LocateCase> cases = {
        {"id", 3.0, {}, 3},
        {"ID", QStringLiteral("3"), {}, 3},  // a text key is read as a number for a number field
        {"name", QStringLiteral("bruna"), {}, 0},
        {"name", QStringLiteral("bruna"), loCaseInsensitive, 3},
        {"name", QStringLiteral("Br"), {}, 0},
        {"name", QStringLiteral("Br"), loPartialKey, 3},
        {"name", QStringLiteral("br"), loPartialKey | loCaseInsensitive, 2},
        {"name", QVariant(), {}, 4},
        {"id;name", QVariantList{2, QStringLiteral("bruno")}, {}, 2},
        {"id;name", QVariantList{2, QStringLiteral("Bruna")}, {}, 0},
        {"d", datetime::EncodeDate(2023, 3, 17) + 0.5, {}, 3},
        {"d", datetime::EncodeDate(2023, 3, 17), {}, 0},
        {"d", QDateTime(QDate(2023, 3, 16), QTime(0, 0), Qt::UTC), {}, 2},
    };
    for (const LocateCase& c : cases) {
        q->MoveTo(3);  // the last record, so a miss is seen to stay there
        const bool found = q->Locate(QString::fromLatin1(c.fields), c.values, c.options);
        const QString what = QString::fromLatin1(c.fields) + u'=' + c.values.toString();
        EXPECT_EQ(found, c.expectedId != 0) << qPrintable(what);
        EXPECT_EQ(currentId(), c.expectedId ? c.expectedId : 4) << qPrintable(what);
    }
    EXPECT_THROW(q->Locate(QStringLiteral("id;name"), 1, {}), EDatabaseError) << "one value for two fields";
    EXPECT_THROW(q->Locate(QStringLiteral("nope"), 1, {}), EDatabaseError);
}

TEST_P(NavigationTest, GridAccessReadsRowsWithoutMovingAndReportsEachFetchOnce) {
    auto rows = numbers(250);
    rows->setFetchChunkSize(100);
    TDataSource source;
    source.setDataSet(rows.get());
    QSignalSpy fetched(&source, &TDataSource::rowsFetched);
    QSignalSpy reset(&source, &TDataSource::dataSetChanged);
    QSignalSpy current(&source, &TDataSource::currentRowChanged);
    rows->Open();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(fetched.count(), 0) << "the first chunk comes with the open";

    EXPECT_EQ(rows->FetchMore(60), 60);
    EXPECT_EQ(rows->FetchMore(1000), 90);
    EXPECT_EQ(rows->FetchMore(10), 0);
    ASSERT_EQ(fetched.count(), 2);
    EXPECT_EQ(fetched[0], (QList<QVariant>{100, 159}));
    EXPECT_EQ(fetched[1], (QList<QVariant>{160, 249}));

    EXPECT_EQ(rows->RowValue(200, 0), QVariant(201.0));
    EXPECT_FALSE(rows->RowValue(250, 0).isValid());
    EXPECT_EQ(rows->CurrentRow(), 0);
    EXPECT_EQ(current.count(), 0);

    rows->MoveTo(42);
    EXPECT_EQ(rows->CurrentRow(), 42);
    EXPECT_EQ(rows->RecNo(), 43);
    ASSERT_EQ(current.count(), 1);
    EXPECT_EQ(current[0][0].toInt(), 42);
    EXPECT_THROW(rows->MoveTo(250), EDatabaseError);
}

TEST_P(NavigationTest, MoveToReadsAsFarAsTheRowAsked) {
    auto rows = numbers(1000);
    rows->Open();
    rows->MoveTo(450);
    EXPECT_EQ(rows->FieldByName(QStringLiteral("x"))->AsInteger(), 451);
    EXPECT_LT(rows->RowCount(), 600);
}

// The list stays open, half read, while the record form saves: its transaction ending, either
// way, must not cut the rows still to come.
TEST_P(NavigationTest, AResultReadInPartSurvivesTheEndOfATransaction) {
    auto rows = numbers(250);
    rows->Open();
    ASSERT_TRUE(rows->CanFetchMore());
    for (const auto& end : {&TDatabase::Commit, &TDatabase::Rollback}) {
        database().StartTransaction();
        exec(QStringLiteral("insert into t (id) values (5)"));
        (database().*end)();
    }
    EXPECT_EQ(rows->RecordCount(), 250);
    rows->Last();
    EXPECT_EQ(rows->FieldByName(QStringLiteral("x"))->AsInteger(), 250);
}

TEST_P(NavigationTest, OpenCloseAndScrollEvents) {
    auto e = query(QStringLiteral("select * from t order by id"));
    QStringList log;
    auto record = [&](const char* name) {
        return [&log, name](TDataSet* ds) {
            log << QString::fromLatin1(name) + u':' + QString::number(ds->Active() ? ds->RecNo() : -1);
        };
    };
    e->BeforeOpen = record("BeforeOpen");
    e->AfterOpen = record("AfterOpen");
    e->AfterScroll = record("AfterScroll");
    e->BeforeClose = record("BeforeClose");
    e->AfterClose = record("AfterClose");
    e->Open();
    e->Next();
    e->Last();
    e->Next();  // at the end: no scroll
    e->Close();
    EXPECT_EQ(log, QStringList({"BeforeOpen:-1", "AfterOpen:1", "AfterScroll:1", "AfterScroll:2", "AfterScroll:4",
                                "BeforeClose:4", "AfterClose:-1"}));
}

TEST_P(NavigationTest, AnExceptionFromAHandlerReachesTheCaller) {
    auto e = query(QStringLiteral("select * from t"));
    e->BeforeOpen = [](TDataSet*) { throw EAbort(); };
    EXPECT_THROW(e->Open(), EAbort);
    EXPECT_FALSE(e->Active());
    e->BeforeOpen = nullptr;
    e->AfterScroll = [](TDataSet* ds) {
        if (ds->RecNo() == 2) throw EDatabaseError(QStringLiteral("stop"));
    };
    e->Open();
    EXPECT_THROW(e->Next(), EDatabaseError);
    EXPECT_EQ(e->RecNo(), 2) << "the move happened before the handler raised";
}

INSTANTIATE_TEST_SUITE_P(On, NavigationTest, bothBackends(), backendName);

// Only the test driver counts the rows it hands out.
class NavigationOnTestDriver : public NavigationTest {};

TEST_P(NavigationOnTestDriver, OpeningALargeResultReadsOnlyTheFirstChunk) {
    const qint64 before = testDriverConnection().rowsRead();
    auto big = numbers(100000);
    big->Open();
    EXPECT_EQ(big->RowCount(), big->FetchChunkSize());
    EXPECT_EQ(testDriverConnection().rowsRead() - before, big->FetchChunkSize());
    EXPECT_TRUE(big->CanFetchMore());

    for (int i = 0; i < big->FetchChunkSize(); ++i) big->Next();
    EXPECT_EQ(big->RowCount(), 2 * big->FetchChunkSize()) << "Next past the rows held reads one more chunk";
    EXPECT_EQ(big->FieldByName(QStringLiteral("x"))->AsInteger(), big->FetchChunkSize() + 1);

    EXPECT_TRUE(big->Locate(QStringLiteral("x"), 1234, {}));
    EXPECT_EQ(big->CurrentRow(), 1233);
    EXPECT_LT(big->RowCount(), 1400) << "Locate reads only as far as the match";

    EXPECT_EQ(big->RecordCount(), 100000);
    EXPECT_FALSE(big->CanFetchMore());
    EXPECT_EQ(testDriverConnection().rowsRead() - before, 100000);
}

INSTANTIATE_TEST_SUITE_P(On, NavigationOnTestDriver, ::testing::Values(testDriver()), backendName);

}  // namespace
