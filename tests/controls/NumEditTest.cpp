/*
 * Exercises the integer and decimal edit fields: reading a number from text, formatting a value
 * back, filtering typed keys, and marking the digit that one step changes. Most tests set limits
 * and format first, then drive the field by SetValue, setText or simulated keys and compare text
 * or value. Expected texts use a dot for grouping and a comma for decimals.
 */
#include "NumEdit.h"

#include "ControlTestMain.h"

#include <QTest>

namespace {

TEST(NumEditTest, ReadsGroupedDigits)
{
    TNumEdit edit;
    edit.SetMinValue(-5);
    struct TCase
    {
        const char *Text;
        int32_t Value;
    };
    // Dots are skipped as grouping and letters do not count. Text without a digit yields MinValue,
    // here -5, while a readable -7 comes back unclamped although it lies below that minimum.
    for (const TCase &c : {TCase{"1.234", 1234}, TCase{"12ab", 12}, TCase{"abc", -5}, TCase{"-7", -7}}) {
        edit.setText(QString::fromLatin1(c.Text));
        EXPECT_EQ(edit.Value(), c.Value) << c.Text;
    }
}

TEST(NumEditTest, MinusNinetyCanBeTyped)
{
    TNumEdit edit;
    edit.SetMinValue(-90);
    edit.SetMaxValue(90);
    // The longer limit decides: "-90" takes three characters, "90" only two. That length is what
    // drops the 5 typed below.
    EXPECT_EQ(edit.MaxLength(), 3);
    edit.show();
    edit.setFocus();
    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral("-905"));
    EXPECT_EQ(edit.text(), QStringLiteral("-90"));
    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral("9-"));
    EXPECT_EQ(edit.text(), QStringLiteral("9")) << "a minus only at the first position";
    edit.SetValue(-90);
    EXPECT_EQ(edit.text(), QStringLiteral("-90"));
}

TEST(NumEditTest, DisplayForms)
{
    TNumEdit edit;
    edit.SetMaxValue(100000);
    edit.SetThousands(true);
    edit.SetValue(12345);
    EXPECT_EQ(edit.text(), QStringLiteral("12.345"));
    // Zeros fill up to the digits of MaxValue, six for 100000, and switching them on turns
    // grouping off.
    edit.SetLeadingZeros(true);
    EXPECT_FALSE(edit.Thousands());
    EXPECT_EQ(edit.text(), QStringLiteral("012345"));

    TFloatEdit f;
    f.SetMaxValue(10000);
    f.SetPrecision(1);
    f.SetThousands(true);
    f.SetValue(1234.5);
    EXPECT_EQ(f.text(), QStringLiteral("1.234,5"));
    EXPECT_EQ(f.Format(), QStringLiteral(",#0.0"));
    EXPECT_DOUBLE_EQ(f.Value(), 1234.5);
}

TEST(NumEditTest, FiguresStayGermanOnASystemWithoutAGermanLocale)
{
    // The default locale is global to the process, so the old one is kept here and put back at the
    // end for the tests that follow.
    const QLocale old;
    QLocale::setDefault(QLocale::c());
    TFloatEdit f;
    f.SetMaxValue(100000);
    f.SetPrecision(1);
    f.SetValue(10);
    EXPECT_EQ(f.text(), QStringLiteral("10,0"));
    f.SetThousands(true);
    f.SetValue(1234.5);
    EXPECT_EQ(f.text(), QStringLiteral("1.234,5"));
    f.setText(QStringLiteral("2,5"));
    EXPECT_DOUBLE_EQ(f.Value(), 2.5);
    // Rounded to one decimal this is zero, and the sign goes with it instead of leaving "-0,0".
    EXPECT_EQ(FormatFloat(-0.04, 1, false), QStringLiteral("0,0"));
    TNumEdit n;
    n.SetMaxValue(100000);
    n.SetThousands(true);
    n.SetValue(12345);
    EXPECT_EQ(n.text(), QStringLiteral("12.345"));
    QLocale::setDefault(old);
}

TEST(NumEditTest, IncrementKeys)
{
    struct TCase
    {
        int32_t Increment, Min, Max;
        char Key;
        int32_t After;
    };
    // '>' divides the increment by ten and '<' multiplies it. A result that would equal a limit is
    // refused: 10 stays with Min 1 or Max 100, but becomes 1 with Min 0 and 100 with Max 1000.
    for (const TCase &c : {TCase{10, 1, 100, '>', 10}, TCase{10, 0, 100, '>', 1}, TCase{10, 0, 100, '<', 10},
                           TCase{10, 0, 1000, '<', 100}}) {
        TNumEdit edit;
        edit.SetMinValue(c.Min);
        edit.SetMaxValue(c.Max);
        edit.SetIncrement(c.Increment);
        edit.show();
        QTest::keyClick(&edit, c.Key);
        EXPECT_EQ(edit.Increment(), c.After) << c.Increment << c.Key << c.Min;
    }
    TFloatEdit f;
    f.SetPrecision(1);
    f.SetIncrement(0.1);
    f.show();
    QTest::keyClick(&f, '>');
    // A tenth of 0.1 would need a second decimal, which precision 1 does not have.
    EXPECT_DOUBLE_EQ(f.Increment(), 0.1);
    f.SetIncrement(1000);
    QTest::keyClick(&f, '<');
    EXPECT_DOUBLE_EQ(f.Increment(), 1000) << "not below MaxValue 100";
}

TEST(NumEditTest, SecondDecimalSeparatorIsRefused)
{
    TFloatEdit f;
    f.show();
    f.clear();
    QTest::keyClicks(&f, QStringLiteral("1,2,3"));
    EXPECT_EQ(f.text(), QStringLiteral("1,23"));
}

TEST(NumEditTest, MarkedDigit)
{
    TFloatEdit f;
    f.SetPrecision(1);
    f.SetIncrement(1);
    f.setText(QStringLiteral("12,5"));
    // BtnDigit counts from the right with the comma included: 5, comma, 2. MarkedIndex counts from
    // 1 at the left, 4 - 3 + 1 = 2; for the "5" below it is 1 - 3 + 1 = -1.
    EXPECT_EQ(f.BtnDigit(), 3);
    EXPECT_EQ(f.MarkedIndex(), 2) << "the units digit";
    TNumEdit n;
    n.SetMaxValue(1000);
    n.SetIncrement(100);
    n.SetValue(5);
    EXPECT_EQ(n.MarkedIndex(), -1) << "two dots left of the 5";
}

// The mark of the last character reaches to the right edge of the text area, past the glyph.
TEST(NumEditTest, MarkOfTheLastDigitFillsToTheTextAreasEdge)
{
    TNumEdit edit;
    edit.SetIncrement(1);
    edit.SetValue(12);
    edit.resize(120, 24);
    edit.show();
    edit.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    edit.setFocus();
    // A selection would be painted over the mark's colour that the pixel checks look for.
    edit.deselect();
    const QImage image = edit.grab().toImage();
    const int y = image.height() / 2;
    const auto isMark = [&](int X) { return image.pixelColor(X, y) == QColor(224, 255, 255); };
    for (const int x : {30, 60, 100, 114})
        EXPECT_TRUE(isMark(x)) << "x " << x;
    EXPECT_FALSE(isMark(118)) << "the frame";
    EXPECT_FALSE(isMark(2)) << "left of the first digit";
}

TEST(NumEditTest, MinValueChangeKeepsText)
{
    TNumEdit edit;
    edit.SetCheckRange(true);
    edit.SetValue(5);
    // The new minimum lies above the value 5, yet even with range checking on the text is not
    // rewritten.
    edit.SetMinValue(10);
    EXPECT_EQ(edit.text(), QStringLiteral("5"));
}

} // namespace

ZV_CONTROL_TEST_MAIN()
