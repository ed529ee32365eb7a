/*
 * Checks a fill pattern of rays that leave a common centre, drawn as sectors or as bars. Record
 * tests compare hand-built bytes with what the pattern writes and reads back. Drawing tests probe
 * pixels by angle and radius around the centre, since the angles of the rays follow from their
 * number and relative width. Tests of the border geometry ask for the outline of a single ray and
 * look at its points, without painting. The place in the colour list outlasts a drawing, so tests
 * of colours use a fresh pattern or count on from the last ray.
 */
#include "PatternRays.h"

#include "PatternKindTestSupport.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PatternKindEnvironment);

constexpr const char *RayLineHex = "09 13 00 A5 FF FF 00 00 00 00 05 00 00 00 00 00 00 00 80 FF 3F 02 00";
constexpr const char *ExtHalf = "05 00 00 00 00 00 00 00 80 FE 3F";
constexpr const char *Ext0_75 = "05 00 00 00 00 00 00 00 C0 FE 3F";
// The single nearest to 0.1 has the mantissa bytes CC CC CD; they stand here low byte first with
// zeros before them. The digits of a double would fill those zeros.
constexpr const char *Ext0_1 = "05 00 00 00 00 00 CD CC CC FB 3F";

// Takes over the fill and switches off the outline of the rays, so that probes near an edge see
// only the fill or the paper. Tests of the outline must switch it on again.
std::unique_ptr<TPatternRays> PlainRays(std::unique_ptr<TPatternFill> Fill)
{
    auto rays = std::make_unique<TPatternRays>();
    rays->SetRayFill(std::move(Fill));
    rays->RayLine()->SetUsed(false);
    return rays;
}

// The probe at Radius from Center, clockwise on the screen from the x axis.
ARGB ProbeAt(TProbeCanvas &canvas, TGPPointF Center, double Degrees, double Radius)
{
    const double a = Degrees * std::numbers::pi / 180.0;
    // Screen y grows downwards, so positive angles turn clockwise: 90 degrees at radius 40 from
    // (50, 50) gives (50, 90). Rounding picks the nearest pixel, where a plain cast would lean to
    // the upper left.
    return canvas.At(static_cast<int>(std::lround(Center.X + Radius * std::cos(a))),
                     static_cast<int>(std::lround(Center.Y + Radius * std::sin(a))));
}

std::vector<TGPPointF> PointsOf(TGPGraphicsPath &path)
{
    std::vector<TGPPointF> points(static_cast<size_t>(path.GetPointCount()));
    // A path may have no points; the caller then gets an empty vector and no read takes place.
    if (!points.empty())
        path.GetPathPoints(points.data(), static_cast<INT>(points.size()));
    return points;
}

bool HasPoint(const std::vector<TGPPointF> &points, TGPPointF p)
{
    // The border points come from float arithmetic, so each coordinate may be off by up to 0.01.
    for (const TGPPointF &q : points)
        if (std::abs(q.X - p.X) < 0.01f && std::abs(q.Y - p.Y) < 0.01f)
            return true;
    return false;
}

TEST(PatternRays, RecordOfTheDefaultsIsByteExact)
{
    // Floats are written in the extended form of their single value: 0.1 keeps the single's digits.
    const QByteArray bytes = Bytes({"02 04 09", Ext0, ExtHalf, ExtHalf, "02 14", Ext10, Ext0_75, Ext0_1, Ext1,
                                    "09 08 08", DefaultFillHex, DefaultFillHex, RayLineHex, RayLineHex});
    EXPECT_EQ(Written(TPatternRays()).toHex(' '), bytes.toHex(' '));
    ExpectRoundTrip<TPatternRays>(bytes);
}

TEST(PatternRays, RecordOfVariedValuesRoundTrips)
{
    const QByteArray bytes =
        Bytes({"02 04 09", ExtHalf, Ext0, Ext1, "02 05", Ext20, Ext1, Ext0, ExtHalf, "08 09 09",
               VariedFillHex, DefaultFillHex, "08 02 00", Ext2, "02 07", RayLineHex});
    const auto rays = ExpectRoundTrip<TPatternRays>(bytes);
    ASSERT_TRUE(rays);
    EXPECT_EQ(rays->Rays(), 5);
    // The Booleans 08 09 09 are read in this order: automatic length off, peaked on, bars on.
    EXPECT_FALSE(rays->RayAutoLen());
    EXPECT_TRUE(rays->RayPeaked());
    EXPECT_TRUE(rays->RayAsLine());
    EXPECT_EQ(Written(*rays->Clone()), bytes);
}

TEST(PatternRays, FromACornerLongRaysReachTheOppositeCorner)
{
    auto rays = PlainRays(ListFill({Red}));
    rays->SetCenterH(0);
    rays->SetCenterV(0);
    TProbeCanvas canvas(100, 60);
    // Twenty rays stand 18 degrees apart and fill 0.75 of that, 13.5 degrees, so ray 2 covers 36
    // plus or minus 6.75.
    rays->Draw(canvas.Graphics.get(), canvas.Rect());
    // The far corner lies at 31 degrees, inside ray 2 (29.25 to 42.75 degrees).
    EXPECT_EQ(Channel(canvas.At(97, 57)), 'r');
    // The same rays at a fixed length stop halfway across the short side.
    auto fixed = PlainRays(ListFill({Red}));
    fixed->SetCenterH(0);
    fixed->SetCenterV(0);
    fixed->SetRayAutoLen(false);
    TProbeCanvas other(100, 60);
    fixed->Draw(other.Graphics.get(), other.Rect());
    EXPECT_EQ(Channel(other.At(97, 57)), 'w');
    // This point is 23.3 from the corner at 31 degrees, inside the fixed length of 30; (97, 57) is
    // 112 away.
    EXPECT_EQ(Channel(other.At(20, 12)), 'r');
}

TEST(PatternRays, FullRelativeWidthLeavesNoGap)
{
    const TGPPointF center{50, 50};
    for (float width : {1.0f, 0.5f}) {
        auto rays = PlainRays(ListFill({Red}));
        rays->SetRayRelWidth(width);
        TProbeCanvas canvas(100, 100);
        rays->Draw(canvas.Graphics.get(), canvas.Rect());
        // Halfway between rays 0 and 1.
        const char boundary = Channel(ProbeAt(canvas, center, 9, 40));
        EXPECT_EQ(boundary, width == 1.0f ? 'r' : 'w') << width;
        EXPECT_EQ(Channel(ProbeAt(canvas, center, 18, 40)), 'r');
    }
}

TEST(PatternRays, BarsHaveNoOutline)
{
    auto rays = PlainRays(ListFill({Red}));
    rays->SetRayAsLine(true);
    rays->RayLine()->SetUsed(true);
    rays->RayLine()->SetColor(Black);
    rays->RayLine()->SetWidth(3);
    TProbeCanvas canvas(100, 100);
    rays->Draw(canvas.Graphics.get(), canvas.Rect());
    // Ray 0 runs right from the centre, 10 wide.
    EXPECT_EQ(Channel(canvas.At(80, 50)), 'r');
    // The bar's edges lie at 45 and 55, where a black line of 3 would pull red far below 200. Red,
    // white and their blends all keep it high, so smoothed edges pass.
    for (int y : {44, 45, 55, 56})
        EXPECT_GT((canvas.At(80, y) >> 16) & 0xFF, 200u) << y;
}

TEST(PatternRays, SectorsGetTheirOutline)
{
    auto rays = PlainRays(ListFill({Red}));
    rays->RayLine()->SetUsed(true);
    rays->RayLine()->SetColor(Black);
    rays->RayLine()->SetWidth(3);
    // A fixed length keeps the sector inside the canvas; its side edge is half of 13.5 degrees
    // away from the axis.
    rays->SetRayAutoLen(false);
    TProbeCanvas canvas(100, 100);
    rays->Draw(canvas.Graphics.get(), canvas.Rect());
    // The edge of ray 0 at -6.75 degrees.
    const TGPPointF center{50, 50};
    EXPECT_EQ(Channel(ProbeAt(canvas, center, -6.75, 30)), 'k');
}

TEST(PatternRays, ColourCycleCarriesIntoTheNextDrawing)
{
    auto rays = PlainRays(ListFill({Red, Green, Blue}));
    TProbeCanvas canvas(100, 100);
    const TGPPointF center{50, 50};
    rays->Draw(canvas.Graphics.get(), canvas.Rect());
    EXPECT_EQ(Channel(ProbeAt(canvas, center, 0, 35)), 'r');
    EXPECT_EQ(Channel(ProbeAt(canvas, center, 19 * 18, 35)), 'g'); // ray 19 took colour 1
    // Twenty rays use up six rounds of three colours and two more, so the next drawing goes on
    // with colour 20 mod 3 = 2, blue. It paints over the first one on the same canvas.
    rays->Draw(canvas.Graphics.get(), canvas.Rect());
    EXPECT_EQ(Channel(ProbeAt(canvas, center, 0, 35)), 'b');
}

TEST(PatternRays, OutlineOfARayOverAShortSidePassesBothCorners)
{
    // A strip 200 x 10 with the centre near its right end: ray 0 spans 81 degrees and leaves
    // through the top and the bottom.
    TPatternRays rays;
    // Four rays stand 90 degrees apart, and 0.9 of that is 81. The centre is (190, 5), so the
    // right-hand corners lie at 26.6 degrees, inside the half width of 40.5. Joining the exits on
    // top and bottom directly would cut both corners off.
    rays.SetRays(4);
    rays.SetRayRelWidth(0.9f);
    rays.SetCenterH(0.95f);
    TGPGraphicsPath path(FillModeAlternate);
    rays.AddRayOutline(TGPRectF{0, 0, 200, 10}, 0, &path);
    const auto points = PointsOf(path);
    EXPECT_TRUE(HasPoint(points, {200, 0}));
    EXPECT_TRUE(HasPoint(points, {200, 10}));
}

TEST(PatternRays, BorderPointsStayFiniteForACentreOnTheBorderOrOutside)
{
    struct Case
    {
        float H, V;
    };
    // A centre on the border has distance zero to a side, and a ray along an axis has a direction
    // component at or near zero; dividing one by the other could give NaN or infinity. The fourth
    // case lies outside the rectangle.
    for (const Case &c : {Case{0, 0}, Case{0, 0.5f}, Case{1, 1}, Case{1.5f, -2}, Case{0.5f, 0.5f}}) {
        for (bool peaked : {false, true}) {
            TPatternRays rays;
            rays.SetCenterH(c.H);
            rays.SetCenterV(c.V);
            rays.SetRays(4); // rays along the axes
            rays.SetRayPeaked(peaked);
            for (int k = 0; k < 4; ++k) {
                TGPGraphicsPath path(FillModeAlternate);
                rays.AddRayOutline(TGPRectF{0, 0, 100, 50}, k, &path);
                // An outline without points passes too. The drawing after the loop has no
                // expectation and only has to return.
                for (const TGPPointF &p : PointsOf(path))
                    EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y))
                        << c.H << "," << c.V << " ray " << k;
            }
            TProbeCanvas canvas(100, 50);
            rays.Draw(canvas.Graphics.get(), canvas.Rect());
        }
    }
}

TEST(PatternRays, DamagedCountsDrawNothing)
{
    // Zero would divide the circle by nothing, and 10001 shows that there is an upper limit as
    // well, though not where it lies.
    for (int32_t count : {0, -20, 10001}) {
        auto rays = PlainRays(ListFill({Red}));
        rays->SetRays(count);
        TProbeCanvas canvas(100, 100);
        rays->Draw(canvas.Graphics.get(), canvas.Rect());
        TFillBlending black(bfColor1, Black, Black);
        rays->Draw(canvas.Graphics.get(), canvas.Rect(), &black);
        EXPECT_EQ(Channel(canvas.At(80, 50)), 'w') << count;
    }
}

TEST(PatternRays, FilledFormPaintsTheRays)
{
    auto rays = PlainRays(ListFill({Red}));
    rays->SetInnerSize(0.2f);
    TFillBlending black(bfColor1, Black, Black);
    TProbeCanvas canvas(100, 100);
    rays->Draw(canvas.Graphics.get(), canvas.Rect(), &black);
    EXPECT_EQ(Channel(canvas.At(80, 50)), 'k');
    EXPECT_EQ(Channel(canvas.At(50, 50)), 'k'); // the inner circle
    // Ray 0 ends at 6.75 degrees and ray 1 starts at 11.25, so 9 is in the gap, which the passed
    // fill must leave alone.
    EXPECT_EQ(Channel(ProbeAt(canvas, {50, 50}, 9, 40)), 'w');
}

} // namespace
