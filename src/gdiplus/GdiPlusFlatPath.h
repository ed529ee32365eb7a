#pragma once

// Paths, path iterators, matrices and regions of our GDI+-compatible flat interface.
// Names, parameter lists and values follow the published GDI+ flat interface.

#include "GdiPlusFlatTypes.h"

// Point type bytes of a path: the low three bits say how the point is reached, the
// high bits are flags.
enum PathPointType : BYTE {
    // Zero, so it cannot be tested as a bit: mask with PathPointTypePathTypeMask and compare. A
    // type byte of 0x81 masks to 1, a line point, and its 0x80 bit closes the figure there.
    PathPointTypeStart = 0,
    PathPointTypeLine = 1,
    // A curve takes three of these in a row, two control points and the end point, and starts at
    // the point before them. One curve alone is stored as 0, 3, 3, 3.
    PathPointTypeBezier = 3,
    PathPointTypePathTypeMask = 0x07,
    PathPointTypeDashMode = 0x10,
    PathPointTypePathMarker = 0x20,
    // Set on the last point of a figure; the closing edge has no point of its own. A closed
    // triangle is three points typed 0x00, 0x01, 0x81.
    PathPointTypeCloseSubpath = 0x80,
    // Same value as PathPointTypeBezier, so one switch cannot have both as case labels.
    PathPointTypeBezier3 = 3,
};

enum WarpMode : int32_t { WarpModePerspective = 0, WarpModeBilinear = 1 };

// Default flatness of flattening, widening, outlining and warping.
inline constexpr REAL FlatnessDefault = 1.0f / 4.0f;

// Two parallel arrays of Count entries: Types[i] belongs to Points[i]. The struct has no
// destructor and copying it copies just the pointers, so whoever allocated the arrays must free
// them once.
struct GpPathData
{
    INT Count;
    GpPointF *Points;
    BYTE *Types;
};

extern "C" {

// Paths
Status GdipCreatePath(GpFillMode brushMode, GpPath **path);
Status GdipCreatePath2(const GpPointF *points, const BYTE *types, INT count, GpFillMode fillMode,
                       GpPath **path);
Status GdipCreatePath2I(const GpPoint *points, const BYTE *types, INT count, GpFillMode fillMode,
                        GpPath **path);
Status GdipClonePath(GpPath *path, GpPath **clonePath);
Status GdipDeletePath(GpPath *path);
Status GdipResetPath(GpPath *path);
Status GdipGetPointCount(GpPath *path, INT *count);
// The count here and in the point getters describes the caller's array, so ask GdipGetPointCount
// first and size the array from its answer.
Status GdipGetPathTypes(GpPath *path, BYTE *types, INT count);
Status GdipGetPathPoints(GpPath *path, GpPointF *points, INT count);
Status GdipGetPathPointsI(GpPath *path, GpPoint *points, INT count);
Status GdipGetPathFillMode(GpPath *path, GpFillMode *fillmode);
Status GdipSetPathFillMode(GpPath *path, GpFillMode fillmode);
// Fills arrays the caller has already attached to pathData; allocate both from GdipGetPointCount
// before the call.
Status GdipGetPathData(GpPath *path, GpPathData *pathData);
// Leaves the current figure open and makes the next segment begin a new one, whereas
// GdipClosePathFigure also adds the closing edge.
Status GdipStartPathFigure(GpPath *path);
Status GdipClosePathFigure(GpPath *path);
Status GdipClosePathFigures(GpPath *path);
// Flags the path's last point, which changes no geometry; the marker calls of the iterator later
// split the path at these flags.
Status GdipSetPathMarker(GpPath *path);
Status GdipClearPathMarkers(GpPath *path);
Status GdipReversePath(GpPath *path);
Status GdipGetPathLastPoint(GpPath *path, GpPointF *lastPoint);

Status GdipAddPathLine(GpPath *path, REAL x1, REAL y1, REAL x2, REAL y2);
Status GdipAddPathLine2(GpPath *path, const GpPointF *points, INT count);
// The rectangle bounds the whole ellipse the arc is cut from. Angles are in degrees from the x
// axis, positive being clockwise while y points down.
Status GdipAddPathArc(GpPath *path, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                      REAL sweepAngle);
Status GdipAddPathBezier(GpPath *path, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4,
                         REAL y4);
// Neighbouring curves share an end point, so count has to be one more than a multiple of three: 4
// points give one curve, 7 give two.
Status GdipAddPathBeziers(GpPath *path, const GpPointF *points, INT count);
Status GdipAddPathCurve(GpPath *path, const GpPointF *points, INT count);
Status GdipAddPathCurve2(GpPath *path, const GpPointF *points, INT count, REAL tension);
// Adds the spline from points[offset] to points[offset + numberOfSegments], so that last index
// must stay below count. With 5 points, offset 1 and 2 segments the curve runs from point 1 to
// point 3, while points 0 and 4 still shape its ends.
Status GdipAddPathCurve3(GpPath *path, const GpPointF *points, INT count, INT offset, INT numberOfSegments,
                         REAL tension);
Status GdipAddPathClosedCurve(GpPath *path, const GpPointF *points, INT count);
Status GdipAddPathClosedCurve2(GpPath *path, const GpPointF *points, INT count, REAL tension);
Status GdipAddPathRectangle(GpPath *path, REAL x, REAL y, REAL width, REAL height);
Status GdipAddPathRectangles(GpPath *path, const GpRectF *rects, INT count);
Status GdipAddPathEllipse(GpPath *path, REAL x, REAL y, REAL width, REAL height);
Status GdipAddPathPie(GpPath *path, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                      REAL sweepAngle);
Status GdipAddPathPolygon(GpPath *path, const GpPointF *points, INT count);
// A nonzero connect joins the first added figure to this path's last one, which works only while
// both are open.
Status GdipAddPathPath(GpPath *path, const GpPath *addingPath, BOOL connect);

Status GdipAddPathLineI(GpPath *path, INT x1, INT y1, INT x2, INT y2);
Status GdipAddPathLine2I(GpPath *path, const GpPoint *points, INT count);
Status GdipAddPathArcI(GpPath *path, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
Status GdipAddPathBezierI(GpPath *path, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4);
Status GdipAddPathBeziersI(GpPath *path, const GpPoint *points, INT count);
Status GdipAddPathCurveI(GpPath *path, const GpPoint *points, INT count);
Status GdipAddPathCurve2I(GpPath *path, const GpPoint *points, INT count, REAL tension);
Status GdipAddPathCurve3I(GpPath *path, const GpPoint *points, INT count, INT offset, INT numberOfSegments,
                          REAL tension);
Status GdipAddPathClosedCurveI(GpPath *path, const GpPoint *points, INT count);
Status GdipAddPathClosedCurve2I(GpPath *path, const GpPoint *points, INT count, REAL tension);
Status GdipAddPathRectangleI(GpPath *path, INT x, INT y, INT width, INT height);
Status GdipAddPathRectanglesI(GpPath *path, const GpRect *rects, INT count);
Status GdipAddPathEllipseI(GpPath *path, INT x, INT y, INT width, INT height);
Status GdipAddPathPieI(GpPath *path, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
Status GdipAddPathPolygonI(GpPath *path, const GpPoint *points, INT count);

// Rewrites the path in place, with its curves turned into line segments. A smaller flatness
// follows the curves more closely and yields more points.
Status GdipFlattenPath(GpPath *path, GpMatrix *matrix, REAL flatness);
Status GdipWindingModeOutline(GpPath *path, GpMatrix *matrix, REAL flatness);
// Replaces the path with the outline of its stroke, so the original centre line is gone
// afterwards; clone the path first if it is still needed.
Status GdipWidenPath(GpPath *nativePath, GpPen *pen, GpMatrix *matrix, REAL flatness);
// The points are the destinations of the source rectangle's upper-left, upper-right, lower-left
// and, with a count of 4, lower-right corners. With 3 the last corner is implied by the
// parallelogram.
Status GdipWarpPath(GpPath *path, GpMatrix *matrix, const GpPointF *points, INT count, REAL srcx, REAL srcy,
                    REAL srcwidth, REAL srcheight, WarpMode warpMode, REAL flatness);
Status GdipTransformPath(GpPath *path, GpMatrix *matrix);
Status GdipGetPathWorldBounds(GpPath *path, GpRectF *bounds, const GpMatrix *matrix, const GpPen *pen);
Status GdipGetPathWorldBoundsI(GpPath *path, GpRect *bounds, const GpMatrix *matrix, const GpPen *pen);
Status GdipIsVisiblePathPoint(GpPath *path, REAL x, REAL y, GpGraphics *graphics, BOOL *result);
Status GdipIsVisiblePathPointI(GpPath *path, INT x, INT y, GpGraphics *graphics, BOOL *result);
// Tests the area the pen would cover along the path, not the interior that GdipIsVisiblePathPoint
// tests.
Status GdipIsOutlineVisiblePathPoint(GpPath *path, REAL x, REAL y, GpPen *pen, GpGraphics *graphics,
                                     BOOL *result);
Status GdipIsOutlineVisiblePathPointI(GpPath *path, INT x, INT y, GpPen *pen, GpGraphics *graphics,
                                      BOOL *result);

// Path iterators
Status GdipCreatePathIter(GpPathIterator **iterator, GpPath *path);
Status GdipDeletePathIter(GpPathIterator *iterator);
// Both indices are inclusive: a four-point figure beginning at index 4 reports 4 and 7, with a
// resultCount of 4. A resultCount of 0 ends the loop.
Status GdipPathIterNextSubpath(GpPathIterator *iterator, INT *resultCount, INT *startIndex, INT *endIndex,
                               BOOL *isClosed);
Status GdipPathIterNextSubpathPath(GpPathIterator *iterator, INT *resultCount, GpPath *path, BOOL *isClosed);
// Steps through runs of equal point type inside the current figure, so GdipPathIterNextSubpath has
// to select a figure first.
Status GdipPathIterNextPathType(GpPathIterator *iterator, INT *resultCount, BYTE *pathType, INT *startIndex,
                                INT *endIndex);
Status GdipPathIterNextMarker(GpPathIterator *iterator, INT *resultCount, INT *startIndex, INT *endIndex);
Status GdipPathIterNextMarkerPath(GpPathIterator *iterator, INT *resultCount, GpPath *path);
Status GdipPathIterGetCount(GpPathIterator *iterator, INT *count);
Status GdipPathIterGetSubpathCount(GpPathIterator *iterator, INT *count);
Status GdipPathIterIsValid(GpPathIterator *iterator, BOOL *valid);
Status GdipPathIterHasCurve(GpPathIterator *iterator, BOOL *hasCurve);
Status GdipPathIterRewind(GpPathIterator *iterator);
Status GdipPathIterEnumerate(GpPathIterator *iterator, INT *resultCount, GpPointF *points, BYTE *types,
                             INT count);
// The range is inclusive and no capacity is passed, so the caller must provide the room: indices 2
// to 5 need 4 entries in each array.
Status GdipPathIterCopyData(GpPathIterator *iterator, INT *resultCount, GpPointF *points, BYTE *types,
                            INT startIndex, INT endIndex);

// Matrices
Status GdipCreateMatrix(GpMatrix **matrix);
// A point maps to x' = m11*x + m21*y + dx and y' = m12*x + m22*y + dy. With 2, 0, 0, 3, 10, 20 the
// point (1, 1) becomes (12, 23).
Status GdipCreateMatrix2(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy, GpMatrix **matrix);
// Needs exactly three points in dstplg, the targets of the upper-left, upper-right and lower-left
// corners. Mapping (0, 0, 10, 10) to (5, 5), (25, 5), (5, 35) gives scales 2 and 3 and an offset
// of 5, 5.
Status GdipCreateMatrix3(const GpRectF *rect, const GpPointF *dstplg, GpMatrix **matrix);
Status GdipCreateMatrix3I(const GpRect *rect, const GpPoint *dstplg, GpMatrix **matrix);
Status GdipCloneMatrix(GpMatrix *matrix, GpMatrix **cloneMatrix);
Status GdipDeleteMatrix(GpMatrix *matrix);
Status GdipSetMatrixElements(GpMatrix *matrix, REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
// Writes six values in the order m11, m12, m21, m22, dx, dy; no length is passed, so matrixOut
// must have room for six.
Status GdipGetMatrixElements(const GpMatrix *matrix, REAL *matrixOut);
// Order decides which transform a point meets first. On a matrix that scales by 2, appending a
// move by 10 takes x = 1 to 12, while prepending it gives 22.
Status GdipMultiplyMatrix(GpMatrix *matrix, GpMatrix *matrix2, GpMatrixOrder order);
Status GdipTranslateMatrix(GpMatrix *matrix, REAL offsetX, REAL offsetY, GpMatrixOrder order);
Status GdipScaleMatrix(GpMatrix *matrix, REAL scaleX, REAL scaleY, GpMatrixOrder order);
Status GdipRotateMatrix(GpMatrix *matrix, REAL angle, GpMatrixOrder order);
Status GdipShearMatrix(GpMatrix *matrix, REAL shearX, REAL shearY, GpMatrixOrder order);
// Inverts in place and fails when m11*m22 - m12*m21 is zero; GdipIsMatrixInvertible tells
// beforehand.
Status GdipInvertMatrix(GpMatrix *matrix);
Status GdipTransformMatrixPoints(GpMatrix *matrix, GpPointF *pts, INT count);
Status GdipTransformMatrixPointsI(GpMatrix *matrix, GpPoint *pts, INT count);
// Ignores dx and dy, as suits directions and distances; the results overwrite pts.
Status GdipVectorTransformMatrixPoints(GpMatrix *matrix, GpPointF *pts, INT count);
Status GdipVectorTransformMatrixPointsI(GpMatrix *matrix, GpPoint *pts, INT count);
Status GdipIsMatrixInvertible(const GpMatrix *matrix, BOOL *result);
Status GdipIsMatrixIdentity(const GpMatrix *matrix, BOOL *result);
Status GdipIsMatrixEqual(const GpMatrix *matrix, const GpMatrix *matrix2, BOOL *result);

// Regions
Status GdipCreateRegion(GpRegion **region);
Status GdipCreateRegionRect(const GpRectF *rect, GpRegion **region);
Status GdipCreateRegionRectI(const GpRect *rect, GpRegion **region);
Status GdipCreateRegionPath(GpPath *path, GpRegion **region);
Status GdipCreateRegionRgnData(const BYTE *regionData, INT size, GpRegion **region);
Status GdipCloneRegion(GpRegion *region, GpRegion **cloneRegion);
Status GdipDeleteRegion(GpRegion *region);
Status GdipSetInfinite(GpRegion *region);
// Empty covers nothing, the opposite of infinite, which is also how GdipCreateRegion starts a
// region. Intersecting with an empty region therefore stays empty.
Status GdipSetEmpty(GpRegion *region);
Status GdipCombineRegionRect(GpRegion *region, const GpRectF *rect, CombineMode combineMode);
Status GdipCombineRegionRectI(GpRegion *region, const GpRect *rect, CombineMode combineMode);
Status GdipCombineRegionPath(GpRegion *region, GpPath *path, CombineMode combineMode);
// The result replaces region, and region2 is the second operand. The order matters for exclude and
// complement, which subtract in opposite directions.
Status GdipCombineRegionRegion(GpRegion *region, GpRegion *region2, CombineMode combineMode);
Status GdipTranslateRegion(GpRegion *region, REAL dx, REAL dy);
Status GdipTranslateRegionI(GpRegion *region, INT dx, INT dy);
Status GdipTransformRegion(GpRegion *region, GpMatrix *matrix);
Status GdipGetRegionBounds(GpRegion *region, GpGraphics *graphics, GpRectF *rect);
Status GdipGetRegionBoundsI(GpRegion *region, GpGraphics *graphics, GpRect *rect);
Status GdipGetRegionDataSize(GpRegion *region, UINT *bufferSize);
// Call GdipGetRegionDataSize first and pass a buffer of at least that size; the bytes can be
// turned back into a region by GdipCreateRegionRgnData.
Status GdipGetRegionData(GpRegion *region, BYTE *buffer, UINT bufferSize, UINT *sizeFilled);
Status GdipIsEmptyRegion(GpRegion *region, GpGraphics *graphics, BOOL *result);
Status GdipIsInfiniteRegion(GpRegion *region, GpGraphics *graphics, BOOL *result);
Status GdipIsEqualRegion(GpRegion *region, GpRegion *region2, GpGraphics *graphics, BOOL *result);
Status GdipIsVisibleRegionPoint(GpRegion *region, REAL x, REAL y, GpGraphics *graphics, BOOL *result);
Status GdipIsVisibleRegionPointI(GpRegion *region, INT x, INT y, GpGraphics *graphics, BOOL *result);
// Answers true as soon as part of the rectangle lies in the region; it need not be contained.
Status GdipIsVisibleRegionRect(GpRegion *region, REAL x, REAL y, REAL width, REAL height,
                               GpGraphics *graphics, BOOL *result);
Status GdipIsVisibleRegionRectI(GpRegion *region, INT x, INT y, INT width, INT height, GpGraphics *graphics,
                                BOOL *result);
Status GdipGetRegionScansCount(GpRegion *region, UINT *count, GpMatrix *matrix);
// No capacity is passed for rects. Size it from GdipGetRegionScansCount with the same matrix,
// since another matrix can split the region into a different number of rectangles.
Status GdipGetRegionScans(GpRegion *region, GpRectF *rects, INT *count, GpMatrix *matrix);
Status GdipGetRegionScansI(GpRegion *region, GpRect *rects, INT *count, GpMatrix *matrix);
}
