/*
 * Checks the grid TGitter as a stored record, as a set of values, as a snapper of moved and
 * resized fields, and as lines in a bitmap. Record tests write and read through memory streams.
 * Snap tests mostly hand the grid a TSnapFeld and a step and look at the step it gives back.
 * Drawing tests paint on a black bitmap and then read single pixels. A global environment keeps
 * GDI+ running for the whole run, and the drawing fixtures call ResetEditState before their tests
 * because AktEditBereich is shared.
 */
#include "Hilfslinien.h"

#include "EditState.h"
#include "Exceptions.h"
#include "Filer.h"
#include "FillTypes.h"
#include "Fuellungen.h"
#include "GdiPStuff.h"
#include "LayoutBasis.h"
#include "PatternTypes.h"
#include "Stream.h"
#include "StrukturMuster.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// GDI+ has to run from before the first Init to after the last Done, so TearDown undoes the steps
// of SetUp in reverse order. A new pair has to keep to that.
class GdiplusEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        StartGdiplus();
        InitGdiPStuff();
        InitStrukturMuster();
        InitFillTypes();
        InitPatternTypes();
        InitFuellungen();
    }
    void TearDown() override
    {
        DoneFuellungen();
        DonePatternTypes();
        DoneFillTypes();
        DoneStrukturMuster();
        DoneGdiPStuff();
        StopGdiplus();
    }
};
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Extended floats: tag 05, 8 mantissa bytes with the explicit leading one, then sign and exponent.
#define F0 "05 00 00 00 00 00 00 00 00 00 00 "
#define F5 "05 00 00 00 00 00 00 00 A0 01 40 "
#define F10 "05 00 00 00 00 00 00 00 A0 02 40 "
#define F20 "05 00 00 00 00 00 00 00 A0 03 40 "
#define F25 "05 00 00 00 00 00 00 00 C8 03 40 "
#define F30 "05 00 00 00 00 00 00 00 F0 03 40 "
#define F40 "05 00 00 00 00 00 00 00 A0 04 40 "
#define F50 "05 00 00 00 00 00 00 00 C8 04 40 "
#define F12_5 "05 00 00 00 00 00 00 00 C8 02 40 "
#define FNAN "05 00 00 00 00 00 00 00 C0 FF 7F "
// T and F are the two Booleans of a record. As macros they replace these letters wherever they
// stand alone in the code below, so neither can be used as a name there.
#define T "09 "
#define F "08 "

QByteArray Written(const TGitter &g)
{
    TMemoryStream stream;
    TWriter writer(stream);
    g.Write(writer);
    return stream.Bytes();
}

void ReadInto(TGitter &g, const QByteArray &bytes)
{
    TMemoryStream stream;
    stream.WriteBuffer(bytes.constData(), bytes.size());
    // Reading has to begin at the first byte, so the stream is rewound after it was filled.
    stream.SetPosition(0);
    TReader reader(stream);
    g.Read(reader);
}

TEST(GitterRecord, NewGridWritesTheDefaults)
{
    TGitter g(true);
    // Thirteen values: spacing, offset, visibility, catching, catch distance, raster spacing,
    // raster offset, raster on, with x before y in the pairs. T is the visibility passed to the
    // constructor.
    EXPECT_EQ(Written(g).toHex(' '), Hex(F50 F50 F0 F0 T F F20 F20 F50 F50 F0 F0 F).toHex(' '));
}

TEST(GitterRecord, ReadsEveryValueInOrderAndWritesThemBack)
{
    // Neighbouring values differ, so two read in the wrong order would show. Visibility is false
    // here although the grid is made with true: the record wins.
    const QByteArray record = Hex(F25 F40 F5 F10 F T F12_5 F30 F20 F50 F10 F5 T);
    TGitter g(true);
    ReadInto(g, record);
    EXPECT_EQ(g.GitterX(), 25);
    EXPECT_EQ(g.GitterY(), 40);
    EXPECT_EQ(g.GVersatzX(), 5);
    EXPECT_EQ(g.GVersatzY(), 10);
    EXPECT_FALSE(g.Sichtbar());
    EXPECT_TRUE(g.Einfangen());
    EXPECT_EQ(g.FangDeltaX(), 12.5);
    EXPECT_EQ(g.FangDeltaY(), 30);
    EXPECT_EQ(g.RasterX(), 20);
    EXPECT_EQ(g.RasterY(), 50);
    EXPECT_EQ(g.RVersatzX(), 10);
    EXPECT_EQ(g.RVersatzY(), 5);
    EXPECT_TRUE(g.Einrasten());
    EXPECT_EQ(Written(g), record);
}

TEST(GitterRecord, DamagedRecordsAreReadErrors)
{
    const char *const cases[] = {
        F50 F50 F0 F0 T F F20 F20 F50 F50 F0 F0,     // ends early
        F50 F50 F0 F0 F20 F F20 F20 F50 F50 F0 F0 F, // float where a Boolean belongs
        FNAN F50 F0 F0 T F F20 F20 F50 F50 F0 F0 F,  // spacing that is not a number
    };
    for (const char *c : cases) {
        // A new grid for each case, so that values taken in before a failure cannot reach the next
        // one.
        TGitter g(true);
        EXPECT_THROW(ReadInto(g, Hex(c)), EReadError) << c;
    }
}

TEST(Gitter, ClearKeepsTheOffsets)
{
    TGitter g(false);
    g.SetSichtbar(true);
    g.SetGitterX(10);
    g.SetRasterY(7);
    g.SetFangDeltaX(3);
    g.SetEinfangen(true);
    g.SetEinrasten(true);
    g.SetGVersatzX(4);
    g.SetRVersatzY(6);
    g.Clear();
    EXPECT_EQ(g.GitterX(), 50);
    EXPECT_EQ(g.RasterY(), 50);
    EXPECT_EQ(g.FangDeltaX(), 20);
    EXPECT_FALSE(g.Einfangen());
    EXPECT_FALSE(g.Einrasten());
    EXPECT_FALSE(g.Sichtbar()); // the visibility it was made with
    EXPECT_EQ(g.GVersatzX(), 4);
    EXPECT_EQ(g.RVersatzY(), 6);
}

TEST(Gitter, CloneCopiesTheStoredValues)
{
    TGitter g(false);
    ReadInto(g, Hex(F25 F40 F5 F10 F T F12_5 F30 F20 F50 F10 F5 T));
    const auto c = g.Clone();
    EXPECT_EQ(Written(*c), Written(g));
}

TEST(Gitter, FloatModComparesInHundredths)
{
    struct Case
    {
        double a, b;
        float expected;
    };
    // The numbers are taken in hundredths, with halves going to the even one: 0.125 is 12.5
    // hundredths and becomes 12, 0.375 is 37.5 and becomes 38. A divisor of 0.004 comes to 0 and,
    // like 0 itself, gives 0, as does NaN. The dividend keeps its sign: -31 mod 50 is -31.
    const Case cases[] = {
        {67, 50, 17},      {-31, 50, -31}, {100, 50, 0},  {0.125, 1, 0.12f},
        {0.375, 1, 0.38f}, {5, 0, 0},      {5, 0.004, 0}, {NAN, 50, 0},
    };
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(FloatMod(c.a, c.b), c.expected) << c.a << " mod " << c.b;
}

// A field at X (snap position and left edge), with a width of 40.
TSnapFeld FeldBei(float X, float Y = 0, float AreaX = 0)
{
    TSnapFeld f;
    f.SnapPosX = f.MovePosX = X;
    f.SnapPosY = f.MovePosY = Y;
    f.RotBounds = TGPRectF{X, Y, 40, 40};
    f.GitterRect = TGPRectF{AreaX, 0, 1000, 1000};
    return f;
}

TEST(GitterSnap, MovesFollowCatchAndRaster)
{
    struct Case
    {
        bool einfangen, einrasten;
        float x, areaX, dx, expected;
    };
    // Catching replaces the step near a line: from 68 by -1 becomes -18, onto 50. With the area at
    // 10 the lines stand at 10, 60 and 110, so 78 is 18 from one. The raster goes to the nearest
    // line instead: from 100 by 10 back to 100, by 30 to 150, and from 72 by -1 to 50, a step of
    // -22.
    const Case cases[] = {
        // catch 20 on lines every 50
        {true, false, 68, 0, -1, -18},  // 18 right of a line: jumps onto it
        {true, false, 72, 0, -1, -1},   // 22 right of a line: moves freely
        {true, false, 32, 0, 1, 18},    // 18 left of a line: jumps onto it
        {true, false, 50, 0, 5, 0},     // held on the line within the catch distance
        {true, false, 50, 0, 25, 25},   // pulled off beyond it
        {true, false, 78, 10, -1, -18}, // lines counted from the card area
        {true, false, -18, 0, 1, 18},   // left of the origin the line at 0 is the next one
        // raster 50; with catch on as well only the raster applies
        {true, true, 72, 0, -1, -22},
        {false, true, 100, 0, 10, 0}, // stays until half the spacing is passed
        {false, true, 100, 0, 30, 50},
        {false, true, 100, 0, -30, -50},
        {false, false, 68, 0, -1, -1},
    };
    for (const Case &c : cases) {
        TGitter g(true);
        g.SetEinfangen(c.einfangen);
        g.SetEinrasten(c.einrasten);
        TSnapFeld f = FeldBei(c.x, 0, c.areaX);
        float dx = c.dx, dy = 0;
        EXPECT_EQ(g.FeldEinfangen(f, dx, dy), c.expected != 0);
        EXPECT_FLOAT_EQ(dx, c.expected) << c.x << " by " << c.dx;
        // MovePosX goes on taking the wanted step even when the field itself is held, so small
        // steps can add up and pull it off the line. With both switches off it is left alone.
        EXPECT_FLOAT_EQ(f.MovePosX, c.einfangen || c.einrasten ? c.x + c.dx : c.x);
    }
}

TEST(GitterSnap, HiddenGridLeavesTheStepAlone)
{
    TGitter g(false);
    g.SetEinfangen(true);
    TSnapFeld f = FeldBei(68);
    float dx = -1, dy = 0;
    // 68 is within 20 of the line at 50, yet the step stays -1: a hidden grid does not catch even
    // with the switch on. The result then says whether there is a step.
    EXPECT_TRUE(g.FeldEinfangen(f, dx, dy));
    EXPECT_EQ(dx, -1);
    dx = 0;
    EXPECT_FALSE(g.FeldEinfangen(f, dx, dy));
}

TEST(GitterSnap, SizingSnapsTheDraggedEdgeUnlessRotated)
{
    TGitter g(true);
    g.SetEinfangen(true);
    TSnapFeld f = FeldBei(10, 0);
    f.RotBounds = TGPRectF{10, 0, 58, 40}; // right edge 68
    // When sizing, MovePosX stands for the dragged edge, not the left one: 10 + 58 = 68, so the
    // step to the line at 50 is -18.
    f.MovePosX = 68;
    float dx = -1, dy = 0;
    EXPECT_TRUE(g.FeldEinfangen(f, TSizeTypeSet{stRight}, dx, dy));
    EXPECT_FLOAT_EQ(dx, -18);

    f.MovePosX = 68;
    f.Rotated = true;
    dx = -1;
    g.FeldEinfangen(f, TSizeTypeSet{stRight}, dx, dy);
    EXPECT_FLOAT_EQ(dx, -1);

    // Only the axes of the dragged edges are snapped.
    f.Rotated = false;
    f.MovePosY = 68;
    dx = 0;
    dy = -1;
    g.FeldEinfangen(f, TSizeTypeSet{stRight}, dx, dy);
    EXPECT_FLOAT_EQ(dy, -1);
}

TEST(GitterSnap, NextRasterLines)
{
    TGitter g(true);
    TSnapFeld f = FeldBei(68, 100);
    EXPECT_FLOAT_EQ(g.GetNextLeftRaster(f, true), -18);
    EXPECT_FLOAT_EQ(g.GetNextRightRaster(f, true), 32);
    // 100 lies on a line itself. The search then goes one whole spacing on, in either direction,
    // and does not answer 0.
    EXPECT_FLOAT_EQ(g.GetNextTopRaster(f, true), -50);
    EXPECT_FLOAT_EQ(g.GetNextBottomRaster(f, true), 50);
    // Without the snap position: the right and bottom edges (108, 140).
    EXPECT_FLOAT_EQ(g.GetNextLeftRaster(f, false), -8);
    EXPECT_FLOAT_EQ(g.GetNextBottomRaster(f, false), 10);
    g.SetRVersatzX(8);
    EXPECT_FLOAT_EQ(g.GetNextRightRaster(f, false), 50);
}

TEST(GitterSnap, KorrigierePos)
{
    struct Case
    {
        bool einfangen, einrasten;
        float versatz, x, expected;
    };
    // With catching, 135 is 15 from 150 and snaps, while 125 is 25 from both lines and stays. The
    // raster takes the nearest line, and the tie at 125 goes to 100. With offset 30 lines stand at
    // -20, 30 and 80, so -5 is 15 from -20 and snaps.
    const Case cases[] = {
        {true, false, 0, 135, 150}, {true, false, 0, 125, 125}, {true, false, 0, 118, 100},
        {true, true, 0, 125, 100},  {false, true, 0, 126, 150}, {false, false, 0, 126, 126},
        {true, false, 30, 5, 5}, // 25 from either line around the offset
        {true, false, 30, -5, -20},
    };
    for (const Case &c : cases) {
        TGitter g(true);
        g.SetEinfangen(c.einfangen);
        g.SetEinrasten(c.einrasten);
        g.SetGVersatzX(c.versatz);
        g.SetRVersatzX(c.versatz);
        float x = c.x, y = 0;
        g.KorrigierePos(x, y);
        EXPECT_FLOAT_EQ(x, c.expected) << c.x;
    }
}

TEST(Gitter, StatusTextNamesTheActiveKinds)
{
    struct Case
    {
        bool einfangen, einrasten;
        const char *expected;
    };
    const Case cases[] = {
        {false, false, "Text"},
        {true, false, "Text ~Umschalt~ verhindert Einfangen."},
        {false, true, "Text ~Umschalt~ verhindert Einrasten."},
        {true, true, "Text ~Umschalt~ verhindert Einfangen/Einrasten."},
    };
    for (const Case &c : cases) {
        TGitter g(true);
        g.SetEinfangen(c.einfangen);
        g.SetEinrasten(c.einrasten);
        EXPECT_EQ(g.StatusText(QStringLiteral("Text")), QString::fromUtf8(c.expected));
        EXPECT_EQ(g.ZeigeSnapPos(), c.einfangen || c.einrasten);
    }
    // The switch alone is not enough: a snap position is shown for a visible grid with catching or
    // raster on.
    TGitter hidden(false);
    hidden.SetEinfangen(true);
    EXPECT_FALSE(hidden.ZeigeSnapPos());
}

// ---- Drawing ----

class TestView : public ILayoutView
{
public:
    int32_t Zoom() const override { return FZoom; }
    TGPRectF VisibleRect() const override { return FRect; }
    void Invalidate() override {}
    // At zoom 100 and with a view as large as the bitmap one layout unit is one pixel, so
    // positions in the tests are pixel positions.
    int32_t FZoom = 100;
    TGPRectF FRect{0, 0, 100, 100};
};

struct Rgb
{
    int r, g, b;
};

Rgb PixelAt(TGPBitmap &bmp, int x, int y)
{
    ARGB c = 0;
    bmp.GetPixel(x, y, c);
    return {int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
}

bool IsBlack(const Rgb &c)
{
    return c.r < 16 && c.g < 16 && c.b < 16;
}

bool IsDarkRed(const Rgb &c)
{
    return std::abs(c.r - 0x8B) < 24 && c.g < 24 && c.b < 24;
}

// Grid drawing: spacing 20 on a 100 × 100 bitmap, one layout unit per pixel, lines 2 wide.
class GitterDraw : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        bmp = std::make_unique<TGPBitmap>(100, 100, PixelFormat32bppARGB);
        graphics = std::make_unique<TGPGraphics>(bmp.get());
        // Opaque black as ground: a pixel that is still black counts as not painted, which is what
        // the helpers rely on.
        graphics->Clear(0xFF000000);
        gitter.SetGitterX(20);
        gitter.SetGitterY(20);
    }
    bool ColumnHasLine(int x)
    {
        // Looks at every second row from 3 to 95 and gives up at the first black one. A horizontal
        // line crossing the column brightens a few rows and cannot pass for a vertical line.
        for (int y = 3; y < 97; y += 2)
            if (IsBlack(PixelAt(*bmp, x, y)))
                return false;
        return true;
    }
    int DarkRedInColumn(int x)
    {
        int n = 0;
        for (int y = 0; y < 100; ++y)
            n += IsDarkRed(PixelAt(*bmp, x, y));
        return n;
    }
    // Declared before graphics and so destroyed after it, because the graphics object draws into
    // this bitmap.
    std::unique_ptr<TGPBitmap> bmp;
    std::unique_ptr<TGPGraphics> graphics;
    TGitter gitter{true};
    TestView view;
};

TEST_F(GitterDraw, LinesAtTheSpacing)
{
    gitter.DrawGitter(graphics.get(), &view);
    // The graphics object is dropped before the pixels are read, so that the drawing is finished.
    graphics.reset();
    for (int x : {20, 40, 60, 80})
        EXPECT_TRUE(ColumnHasLine(x)) << x;
    for (int x : {10, 30, 50, 70, 90})
        EXPECT_FALSE(ColumnHasLine(x)) << x;
    // Horizontal lines alike, and the space between the lines stays as it was.
    EXPECT_FALSE(IsBlack(PixelAt(*bmp, 11, 40)));
    EXPECT_TRUE(IsBlack(PixelAt(*bmp, 30, 30)));
    EXPECT_TRUE(IsBlack(PixelAt(*bmp, 50, 70)));
    // The dots are grey on white.
    const Rgb c = PixelAt(*bmp, 20, 11);
    EXPECT_TRUE(c.r == c.g && c.g == c.b);
}

TEST_F(GitterDraw, OffsetMovesTheLines)
{
    gitter.SetGVersatzX(10);
    gitter.DrawGitter(graphics.get(), &view);
    graphics.reset();
    EXPECT_TRUE(ColumnHasLine(30));
    EXPECT_FALSE(ColumnHasLine(40));
}

TEST_F(GitterDraw, HiddenGridDrawsNothing)
{
    gitter.SetSichtbar(false);
    gitter.DrawGitter(graphics.get(), &view);
    gitter.DrawTouched(graphics.get(), &view, TGPPointF{40, 40});
    graphics.reset();
    EXPECT_FALSE(ColumnHasLine(40));
}

TEST_F(GitterDraw, LineThroughTheSnapPositionTakesTheTouchPen)
{
    // 40 is a multiple of 20 and 50 is not, so the vertical line alone is marked. The zeros in
    // columns 20 and 60 also rule out a dark red horizontal line, which would cross them.
    gitter.DrawGitter(graphics.get(), &view, TGPPointF{40, 50});
    graphics.reset();
    EXPECT_GT(DarkRedInColumn(40), 20);
    EXPECT_EQ(DarkRedInColumn(20), 0);
    EXPECT_EQ(DarkRedInColumn(60), 0);
}

TEST_F(GitterDraw, TouchedDrawsOnlyTheLinesThroughTheSnapPosition)
{
    gitter.DrawTouched(graphics.get(), &view, TGPPointF{60, 50});
    graphics.reset();
    EXPECT_GT(DarkRedInColumn(60), 20);
    EXPECT_FALSE(ColumnHasLine(20));
    EXPECT_FALSE(ColumnHasLine(40));
    // 50 is off the grid vertically: no horizontal line.
    EXPECT_TRUE(IsBlack(PixelAt(*bmp, 30, 50)));
}

TEST_F(GitterDraw, SpacingTooSmallToDrawIsLeftOut)
{
    // Steps of 0 or -5 would not bring a line nearer to the far edge, so an axis with such a
    // spacing has to be skipped.
    gitter.SetGitterX(0);
    gitter.SetGitterY(-5);
    gitter.DrawGitter(graphics.get(), &view);
    graphics.reset();
    EXPECT_TRUE(IsBlack(PixelAt(*bmp, 0, 0)));
    EXPECT_TRUE(IsBlack(PixelAt(*bmp, 50, 50)));
}

class TestLayout : public TLayoutBasis
{
public:
    std::unique_ptr<TLayoutBasis> Clone() const override { return nullptr; }
    TLayoutBereich *GetBereichAlt(int32_t) const override { return nullptr; }
};

// A card area of 60 × 60 at (10, 10) on a page of its own.
class GitterDrawArea : public GitterDraw
{
protected:
    void SetUp() override
    {
        GitterDraw::SetUp();
        TLayoutBlatt *blatt = layout.AddBlattArt(0);
        // The page and the area are handed over as unique_ptr; seite and bereich merely point at
        // them and do not delete them.
        seite = blatt->AddSeite(std::make_unique<TLayoutBasisSeite>(&layout, QStringLiteral("S"), 0, blatt));
        bereich =
            seite->AddBereich(std::make_unique<TLayoutBereich>(0, QStringLiteral("B"), QString(), 0, seite));
        bereich->SetValues(60, 60, 10, 10);
    }
    void TearDown() override { ResetEditState(); }
    TestLayout layout;
    TLayoutBasisSeite *seite = nullptr;
    TLayoutBereich *bereich = nullptr;
};

TEST_F(GitterDrawArea, GridOfOneAreaStartsAtItsCorner)
{
    gitter.DrawGitter(graphics.get(), &view, bereich);
    graphics.reset();
    // Lines stand at 10 + 20 = 30 and at 50. (20, 40) would be on a line if the count began at the
    // page corner. (90, 30) fits the spacing too and is black because the area ends at 10 + 60 =
    // 70.
    EXPECT_FALSE(IsBlack(PixelAt(*bmp, 30, 40)));
    EXPECT_FALSE(IsBlack(PixelAt(*bmp, 40, 50)));
    EXPECT_TRUE(IsBlack(PixelAt(*bmp, 20, 40)));
    EXPECT_TRUE(IsBlack(PixelAt(*bmp, 30, 5)));  // above the area
    EXPECT_TRUE(IsBlack(PixelAt(*bmp, 90, 30))); // right of it
}

TEST_F(GitterDrawArea, GridOfTheWindowCountsFromTheAreaShown)
{
    // AktEditBereich outlives the test while the area does not, hence the reset in TearDown. Lines
    // are counted from the area's corner but fill the view: 90 is beyond its right edge at 70.
    AktEditBereich = bereich;
    gitter.DrawGitter(graphics.get(), &view);
    graphics.reset();
    EXPECT_TRUE(ColumnHasLine(30));
    EXPECT_TRUE(ColumnHasLine(90));
    EXPECT_FALSE(ColumnHasLine(40));
}

TEST_F(GitterDrawArea, TouchedLineWithinTheAreaAndItsBleed)
{
    layout.SetAnschnitte(false);
    bereich->SetValues(60, 60, 0, 0);
    seite->SetBeschnittL(10);
    bereich->SetAnschnSeiten(TAnschnSeiten{asLinks});
    // x 45 is off the grid, y 40 on it: one horizontal line, cut at the area's right edge.
    gitter.DrawTouched(graphics.get(), &view, bereich, TGPPointF{45, 40});
    graphics.reset();
    // The area reaches to x 60, so 52 and 56 are inside and 70 is cut off. One dark red pixel of
    // the two is enough, since the line need not be unbroken.
    EXPECT_TRUE(IsDarkRed(PixelAt(*bmp, 52, 40)) || IsDarkRed(PixelAt(*bmp, 56, 40)));
    EXPECT_FALSE(IsBlack(PixelAt(*bmp, 5, 40)));
    EXPECT_TRUE(IsBlack(PixelAt(*bmp, 70, 40)));
    EXPECT_TRUE(IsBlack(PixelAt(*bmp, 45, 20)));
}

} // namespace
