#include "GdiPBlendFill.h"

#include <gtest/gtest.h>

namespace {

constexpr TColor White = 0x00FFFFFF;
constexpr TColor Red = 0x000000FF;
constexpr TColor None = clTransparentFill;

constexpr TColor Grey(int V)
{
    return TColor(V) | TColor(V) << 8 | TColor(V) << 16;
}

// A white 40 x 40 bitmap; blends from black to grey 200 in 4 steps give the entries
// 0, 50, 100, 150, 200.
class GdiPBlendFillTest : public ::testing::Test
{
protected:
    GdiPBlendFillTest() : Bitmap(40, 40), DC(Bitmap) { PatBlt(DC, 0, 0, 40, 40, WHITENESS); }

    void Paint(TBlendFillType Style, TColor C1 = Grey(0), TColor C2 = Grey(200), uint8_t Faktor = 2)
    {
        PaintBlendFill(DC, CreateRectRgn(0, 0, 40, 40), TRect{0, 0, 40, 40}, C1, C2, Style, 4, Faktor);
    }

    struct Probe
    {
        int X;
        int Y;
        TColor Color;
    };

    void Expect(TBlendFillType Style, std::initializer_list<Probe> Probes)
    {
        for (const Probe &P : Probes)
            EXPECT_EQ(Bitmap.Pixel(P.X, P.Y), P.Color) << "style " << int(Style) << " at " << P.X << "," << P.Y;
    }

    GdiBitmap Bitmap;
    GdiDC DC;
};

TEST_F(GdiPBlendFillTest, ColourSteps)
{
    const std::vector<TColor> Expected = {Grey(0), Grey(50), Grey(100), Grey(150), Grey(200)};
    EXPECT_EQ(BlendColorSteps(0x55000000, Grey(200), 4), Expected);
    EXPECT_EQ(BlendColorSteps(0, Grey(200), 0).size(), 4u);
    EXPECT_EQ(BlendColorSteps(0, Grey(200), 2).size(), 4u);
    // Halves go to the even neighbour: 255 / 4 x 2 = 127.5 -> 128, x 1 = 63.75 -> 64.
    EXPECT_EQ(BlendColorSteps(0, Grey(255), 4)[1], Grey(64));
    EXPECT_EQ(BlendColorSteps(0, Grey(255), 4)[2], Grey(128));
}

TEST_F(GdiPBlendFillTest, EachStyleAtChosenPoints)
{
    struct Case
    {
        TBlendFillType Style;
        std::initializer_list<Probe> Probes;
    };
    const Case Cases[] = {
        {bfColor1, {{0, 0, Grey(0)}, {39, 39, Grey(0)}}},
        {bfColor2, {{20, 20, Grey(200)}}},
        // Bands of 10 + 1 rows at 0, 10, 20, 30; the last entry starts below the area.
        {bfVert, {{5, 5, Grey(0)}, {5, 10, Grey(50)}, {5, 25, Grey(100)}, {20, 39, Grey(150)}}},
        {bfVertR, {{5, 5, Grey(200)}, {5, 35, Grey(50)}}},
        {bfHorz, {{5, 5, Grey(0)}, {35, 5, Grey(150)}}},
        {bfHorzR, {{5, 5, Grey(200)}, {35, 5, Grey(50)}}},
        // Bands of 5 + 1 from both edges; the middle entry sits just below the middle.
        {bfVertM, {{3, 2, Grey(0)}, {3, 12, Grey(100)}, {3, 22, Grey(200)}, {3, 37, Grey(50)}}},
        {bfHorzM, {{2, 3, Grey(0)}, {22, 3, Grey(200)}, {37, 3, Grey(50)}}},
        // Rings of 40 / 4 / 2 = 5; the fourth ring closes the square before entry 4.
        {bfSquareM, {{2, 2, Grey(0)}, {7, 7, Grey(50)}, {12, 12, Grey(100)}, {20, 20, Grey(150)}}},
        {bfToInner, {{2, 2, Grey(0)}, {20, 20, Grey(150)}}},
        {bfToOuter, {{2, 2, Grey(200)}, {12, 12, Grey(100)}, {20, 20, Grey(50)}}},
        // Anchored squares lose 2 x 10 per step and end after entry 1.
        {bfSquareTL, {{5, 5, Grey(50)}, {25, 5, Grey(0)}, {30, 30, Grey(0)}}},
        {bfSquareBR, {{35, 35, Grey(50)}, {15, 15, Grey(0)}}},
        {bfRectM, {{2, 2, Grey(0)}, {20, 20, Grey(150)}}},
        {bfRectBR, {{35, 35, Grey(50)}, {5, 5, Grey(0)}}},
        {bfRectTR, {{35, 5, Grey(50)}, {5, 5, Grey(0)}}},
        // Circles in (0, 0, 39, 39), (5, 5, 34, 34), (10, 10, 29, 29), (15, 15, 24, 24).
        {bfCircular, {{0, 0, Grey(0)}, {7, 19, Grey(50)}, {19, 19, Grey(150)}}},
        {bfElliptic, {{0, 0, Grey(0)}, {19, 19, Grey(150)}}},
        {bfOval, {{0, 0, Grey(0)}, {19, 19, Grey(150)}}},
        // Wedges of 45 degrees from the right: 150, 100, 50, 0, mirrored below the middle.
        {bfConic, {{35, 15, Grey(150)}, {35, 25, Grey(150)}, {25, 2, Grey(100)}, {15, 2, Grey(50)}, {2, 15, Grey(0)}}},
        // Bands of x + y in steps of 20 from the top-left corner, entry 0 left out.
        {bfDiagTL, {{2, 2, Grey(50)}, {12, 12, Grey(100)}, {22, 22, Grey(150)}, {35, 35, Grey(200)}}},
        {bfDiagBR, {{2, 2, Grey(200)}, {35, 35, Grey(50)}}},
        {bfDiagTR, {{37, 2, Grey(50)}, {2, 37, Grey(200)}}},
        {bfDiagBL, {{2, 37, Grey(50)}, {37, 2, Grey(200)}}},
        {bfDiagForew, {{20, 20, White}}},
        {bfDiagBackw, {{20, 20, White}}},
    };
    for (const Case &C : Cases) {
        PatBlt(DC, 0, 0, 40, 40, WHITENESS);
        Paint(C.Style);
        Expect(C.Style, C.Probes);
    }
}

TEST_F(GdiPBlendFillTest, ToInnerIsSquareMAndToOuterSwapsTheColours)
{
    Paint(bfSquareM);
    const QImage SquareM = Bitmap.ToImage();
    Paint(bfToInner);
    EXPECT_EQ(Bitmap.ToImage(), SquareM);
    Paint(bfToOuter, Grey(200), Grey(0));
    EXPECT_EQ(Bitmap.ToImage(), SquareM);
}

TEST_F(GdiPBlendFillTest, FactorZeroCountsAsOne)
{
    Paint(bfSquareM, Grey(0), Grey(200), 0); // rings of 40 / 4 = 10
    Expect(bfSquareM, {{5, 5, Grey(0)}, {15, 15, Grey(50)}, {20, 20, Grey(50)}});
    Paint(bfCircular, Grey(0), Grey(200), 0);
    Paint(bfRounded, Grey(0), Grey(200), 0);
}

TEST_F(GdiPBlendFillTest, NarrowAreaSkipsEntriesPerRing)
{
    // 6 units wide with 22 steps: rings of 2 (the minimum), and the entry grows by 22 div 7 = 3.
    PaintBlendFill(DC, CreateRectRgn(0, 0, 40, 40), TRect{0, 0, 6, 40}, Grey(0), Grey(220), bfRectM, 22, 2);
    Expect(bfRectM, {{0, 10, Grey(0)}, {2, 10, Grey(30)}, {3, 20, Grey(30)}, {5, 10, Grey(0)}, {6, 10, White}});
}

TEST_F(GdiPBlendFillTest, OneColourMissingBlendsOverTheBackground)
{
    Paint(bfColor1, Red, None);
    Expect(bfColor1, {{0, 0, Red}, {39, 39, Red}});

    PatBlt(DC, 0, 0, 40, 40, WHITENESS);
    Paint(bfVert, Red, None);
    // Mask entries 0, 64, 128, 191: c + floor((255 - c) x m / 256) for green and blue.
    Expect(bfVert, {{5, 5, Red}, {5, 15, 0x003F3FFF}, {5, 25, 0x007F7FFF}, {5, 35, 0x00BEBEFF}});

    PatBlt(DC, 0, 0, 40, 40, WHITENESS);
    Paint(bfVert, None, Red); // the present colour at the far end
    Expect(bfVert, {{5, 5, 0x00FEFEFF}, {5, 35, 0x003F3FFF}}); // white in the mask: nearly the background
}

TEST_F(GdiPBlendFillTest, NothingToPaint)
{
    const struct
    {
        TBlendFillType Style;
        TColor C1;
        TColor C2;
    } Cases[] = {{bfColor1, None, Red}, {bfColor2, Red, None}, {bfVert, None, None}, {TBlendFillType(31), Red, Red},
                   {bfDiagForew, Red, None}, {bfDiagBackw, None, Red}};
    for (const auto &C : Cases) {
        Paint(C.Style, C.C1, C.C2);
        Expect(C.Style, {{0, 0, White}, {20, 20, White}, {39, 39, White}});
    }
}

TEST_F(GdiPBlendFillTest, PolygonWithEmptyRectangleUsesItsBounds)
{
    const std::vector<TPoint> Triangle = {{0, 0}, {20, 0}, {0, 20}};
    PaintBlendFillPolygon(DC, Triangle, TRect{}, Grey(0), Grey(200), bfVert, 4, 2);
    // Bands of 5 + 1 across the triangle's 20 rows.
    Expect(bfVert, {{1, 1, Grey(0)}, {1, 16, Grey(150)}, {15, 15, White}, {25, 1, White}});
}

TEST_F(GdiPBlendFillTest, ClipIsRestoredAndLimitsThePainting)
{
    const GdiRegion Left = CreateRectRgn(0, 0, 20, 40);
    SelectClipRgn(DC, &Left);
    PaintBlendFillRect(DC, TRect{10, 0, 40, 40}, TRect{0, 0, 40, 40}, Red, Red, bfColor1, 4, 2);
    Expect(bfColor1, {{5, 5, White}, {15, 5, Red}, {25, 5, White}});
    ASSERT_TRUE(DC.Clip.has_value());
    EXPECT_EQ(*DC.Clip, Left.Area());

    SelectClipRgn(DC, nullptr);
    PaintBlendFillRect(DC, TRect{0, 0, 4, 4}, TRect{0, 0, 40, 40}, Grey(0), Grey(200), bfVert, 4, 2);
    EXPECT_FALSE(DC.Clip.has_value());
    EXPECT_EQ(Bitmap.Pixel(4, 4), White);
}

TEST_F(GdiPBlendFillTest, GradientBandAndColourBands)
{
    PaintGradientBand(DC, TRect{0, 0, 4, 1}, Grey(0), Grey(200));
    Expect(bfHorz, {{0, 0, Grey(0)}, {1, 0, Grey(50)}, {3, 0, Grey(150)}, {4, 0, White}});

    const TColors Colors = {Grey(0), Grey(200), Grey(0)};
    int32_t Index = 0;
    PaintColorBands(DC, TRect{0, 2, 8, 3}, Colors, Index, 2, 4);
    // Band 0: 0 -> 200 over 5 pixels; band 1: 200 -> 0 over 4 pixels from x = 4.
    Expect(bfHorz, {{0, 2, Grey(0)}, {3, 2, Grey(120)}, {4, 2, Grey(200)}, {7, 2, Grey(50)}});
    EXPECT_EQ(Index, 2);
    Index = 99;
    PaintColorBands(DC, TRect{0, 5, 8, 6}, Colors, Index, 1, 8);
    EXPECT_EQ(Index, 1);
    PaintColorBands(DC, TRect{0, 5, 8, 6}, {}, Index, 3, 8);
    PaintColorBands(DC, TRect{0, 5, 8, 6}, Colors, Index, 0, 8);
    EXPECT_EQ(Index, 1);
}

} // namespace
