#pragma once

// Curves of paths turned into the cubic Bézier chains that paths store.

#include "GdiPlusFlatTypes.h"

#include <QTransform>

#include <optional>
#include <vector>

namespace gdip {

// The arc of the ellipse in the box (x, y, width, height) from startAngle sweeping
// sweepAngle degrees (clockwise on a y-down surface, at most one turn). Angles are those
// of rays from the centre, as GDI+ measures them on ellipses; the Béziers span quarter
// turns of the ellipse's parameter from the start, the last one the rest. Answers 1 + 3n
// points.
std::vector<GpPointF> ArcBeziers(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);

// The cardinal spline through the points with the given tension (0 gives straight
// lines, 0.5 is the GDI+ default): numberOfSegments segments from point offset, or every
// segment back to the first point when closed. Answers 1 + 3n points.
std::vector<GpPointF> CurveBeziers(const GpPointF *points, int count, int offset, int numberOfSegments,
                                   REAL tension, bool closed);

// The ellipse that a figure of points and types draws when it is the chain ArcBeziers makes
// for a whole ellipse, or an affine image of one: a start point and four quarter Béziers,
// 13 points. Answers the map of the unit circle onto that ellipse, the point (1, 0) onto
// the start point and (0, 1) onto the end of the first quarter; nothing for any other
// figure.
std::optional<QTransform> EllipseOfBeziers(const std::vector<GpPointF> &points,
                                           const std::vector<BYTE> &types);

} // namespace gdip
