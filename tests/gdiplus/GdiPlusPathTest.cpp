/*
 * Builds paths through the flat GDI+ calls and compares the stored points and type bytes with
 * known figures. A typical test creates a path with NewPath, adds segments, and copies the result
 * out with Read, which leaves the path unchanged, so it can be read again after a further step.
 * Expected types are written as rows of one-letter constants, with flags joined to the segment
 * type by a bitwise or. The order of the adding calls is part of what is tested, because an open
 * figure is continued by the next segment.
 */
#include "GdiPlusFlat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

namespace {

struct PathDeleter
{
    void operator()(GpPath *p) const { GdipDeletePath(p); }
};
using PathPtr = std::unique_ptr<GpPath, PathDeleter>;

// The expectation only records a failure and goes on, so a failed create returns an empty pointer
// and the calls after it receive null.
PathPtr NewPath(GpFillMode mode = FillModeAlternate)
{
    GpPath *p = nullptr;
    EXPECT_EQ(GdipCreatePath(mode, &p), Ok);
    return PathPtr(p);
}

struct Data
{
    std::vector<GpPointF> points;
    std::vector<BYTE> types;
};

// Asks for the count first, because the two copying calls need buffers of that size. An empty path
// skips them and gives two empty vectors.
Data Read(GpPath *path)
{
    INT count = 0;
    EXPECT_EQ(GdipGetPointCount(path, &count), Ok);
    Data d;
    d.points.resize(size_t(count));
    d.types.resize(size_t(count));
    if (count > 0) {
        EXPECT_EQ(GdipGetPathPoints(path, d.points.data(), count), Ok);
        EXPECT_EQ(GdipGetPathTypes(path, d.types.data(), count), Ok);
    }
    return d;
}

// The default tolerance allows for single-precision arithmetic; tests against a rounded table pass
// a wider one.
void ExpectPoint(const GpPointF &p, REAL x, REAL y, double tolerance = 1e-3)
{
    EXPECT_NEAR(p.X, x, tolerance);
    EXPECT_NEAR(p.Y, y, tolerance);
}

constexpr BYTE S = PathPointTypeStart;
constexpr BYTE L = PathPointTypeLine;
constexpr BYTE B = PathPointTypeBezier;
constexpr BYTE C = PathPointTypeCloseSubpath;
constexpr BYTE M = PathPointTypePathMarker;

} // namespace

// Segments added to an open figure join its last point with a line; closed shapes and
// StartFigure begin new figures.
TEST(GdiPlusPath, FiguresAndTypeBytes)
{
    PathPtr path = NewPath();
    GdipAddPathLine(path.get(), 0, 0, 10, 0);
    GdipAddPathLine(path.get(), 10, 0, 10, 10); // continues at the same point
    // The curve starts at (20, 10) and the figure ends at (10, 10), so a joining line to (20, 10)
    // is stored first. That is point 3, with type L, before the three Bézier points.
    GdipAddPathBezier(path.get(), 20, 10, 25, 15, 30, 15, 35, 10);
    GdipClosePathFigure(path.get());
    // Closing has ended the figure, so this line gets a start point of its own without a call to
    // GdipStartPathFigure.
    GdipAddPathLine(path.get(), 50, 50, 60, 50);
    GdipStartPathFigure(path.get());
    GdipAddPathLine(path.get(), 70, 70, 80, 70);
    GdipAddPathRectangle(path.get(), 0, 0, 5, 5);

    const Data d = Read(path.get());
    // Four figures make 15 points: 0 to 6 closed by the curve, 7 and 8, 9 and 10, then the
    // rectangle at 11 to 14. The close flag sits on the last point of a figure, and the rectangle
    // does not repeat its first corner.
    const std::vector<BYTE> expected = {S, L, L, L, B, B, B | C, S, L, S, L, S, L, L, L | C};
    EXPECT_EQ(d.types, expected);
    ExpectPoint(d.points[3], 20, 10);
    ExpectPoint(d.points[14], 0, 5);
}

TEST(GdiPlusPath, ArcsFollowRayAnglesClockwise)
{
    struct Case
    {
        GpRectF box;
        REAL start, sweep;
        GpPointF first, last;
    };
    // For the ellipse with radii 100 and 50, the 45° ray meets the curve at an offset (t, t) with
    // t²/100² + t²/50² = 1, so t = 50 / √1.25 = 44.72. The arc runs from (144.72, 94.72) to
    // (55.28, 94.72). Angles grow clockwise because y points down.
    const Case cases[] = {
        // quarter arc of the circle of radius 10 around (50, 50)
        {{40, 40, 20, 20}, 0, 90, {60, 50}, {50, 60}},
        {{40, 40, 20, 20}, 180, -90, {40, 50}, {50, 60}},
        // on an ellipse the angle is that of the ray from the centre
        {{0, 0, 200, 100},
         45,
         90,
         {50 + 50.0f / std::sqrt(1.25f) + 50, 50 + 50.0f / std::sqrt(1.25f)},
         {50 - 50.0f / std::sqrt(1.25f) + 50, 50 + 50.0f / std::sqrt(1.25f)}},
        // more than a turn is one turn
        {{0, 0, 20, 20}, 90, 720, {10, 20}, {10, 20}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "/" << c.sweep);
        PathPtr path = NewPath();
        ASSERT_EQ(GdipAddPathArc(path.get(), c.box.X, c.box.Y, c.box.Width, c.box.Height, c.start, c.sweep),
                  Ok);
        const Data d = Read(path.get());
        ASSERT_GE(d.points.size(), 4u);
        // An arc is one start point followed by three points for each Bézier, so the count less
        // one divides by 3.
        EXPECT_EQ((d.points.size() - 1) % 3, 0u);
        ExpectPoint(d.points.front(), c.first.X, c.first.Y);
        ExpectPoint(d.points.back(), c.last.X, c.last.Y);
    }
}

// GDI+'s figures for arcs of the ellipse in (100, 100, 500, 700): the Béziers span
// quarter turns of the ellipse's parameter from the start; a whole turn closes the figure
// and an arc without sweep adds nothing.
TEST(GdiPlusPath, ArcsTakeTheControlPointsOfGdiPlus)
{
    struct Arc
    {
        REAL start, sweep;
    };
    // The sweeps give 4, 7, 7, 7, 13 and 0 points, 38 in all. The -400 is cut to one full turn,
    // which is four quarters.
    const Arc arcs[] = {{0, 90}, {0, 100}, {-80, 100}, {80, -100}, {50, -400}, {50, 0}};
    struct Expected
    {
        REAL x, y;
        BYTE type;
    };
    // The angles are rays, but the pieces are quarters of the parameter. The arc from -80° starts
    // at (409.9, 110.2), an offset of (59.9, -339.8) or (0.24, -0.97) in radii; a quarter on, that
    // is (0.97, 0.24), the point (592.7, 533.9).
    const Expected expected[] = {
        {600.0, 450.0, S}, {600.0, 643.3, B}, {488.1, 800.0, B}, {350.0, 800.0, B},
        {600.0, 450.0, L}, {600.0, 643.3, B}, {488.1, 800.0, B}, {350.0, 800.0, B},
        {329.8, 800.0, B}, {309.7, 796.6, B}, {290.1, 789.8, B},
        {409.9, 110.2, L}, {544.0, 156.5, B}, {625.8, 346.2, B}, {592.7, 533.9, B},
        {592.5, 535.3, B}, {592.2, 536.7, B}, {592.0, 538.1, B},
        {409.9, 789.8, L}, {544.0, 743.5, B}, {625.8, 553.8, B}, {592.7, 366.1, B},
        {592.5, 364.7, B}, {592.2, 363.3, B}, {592.0, 361.9, B},
        {540.4, 676.9, L}, {629.9, 529.7, B}, {617.2, 308.8, B}, {512.1, 183.5, B},
        {406.9, 58.2, B},  {249.1, 75.9, B},  {159.6, 223.1, B}, {70.1, 370.3, B},
        {82.8, 591.2, B},  {187.9, 716.5, B}, {293.1, 841.8, B}, {450.9, 824.1, B},
        {540.4, 676.9, B | C},
    };
    // The arcs share one path, so each one after the first is joined to the end of the one before
    // and starts with type L instead of S.
    PathPtr path = NewPath();
    for (const Arc &a : arcs)
        ASSERT_EQ(GdipAddPathArc(path.get(), 100, 100, 500, 700, a.start, a.sweep), Ok);
    const Data d = Read(path.get());
    ASSERT_EQ(d.points.size(), std::size(expected));
    for (size_t i = 0; i < d.points.size(); ++i) {
        SCOPED_TRACE(i);
        // The table has one decimal, so its values may be 0.05 off by rounding alone.
        ExpectPoint(d.points[i], expected[i].x, expected[i].y, 0.06);
        EXPECT_EQ(d.types[i], expected[i].type);
    }

    // Without sweep not even the start point is added.
    PathPtr none = NewPath();
    ASSERT_EQ(GdipAddPathArc(none.get(), 100, 100, 500, 700, 30, 0), Ok);
    EXPECT_TRUE(Read(none.get()).points.empty());
}

TEST(GdiPlusPath, ArcsSplitIntoQuartersFromTheStartAngle)
{
    // 100° on the circle of radius 50 around (50, 50): a quarter, then the 10° left.
    PathPtr path = NewPath();
    ASSERT_EQ(GdipAddPathArc(path.get(), 0, 0, 100, 100, 0, 100), Ok);
    const Data d = Read(path.get());
    ASSERT_EQ(d.points.size(), 7u);
    // A Bézier for an arc of angle a has its control points 4/3 · tan(a / 4) radii along the
    // tangents: 90° / 4 is π/8 and 10° / 4 is π/72. Point 1 is therefore (100, 77.61) and point 4
    // is (47.09, 100).
    const double k90 = 4.0 / 3.0 * std::tan(M_PI / 8);  // 0.552285
    const double k10 = 4.0 / 3.0 * std::tan(M_PI / 72); // 0.058215
    ExpectPoint(d.points[0], 100, 50);
    ExpectPoint(d.points[1], 100, REAL(50 + 50 * k90));
    ExpectPoint(d.points[3], 50, 100);
    ExpectPoint(d.points[4], REAL(50 - 50 * k10), 100);
    ExpectPoint(d.points[6], REAL(50 + 50 * std::cos(100 * M_PI / 180)),
                REAL(50 + 50 * std::sin(100 * M_PI / 180)));

    // Backwards the same way: -200° is two quarters and 20°.
    PathPtr back = NewPath();
    ASSERT_EQ(GdipAddPathArc(back.get(), 0, 0, 100, 100, 0, -200), Ok);
    const Data b = Read(back.get());
    // Three pieces of three points and the start make 10; points 3 and 6 end the quarters at -90°
    // and -180°.
    ASSERT_EQ(b.points.size(), 10u);
    ExpectPoint(b.points[3], 50, 0);
    ExpectPoint(b.points[6], 0, 50);

    // A pie takes the same pieces after its centre.
    PathPtr pie = NewPath();
    ASSERT_EQ(GdipAddPathPie(pie.get(), 0, 0, 100, 100, 30, 100), Ok);
    const Data p = Read(pie.get());
    ASSERT_EQ(p.points.size(), 8u);
    // Point 0 is the centre and point 1 the start of the arc at 30°, so the first quarter ends at
    // point 4, at 120°.
    ExpectPoint(p.points[4], REAL(50 + 50 * std::cos(120 * M_PI / 180)),
                REAL(50 + 50 * std::sin(120 * M_PI / 180)));
}

TEST(GdiPlusPath, ArcsPiesAndRectanglesWithoutArea)
{
    PathPtr path = NewPath();
    const GpRectF boxes[] = {{0, 0, 0, 10}, {0, 0, 10, 0}, {0, 0, -10, 10}, {0, 0, 10, -1}};
    for (const GpRectF &r : boxes) {
        EXPECT_EQ(GdipAddPathArc(path.get(), r.X, r.Y, r.Width, r.Height, 0, 90), InvalidParameter);
        EXPECT_EQ(GdipAddPathPie(path.get(), r.X, r.Y, r.Width, r.Height, 0, 90), InvalidParameter);
        EXPECT_EQ(GdipAddPathArcI(path.get(), INT(r.X), INT(r.Y), INT(r.Width), INT(r.Height), 0, 90),
                  InvalidParameter);
        // A rectangle without area is no error, unlike the arc and the pie: it returns Ok and adds
        // nothing, which the empty path at the end confirms.
        EXPECT_EQ(GdipAddPathRectangle(path.get(), r.X, r.Y, r.Width, r.Height), Ok);
    }
    EXPECT_TRUE(Read(path.get()).points.empty());
}

TEST(GdiPlusPath, CreateFromDataDropsWhatBeginsNoWholeSegment)
{
    // Eight points serve the longest case; shorter cases use the first ones, as the count passed
    // is that of their type bytes.
    const GpPointF pts[8] = {{0, 0}, {10, 0}, {10, 10}, {20, 10}, {30, 0}, {40, 0}, {50, 0}, {60, 0}};
    struct Case
    {
        std::vector<BYTE> types;
        size_t kept;
    };
    const Case cases[] = {
        {{S, L, L, S}, 3},          // a start point alone at the end
        {{S, L, B, B, B, B, B}, 5}, // a triple and two points of the next
        {{S, B, B, L, L}, 0},       // a Bézier cut short by a line, leaving the start alone
        {{S, L, S, L, S, B, B, B}, 8},
    };
    for (const Case &c : cases) {
        GpPath *raw = nullptr;
        ASSERT_EQ(GdipCreatePath2(pts, c.types.data(), INT(c.types.size()), FillModeAlternate, &raw), Ok);
        PathPtr path(raw);
        const Data d = Read(path.get());
        EXPECT_EQ(d.points.size(), c.kept) << c.types.size();
    }
    // Starts as a non-null value so that the check below proves the failing call has written null
    // to it.
    GpPath *none = reinterpret_cast<GpPath *>(1);
    EXPECT_EQ(GdipCreatePath2(pts, cases[0].types.data(), 0, FillModeAlternate, &none), OutOfMemory);
    EXPECT_EQ(none, nullptr);
}

TEST(GdiPlusPath, EllipseStaysOnTheCurve)
{
    PathPtr path = NewPath();
    GdipAddPathEllipse(path.get(), 0, 0, 200, 100);
    const Data d = Read(path.get());
    ASSERT_EQ(d.points.size(), 13u);
    EXPECT_EQ(d.types.back(), B | C);
    GpMatrix *none = nullptr;
    GdipFlattenPath(path.get(), none, 0.05f);
    for (const GpPointF &p : Read(path.get()).points) {
        // Dividing by the radii 100 and 50 turns the ellipse into a unit circle, so a point on the
        // curve has r = 1. A flatness of 0.05 is at most 0.05 / 50 = 0.001 in this measure, within
        // the tolerance.
        const double r = std::hypot((p.X - 100) / 100.0, (p.Y - 50) / 50.0);
        EXPECT_NEAR(r, 1.0, 2e-3);
    }
}

TEST(GdiPlusPath, CurvesPassThroughTheirPoints)
{
    const GpPointF pts[4] = {{0, 0}, {10, 10}, {20, 0}, {30, 10}};
    struct Case
    {
        const char *name;
        // Lambdas without captures convert to this pointer type, which gives calls with different
        // parameters one signature.
        Status (*add)(GpPath *, const GpPointF *);
        size_t points;
        BYTE lastType;
    };
    // Four points have three segments between them, so an open curve stores 1 + 3 · 3 = 10 points.
    // One segment alone stores 4, and closing the curve adds a fourth segment for 13.
    const Case cases[] = {
        {"open", [](GpPath *p, const GpPointF *q) { return GdipAddPathCurve(p, q, 4); }, 10, B},
        {"tension 0", [](GpPath *p, const GpPointF *q) { return GdipAddPathCurve2(p, q, 4, 0.0f); }, 10, B},
        {"segment 1", [](GpPath *p, const GpPointF *q) { return GdipAddPathCurve3(p, q, 4, 1, 1, 0.5f); }, 4,
         B},
        {"closed", [](GpPath *p, const GpPointF *q) { return GdipAddPathClosedCurve(p, q, 4); }, 13, B | C},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PathPtr path = NewPath();
        ASSERT_EQ(c.add(path.get(), pts), Ok);
        const Data d = Read(path.get());
        ASSERT_EQ(d.points.size(), c.points);
        EXPECT_EQ(d.types.back(), c.lastType);
        // every third point is a point of the curve
        for (size_t i = 0; i < d.points.size(); i += 3) {
            bool found = false;
            for (const GpPointF &q : pts)
                found =
                    found || (std::fabs(q.X - d.points[i].X) < 1e-4 && std::fabs(q.Y - d.points[i].Y) < 1e-4);
            EXPECT_TRUE(found) << i;
        }
    }
    // Tension 0 puts the control points on the chord ends: straight segments.
    PathPtr straight = NewPath();
    GdipAddPathCurve2(straight.get(), pts, 4, 0.0f);
    const Data d = Read(straight.get());
    ExpectPoint(d.points[1], 0, 0);
    ExpectPoint(d.points[2], 10, 10);
    // Default tension: Catmull-Rom tangent at the inner point (20 - 0) / 6 from (10, 10).
    PathPtr round = NewPath();
    GdipAddPathCurve(round.get(), pts, 4);
    // Point 3 is the inner point (10, 10), and point 4 is the control point leaving it. Its
    // neighbours are (0, 0) and (20, 0), so the tangent is level and the point is (13.33, 10).
    ExpectPoint(Read(round.get()).points[4], 10 + 20.0f / 6.0f, 10);
    // Two segments from point 2 would need points 2, 3 and 4, but the last index is 3.
    EXPECT_EQ(GdipAddPathCurve3(round.get(), pts, 4, 2, 2, 0.5f), InvalidParameter);
}

TEST(GdiPlusPath, PiePolygonAndRejectedCounts)
{
    PathPtr path = NewPath();
    ASSERT_EQ(GdipAddPathPie(path.get(), 0, 0, 20, 20, 0, 90), Ok);
    Data d = Read(path.get());
    ExpectPoint(d.points[0], 10, 10);
    EXPECT_EQ(d.types[1], L);
    // The pie starts at its centre and goes by a line to the start of the arc; the close flag on
    // the last point stands for the way back.
    ExpectPoint(d.points[1], 20, 10);
    EXPECT_EQ(d.types.back(), B | C);

    const GpPointF two[2] = {{0, 0}, {1, 1}};
    // A polygon needs three points, a run of Béziers needs 1 + 3n, and a run of lines needs at
    // least one; a null path is refused as well.
    EXPECT_EQ(GdipAddPathPolygon(path.get(), two, 2), InvalidParameter);
    EXPECT_EQ(GdipAddPathBeziers(path.get(), two, 2), InvalidParameter);
    EXPECT_EQ(GdipAddPathLine2(path.get(), two, 0), InvalidParameter);
    EXPECT_EQ(GdipAddPathLine(nullptr, 0, 0, 1, 1), InvalidParameter);
}

TEST(GdiPlusPath, AddPathConnectsOnlyOpenFigures)
{
    struct Case
    {
        const char *name;
        bool closeFirst;
        BOOL connect;
        std::vector<BYTE> types;
    };
    // Connecting turns the added start point into a line point. After a closed figure there is
    // nothing to connect to, so the start type stays although connect is 1.
    const Case cases[] = {
        {"connected", false, 1, {S, L, L, L}},
        {"separate", false, 0, {S, L, S, L}},
        {"after a closed figure", true, 1, {S, L | C, S, L}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PathPtr path = NewPath();
        GdipAddPathLine(path.get(), 0, 0, 10, 0);
        if (c.closeFirst)
            GdipClosePathFigure(path.get());
        PathPtr adding = NewPath();
        GdipAddPathLine(adding.get(), 20, 0, 30, 0);
        ASSERT_EQ(GdipAddPathPath(path.get(), adding.get(), c.connect), Ok);
        EXPECT_EQ(Read(path.get()).types, c.types);
        EXPECT_EQ(Read(adding.get()).points.size(), 2u) << "the added path is not changed";
    }
}

TEST(GdiPlusPath, ReverseKeepsFiguresAndCloseMarks)
{
    PathPtr path = NewPath();
    GdipAddPathLine(path.get(), 0, 0, 10, 0);
    GdipAddPathBezier(path.get(), 10, 0, 11, 1, 12, 2, 13, 3);
    GdipAddPathRectangle(path.get(), 100, 100, 10, 10);
    ASSERT_EQ(GdipReversePath(path.get()), Ok);
    const Data d = Read(path.get());
    // The figures change places as well as direction: the rectangle comes first and starts at its
    // last corner, (100, 110). Its close flag moves to the new last point, while the open figure
    // stays open and ends with the line.
    const std::vector<BYTE> expected = {S, L, L, L | C, S, B, B, B, L};
    EXPECT_EQ(d.types, expected);
    ExpectPoint(d.points[0], 100, 110);
    ExpectPoint(d.points[4], 13, 3);
    ExpectPoint(d.points[8], 0, 0);
}

TEST(GdiPlusPath, MarkersFillModeAndData)
{
    PathPtr path = NewPath(FillModeWinding);
    GdipAddPathLine(path.get(), 0, 0, 1, 0);
    GdipSetPathMarker(path.get());
    GdipAddPathLine(path.get(), 1, 0, 2, 0);
    // The marker belongs to the point that was last when it was set. The second line starts at
    // that same point and so adds just one more.
    EXPECT_EQ(Read(path.get()).types, (std::vector<BYTE>{S, L | M, L}));
    GpFillMode mode = FillModeAlternate;
    GdipGetPathFillMode(path.get(), &mode);
    EXPECT_EQ(mode, FillModeWinding);

    std::vector<GpPointF> pts(3);
    std::vector<BYTE> types(3);
    // The count goes in as the capacity of the two buffers and comes out as the number of points.
    // With room for 2 of the 3 points the call fails.
    GpPathData data{3, pts.data(), types.data()};
    ASSERT_EQ(GdipGetPathData(path.get(), &data), Ok);
    EXPECT_EQ(data.Count, 3);
    ExpectPoint(pts[2], 2, 0);
    GpPathData small{2, pts.data(), types.data()};
    EXPECT_EQ(GdipGetPathData(path.get(), &small), InsufficientBuffer);

    GdipClearPathMarkers(path.get());
    EXPECT_EQ(Read(path.get()).types, (std::vector<BYTE>{S, L, L}));
    GdipResetPath(path.get());
    EXPECT_TRUE(Read(path.get()).points.empty());
    GdipGetPathFillMode(path.get(), &mode);
    EXPECT_EQ(mode, FillModeWinding) << "reset keeps the fill mode";
}

TEST(GdiPlusPath, LastPointOfAnEmptyPathIsDefined)
{
    PathPtr path = NewPath();
    // Starts with values that are not in the path, so the zeros checked below must have been
    // written by the call, even though it fails.
    GpPointF last{123, 456};
    EXPECT_EQ(GdipGetPathLastPoint(path.get(), &last), InvalidParameter);
    ExpectPoint(last, 0, 0);
    GdipAddPathLine(path.get(), 1, 2, 3, 4);
    EXPECT_EQ(GdipGetPathLastPoint(path.get(), &last), Ok);
    ExpectPoint(last, 3, 4);
}

TEST(GdiPlusPath, CreateFromDataAndClone)
{
    const GpPoint pts[3] = {{0, 0}, {5, 0}, {5, 5}};
    const BYTE types[3] = {S, L, L | C};
    GpPath *raw = nullptr;
    ASSERT_EQ(GdipCreatePath2I(pts, types, 3, FillModeAlternate, &raw), Ok);
    PathPtr path(raw);
    GdipAddPathLine(path.get(), 10, 10, 20, 20); // the closed figure is not continued
    EXPECT_EQ(Read(path.get()).types, (std::vector<BYTE>{S, L, L | C, S, L}));
    ASSERT_EQ(GdipClonePath(path.get(), &raw), Ok);
    // The first path already belongs to its own smart pointer, so the raw variable could be used
    // again. Resetting that path must leave the clone's five points alone.
    PathPtr clone(raw);
    GdipResetPath(path.get());
    EXPECT_EQ(Read(clone.get()).points.size(), 5u);
}
