/*
 * Checks a pair of up and down buttons through its public interface: layout per orientation, the
 * step for a held button, and the position after a real mouse click. Controls are built on the
 * stack without a parent and shown before they are clicked.
 */
#include "MyUpDown.h"

#include "ControlTestMain.h"

#include <QTest>

namespace {

TEST(MyUpDownTest, HorizontalArrowsSideBySide)
{
    TMyUpDown upDown;
    upDown.resize(16, 24);
    // Turning swaps the current size, so the resize has to come first: 16x24 becomes 24x16 and
    // each button gets half the width, 12.
    upDown.SetOrientation(udHorizontal);
    EXPECT_EQ(upDown.size(), QSize(24, 16)) << "width and height swap";
    EXPECT_EQ(upDown.BtnDown()->BtnKind(), sbkHorzDown);
    EXPECT_EQ(upDown.BtnUp()->BtnKind(), sbkHorzUp);
    EXPECT_EQ(upDown.BtnDown()->geometry(), QRect(0, 0, 12, 16)) << "down on the left";
    EXPECT_EQ(upDown.BtnUp()->geometry(), QRect(12, 0, 12, 16));
    upDown.show();
    QTest::mouseClick(upDown.BtnUp(), Qt::LeftButton);
    EXPECT_EQ(upDown.Position(), 1);
    upDown.SetOrientation(udVertical);
    EXPECT_EQ(upDown.BtnUp()->BtnKind(), sbkVertUp);
    EXPECT_EQ(upDown.size(), QSize(16, 24));
}

TEST(MyUpDownTest, HeldButtonsAccelerate)
{
    TMyUpDown upDown;
    struct TCase
    {
        int32_t Increment;
        int64_t HeldMs;
        int32_t Step;
    };
    const TCase cases[] = {
        {1, 0, 1},
        {1, 1999, 1},
        {1, 2000, 5},
        {1, 4999, 5},
        {1, 5000, 20},
        {1, 60000, 20},
        // A larger increment never slows down.
        {10, 0, 10},
        {10, 2500, 10},
        {10, 6000, 20},
        {50, 6000, 50},
    };
    for (const TCase &c : cases) {
        upDown.SetIncrement(c.Increment);
        EXPECT_EQ(upDown.HeldIncrement(c.HeldMs), c.Step) << c.Increment << " held " << c.HeldMs;
    }
    upDown.SetIncrement(1);
    // Each pair is seconds held and step, so 1000 ms already reaches the second pair and gives 3.
    upDown.SetAccel({{0, 1}, {1, 3}});
    EXPECT_EQ(upDown.HeldIncrement(1000), 3);
    upDown.SetMax(1000);
    upDown.show();
    QTest::mouseClick(upDown.BtnUp(), Qt::LeftButton);
    EXPECT_EQ(upDown.Position(), 1) << "a short click steps by the increment";
}

} // namespace

ZV_CONTROL_TEST_MAIN()
