#include "platform/ui/dbcontrols/MemoryDataSet.h"
#include "platform/report/Elements.h"
#include "support/FormatSettingsScope.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <gtest/gtest.h>

using namespace report;

namespace {

struct FormatCase {
    QVariant value;
    QString format;
    QString expected;
};

// One row with one column of the value's kind, the dataset positioned on it.
std::unique_ptr<MemoryDataSet> oneValue(const QVariant& value) {
    db::ColumnType type = db::ColumnType::Text;
    if (value.metaType().id() == QMetaType::Double) type = db::ColumnType::Number;
    if (value.metaType().id() == QMetaType::QDateTime) type = db::ColumnType::Date;
    auto dataSet = std::make_unique<MemoryDataSet>(QList<db::Column>{{"V", type, 40}}, QList<QVariantList>{{value}}, false);
    dataSet->Open();
    return dataSet;
}

}  // namespace

TEST(DataTextTest, DisplayFormatsUseTheCurrentSeparators) {
    FormatSettingsScope brazilian;
    const QDateTime when(QDate(2026, 3, 5), QTime(14, 7, 9), Qt::UTC);
    const QList<FormatCase> cases = {
        {0.7, "0.0 ºC", "0,7 ºC"},
        {-18.25, "0.0 ºC", "-18,3 ºC"},
        {-0.04, "0.0 ºC", "0,0 ºC"},  // rounds to zero: no minus sign
        {12.0, "0.0 ºC", "12,0 ºC"},
        {1234567.5, "#,##0.00", "1.234.567,50"},
        {3.6, "0", "4"},
        {QVariant(QMetaType(QMetaType::Double)), "0.0 ºC", ""},  // an empty value prints empty
        {when, "dd/mm/yyyy", "05/03/2026"},
        {when, "dd/mm/yyyy hh:nn", "05/03/2026 14:07"},
        {QVariant(QString("texto")), "", "texto"},
    };
    for (const FormatCase& c : cases) {
        auto dataSet = oneValue(c.value);
        TDBText text;
        text.DataField = "V";
        text.DisplayFormat = c.format;
        TPrintContext context;
        context.DataSet = dataSet.get();
        EXPECT_EQ(text.Text(context), c.expected) << c.format.toStdString() << " " << c.value.toString().toStdString();
    }
}

TEST(DataTextTest, DisplayFormatFollowsAChangedDecimalSeparator) {
    FormatSettingsScope english(u'.', u',');
    auto dataSet = oneValue(0.7);
    TDBText text;
    text.DataField = "V";
    text.DisplayFormat = "0.0 ºC";
    EXPECT_EQ(text.Text(TPrintContext{.DataSet = dataSet.get()}), "0.7 ºC");
}

TEST(SystemVariableTest, PageNumberAndCountAndPrintingTime) {
    FormatSettingsScope brazilian;
    TPrintContext context;
    context.PageNo = 2;
    context.PageCount = 7;
    context.PrintedAt = QDateTime(QDate(2026, 12, 15), QTime(9, 5), Qt::UTC);
    TSystemVariable variable;
    const QList<QPair<TSystemValue, QString>> cases = {{TSystemValue::PageNofM, "Página 2 de 7"},
                                                       {TSystemValue::PageNumber, "2"},
                                                       {TSystemValue::Date, "15/12/2026"},
                                                       {TSystemValue::DateTime, "15/12/2026 09:05"}};
    for (const auto& [value, expected] : cases) {
        variable.Value = value;
        EXPECT_EQ(variable.Text(context), expected);
    }
}

TEST(MemoTest, WrapsAtWordBoundariesInsideItsWidthAndKeepsEmptyLines) {
    TMemo memo;
    memo.Width = 40;
    memo.Height = 10;
    memo.Font.Size = 8;
    const QString first = "O termômetro de referência foi aferido junto ao evaporador com a porta fechada "
                          "durante dez minutos";
    memo.Lines = first + "\r\n\r\nSem avarias.";
    const QStringList lines = memo.WrappedLines({});
    ASSERT_GE(lines.size(), 5);
    // The words come back whole and in order, and no line is wider than the memo.
    const int blank = int(lines.indexOf(QString()));
    ASSERT_GT(blank, 1);
    EXPECT_EQ(lines.mid(0, blank).join(' '), first);
    EXPECT_EQ(lines.mid(blank + 1), QStringList{"Sem avarias."});
    QFont font = memo.Font.ToQFont();
    QImage device(1, 1, QImage::Format_ARGB32);
    device.setDotsPerMeterX(1200 / 25.4 * 1000);
    device.setDotsPerMeterY(1200 / 25.4 * 1000);
    const QFontMetricsF metrics(font, &device);
    for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line) * 25.4 / 1200, memo.Width) << line.toStdString();
    // A word longer than the whole width is cut rather than overflowing.
    memo.Lines = QString(60, u'W');
    for (const QString& line : memo.WrappedLines({})) EXPECT_LE(metrics.horizontalAdvance(line) * 25.4 / 1200, memo.Width);
    EXPECT_EQ(memo.WrappedLines({}).join(QString()), QString(60, u'W'));
}

TEST(MemoTest, OnlyAStretchingMemoGrowsWithItsText) {
    TMemo memo;
    memo.Width = 30;
    memo.Height = 5;
    memo.Lines = QString("palavra ").repeated(40);
    EXPECT_DOUBLE_EQ(memo.HeightNeeded({}), 5);
    memo.Stretch = true;
    EXPECT_NEAR(memo.HeightNeeded({}), memo.WrappedLines({}).size() * memo.LineHeight(), 1e-9);
    EXPECT_GT(memo.HeightNeeded({}), 5 * memo.LineHeight());
}

TEST(ImageTest, StretchedPictureKeepsItsShapeAndIsCentred) {
    TImage image;
    image.Left = 0;
    image.Top = 1;
    image.Width = 40;
    image.Height = 16;
    image.Picture = QImage(200, 50, QImage::Format_RGB32);  // 4:1, wider than the box's 2.5:1
    EXPECT_EQ(image.TargetRect(), QRectF(0, 4, 40, 10));
    image.Picture = QImage(100, 100, QImage::Format_RGB32);
    EXPECT_EQ(image.TargetRect(), QRectF(12, 1, 16, 16));
    image.MaintainAspectRatio = false;
    EXPECT_EQ(image.TargetRect(), QRectF(0, 1, 40, 16));
}
