#pragma once

// Intersections of filled areas that stay right when edges of the two areas run along each
// other or touch, as a band and the field it lies in do once both are turned.

#include <QPainterPath>
#include <QPolygonF>

namespace gdip {

// The part of a that also lies in b, filled under a's fill rule when b is one convex figure
// (a rectangle, an ellipse, any convex polygon, in any turn), else under the rules of both.
QPainterPath IntersectAreas(const QPainterPath &a, const QPainterPath &b);

// The polygon cut by every edge of a convex polygon whose corners run counter-clockwise in
// y-down units (positive area). Inside the convex polygon the result keeps the winding number
// the polygon had there.
QPolygonF CutPolygonToConvex(const QPolygonF &poly, const QPolygonF &convex);

} // namespace gdip
