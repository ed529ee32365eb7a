#pragma once

// Pixel coverage of the GDI layer's shapes, as banded rectangles. A pixel (x, y) belongs to a
// shape when its centre (x + 0.5, y + 0.5) lies inside: on a left or top edge counts as inside,
// on a right or bottom edge as outside. So a shape bounded by (0, 0, 4, 4) covers pixels 0..3,
// and GDI's rule that filled figures leave out their right and bottom edge follows by itself.

#include <QPointF>
#include <QRegion>

#include <vector>

using GdiPolygonF = std::vector<QPointF>;

// Interior of closed polygons under the fill mode (1 alternate, 2 winding). Winding is counted
// over all polygons together, as a poly-polygon region counts it.
QRegion RasterizePolygons(const std::vector<GdiPolygonF> &Polygons, int FillMode);

// The ellipse inscribed in the rectangle (Right and Bottom exclusive). An empty or inverted
// rectangle gives an empty area.
QRegion RasterizeEllipse(int Left, int Top, int Right, int Bottom);

// Rectangle with corners cut by quarter ellipses of EllipseWidth x EllipseHeight (each limited
// to the rectangle's size).
QRegion RasterizeRoundRect(int Left, int Top, int Right, int Bottom, int EllipseWidth, int EllipseHeight);

// Areas taller or wider than this are refused (answered empty): they would cost memory far
// beyond any page the program prints, and only a damaged value asks for one.
constexpr int GdiMaxRasterExtent = 1 << 20;
