/*
 * Checks a lookup combo box with two links: a list source whose records fill its entries, and
 * optionally a data source whose field holds the chosen key. SetUp leaves the list dataset open,
 * so the tests start with entries in place. They then drive one side (the key, the list, the
 * keyboard or the bound field) and read the others. The list's current record is shared state: the
 * box moves it and is moved by it.
 */
#include "DBControlFixture.h"
#include "platform/dataset/TField.h"
#include "platform/ui/dbcontrols/DBLookupComboBox.h"
#include "support/QtPrinters.h"

#include <QTest>

namespace {

// A company list as the list screen's combo box reads it, and the checks of the fixture,
// whose KIND holds a company code when the box is bound to it.
class DBLookupComboBoxTest : public DBControlFixture {
protected:
    void SetUp() override {
        DBControlFixture::SetUp();
        companySource.setDataSet(&companies);
        companies.Open();
        box = Add<TDBLookupComboBox>();
        box->setListSource(&companySource);
        box->setKeyField(QStringLiteral("CODIGO_EMPRESA"));
        box->setListField(QStringLiteral("RAZAO_SOCIAL"));
    }
    void TearDown() override {
        DBControlFixture::TearDown();
        companySource.setDataSet(nullptr);
    }

    QVariant CurrentCompany() const { return companies.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value(); }
    QStringList Entries() const {
        QStringList entries;
        for (int i = 0; i < box->count(); ++i) entries.append(box->itemText(i));
        return entries;
    }

    // Declared before companySource, so it outlives the source that points to it. The closing
    // false makes it read-only: the box may move it but cannot change it.
    MemoryDataSet companies{{{QStringLiteral("CODIGO_EMPRESA"), db::ColumnType::Number},
                             {QStringLiteral("RAZAO_SOCIAL"), db::ColumnType::Text, 60}},
                            {{1, QStringLiteral("Frigorífico Norte")},
                             {2, QStringLiteral("Transportes Sul")},
                             {3, QStringLiteral("Logística Leste")}},
                            false};
    TDataSource companySource;
    TDBLookupComboBox* box = nullptr;
};

TEST_F(DBLookupComboBoxTest, ListsTheListFieldOfEveryRecordAndShowsNothingUntilAKeyIsSet) {
    EXPECT_EQ(Entries(), QStringList({"Frigorífico Norte", "Transportes Sul", "Logística Leste"}));
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_FALSE(box->KeyValue().isValid());
}

TEST_F(DBLookupComboBoxTest, SettingTheKeyMakesItsRecordTheListsCurrentOne) {
    box->setKeyValue(3);
    EXPECT_EQ(CurrentCompany(), 3.0);
    EXPECT_EQ(box->currentText(), "Logística Leste");

    // Puts the list on company 1 instead of 3, so a failed lookup that moved nothing reads 1.0.
    companies.First();
    box->setKeyValue(99);
    EXPECT_EQ(box->currentIndex(), -1) << "a key no record has shows nothing";
    EXPECT_EQ(box->KeyValue(), 99);
    EXPECT_EQ(CurrentCompany(), 1.0) << "and leaves the list where it was";
}

TEST_F(DBLookupComboBoxTest, MovingTheListDataSetMovesTheChoice) {
    box->setKeyValue(1);
    companies.Next();
    EXPECT_EQ(box->KeyValue(), 2.0);
    EXPECT_EQ(box->currentText(), "Transportes Sul");
}

TEST_F(DBLookupComboBoxTest, AUserPickMovesTheListAndRunsOnClick) {
    int clicks = 0;
    box->OnClick = [&](QObject* sender) {
        EXPECT_EQ(sender, box);
        EXPECT_EQ(CurrentCompany(), 2.0) << "the list has moved before OnClick runs";
        ++clicks;
    };
    // OnClick is already set, so a click raised by setting the key in code would fail the
    // handler's check for company 2 and raise the count above 1.
    box->setKeyValue(1);
    Focus(box);
    QTest::keyClick(box, Qt::Key_Down);

    EXPECT_EQ(box->KeyValue(), 2.0);
    EXPECT_EQ(CurrentCompany(), 2.0);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(DBLookupComboBoxTest, AReopenedListIsReadAgainAndTheKeyLocatedInIt) {
    box->setKeyValue(2);
    // Closing empties the entries but not the key. Reopening starts the rows from the first again,
    // so company 2 is current afterwards only because the box located its key.
    companies.Close();
    EXPECT_EQ(box->count(), 0);
    companies.Open();

    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(box->currentText(), "Transportes Sul");
    EXPECT_EQ(CurrentCompany(), 2.0);
}

TEST_F(DBLookupComboBoxTest, BoundToAFieldItShowsItsKeyAndAPickWritesIt) {
    box->setDataSource(&source);
    box->setDataField(QStringLiteral("KIND"));
    EXPECT_EQ(box->currentText(), "Frigorífico Norte");
    data.Next();
    EXPECT_EQ(box->currentText(), "Transportes Sul");

    Focus(box);
    // Down goes from company 2 to 3. The pick puts the bound record into edit and writes 3 to
    // KIND, while the read-only list merely moves.
    QTest::keyClick(box, Qt::Key_Down);

    EXPECT_EQ(data.State(), dsEdit);
    EXPECT_EQ(Value(QStringLiteral("KIND")), 3.0);
    EXPECT_EQ(CurrentCompany(), 3.0);
}

}  // namespace
