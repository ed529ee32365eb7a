#pragma once

// Areas of regions measured and turned into pixel rectangles.

#include <QPainterPath>
#include <QRect>
#include <QTransform>

#include <vector>

namespace gdip {

// The filled area of a path under its fill rule, in square units.
double PathArea(const QPainterPath &path);

// The pixels of the transformed area whose centres lie inside it, as rectangles in
// y-x banded order (bands top to bottom, rectangles left to right inside a band, a band's
// rectangles all of the same height, as GDI region scans are).
std::vector<QRect> ScanRects(const QPainterPath &area, const QTransform &transform);

// Whether a pixel of Pixels belongs to the transformed area (counted as ScanRects counts them).
// Looks only at the rows of Pixels and stops at the first hit, so a hit test on a tall region
// does not scan all of it.
bool AnyPixelIn(const QPainterPath &area, const QTransform &transform, const QRect &Pixels);

} // namespace gdip
