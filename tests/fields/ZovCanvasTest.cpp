/*
 * Tests a drawing surface that works in units of a map mode and splits large drawings into tiles
 * held in a limited buffer. BeginDraw fixes size, resolution and background and stands on the
 * first tile; the test draws, and NextTile copies the tile to a target and moves on until it
 * answers false. BeginPrint draws straight on a page instead, turned by half when asked. Outside
 * such a pair the surface is idle, and calls on it must do nothing or answer with an empty value.
 * Drawing calls mostly take units, while the tests read back pixels of the tile, so most numbers
 * below are conversions between the two.
 */
#include "ZovCanvas.h"

#include "Colors.h"
#include "FieldsTestSupport.h"
#include "FontStuff.h"
#include "MyGDIPAPI.h"

#include <functional>
#include <string>
#include <utility>

namespace {

// Red sits in the low byte and blue in the high one, so 0xFF0000 further down is blue.
constexpr TColor Rot = 0x0000FF;
constexpr TColor Weiss = 0xFFFFFF;
// Far more than the drawings here need, so only the limit on the width can split them.
constexpr int64_t VielSpeicher = int64_t(1) << 32;

TEST(ZovCanvas, WideDrawingsAreSplitIntoTilesOfAtMost8191Pixels)
{
    struct Case
    {
        int32_t Width;
        int32_t TileSizeX;
        int32_t HorzTiles;
    };
    // The expected widths follow from halving until at most 8191 is left: 20000 becomes 10000,
    // then 5000, which makes 4 tiles. 8193 becomes 4096 after rounding down, and the one pixel
    // left over needs a third tile.
    for (const Case &c : {Case{20000, 5000, 4}, Case{8191, 8191, 1}, Case{8192, 4096, 2}, Case{8193, 4096, 3},
                          Case{100, 100, 1}}) {
        TZovCanvas z(mmPixel, VielSpeicher);
        z.BeginDraw(c.Width, 1, 96, clNone);
        EXPECT_EQ(z.TileSizeX(), c.TileSizeX) << c.Width;
        EXPECT_EQ(z.HorzTiles(), c.HorzTiles) << c.Width;
        EXPECT_EQ(z.VertTiles(), 1) << c.Width;
        z.EndDraw();
    }
}

TEST(ZovCanvas, NextTileVisitsTheColumnsOfARowBeforeTheNextRow)
{
    // Room for one 5000 x 1 tile: rows of one pixel.
    TZovCanvas z(mmPixel, 5000 * 3);
    z.BeginDraw(20000, 2, 96, clNone);
    ASSERT_EQ(z.TileSizeY(), 1);
    // Four columns of 5000 times two rows of one pixel.
    EXPECT_EQ(z.TileCount(), 8);
    GdiBitmap Ziel(4, 4);
    GdiDC dc(Ziel);
    // BeginDraw already stands on the first tile, so its position is noted before the loop;
    // NextTile only reports the ones after it.
    std::vector<std::pair<int, int>> Besucht{{z.TilePosX(), z.TilePosY()}};
    while (z.NextTile(dc, mmPixel, false, false))
        Besucht.push_back({z.TilePosX(), z.TilePosY()});
    EXPECT_EQ(Besucht,
              (std::vector<std::pair<int, int>>{
                  {0, 0}, {5000, 0}, {10000, 0}, {15000, 0}, {0, 1}, {5000, 1}, {10000, 1}, {15000, 1}}));
    // The loop ended on a false; asking once more must not start over.
    EXPECT_FALSE(z.NextTile(dc, mmPixel, false, false));
}

TEST(ZovCanvas, TheFirstTileTakesTheBackgroundAndLaterOnesAreClearedWhite)
{
    // Three bytes per pixel, so the buffer holds 10 x 10 pixels and the drawing of 10 x 20 needs
    // two tiles, one above the other.
    TZovCanvas z(mmPixel, 10 * 10 * 3);
    z.BeginDraw(10, 20, 96, clNone);
    EXPECT_EQ(z.Pixels(5, 5), Weiss);
    // Begins again without an EndDraw in between; the new background replaces the white of the
    // first drawing.
    z.BeginDraw(10, 20, 96, Rot);
    ASSERT_EQ(z.TileSizeY(), 10);
    EXPECT_EQ(z.Pixels(5, 5), Rot);
    GdiBitmap Ziel(10, 20);
    GdiDC dc(Ziel);
    // Does two things in this order: it copies the red tile to the target, then clears the surface
    // for the second one. The four checks below look at both sides of that.
    ASSERT_TRUE(z.NextTile(dc, mmPixel, false, false));
    EXPECT_EQ(z.Pixels(5, 5), Weiss);
    EXPECT_EQ(Ziel.Pixel(5, 5), Rot);
    EXPECT_EQ(Ziel.Pixel(5, 15), 0u);
    // False means that no tile follows, yet the current one is still copied, as the white at (5,
    // 15) shows. Callers therefore must not take false for nothing done.
    EXPECT_FALSE(z.NextTile(dc, mmPixel, false, false));
    EXPECT_EQ(Ziel.Pixel(5, 15), Weiss);
    // Idle again the surface reads no colour.
    z.EndDraw();
    EXPECT_EQ(z.Pixels(5, 5), clNone);
}

TEST(ZovCanvas, AFlippedTileIsMirroredOnBothAxes)
{
    TZovCanvas z(mmPixel, VielSpeicher);
    z.BeginDraw(4, 3, 96, clNone);
    z.FillRect(TRect{0, 0, 1, 1}, Rot);
    GdiBitmap Ziel(4, 3);
    GdiDC dc(Ziel);
    // With a single tile the answer is false at once, after the tile has been copied. Mirrored in
    // a 4 x 3 drawing, (x, y) goes to (3 - x, 2 - y), so the red pixel (0, 0) arrives at (3, 2).
    EXPECT_FALSE(z.NextTile(dc, mmPixel, true, false));
    EXPECT_EQ(Ziel.Pixel(3, 2), Rot);
    EXPECT_EQ(Ziel.Pixel(0, 0), Weiss);
    EXPECT_EQ(Ziel.Pixel(2, 2), Weiss);
    EXPECT_EQ(Ziel.Pixel(3, 1), Weiss);
}

TEST(ZovCanvas, TilesGoToTargetsInOtherUnitsScaledByTen)
{
    struct Case
    {
        TMapMode Surface, Target;
        int32_t Left, Top, Width, Height;
    };
    // 0.01 mm at 254 dpi: a drawing of 1000 x 400 at (200, 300) is 100 x 40 pixels and lands at
    // (20, 30) of a 0.1 mm target; 0.1 mm at 2540 dpi into a 0.01 mm target the other way round.
    for (const Case &c :
         {Case{mmHiMetric, mmLoMetric, 200, 300, 1000, 400}, Case{mmLoMetric, mmHiMetric, 2, 3, 10, 4}}) {
        TZovCanvas z(c.Surface, VielSpeicher);
        // Both cases give 100 x 40 pixels: 1000 units of 0.01 mm at 254 dpi are 0.1 pixel each, 10
        // units of 0.1 mm at 2540 dpi are 10 pixels each.
        z.BeginDraw(c.Left, c.Top, c.Width, c.Height, c.Surface == mmHiMetric ? 254 : 2540, Rot);
        GdiBitmap Ziel(200, 120);
        GdiDC dc(Ziel);
        FillRect(dc, TRect{0, 0, 200, 120}, CreateSolidBrush(Weiss));
        EXPECT_FALSE(z.NextTile(dc, c.Target, false, false));
        // The red area covers x from 20 to 120 and y from 30 to 70. Two probes lie just inside
        // opposite corners, the other four just beyond one edge each.
        EXPECT_EQ(Ziel.Pixel(21, 31), Rot) << c.Surface;
        EXPECT_EQ(Ziel.Pixel(118, 68), Rot) << c.Surface;
        EXPECT_EQ(Ziel.Pixel(19, 31), Weiss) << c.Surface;
        EXPECT_EQ(Ziel.Pixel(121, 31), Weiss) << c.Surface;
        EXPECT_EQ(Ziel.Pixel(21, 29), Weiss) << c.Surface;
        EXPECT_EQ(Ziel.Pixel(21, 71), Weiss) << c.Surface;
    }
}

TEST(ZovCanvas, ConversionsRoundHalvesToEven)
{
    TZovCanvas z(mmLoMetric, VielSpeicher);
    z.BeginDraw(100, 100, 254, clNone);
    EXPECT_EQ(z.PxToUnit(2), 2);
    // At 254 dpi a pixel is as large as a unit, yet 3 pixels give 4 units, while UnitToPx leaves 7
    // as it is. Converting to units and back can therefore move a value by one.
    EXPECT_EQ(z.PxToUnit(3), 4);
    EXPECT_EQ(z.UnitToPx(7), 7);
    z.BeginDraw(1000, 100, 150, clNone);
    // 600 * 150 / 254 is 354.3, and 100 * 150 / 254 is 59.06.
    EXPECT_EQ(z.UnitToPx(600), 354);
    EXPECT_EQ(z.UnitToPx(100), 59);
    TZovCanvas h(mmHiMetric, VielSpeicher);
    h.BeginDraw(10, 20, 30, 40, 2540, clNone);
    // One unit is one pixel; the window origin maps to pixel 0.
    EXPECT_EQ(h.GetX(15), 5);
    EXPECT_EQ(h.GetY(20), 0);
    // Pixel (5, 7) lies at unit (15, 27) from the origin (10, 20) and comes back as (16, 28), as 3
    // pixels became 4 above.
    const TPoint lp = h.GetLP({5, 7});
    EXPECT_EQ(lp.X, 16);
    EXPECT_EQ(lp.Y, 28);
}

TEST(ZovCanvas, ADrawingWithoutScaleOrPixelsLeavesTheSurfaceIdle)
{
    struct Case
    {
        const char *What;
        int32_t W, H, DPI;
    };
    // The last row has a valid size and resolution, but 0.1 mm at 50 dpi is only 0.2 pixel, which
    // rounds to nothing.
    for (const Case &c : {Case{"no resolution", 100, 100, 0}, Case{"negative resolution", 100, 100, -96},
                          Case{"no width", 0, 100, 96}, Case{"negative height", 100, -5, 96},
                          Case{"below one pixel", 1, 1, 50}}) {
        TZovCanvas z(mmLoMetric, VielSpeicher);
        z.BeginDraw(c.W, c.H, c.DPI, Rot);
        EXPECT_FALSE(z.HasHandle()) << c.What;
        // Drawing on the idle surface has to return without effect, so callers need not ask
        // HasHandle before each call.
        z.LineTo(10, 10);
        z.FillRect(TRect{0, 0, 10, 10}, Rot);
        GdiBitmap Ziel(4, 4);
        GdiDC dc(Ziel);
        EXPECT_FALSE(z.NextTile(dc, mmPixel, false, false)) << c.What;
        EXPECT_EQ(z.IntersectClipRect(TRect{0, 0, 5, 5}), NULLREGION) << c.What;
    }
}

TEST(ZovCanvas, WithoutAMemoryFigureTilesShrinkToOnePixelRows)
{
    TZovCanvas z(mmPixel, 0);
    z.BeginDraw(30, 4, 96, Rot);
    // A buffer of zero bytes still has to give one row, or the drawing could never be finished.
    ASSERT_TRUE(z.HasHandle());
    EXPECT_EQ(z.TileSizeX(), 30);
    EXPECT_EQ(z.TileSizeY(), 1);
    GdiBitmap Ziel(30, 4);
    GdiDC dc(Ziel);
    int Kacheln = 1;
    // The bound of 100 ends the test with a failure instead of an endless loop if the tiles should
    // stop advancing.
    while (z.NextTile(dc, mmPixel, false, false) && Kacheln < 100)
        ++Kacheln;
    EXPECT_EQ(Kacheln, 4);
}

TEST(ZovCanvas, ALargeDrawingCompletesTileByTileWithinItsTileBuffer)
{
    TZovCanvas z(mmPixel);
    // Without a figure of its own the canvas allows itself an eighth of the physical memory, in
    // bytes.
    EXPECT_EQ(z.BufSize(), int64_t(TotalPhysMemoryMB()) * 1024 * 1024 / 8);
    // 20 000 pixels square at 600 dpi with a buffer of 5000 x 64 pixels: tiles 5000 x 39.
    const int64_t Buf = int64_t(5000) * 64 * 3;
    TZovCanvas k(mmPixel, Buf);
    k.BeginDraw(20000, 20000, 600, clNone);
    ASSERT_TRUE(k.HasHandle());
    EXPECT_EQ(k.TileSizeX(), 5000);
    // The buffer has room for 64 rows of 5000 pixels, but the height is halved like the width:
    // 20000, 10000, and so on down to 78 and 39, the first value that fits.
    EXPECT_EQ(k.TileSizeY(), 39);
    EXPECT_LE(int64_t(k.TileSizeX()) * k.TileSizeY() * 3, Buf);
    GdiBitmap Ziel(8, 8);
    GdiDC dc(Ziel);
    int Kacheln = 1;
    while (k.NextTile(dc, mmPixel, false, false))
        ++Kacheln;
    EXPECT_EQ(Kacheln, k.TileCount());
    // 20000 / 39 is 512.8, so 513 rows of 4 tiles, the last row being only partly used.
    EXPECT_EQ(Kacheln, 4 * 513);
}

TEST(ZovCanvas, TheClipStackRestoresTheSavedClip)
{
    TZovCanvas z(mmPixel, VielSpeicher);
    z.BeginDraw(20, 20, 96, clNone);
    z.SaveClipRgn();
    EXPECT_NE(z.IntersectClipRect(TRect{0, 0, 10, 10}), NULLREGION);
    // Covers the whole drawing on purpose: only the clip keeps the red inside (0, 0, 10, 10),
    // which the white at (15, 15) proves once the clip is lifted.
    z.FillRect(TRect{0, 0, 20, 20}, Rot);
    EXPECT_EQ(z.Pixels(5, 5), Rot);
    // Outside the clip the canvas reads no pixel.
    EXPECT_EQ(z.Pixels(15, 15), CLR_INVALID);
    z.RestoreClipRgn();
    EXPECT_EQ(z.SavedClipCount(), 0u);
    EXPECT_EQ(z.Pixels(15, 15), Weiss);
    z.FillRect(TRect{10, 10, 20, 20}, 0x00FF00);
    EXPECT_EQ(z.Pixels(15, 15), 0x00FF00u);
    auto Rgn = std::make_unique<GdiRegion>(CreateRectRgn(0, 0, 4, 4));
    // The region is moved in, so the canvas owns it from here on and the caller's pointer is
    // empty.
    z.IntersectClipRgn(std::move(Rgn));
    z.FillRect(TRect{0, 0, 20, 20}, 0xFF0000);
    EXPECT_EQ(z.Pixels(2, 2), 0xFF0000u);
    z.SaveClipRgn();
    EXPECT_EQ(z.Pixels(6, 6), CLR_INVALID);
    // Empties the stack without restoring from it, unlike RestoreClipRgn, so the clip saved two
    // lines above is dropped.
    z.ClearClipRgns();
    EXPECT_EQ(z.SavedClipCount(), 0u);
    z.EndDraw();
    // After EndDraw there is no surface to clip, and the answer is the same as for an empty clip.
    EXPECT_EQ(z.IntersectClipRgn(std::make_unique<GdiRegion>(CreateRectRgn(0, 0, 4, 4))), NULLREGION);
}

TEST(ZovCanvas, TurnedRectanglesClipAndDrawAboutTheirCentre)
{
    const auto p = RotatedCorners(TRect{0, 0, 20, 10}, 90, true);
    // The centre is (10, 5). Corner (0, 0) is offset (-10, -5), which a quarter turn clockwise
    // makes (5, -10), hence (15, -5). The first point is repeated at the end to close the outline.
    const std::vector<std::pair<int, int>> Want = {{15, -5}, {15, 15}, {5, 15}, {5, -5}, {15, -5}};
    ASSERT_EQ(p.size(), Want.size());
    for (size_t i = 0; i < p.size(); ++i)
        EXPECT_EQ(std::make_pair(p[i].X, p[i].Y), Want[i]) << i;

    TZovCanvas z(mmPixel, VielSpeicher);
    z.BeginDraw(40, 40, 96, clNone);
    z.SaveClipRgn();
    // The square (10, 10, 30, 30) turned by 45 degrees is a diamond reaching 14 from the centre.
    z.IntersectClipRect(TRect{10, 10, 30, 30}, 45);
    z.FillRect(TRect{0, 0, 40, 40}, Rot);
    EXPECT_EQ(z.Pixels(20, 20), Rot);
    // 13 above the centre and so still inside the tip, which reaches half the diagonal, 14.1.
    EXPECT_EQ(z.Pixels(20, 7), Rot);
    // Inside the unturned square, but 9 + 9 = 18 from the centre along the axes, more than the
    // 14.1 of the diamond.
    EXPECT_EQ(z.Pixels(11, 11), CLR_INVALID);
    z.RestoreClipRgn();
    EXPECT_EQ(z.Pixels(11, 11), Weiss);
    z.EndDraw();
}

TEST(ZovCanvas, AHalfTransparentFillBlendsIntoTheTile)
{
    TZovCanvas z(mmPixel, VielSpeicher);
    z.BeginDraw(10, 10, 96, clNone);
    z.FillRect(TRect{0, 0, 5, 10}, Rot, 128);
    z.FillRect(TRect{5, 0, 10, 10}, Rot, 255);
    // Red at 128 of 255 over white: the red byte stays 255, green and blue drop to 255 * 127 / 255
    // = 127. The tolerance of 3 below allows for different ways of rounding.
    const TColor Mix = z.Pixels(2, 5);
    EXPECT_EQ(Mix & 0xFF, 0xFFu);
    EXPECT_NEAR(int((Mix >> 8) & 0xFF), 127, 3);
    EXPECT_NEAR(int((Mix >> 16) & 0xFF), 127, 3);
    EXPECT_EQ(z.Pixels(7, 5), Rot);
    z.EndDraw();
}

TEST(ZovCanvas, CenterToPlacesTheDrawingInTheMiddleOfTheRectangle)
{
    TZovCanvas z(mmLoMetric, VielSpeicher);
    z.BeginDraw(100, 50, 254, clNone);
    // Returns the viewport origin it replaces. The drawing has 100 x 50 pixels, so the free space
    // in 200 x 100 is halved to 50 and 25.
    const TPoint Alt = z.CenterTo(TRect{0, 0, 200, 100});
    EXPECT_EQ(Alt.X, 0);
    EXPECT_EQ(z.GetViewportOrg().X, 50);
    EXPECT_EQ(z.GetViewportOrg().Y, 25);
    // The tile's position in units follows the viewport origin.
    EXPECT_EQ(z.TileLeft(), 50);
    z.EndDraw();
}

TEST(ZovCanvas, PrintingDrawsOnThePageAtItsResolutionAndFlippedWhenAsked)
{
    // A page of one by half an inch at 600 dpi; the drawing is 1 x 0.5 inch in 0.1 mm.
    GdiBitmap Seite(600, 300);
    TMyCanvas Drucker(Seite);
    struct Case
    {
        bool Flip;
        // Here Rot is a point that must be red, and Leer one that must stay blank. The bare Rot in
        // the checks is still the colour.
        TPoint Rot, Leer;
    };
    // A red square of 5 mm (118 pixels) at the drawing's top-left corner; turned, it sits in the
    // bottom-right corner.
    for (const Case &c : {Case{false, {5, 5}, {590, 290}}, Case{true, {590, 290}, {5, 5}}}) {
        FillRect(Drucker, TRect{0, 0, 600, 300}, CreateSolidBrush(Weiss));
        TZovCanvas z(mmLoMetric, VielSpeicher);
        // 254 x 127 units are 600 x 300 pixels at 600 dpi, the whole page. No tiles are involved:
        // what is drawn lands on the page at once.
        z.BeginPrint(Drucker, 600, 254, 127, c.Flip);
        ASSERT_TRUE(z.HasHandle());
        EXPECT_TRUE(z.DirectPrint());
        // 50 * 600 / 254 is 118.1. Turned, the square therefore covers the pixels from (482, 182)
        // to the page's last corner.
        EXPECT_EQ(z.UnitToPx(50), 118);
        z.FillRect(TRect{0, 0, 50, 50}, Rot);
        z.EndPrint();
        EXPECT_FALSE(z.HasHandle());
        EXPECT_EQ(Seite.Pixel(c.Rot.X, c.Rot.Y), Rot) << c.Flip;
        EXPECT_EQ(Seite.Pixel(c.Leer.X, c.Leer.Y), Weiss) << c.Flip;
        EXPECT_EQ(Seite.Pixel(300, 150), Weiss) << c.Flip;
        // The page's own mapping and clip are back.
        EXPECT_EQ(Drucker.MapMode, MM_TEXT);
        EXPECT_FALSE(Drucker.Clip.has_value());
        // Drawn directly on the page in plain pixels; it only arrives at the corner if neither a
        // clip nor a scale of the canvas is left behind.
        FillRect(Drucker, TRect{0, 0, 2, 2}, CreateSolidBrush(0x00FF00));
        EXPECT_EQ(Seite.Pixel(1, 1), 0x00FF00u);
    }
    // Only the rectangle given is printed on; turned, it keeps its place on the page.
    for (bool Flip : {false, true}) {
        FillRect(Drucker, TRect{0, 0, 600, 300}, CreateSolidBrush(Weiss));
        TZovCanvas z(mmLoMetric, VielSpeicher);
        // The rectangle starts at unit 127, which is pixel 300, and is 127 wide, so it is the
        // right half of the page.
        z.BeginPrint(Drucker, 600, 127, 0, 127, 127, Flip);
        // Covers the whole page in units; what falls on the left half has to be cut off.
        z.FillRect(TRect{0, 0, 254, 127}, Rot);
        z.EndPrint();
        EXPECT_EQ(Seite.Pixel(290, 150), Weiss) << Flip;
        EXPECT_EQ(Seite.Pixel(310, 150), Rot) << Flip;
        EXPECT_EQ(Seite.Pixel(590, 150), Rot) << Flip;
    }
}

TEST(ZovCanvas, TurnedFontsTurnOnByHalfAWayWhilePrintingFlipped)
{
    GdiBitmap Seite(60, 30);
    TMyCanvas Drucker(Seite);
    const TFont Font(QStringLiteral("DejaVu Sans"), 10);
    for (bool Flip : {false, true}) {
        TZovCanvas z(mmLoMetric, VielSpeicher);
        // Idle, there is no font to select and so none to hand back.
        EXPECT_EQ(z.SetRotationFont(Font, Rot, 900), nullptr);
        z.BeginPrint(Drucker, 600, 25, 12, Flip);
        // Returns the font that was selected before. It has to be given to RestoreNormalFont,
        // which selects it again and resets the text colour to black.
        HFONT Alt = z.SetRotationFont(Font, Rot, 900);
        LOGFONTW lf{};
        ASSERT_GT(GetObjectW(GetCurrentFont(static_cast<HDC>(&Drucker)), sizeof(lf), &lf), 0);
        // Angles count in tenths of a degree: 900 + 1800 = 2700 when the page is printed turned by
        // half.
        EXPECT_EQ(lf.lfEscapement, Flip ? 2700 : 900);
        EXPECT_EQ(lf.lfOrientation, Flip ? 2700 : 900);
        EXPECT_EQ(Drucker.TextColor, Rot);
        z.RestoreNormalFont(Alt);
        EXPECT_EQ(GetCurrentFont(static_cast<HDC>(&Drucker)), Alt);
        EXPECT_EQ(Drucker.TextColor, 0u);
        z.EndPrint();
    }
}

TEST(ZovCanvas, TextPrintedFlippedIsTurnedWithThePage)
{
    // A "T" of 10 points (83 pixels at 600 dpi) at unit (50, 30), pixel (118, 71); turned with the
    // page it hangs from (482, 229) with its bar at the bottom.
    GdiBitmap Seite(600, 300);
    TMyCanvas Drucker(Seite);
    const TFont Font(QStringLiteral("DejaVu Sans"), 10);
    for (bool Flip : {false, true}) {
        FillRect(Drucker, TRect{0, 0, 600, 300}, CreateSolidBrush(Weiss));
        TZovCanvas z(mmLoMetric, VielSpeicher);
        z.BeginPrint(Drucker, 600, 254, 127, Flip);
        HFONT Alt = z.SetRotationFont(Font, Rot, 0);
        z.TextOut(50, 30, QStringLiteral("T"));
        z.RestoreNormalFont(Alt);
        z.EndPrint();
        // The bounds start inverted, so that the first red pixel sets all four. If Rechts is still
        // -1 after the loops, nothing was painted.
        int Links = 600, Rechts = -1, Oben = 300, Unten = -1;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 600; ++x)
                if (Seite.Pixel(x, y) == Rot)
                    Links = std::min(Links, x), Rechts = std::max(Rechts, x), Oben = std::min(Oben, y),
                    Unten = std::max(Unten, y);
        ASSERT_GE(Rechts, 0) << Flip;
        // On the turned page the anchor is 600 - 118 = 482 and 300 - 71 = 229, and the letter
        // reaches to the left and up from there instead of right and down.
        if (Flip) {
            EXPECT_LE(Rechts, 482);
            EXPECT_LE(Unten, 229);
        } else {
            EXPECT_GE(Links, 118);
            EXPECT_GE(Oben, 71);
        }
        // A capital of 83 pixels.
        EXPECT_NEAR(Unten - Oben, 60, 6) << Flip;
        // Counts the red pixels in one row within the letter's bounds.
        const auto Breite = [&](int y) {
            int n = 0;
            for (int x = Links; x <= Rechts; ++x)
                n += Seite.Pixel(x, y) == Rot;
            return n;
        };
        // The bar lies at the top upright and at the bottom turned. Measuring 2 pixels inside the
        // edge avoids a thin outermost row.
        const int Balken = Flip ? Breite(Unten - 2) : Breite(Oben + 2);
        const int Stamm = Flip ? Breite(Oben + 2) : Breite(Unten - 2);
        // A mere shift of an unturned letter would pass the position checks above; only the wide
        // bar at the expected end shows that the glyph itself is turned.
        EXPECT_GT(Balken, 3 * Stamm) << Flip;
    }
}

TEST(ZovCanvas, SeveralTextsWithOneFontAreAllDrawnInThatFont)
{
    const TFont Font(QStringLiteral("DejaVu Sans"), 20);
    // The width of all three texts in that font at 96 dpi (27 pixels high).
    GdiBitmap Mess(10, 10);
    TMyCanvas m(Mess);
    LOGFONTW lf{};
    FontToLogFont(&Font, lf);
    // 20 points at 96 dpi are 26.7 pixels. A negative height asks for the size of the characters
    // without the leading above them.
    lf.lfHeight = -27;
    HFONT f = CreateFontIndirectW(&lf);
    HFONT Alt = SelectObject(static_cast<HDC>(&m), f);
    const int Breite = m.TextExtent(QStringLiteral("WIW")).cx * 3;
    // The old font has to be selected again first, as GDI doesn't delete a font that is still
    // selected.
    SelectObject(static_cast<HDC>(&m), Alt);
    DeleteObject(f);
    ASSERT_GT(Breite, 100);

    TZovCanvas z(mmPixel, VielSpeicher);
    z.BeginDraw(400, 60, 96, clNone);
    z.DrawMultiFontText(TRect{10, 0, 400, 60},
                        {QStringLiteral("WIW"), QStringLiteral("WIW"), QStringLiteral("WIW")}, {Font}, 0, 1);
    int Links = 400, Rechts = -1, Oben = 60, Unten = -1;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 400; ++x)
            if (z.Pixels(x, y) != Weiss) {
                Links = std::min(Links, x), Rechts = std::max(Rechts, x);
                Oben = std::min(Oben, y), Unten = std::max(Unten, y);
            }
    // The tolerances cover the blank space a glyph may have at its sides. A text drawn in another
    // font would change the total width far more.
    EXPECT_NEAR(Links, 10, 3);
    EXPECT_NEAR(Rechts, 10 + Breite, 4);
    // Capitals of a 27-pixel font, centred on the line.
    EXPECT_GT(Unten - Oben, 15);
    EXPECT_NEAR((Oben + Unten) / 2.0, 30, 6);
    z.EndDraw();
}

TEST(ZovCanvas, BitmapFillsTileA96DpiPictureInsideTheirArea)
{
    // A 2 x 2 checker of red and green at 192 dpi: copies of 4 x 4 pixels.
    GdiBitmap Bild(2, 2);
    // Red on one diagonal, green on the other, so a picture that is shifted by one pixel or
    // mirrored gives the wrong colour.
    Bild.SetPixel(0, 0, Rot);
    Bild.SetPixel(1, 1, Rot);
    Bild.SetPixel(1, 0, 0x00FF00);
    Bild.SetPixel(0, 1, 0x00FF00);
    TZovCanvas z(mmPixel, VielSpeicher);
    z.BeginDraw(20, 20, 192, clNone);
    // Twice 96 dpi makes each picture pixel 2 x 2, and the copies repeat every 4. For (6, 9) the
    // rest is (2, 1), which is picture pixel (1, 0): green.
    z.BitmapFill(TRect{0, 0, 10, 10}, Bild);
    struct Case
    {
        int x, y;
        TColor Farbe;
    };
    for (const Case &c : {Case{1, 1, Rot}, Case{3, 1, 0x00FF00}, Case{5, 1, Rot}, Case{9, 9, Rot},
                          Case{6, 9, 0x00FF00}, Case{10, 5, Weiss}, Case{5, 10, Weiss}})
        EXPECT_EQ(z.Pixels(c.x, c.y), c.Farbe) << c.x << "," << c.y;
    // Inside a region only, and the clip is as before afterwards.
    z.FillRect(TRect{0, 0, 20, 20}, Weiss);
    z.BitmapFill(CreateRectRgn(0, 0, 6, 6), TRect{0, 0, 20, 20}, Bild);
    EXPECT_EQ(z.Pixels(5, 1), Rot);
    EXPECT_EQ(z.Pixels(7, 1), Weiss);
    EXPECT_EQ(z.Pixels(15, 15), Weiss);
    // Inside a polygon in units: the triangle above the diagonal.
    z.FillRect(TRect{0, 0, 20, 20}, Weiss);
    // Points belong to the triangle while x + y is below 20: (16, 1) does and begins a new copy
    // with red, (18, 18) doesn't.
    z.BitmapFill({{0, 0}, {20, 0}, {0, 20}}, TRect{0, 0, 20, 20}, Bild);
    EXPECT_EQ(z.Pixels(1, 1), Rot);
    EXPECT_EQ(z.Pixels(16, 1), Rot);
    EXPECT_EQ(z.Pixels(18, 18), Weiss);
    // A snapshot of the pixels under a rectangle.
    const auto Kopie = z.CreateBitmap(TRect{0, 0, 4, 2}, true);
    ASSERT_EQ(Kopie->Width(), 4);
    // The copy starts at the rectangle's corner, so its pixels have the same colours as the tile
    // at the same place here.
    EXPECT_EQ(Kopie->Pixel(1, 1), Rot);
    EXPECT_EQ(Kopie->Pixel(3, 1), 0x00FF00u);
    z.EndDraw();
}

TEST(ZovCanvas, TransparentBitmapsLeaveOutTheirKeyColour)
{
    // Green with one red pixel at the top left; the bottom-left pixel is green.
    GdiBitmap Bild(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            Bild.SetPixel(x, y, 0x00FF00);
    Bild.SetPixel(0, 0, Rot);
    struct Case
    {
        bool Transparent;
        TColor Key;
        TColor Oben, Unten; // at (1, 1) and (3, 3) of a 4 x 4 target rectangle
    };
    // With clDefault the bottom-left pixel's colour, green, is left out; with clNone nothing is.
    // Without transparency the picture keeps its own size of 2 x 2: (1, 1) is then the picture's
    // green pixel instead of the enlarged red one, and (3, 3) isn't reached.
    for (const Case &c : {Case{true, clDefault, Rot, Weiss}, Case{true, clNone, Rot, 0x00FF00},
                          Case{true, Rot, Weiss, 0x00FF00}, Case{false, clDefault, 0x00FF00, Weiss}}) {
        TZovCanvas z(mmPixel, VielSpeicher);
        z.BeginDraw(10, 10, 96, clNone);
        z.DrawTransparentBitmap(TRect{0, 0, 4, 4}, Bild, c.Transparent, c.Key);
        EXPECT_EQ(z.Pixels(1, 1), c.Oben) << c.Transparent << " " << c.Key;
        EXPECT_EQ(z.Pixels(3, 3), c.Unten) << c.Transparent << " " << c.Key;
        z.EndDraw();
    }
}

TEST(ZovCanvas, RegionsAreMadeInPixelsOfTheTile)
{
    TZovCanvas z(mmLoMetric, VielSpeicher);
    // Without a drawing there is no scale to turn units into pixels, so no region is made.
    EXPECT_EQ(z.CreateRectRgnIndirect(TRect{0, 0, 10, 10}), nullptr);
    // 0.1 mm at 508 dpi: two pixels per unit, the drawing starting at unit (10, 10); the points
    // checked are pixels.
    z.BeginDraw(10, 10, 50, 50, 508, clNone);
    struct Case
    {
        const char *What;
        std::unique_ptr<GdiRegion> Rgn;
        TPoint Innen, Aussen;
    };
    // Filled one by one, because a braced list would have to copy its elements and the owned
    // regions can't be copied.
    std::vector<Case> Cases;
    // Pixels are (unit - 10) * 2, so units 20 to 30 become pixels 20 to 40: (21, 21) is inside and
    // (19, 21) just left of it.
    Cases.push_back({"rect", z.CreateRectRgnIndirect(TRect{20, 20, 30, 30}), {21, 21}, {19, 21}});
    Cases.push_back({"ellipse", z.CreateEllipticRgn(20, 20, 40, 40), {30, 30}, {21, 21}});
    Cases.push_back({"round", z.CreateRoundRectRgn(TRect{20, 20, 40, 40}, 10, 10), {30, 21}, {20, 20}});
    Cases.push_back(
        {"polygon", z.CreatePolygonRgn({{20, 20}, {40, 20}, {20, 40}}, WINDING), {22, 22}, {50, 50}});
    Cases.push_back(
        {"two polygons",
         z.CreatePolyPolygonRgn({{20, 20}, {25, 20}, {25, 25}, {20, 25}, {30, 30}, {35, 30}, {35, 35}},
                                {4, 3}, ALTERNATE),
         {48, 42},
         {35, 35}});
    // For the two polygons the triangle has its corners at pixels (40, 40), (50, 40) and (50, 50).
    // Point (48, 42) lies in it, and (35, 35) in the gap between it and the square, which ends at
    // 30.
    for (const Case &c : Cases) {
        ASSERT_NE(c.Rgn, nullptr) << c.What;
        EXPECT_TRUE(PtInRegion(*c.Rgn, c.Innen.X, c.Innen.Y)) << c.What;
        EXPECT_FALSE(PtInRegion(*c.Rgn, c.Aussen.X, c.Aussen.Y)) << c.What;
    }
    // The count asks for four points where two are given, and that must be refused rather than
    // read past the list.
    EXPECT_EQ(z.CreatePolyPolygonRgn({{0, 0}, {1, 1}}, {4}, ALTERNATE), nullptr);
    z.EndDraw();
}

TEST(ZovCanvas, ThePreviewOfARingDrawsItsTopEdgeInWholePixels)
{
    TRMusterInfo m;
    m.rmiFarbe = 0x008000;
    m.rmiDicke = 2;
    m.rmiHoeheO = 25;
    m.rmiHoeheU = 25;
    m.rmiLaenge = 100;
    // The five sections 12, 25, 25, 25 and 13 add up to rmiLaenge, so one period is filled without
    // a gap.
    m.rmiAbschnittA = 12;
    m.rmiAbschnittC = 25;
    m.rmiAbschnittE = 25;
    m.rmiAbschnittG = 25;
    m.rmiAbschnittI = 13;
    // The frame-pattern dialog's strip: 600 x 100 of 0.1 mm at 150 dpi.
    TZovCanvas z(mmLoMetric, VielSpeicher);
    z.BeginDraw(600, 100, 150, clNone);
    EXPECT_EQ(z.TileSizeX(), 354);
    EXPECT_EQ(z.TileSizeY(), 59);
    PaintRahmenMuster(z, TRect{0, 0, 600, 100}, m);
    // Pixels: line 1, heights 15, period 59 (A 7, C, E, G 14, I 10); the band from 16 to 338
    // holds five periods and a lead-in of 13. The first period: base y 17 to x 36, outer level
    // y 2 to 50, base to 64, inner level y 32 to 78. The same ring drawn in 0.1 mm has its
    // outer level from 62 to 87 (36.6 to 51.4 pixels) at y 4 (2.4), base y 29 (17.1).
    struct Case
    {
        int x, y;
        bool Inked;
    };
    // The point (102, 2) is (43, 2) one period of 59 further on, and (345, 17) lies past the end
    // of the band at 338. The points without ink at (43, 17) and (71, 17) show that the line
    // really leaves the base there.
    for (const Case &c : {Case{43, 2, true}, Case{43, 17, false}, Case{57, 17, true}, Case{71, 32, true},
                          Case{71, 17, false}, Case{20, 17, true}, Case{102, 2, true}, Case{300, 17, true},
                          Case{345, 17, false}, Case{43, 40, false}}) {
        const TColor p = z.Pixels(c.x, c.y);
        // Only the exact line colour counts as ink, so a softened line that falls between two
        // pixels fails.
        EXPECT_EQ(p == 0x008000, c.Inked) << c.x << "," << c.y << " " << std::hex << p;
    }
    z.EndDraw();
}

} // namespace

namespace {

constexpr TColor Schwarz = 0;
constexpr TColor Gruen = 0x00FF00;

// 0.1 mm at 127 dpi: half a pixel per unit, so every probe below is a pixel at half the units.
struct HalbeSkala
{
    // The drawing starts with the object and ends with it, so each scope works on a fresh white
    // tile of 100 x 100 pixels.
    HalbeSkala() : z(mmLoMetric, VielSpeicher) { z.BeginDraw(200, 200, 127, clNone); }
    ~HalbeSkala() { z.EndDraw(); }
    TZovCanvas z;
};

} // namespace

TEST(ZovCanvas, ForwardedFiguresLandOnTheTileInPixels)
{
    struct Case
    {
        const char *What;
        std::function<void(TZovCanvas &)> Draw;
        // On and Off are pixels of the tile, while the Draw functions above work in units, at
        // twice the numbers.
        TPoint On;
        TColor Colour;
        TPoint Off;
        TColor OffColour = Weiss;
    };
    // Draws only an outline, in pixels from 10 to 90. The brush is emptied for that and put back
    // afterwards, as the flood fills need it to be red.
    const auto Rahmen = [](TZovCanvas &z) {
        const GdiBrush Voll = *z.Brush();
        *z.Brush() = GetStockBrush(NULL_BRUSH);
        z.Rectangle(20, 20, 180, 180);
        *z.Brush() = Voll;
    };
    const Case Cases[] = {
        // The upper right quarter of the circle in (0, 0, 100, 100) pixels, closed by its chord.
        {"chord", [](TZovCanvas &z) { z.Chord(0, 0, 200, 200, 200, 100, 100, 0); }, {80, 20}, Rot, {50, 50}},
        {"bezier",
         [](TZovCanvas &z) {
             z.PolyBezier({{0, 20}, {60, 20}, {120, 20}, {180, 20}});
         },
         {45, 10},
         Schwarz,
         {45, 12}},
        {"flood fill",
         [&](TZovCanvas &z) {
             // The fill starts at pixel (50, 50) inside the frame and spreads until it meets
             // black, so (5, 5) outside stays white.
             Rahmen(z);
             z.FloodFill(100, 100, Schwarz, fsBorder);
         },
         {50, 50},
         Rot,
         {5, 5}},
        {"surface fill",
         [&](TZovCanvas &z) {
             // This time the start is pixel (5, 5), outside the frame. The fill spreads over white
             // only: it runs round the frame to (95, 95), and the black line itself stays.
             Rahmen(z);
             z.FloodFill(10, 10, Weiss, fsSurface);
         },
         {95, 95},
         Rot,
         {10, 10},
         Schwarz},
        {"focus frame",
         [](TZovCanvas &z) {
             // The frame is dotted, so along its top edge black at (10, 10) is followed by
             // untouched white at (11, 10).
             z.DrawFocusRect(TRect{20, 20, 100, 100});
         },
         {10, 10},
         Schwarz,
         {11, 10}},
        {"brush fill",
         [](TZovCanvas &z) {
             // Has no colour argument and therefore uses the red brush selected before. The area
             // ends before pixel 20, where the tile is still white.
             z.FillRect(TRect{20, 20, 40, 40});
         },
         {15, 15},
         Rot,
         {20, 20}},
        {"round rect", [](TZovCanvas &z) { z.RoundRect(20, 20, 100, 100, 40, 40); }, {30, 30}, Rot, {11, 11}},
    };
    for (const Case &c : Cases) {
        HalbeSkala h;
        // Selected on the canvas behind the tile, since the figures take their brush from there;
        // the pen stays the black one.
        SelectObject(*h.z.OutCanvas(), CreateSolidBrush(Rot));
        c.Draw(h.z);
        EXPECT_EQ(h.z.Pixels(c.On.X, c.On.Y), c.Colour) << c.What;
        EXPECT_EQ(h.z.Pixels(c.Off.X, c.Off.Y), c.OffColour) << c.What;
    }
}

TEST(ZovCanvas, ThePassedOnPropertiesAnswerNothingWhileIdle)
{
    TZovCanvas z(mmLoMetric, VielSpeicher);
    // The first pass runs on the idle canvas, the second on the same canvas with a drawing begun,
    // so the same calls show both kinds of answer.
    for (int Runde = 0; Runde < 2; ++Runde) {
        const bool Aktiv = Runde == 1;
        if (Aktiv)
            z.BeginDraw(200, 200, 127, clNone);
        z.SetPixels(3, 4, Rot);
        z.SetPenPos({7, 8});
        z.SetTextFlags(ETO_CLIPPED);
        z.SetCopyMode(SRCPAINT);
        z.SetFont(TFont(QStringLiteral("DejaVu Sans"), 12), Rot);
        EXPECT_EQ(z.Pixels(3, 4), Aktiv ? Rot : clNone);
        // While idle the setter above has no effect and the position reads as -1, a value that
        // can't be mistaken for the origin.
        EXPECT_EQ(z.PenPos().X, Aktiv ? 7 : -1);
        EXPECT_EQ(z.PenPos().Y, Aktiv ? 8 : -1);
        EXPECT_EQ(z.TextFlags(), Aktiv ? ETO_CLIPPED : 0u);
        EXPECT_EQ(z.CopyMode(), Aktiv ? SRCPAINT : 0u);
        EXPECT_EQ(z.Handle() != nullptr, Aktiv);
        EXPECT_EQ(z.Brush() != nullptr, Aktiv);
        EXPECT_EQ(z.Pen() != nullptr, Aktiv);
        EXPECT_EQ(z.Font() != nullptr, Aktiv);
        EXPECT_EQ(z.CanvasOrientation(), 0);
        const TRect Clip = z.ClipRect();
        EXPECT_EQ(Clip.Right, Aktiv ? 100 : 0);
        EXPECT_EQ(Clip.Bottom, Aktiv ? 100 : 0);
        z.Refresh();
    }
    z.IntersectClipRect(TRect{20, 40, 60, 80});
    // The clip was set in units but is answered in pixels, so each of its numbers is halved.
    const TRect Clip = z.ClipRect();
    EXPECT_EQ(Clip.Left, 10);
    EXPECT_EQ(Clip.Top, 20);
    EXPECT_EQ(Clip.Right, 30);
    EXPECT_EQ(Clip.Bottom, 40);
    z.EndDraw();
}

TEST(ZovCanvas, FontsTakeTheirPixelHeightFromTheOutputResolution)
{
    TZovCanvas z(mmLoMetric, VielSpeicher);
    // Nothing is being drawn yet, so this has no font to change; the first height measured below
    // comes from the 12 points set afterwards.
    z.ResizeFont(20);
    z.BeginDraw(200, 200, 300, clNone);
    const auto Hoehe = [&z] {
        LOGFONTW lf{};
        GetObjectW(GetCurrentFont(z.Handle()), sizeof(lf), &lf);
        return lf.lfHeight;
    };
    // 12 points at 300 dpi are 50 pixels; 24 points 100.
    z.SetFont(TFont(QStringLiteral("DejaVu Sans"), 12), Rot);
    // 12 * 300 / 72 = 50. The sign is negative because the height is that of the characters, not
    // of the line.
    EXPECT_EQ(Hoehe(), -50);
    EXPECT_EQ(z.OutCanvas()->TextColor, Rot);
    z.ResizeFont(24);
    EXPECT_EQ(Hoehe(), -100);
    EXPECT_EQ(z.Font()->pointSizeF(), 24);
    EXPECT_EQ(z.OutCanvas()->TextColor, Rot);
    // Zero points is no size, and the font keeps its 24.
    z.ResizeFont(0);
    EXPECT_EQ(Hoehe(), -100);
    // A line of a 24-point font is about 1.16 x 24 points high: 9.9 mm.
    EXPECT_NEAR(z.TextHeight(QStringLiteral("Hg")), 99, 8);
    // The 3 allows for the rounding of both measured widths from pixels to units.
    EXPECT_GT(z.TextWidth(QStringLiteral("HHHH")), 2 * z.TextWidth(QStringLiteral("HH")) - 3);
    z.EndDraw();
}

TEST(ZovCanvas, TextIsPlacedAndMeasuredInUnits)
{
    HalbeSkala h;
    TZovCanvas &z = h.z;
    z.SetFont(TFont(QStringLiteral("DejaVu Sans"), 20), Schwarz);
    const SIZE Zelle = z.OutCanvas()->TextExtent(QStringLiteral("H"));
    // Measured only: the rectangle comes back in units, twice the pixels.
    TRect R{0, 0, 400, 400};
    // With DT_CALCRECT the text is only measured. The rectangle and the height come back in units,
    // so they are twice the pixel size of the cell, give or take the rounding.
    const int32_t Hoehe = z.DrawText(QStringLiteral("H"), R, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_NEAR(Hoehe, 2 * Zelle.cy, 2);
    EXPECT_NEAR(R.Right, 2 * Zelle.cx, 2);
    EXPECT_EQ(z.Pixels(10, 10), Weiss);
    // Centred in units (0, 0, 200, 100): the glyph's middle near pixel (50, 25).
    *z.Brush() = GetStockBrush(NULL_BRUSH);
    TRect Mitte{0, 0, 200, 100};
    // The rectangle is 100 x 50 pixels on the tile. The vertical tolerance is larger, since the
    // cell is centred and the letter isn't in the middle of its cell.
    z.DrawText(QStringLiteral("H"), Mitte, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    int Links = 200, Rechts = -1, Oben = 200, Unten = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (z.Pixels(x, y) == Schwarz)
                Links = std::min(Links, x), Rechts = std::max(Rechts, x), Oben = std::min(Oben, y),
                Unten = std::max(Unten, y);
    EXPECT_NEAR((Links + Rechts) / 2.0, 50, 2);
    EXPECT_NEAR((Oben + Unten) / 2.0, 25, 4);
    // A text rectangle filled with the brush and the text cut at its edge.
    z.FillRect(TRect{0, 0, 200, 200}, Weiss);
    SelectObject(*z.OutCanvas(), CreateSolidBrush(Gruen));
    // In pixels the rectangle runs from (0, 60) to (30, 100). The six letters are wider than that,
    // so white at (31, 70) shows the cut and green at (1, 99) the filled ground.
    z.TextRect(TRect{0, 120, 60, 200}, 0, 120, QStringLiteral("HHHHHH"));
    EXPECT_EQ(z.Pixels(1, 99), Gruen);
    EXPECT_EQ(z.Pixels(31, 70), Weiss);
    bool Tinte = false;
    for (int y = 60; y < 100; ++y)
        for (int x = 0; x < 30; ++x)
            Tinte = Tinte || z.Pixels(x, y) == Schwarz;
    EXPECT_TRUE(Tinte);
    // ExtTextOut with an opaque rectangle of its own.
    z.OutCanvas()->Brush.Color = 0xFF0000;
    EXPECT_TRUE(z.ExtTextOut(100, 120, 0, nullptr, QStringLiteral("H")));
    const TRect Feld{100, 120, 140, 140};
    // ETO_OPAQUE fills the rectangle itself, here pixels (50, 60) to (70, 70), with the brush
    // colour set above, so (69, 69) is blue although no glyph reaches it.
    EXPECT_TRUE(z.ExtTextOut(100, 120, ETO_OPAQUE, &Feld, QStringLiteral("")));
    EXPECT_EQ(z.Pixels(69, 69), 0xFF0000u);
}

TEST(ZovCanvas, BlendFillsRunAcrossTheirRectangleInsideTheirArea)
{
    // Four bands from black to grey 200 across 80 units (40 pixels): 0, 50, 100, 150.
    const TColor Grau150 = 0x969696;
    struct Case
    {
        const char *What;
        std::function<void(TZovCanvas &)> Fill;
        TPoint Leer;
    };
    // The blend is laid out over this rectangle, 40 x 20 pixels, while the areas filled cover only
    // its upper half. That is why (35, 15) has to stay white although the blend would reach it.
    const TRect F{0, 0, 80, 40};
    const Case Cases[] = {
        {"rect",
         [&](TZovCanvas &z) {
             z.BlendFillRect(TRect{0, 0, 80, 20}, F, 0, 0xC8C8C8, bfHorz, 4, 2);
         },
         {35, 15}},
        {"polygon",
         [&](TZovCanvas &z) {
             z.BlendFillPolygon({{0, 0}, {80, 0}, {80, 20}, {0, 20}}, F, 0, 0xC8C8C8, bfHorz, 4, 2);
         },
         {35, 15}},
        {"region",
         [&](TZovCanvas &z) {
             const auto Rgn = z.CreateRectRgnIndirect(TRect{0, 0, 80, 20});
             // The region takes its colours and direction from this structure; the other two calls
             // pass the same values one by one.
             TColorInfo Info;
             Info.ciColor1 = 0;
             Info.ciColor2 = 0xC8C8C8;
             Info.ciFill = bfHorz;
             Info.ciUsed = true;
             z.BlendFillRgn(*Rgn, F, Info, 4, 2);
         },
         {35, 15}},
    };
    for (const Case &c : Cases) {
        HalbeSkala h;
        c.Fill(h.z);
        EXPECT_EQ(h.z.Pixels(2, 5), Schwarz) << c.What;
        // Each of the four bands is 10 pixels wide and i * 200 / 4 bright, so x = 35 is in the
        // last one with 150; the end colour 200 itself isn't reached.
        EXPECT_EQ(h.z.Pixels(35, 5), Grau150) << c.What;
        EXPECT_EQ(h.z.Pixels(c.Leer.X, c.Leer.Y), Weiss) << c.What;
        EXPECT_EQ(h.z.Pixels(45, 5), Weiss) << c.What;
    }
}

TEST(ZovCanvas, TurnedBitmapsAreClippedToTheTurnedPicture)
{
    // A red picture 40 pixels wide and 20 high, turned a quarter clockwise about unit (100, 100).
    GdiBitmap Bild(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            Bild.SetPixel(x, y, Rot);
    struct Case
    {
        bool Transparent;
        TColor Key;
        bool Drawn;
    };
    // In the last case the key is taken from the picture's own bottom-left pixel. That is red like
    // all the others, so nothing at all is drawn.
    for (const Case &c :
         {Case{false, clNone, true}, Case{true, clNone, true}, Case{true, clDefault, false}}) {
        HalbeSkala h;
        h.z.DrawRotateBitmap(TPoint{100, 100}, Bild, 90, c.Transparent, c.Key);
        // The picture isn't scaled: turned, it is 20 pixels wide and 40 high about (50, 50), from
        // (40, 30) to (60, 70). Both points are near its short ends, the two at x = 36 and 64
        // beyond its sides.
        EXPECT_EQ(h.z.Pixels(50, 34) == Rot, c.Drawn) << c.Transparent << c.Key;
        EXPECT_EQ(h.z.Pixels(50, 66) == Rot, c.Drawn) << c.Transparent << c.Key;
        EXPECT_EQ(h.z.Pixels(36, 50), Weiss);
        EXPECT_EQ(h.z.Pixels(64, 50), Weiss);
    }
    // The rectangle's centre; at 45 degrees the corners beyond the turned picture stay as they were.
    HalbeSkala d;
    d.z.FillRect(TRect{0, 0, 200, 200}, Gruen);
    d.z.DrawRotateBitmap(TRect{60, 60, 140, 140}, Bild, 45, false, clNone);
    EXPECT_EQ(d.z.Pixels(50, 50), Rot);
    // 12 right and 12 down is 17 along the turned long side, which reaches 20. The points below
    // lie 19.8 across it, where the picture only reaches 10.
    EXPECT_EQ(d.z.Pixels(62, 62), Rot);
    EXPECT_EQ(d.z.Pixels(64, 36), Gruen);
    EXPECT_EQ(d.z.Pixels(36, 64), Gruen);
    // With a mask: its black left half shows the picture (turned to the top), the white half and
    // everything beyond the picture keep the green background.
    GdiBitmap Maske(40, 20);
    // Only the right half is set to white; the left half keeps the black that a new bitmap starts
    // with.
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x)
            Maske.SetPixel(x, y, Weiss);
    HalbeSkala m;
    m.z.FillRect(TRect{0, 0, 200, 200}, Gruen);
    m.z.DrawRotateBitmap(TPoint{100, 100}, Bild, Maske, 90);
    // The mix divides by 256, so white keeps the background within one step.
    const auto Nahe = [](TColor a, TColor b) {
        // Compares the three colour bytes one at a time, so that a small difference in each is
        // accepted but not a larger one in any.
        for (int k = 0; k < 24; k += 8)
            if (std::abs(int((a >> k) & 0xFF) - int((b >> k) & 0xFF)) > 1)
                return false;
        return true;
    };
    EXPECT_EQ(m.z.Pixels(50, 40), Rot);
    EXPECT_PRED2(Nahe, m.z.Pixels(50, 60), Gruen);
    EXPECT_EQ(m.z.Pixels(36, 50), Gruen);
    EXPECT_EQ(m.z.Pixels(20, 20), Gruen);
}

TEST(ZovCanvas, BitmapsAreCopiedWithTheBrushOrAMaskAtTheirPlaceInUnits)
{
    // Green on the left, white on the right.
    GdiBitmap Bild(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            Bild.SetPixel(x, y, x < 2 ? Gruen : Weiss);
    HalbeSkala h;
    TZovCanvas &z = h.z;
    // The place is in units, the size in pixels: the picture starts at pixel (10, 10) and keeps
    // its 4 pixels, two green and two white.
    z.Draw(20, 20, Bild);
    EXPECT_EQ(z.Pixels(10, 10), Gruen);
    EXPECT_EQ(z.Pixels(12, 10), Weiss);
    EXPECT_EQ(z.Pixels(9, 10), Weiss);
    // The white pixels show the brush; the source rectangle is in the bitmap's pixels.
    SelectObject(*z.OutCanvas(), CreateSolidBrush(Rot));
    // The target is pixels 20 to 28, so each picture pixel is doubled; x = 26 comes from the
    // fourth column, which is white and gives way to the red brush.
    z.BrushCopy(TRect{40, 0, 56, 8}, Bild, TRect{0, 0, 4, 4}, Weiss);
    EXPECT_EQ(z.Pixels(20, 1), Gruen);
    EXPECT_EQ(z.Pixels(26, 1), Rot);
    // A white mask over the lower half keeps the tile there.
    GdiBitmap Maske(4, 4);
    for (int y = 2; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            Maske.SetPixel(x, y, Weiss);
    const GdiDC Quelle(Bild), MaskenDC(Maske);
    // The target covers pixels (0, 50) to (8, 58) at double size, so the mask's white rows begin
    // at y = 54: (1, 51) shows the picture and (1, 56) the tile.
    EXPECT_TRUE(z.TransparentStretchBlt(TRect{0, 100, 16, 116}, Quelle, TRect{0, 0, 4, 4}, MaskenDC, 0, 0));
    EXPECT_EQ(z.Pixels(1, 51), Gruen);
    EXPECT_EQ(z.Pixels(1, 56), Weiss);
    // The form with separate numbers has to do the same as the one with rectangles, here 20 pixels
    // further right.
    EXPECT_TRUE(z.TransparentStretchBlt(40, 100, 16, 16, Quelle, 0, 0, 4, 4, MaskenDC, 0, 0));
    EXPECT_EQ(z.Pixels(21, 51), Gruen);
    EXPECT_EQ(z.Pixels(21, 56), Weiss);
    // The copy mode applies to copies: AND over red leaves black under green, red under white.
    z.FillRect(TRect{0, 140, 40, 160}, Rot);
    // Stays in force for the calls that follow, so both Draw and CopyRect combine with the red
    // ground: green AND red is 0, white AND red is red.
    z.SetCopyMode(SRCAND);
    z.Draw(0, 140, Bild);
    const GdiDC BildDC(Bild);
    z.CopyRect(TRect{20, 140, 28, 148}, BildDC, TRect{0, 0, 4, 4});
    EXPECT_EQ(z.Pixels(1, 71), Schwarz);
    EXPECT_EQ(z.Pixels(3, 71), Rot);
    EXPECT_EQ(z.Pixels(11, 71), Schwarz);
    EXPECT_EQ(z.Pixels(13, 71), Rot);
    // Never begun, so the copy has no tile to go to and must report false.
    TZovCanvas Leer(mmPixel, VielSpeicher);
    EXPECT_FALSE(Leer.TransparentStretchBlt(TRect{0, 0, 4, 4}, Quelle, TRect{0, 0, 4, 4}, MaskenDC, 0, 0));
}
