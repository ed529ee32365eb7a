#pragma once

// Intersections of filled areas that stay right when edges of the two areas run along each
// other or touch, as a band and the field it lies in do once both are turned.

#include <QPainterPath>

namespace gdip {

// The part of a that also lies in b, filled under a's fill rule when b is one convex figure
// (a rectangle, an ellipse, any convex polygon, in any turn), else under the rules of both.
QPainterPath IntersectAreas(const QPainterPath &a, const QPainterPath &b);

} // namespace gdip
