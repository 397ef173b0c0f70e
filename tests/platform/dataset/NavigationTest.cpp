#include "DatabaseFixture.h"
#include "platform/core/Exception.h"
#include "platform/dataset/TDataSource.h"

#include <QSignalSpy>

namespace {

class NavigationTest : public DatabaseFixture {
protected:
    void SetUp() override {
        exec(QStringLiteral("create table t (id NUMBER, name VARCHAR2(20), d DATE)"));
        exec(QStringLiteral("insert into t values (1, 'Ana', 45000), (2, 'bruno', 45001), (3, 'Bruna', 45002.5),"
                            " (4, NULL, NULL)"));
        q = openQuery(QStringLiteral("select * from t order by id"));
    }

    QList<int> walkForward() {
        QList<int> ids;
        for (q->First(); !q->Eof(); q->Next()) ids << q->FieldByName(QStringLiteral("id"))->AsInteger();
        return ids;
    }

    int currentId() { return q->FieldByName(QStringLiteral("id"))->AsInteger(); }

    std::unique_ptr<TQuery> q;
};

// A query over `rows` generated rows, without a table.
QString generated(int rows) {
    return QStringLiteral("with recursive c(x) as (select 1 union all select x + 1 from c where x < %1)"
                          " select x from c")
        .arg(rows);
}

TEST_F(NavigationTest, WalksForwardAndBackward) {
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

TEST_F(NavigationTest, EmptyResult) {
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

TEST_F(NavigationTest, NavigatingAClosedDatasetRaises) {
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

TEST_F(NavigationTest, LocateMatchesExactlyUnlessToldOtherwise) {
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

TEST_F(NavigationTest, OpeningALargeResultReadsOnlyTheFirstChunk) {
    const qint64 before = connection().rowsRead();
    auto big = openQuery(generated(100000));
    EXPECT_EQ(big->RowCount(), big->FetchChunkSize());
    EXPECT_EQ(connection().rowsRead() - before, big->FetchChunkSize());
    EXPECT_TRUE(big->CanFetchMore());

    for (int i = 0; i < big->FetchChunkSize(); ++i) big->Next();
    EXPECT_EQ(big->RowCount(), 2 * big->FetchChunkSize()) << "Next past the rows held reads one more chunk";
    EXPECT_EQ(big->FieldByName(QStringLiteral("x"))->AsInteger(), big->FetchChunkSize() + 1);

    EXPECT_TRUE(big->Locate(QStringLiteral("x"), 1234, {}));
    EXPECT_EQ(big->CurrentRow(), 1233);
    EXPECT_LT(big->RowCount(), 1400) << "Locate reads only as far as the match";

    EXPECT_EQ(big->RecordCount(), 100000);
    EXPECT_FALSE(big->CanFetchMore());
    EXPECT_EQ(connection().rowsRead() - before, 100000);
}

TEST_F(NavigationTest, GridAccessReadsRowsWithoutMovingAndReportsEachFetchOnce) {
    auto rows = query(generated(250));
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

TEST_F(NavigationTest, MoveToReadsAsFarAsTheRowAsked) {
    auto rows = openQuery(generated(1000));
    rows->MoveTo(450);
    EXPECT_EQ(rows->FieldByName(QStringLiteral("x"))->AsInteger(), 451);
    EXPECT_LT(rows->RowCount(), 600);
}

TEST_F(NavigationTest, OpenCloseAndScrollEvents) {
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

TEST_F(NavigationTest, AnExceptionFromAHandlerReachesTheCaller) {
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

}  // namespace
