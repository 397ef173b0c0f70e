#include "platform/core/Conversions.h"
#include "platform/core/Exception.h"
#include "support/FormatSettingsScope.h"

#include <gtest/gtest.h>

namespace {

struct FloatCase {
    double value;
    const char* dot;    // with '.' as the decimal separator
    const char* comma;  // with ','
};

TEST(FloatToStr, ShortestGeneralFormWithTheCurrentSeparator) {
    const FloatCase cases[] = {
        {0, "0", "0"},
        {7, "7", "7"},
        {-7, "-7", "-7"},
        {0.5, "0.5", "0,5"},
        {-1.25, "-1.25", "-1,25"},
        {0.1 + 0.2, "0.3", "0,3"},  // 15 significant digits hide the binary noise
        {1234567.891, "1234567.891", "1234567,891"},
        {100, "100", "100"},
        {0.00001, "0.00001", "0,00001"},               // smallest value still written in fixed form
        {0.0000015, "1.5E-6", "1,5E-6"},
        {123456789012345.0, "123456789012345", "123456789012345"},  // 15 integer digits: fixed
        {1e15, "1E15", "1E15"},
        {1e20, "1E20", "1E20"},
        {-2.5e-7, "-2.5E-7", "-2,5E-7"},
        {1.0 / 3.0, "0.333333333333333", "0,333333333333333"},
    };
    for (const auto& c : cases) {
        {
            FormatSettingsScope dot(u'.', u',');
            EXPECT_EQ(FloatToStr(c.value).toStdString(), c.dot) << "value " << c.value;
        }
        FormatSettingsScope comma(u',', u'.');
        EXPECT_EQ(FloatToStr(c.value).toStdString(), c.comma) << "value " << c.value;
    }
}

TEST(DecimalDifference, SubtractsAsDecimalsAtTheDecimalsOfTheOperands) {
    struct Case {
        double a, b, expected;
    };
    const Case cases[] = {
        {-16.3, -17.2, 0.9},  {4, 3.3, 0.7},       {-17.2, -16.3, -0.9}, {10.1, 0.05, 10.05},
        {-22.5, -18, -4.5},   {0.3, 0.1, 0.2},     {7, 7, 0},            {1234.56, -0.04, 1234.6},
        {1e-20, 0, 1e-20},    {100.25, 0.5, 99.75},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecimalDifference(c.a, c.b), c.expected) << c.a << " - " << c.b;
}

TEST(StrToFloat, ReadsOnlyTheCurrentDecimalSeparator) {
    FormatSettingsScope brazil;
    EXPECT_DOUBLE_EQ(StrToFloat(" 12,5 "), 12.5);
    EXPECT_DOUBLE_EQ(StrToFloat("-0,25"), -0.25);
    EXPECT_DOUBLE_EQ(StrToFloat("+3"), 3);
    EXPECT_DOUBLE_EQ(StrToFloat("1,5E3"), 1500);
    for (const char* bad : {"12.5", "", "abc", "1,2,3", "1.000,5", "--1", "+-1"})
        EXPECT_THROW(StrToFloat(bad), EConvertError) << bad;

    FormatSettingsScope dot(u'.', u',');
    EXPECT_DOUBLE_EQ(StrToFloat("12.5"), 12.5);
    EXPECT_THROW(StrToFloat("1,000"), EConvertError);
}

TEST(FormatFloat, DisplayFormatsWithTheCurrentSeparators) {
    FormatSettingsScope brazil;
    const struct {
        const char* format;
        double value;
        const char* text;
    } cases[] = {
        {"0.0 ºC", -18.25, "-18,3 ºC"},  // the decimals the zeros ask for, the suffix kept
        {"0.0 ºC", -0.04, "0,0 ºC"},     // no minus sign before a zero
        {"#,##0.00", 1234567.5, "1.234.567,50"},
        {"Total:,0", 1234, "Total:1.234"},  // a comma just before the digits asks for separators
        {"Total:,0", 7, "Total:7"},
        {"Total:0", 1234, "Total:1234"},
        {"Total:", 5, "Total:"},  // no digit place: the text alone
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.format, c.value).toStdString(), c.text) << c.format << " " << c.value;
}

TEST(DateText, FollowsTheShortDateFormatAndSeparator) {
    FormatSettingsScope brazil;
    const TDateTime d = datetime::EncodeDate(2024, 3, 5);
    EXPECT_EQ(DateToStr(d), "05/03/2024");
    EXPECT_EQ(DateTimeToStr(d), "05/03/2024");
    EXPECT_EQ(DateTimeToStr(d + datetime::EncodeTime(14, 7, 9)), "05/03/2024 14:07:09");
    EXPECT_DOUBLE_EQ(StrToDate("05/03/2024"), d);
    EXPECT_DOUBLE_EQ(StrToDate("5/3/2024"), d);

    FormatSettingsScope other(u'.', u',', u'-', QStringLiteral("yyyy/mm/dd"));
    EXPECT_EQ(DateToStr(d), "2024-03-05");
    EXPECT_DOUBLE_EQ(StrToDate("2024-03-05"), d);
}

TEST(DateText, RejectsWhatIsNoDate) {
    FormatSettingsScope brazil;
    for (const char* bad : {"31/02/2024", "", "05/03", "aa/bb/cccc", "05-03-2024", "00/01/2024"})
        EXPECT_THROW(StrToDate(bad), EConvertError) << bad;
}

}  // namespace
