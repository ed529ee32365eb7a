// Ellipses told from the Bézier figures of paths.

#include "GdiPlusPathSegments.h"
#include "GdiPlusFlat.h"
#include "GdiPlusPathImpl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

struct PathDeleter
{
    void operator()(GpPath *p) const { GdipDeletePath(p); }
};
using PathPtr = std::unique_ptr<GpPath, PathDeleter>;

// The callback only borrows the path; ownership passes to the returned pointer once the figure is
// complete.
PathPtr MakePath(const std::function<void(GpPath *)> &build)
{
    GpPath *raw = nullptr;
    GdipCreatePath(FillModeAlternate, &raw);
    build(raw);
    return PathPtr(raw);
}

// Maps (x, y) to (m11·x + m21·y + dx, m12·x + m22·y + dy) in place, so m12 and m21 are the shear
// terms. The matrix is needed for this one call only.
void Transform(GpPath *path, REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy)
{
    GpMatrix *matrix = nullptr;
    GdipCreateMatrix2(m11, m12, m21, m22, dx, dy, &matrix);
    GdipTransformPath(path, matrix);
    GdipDeleteMatrix(matrix);
}

TEST(GdiPlusPathSegments, EllipseOfBeziersMapsTheUnitCircleOntoTheFigure)
{
    // Both cos 45° and sin 45°: the circle's first point is (85.36, 85.36), and the quarter after
    // it ends at (14.64, 85.36).
    const double half = std::sqrt(0.5);
    struct Case
    {
        std::string name;
        std::function<void(GpPath *)> build;
        QPointF centre, right, down; // the images of (0, 0), (1, 0) and (0, 1)
    };
    const Case cases[] = {
        {"ellipse", [](GpPath *p) { GdipAddPathEllipse(p, 10, 20, 100, 50); }, {60, 45}, {110, 45}, {60, 70}},
        {"marked ellipse",
         [](GpPath *p) {
             GdipAddPathEllipse(p, 10, 20, 100, 50);
             // Sets a flag bit in the last point's type byte, which must not hide the ellipse.
             GdipSetPathMarker(p);
         },
         {60, 45},
         {110, 45},
         {60, 70}},
        // (x, y) -> (0.8x - 0.3y + 5, 0.6x + 1.1y - 7)
        {"sheared ellipse",
         [](GpPath *p) {
             GdipAddPathEllipse(p, 10, 20, 100, 50);
             // The centre (60, 45) goes to (0.8·60 - 0.3·45 + 5, 0.6·60 + 1.1·45 - 7) = (39.5,
             // 78.5).
             Transform(p, 0.8f, 0.6f, -0.3f, 1.1f, 5, -7);
         },
         {39.5, 78.5},
         {79.5, 108.5},
         {32, 106}},
        // A whole circle from 45°: the quarters start there.
        {"circle from 45°",
         [](GpPath *p) { GdipAddPathArc(p, 0, 0, 100, 100, 45, 360); },
         {50, 50},
         {50 + 50 * half, 50 + 50 * half},
         {50 - 50 * half, 50 + 50 * half}},
    };
    for (const Case &c : cases) {
        const PathPtr path = MakePath(c.build);
        const std::optional<QTransform> ellipse = gdip::EllipseOfBeziers(path->points, path->types);
        ASSERT_TRUE(ellipse.has_value()) << c.name;
        // An affine map is fixed by the images of three points not on one line, so these pairs
        // test the whole transform and not just the centre and the size.
        const std::pair<QPointF, QPointF> images[] = {
            {{0, 0}, c.centre}, {{1, 0}, c.right}, {{0, 1}, c.down}};
        for (const auto &[unit, expected] : images) {
            const QPointF got = ellipse->map(unit);
            EXPECT_NEAR(got.x(), expected.x(), 1e-3) << c.name;
            EXPECT_NEAR(got.y(), expected.y(), 1e-3) << c.name;
        }
    }
}

TEST(GdiPlusPathSegments, EllipseOfBeziersRefusesOtherFigures)
{
    // The spline's control points lie a sixth of the neighbours' distance away: 100 / 6 = 16.7 at
    // (100, 50), against 50 · 0.5523 = 27.6 for a circle.
    const GpPointF diamond[4] = {{100, 50}, {50, 100}, {0, 50}, {50, 0}};
    struct Case
    {
        std::string name;
        std::function<void(GpPath *)> build;
    };
    const Case cases[] = {
        // 13 points of Béziers through four points of a circle, but with a spline's tangents.
        {"closed curve", [&](GpPath *p) { GdipAddPathClosedCurve(p, diamond, 4); }},
        {"flat ellipse", [](GpPath *p) { GdipAddPathEllipse(p, 0, 0, 100, 0); }},
        {"two ellipses",
         [](GpPath *p) {
             GdipAddPathEllipse(p, 0, 0, 100, 50);
             GdipAddPathEllipse(p, 200, 0, 100, 50);
         }},
        {"half an ellipse", [](GpPath *p) { GdipAddPathArc(p, 0, 0, 100, 50, 0, 180); }},
        {"polygon of its points",
         [](GpPath *p) {
             GdipAddPathEllipse(p, 0, 0, 100, 50);
             // The points and the close mark stay those of the ellipse; only the segment type
             // changes, so the type bytes alone must lead to the refusal.
             for (size_t i = 1; i < p->types.size(); ++i)
                 p->types[i] = (p->types[i] & ~PathPointTypePathTypeMask) | PathPointTypeLine;
         }},
        {"closed before its end",
         [](GpPath *p) {
             GdipAddPathEllipse(p, 0, 0, 100, 50);
             // Point 6 ends the second quarter, so a close mark sits halfway as well as on point
             // 12.
             p->types[6] |= PathPointTypeCloseSubpath;
         }},
        // A control point a hundredth of the radius off the ellipse's.
        {"dented ellipse",
         [](GpPath *p) {
             GdipAddPathEllipse(p, 0, 0, 100, 50);
             // Point 4 is the first control point of the second quarter; the 0.5 is measured
             // against the horizontal radius of 50.
             p->points[4].X += 0.5f;
         }},
    };
    for (const Case &c : cases) {
        const PathPtr path = MakePath(c.build);
        EXPECT_FALSE(gdip::EllipseOfBeziers(path->points, path->types).has_value()) << c.name;
    }
}

} // namespace
