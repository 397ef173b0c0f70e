/*
 * Checks the grid as a user and a screen meet it: columns made from fields or declared by hand,
 * the current row kept equal to the dataset's, and handlers for clicks, titles and keys. The query
 * feeds a data source that the grid listens to, and movement runs both ways, so several tests make
 * sure that one side following the other does not start a second move. Errors thrown on the way
 * arrive at the Application's handler, which stores them for the tests. SetUp leaves the query
 * closed; each test opens it when its columns are ready.
 */
#include "GridTest.h"
#include "platform/dataset/TDataSource.h"
#include "platform/ui/Application.h"
#include "platform/ui/grid/TDBGrid.h"
#include "support/QtPrinters.h"

#include <QEventLoop>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

struct Report {
    QObject* sender;
    QString message;
};

class TDBGridTest : public GridTest {
protected:
    void SetUp() override {
        // Keeps the errors in the order they arrive, so a test can check how many there were,
        // their messages and their sender.
        Application->OnException = [this](QObject* sender, const Exception& error) {
            reports.push_back({sender, error.Message()});
        };
        source.setDataSet(q.get());
        grid.setDataSource(&source);
        grid.resize(500, 300);
    }
    // Destroys the grid while the source and query it listens to still exist, and before the base
    // class cleans up. The grid reference must not be used after this.
    void TearDown() override {
        gridOwner.reset();
        GridTest::TearDown();
    }

    // The grid has to be on screen before a test clicks, since click positions come from its
    // laid-out cells.
    void showOpen() {
        q->Open();
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    void click(int row, int column) { QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, row, column)); }
    QString marker(int row) const { return grid.model()->headerData(row, Qt::Vertical).toString(); }

    std::unique_ptr<TQuery> q = query(QStringLiteral("select id, plate, temperature from checks order by id"));
    TDataSource source;
    std::unique_ptr<TDBGrid> gridOwner = std::make_unique<TDBGrid>();
    // Refers to the object gridOwner holds, so gridOwner must stay declared before it.
    TDBGrid& grid = *gridOwner;
    std::vector<Report> reports;
};

// The name comes from the meta-object. A grid class without its own Q_OBJECT would answer with its
// base class's name.
TEST_F(TDBGridTest, IsFoundByItsClassName) {
    EXPECT_STREQ(grid.metaObject()->className(), "TDBGrid");
}

TEST_F(TDBGridTest, ShowsOneColumnPerFieldRebuiltAtEachOpen) {
    EXPECT_EQ(grid.Columns().Count(), 0) << "closed";
    q->Open();
    ASSERT_EQ(grid.Columns().Count(), 3);
    EXPECT_EQ(grid.Columns()[1]->Title(), "PLATE") << "the title is the field name";
    EXPECT_EQ(grid.Columns()[1]->Field(), q->FieldByName("PLATE"));
    EXPECT_EQ(grid.model()->headerData(2, Qt::Horizontal).toString(), "TEMPERATURE");
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(0), grid.Columns()[0]->Width()) << "widths are set, not measured";

    q->Close();
    EXPECT_EQ(grid.Columns().Count(), 0);
    // The new query has fewer fields in another order, so columns kept from the first open would
    // show up in both the count and the first field name.
    q->SQL().setText(QStringLiteral("select checked, plate from checks"));
    q->Open();
    ASSERT_EQ(grid.Columns().Count(), 2);
    EXPECT_EQ(grid.Columns()[0]->FieldName(), "CHECKED");
    EXPECT_EQ(grid.FieldCount(), 2);
}

// A column made from a text field is as wide as its declared size: a plate of the full eight
// characters shows whole, without "...".
TEST_F(TDBGridTest, AColumnOfATextFieldFitsAValueOfItsDeclaredSize) {
    q->Open();
    ASSERT_EQ(q->FieldByName("PLATE")->Size(), 8);
    const QFontMetrics metrics = grid.fontMetrics();
    // Includes plates of seven and eight characters; the column must be wider than each text by
    // more than 6 pixels in the grid's own font.
    for (const QString plate : {"QHX 2093", "MHZ 4521", "RKT6A12", "DDD0000"})
        EXPECT_GT(grid.Columns()[1]->Width(), metrics.horizontalAdvance(plate) + 6) << plate.toStdString();
}

TEST_F(TDBGridTest, DeclaredColumnsStayAcrossOpensAndHiddenOnesAreNotCounted) {
    // Columns added before the open count as declared: the open ties them to their fields instead
    // of making one per field. PLATE therefore stays first although the query gives ID first, and
    // TEMPERATURE gets no column.
    TColumn* plate = grid.Columns().Add();
    plate->setFieldName("PLATE");
    plate->setTitle("Placa");
    plate->setWidth(120);
    TColumn* id = grid.Columns().Add();
    id->setFieldName("ID");
    q->Open();
    id->setVisible(false);  // as a screen hides a column once the query is open

    ASSERT_EQ(grid.Columns().Count(), 2);
    EXPECT_EQ(grid.FieldCount(), 1);
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), "Placa");
    EXPECT_EQ(grid.model()->index(0, 0).data().toString(), "AAA1111");
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(0), 120);

    q->Close();
    EXPECT_EQ(grid.Columns().Count(), 2);
    EXPECT_EQ(plate->Field(), nullptr) << "no field while the dataset is closed";
    q->Open();
    EXPECT_EQ(plate->Field(), q->FieldByName("PLATE"));
    EXPECT_TRUE(grid.isColumnHidden(1)) << "a reopen keeps the declared layout";
}

TEST_F(TDBGridTest, CurrentRowFollowsTheDataSetAndTheUserBothWays) {
    showOpen();
    // First the dataset moves and the view follows; the click and the Down key below then go the
    // other way, from the view to the dataset.
    q->MoveTo(3);
    EXPECT_EQ(grid.currentIndex().row(), 3);
    EXPECT_EQ(marker(3), "\u25B6");

    click(1, 1);
    EXPECT_EQ(q->CurrentRow(), 1);
    EXPECT_EQ(marker(1), "\u25B6");
    EXPECT_EQ(grid.SelectedIndex(), 1);
    ASSERT_NE(grid.SelectedField(), nullptr);
    EXPECT_EQ(grid.SelectedField()->FieldName(), "PLATE");

    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(q->CurrentRow(), 2);

    grid.setSelectedIndex(2);
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(2, 2)) << "a new selected column keeps the row";
    EXPECT_EQ(q->CurrentRow(), 2);
}

TEST_F(TDBGridTest, DeletingAndInsertingRecordsKeepViewAndDataSetTogether) {
    q->setCachedUpdates(true);
    showOpen();
    q->MoveTo(2);
    int scrolls = 0;
    // Set after MoveTo, so only the scroll of the deletion is counted. If the grid answered the
    // deletion by moving the dataset, the count would be 2.
    q->AfterScroll = [&](TDataSet*) { ++scrolls; };

    q->Delete();
    EXPECT_EQ(scrolls, 1) << "the grid follows a deletion without moving the dataset itself";
    EXPECT_EQ(q->CurrentRow(), 2);
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 4) << "the record after the deleted one is current";
    EXPECT_EQ(grid.currentIndex().row(), 2);
    EXPECT_EQ(grid.model()->rowCount(), checkCount - 1);

    // The new record takes row 2 and pushes record 4 down to row 3. The grid must stay on row 2
    // and not follow record 4.
    q->Insert();
    EXPECT_EQ(grid.currentIndex().row(), 2);
    EXPECT_EQ(marker(2), "*");
    EXPECT_EQ(grid.model()->index(3, 0).data().toString(), "4");
}

TEST_F(TDBGridTest, ARecordThatCannotBeLeftKeepsTheViewOnIt) {
    q->setCachedUpdates(true);
    showOpen();
    // Leaving an edited record posts it first, so this handler makes every attempt to move away
    // fail.
    q->BeforePost = [](TDataSet*) { throw Exception("Temperatura obrigatória"); };
    q->Edit();
    q->FieldByName("PLATE")->setAsString("XYZ1234");

    // The click asks for row 4, the post fails, and the view has to go back to row 0. Exactly one
    // report shows that going back does not try to post again.
    click(4, 0);

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, "Temperatura obrigatória");
    EXPECT_EQ(reports[0].sender, &grid);
    EXPECT_EQ(q->CurrentRow(), 0);
    EXPECT_EQ(grid.currentIndex().row(), 0);
}

TEST_F(TDBGridTest, TitleClickPassesTheColumnAndLeavesTheRow) {
    showOpen();
    q->MoveTo(2);
    std::vector<TColumn*> clicked;
    grid.OnTitleClick = [&](TColumn* column) { clicked.push_back(column); };

    QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, titleCentre(*grid.horizontalHeader(), 1));
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], grid.Columns()[1]);
    EXPECT_EQ(q->CurrentRow(), 2);

    // Clears only the title click flag and leaves the other options as they were.
    grid.setOptions(grid.Options() & ~dgTitleClick);
    QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, titleCentre(*grid.horizontalHeader(), 0));
    EXPECT_EQ(clicked.size(), 1u) << "without title clicks in the options, a click on a title does nothing";
}

TEST_F(TDBGridTest, ATitleClickMayRunTheQueryAgain) {
    showOpen();
    // The handler reopens the query, which rebuilds the columns while the click on one of them is
    // still being handled. The field name is read from the passed column before the open, as that
    // column belongs to the old set.
    grid.OnTitleClick = [&](TColumn* column) {
        q->SQL().setText(QStringLiteral("select id, plate, temperature from checks order by \"%1\" desc").arg(column->FieldName()));
        q->Open();
    };

    QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, titleCentre(*grid.horizontalHeader(), 0));

    ASSERT_EQ(grid.Columns().Count(), 3);
    EXPECT_EQ(grid.model()->index(0, 0).data().toString(), "8");
    EXPECT_EQ(grid.currentIndex().row(), 0);
    // In descending order the first two records are 8 and 7, so a click on row 1 must reach ID 7.
    // This shows that view and dataset still agree after the reopen.
    click(1, 1);
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 7);
}

TEST_F(TDBGridTest, DoubleClickRunsTheHandlerOnTheClickedRecord) {
    showOpen();
    int seenRow = -1;
    QObject* seenSender = nullptr;
    grid.OnDblClick = [&](QObject* sender) {
        seenSender = sender;
        seenRow = q->CurrentRow();
    };

    // The dataset starts on row 0, so the handler sees 5 only if the press has moved it before
    // OnDblClick runs.
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 5, 0));

    EXPECT_EQ(seenSender, &grid);
    EXPECT_EQ(seenRow, 5);
}

TEST_F(TDBGridTest, KeyHandlerSeesKeysFirstAndCanSwallowThem) {
    showOpen();
    std::vector<int> keys;
    // The key is passed by reference, and setting it to 0 tells the grid to drop it. Down is
    // swallowed this way, while PageDown passes unchanged and still moves the record.
    grid.OnKeyDown = [&](QObject*, int& key, Qt::KeyboardModifiers) {
        keys.push_back(key);
        if (key == Qt::Key_Down) key = 0;
    };

    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(q->CurrentRow(), 0) << "a swallowed key does nothing";
    QTest::keyClick(&grid, Qt::Key_PageDown);
    EXPECT_GT(q->CurrentRow(), 0);
    EXPECT_EQ(keys, (std::vector<int>{Qt::Key_Down, Qt::Key_PageDown}));
}

TEST_F(TDBGridTest, ErrorsOfHandlersGoToTheApplicationAndTheLoopRunsOn) {
    showOpen();
    grid.OnDblClick = [](QObject*) { throw Exception("duplo"); };
    grid.OnTitleClick = [](TColumn*) { throw EDatabaseError("ORA-00904: \"X\": invalid identifier"); };
    grid.OnKeyDown = [](QObject*, int&, Qt::KeyboardModifiers) { throw Exception("tecla"); };

    QEventLoop loop;
    // The events are sent from inside a running loop, as in a live program. An exception that
    // escaped a handler would pass through Qt's event dispatch, which does not support that, so
    // the grid has to catch it first.
    QTimer::singleShot(0, &grid, [&] {
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 1, 0));
        QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, titleCentre(*grid.horizontalHeader(), 0));
        QTest::keyClick(&grid, Qt::Key_Down);
    });
    // Queued behind the clicks, so the loop ends with 0 once they are done. If it never gets its
    // turn, the timer below ends the loop with 1 after five seconds and the test fails instead of
    // hanging.
    QTimer::singleShot(0, &loop, [&] { loop.quit(); });
    QTimer::singleShot(5000, &loop, [&] { loop.exit(1); });
    EXPECT_EQ(loop.exec(), 0);

    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].message, "duplo");
    EXPECT_EQ(reports[1].message, "ORA-00904: \"X\": invalid identifier");
    EXPECT_EQ(reports[2].message, "tecla");
    EXPECT_EQ(reports[2].sender, &grid);
    // The double click had moved the dataset to row 1. The Down key would have made it 2, but its
    // handler threw, so the row stays.
    EXPECT_EQ(q->CurrentRow(), 1) << "a key whose handler failed is not handled";

    click(3, 0);
    EXPECT_EQ(q->CurrentRow(), 3) << "the grid keeps working";
}

TEST_F(TDBGridTest, HundredThousandRowsOpenWithoutBeingReadAndScrollingReadsMore) {
    // Each copy of the table supplies one decimal digit, so the join gives every number from 0 to
    // 99999 once: a = 7, b = 4 and zeros elsewhere make 47. There is no ordering, which would need
    // all the rows before the first could be shown.
    auto big = query(QStringLiteral("select a.n + 10 * b.n + 100 * c.n + 1000 * d.n + 10000 * e.n k "
                                    "from digits a, digits b, digits c, digits d, digits e"));
    source.setDataSet(big.get());
    big->Open();
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // Lets the grid finish the work queued by showing it, so any extra chunk it asked for would
    // already be in the count.
    ProcessPendingEvents();

    const int shown = big->RowCount();
    EXPECT_EQ(shown, big->FetchChunkSize()) << "a window of rows needs no more than the first chunk";
    EXPECT_EQ(grid.model()->rowCount(), shown);

    // Ctrl+End goes to the last row read so far, not to the last of the hundred thousand. Arriving
    // there makes the grid ask for one more chunk, so the current row is now one chunk short of
    // the end.
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    ProcessPendingEvents();
    EXPECT_EQ(big->CurrentRow(), shown - 1) << "the dataset follows the view to its last row";
    EXPECT_EQ(big->RowCount(), shown + big->FetchChunkSize()) << "reaching the end of the rows read reads one chunk more";
    EXPECT_EQ(grid.model()->rowCount(), big->RowCount());
    EXPECT_TRUE(big->CanFetchMore());
}

}  // namespace
