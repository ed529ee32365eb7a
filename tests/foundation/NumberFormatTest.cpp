#include "NumberFormat.h"

#include "Basics.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A system without a German locale: Qt's default is the C locale, with "." and ",".
class NumberFormatTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FOld = QLocale();
        QLocale::setDefault(QLocale::c());
    }
    void TearDown() override { QLocale::setDefault(FOld); }

private:
    QLocale FOld;
};

} // namespace

TEST_F(NumberFormatTest, FiguresAreWrittenGermanWhateverTheLocale)
{
    const struct
    {
        double Value;
        int Decimals;
        const char *Text;
    } cases[] = {{42.7, 1, "42,7"}, {10, 1, "10,0"}, {1234.5, 2, "1234,50"}, {-0.25, 2, "-0,25"}, {3, 0, "3"}};
    for (const auto &c : cases)
        EXPECT_EQ(GermanFixed(c.Value, c.Decimals), QString::fromUtf8(c.Text)) << c.Value;
    EXPECT_EQ(GermanFormatSettings().decimalPoint(), QStringLiteral(","));
    EXPECT_EQ(GermanFormatSettings().groupSeparator(), QStringLiteral("."));
}

TEST_F(NumberFormatTest, TheTextRoutinesReadAndWriteGermanWhateverTheLocale)
{
    EXPECT_DOUBLE_EQ(TextToFloatDef(QStringLiteral("1,5"), 0), 1.5);
    EXPECT_DOUBLE_EQ(TextToFloatDef(QStringLiteral("1.234,5"), 0), 1234.5);
    EXPECT_EQ(TextToIntDef(QStringLiteral("1.234"), -1), 1234);
    EXPECT_EQ(IntToThousandsStr(1234567), QStringLiteral("1.234.567"));
    EXPECT_EQ(IntToThousandsStr(INT_MIN), QStringLiteral("-2.147.483.648"));
    // The locale-free format stays as it is.
    EXPECT_EQ(PointFormatSettings().toString(42.7, 'f', 1), QStringLiteral("42.7"));
}
