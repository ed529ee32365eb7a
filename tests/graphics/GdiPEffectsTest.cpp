#include "GdiPEffects.h"
#include "GdiPStuffTestSupport.h"
#include "TextTestFonts.h"

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

namespace {

// Text needs a GUI application besides GDI+ and the shared drawing objects.
class EffectsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Qt.SetUp();
        Gdi.SetUp();
    }
    void TearDown() override
    {
        Gdi.TearDown();
        Qt.TearDown();
    }

private:
    texttest::QtEnvironment Qt;
    GdiPStuffEnvironment Gdi;
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new EffectsEnvironment);

constexpr ARGB Black = 0xFF000000;
constexpr ARGB Red = 0xFFFF0000;
constexpr ARGB Blue = 0xFF0000FF;
constexpr ARGB Clear = 0x00000000;
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// A transparent bitmap, painted by the given routine.
std::unique_ptr<TGPBitmap> Painted(INT width, INT height, const std::function<void(TGPGraphics &)> &paint)
{
    auto bitmap = std::make_unique<TGPBitmap>(width, height, PixelFormat32bppARGB);
    TGPGraphics graphics(bitmap.get());
    graphics.SetPageUnit(UnitPixel);
    // Pixel x covers x .. x + 1, so edges on whole numbers fall between pixels.
    graphics.SetPixelOffsetMode(PixelOffsetModeHalf);
    graphics.Clear(Clear);
    paint(graphics);
    return bitmap;
}

int AlphaAt(TGPBitmap &bitmap, INT x, INT y)
{
    return int(PixelAt(bitmap, x, y) >> 24);
}

struct AlphaProbe
{
    INT x, y;
    int alpha;
};

void ExpectAlphas(TGPBitmap &bitmap, std::initializer_list<AlphaProbe> probes, const std::string &what,
                  int tolerance = 14)
{
    for (const AlphaProbe &p : probes)
        EXPECT_NEAR(AlphaAt(bitmap, p.x, p.y), p.alpha, tolerance) << what << " at " << p.x << ',' << p.y;
}

// A horizontal line through the middle of pixel row 10.
std::unique_ptr<TGPGraphicsPath> RowLine()
{
    auto path = std::make_unique<TGPGraphicsPath>();
    path->AddLine(2.0f, 10.5f, 28.0f, 10.5f);
    return path;
}

std::unique_ptr<TGPGraphicsPath> Square(float x, float y, float size)
{
    auto path = std::make_unique<TGPGraphicsPath>();
    path->AddRectangle(TGPRectF{x, y, size, size});
    return path;
}

} // namespace

TEST(GdiPEffects, GlowStrokesFadeOutwardAndWidthZeroDrawsNothing)
{
    struct Case
    {
        float width;
        int centre, nextRow, farRow;
    };
    // Width 3: three strokes of alpha 85 (widths 1, 2, 3) stack at the centre; the next row
    // is half covered by the width-2 stroke and fully by the width-3 one.
    const Case cases[] = {{0.3f, 255, 0, 0}, {3, 180, 113, 0}, {0, 0, 0, 0}, {-2, 0, 0, 0}, {NaN, 0, 0, 0}};
    for (const Case &c : cases) {
        const auto line = RowLine();
        auto bitmap = Painted(30, 20, [&](TGPGraphics &g) { DrawGlow(&g, line.get(), Black, c.width); });
        ExpectAlphas(*bitmap, {{15, 10, c.centre}, {15, 11, c.nextRow}, {15, 9, c.nextRow}, {15, 13, c.farRow}},
                     "glow width " + std::to_string(c.width));
    }
}

TEST(GdiPEffects, ExtrusionCopiesStopShortOfTheObjectWithRisingAlpha)
{
    // Square 10..14; depth 2.5 gives copies at 2.5, 1.5, 0.5 with alphas 102, 204, 255.
    // Row 13 is covered vertically by every copy, so columns show the horizontal overlap.
    struct Case
    {
        bool fade;
        int x16, x15, x14, x11;
    };
    const Case cases[] = {{true, 51, 163, 240, 255}, {false, 128, 255, 255, 255}};
    for (const Case &c : cases) {
        const auto square = Square(10, 10, 4);
        auto bitmap = Painted(24, 24, [&](TGPGraphics &g) {
            DrawExtrusion(&g, square.get(), Black, 2.5f, c.fade, sdBottomRight);
        });
        ExpectAlphas(*bitmap, {{16, 13, c.x16}, {15, 13, c.x15}, {14, 13, c.x14}, {11, 13, c.x11}, {17, 13, 0},
                               {9, 13, 0}},
                     c.fade ? "faded" : "solid");
    }
}

TEST(GdiPEffects, ExtrusionLiesInItsDirection)
{
    struct Case
    {
        TGPShadowDirection direction;
        INT x, y;
    };
    // Depth 3 from square 10..14: the farthest copy reaches 3 pixels beyond one corner.
    const Case cases[] = {{sdBottomRight, 16, 16}, {sdBottomLeft, 7, 16}, {sdTopLeft, 7, 7}, {sdTopRight, 16, 7}};
    for (const Case &c : cases) {
        const auto square = Square(10, 10, 4);
        auto bitmap = Painted(24, 24, [&](TGPGraphics &g) {
            DrawExtrusion(&g, square.get(), Black, 3, false, c.direction);
        });
        EXPECT_EQ(AlphaAt(*bitmap, c.x, c.y), 255) << int(c.direction);
        EXPECT_EQ(AlphaAt(*bitmap, 23 - c.x, 23 - c.y), 0) << int(c.direction);
    }
}

TEST(GdiPEffects, ExtrusionWithoutUsableDepthEndsAndDrawsAtMostOneCopy)
{
    struct Case
    {
        float depth;
        int x12, x14;
    };
    // Below 1 the alpha step would exceed a byte; the one copy is opaque.
    const Case cases[] = {{0, 0, 0}, {-1, 0, 0}, {NaN, 0, 0}, {0.5f, 255, 128}, {1e30f, 0, 0}};
    for (const Case &c : cases) {
        const auto square = Square(10, 10, 4);
        auto bitmap = Painted(24, 24, [&](TGPGraphics &g) {
            DrawExtrusion(&g, square.get(), Black, c.depth, true, sdBottomRight);
        });
        ExpectAlphas(*bitmap, {{12, 12, c.x12}, {14, 12, c.x14}}, "depth " + std::to_string(c.depth));
    }
}

TEST(GdiPEffects, DoubleOutlineSurroundsThePath)
{
    const auto square = Square(6, 6, 8);
    auto bitmap = Painted(20, 20, [&](TGPGraphics &g) {
        DrawDoubleOutline(&g, square.get(), Red, Blue, 1, 1, true);
    });
    // Inner ring 1 pixel either side of the edge at x = 6, outer ring one further.
    const struct
    {
        INT x;
        ARGB color;
    } probes[] = {{3, Clear}, {4, Blue}, {5, Red}, {6, Red}, {7, Blue}, {9, Clear}, {12, Blue}, {13, Red},
                  {14, Red},  {15, Blue}, {16, Clear}};
    for (const auto &p : probes)
        EXPECT_TRUE(SameColor(PixelAt(*bitmap, p.x, 10), p.color, 12))
            << p.x << ": " << std::hex << PixelAt(*bitmap, p.x, 10);
}

TEST(GdiPEffects, MultiOutlineWithFullShareDrawsOnlyTheCore)
{
    struct Case
    {
        float share;
        int centre, row12, row13;
    };
    // Width 2: share 1 strokes 4 wide (8.5..12.5); share 0.5 adds a halo of alpha 255 that
    // is as wide as the core, so nothing reaches row 13 either way. A share that is not a
    // number draws nothing.
    const Case cases[] = {{1, 255, 128, 0}, {0.5f, 255, 0, 0}, {NaN, 0, 0, 0}};
    for (const Case &c : cases) {
        const auto line = RowLine();
        auto bitmap = Painted(30, 20, [&](TGPGraphics &g) {
            DrawMultiOutline(&g, line.get(), Black, 2, c.share, true);
        });
        ExpectAlphas(*bitmap, {{15, 10, c.centre}, {15, 12, c.row12}, {15, 13, c.row13}}, "share");
    }
}

TEST(GdiPEffects, MultiOutlineHaloWidensBeyondThePen)
{
    const auto line = RowLine();
    // Pen 2 wide (9.5..11.5); halo strokes of alpha 127 at widths 2 and 4, the wider half
    // covering row 12.
    auto bitmap = Painted(30, 20, [&](TGPGraphics &g) {
        DrawMultiOutline(&g, line.get(), Black, 0xFE000000, 2, 2, true);
    });
    ExpectAlphas(*bitmap, {{15, 10, 255}, {15, 12, 63}, {15, 13, 0}}, "halo");
}

TEST(GdiPEffects, OuterSubpathsDropHolesAndFillWidenedPathFillsThem)
{
    auto ring = std::make_unique<TGPGraphicsPath>();
    ring->AddRectangle(TGPRectF{2, 2, 16, 16});
    ring->AddRectangle(TGPRectF{6, 6, 8, 8});
    auto bitmap = std::make_unique<TGPBitmap>(20, 20, PixelFormat32bppARGB);
    TGPGraphics graphics(bitmap.get());

    TGPGraphicsPath outer;
    OuterSubpaths(&graphics, ring.get(), &outer);
    EXPECT_EQ(outer.GetPointCount(), 4);
    TGPRectF bounds;
    outer.GetBounds(bounds);
    EXPECT_NEAR(bounds.X, 2, 1e-4);
    EXPECT_NEAR(bounds.Width, 16, 1e-4);

    for (bool outerOnly : {false, true}) {
        auto painted = Painted(20, 20, [&](TGPGraphics &g) {
            FillWidenedPath(&g, ring.get(), Black, 2, true, outerOnly);
        });
        ExpectAlphas(*painted, {{10, 10, outerOnly ? 255 : 0}, {3, 10, 255}, {1, 10, 255}, {0, 10, 0}},
                     outerOnly ? "outer only" : "with hole");
    }
}

TEST(GdiPEffects, HardShadowLiesOffsetAndLeavesTheObjectFree)
{
    struct Case
    {
        TGPShadowDirection direction;
        INT x, y;
    };
    // Square 8..16 with distance 4: the shadow's far corner region in each direction.
    const Case cases[] = {{sdBottomRight, 18, 18}, {sdBottomLeft, 5, 18}, {sdTopLeft, 5, 5}, {sdTopRight, 18, 5}};
    for (const Case &c : cases) {
        const auto square = Square(8, 8, 8);
        auto bitmap = Painted(24, 24, [&](TGPGraphics &g) {
            DrawRotatedShadow(&g, square.get(), Black, 0, 4, c.direction, false);
            // The exclusion must not outlive the call.
            GPBrush()->SetColor(Red);
            g.FillRectangle(GPBrush(), 0.0f, 0.0f, 2.0f, 2.0f);
            g.FillRectangle(GPBrush(), 11.0f, 11.0f, 1.0f, 1.0f);
        });
        EXPECT_EQ(AlphaAt(*bitmap, c.x, c.y), 255) << int(c.direction);
        EXPECT_EQ(AlphaAt(*bitmap, 23 - c.x, 23 - c.y), 0) << int(c.direction);
        EXPECT_EQ(AlphaAt(*bitmap, 10, 13), 0) << "object area " << int(c.direction);
        EXPECT_TRUE(SameColor(PixelAt(*bitmap, 11, 11), Red, 2)) << int(c.direction);
        EXPECT_TRUE(SameColor(PixelAt(*bitmap, 1, 1), Red, 2)) << int(c.direction);
    }
}

TEST(GdiPEffects, SoftShadowFadesInItsOwnColour)
{
    const auto square = Square(8, 8, 20);
    auto bitmap = Painted(60, 60, [&](TGPGraphics &g) {
        DrawRotatedShadow(&g, square.get(), Red, 0, 6, sdBottomRight, true);
    });
    // Shadow square 14..34, blurred: dense in the middle, no dark fringe, nothing far away,
    // and the object's own area stays free.
    const ARGB core = PixelAt(*bitmap, 30, 30);
    EXPECT_GT(int(core >> 24), 60);
    EXPECT_TRUE(SameColor(core | 0xFF000000, Red, 12)) << std::hex << core;
    const ARGB fringe = PixelAt(*bitmap, 36, 30);
    if ((fringe >> 24) > 20) {
        EXPECT_TRUE(SameColor(fringe | 0xFF000000, Red, 24)) << std::hex << fringe;
    }
    EXPECT_EQ(AlphaAt(*bitmap, 58, 2), 0);
    EXPECT_EQ(AlphaAt(*bitmap, 20, 20), 0);
}

TEST(GdiPEffects, SoftShadowOfHugeDistanceUsesABoundedBitmap)
{
    const auto square = Square(8, 8, 8);
    auto bitmap = Painted(24, 24, [&](TGPGraphics &g) {
        DrawRotatedShadow(&g, square.get(), Black, 0, 1e6f, sdBottomRight, true);
    });
    EXPECT_EQ(AlphaAt(*bitmap, 12, 12), 0);
}

TEST(GdiPEffects, OffsetCopiesFadeTowardsTheFarthest)
{
    struct Case
    {
        bool soft;
        float dx, dy;
        int atOne, atFar;
    };
    // Square 4..8. Soft 4/1: n = 1, one copy at (4, 1) alpha 96. Soft 3/3: copies at 3, 2 and 1
    // with alphas 32, 64, 96; pixel 5 is covered only by the copy at 1, pixel 10 only by the
    // copy at 3.
    const Case cases[] = {{true, 4, 1, 0, 96}, {false, 4, 1, 0, 96}, {true, 3, 3, 96, 32}, {true, 0, 5, 0, 0}};
    for (const Case &c : cases) {
        const auto square = Square(4, 4, 4);
        auto bitmap = Painted(16, 16, [&](TGPGraphics &g) {
            FillOffsetCopies(&g, square.get(), c.soft, c.dx, c.dy, Black);
        });
        ExpectAlphas(*bitmap, {{5, 5, c.atOne}, {int(4 + 3 + c.dx), int(4 + 3 + c.dy), c.atFar}},
                     "offset " + std::to_string(c.dx) + "," + std::to_string(c.dy), 3);
    }
    const auto square = Square(4, 4, 4);
    auto unusable = Painted(16, 16, [&](TGPGraphics &g) { FillOffsetCopies(&g, square.get(), true, NaN, 5, Black); });
    for (INT y = 0; y < 16; y += 3)
        for (INT x = 0; x < 16; x += 3)
            EXPECT_EQ(AlphaAt(*unusable, x, y), 0) << x << ',' << y;
}

TEST(GdiPEffects, TextPlateBitmapIsSizedAt300DpiAndCapped)
{
    const TGPSize plate = TextPlateBitmapSize(100, 50);
    EXPECT_EQ(plate.Width, 119);
    EXPECT_EQ(plate.Height, 60);
    for (float side : {1e7f, std::numeric_limits<float>::infinity()}) {
        const TGPSize huge = TextPlateBitmapSize(side, side / 2);
        EXPECT_LE(huge.Width, 8192);
        EXPECT_LE(int64_t(huge.Width) * huge.Height, int64_t(16) * 1024 * 1024);
        EXPECT_GE(huge.Height, 1);
    }
    const TGPSize none = TextPlateBitmapSize(0, NaN);
    EXPECT_EQ(none.Width, 1);
    EXPECT_EQ(none.Height, 1);
}

TEST(GdiPEffects, TextPlateFillsItsForm)
{
    struct Case
    {
        TGPBkgrShapeForm form;
        INT cornerX;
        int corner;
    };
    // Plate 100 x 50 centred in (10, 5, 100, 50). The hexagon (factor 0.5) and the label grow
    // 12.5 to each side, from x = -2.5, and cut their corners away; the rectangle keeps them.
    const Case cases[] = {{sfRectangle, 11, 255}, {sfHexagon, 5, 0}, {sfRoundLabel, 5, 0}};
    for (const Case &c : cases) {
        auto bitmap = Painted(130, 60, [&](TGPGraphics &g) {
            DrawTextPlate(&g, TGPRectF{10, 5, 100, 50}, TGPRectF{-50, -25, 100, 50}, Red, 0, 0, 0, c.form, 0.5f);
        });
        EXPECT_TRUE(SameColor(PixelAt(*bitmap, 60, 30), Red, 12)) << int(c.form);
        EXPECT_NEAR(AlphaAt(*bitmap, c.cornerX, 6), c.corner, 20) << int(c.form);
        EXPECT_EQ(AlphaAt(*bitmap, 30, 6), 255) << int(c.form);
        EXPECT_EQ(AlphaAt(*bitmap, 60, 2), 0) << int(c.form);
    }
}

TEST(GdiPEffects, TextPlateGradientFadesToTheEdge)
{
    auto bitmap = Painted(120, 60, [&](TGPGraphics &g) {
        DrawTextPlate(&g, TGPRectF{10, 5, 100, 50}, TGPRectF{-50, -25, 100, 50}, Red, 0, 0, 20, sfRectangle, 0);
    });
    EXPECT_NEAR(AlphaAt(*bitmap, 60, 30), 230, 14);
    EXPECT_LT(AlphaAt(*bitmap, 11, 30), 60);
}

TEST(GdiPEffects, LeafFitsItsRectangleAndTurnsAboutTheCentre)
{
    // Both sides' bulges end exactly on the rectangle's edges 4 and 16; a quarter turn about
    // (10, 10) carries that extent onto the y axis.
    TGPGraphicsPath plain, turned;
    AddLeafPath(TGPRectF{4, 2, 12, 16}, TGPPointF{10, 10}, &plain, 0);
    AddLeafPath(TGPRectF{4, 2, 12, 16}, TGPPointF{10, 10}, &turned, float(std::numbers::pi / 2));
    // Path bounds hold the Bézier control points; the curves' own extent shows once flattened.
    plain.Flatten(nullptr, 0.01f);
    turned.Flatten(nullptr, 0.01f);
    TGPRectF p, t;
    plain.GetBounds(p);
    turned.GetBounds(t);
    EXPECT_NEAR(p.X, 4, 0.3);
    EXPECT_NEAR(p.Width, 12, 0.6);
    EXPECT_NEAR(t.Y, 4, 0.3);
    EXPECT_NEAR(t.Height, 12, 0.6);
    EXPECT_NEAR(t.Width, p.Height, 0.1);
}

TEST(GdiPEffects, RoutinesLeaveTheGraphicsStateAsTheyFoundIt)
{
    const auto square = Square(4, 4, 6);
    auto bitmap = std::make_unique<TGPBitmap>(16, 16, PixelFormat32bppARGB);
    TGPGraphics g(bitmap.get());
    g.SetSmoothingMode(SmoothingModeNone);
    const std::function<void()> calls[] = {
        [&] { DrawGlow(&g, square.get(), Black, 2); },
        [&] { DrawExtrusion(&g, square.get(), Black, 2, true, sdTopLeft); },
        [&] { DrawDoubleOutline(&g, square.get(), Red, Blue, 1, 1, false); },
        [&] { DrawMultiOutline(&g, square.get(), Black, 2, 0.5f, false); },
        [&] { DrawRotatedShadow(&g, square.get(), Black, 30, 2, sdBottomLeft, true); },
    };
    for (const auto &call : calls) {
        call();
        EXPECT_EQ(g.GetSmoothingMode(), SmoothingModeNone);
        TGPMatrix m;
        g.GetTransform(&m);
        EXPECT_TRUE(m.IsIdentity());
    }
}

TEST(GdiPEffects, TextIsFilledInsideItsGlow)
{
    // A capital I of DejaVu Sans at 40 pixels: its stem is solid; the glow of width 3 shows
    // just beside the stem and nowhere far off.
    TGPFontFamily family(QString::fromLatin1(texttest::DejaVuSans.family));
    TGPRectF layout{0, 0, 40, 50};
    auto bitmap = Painted(40, 50, [&](TGPGraphics &g) {
        FillTextPath(&g, QStringLiteral("I"), &family, 0, 40, layout, nullptr, Red, Blue, 3);
    });
    TGPGraphicsPath glyph;
    glyph.AddString(QStringLiteral("I"), &family, 0, 40, layout, nullptr);
    TGPRectF stem;
    glyph.GetBounds(stem);
    ASSERT_GT(stem.Width, 3);
    const INT midX = INT(stem.X + stem.Width / 2);
    const INT midY = INT(stem.Y + stem.Height / 2);
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, midX, midY), Red, 8)) << std::hex << PixelAt(*bitmap, midX, midY);
    const ARGB beside = PixelAt(*bitmap, INT(stem.X + stem.Width) + 1, midY);
    EXPECT_GT(int(beside >> 24), 40);
    EXPECT_TRUE(SameColor(beside | 0xFF000000, Blue, 8)) << std::hex << beside;
    EXPECT_EQ(AlphaAt(*bitmap, 1, 1), 0);
}
