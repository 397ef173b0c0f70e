#include "support/PdfText.h"
#include "platform/ui/dbcontrols/MemoryDataSet.h"
#include "platform/report/Report.h"
#include "support/FormatSettingsScope.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

// A page whose printable area is 100 mm high: header 10, footer 10, so 80 mm for rows.
class PaginationTest : public ::testing::Test {
protected:
    void SetUp() override {
        report_.PageSetup.PaperHeight = 100 + 2 * 6.35;
        report_.PageHeader()->Height = 10;
        report_.PageHeader()->Add<TLabel>(0, 0, 100, 5)->Caption = "Cabeçalho";
        report_.PageFooter()->Height = 10;
        report_.PageFooter()->Add<TSystemVariable>(0, 0, 100, 5)->Value = TSystemValue::PageNofM;
    }

    void rows(QList<QList<QVariant>> values) {
        dataSet_ = std::make_unique<MemoryDataSet>(QList<db::Column>{{"TEXTO", db::ColumnType::Text, 1000}}, std::move(values), false);
        dataSet_->setFetchChunkSize(3);
        dataSet_->Open();
        report_.DataPipeline.DataSet = dataSet_.get();
    }

    std::vector<int> rowsOfPage(int page) const {
        std::vector<int> result;
        for (const TDetailPlacement& placement : report_.Page(page).Details) result.push_back(placement.Row);
        return result;
    }

    TReport report_;
    std::unique_ptr<MemoryDataSet> dataSet_;
};

}  // namespace

TEST_F(PaginationTest, FixedRowsFillPagesAndTheCountIsKnownFirst) {
    rows(QList<QList<QVariant>>(7, {QString("x")}));
    report_.Detail()->Height = 30;  // two rows of 30 mm fit in 80, a third does not
    report_.Prepare();
    ASSERT_EQ(report_.PageCount(), 4);
    EXPECT_EQ(rowsOfPage(1), (std::vector<int>{0, 1}));
    EXPECT_EQ(rowsOfPage(4), (std::vector<int>{6}));
    EXPECT_DOUBLE_EQ(report_.Page(2).Details[1].Top, 40);  // under the header and the first row
    EXPECT_EQ(dataSet_->RowCount(), 7);
}

TEST_F(PaginationTest, WithoutRowsOnePageOfHeaderAndFooter) {
    rows({});
    report_.Detail()->Height = 30;
    report_.Prepare();
    EXPECT_EQ(report_.PageCount(), 1);
    EXPECT_TRUE(report_.Page(1).Details.empty());
    report_.DataPipeline.DataSet = nullptr;
    report_.Prepare();
    EXPECT_EQ(report_.PageCount(), 1);
}

TEST_F(PaginationTest, AStretchingMemoCarriesOnOverThePageEndAtALineBoundary) {
    rows({{QString("curto")}, {QString("linha longa o bastante ").repeated(120)}, {QString("depois")}});
    TBand* detail = report_.Detail();
    detail->Height = 12;
    TMemo* memo = detail->Add<TMemo>(0, 1, 60, 10);
    memo->DataField = "TEXTO";
    memo->Stretch = true;
    memo->Font.Size = 8;
    report_.Prepare();

    ASSERT_TRUE(report_.DataPipeline.MoveToRow(1));
    const double needed = detail->HeightNeeded(TPrintContext{.DataSet = dataSet_.get()});
    ASSERT_GT(needed, 2 * 80) << "the long row must span more than two pages";
    // Row 1 is cut into slices that add up to its height, each page full up to a whole line.
    double printed = 0;
    int slices = 0;
    for (int page = 1; page <= report_.PageCount(); ++page)
        for (const TDetailPlacement& placement : report_.Page(page).Details) {
            if (placement.Row != 1) continue;
            EXPECT_NEAR(placement.SliceTop, printed, 1e-9);
            const double linesCut = (placement.SliceTop + placement.SliceHeight - memo->Top) / memo->LineHeight();
            if (placement.SliceTop + placement.SliceHeight < needed - 1e-6) {
                EXPECT_NEAR(linesCut, std::round(linesCut), 1e-6) << "page " << page;
            }
            EXPECT_LE(placement.Top + placement.SliceHeight, 90 + 1e-9);
            printed += placement.SliceHeight;
            ++slices;
        }
    EXPECT_NEAR(printed, needed, 1e-9);
    EXPECT_GE(slices, 3);
    // The row after it starts right below the last slice, on the last page.
    const TPageLayoutPlan& last = report_.Page(report_.PageCount());
    ASSERT_EQ(last.Details.back().Row, 2);
    EXPECT_EQ(rowsOfPage(1).front(), 0);
}

TEST_F(PaginationTest, PdfHasEveryPageWithPageNOfMAndTheTitle) {
    FormatSettingsScope brazilian;
    rows(QList<QList<QVariant>>(5, {QString("linha")}));
    report_.Detail()->Height = 30;
    report_.Detail()->Add<TDBText>(0, 0, 50, 5)->DataField = "TEXTO";
    report_.Title = "Relatório de teste";
    QTemporaryDir dir;
    const QString file = dir.filePath("r.pdf");
    report_.ExportToPdf(file);

    const PdfInfo info = readPdfInfo(file);
    EXPECT_EQ(info.pages, 3);
    EXPECT_EQ(info.title, "Relatório de teste");
    EXPECT_TRUE(info.fontsEmbedded);
    const QList<PdfWord> words = readPdfWords(file);
    for (int page = 1; page <= 3; ++page) {
        const PdfWord footer = findPhrase(words, QString("Página %1 de 3").arg(page), page);
        EXPECT_FALSE(footer.box.isNull()) << pdfPageText(words, page).toStdString();
        EXPECT_NEAR(footer.box.top(), 6.35 + 90, 0.5);  // the footer sits at the bottom
        EXPECT_FALSE(findPhrase(words, "Cabeçalho", page).box.isNull());
    }
    EXPECT_EQ(pdfPageText(words, 3).count("linha"), 1);
}

TEST_F(PaginationTest, ScreenImageShowsThePageAtTheAskedResolution) {
    rows({{QString("x")}});
    report_.Detail()->Height = 20;
    TShape* shape = report_.Detail()->Add<TShape>(10, 0, 20, 10);
    shape->Brush = QColor(255, 0, 0);
    shape->Outline = false;
    report_.Prepare();
    const QImage image = report_.PageImage(1, 254);  // 10 dots per millimetre
    EXPECT_EQ(image.width(), 2100);
    // The shape starts at the margin plus 10 mm across and under the 10 mm header.
    EXPECT_EQ(image.pixelColor(int((6.35 + 15) * 10), int((6.35 + 10 + 5) * 10)), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(int((6.35 + 5) * 10), int((6.35 + 10 + 5) * 10)), QColor(Qt::white));
}
