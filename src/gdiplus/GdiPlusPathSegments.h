#pragma once

// Curves of paths turned into the cubic Bézier chains that paths store.

#include "GdiPlusFlatTypes.h"

#include <vector>

namespace gdip {

// The arc of the ellipse in the box (x, y, width, height) from startAngle sweeping
// sweepAngle degrees (clockwise on a y-down surface, at most one turn). Angles are those
// of rays from the centre, as GDI+ measures them on ellipses. Answers 1 + 3n points.
std::vector<GpPointF> ArcBeziers(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);

// The cardinal spline through the points with the given tension (0 gives straight
// lines, 0.5 is the GDI+ default): numberOfSegments segments from point offset, or every
// segment back to the first point when closed. Answers 1 + 3n points.
std::vector<GpPointF> CurveBeziers(const GpPointF *points, int count, int offset, int numberOfSegments,
                                   REAL tension, bool closed);

} // namespace gdip
