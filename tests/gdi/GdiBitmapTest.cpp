#include "GdiBitmap.h"

#include <gtest/gtest.h>

namespace {

TEST(GdiBitmapTest, RowsArePaddedToWholeWords)
{
    const struct
    {
        int Width;
        int BitCount;
        int RowSize;
    } Cases[] = {{1, 24, 4}, {3, 24, 12}, {5, 24, 16}, {5, 32, 20}};
    for (const auto &C : Cases) {
        GdiBitmap B(C.Width, 2, C.BitCount);
        EXPECT_EQ(B.RowSize(), C.RowSize) << C.Width << " " << C.BitCount;
        EXPECT_EQ(B.ScanLine(1) - B.ScanLine(0), -C.RowSize); // bottom-up
    }
}

TEST(GdiBitmapTest, BottomUpStoresTheTopRowLast)
{
    GdiBitmap B(2, 3, 24);
    B.SetPixel(1, 0, 0x00332211);
    const uint8_t *Last = B.Bits() + 2 * B.RowSize();
    EXPECT_EQ(Last[3], 0x33); // blue first
    EXPECT_EQ(Last[4], 0x22);
    EXPECT_EQ(Last[5], 0x11);
    EXPECT_EQ(B.ScanLine(0), Last);

    GdiBitmap T(2, 3, 32, true);
    T.SetPixel(0, 0, 0x00332211);
    EXPECT_EQ(T.ScanLine(0), T.Bits());
    EXPECT_EQ(T.Bits()[0], 0x33);
    EXPECT_EQ(T.ToImage().pixel(0, 0) & 0xFFFFFF, 0x112233u);
    EXPECT_EQ(B.ToImage().pixel(1, 0) & 0xFFFFFF, 0x112233u);
}

TEST(GdiBitmapTest, TransparentColourIsTheBottomLeftPixelUnlessSet)
{
    GdiBitmap B(3, 3);
    B.SetPixel(0, 2, 0x00ABCDEF);
    EXPECT_EQ(B.TransparentColor(), 0x00ABCDEFu);
    B.SetTransparentColor(0x00FF00FF);
    EXPECT_EQ(B.TransparentColor(), 0x00FF00FFu);
}

TEST(GdiBitmapTest, OutsideAndAbsurdSizesAreHarmless)
{
    GdiBitmap B(2, 2);
    EXPECT_EQ(B.ScanLine(-1), nullptr);
    EXPECT_EQ(B.ScanLine(2), nullptr);
    EXPECT_EQ(B.Pixel(5, 0), 0u);
    B.SetPixel(-1, 0, 1);
    B.SetSize(-4, 100000000);
    EXPECT_TRUE(B.Empty());
    EXPECT_EQ(B.Bits(), nullptr);
}

} // namespace
