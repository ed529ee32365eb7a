/*
 * Draws each frame corner shape into a small white image and compares single pixels with a table.
 * An entry names the drawing function and the points that must be black, must be clear or must be
 * filled. One test runs through the table with a fresh image and device context per entry, so no
 * pen or brush carries over.
 */
#include "FeldRahmen.h"

#include "GdiDC.h"

#include <gtest/gtest.h>

#include <QImage>

#include <utility>
#include <vector>

namespace {

using TPixel = std::pair<int, int>;

// Each sample drawn in black into the cell (2, 2, 26, 26): W 24, mx = my = 14, q = 6. "On"
// points have a black pixel within one pixel, "off" points none.
struct Sample
{
    const char *Name;
    void (*Paint)(GdiDC &, const TRect &);
    std::vector<TPixel> On, Off;
    // Points inside a filled mark, tested exactly and without the one-pixel tolerance. Empty for
    // shapes that have no such mark.
    std::vector<TPixel> Filled;
};

// The cell's middle is 2 + 24 / 2 = 14 and a quarter of its width is 6. The first entry shows how
// to read a row: its line goes through (14, 20), (14, 14) and (20, 14), an angle at the centre,
// and leaves (20, 20) between its arms clear.
const Sample Samples[] = {
    {"Eckig", PaintEckeEckig, {{14, 20}, {20, 14}, {14, 14}}, {{20, 20}, {8, 8}}, {}},
    {"Schraeg", PaintEckeSchraeg, {{14, 24}, {18, 19}, {24, 14}}, {{13, 13}, {21, 21}}, {}},
    {"Rund", PaintEckeRund, {{17, 17}, {14, 24}, {24, 14}}, {{13, 13}, {22, 22}}, {}},
    {"KonkavEcke1", PaintEckeKonkavEcke1, {{18, 23}, {23, 18}}, {{14, 14}, {18, 18}}, {}},
    {"KonkavRund1", PaintEckeKonkavRund1, {{19, 22}, {14, 24}}, {{16, 16}, {24, 24}}, {}},
    {"KonkavRund2", PaintEckeKonkavRund2, {{20, 20}, {21, 17}, {15, 22}}, {{16, 16}, {24, 24}}, {}},
    {"KonkavEcke2", PaintEckeKonkavEcke2, {{17, 23}, {20, 21}, {23, 17}}, {{17, 17}, {24, 24}}, {}},
    {"KonkavRund3", PaintEckeKonkavRund3, {{17, 24}, {24, 17}}, {{16, 19}, {19, 16}}, {}},
    {"KonkavEcke3", PaintEckeKonkavEcke3, {{18, 23}, {23, 18}}, {{21, 21}, {10, 10}}, {{16, 16}}},
    {"KonkavRund4", PaintEckeKonkavRund4, {{19, 22}}, {{10, 10}, {24, 24}}, {{16, 16}}},
    {"KonkavKreis90", PaintEckeKonkavKreis90, {{25, 19}, {19, 25}, {14, 22}}, {{15, 15}, {10, 10}}, {}},
    {"KonvexQuadrat",
     PaintEckeKonvexQuadrat,
     {{14, 10}, {10, 5}, {5, 10}, {20, 14}},
     {{20, 20}, {10, 10}},
     {}},
    {"KonvexKreis1", PaintEckeKonvexKreis1, {{2, 13}, {13, 2}, {14, 25}, {5, 5}}, {{26, 24}, {12, 12}}, {}},
    {"KonvexKreis2", PaintEckeKonvexKreis2, {{2, 8}, {8, 2}, {14, 11}, {20, 14}}, {{12, 12}, {20, 20}}, {}},
    {"KonvexKreis90", PaintEckeKonvexKreis90, {{2, 12}, {12, 2}, {14, 25}}, {{20, 20}, {12, 12}}, {}},
    {"KonkavRund5", PaintEckeKonkavRund5, {{23, 19}, {15, 22}}, {{20, 16}, {16, 16}}, {}},
    {"KonkavRund6", PaintEckeKonkavRund6, {{17, 24}, {21, 17}}, {{15, 20}, {24, 24}}, {}},
};

bool Black(const QImage &Image, int x, int y)
{
    // Points outside the image count as not black, so callers may probe past its edge. The mask
    // drops the alpha byte, which is not part of the colour.
    return x >= 0 && y >= 0 && x < Image.width() && y < Image.height() && (Image.pixel(x, y) & 0xFFFFFF) == 0;
}

// For an "off" point this is the stricter test: (20, 20) fails if a single pixel from 19 to 21 in
// either direction is black.
bool BlackNear(const QImage &Image, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (Black(Image, x + dx, y + dy))
                return true;
    return false;
}

TEST(FeldRahmenEckenTest, EverySampleDrawsTheShapeOfItsFormulas)
{
    for (const Sample &s : Samples) {
        SCOPED_TRACE(s.Name);
        QImage image(28, 28, QImage::Format_RGB32);
        image.fill(Qt::white);
        GdiDC dc(image);
        SelectObject(dc, CreatePen(PS_SOLID, 1, 0x000000));
        // With a white brush selected beforehand, a black filling can only come from a brush the
        // drawing function selects itself.
        SelectObject(dc, GetStockBrush(WHITE_BRUSH));
        s.Paint(dc, TRect{2, 2, 26, 26});
        for (auto [x, y] : s.On)
            EXPECT_TRUE(BlackNear(image, x, y)) << "on " << x << "," << y;
        for (auto [x, y] : s.Off)
            EXPECT_FALSE(BlackNear(image, x, y)) << "off " << x << "," << y;
        for (auto [x, y] : s.Filled) {
            EXPECT_TRUE(Black(image, x, y)) << "filled " << x << "," << y;
            // The mark's brush stays selected.
            EXPECT_EQ(dc.Brush.Color, 0x000000u);
        }
        // Every sample starts at the bottom middle and ends at the right middle.
        EXPECT_TRUE(Black(image, 14, 25));
        // The cell excludes its right and bottom edge at 26, so 25 is the last pixel a line
        // reaches.
        EXPECT_TRUE(Black(image, 25, 14));
    }
}

} // namespace
