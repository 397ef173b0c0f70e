#include "DatabaseFixture.h"
#include "platform/core/Exception.h"
#include "platform/dataset/TUpdateSQL.h"

namespace {

class EditingTest : public DatabaseFixture {
protected:
    void SetUp() override {
        exec(QStringLiteral("create table t (id NUMBER primary key, name VARCHAR2(20))"));
        insertRows(QStringLiteral("t"), {{1, QStringLiteral("one")}, {2, QStringLiteral("two")}, {3, QStringLiteral("three")}});
        q = query(QStringLiteral("select * from t order by id"));
        update.InsertSQL().setText(QStringLiteral("insert into t (id, name) values (:ID, :Name)"));
        update.ModifySQL().setText(QStringLiteral("update t set id = :id, name = :name where id = :old_id"));
        update.DeleteSQL().setText(QStringLiteral("delete from t where id = :OLD_ID"));
    }

    TField* id() { return q->FieldByName(QStringLiteral("id")); }
    TField* name() { return q->FieldByName(QStringLiteral("name")); }

    QList<int> ids() {
        QList<int> result;
        for (int row = 0; row < q->RowCount(); ++row) result << q->RowValue(row, 0).toInt();
        return result;
    }

    QString table() { return strings(QStringLiteral("select id || '=' || name from t order by id")).join(u' '); }

    std::unique_ptr<TQuery> q;
    TUpdateSQL update;
};

TEST_P(EditingTest, WithoutCacheOrUpdateObjectTheDatasetIsReadOnly) {
    q->Open();
    EXPECT_FALSE(q->CanModify());
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { q->Insert(); }, [&] { q->Append(); }, [&] { q->Edit(); }, [&] { q->Delete(); }}) {
        try {
            change();
            ADD_FAILURE() << "expected EDatabaseError";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Cannot modify a read-only dataset"));
        }
        EXPECT_EQ(q->State(), dsBrowse);
    }
    EXPECT_EQ(q->RowCount(), 3);
}

TEST_P(EditingTest, InsertGoesBeforeTheCurrentRecordAndAppendAfterTheLast) {
    q->setCachedUpdates(true);
    QStringList log;
    q->BeforeInsert = [&](TDataSet* ds) { log << QStringLiteral("BeforeInsert:%1").arg(ds->State()); };
    q->OnNewRecord = [&](TDataSet* ds) {
        log << QStringLiteral("OnNewRecord:%1").arg(ds->State());
        ds->FieldByName(QStringLiteral("name"))->setAsString(QStringLiteral("default"));
    };
    q->AfterInsert = [&](TDataSet*) { log << QStringLiteral("AfterInsert"); };
    q->AfterScroll = [&](TDataSet*) { log << QStringLiteral("AfterScroll"); };
    q->Open();
    q->Next();
    log.clear();
    q->Insert();
    EXPECT_EQ(log, QStringList({"BeforeInsert:1", "OnNewRecord:3", "AfterInsert", "AfterScroll"}));
    EXPECT_EQ(q->State(), dsInsert);
    EXPECT_EQ(q->CurrentRow(), 1);
    EXPECT_TRUE(id()->IsNull());
    EXPECT_EQ(name()->AsString(), QStringLiteral("default"));
    id()->setAsInteger(10);
    q->Post();
    EXPECT_EQ(ids(), (QList<int>{1, 10, 2, 3}));

    q->First();
    q->Append();
    id()->setAsInteger(20);
    q->Post();
    EXPECT_EQ(ids(), (QList<int>{1, 10, 2, 3, 20}));
    EXPECT_EQ(q->CurrentRow(), 4);
}

TEST_P(EditingTest, CancelDropsTheNewRecordOrRestoresTheEditedOne) {
    q->setCachedUpdates(true);
    q->Open();
    q->Next();
    q->Insert();
    id()->setAsInteger(10);
    q->Cancel();
    EXPECT_EQ(ids(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(id()->AsInteger(), 2) << "back on the record that was current";
    EXPECT_EQ(q->State(), dsBrowse);

    q->Edit();
    name()->setAsString(QStringLiteral("changed"));
    q->Cancel();
    EXPECT_EQ(name()->AsString(), QStringLiteral("two"));
    EXPECT_FALSE(q->UpdatesPending());
}

TEST_P(EditingTest, EditOnAnEmptyDatasetInserts) {
    q->SQL().setText(QStringLiteral("select * from t where 1 = 0"));
    q->setCachedUpdates(true);
    q->Open();
    q->Edit();
    EXPECT_EQ(q->State(), dsInsert);
    EXPECT_EQ(q->RowCount(), 1);
}

TEST_P(EditingTest, LeavingARecordPostsItWhenAFieldWasWrittenAndCancelsItOtherwise) {
    q->setCachedUpdates(true);
    q->Open();
    q->Insert();
    q->Next();
    EXPECT_EQ(ids(), (QList<int>{1, 2, 3})) << "an untouched new record is dropped";
    q->First();
    q->Edit();
    name()->setAsString(QStringLiteral("uno"));
    q->Next();
    EXPECT_EQ(q->State(), dsBrowse);
    EXPECT_TRUE(q->UpdatesPending());
    q->First();
    EXPECT_EQ(name()->AsString(), QStringLiteral("uno"));
}

TEST_P(EditingTest, MovingToARowFromAnUntouchedNewRecordLandsOnThatRow) {
    q->setCachedUpdates(true);
    q->Open();
    q->Insert();  // before id 1, so the rows shift back when it is dropped
    q->MoveTo(2);  // id 2, as a grid that still shows the new row numbers it
    EXPECT_EQ(id()->AsInteger(), 2);
    EXPECT_EQ(ids(), (QList<int>{1, 2, 3}));
}

TEST_P(EditingTest, PostAndCancelEventsAndAFailingBeforePost) {
    q->setCachedUpdates(true);
    QStringList log;
    q->BeforeEdit = [&](TDataSet*) { log << QStringLiteral("BeforeEdit"); };
    q->AfterEdit = [&](TDataSet*) { log << QStringLiteral("AfterEdit"); };
    q->BeforePost = [&](TDataSet* ds) {
        log << QStringLiteral("BeforePost");
        if (ds->FieldByName(QStringLiteral("name"))->IsNull()) throw EAbort();
    };
    q->AfterPost = [&](TDataSet*) { log << QStringLiteral("AfterPost"); };
    q->BeforeCancel = [&](TDataSet*) { log << QStringLiteral("BeforeCancel"); };
    q->AfterCancel = [&](TDataSet*) { log << QStringLiteral("AfterCancel"); };
    q->Open();
    q->Edit();
    name()->Clear();
    EXPECT_THROW(q->Post(), EAbort);
    EXPECT_EQ(q->State(), dsEdit) << "a refused post leaves the record in edit";
    EXPECT_FALSE(q->UpdatesPending());
    name()->setAsString(QStringLiteral("uno"));
    q->Post();
    q->Edit();
    q->Cancel();
    EXPECT_EQ(log, QStringList({"BeforeEdit", "AfterEdit", "BeforePost", "BeforePost", "AfterPost", "BeforeEdit",
                                "AfterEdit", "BeforeCancel", "AfterCancel"}));
    EXPECT_THROW(q->Post(), EDatabaseError) << "nothing to post in browse";
}

TEST_P(EditingTest, DeleteEventsAndEdges) {
    q->setCachedUpdates(true);
    QStringList log;
    q->BeforeDelete = [&](TDataSet* ds) { log << QStringLiteral("BeforeDelete:%1").arg(ds->RecNo()); };
    q->AfterDelete = [&](TDataSet* ds) { log << QStringLiteral("AfterDelete:%1").arg(ds->RecNo()); };
    q->Open();
    q->Last();
    q->Delete();
    EXPECT_EQ(log, QStringList({"BeforeDelete:3", "AfterDelete:2"}));
    EXPECT_EQ(id()->AsInteger(), 2) << "the last record deleted: the one before becomes current";

    q->Insert();
    q->Delete();
    EXPECT_EQ(ids(), (QList<int>{1, 2})) << "deleting a new record cancels it";

    q->Delete();
    q->Delete();
    EXPECT_TRUE(q->IsEmpty());
    EXPECT_THROW(q->Delete(), EDatabaseError);
}

TEST_P(EditingTest, WithAnUpdateObjectAndNoCacheEachPostAndDeleteAppliesAtOnce) {
    q->setUpdateObject(&update);
    q->Open();
    EXPECT_TRUE(q->CanModify());
    q->Append();
    id()->setAsInteger(4);
    name()->setAsString(QStringLiteral("four"));
    q->Post();
    EXPECT_EQ(table(), QStringLiteral("1=one 2=two 3=three 4=four"));
    EXPECT_FALSE(q->UpdatesPending());

    q->First();
    q->Edit();
    id()->setAsInteger(5);
    name()->setAsString(QStringLiteral("five"));
    q->Post();
    EXPECT_EQ(table(), QStringLiteral("2=two 3=three 4=four 5=five")) << "the key as read finds the record";
    EXPECT_EQ(id()->OldValue(), QVariant(5.0)) << "an applied change is what the server holds";

    q->Next();
    q->Delete();
    EXPECT_EQ(table(), QStringLiteral("3=three 4=four 5=five"));
}

TEST_P(EditingTest, AFailingImmediateApplyKeepsTheRecordInItsState) {
    q->setUpdateObject(&update);
    q->Open();
    q->Insert();
    id()->setAsInteger(2);
    name()->setAsString(QStringLiteral("dup"));
    try {
        q->Post();
        FAIL() << "expected EDatabaseError";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), backend().texts.duplicateId);
    }
    EXPECT_EQ(q->State(), dsInsert);
    EXPECT_EQ(name()->AsString(), QStringLiteral("dup"));
    id()->setAsInteger(9);
    q->Post();
    EXPECT_EQ(scalar(QStringLiteral("select name from t where id = 9")).toString(), QStringLiteral("dup"));
}

TEST_P(EditingTest, AnUpdateThatFindsNoRecordFails) {
    q->setUpdateObject(&update);
    q->Open();
    exec(QStringLiteral("delete from t where id = 1"));  // someone else was quicker
    q->Edit();
    name()->setAsString(QStringLiteral("late"));
    EXPECT_THROW(q->Post(), EDatabaseError);
    EXPECT_EQ(q->State(), dsEdit);
    q->Cancel();
    EXPECT_THROW(q->Delete(), EDatabaseError);
    EXPECT_EQ(q->RowCount(), 3) << "a failed delete keeps the record";
}

TEST_P(EditingTest, AParameterThatNamesNoFieldFails) {
    update.ModifySQL().setText(QStringLiteral("update t set name = :nome where id = :old_id"));
    q->setUpdateObject(&update);
    q->Open();
    q->Edit();
    name()->setAsString(QStringLiteral("x"));
    try {
        q->Post();
        FAIL() << "expected EDatabaseError";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("nome"))) << e.what();
    }
    EXPECT_EQ(table(), QStringLiteral("1=one 2=two 3=three"));
}

TEST_P(EditingTest, ChangingTheSqlDiscardsPendingWork) {
    q->setCachedUpdates(true);
    q->Open();
    q->Edit();
    name()->setAsString(QStringLiteral("lost"));
    q->SQL().setText(q->SQL().Text());
    EXPECT_EQ(q->State(), dsInactive);
    EXPECT_FALSE(q->UpdatesPending());
    q->Open();
    EXPECT_EQ(name()->AsString(), QStringLiteral("one"));
}

INSTANTIATE_TEST_SUITE_P(On, EditingTest, bothBackends(), backendName);

}  // namespace
