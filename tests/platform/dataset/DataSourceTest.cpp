#include "DatabaseFixture.h"
#include "platform/dataset/TDataSource.h"

#include <QSignalSpy>

namespace {

class DataSourceTest : public DatabaseFixture {
protected:
    void SetUp() override {
        exec(QStringLiteral("create table t (ID NUMBER, NAME VARCHAR2(20))"));
        insertRows(QStringLiteral("t"), {{1, QStringLiteral("one")}, {2, QStringLiteral("two")}, {3, QStringLiteral("three")}});
        q = query(QStringLiteral("select * from t order by id"));
        q->setCachedUpdates(true);
        source.setDataSet(q.get());
        logEverything();
    }

    // Records every signal with the row count the dataset shows at that moment, so the
    // order of "about to" and "done" against the change itself is visible.
    void logEverything() {
        auto rows = [this] { return source.DataSet() ? QString::number(source.DataSet()->RowCount()) : QStringLiteral("-"); };
        auto on = [&](auto signal, const char* name) {
            QObject::connect(&source, signal, [=, this](auto... args) {
                QStringList parts{QString::fromLatin1(name)};
                (parts.append(describe(args)), ...);
                log << parts.join(u' ') + QStringLiteral(" rows=") + rows();
            });
        };
        on(&TDataSource::dataSetAboutToChange, "aboutToChange");
        on(&TDataSource::dataSetChanged, "changed");
        on(&TDataSource::rowsFetched, "fetched");
        on(&TDataSource::rowAboutToBeInserted, "aboutToInsert");
        on(&TDataSource::rowInserted, "inserted");
        on(&TDataSource::rowAboutToBeRemoved, "aboutToRemove");
        on(&TDataSource::rowRemoved, "removed");
        on(&TDataSource::rowChanged, "rowChanged");
        on(&TDataSource::fieldChanged, "field");
        on(&TDataSource::currentRowChanged, "current");
        on(&TDataSource::stateChanged, "state");
        on(&TDataSource::updateRecord, "updateRecord");
    }

    static QString describe(int value) { return QString::number(value); }
    static QString describe(TDataSetState state) { return QStringLiteral("ds%1").arg(int(state)); }
    static QString describe(TField* field) { return field->FieldName(); }

    std::unique_ptr<TQuery> q;
    TDataSource source;
    QStringList log;
};

TEST_P(DataSourceTest, OpenAndCloseResetEverything) {
    q->Open();
    q->Close();
    EXPECT_EQ(log, QStringList({"aboutToChange rows=0", "state ds1 rows=3", "changed rows=3",
                                "aboutToChange rows=3", "state ds0 rows=0", "changed rows=0"}));
    EXPECT_EQ(source.State(), dsInactive);
}

TEST_P(DataSourceTest, InsertPostAndDeleteAnnounceEachRowChangeAroundIt) {
    q->Open();
    q->Next();
    log.clear();
    q->Insert();
    q->FieldByName(QStringLiteral("id"))->setAsInteger(9);
    q->Post();
    q->Delete();
    EXPECT_EQ(log, QStringList({
                       "aboutToInsert 1 rows=3", "inserted 1 rows=4", "current 1 rows=4", "state ds3 rows=4",
                       "field ID rows=4",
                       "updateRecord rows=4", "state ds1 rows=4", "rowChanged 1 rows=4",
                       "aboutToRemove 1 rows=4", "removed 1 rows=3", "current 1 rows=3",
                   }));
}

TEST_P(DataSourceTest, EditCancelAndCancelUpdates) {
    q->Open();
    q->Edit();
    q->FieldByName(QStringLiteral("name"))->setAsString(QStringLiteral("uno"));
    q->Post();
    log.clear();
    q->Edit();
    q->Cancel();
    q->CancelUpdates();
    EXPECT_EQ(log, QStringList({"state ds2 rows=3", "rowChanged 0 rows=3", "state ds1 rows=3",
                                "aboutToChange rows=3", "changed rows=3"}));
    EXPECT_EQ(q->FieldByName(QStringLiteral("name"))->AsString(), QStringLiteral("one"));
}

TEST_P(DataSourceTest, UpdateRecordComesBeforeBeforePost) {
    q->Open();
    q->BeforePost = [&](TDataSet*) { log << QStringLiteral("BeforePost"); };
    q->Edit();
    log.clear();
    QObject::connect(&source, &TDataSource::updateRecord, [&] {
        // A control writes the text it still holds; it lands in the posted record.
        q->FieldByName(QStringLiteral("name"))->setAsString(QStringLiteral("typed"));
    });
    q->Post();
    EXPECT_EQ(log.mid(0, 3), QStringList({"updateRecord rows=3", "field NAME rows=3", "BeforePost"}));
    EXPECT_EQ(q->FieldByName(QStringLiteral("name"))->AsString(), QStringLiteral("typed"));
}

TEST_P(DataSourceTest, ADisabledSourceIsSilentAndResetsWhenEnabled) {
    q->Open();
    log.clear();
    source.setEnabled(false);
    q->Next();
    q->Edit();
    q->Cancel();
    EXPECT_TRUE(log.isEmpty()) << log.join(u'\n').toStdString();
    source.setEnabled(true);
    EXPECT_EQ(log, QStringList({"aboutToChange rows=3", "changed rows=3"}));
}

TEST_P(DataSourceTest, SeveralSourcesOnOneDatasetAndRelinking) {
    TDataSource other;
    other.setDataSet(q.get());
    QSignalSpy otherCurrent(&other, &TDataSource::currentRowChanged);
    q->Open();
    q->Next();
    EXPECT_EQ(otherCurrent.count(), 1);
    EXPECT_EQ(other.State(), dsBrowse);

    auto second = openQuery(QStringLiteral("select 1 x from dual"));
    QSignalSpy changed(&other, &TDataSource::dataSetChanged);
    other.setDataSet(second.get());
    EXPECT_EQ(changed.count(), 1);
    q->Next();
    EXPECT_EQ(otherCurrent.count(), 1) << "a relinked source no longer hears the old dataset";
}

TEST_P(DataSourceTest, ADestroyedDatasetLeavesTheSourceEmpty) {
    q->Open();
    log.clear();
    q.reset();
    EXPECT_EQ(source.DataSet(), nullptr);
    EXPECT_EQ(source.State(), dsInactive);
    EXPECT_EQ(log, QStringList({"aboutToChange rows=3", "changed rows=-"}));
}

INSTANTIATE_TEST_SUITE_P(On, DataSourceTest, bothBackends(), backendName);

}  // namespace
