#include "DatabaseFixture.h"
#include "platform/core/Exception.h"
#include "platform/dataset/TUpdateSQL.h"

namespace {

class CachedUpdatesTest : public DatabaseFixture {
protected:
    void SetUp() override {
        exec(QStringLiteral("create table t (id NUMBER primary key, name VARCHAR2(20) check (name <> 'bad'), d DATE)"));
        exec(QStringLiteral("insert into t values (1, 'one', 45000), (2, 'two', NULL), (3, 'three', NULL)"));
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

    QString table() { return scalar(QStringLiteral("select group_concat(id || '=' || name, ' ') from t")).toString(); }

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

TEST_F(CachedUpdatesTest, PostAndDeleteStayInTheCacheUntilApplied) {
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

TEST_F(CachedUpdatesTest, ApplyRunsEachStatementWithCurrentAndOldValues) {
    changeOneOfEach();
    q->First();
    q->Edit();
    id()->setAsInteger(10);  // the key itself changes: the statement finds the row by its old key
    q->FieldByName(QStringLiteral("d"))->setAsDateTime(45100.25);
    q->Post();
    q->ApplyUpdates();
    EXPECT_EQ(table(), QStringLiteral("10=one 2=dois 4=four"));
    EXPECT_EQ(scalar(QStringLiteral("select d + 0 from t where id = 10")).toDouble(), 45100.25);
    EXPECT_TRUE(q->UpdatesPending()) << "applied but not yet committed";
    EXPECT_EQ(id()->OldValue(), QVariant(1.0));

    q->CommitUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(id()->OldValue(), QVariant(10.0));
    EXPECT_EQ(q->UpdateStatus(), usUnmodified);
}

TEST_F(CachedUpdatesTest, ApplyFollowsTheOrderOfTheChanges) {
    q->Delete();  // id 1
    q->Append();
    id()->setAsInteger(1);  // the same key again, after its delete
    name()->setAsString(QStringLiteral("again"));
    q->Post();
    save();
    EXPECT_EQ(table(), QStringLiteral("2=two 3=three 1=again"));
}

TEST_F(CachedUpdatesTest, ARecordInsertedAndDeletedAgainLeavesNothingToApply) {
    q->Append();
    id()->setAsInteger(7);
    q->Post();
    q->Delete();
    EXPECT_FALSE(q->UpdatesPending());
    const qsizetype prepared = connection().prepared().size();
    q->ApplyUpdates();
    EXPECT_EQ(connection().prepared().size(), prepared);
}

TEST_F(CachedUpdatesTest, CancelUpdatesPutsBackWhatWasRead) {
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

TEST_F(CachedUpdatesTest, AFailingApplyKeepsTheCacheAndTheRecordForARetry) {
    changeOneOfEach();
    q->First();
    q->Edit();
    name()->setAsString(QStringLiteral("bad"));
    q->Post();
    try {
        save();
        FAIL() << "expected EDatabaseError";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("CHECK constraint failed: name <> 'bad'"));
    }
    EXPECT_EQ(table(), QStringLiteral("1=one 2=two 3=three")) << "the transaction was rolled back";
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(rows(), QStringLiteral("1=bad 2=dois 4=four")) << "values as the user set them";
    q->First();
    EXPECT_EQ(q->UpdateStatus(), usModified);
    EXPECT_EQ(name()->OldValue(), QVariant(QStringLiteral("one")));

    q->Edit();  // the user corrects the record and saves again
    name()->setAsString(QStringLiteral("good"));
    q->Post();
    save();
    EXPECT_EQ(table(), QStringLiteral("1=good 2=dois 4=four"));
    EXPECT_FALSE(q->UpdatesPending());
}

TEST_F(CachedUpdatesTest, ApplyPostsTheRecordBeingEdited) {
    q->Edit();
    name()->setAsString(QStringLiteral("uno"));
    q->ApplyUpdates();
    EXPECT_EQ(q->State(), dsBrowse);
    EXPECT_EQ(table(), QStringLiteral("1=uno 2=two 3=three"));
}

TEST_F(CachedUpdatesTest, CachedUpdatesWithoutAnUpdateObjectHoldChangesButCannotApplyThem) {
    auto plain = query(QStringLiteral("select * from t"));
    plain->setCachedUpdates(true);
    plain->Open();
    plain->Edit();
    plain->FieldByName(QStringLiteral("name"))->setAsString(QStringLiteral("x"));
    plain->Post();
    EXPECT_THROW(plain->ApplyUpdates(), EDatabaseError);
    EXPECT_TRUE(plain->UpdatesPending());
}

// An in-memory list, as the filter criteria are kept: an update object whose statements
// are only comments lets the query hold changes that are never written anywhere.
TEST_F(CachedUpdatesTest, CommentOnlyStatementsNeverReachTheServer) {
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

    const qsizetype prepared = connection().prepared().size();
    criteria->ApplyUpdates();
    criteria->CommitUpdates();
    EXPECT_EQ(connection().prepared().size(), prepared);
    EXPECT_EQ(criteria->RecordCount(), 1);
    criteria->First();
    EXPECT_EQ(criteria->FieldByName(QStringLiteral("campo"))->AsString(), QStringLiteral("PLACA"));

    criteria->Close();
    criteria->Open();
    EXPECT_TRUE(criteria->IsEmpty()) << "closing discards the rows kept only here";
}

TEST_F(CachedUpdatesTest, SwitchingCachedUpdatesOffDropsTheCache) {
    q->Edit();
    name()->setAsString(QStringLiteral("uno"));
    q->Post();
    q->setCachedUpdates(false);
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(name()->AsString(), QStringLiteral("one"));
    EXPECT_TRUE(q->CanModify()) << "the update object still takes changes";
}

}  // namespace
