#pragma once

// Internals of paths, matrices, regions and path iterators, shared by the other parts of
// the flat interface (drawing fills and clips with them, brushes keep matrices and paths).
// Not part of the flat interface: only files of src/graphics include it.

#include "GdiPlusFlatPath.h"

#include <QByteArray>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>
#include <QTransform>

#include <cstdint>
#include <memory>
#include <vector>

// A path as GDI+ keeps it: points with one type byte each (PathPointType values).
struct GpPath
{
    std::vector<GpPointF> points;
    std::vector<BYTE> types;
    GpFillMode fillMode = FillModeAlternate;
    // Set by StartFigure, CloseFigure and on a new path: the next segment begins a figure
    // instead of joining the last point with a line.
    bool newFigure = true;
};

// Elements in the order of GdipGetMatrixElements: m11, m12, m21, m22, dx, dy. Kept in
// single precision as GDI+ does, so equality and invertibility answer as there.
struct GpMatrix
{
    REAL m[6] = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
};

// One node of the tree a region was built by, as region data and EMF+ region objects
// store it: a combine of two regions (the type is the combine mode, Intersect to
// Complement), or a rectangle, path, empty or infinite leaf. Nodes never change once
// made, so copies of a region share them.
struct GpRegionNode
{
    enum Type : uint32_t {
        And = 1,
        Or = 2,
        Xor = 3,
        Exclude = 4,
        Complement = 5,
        Rect = 0x10000000u,
        Path = 0x10000001u,
        Empty = 0x10000002u,
        Infinite = 0x10000003u,
    };
    Type type = Infinite;
    GpRectF rect{};
    GpPath path;
    std::shared_ptr<const GpRegionNode> left, right;
};
using GpRegionTree = std::shared_ptr<const GpRegionNode>;

// A region is a non-overlapping area in world units, kept as a winding-filled path that
// is the exact result of the booleans. An infinite region is the documented GDI+ square
// of 2^23 units centred on the origin, marked so that IsInfinite answers as GDI+ does.
// Beside the area it keeps how it was built; without a tree (a clip or text area handed
// out) the area itself stands as one path leaf.
struct GpRegion
{
    bool infinite = true;
    QPainterPath area;
    GpRegionTree tree;
};

struct GpPathIterator
{
    GpPath path;        // a copy: GDI+ iterators read the path as it was when they were made
    INT subpathPos = 0; // first point of the next figure
    // The figure NextSubpath answered last; NextPathType runs inside it, or through the
    // whole path while no figure has been asked for.
    bool figureFetched = false;
    INT figureStart = 0;
    INT figureEnd = 0;
    INT typePos = 0;
    INT markerPos = 0;
};

// The point-type bits without the marker and close flags.
inline constexpr BYTE TypeMask = PathPointTypePathTypeMask;

namespace gdip {

// Bounds of the infinite region: x = y = -4194304, width = height = 8388608.
inline constexpr REAL InfiniteRegionOrigin = -4194304.0f;
inline constexpr REAL InfiniteRegionSize = 8388608.0f;

inline bool ValidOrder(GpMatrixOrder order)
{
    return order == MatrixOrderPrepend || order == MatrixOrderAppend;
}

QTransform ToQTransform(const GpMatrix &matrix);
void FromQTransform(const QTransform &transform, GpMatrix &matrix);

// The path as a Qt path: figures, Béziers and closes kept; the fill rule from the path's
// fill mode (alternate → odd-even, winding → winding).
QPainterPath ToQPainterPath(const GpPath &path);
// Appends the figures of a Qt path as new figures (curves stay Béziers, closed
// sub-paths are closed).
void AppendQPainterPath(GpPath &path, const QPainterPath &qpath);

// Each figure of the path flattened to a polygon (transform applied first); closed[i]
// tells whether figure i was closed. Flatness is the largest distance of the polygon
// from the curve, in the transformed units.
std::vector<QPolygonF> FlattenFigures(const GpPath &path, const QTransform &transform, REAL flatness,
                                      std::vector<bool> *closed = nullptr);

// The path with its Béziers flattened to lines after the transform; type flags, close
// marks and markers stay on the points that end their segments.
GpPath FlattenedPath(const GpPath &path, const QTransform &transform, REAL flatness);

// The non-zero union of closed polygons as non-overlapping contours, each outer contour
// followed by the holes inside it.
std::vector<QPolygonF> WindingOutline(const std::vector<QPolygonF> &polygons);

// The tree the region was built by, or one path leaf (empty or infinite leaf) for its area.
GpRegionTree RegionTree(const GpRegion &region);
// The region a tree builds: its area computed and the tree kept.
GpRegion RegionFromTree(const GpRegionTree &tree);

// The region as an EMF+ region object (version, count of nodes after the first, the
// nodes in pre-order), and back. Reading answers false for data that is cut short,
// malformed, deeper or larger than the reader allows.
QByteArray WriteRegionObject(const GpRegion &region);
bool ReadRegionObject(const BYTE *data, size_t size, GpRegion &region);

// The region's area as a winding-filled path (the infinite square for an infinite region).
QPainterPath RegionToQPainterPath(const GpRegion &region);
// The region on the device: the area mapped by the world-to-device transform, rounded to
// pixels as GDI region scans are (a pixel belongs when its centre is inside).
QRegion RegionToQRegion(const GpRegion &region, const QTransform &worldToDevice);

} // namespace gdip
