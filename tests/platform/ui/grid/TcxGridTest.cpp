#include "GridTest.h"
#include "platform/dataset/TDataSource.h"
#include "platform/ui/grid/BandedHeaderView.h"
#include "platform/ui/grid/TColor.h"
#include "platform/ui/grid/TImageList.h"
#include "platform/ui/grid/TcxDateEditProperties.h"
#include "platform/ui/grid/TcxGrid.h"
#include "platform/ui/grid/TcxGridDBBandedTableView.h"
#include "platform/ui/grid/TcxGridDBTableView.h"
#include "platform/ui/grid/TcxImageComboBoxProperties.h"
#include "support/QtPrinters.h"

#include <QHeaderView>
#include <QPixmap>
#include <QTest>

namespace {

QIcon filled(Qt::GlobalColor colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

class TcxGridTest : public GridTest {
protected:
    void SetUp() override {
        source.setDataSet(q.get());
        grid.resize(700, 300);
        images.Add(filled(Qt::red));
        images.Add(filled(Qt::yellow));
        images.Add(filled(Qt::green));
    }
    void TearDown() override {
        gridOwner.reset();
        GridTest::TearDown();
    }

    // Three bands; the columns are created out of order, one is hidden and one stands in a
    // band that does not exist.
    TcxGridDBBandedTableView* bandedView() {
        auto* view = grid.CreateView<TcxGridDBBandedTableView>();
        view->DataController()->setDataSource(&source);
        addBandsAndColumns(view);
        return view;
    }
    static void addBandsAndColumns(TcxGridDBBandedTableView* view) {
        for (const char* caption : {"Aferição", "Resultado", "Transporte"}) view->Bands().Add()->setCaption(caption);
        addColumn(view, "Data", "CHECKED", 0, 1);
        addColumn(view, "..", "ICON", 1, 1);
        addColumn(view, "Código", "ID", 0, 0);
        addColumn(view, "Temperatura", "TEMPERATURE", 1, 0);
        addColumn(view, "Placa", "PLATE", 2, 0);
        addColumn(view, "Oculta", "ID", 2, 1)->setVisible(false);
        addColumn(view, "Sem banda", "ID", 7, 0);
    }
    static TcxGridColumn* addColumn(TcxGridTableView* view, const char* caption, const char* field, int band, int col) {
        TcxGridColumn* column = view->CreateColumn();
        column->setCaption(caption);
        column->DataBinding()->setFieldName(field);
        column->Position()->setBandIndex(band);
        column->Position()->setColIndex(col);
        return column;
    }
    void showOpen() {
        q->Open();
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    static QStringList captions(const TcxGridTableView& view) {
        QStringList result;
        for (int i = 0; i < view.VisibleColumnCount(); ++i) result << view.VisibleColumns(i)->Caption();
        return result;
    }

    std::unique_ptr<TQuery> q = query(QStringLiteral("select id, plate, temperature, checked, icon from checks order by id"));
    TDataSource source;
    TImageList images;
    std::unique_ptr<TcxGrid> gridOwner = std::make_unique<TcxGrid>();
    TcxGrid& grid = *gridOwner;
};

TEST_F(TcxGridTest, BandedViewLaysColumnsOutBandByBandUnderTheirCaptions) {
    TcxGridDBBandedTableView* view = bandedView();
    showOpen();

    EXPECT_EQ(captions(*view), (QStringList{"Código", "Data", "Temperatura", "..", "Placa"}));
    EXPECT_EQ(view->model()->headerData(2, Qt::Horizontal).toString(), "Temperatura");
    EXPECT_EQ(view->model()->index(0, 2).data().toString(), "36,5");

    const BandedHeaderView* header = view->bandedHeader();
    ASSERT_EQ(header->bands().size(), 3);
    EXPECT_EQ(header->bands()[1].caption, "Resultado");
    EXPECT_EQ(header->bands()[1].firstSection, 2);
    EXPECT_EQ(header->bands()[1].lastSection, 3);
    const QRect result = header->bandRect(1);
    EXPECT_EQ(result.left(), header->sectionViewportPosition(2));
    EXPECT_EQ(result.right() + 1, header->sectionViewportPosition(3) + header->sectionSize(3));
    EXPECT_EQ(result.top(), 0);
    EXPECT_EQ(header->height(), header->sizeHint().height());
    EXPECT_GT(header->height(), header->bandRowHeight() + header->fontMetrics().height())
        << "the band row stands above full-height column titles";
}

// Made between BeginUpdate and EndUpdate, nested, the columns show only at the outer end, and
// then as when made one by one.
TEST_F(TcxGridTest, ColumnsMadeInOneUpdateShowAtItsEnd) {
    auto* view = grid.CreateView<TcxGridDBBandedTableView>();
    view->DataController()->setDataSource(&source);
    view->BeginUpdate();
    view->BeginUpdate();
    addBandsAndColumns(view);
    view->EndUpdate();
    EXPECT_EQ(view->VisibleColumnCount(), 0) << "still inside the outer update";
    view->EndUpdate();
    showOpen();
    EXPECT_EQ(captions(*view), (QStringList{"Código", "Data", "Temperatura", "..", "Placa"}));
    EXPECT_EQ(view->bandedHeader()->bands()[1].firstSection, 2);
}

TEST_F(TcxGridTest, BandWidthAndAutoWidthSizeTheColumns) {
    TcxGridDBBandedTableView* view = bandedView();
    view->Bands()[0]->setWidth(300);
    view->VisibleColumns(0)->setWidth(50);
    view->VisibleColumns(1)->setWidth(150);
    showOpen();
    const QHeaderView* header = view->horizontalHeader();
    EXPECT_EQ(header->sectionSize(0), 75) << "a band's width is shared by its columns in proportion";
    EXPECT_EQ(header->sectionSize(1), 225);

    view->setColumnAutoWidth(true);
    int total = 0;
    for (int section = 0; section < header->count(); ++section) total += header->sectionSize(section);
    EXPECT_EQ(total, view->viewport()->width());
}

TEST_F(TcxGridTest, ImageComboShowsTheMappedImageOnlyAndDateColumnsTheDayOnly) {
    TcxGridDBBandedTableView* view = bandedView();
    auto* icons = view->VisibleColumns(3)->SetPropertiesClass<TcxImageComboBoxProperties>();
    icons->setImages(&images);
    icons->AddItem(0, 0);
    icons->AddItem(2, 2);
    view->VisibleColumns(1)->SetPropertiesClass<TcxDateEditProperties>();
    showOpen();

    const auto image = [&](int row) { return qvariant_cast<QIcon>(view->model()->index(row, 3).data(Qt::DecorationRole)); };
    EXPECT_EQ(image(0).cacheKey(), images.Image(0).cacheKey()) << "icon 0";
    EXPECT_EQ(image(1).cacheKey(), images.Image(2).cacheKey()) << "icon 2";
    EXPECT_TRUE(image(2).isNull()) << "the value 1 has no item";
    EXPECT_TRUE(image(3).isNull()) << "null";
    EXPECT_EQ(view->model()->index(0, 3).data().toString(), "") << "an image column shows no text";

    EXPECT_EQ(view->model()->index(0, 1).data().toString(), "05/03/2024");
    EXPECT_EQ(view->model()->index(3, 1).data().toString(), "");

    // A picture of the view for a person to look at: bands, headers, icons, dates.
    const QString picture = QStringLiteral(TALIX_SCREENSHOT_DIR "/banded-view.png");
    EXPECT_TRUE(grid.grab().save(picture)) << picture.toStdString();
}

// A mark the row's own value cannot give: the form answers per row, the text stays, the
// properties' own image wins, and a change of what the form answers shows at the next paint.
TEST_F(TcxGridTest, ARowImageShowsBeforeTheTextOfTheRowsTheFormMarks) {
    TcxGridDBBandedTableView* view = bandedView();
    QList<int> marked{1};
    view->VisibleColumns(4)->setRowImage([&](int row) { return marked.contains(row) ? images.Image(1) : QIcon(); });
    auto* icons = view->VisibleColumns(3)->SetPropertiesClass<TcxImageComboBoxProperties>();
    icons->setImages(&images);
    icons->AddItem(0, 0);
    view->VisibleColumns(3)->setRowImage([&](int) { return images.Image(1); });
    showOpen();

    const auto cell = [&](int row, int column) { return view->model()->index(row, column); };
    const auto image = [&](int row, int column) { return qvariant_cast<QIcon>(cell(row, column).data(Qt::DecorationRole)); };
    EXPECT_EQ(image(1, 4).cacheKey(), images.Image(1).cacheKey());
    EXPECT_FALSE(cell(1, 4).data().toString().isEmpty()) << "the text is still shown";
    EXPECT_TRUE(image(0, 4).isNull()) << "an unmarked row";
    EXPECT_EQ(image(0, 3).cacheKey(), images.Image(0).cacheKey()) << "the value's own image comes first";
    EXPECT_EQ(image(2, 3).cacheKey(), images.Image(1).cacheKey()) << "the row image where the value has none";

    marked = {2};
    EXPECT_TRUE(image(1, 4).isNull());
    EXPECT_EQ(image(2, 4).cacheKey(), images.Image(1).cacheKey());
}

TEST_F(TcxGridTest, FocusedColumnAndCurrentRowFollowTheClickedCell) {
    TcxGridDBBandedTableView* view = bandedView();
    showOpen();
    EXPECT_EQ(view->currentIndex(), view->model()->index(0, 0)) << "an open shows the first record as current";

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellCentre(*view, 2, 4));
    EXPECT_EQ(view->Controller()->FocusedColumn(), view->VisibleColumns(4));
    EXPECT_EQ(q->CurrentRow(), 2);

    view->Controller()->setFocusedColumn(view->VisibleColumns(0));
    EXPECT_EQ(view->currentIndex(), view->model()->index(2, 0));
    q->MoveTo(5);
    EXPECT_EQ(view->currentIndex(), view->model()->index(5, 0)) << "the focused column stays as the row follows";
    q->Close();
    q->Open();
    EXPECT_EQ(view->currentIndex(), view->model()->index(0, 0)) << "a reopen follows the dataset back to its first record";
}

TEST_F(TcxGridTest, HeaderClickPassesViewAndColumnAndTheSortMarkFollowsSortOrder) {
    auto* view = grid.CreateView<TcxGridDBTableView>();
    view->DataController()->setDataSource(&source);
    addColumn(view, "Código", "ID", 0, 0);
    addColumn(view, "Placa", "PLATE", 0, 0)->setSortOrder(soDescending);
    addColumn(view, "Temperatura", "TEMPERATURE", 0, 0);
    showOpen();
    q->MoveTo(4);
    std::vector<std::pair<TcxGridTableView*, TcxGridColumn*>> clicks;
    view->OnColumnHeaderClick = [&](TcxGridTableView* v, TcxGridColumn* c) { clicks.emplace_back(v, c); };

    QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, {}, titleCentre(*view->horizontalHeader(), 2));

    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].first, view);
    EXPECT_EQ(clicks[0].second, view->Columns(2));
    EXPECT_EQ(q->CurrentRow(), 4) << "a header click does not move the current record";
    EXPECT_EQ(view->horizontalHeader()->sortIndicatorSection(), 1);
    EXPECT_EQ(view->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST_F(TcxGridTest, ClicksOnTheBandRowAreNoColumnHeaderClicks) {
    TcxGridDBBandedTableView* view = bandedView();
    showOpen();
    int clicks = 0;
    view->OnColumnHeaderClick = [&](TcxGridTableView*, TcxGridColumn*) { ++clicks; };
    BandedHeaderView* header = view->bandedHeader();

    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->bandRect(0).center());
    EXPECT_EQ(clicks, 0);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, titleCentre(*header, 0, header->bandRowHeight()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(TcxGridTest, StyleSheetColoursRowsSelectionAndBandHeaders) {
    TcxGridDBBandedTableView* view = bandedView();
    TcxGridStyleSheet styles;
    styles.Content = TColorToQColor(0xFFFFFF);
    styles.ContentAlternate = TColorToQColor(15593713);
    styles.Selection = TColorToQColor(6956042);
    styles.SelectionText = Qt::white;
    styles.BandHeader = TColorToQColor(13160660);
    view->setStyles(styles);
    view->VisibleColumns(4)->setWidth(200);
    showOpen();

    // Sample each row at the right end of a wide column of short, left-aligned texts.
    const QImage rows = view->viewport()->grab().toImage();
    const int x = view->columnViewportPosition(4) + view->columnWidth(4) - 4;
    const auto rowColour = [&](int row) { return rows.pixelColor(x, view->rowViewportPosition(row) + view->rowHeight(row) / 2); };
    EXPECT_EQ(rowColour(0), styles.Selection) << "the current row";
    EXPECT_EQ(rowColour(1), styles.ContentAlternate);
    EXPECT_EQ(rowColour(2), styles.Content);

    const QRect band = view->bandedHeader()->bandRect(2);
    const QImage header = view->bandedHeader()->viewport()->grab().toImage();
    EXPECT_EQ(header.pixelColor(band.left() + 3, band.top() + 3), styles.BandHeader);
}

TEST(TColorTest, ConvertsTheStoredBlueGreenRedNumber) {
    const struct {
        TColor stored;
        QColor expected;
    } cases[] = {
        {15593713, QColor(0xF1, 0xF0, 0xED)},  // light grey
        {6956042, QColor(0x0A, 0x24, 0x6A)},   // dark blue
        {0x0000FF, QColor(Qt::red)},
        {0xFF0000, QColor(Qt::blue)},
        {0, QColor(Qt::black)},
        {TColor(0xFF000005), QColor()},        // a system colour: left to the palette
    };
    for (const auto& c : cases) EXPECT_EQ(TColorToQColor(c.stored), c.expected) << c.stored;
}

}  // namespace
