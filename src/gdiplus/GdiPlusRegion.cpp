// Regions of the flat interface: exact booleans on world-space areas, hit tests,
// bounds, equality and transforms.

#include "GdiPlusAreaIntersect.h"
#include "GdiPlusLifetime.h"
#include "GdiPlusPathImpl.h"
#include "GdiPlusRegionScans.h"

#include <cmath>
#include <memory>
#include <new>

namespace {

// Keeps each region in two forms side by side: an area, made of a path and an infinite flag, which
// answers hit tests, bounds and equality, and a tree recording the shapes and combines that built
// it. Creation, combining and transforming have to update both, or a region rebuilt from its tree
// would differ from the one in use. Combine drives the boolean work through CombineArea and then
// joins the trees, while Evaluate goes the other way and computes an area from a tree. Tree nodes
// are shared between regions, so changes build new nodes instead of editing existing ones.
QPainterPath InfiniteSquare()
{
    QPainterPath square;
    square.setFillRule(Qt::WindingFill);
    square.addRect(QRectF(gdip::InfiniteRegionOrigin, gdip::InfiniteRegionOrigin, gdip::InfiniteRegionSize,
                          gdip::InfiniteRegionSize));
    return square;
}

// Negative sizes are folded to the same covered span: x 10 with width -4 covers 6 to 10. Rect
// leaves keep the raw numbers, and Evaluate passes them through here again, so both forms agree.
QPainterPath WindingRectPath(double x, double y, double w, double h)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRect(QRectF(x, y, w, h).normalized());
    return path;
}

// Resets only the flag and the area. The caller looks after the tree: GdipSetEmpty stores an Empty
// leaf, and RegionFromTree attaches its own tree after Evaluate.
void MakeEmpty(GpRegion &region)
{
    region.infinite = false;
    region.area = QPainterPath();
    region.area.setFillRule(Qt::WindingFill);
}

// Hit tests and equality work on pixels centred on whole coordinates, as a device without
// pixel offset has them; coordinates beyond this range fall back to the exact area.
constexpr double PixelRange = 1e8;
// Steps per unit for the equality grid. With 16 steps, the height limit of 1e6 in
// GdipIsEqualRegion is reached at 62500 units and the width limit of 1e8 at 6250000 units.
constexpr double SubPixels = 16.0;

bool HitsDevicePixels(const GpRegion &region, const QRect &Pixels)
{
    // The half-unit shift moves the pixel centred on a whole coordinate onto a whole grid cell:
    // world 2.5 to 3.5 becomes 3 to 4, which is pixel 3 in Pixels.
    return gdip::AnyPixelIn(gdip::RegionToQPainterPath(region), QTransform::fromTranslate(0.5, 0.5), Pixels);
}

bool AreaIsEmpty(const QPainterPath &area)
{
    // The cheap tests come first. The area measure is still needed for outlines that enclose
    // nothing although their box has a width and a height, such as a diagonal line drawn out and
    // back.
    return area.isEmpty() || area.boundingRect().isEmpty() || gdip::PathArea(area) <= 0.0;
}

// Combines a region's area with another area. The other area is infinite when otherInfinite.
Status CombineArea(GpRegion &region, const QPainterPath &other, bool otherInfinite, CombineMode mode)
{
    // Both operands are copied before the switch, so the cases can overwrite region.area freely.
    // An infinite operand becomes the large finite square here, which gives the path booleans
    // something to work on.
    const QPainterPath a = gdip::RegionToQPainterPath(region);
    const QPainterPath b = otherInfinite ? InfiniteSquare() : other;
    switch (mode) {
    case CombineModeReplace:
        region.infinite = otherInfinite;
        region.area = otherInfinite ? QPainterPath() : other;
        return Ok;
    case CombineModeIntersect:
        // Intersecting with everything changes nothing, so the region keeps its area and its flag.
        if (otherInfinite)
            return Ok;
        // An infinite region takes the other area as it is, which avoids clipping it to the square
        // and keeps its outline unchanged.
        region.area = region.infinite ? other : gdip::IntersectAreas(a, b);
        region.infinite = false;
        return Ok;
    case CombineModeUnion:
        // Anything joined with everything is infinite. The area is cleared because
        // RegionToQPainterPath ignores it while the flag is set.
        if (region.infinite || otherInfinite) {
            region.infinite = true;
            region.area = QPainterPath();
            return Ok;
        }
        region.area = a.united(b);
        return Ok;
    case CombineModeXor:
        // Union minus intersection. An infinite operand takes part as the square, so infinite xor
        // a rectangle becomes a finite square with a hole, and infinite xor infinite becomes
        // empty.
        region.area = a.united(b).subtracted(a.intersected(b));
        region.infinite = false;
        return Ok;
    case CombineModeExclude:
        region.area = a.subtracted(b);
        region.infinite = false;
        return Ok;
    case CombineModeComplement:
        // The operands are swapped compared with Exclude: what remains is the part of the other
        // area outside the region. A region spanning 0 to 10 and another spanning 5 to 15 leave 10
        // to 15.
        region.area = b.subtracted(a);
        region.infinite = false;
        return Ok;
    }
    // An unknown mode ends here with the region untouched, and Combine then returns before it
    // changes the tree.
    return InvalidParameter;
}

GpRegionTree Leaf(GpRegionNode::Type type)
{
    auto node = std::make_shared<GpRegionNode>();
    node->type = type;
    return node;
}

GpRegionTree RectLeaf(const GpRectF &rect)
{
    auto node = std::make_shared<GpRegionNode>();
    node->type = GpRegionNode::Rect;
    node->rect = rect;
    return node;
}

// Copies the points, types and fill mode, so later edits to the caller's path do not reach the
// region.
GpRegionTree PathLeaf(const GpPath &path)
{
    auto node = std::make_shared<GpRegionNode>();
    node->type = GpRegionNode::Path;
    node->path.points = path.points;
    node->path.types = path.types;
    node->path.fillMode = path.fillMode;
    return node;
}

// Combines a region with another region given by its area and its tree; the region keeps
// the combine as a new node over both trees (Replace takes the other's tree instead).
Status Combine(GpRegion &region, const QPainterPath &other, bool otherInfinite, const GpRegionTree &otherTree,
               CombineMode mode)
{
    // Taken before CombineArea runs: a region without a stored tree has one derived from its area,
    // and that area is about to be overwritten.
    GpRegionTree left = gdip::RegionTree(region);
    const Status status = CombineArea(region, other, otherInfinite, mode);
    if (status != Ok)
        return status;
    if (mode == CombineModeReplace) {
        region.tree = otherTree;
        return Ok;
    }
    auto node = std::make_shared<GpRegionNode>();
    // The combine mode's number is used directly as the node type, and Evaluate casts it back. The
    // two enums must therefore keep matching values.
    node->type = GpRegionNode::Type(mode);
    node->left = std::move(left);
    node->right = otherTree;
    region.tree = std::move(node);
    return Ok;
}

// Checks the output pointer on behalf of the creating functions, which test only their own inputs.
// If allocation fails, the caller's pointer is left null.
Status NewRegion(GpRegion **region, bool infinite, const QPainterPath &area, GpRegionTree tree)
{
    if (!region)
        return InvalidParameter;
    *region = new (std::nothrow) GpRegion;
    if (!*region)
        return OutOfMemory;
    (*region)->infinite = infinite;
    (*region)->area = area;
    (*region)->tree = std::move(tree);
    return Ok;
}

// The tree with every leaf moved by the transform. Rectangles stay rectangles under
// translations and scalings; turned or sheared they become four-point paths.
GpRegionTree TransformTree(const GpRegionTree &tree, const QTransform &transform)
{
    switch (tree->type) {
    case GpRegionNode::Empty:
    case GpRegionNode::Infinite:
        // These leaves have no coordinates, so the same shared node can be returned.
        return tree;
    case GpRegionNode::Rect: {
        const GpRectF &r = tree->rect;
        // Qt orders transform types by complexity, so this admits identity, translation and
        // scaling. A mirroring scale still yields a positive size: x 2, width 3 scaled by -1 gives
        // x -5, width 3.
        if (transform.type() <= QTransform::TxScale) {
            const QRectF mapped = transform.mapRect(QRectF(r.X, r.Y, r.Width, r.Height));
            return RectLeaf(
                GpRectF{REAL(mapped.x()), REAL(mapped.y()), REAL(mapped.width()), REAL(mapped.height())});
        }
        GpPath corners;
        corners.points = {
            {r.X, r.Y}, {r.X + r.Width, r.Y}, {r.X + r.Width, r.Y + r.Height}, {r.X, r.Y + r.Height}};
        corners.types = {PathPointTypeStart, PathPointTypeLine, PathPointTypeLine,
                         BYTE(PathPointTypeLine | PathPointTypeCloseSubpath)};
        // Recurses once into the Path case, which maps the four corners one by one.
        return TransformTree(PathLeaf(corners), transform);
    }
    case GpRegionNode::Path: {
        // Works on a copy because clones and combined trees may point to the same node; moving its
        // points in place would move those regions too.
        auto node = std::make_shared<GpRegionNode>(*tree);
        for (GpPointF &p : node->path.points) {
            const QPointF mapped = transform.map(QPointF(p.X, p.Y));
            p = GpPointF{REAL(mapped.x()), REAL(mapped.y())};
        }
        return node;
    }
    default: {
        auto node = std::make_shared<GpRegionNode>(*tree);
        node->left = TransformTree(tree->left, transform);
        node->right = TransformTree(tree->right, transform);
        return node;
    }
    }
}

// The region of one node; trees read from outside are bounded in depth by their reader.
GpRegion Evaluate(const GpRegionNode &node)
{
    GpRegion region;
    switch (node.type) {
    case GpRegionNode::Infinite:
        // Nothing to set: this case relies on a default-built GpRegion being infinite already.
        break;
    case GpRegionNode::Empty:
        MakeEmpty(region);
        break;
    case GpRegionNode::Rect:
        region.infinite = false;
        region.area = WindingRectPath(node.rect.X, node.rect.Y, node.rect.Width, node.rect.Height);
        break;
    case GpRegionNode::Path:
        region.infinite = false;
        region.area = gdip::ToQPainterPath(node.path);
        break;
    default: {
        // The left node is the running region and the right node the other operand. The order
        // matters for Exclude and Complement, which are not symmetric.
        region = Evaluate(*node.left);
        const GpRegion other = Evaluate(*node.right);
        CombineArea(region, other.area, other.infinite, CombineMode(node.type));
        break;
    }
    }
    return region;
}

QRectF Bounds(const GpRegion &region)
{
    if (region.infinite)
        return QRectF(gdip::InfiniteRegionOrigin, gdip::InfiniteRegionOrigin, gdip::InfiniteRegionSize,
                      gdip::InfiniteRegionSize);
    // Empty areas report a zero rectangle at the origin, not the position of a degenerate outline.
    if (AreaIsEmpty(region.area))
        return QRectF();
    return region.area.boundingRect();
}

} // namespace

namespace gdip {

QPainterPath RegionToQPainterPath(const GpRegion &region)
{
    return region.infinite ? InfiniteSquare() : region.area;
}

GpRegionTree RegionTree(const GpRegion &region)
{
    // The stored tree wins because it keeps the original shapes and combines. Otherwise a single
    // leaf is derived from the flag and the area.
    if (region.tree)
        return region.tree;
    if (region.infinite)
        return Leaf(GpRegionNode::Infinite);
    if (AreaIsEmpty(region.area))
        return Leaf(GpRegionNode::Empty);
    GpPath path;
    AppendQPainterPath(path, region.area);
    // The fill rule goes along with the points, since overlapping contours would fill differently
    // under the other rule.
    path.fillMode = region.area.fillRule() == Qt::WindingFill ? FillModeWinding : FillModeAlternate;
    return PathLeaf(path);
}

// The tree must not be null. It is attached after evaluation, so writing the region out again
// yields the same nodes instead of one flattened path.
GpRegion RegionFromTree(const GpRegionTree &tree)
{
    GpRegion region = Evaluate(*tree);
    region.tree = tree;
    return region;
}

} // namespace gdip

extern "C" {

Status GdipCreateRegion(GpRegion **region)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    return NewRegion(region, true, QPainterPath(), Leaf(GpRegionNode::Infinite));
}

Status GdipCreateRegionRect(const GpRectF *rect, GpRegion **region)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    if (!rect)
        return InvalidParameter;
    return NewRegion(region, false, WindingRectPath(rect->X, rect->Y, rect->Width, rect->Height), RectLeaf(*rect));
}

Status GdipCreateRegionRectI(const GpRect *rect, GpRegion **region)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    if (!rect)
        return InvalidParameter;
    // The area receives the integers as exact doubles, while the leaf stores floats, which hold
    // every whole number only up to 16777216.
    return NewRegion(region, false, WindingRectPath(rect->X, rect->Y, rect->Width, rect->Height),
                     RectLeaf(GpRectF{REAL(rect->X), REAL(rect->Y), REAL(rect->Width), REAL(rect->Height)}));
}

Status GdipCreateRegionPath(GpPath *path, GpRegion **region)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    if (!path)
        return InvalidParameter;
    return NewRegion(region, false, gdip::ToQPainterPath(*path), PathLeaf(*path));
}

// The clone shares the tree nodes with its source. That works because later changes give a region
// a new tree and leave the shared nodes alone.
Status GdipCloneRegion(GpRegion *region, GpRegion **cloneRegion)
{
    if (!region || !cloneRegion)
        return InvalidParameter;
    *cloneRegion = new (std::nothrow) GpRegion(*region);
    return *cloneRegion ? Ok : OutOfMemory;
}

Status GdipDeleteRegion(GpRegion *region)
{
    if (!region)
        return InvalidParameter;
    delete region;
    return Ok;
}

Status GdipSetInfinite(GpRegion *region)
{
    if (!region)
        return InvalidParameter;
    region->infinite = true;
    region->area = QPainterPath();
    region->tree = Leaf(GpRegionNode::Infinite);
    return Ok;
}

Status GdipSetEmpty(GpRegion *region)
{
    if (!region)
        return InvalidParameter;
    MakeEmpty(*region);
    region->tree = Leaf(GpRegionNode::Empty);
    return Ok;
}

Status GdipCombineRegionRect(GpRegion *region, const GpRectF *rect, CombineMode combineMode)
{
    if (!region || !rect)
        return InvalidParameter;
    // The same rectangle is passed as an area and as a leaf; the two must describe the same shape.
    return Combine(*region, WindingRectPath(rect->X, rect->Y, rect->Width, rect->Height), false, RectLeaf(*rect),
                   combineMode);
}

Status GdipCombineRegionRectI(GpRegion *region, const GpRect *rect, CombineMode combineMode)
{
    if (!region || !rect)
        return InvalidParameter;
    const GpRectF leaf{REAL(rect->X), REAL(rect->Y), REAL(rect->Width), REAL(rect->Height)};
    return Combine(*region, WindingRectPath(rect->X, rect->Y, rect->Width, rect->Height), false, RectLeaf(leaf),
                   combineMode);
}

Status GdipCombineRegionPath(GpRegion *region, GpPath *path, CombineMode combineMode)
{
    if (!region || !path)
        return InvalidParameter;
    return Combine(*region, gdip::ToQPainterPath(*path), false, PathLeaf(*path), combineMode);
}

Status GdipCombineRegionRegion(GpRegion *region, GpRegion *region2, CombineMode combineMode)
{
    if (!region || !region2)
        return InvalidParameter;
    const GpRegion other = *region2; // the same region may be passed twice
    // Combining a region that has a stored tree with itself gives a node whose left and right
    // point to that same tree.
    return Combine(*region, other.area, other.infinite, gdip::RegionTree(other), combineMode);
}

Status GdipTranslateRegion(GpRegion *region, REAL dx, REAL dy)
{
    if (!region)
        return InvalidParameter;
    // An infinite region has no outline to move and stays infinite.
    if (!region->infinite)
        region->area.translate(dx, dy);
    region->tree = TransformTree(gdip::RegionTree(*region), QTransform::fromTranslate(dx, dy));
    return Ok;
}

Status GdipTranslateRegionI(GpRegion *region, INT dx, INT dy)
{
    return GdipTranslateRegion(region, REAL(dx), REAL(dy));
}

Status GdipTransformRegion(GpRegion *region, GpMatrix *matrix)
{
    if (!region || !matrix)
        return InvalidParameter;
    const QTransform transform = gdip::ToQTransform(*matrix);
    if (!region->infinite)
        region->area = transform.map(region->area);
    region->tree = TransformTree(gdip::RegionTree(*region), transform);
    return Ok;
}

// The graphics argument is not used: bounds are in the region's own coordinates. An infinite
// region reports the large square.
Status GdipGetRegionBounds(GpRegion *region, GpGraphics *, GpRectF *rect)
{
    if (!region || !rect)
        return InvalidParameter;
    const QRectF r = Bounds(*region);
    *rect = GpRectF{REAL(r.x()), REAL(r.y()), REAL(r.width()), REAL(r.height())};
    return Ok;
}

Status GdipGetRegionBoundsI(GpRegion *region, GpGraphics *graphics, GpRect *rect)
{
    if (!rect)
        return InvalidParameter;
    GpRectF r{};
    const Status status = GdipGetRegionBounds(region, graphics, &r);
    if (status != Ok)
        return status;
    // Handled before rounding, so an empty region gives four zeros.
    if (r.Width <= 0.0f || r.Height <= 0.0f) {
        *rect = GpRect{0, 0, 0, 0};
        return Ok;
    }
    // Rounds outwards so the integer rectangle covers the whole area: x 1.2 with width 2.5 ends at
    // 3.7 and becomes x 1, width 3. The sum is done in double to avoid float rounding at the far
    // edge.
    const double left = std::floor(r.X), top = std::floor(r.Y);
    const double right = std::ceil(double(r.X) + r.Width), bottom = std::ceil(double(r.Y) + r.Height);
    *rect = GpRect{INT(left), INT(top), INT(right - left), INT(bottom - top)};
    return Ok;
}

Status GdipIsEmptyRegion(GpRegion *region, GpGraphics *graphics, BOOL *result)
{
    // The graphics must be given but is not otherwise used. The result tests the infinite flag
    // first, because an infinite region stores an empty area and would otherwise count as empty.
    if (!region || !graphics || !result)
        return InvalidParameter;
    *result = !region->infinite && AreaIsEmpty(region->area);
    return Ok;
}

Status GdipIsInfiniteRegion(GpRegion *region, GpGraphics *graphics, BOOL *result)
{
    if (!region || !graphics || !result)
        return InvalidParameter;
    *result = region->infinite;
    return Ok;
}

Status GdipIsEqualRegion(GpRegion *region, GpRegion *region2, GpGraphics *graphics, BOOL *result)
{
    if (!region || !region2 || !graphics || !result)
        return InvalidParameter;
    // If either region is infinite, the flags alone decide; the stored area of an infinite region
    // says nothing about its extent.
    if (region->infinite || region2->infinite) {
        *result = region->infinite == region2->infinite;
        return Ok;
    }
    const QPainterPath &a = region->area;
    const QPainterPath &b = region2->area;
    const QRectF extent = a.boundingRect().united(b.boundingRect());
    // Regions too large for the fine grid are compared exactly: they are equal when neither has
    // any area left after the other is subtracted.
    if (extent.height() * SubPixels > 1e6 || extent.width() * SubPixels > 1e8) {
        *result = AreaIsEmpty(a.subtracted(b)) && AreaIsEmpty(b.subtracted(a));
        return Ok;
    }
    // Equal when they cover the same sixteenths of a pixel, the precision a device
    // rasterises at: differences far below that do not count.
    const QTransform fine = QTransform::fromScale(SubPixels, SubPixels);
    *result = gdip::ScanRects(a, fine) == gdip::ScanRects(b, fine);
    return Ok;
}

Status GdipIsVisibleRegionPoint(GpRegion *region, REAL x, REAL y, GpGraphics *, BOOL *result)
{
    if (!region || !result)
        return InvalidParameter;
    // Written as a negated test so that NaN, which fails every comparison, also takes the exact
    // branch and never reaches the conversion to int. Within range, x 2.4 tests pixel 2, 2.5 tests
    // pixel 3 and -0.5 tests pixel 0.
    if (region->infinite || !(std::fabs(x) < PixelRange && std::fabs(y) < PixelRange)) {
        *result = gdip::RegionToQPainterPath(*region).contains(QPointF(x, y));
        return Ok;
    }
    // The point counts for the pixel it falls in, as the region's pixels are counted.
    const QPoint pixel(int(std::floor(x + 0.5)), int(std::floor(y + 0.5)));
    *result = HitsDevicePixels(*region, QRect(pixel, QSize(1, 1)));
    return Ok;
}

Status GdipIsVisibleRegionPointI(GpRegion *region, INT x, INT y, GpGraphics *graphics, BOOL *result)
{
    return GdipIsVisibleRegionPoint(region, REAL(x), REAL(y), graphics, result);
}

Status GdipIsVisibleRegionRect(GpRegion *region, REAL x, REAL y, REAL width, REAL height, GpGraphics *,
                               BOOL *result)
{
    if (!region || !result)
        return InvalidParameter;
    const QRectF r = QRectF(x, y, width, height).normalized();
    // A rectangle without width or height is tested as the point at its top left. The null
    // graphics is fine because the point test ignores it.
    if (r.isEmpty())
        return GdipIsVisibleRegionPoint(region, REAL(r.x()), REAL(r.y()), nullptr, result);
    const bool inRange = std::fabs(r.left()) < PixelRange && std::fabs(r.right()) < PixelRange &&
                         std::fabs(r.top()) < PixelRange && std::fabs(r.bottom()) < PixelRange;
    // The range check keeps the int conversions below within bounds. The exact branch needs an
    // overlap with real area, so merely touching an edge does not count.
    if (region->infinite || !inRange) {
        const QPainterPath area = gdip::RegionToQPainterPath(*region);
        *result = !AreaIsEmpty(area.intersected(WindingRectPath(x, y, width, height)));
        return Ok;
    }
    // The pixels whose centres lie in the rectangle, measured as the region's are.
    const int left = int(std::ceil(r.left())), top = int(std::ceil(r.top()));
    // Rounding both ends up includes a centre on the left or top edge and excludes one on the
    // right or bottom. A span of 1.2 to 3.0 covers pixel 2 only; 1.2 to 1.8 holds no centre, so
    // the result is false.
    const int right = int(std::ceil(r.right())), bottom = int(std::ceil(r.bottom()));
    *result = right > left && bottom > top &&
              HitsDevicePixels(*region, QRect(left, top, right - left, bottom - top));
    return Ok;
}

Status GdipIsVisibleRegionRectI(GpRegion *region, INT x, INT y, INT width, INT height, GpGraphics *graphics,
                                BOOL *result)
{
    return GdipIsVisibleRegionRect(region, REAL(x), REAL(y), REAL(width), REAL(height), graphics, result);
}
}
