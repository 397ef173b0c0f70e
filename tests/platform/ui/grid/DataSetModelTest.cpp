/*
 * Checks the item model that presents a dataset's records as rows and chosen fields as columns. A
 * query feeds a data source, the source feeds the model, and the tests change the query and read
 * the model's answers and signals. The row count follows the rows read so far, not those the query
 * could give, so it grows chunk by chunk. Changes stay in cached updates.
 */
#include "GridTest.h"
#include "platform/dataset/TDataSource.h"
#include "platform/ui/grid/DataSetModel.h"
#include "support/QtPrinters.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

class DataSetModelTest : public GridTest {
protected:
    QString text(int row, int column) const { return model.index(row, column).data().toString(); }
    QString marker(int row) const { return model.headerData(row, Qt::Vertical).toString(); }
    void expectRowsAsDataSet(const char* step) const {
        EXPECT_EQ(model.rowCount(), q->RowCount()) << "after " << step;
    }

    // Members are destroyed in reverse order: the model goes first, then the source, then the
    // query they depend on.
    std::unique_ptr<TQuery> q = query(QStringLiteral("select id, plate, temperature, checked from checks order by id"));
    TDataSource source;
    DataSetModel model;
};

TEST_F(DataSetModelTest, FollowsEveryChangeOfTheDataSetConsistently) {
    // Fatal mode: any inconsistent signal or answer ends the test binary at once.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    q->setCachedUpdates(true);
    // Of the eight records, the open reads three, fetchMore brings the count to six, and Last
    // reads the remaining two.
    q->setFetchChunkSize(3);
    source.setDataSet(q.get());
    model.setDataSource(&source);
    model.setColumns({{"ID", "Código"}, {"PLATE", "Placa"}, {"TEMPERATURE", "Temperatura"}, {"CHECKED", "Data"}});
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.rowCount(), 0) << "closed";

    q->Open();
    EXPECT_EQ(model.rowCount(), 3) << "one chunk is read by the open";
    EXPECT_EQ(text(0, 1), "AAA1111");
    ASSERT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    expectRowsAsDataSet("fetchMore");
    EXPECT_EQ(model.rowCount(), 6);

    q->MoveTo(1);
    q->Edit();
    q->FieldByName("PLATE")->setAsString("ZZZ9999");
    q->Post();
    EXPECT_EQ(text(1, 1), "ZZZ9999");

    // The insert happens on row 1, so the IDs run 1, 99, 2 and so on. Deleting row 0 then moves 99
    // to the top.
    q->Insert();
    q->FieldByName("ID")->setAsInteger(99);
    q->Post();
    expectRowsAsDataSet("insert");
    EXPECT_EQ(text(1, 0), "99") << "the new record stands before the one that was current";

    q->MoveTo(0);
    q->Delete();
    expectRowsAsDataSet("delete");
    EXPECT_EQ(text(0, 0), "99");

    // Takes back the edit, the insert and the delete together, so row 1 is record 2 again with its
    // first plate, not ZZZ9999.
    q->CancelUpdates();
    expectRowsAsDataSet("cancelling the cached updates");
    EXPECT_EQ(text(1, 1), "BBB2222");

    q->Last();
    EXPECT_EQ(model.rowCount(), checkCount);
    EXPECT_FALSE(model.canFetchMore({}));

    q->Close();
    EXPECT_EQ(model.rowCount(), 0);
    // The fields come in another order and fewer in number, while the model's columns stay as set.
    // ID is still column 0 and shows 7, although the query now gives plate first.
    q->SQL().setText(QStringLiteral("select plate, id from checks where id > 6 order by id"));
    q->Open();
    expectRowsAsDataSet("reopening with other SQL");
    EXPECT_EQ(text(0, 0), "7") << "fields are looked up again by name after each open";
    EXPECT_EQ(text(0, 1), "GGG7777");
    EXPECT_EQ(text(0, 2), "") << "a column whose field the query no longer has shows nothing";

    source.setDataSet(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(DataSetModelTest, AnnouncesEachChunkOnceAndEachWrittenFieldAsOneCell) {
    q->setCachedUpdates(true);
    q->setFetchChunkSize(3);
    source.setDataSet(q.get());
    model.setDataSource(&source);
    model.setColumns({{"ID", "Código"}, {"PLATE", "Placa"}, {"TEMPERATURE", "Temperatura"}});
    q->Open();

    // The spies start after the open, so they count only what follows. A rowsInserted signal
    // carries parent, first and last row: the second chunk of three is rows 3 to 5.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.fetchMore({});
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 3);
    EXPECT_EQ(inserted[0][2].toInt(), 5);
    EXPECT_TRUE(changed.isEmpty()) << "reading rows changes no cell already shown";

    // The written field is announced before any Post. Both corners of the changed range are row 0,
    // column 2, so the view repaints a single cell.
    q->Edit();
    q->FieldByName("TEMPERATURE")->setAsFloat(1.5);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), model.index(0, 2));
    EXPECT_EQ(changed[0][1].toModelIndex(), model.index(0, 2));
    EXPECT_EQ(text(0, 2), "1,5") << "numbers use the decimal separator of the format settings";
}

TEST_F(DataSetModelTest, ShowsValuesByFieldTypeAndMarksTheCurrentRecordByState) {
    q->setCachedUpdates(true);
    source.setDataSet(q.get());
    model.setDataSource(&source);
    model.setColumns({{"PLATE", "Placa"}, {"TEMPERATURE", "Temperatura"}, {"CHECKED", "Data"}});
    q->Open();

    EXPECT_EQ(text(0, 1), "36,5");
    EXPECT_EQ(text(1, 1), "-18");
    EXPECT_EQ(text(0, 2), "05/03/2024 14:30:00");
    EXPECT_EQ(text(1, 2), "06/03/2024") << "midnight shows the day alone";
    EXPECT_EQ(text(3, 1), "") << "null";
    EXPECT_EQ(text(3, 2), "");
    // Alignment combines horizontal and vertical flags; the mask keeps the horizontal part, so the
    // vertical one cannot upset the comparison.
    const auto alignment = [&](int column) {
        return qvariant_cast<Qt::Alignment>(model.index(0, column).data(Qt::TextAlignmentRole)) & Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(alignment(0), Qt::AlignLeft);
    EXPECT_EQ(alignment(1), Qt::AlignRight) << "numbers are right-aligned";
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Temperatura");

    EXPECT_EQ(marker(0), "\u25B6");
    EXPECT_EQ(marker(1), "");
    q->MoveTo(2);
    EXPECT_EQ(marker(0), "");
    EXPECT_EQ(marker(2), "\u25B6");
    q->Edit();
    EXPECT_EQ(marker(2), "I");
    q->Cancel();
    // The insert on row 2 pushes the former current record to row 3, which must show no marker.
    // Cancelling removes the new row, and row 2 gets its arrow back.
    q->Insert();
    EXPECT_EQ(marker(2), "*") << "the new record takes the place of the current one";
    EXPECT_EQ(marker(3), "");
    q->Cancel();
    EXPECT_EQ(marker(2), "\u25B6");
}

}  // namespace
