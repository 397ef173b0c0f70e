#include "DatabaseFixture.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exception.h"
#include "platform/dataset/TUpdateSQL.h"

namespace {

class CachedUpdatesTest : public DatabaseFixture {
protected:
    void SetUp() override {
        exec(QStringLiteral("create table t (id NUMBER primary key, name VARCHAR2(20), d DATE)"));
        insertRows(QStringLiteral("t"), {{1, QStringLiteral("one"), datetime::toQDateTime(45000)},
                                         {2, QStringLiteral("two"), QVariant()},
                                         {3, QStringLiteral("three"), QVariant()}});
        q = query(QStringLiteral("select * from t order by id"));
        update.InsertSQL().setText(QStringLiteral("insert into t (id, name, d) values (:ID, :NAME, :D)"));
        update.ModifySQL().setText(QStringLiteral("update t set id = :Id, name = :Name, d = :d where id = :Old_Id"));
        update.DeleteSQL().setText(QStringLiteral("delete from t where id = :old_id"));
        q->setCachedUpdates(true);
        q->setUpdateObject(&update);
        q->Open();
    }

    TField* id() { return q->FieldByName(QStringLiteral("id")); }
    TField* name() { return q->FieldByName(QStringLiteral("name")); }

    QString rows() {
        QStringList result;
        for (int row = 0; row < q->RowCount(); ++row)
            result << q->RowValue(row, 0).toString() + u'=' + q->RowValue(row, 1).toString();
        return result.join(u' ');
    }

    QString table() { return strings(QStringLiteral("select id || '=' || name from t order by id")).join(u' '); }

    // Changes one of each kind: 2 renamed, 3 deleted, 4 appended.
    void changeOneOfEach() {
        q->Locate(QStringLiteral("id"), 2, {});
        q->Edit();
        name()->setAsString(QStringLiteral("dois"));
        q->Post();
        q->Next();
        q->Delete();
        q->Append();
        id()->setAsInteger(4);
        name()->setAsString(QStringLiteral("four"));
        q->Post();
    }

    // What the record form does to save: a transaction around apply, commit, then forget.
    void save() {
        database().StartTransaction();
        try {
            q->ApplyUpdates();
            database().Commit();
        } catch (...) {
            database().Rollback();
            throw;
        }
        q->CommitUpdates();
    }

    std::unique_ptr<TQuery> q;
    TUpdateSQL update;
};

TEST_P(CachedUpdatesTest, PostAndDeleteStayInTheCacheUntilApplied) {
    changeOneOfEach();
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(rows(), QStringLiteral("1=one 2=dois 4=four")) << "a cached delete hides the record";
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_EQ(table(), QStringLiteral("1=one 2=two 3=three")) << "nothing reached the server";

    q->First();
    EXPECT_EQ(q->UpdateStatus(), usUnmodified);
    q->Next();
    EXPECT_EQ(q->UpdateStatus(), usModified);
    q->Next();
    EXPECT_EQ(q->UpdateStatus(), usInserted);
}

TEST_P(CachedUpdatesTest, ApplyRunsEachStatementWithCurrentAndOldValues) {
    changeOneOfEach();
    q->First();
    q->Edit();
    id()->setAsInteger(10);  // the key itself changes: the statement finds the row by its old key
    q->FieldByName(QStringLiteral("d"))->setAsDateTime(45100.25);
    q->Post();
    q->ApplyUpdates();
    EXPECT_EQ(table(), QStringLiteral("2=dois 4=four 10=one"));
    EXPECT_EQ(scalar(QStringLiteral("select d from t where id = 10")), QVariant(datetime::toQDateTime(45100.25)));
    EXPECT_TRUE(q->UpdatesPending()) << "applied but not yet committed";
    EXPECT_EQ(id()->OldValue(), QVariant(1.0));

    q->CommitUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(id()->OldValue(), QVariant(10.0));
    EXPECT_EQ(q->UpdateStatus(), usUnmodified);
}

TEST_P(CachedUpdatesTest, ApplyFollowsTheOrderOfTheChanges) {
    q->Delete();  // id 1
    q->Append();
    id()->setAsInteger(1);  // the same key again, after its delete
    name()->setAsString(QStringLiteral("again"));
    q->Post();
    save();
    EXPECT_EQ(table(), QStringLiteral("1=again 2=two 3=three"));
}

TEST_P(CachedUpdatesTest, CancelUpdatesPutsBackWhatWasRead) {
    q->First();
    q->Delete();  // id 1: must come back first, before 2
    changeOneOfEach();
    q->First();
    q->Edit();
    name()->setAsString(QStringLiteral("pending"));
    q->CancelUpdates();
    EXPECT_EQ(q->State(), dsBrowse) << "the edit in progress is cancelled too";
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(rows(), QStringLiteral("1=one 2=two 3=three"));
    for (q->First(); !q->Eof(); q->Next()) EXPECT_EQ(q->UpdateStatus(), usUnmodified);
    q->ApplyUpdates();
    EXPECT_EQ(table(), QStringLiteral("1=one 2=two 3=three"));
}

TEST_P(CachedUpdatesTest, AFailingApplyKeepsTheCacheAndTheRecordForARetry) {
    changeOneOfEach();
    q->First();
    q->Edit();
    id()->setAsInteger(2);  // the key of another record: the last statement of the apply fails
    q->Post();
    try {
        save();
        FAIL() << "expected EDatabaseError";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), backend().texts.duplicateId);
    }
    EXPECT_EQ(table(), QStringLiteral("1=one 2=two 3=three")) << "the transaction was rolled back";
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(rows(), QStringLiteral("2=one 2=dois 4=four")) << "values as the user set them";
    q->First();
    EXPECT_EQ(q->UpdateStatus(), usModified);
    EXPECT_EQ(id()->OldValue(), QVariant(1.0));

    q->Edit();  // the user corrects the record and saves again
    id()->setAsInteger(5);
    q->Post();
    save();
    EXPECT_EQ(table(), QStringLiteral("2=dois 4=four 5=one"));
    EXPECT_FALSE(q->UpdatesPending());
}

TEST_P(CachedUpdatesTest, ApplyPostsTheRecordBeingEdited) {
    q->Edit();
    name()->setAsString(QStringLiteral("uno"));
    q->ApplyUpdates();
    EXPECT_EQ(q->State(), dsBrowse);
    EXPECT_EQ(table(), QStringLiteral("1=uno 2=two 3=three"));
}

TEST_P(CachedUpdatesTest, CachedUpdatesWithoutAnUpdateObjectHoldChangesButCannotApplyThem) {
    auto plain = query(QStringLiteral("select * from t"));
    plain->setCachedUpdates(true);
    plain->Open();
    plain->Edit();
    plain->FieldByName(QStringLiteral("name"))->setAsString(QStringLiteral("x"));
    plain->Post();
    EXPECT_THROW(plain->ApplyUpdates(), EDatabaseError);
    EXPECT_TRUE(plain->UpdatesPending());
}

TEST_P(CachedUpdatesTest, SwitchingCachedUpdatesOffDropsTheCache) {
    q->Edit();
    name()->setAsString(QStringLiteral("uno"));
    q->Post();
    q->setCachedUpdates(false);
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(name()->AsString(), QStringLiteral("one"));
    EXPECT_TRUE(q->CanModify()) << "the update object still takes changes";
}

INSTANTIATE_TEST_SUITE_P(On, CachedUpdatesTest, bothBackends(), backendName);

// These count the statements handed to the server, which only the test driver records.
class CachedUpdatesOnTestDriver : public CachedUpdatesTest {};

TEST_P(CachedUpdatesOnTestDriver, ARecordInsertedAndDeletedAgainLeavesNothingToApply) {
    q->Append();
    id()->setAsInteger(7);
    q->Post();
    q->Delete();
    EXPECT_FALSE(q->UpdatesPending());
    const qsizetype prepared = testDriverConnection().prepared().size();
    q->ApplyUpdates();
    EXPECT_EQ(testDriverConnection().prepared().size(), prepared);
}

// An in-memory list, as the filter criteria are kept: an update object whose statements
// are only comments lets the query hold changes that are never written anywhere.
TEST_P(CachedUpdatesOnTestDriver, CommentOnlyStatementsNeverReachTheServer) {
    TUpdateSQL comments;
    comments.ModifySQL().setText(QStringLiteral("/* inserido para permitir alterar */"));
    comments.InsertSQL().setText(QStringLiteral("/* inserido para permitir inserir */"));
    comments.DeleteSQL().setText(QStringLiteral("/* inserido para permitir excluir */"));
    auto criteria = query(QStringLiteral("select '  ' conector, ' ' campo from t where 1 = 0"));
    criteria->setCachedUpdates(true);
    criteria->setUpdateObject(&comments);
    criteria->Open();
    EXPECT_TRUE(criteria->IsEmpty());
    criteria->Append();
    criteria->FieldByName(QStringLiteral("CONECTOR"))->setAsString(QStringLiteral("E"));
    criteria->Post();
    criteria->Append();
    criteria->FieldByName(QStringLiteral("conector"))->setAsString(QStringLiteral("OU"));
    criteria->Post();
    criteria->First();
    criteria->Edit();
    criteria->FieldByName(QStringLiteral("campo"))->setAsString(QStringLiteral("PLACA"));
    criteria->Post();
    criteria->Last();
    criteria->Delete();

    const qsizetype prepared = testDriverConnection().prepared().size();
    criteria->ApplyUpdates();
    criteria->CommitUpdates();
    EXPECT_EQ(testDriverConnection().prepared().size(), prepared);
    EXPECT_EQ(criteria->RecordCount(), 1);
    criteria->First();
    EXPECT_EQ(criteria->FieldByName(QStringLiteral("campo"))->AsString(), QStringLiteral("PLACA"));

    criteria->Close();
    criteria->Open();
    EXPECT_TRUE(criteria->IsEmpty()) << "closing discards the rows kept only here";
}

INSTANTIATE_TEST_SUITE_P(On, CachedUpdatesOnTestDriver, ::testing::Values(testDriver()), backendName);

}  // namespace
