// Linear and path gradient brushes: creation and settings. Painting is in
// GdiPlusBrushPaint.cpp.

#include "GdiPlusGraphicsImpl.h"
#include "GdiPlusLifetime.h"
#include "GdiPlusPathImpl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace gdip;

namespace {



// Runs fn only if the brush is there and of the wanted kind. Both gradient kinds share one struct,
// so without this test a line call would read or write the fields of a path gradient unnoticed.
template <typename Fn>
Status OnKind(GpBrush *brush, BrushType type, Fn fn)
{
    if (!brush || brush->type != type)
        return InvalidParameter;
    return fn(*brush);
}

template <typename Fn>
Status OnLine(GpBrush *brush, Fn fn)
{
    return OnKind(brush, BrushTypeLinearGradient, fn);
}

template <typename Fn>
Status OnPath(GpBrush *brush, Fn fn)
{
    return OnKind(brush, BrushTypePathGradient, fn);
}

// Positions of a blend must run from 0 to 1 and never go back.
bool ValidPositions(const REAL *positions, INT count)
{
    // The count is tested first, which keeps the read of the last position in range. The ends are
    // compared exactly, so a last position of 0.999 is refused.
    if (!positions || count < 2 || positions[0] != 0.0f || positions[count - 1] != 1.0f)
        return false;
    // Equal neighbours pass, so 0, 0.5, 0.5, 1 is valid and puts a hard step at the middle.
    for (INT i = 1; i < count; ++i)
        if (positions[i] < positions[i - 1])
            return false;
    return true;
}

// Stores blend factors and drops preset colours, as a brush holds one or the other. The tests come
// before the first write, so a refused call leaves the old blend whole.
Status SetBlend(GpBrush &b, const REAL *blend, const REAL *positions, INT count)
{
    if (!blend || count <= 0)
        return InvalidParameter;
    if (count == 1) {
        // One factor holds everywhere; it reads back as the one entry it was given.
        b.blendFactors.assign({blend[0]});
        // A single entry skips ValidPositions, which needs at least two. Its position is kept as
        // given, or as 0 when no positions are passed.
        b.blendPositions.assign({positions ? positions[0] : 0.0f});
        b.presetColors.clear();
        b.presetPositions.clear();
        return Ok;
    }
    // This also catches null positions for two or more factors.
    if (!ValidPositions(positions, count))
        return InvalidParameter;
    b.blendFactors.assign(blend, blend + count);
    b.blendPositions.assign(positions, positions + count);
    b.presetColors.clear();
    b.presetPositions.clear();
    return Ok;
}

// Here count is the room in the caller's arrays. More room than needed is fine, and only the
// stored entries are written.
Status GetBlend(const GpBrush &b, REAL *blend, REAL *positions, INT count)
{
    if (!blend || !positions || count <= 0)
        return InvalidParameter;
    const INT n = static_cast<INT>(b.blendFactors.size());
    if (n == 0 || count < n)
        return n == 0 ? WrongState : InsufficientBuffer;
    // Factors and positions are filled as a pair by each setter, so both copies have the same
    // length.
    std::copy(b.blendFactors.begin(), b.blendFactors.end(), blend);
    std::copy(b.blendPositions.begin(), b.blendPositions.end(), positions);
    return Ok;
}

// The counterpart of SetBlend: it stores colours at positions and drops the blend factors, after
// which the blend count calls report their default of 1.
Status SetPreset(GpBrush &b, const ARGB *colors, const REAL *positions, INT count)
{
    if (!colors || count < 2 || !ValidPositions(positions, count))
        return InvalidParameter;
    b.presetColors.assign(colors, colors + count);
    b.presetPositions.assign(positions, positions + count);
    b.blendFactors.clear();
    b.blendPositions.clear();
    return Ok;
}

Status GetPreset(const GpBrush &b, ARGB *colors, REAL *positions, INT count)
{
    if (!colors || !positions || count <= 0)
        return InvalidParameter;
    const INT n = static_cast<INT>(b.presetColors.size());
    // With no preset colours there is no default to hand out, unlike the blend calls, which answer
    // with a single factor of 1.
    if (n == 0)
        return GenericError;
    if (count < n)
        return InsufficientBuffer;
    std::copy(b.presetColors.begin(), b.presetColors.end(), colors);
    std::copy(b.presetPositions.begin(), b.presetPositions.end(), positions);
    return Ok;
}

// The bell shape: the cumulative normal curve rising from 0 at the start to scale at the
// focus and falling back to 0 at the end, sampled finely enough for a smooth gradient.
Status SetSigma(GpBrush &b, REAL focus, REAL scale)
{
    if (focus < 0 || focus > 1 || scale < 0 || scale > 1)
        return InvalidParameter;
    // Steps on each side of the focus. A focus inside the range gives 129 + 128 = 257 entries; a
    // focus at 0 or 1 leaves one side and 129 entries.
    constexpr int Half = 128;
    auto rise = [](double x) { // 0..1 over x in 0..1
        const double k = 2.0;  // ±2 sigma across the slope
        const double lo = std::erf(-k / std::sqrt(2.0));
        const double hi = std::erf(k / std::sqrt(2.0));
        // The raw curve runs only from about -0.954 to 0.954, so it is shifted and divided by its
        // span to reach exactly 0 and 1. At x = 0.5 the erf is 0 and the result is 0.5.
        return (std::erf((2.0 * x - 1.0) * k / std::sqrt(2.0)) - lo) / (hi - lo);
    };
    b.blendFactors.clear();
    b.blendPositions.clear();
    // With the focus at 0 the rising side has no width, and its 129 entries would all fall on
    // position 0, so it is left out.
    if (focus > 0) {
        for (int i = 0; i <= Half; ++i) {
            const double x = double(i) / Half;
            b.blendPositions.push_back(static_cast<REAL>(x * focus));
            b.blendFactors.push_back(static_cast<REAL>(scale * rise(x)));
        }
    }
    if (focus < 1) {
        // When the rising side was written, its last entry already sits on the focus, so the fall
        // starts one step later. For a focus of 0.5 the entries go 0.5, then 0.5 + 0.5 / 128.
        for (int i = focus > 0 ? 1 : 0; i <= Half; ++i) {
            const double x = double(i) / Half;
            b.blendPositions.push_back(static_cast<REAL>(focus + x * (1.0 - focus)));
            // Feeding 1 - x into the same curve mirrors the rise, so the factor leaves the focus
            // at scale and reaches 0 at position 1.
            b.blendFactors.push_back(static_cast<REAL>(scale * rise(1.0 - x)));
        }
    }
    b.presetColors.clear();
    b.presetPositions.clear();
    return Ok;
}

// Rises in a straight line to scale at the focus and falls back. Focus 0.25 with scale 0.8 gives
// positions 0, 0.25, 1 and factors 0, 0.8, 0.
Status SetTriangle(GpBrush &b, REAL focus, REAL scale)
{
    if (focus < 0 || focus > 1 || scale < 0 || scale > 1)
        return InvalidParameter;
    // At either end one slope has no width, so two entries are enough: focus 0 starts at scale and
    // only falls, focus 1 only rises.
    if (focus == 0) {
        b.blendPositions = {0.0f, 1.0f};
        b.blendFactors = {scale, 0.0f};
    } else if (focus == 1) {
        b.blendPositions = {0.0f, 1.0f};
        b.blendFactors = {0.0f, scale};
    } else {
        b.blendPositions = {0.0f, focus, 1.0f};
        b.blendFactors = {0.0f, scale, 0.0f};
    }
    b.presetColors.clear();
    b.presetPositions.clear();
    return Ok;
}

// The line transform GDI+ reports for a gradient made from points or an angle: in
// gradient space, the turn and stretch about the rectangle's centre that carries its left
// and right middle onto the start and end point; carried into brush space by the base.
QTransform LineDirection(const GpBrush &b)
{
    bool invertible = false;
    const QTransform toGradient = b.gradientBase.inverted(&invertible);
    // A base that cannot be inverted gives no way into gradient space, so the identity is returned
    // and the brush has no direction of its own.
    if (!invertible)
        return {};
    // For a scalable gradient this undoes the stretch and yields the unit square. Brushes made
    // from points do not set the base.
    const QRectF r = toGradient.mapRect(QRectF(b.rect.X, b.rect.Y, b.rect.Width, b.rect.Height));
    const QPointF left(r.left(), r.center().y());
    const double width = r.width();
    // Written as a negated test so that a NaN width also stops here, before the divisions by
    // width.
    if (!(width > 0))
        return {};
    // z -> a z + c over the complex plane, a = (end - start) / width.
    const QPointF along = b.end - b.start;
    const double ax = along.x() / width, ay = along.y() / width;
    // For a line from (0, 0) to (10, 10) the rectangle is 10 by 10, its left middle is (0, 5) and
    // a = 1 + i. The offset becomes (5, -5), so (0, 5) lands on (0, 0), (10, 5) on (10, 10), and
    // the centre (5, 5) stays put.
    const QTransform similar(ax, ay, -ay, ax, b.start.x() - (ax * left.x() - ay * left.y()),
                             b.start.y() - (ay * left.x() + ax * left.y()));
    // Read from left to right: into gradient space, the turn and stretch there, then back out to
    // brush space.
    return toGradient * similar * b.gradientBase;
}

// Changes the line transform callers see, keeping the brush's direction below it.
template <typename Fn>
Status ChangeLineTransform(GpBrush &b, Fn change)
{
    // This product is what GdipGetLineTransform reports, so change works on the same matrix the
    // caller would read.
    QTransform seen = b.lineDirection * b.transform;
    // A refused change returns before b.transform is touched.
    if (const Status status = change(seen); status != Ok)
        return status;
    bool invertible = false;
    const QTransform undo = b.lineDirection.inverted(&invertible);
    // Taking the direction off the front keeps the rule that lineDirection times transform equals
    // what callers see. If the direction cannot be inverted, the visible matrix is stored as it
    // is.
    b.transform = invertible ? undo * seen : seen;
    return Ok;
}

// A gradient along the rectangle: from the rectangle's start corner to its end corner in
// a unit square stretched over the rectangle, so lines of one colour follow the other
// diagonal, as the modes of GDI+ draw them.
Status CreateFromRect(const QRectF &r, ARGB c1, ARGB c2, double angle, bool scalable, WrapMode wrap,
                      GpLineGradient **out)
{
    if (!out)
        return InvalidParameter;
    *out = nullptr;
    auto b = std::make_unique<GpBrush>();
    b->type = BrushTypeLinearGradient;
    b->colors[0] = c1;
    b->colors[1] = c2;
    b->wrapMode = wrap;
    // The rectangle is kept with the signs it came with, since GdipGetLineRect reports it back.
    b->rect = {static_cast<REAL>(r.x()), static_cast<REAL>(r.y()), static_cast<REAL>(r.width()),
               static_cast<REAL>(r.height())};
    const double a = angle * std::numbers::pi / 180.0;
    QPointF dir(std::cos(a), std::sin(a));
    QRectF space = r;
    if (scalable) {
        // The angle holds in the unit square, which is then stretched over the rectangle.
        space = QRectF(0, 0, 1, 1);
        // Scale first, then move: for a rectangle at (10, 20) sized 200 by 100, the corner (1, 1)
        // goes to (210, 120). The other order would scale the offset as well.
        b->gradientBase = QTransform::fromScale(r.width(), r.height()) * QTransform::fromTranslate(r.x(), r.y());
    }
    // The colours run between the corners that lie furthest back and ahead along the angle.
    const QPointF corners[4] = {space.topLeft(), space.topRight(), space.bottomLeft(), space.bottomRight()};
    // The bounds start far outside any usual projection, so the first corner replaces both.
    double lo = 1e300;
    double hi = -1e300;
    for (const QPointF &c : corners) {
        const double d = c.x() * dir.x() + c.y() * dir.y();
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    const QPointF centre = space.center();
    const double mid = centre.x() * dir.x() + centre.y() * dir.y();
    // At 45 degrees in the unit square the projections run from 0 to 1.414 with 0.707 at the
    // centre, so the line goes from (0, 0) to (1, 1). At 135 degrees it goes from (1, 0) to (0,
    // 1).
    b->start = centre + dir * (lo - mid);
    b->end = centre + dir * (hi - mid);
    // This has to come last, because LineDirection reads the rectangle, the base and both end
    // points.
    b->lineDirection = LineDirection(*b);
    *out = b.release();
    return Ok;
}

// With an angle, a rectangle of any sign and any wrap mode is taken; only one without area
// cannot hold a gradient.
Status RectWithAngle(const QRectF &r, ARGB c1, ARGB c2, double angle, bool scalable, WrapMode wrap,
                     GpLineGradient **out)
{
    // A null output skips this test and is refused by CreateFromRect, so nothing is written
    // through it.
    if (out && (r.width() == 0 || r.height() == 0)) {
        *out = nullptr;
        return OutOfMemory;
    }
    return CreateFromRect(r, c1, c2, angle, scalable, wrap, out);
}

Status CreateFromPoints(QPointF p1, QPointF p2, ARGB c1, ARGB c2, WrapMode wrap, GpLineGradient **out)
{
    if (!out)
        return InvalidParameter;
    *out = nullptr;
    // Equal points are reported as OutOfMemory even when the wrap mode is bad too; a bad mode or
    // Clamp alone gives InvalidParameter.
    if (p1 == p2 || !ValidWrap(wrap) || wrap == WrapModeClamp)
        return p1 == p2 ? OutOfMemory : InvalidParameter;
    auto b = std::make_unique<GpBrush>();
    b->type = BrushTypeLinearGradient;
    b->colors[0] = c1;
    b->colors[1] = c2;
    b->wrapMode = wrap;
    b->start = p1;
    b->end = p2;
    // A level or upright line gets a square rectangle centred on it.
    QRectF r = QRectF(p1, p2).normalized();
    // Equal points are already refused, so at most one side is zero here. The line (5, 0) to (5,
    // 10) gets the square at (0, 0) sized 10 by 10, and with it the width LineDirection has to
    // divide by.
    if (r.width() == 0)
        r = QRectF(r.x() - r.height() / 2, r.y(), r.height(), r.height());
    else if (r.height() == 0)
        r = QRectF(r.x(), r.y() - r.width() / 2, r.width(), r.width());
    b->rect = {static_cast<REAL>(r.x()), static_cast<REAL>(r.y()), static_cast<REAL>(r.width()),
               static_cast<REAL>(r.height())};
    b->lineDirection = LineDirection(*b);
    *out = b.release();
    return Ok;
}

// The verdict comes back through ok; the mode itself is returned unchanged.
LinearGradientMode ValidMode(LinearGradientMode mode, bool &ok)
{
    ok = mode >= LinearGradientModeHorizontal && mode <= LinearGradientModeBackwardDiagonal;
    return mode;
}

// These angles are meant for the unit square, as the callers pass scalable as true. That way 45
// degrees runs from corner to corner whatever the proportions of the rectangle.
double ModeAngle(LinearGradientMode mode)
{
    switch (mode) {
    case LinearGradientModeVertical:
        return 90.0;
    case LinearGradientModeForwardDiagonal:
        return 45.0;
    case LinearGradientModeBackwardDiagonal:
        return 135.0;
    default:
        return 0.0;
    }
}

// Area centroid by the shoelace sums. For (0, 0), (6, 0), (0, 3) the only nonzero cross is 18, so
// area is 18, cx is 108 and cy is 54, which gives (2, 1).
QPointF Centroid(const QPolygonF &poly)
{
    double area = 0;
    double cx = 0;
    double cy = 0;
    const int n = poly.size();
    for (int i = 0; i < n; ++i) {
        const QPointF &a = poly[i];
        // The index wraps round, so the last point joins the first and the polygon need not repeat
        // its start.
        const QPointF &b = poly[(i + 1) % n];
        const double cross = a.x() * b.y() - b.x() * a.y();
        area += cross;
        cx += (a.x() + b.x()) * cross;
        cy += (a.y() + b.y()) * cross;
    }
    // Two points, or points on one line, enclose no area and would divide by nearly zero. They get
    // the plain mean, and an empty polygon gets the origin.
    if (std::abs(area) < 1e-12) {
        QPointF sum;
        for (const QPointF &p : poly)
            sum += p;
        return n ? sum / n : QPointF();
    }
    // The sum holds twice the signed area, which is why the divisor is 3 and not the usual 6. The
    // sign cancels, so the winding of the polygon does not matter.
    return QPointF(cx / (3 * area), cy / (3 * area));
}

// Takes the outline twice: boundary is the flattened polygon, while points and types are the path
// as given, kept so that the path calls can report it.
Status MakePathGradient(QPolygonF boundary, std::vector<GpPointF> points, std::vector<BYTE> types,
                        WrapMode wrap, GpPathGradient **out)
{
    if (!out)
        return InvalidParameter;
    *out = nullptr;
    if (!ValidWrap(wrap))
        return InvalidParameter;
    if (boundary.size() < 2)
        return OutOfMemory;
    auto b = std::make_unique<GpBrush>();
    b->type = BrushTypePathGradient;
    b->wrapMode = wrap;
    b->centerColor = 0xff000000;
    // A gradient between two points has a colour at each end.
    b->surroundColors.assign(points.size() == 2 ? 2 : 1, 0xffffffff);
    // The centre and the bounding rectangle are read from boundary before it is moved into the
    // brush below; afterwards its contents can no longer be relied on.
    b->centerPoint = Centroid(boundary);
    const QRectF r = boundary.boundingRect();
    b->rect = {static_cast<REAL>(r.x()), static_cast<REAL>(r.y()), static_cast<REAL>(r.width()),
               static_cast<REAL>(r.height())};
    b->boundary = std::move(boundary);
    b->pathPoints = std::move(points);
    b->pathTypes = std::move(types);
    *out = b.release();
    return Ok;
}

// Serves both the REAL and the integer points. They become one closed figure of straight lines,
// held as a polygon and as path data.
template <typename Point>
Status PathGradientFromPoints(const Point *points, INT count, WrapMode wrap, GpPathGradient **out)
{
    if (!points || !out)
        return InvalidParameter;
    // Besides refusing too few points, this guarantees that types has a last entry to mark below.
    if (count < 2)
        return OutOfMemory;
    QPolygonF boundary;
    std::vector<GpPointF> pts;
    std::vector<BYTE> types;
    for (INT i = 0; i < count; ++i) {
        boundary << QPointF(points[i].X, points[i].Y);
        pts.push_back({static_cast<REAL>(points[i].X), static_cast<REAL>(points[i].Y)});
        // GDI+ point types: 0 starts a figure and 1 draws a line to the point.
        types.push_back(i == 0 ? BYTE(0) : BYTE(1));
    }
    // The flag that closes the figure is added to the last point's type and leaves its line type
    // intact.
    types.back() |= 0x80;
    return MakePathGradient(std::move(boundary), std::move(pts), std::move(types), wrap, out);
}

QPolygonF BoundaryOfPath(const GpPath &path)
{
    // Flattened finely; the brush is painted at any later scale from this outline.
    std::vector<bool> closed;
    const std::vector<QPolygonF> figures = FlattenFigures(path, QTransform(), 0.05f, &closed);
    QPolygonF boundary;
    // The first figure with at least two points becomes the outline; later figures of the path do
    // not take part.
    for (const QPolygonF &f : figures) {
        if (f.size() >= 2) {
            boundary = f;
            break;
        }
    }
    // The closing edge is implied, as Centroid shows, so a repeated start point is dropped. Two
    // points are left alone, because the callers need at least two.
    if (boundary.size() > 2 && boundary.first() == boundary.last())
        boundary.removeLast();
    return boundary;
}

} // namespace

extern "C" {

Status GdipCreateLineBrush(const GpPointF *point1, const GpPointF *point2, ARGB color1, ARGB color2,
                           GpWrapMode wrapMode, GpLineGradient **lineGradient)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    if (!point1 || !point2)
        return InvalidParameter;
    return CreateFromPoints(QPointF(point1->X, point1->Y), QPointF(point2->X, point2->Y), color1, color2, wrapMode,
                            lineGradient);
}

Status GdipCreateLineBrushI(const GpPoint *point1, const GpPoint *point2, ARGB color1, ARGB color2,
                            GpWrapMode wrapMode, GpLineGradient **lineGradient)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    if (!point1 || !point2)
        return InvalidParameter;
    return CreateFromPoints(QPointF(point1->X, point1->Y), QPointF(point2->X, point2->Y), color1, color2, wrapMode,
                            lineGradient);
}

// Unlike the calls with an angle, this one refuses Clamp and reports a rectangle without area as
// InvalidParameter, not OutOfMemory. A refused argument also sets the output to null if there is
// one.
Status GdipCreateLineBrushFromRect(const GpRectF *rect, ARGB color1, ARGB color2, LinearGradientMode mode,
                                   GpWrapMode wrapMode, GpLineGradient **lineGradient)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    bool ok = false;
    // Only ok is used. It is folded into the test below so that a bad mode clears the output like
    // the other refusals.
    ValidMode(mode, ok);
    // A rectangle of either sign is taken as it is; one without area holds no gradient.
    if (!rect || !ok || rect->Width == 0 || rect->Height == 0 || !ValidWrap(wrapMode) ||
        wrapMode == WrapModeClamp)
        return lineGradient ? (*lineGradient = nullptr, InvalidParameter) : InvalidParameter;
    return CreateFromRect(QRectF(rect->X, rect->Y, rect->Width, rect->Height), color1, color2, ModeAngle(mode), true,
                          wrapMode, lineGradient);
}

Status GdipCreateLineBrushFromRectI(const GpRect *rect, ARGB color1, ARGB color2, LinearGradientMode mode,
                                    GpWrapMode wrapMode, GpLineGradient **lineGradient)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    bool ok = false;
    ValidMode(mode, ok);
    // A rectangle of either sign is taken as it is; one without area holds no gradient.
    if (!rect || !ok || rect->Width == 0 || rect->Height == 0 || !ValidWrap(wrapMode) ||
        wrapMode == WrapModeClamp)
        return lineGradient ? (*lineGradient = nullptr, InvalidParameter) : InvalidParameter;
    // The integer sides convert to double without loss, so from here on both variants behave the
    // same.
    return CreateFromRect(QRectF(rect->X, rect->Y, rect->Width, rect->Height), color1, color2, ModeAngle(mode), true,
                          wrapMode, lineGradient);
}

Status GdipCreateLineBrushFromRectWithAngle(const GpRectF *rect, ARGB color1, ARGB color2, REAL angle,
                                            BOOL isAngleScalable, GpWrapMode wrapMode,
                                            GpLineGradient **lineGradient)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    if (!rect)
        return InvalidParameter;
    // Any nonzero BOOL counts as scalable. The wrap mode goes through untested, as RectWithAngle
    // accepts each one.
    return RectWithAngle(QRectF(rect->X, rect->Y, rect->Width, rect->Height), color1, color2, angle,
                         isAngleScalable != 0, wrapMode, lineGradient);
}

Status GdipCreateLineBrushFromRectWithAngleI(const GpRect *rect, ARGB color1, ARGB color2, REAL angle,
                                             BOOL isAngleScalable, GpWrapMode wrapMode,
                                             GpLineGradient **lineGradient)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    if (!rect)
        return InvalidParameter;
    return RectWithAngle(QRectF(rect->X, rect->Y, rect->Width, rect->Height), color1, color2, angle,
                         isAngleScalable != 0, wrapMode, lineGradient);
}

Status GdipSetLineColors(GpLineGradient *brush, ARGB color1, ARGB color2)
{
    return OnLine(brush, [&](GpBrush &b) {
        b.colors[0] = color1;
        b.colors[1] = color2;
        return Ok;
    });
}

// The caller's array needs room for two colours, as no count is passed.
Status GdipGetLineColors(GpLineGradient *brush, ARGB *colors)
{
    if (!colors)
        return InvalidParameter;
    return OnLine(brush, [&](GpBrush &b) {
        colors[0] = b.colors[0];
        colors[1] = b.colors[1];
        return Ok;
    });
}

// For a brush made from two points this is the box around them, or the square that
// CreateFromPoints put around a level or upright line.
Status GdipGetLineRect(GpLineGradient *brush, GpRectF *rect)
{
    if (!rect)
        return InvalidParameter;
    return OnLine(brush, [&](GpBrush &b) {
        *rect = b.rect;
        return Ok;
    });
}

Status GdipGetLineRectI(GpLineGradient *brush, GpRect *rect)
{
    if (!rect)
        return InvalidParameter;
    // Each value is rounded on its own. In the default rounding mode halves go to the even number,
    // so 2.5 becomes 2 and 3.5 becomes 4.
    return OnLine(brush, [&](GpBrush &b) {
        *rect = {static_cast<INT>(std::nearbyint(b.rect.X)), static_cast<INT>(std::nearbyint(b.rect.Y)),
                 static_cast<INT>(std::nearbyint(b.rect.Width)), static_cast<INT>(std::nearbyint(b.rect.Height))};
        return Ok;
    });
}

Status GdipSetLineGammaCorrection(GpLineGradient *brush, BOOL useGammaCorrection)
{
    return OnLine(brush, [&](GpBrush &b) {
        b.gammaCorrection = useGammaCorrection != 0;
        return Ok;
    });
}

Status GdipGetLineGammaCorrection(GpLineGradient *brush, BOOL *useGammaCorrection)
{
    if (!useGammaCorrection)
        return InvalidParameter;
    return OnLine(brush, [&](GpBrush &b) {
        *useGammaCorrection = b.gammaCorrection ? 1 : 0;
        return Ok;
    });
}

// A brush without blend factors still reports 1, since GdipGetLineBlend then hands out one default
// entry. Callers can size their arrays from this count.
Status GdipGetLineBlendCount(GpLineGradient *brush, INT *count)
{
    if (!count)
        return InvalidParameter;
    return OnLine(brush, [&](GpBrush &b) {
        *count = b.blendFactors.empty() ? 1 : static_cast<INT>(b.blendFactors.size());
        return Ok;
    });
}

Status GdipGetLineBlend(GpLineGradient *brush, REAL *blend, REAL *positions, INT count)
{
    return OnLine(brush, [&](GpBrush &b) {
        // The default blend is made up here and not stored. Null arrays or a count below 1 fall
        // through to GetBlend, which refuses them.
        if (b.blendFactors.empty() && blend && positions && count >= 1) {
            blend[0] = 1.0f;
            positions[0] = 0.0f;
            return Ok;
        }
        return GetBlend(b, blend, positions, count);
    });
}

Status GdipSetLineBlend(GpLineGradient *brush, const REAL *blend, const REAL *positions, INT count)
{
    return OnLine(brush, [&](GpBrush &b) { return SetBlend(b, blend, positions, count); });
}

// Reports 0 while no preset colours are set, and in that state GdipGetLinePresetBlend fails.
Status GdipGetLinePresetBlendCount(GpLineGradient *brush, INT *count)
{
    if (!count)
        return InvalidParameter;
    return OnLine(brush, [&](GpBrush &b) {
        *count = static_cast<INT>(b.presetColors.size());
        return Ok;
    });
}

Status GdipGetLinePresetBlend(GpLineGradient *brush, ARGB *blend, REAL *positions, INT count)
{
    return OnLine(brush, [&](GpBrush &b) { return GetPreset(b, blend, positions, count); });
}

Status GdipSetLinePresetBlend(GpLineGradient *brush, const ARGB *blend, const REAL *positions, INT count)
{
    return OnLine(brush, [&](GpBrush &b) { return SetPreset(b, blend, positions, count); });
}

// The curve is stored as ordinary blend factors, so the blend calls read it back as samples: a
// focus of 0.5 makes the count 257.
Status GdipSetLineSigmaBlend(GpLineGradient *brush, REAL focus, REAL scale)
{
    return OnLine(brush, [&](GpBrush &b) { return SetSigma(b, focus, scale); });
}

// Also kept as ordinary factors, but as two or three entries, and it replaces any preset colours.
Status GdipSetLineLinearBlend(GpLineGradient *brush, REAL focus, REAL scale)
{
    return OnLine(brush, [&](GpBrush &b) { return SetTriangle(b, focus, scale); });
}

Status GdipSetLineWrapMode(GpLineGradient *brush, GpWrapMode wrapmode)
{
    // Clamp is refused for line gradients, though a path gradient accepts it.
    if (!ValidWrap(wrapmode) || wrapmode == WrapModeClamp)
        return InvalidParameter;
    return OnLine(brush, [&](GpBrush &b) {
        b.wrapMode = wrapmode;
        return Ok;
    });
}

Status GdipGetLineWrapMode(GpLineGradient *brush, GpWrapMode *wrapmode)
{
    if (!wrapmode)
        return InvalidParameter;
    return OnLine(brush, [&](GpBrush &b) {
        *wrapmode = b.wrapMode;
        return Ok;
    });
}

// Reports the built-in direction together with the caller's transform, so a fresh brush at an
// angle does not read back as the identity.
Status GdipGetLineTransform(GpLineGradient *brush, GpMatrix *matrix)
{
    if (!matrix)
        return InvalidParameter;
    return OnLine(brush, [&](GpBrush &b) {
        FromQTransform(b.lineDirection * b.transform, *matrix);
        return Ok;
    });
}

// The matrix replaces the whole visible transform, direction included, so GdipGetLineTransform
// returns it again up to rounding.
Status GdipSetLineTransform(GpLineGradient *brush, const GpMatrix *matrix)
{
    return OnLine(brush, [&](GpBrush &b) {
        return ChangeLineTransform(b, [&](QTransform &t) { return SetTransformFrom(t, matrix); });
    });
}

// Makes the visible transform the identity. To get there ChangeLineTransform stores the inverse of
// the direction in b.transform, so the built-in turn is cancelled and not restored.
Status GdipResetLineTransform(GpLineGradient *brush)
{
    return OnLine(brush, [&](GpBrush &b) {
        return ChangeLineTransform(b, [](QTransform &t) {
            t.reset();
            return Ok;
        });
    });
}

Status GdipMultiplyLineTransform(GpLineGradient *brush, const GpMatrix *matrix, GpMatrixOrder order)
{
    return OnLine(brush, [&](GpBrush &b) {
        // No matrix multiplies by nothing, as GDI+ takes it.
        if (!matrix)
            return order == MatrixOrderPrepend || order == MatrixOrderAppend ? Ok : InvalidParameter;
        // Prepending puts the matrix before the direction and not between direction and transform,
        // since the product is formed on the visible matrix.
        return ChangeLineTransform(b, [&](QTransform &t) { return MultiplyTransformBy(t, matrix, order); });
    });
}

Status GdipTranslateLineTransform(GpLineGradient *brush, REAL dx, REAL dy, GpMatrixOrder order)
{
    return OnLine(brush, [&](GpBrush &b) {
        // The move is combined with the visible matrix. Appended, it shifts the finished gradient
        // by dx and dy; prepended, it is turned and stretched by the direction first.
        return ChangeLineTransform(
            b, [&](QTransform &t) { return ApplyTransformOp(t, QTransform::fromTranslate(dx, dy), order); });
    });
}

Status GdipScaleLineTransform(GpLineGradient *brush, REAL sx, REAL sy, GpMatrixOrder order)
{
    return OnLine(brush, [&](GpBrush &b) {
        return ChangeLineTransform(
            b, [&](QTransform &t) { return ApplyTransformOp(t, QTransform::fromScale(sx, sy), order); });
    });
}

Status GdipRotateLineTransform(GpLineGradient *brush, REAL angle, GpMatrixOrder order)
{
    return OnLine(brush, [&](GpBrush &b) {
        // The angle is in degrees, and the turn is about the origin of the brush's space, not
        // about the centre of its rectangle.
        return ChangeLineTransform(b, [&](QTransform &t) { return ApplyTransformOp(t, RotationOf(angle), order); });
    });
}

// The points are copied, so the caller's array is not needed after the call.
Status GdipCreatePathGradient(const GpPointF *points, INT count, GpWrapMode wrapMode, GpPathGradient **polyGradient)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    return PathGradientFromPoints(points, count, wrapMode, polyGradient);
}

Status GdipCreatePathGradientI(const GpPoint *points, INT count, GpWrapMode wrapMode, GpPathGradient **polyGradient)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    return PathGradientFromPoints(points, count, wrapMode, polyGradient);
}

Status GdipCreatePathGradientFromPath(const GpPath *path, GpPathGradient **polyGradient)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    if (!path || !polyGradient)
        return InvalidParameter;
    // The outline is flattened, but the path's own points and types are stored beside it, curves
    // included. With no wrap mode passed in, the brush starts as Clamp.
    const Status status =
        MakePathGradient(BoundaryOfPath(*path), path->points, path->types, WrapModeClamp, polyGradient);
    if (status == Ok && !path->points.empty()) {
        // The centre is the mean of the path's points, a closing point repeating the start
        // counted again.
        QPointF sum;
        // This replaces the centroid that MakePathGradient set. For (0, 0), (6, 0), (0, 3) and a
        // repeated (0, 0) the mean is (1.5, 0.75), where the centroid is (2, 1). Control points of
        // curves count as well.
        for (const GpPointF &p : path->points)
            sum += QPointF(p.X, p.Y);
        (*polyGradient)->centerPoint = sum / double(path->points.size());
    }
    return status;
}

Status GdipGetPathGradientCenterColor(GpPathGradient *brush, ARGB *colors)
{
    if (!colors)
        return InvalidParameter;
    return OnPath(brush, [&](GpBrush &b) {
        *colors = b.centerColor;
        return Ok;
    });
}

Status GdipSetPathGradientCenterColor(GpPathGradient *brush, ARGB colors)
{
    return OnPath(brush, [&](GpBrush &b) {
        b.centerColor = colors;
        return Ok;
    });
}

// On entry count is the room in the array, on success the number of colours written. When the room
// is too small, both are left as they were.
Status GdipGetPathGradientSurroundColorsWithCount(GpPathGradient *brush, ARGB *color, INT *count)
{
    if (!color || !count)
        return InvalidParameter;
    return OnPath(brush, [&](GpBrush &b) {
        const INT n = static_cast<INT>(b.surroundColors.size());
        if (*count < n)
            return InsufficientBuffer;
        std::copy(b.surroundColors.begin(), b.surroundColors.end(), color);
        *count = n;
        return Ok;
    });
}

Status GdipSetPathGradientSurroundColorsWithCount(GpPathGradient *brush, const ARGB *color, INT *count)
{
    if (!color || !count)
        return InvalidParameter;
    return OnPath(brush, [&](GpBrush &b) {
        const INT points = static_cast<INT>(b.pathPoints.size());
        // There may be fewer colours than points but not more. The limit is the number of path
        // points, not the corners of the flattened outline.
        if (*count <= 0 || *count > points)
            return InvalidParameter;
        b.surroundColors.assign(color, color + *count);
        return Ok;
    });
}

// The brush's points and types are copied over whatever the path held, so later edits to the path
// do not reach the brush.
Status GdipGetPathGradientPath(GpPathGradient *brush, GpPath *path)
{
    if (!path)
        return InvalidParameter;
    return OnPath(brush, [&](GpBrush &b) {
        path->points = b.pathPoints;
        path->types = b.pathTypes;
        path->newFigure = true;
        return Ok;
    });
}

Status GdipSetPathGradientPath(GpPathGradient *brush, const GpPath *path)
{
    if (!path)
        return InvalidParameter;
    return OnPath(brush, [&](GpBrush &b) {
        QPolygonF boundary = BoundaryOfPath(*path);
        // Tested before anything is stored, so a path without a usable outline leaves the brush as
        // it was. The create call reports the same case as OutOfMemory.
        if (boundary.size() < 2)
            return InvalidParameter;
        // The outline and the path data are replaced together, as they describe the same shape.
        b.boundary = std::move(boundary);
        b.pathPoints = path->points;
        b.pathTypes = path->types;
        return Ok;
    });
}

Status GdipGetPathGradientCenterPoint(GpPathGradient *brush, GpPointF *points)
{
    if (!points)
        return InvalidParameter;
    return OnPath(brush, [&](GpBrush &b) {
        *points = {static_cast<REAL>(b.centerPoint.x()), static_cast<REAL>(b.centerPoint.y())};
        return Ok;
    });
}

// Rounds to whole numbers with halves going to the even one; the stored centre keeps its fraction.
Status GdipGetPathGradientCenterPointI(GpPathGradient *brush, GpPoint *points)
{
    if (!points)
        return InvalidParameter;
    return OnPath(brush, [&](GpBrush &b) {
        *points = {static_cast<INT>(std::nearbyint(b.centerPoint.x())), static_cast<INT>(std::nearbyint(b.centerPoint.y()))};
        return Ok;
    });
}

// The new centre is taken as given, with no test that it lies inside the outline.
Status GdipSetPathGradientCenterPoint(GpPathGradient *brush, const GpPointF *points)
{
    if (!points)
        return InvalidParameter;
    return OnPath(brush, [&](GpBrush &b) {
        b.centerPoint = QPointF(points->X, points->Y);
        return Ok;
    });
}

Status GdipSetPathGradientCenterPointI(GpPathGradient *brush, const GpPoint *points)
{
    if (!points)
        return InvalidParameter;
    return OnPath(brush, [&](GpBrush &b) {
        b.centerPoint = QPointF(points->X, points->Y);
        return Ok;
    });
}

Status GdipGetPathGradientRect(GpPathGradient *brush, GpRectF *rect)
{
    if (!rect)
        return InvalidParameter;
    return OnPath(brush, [&](GpBrush &b) {
        *rect = b.rect;
        return Ok;
    });
}

Status GdipGetPathGradientRectI(GpPathGradient *brush, GpRect *rect)
{
    if (!rect)
        return InvalidParameter;
    return OnPath(brush, [&](GpBrush &b) {
        *rect = {static_cast<INT>(std::nearbyint(b.rect.X)), static_cast<INT>(std::nearbyint(b.rect.Y)),
                 static_cast<INT>(std::nearbyint(b.rect.Width)), static_cast<INT>(std::nearbyint(b.rect.Height))};
        return Ok;
    });
}

// Counts the points of the path as given, control points included. This is also the largest number
// of surround colours the brush accepts.
Status GdipGetPathGradientPointCount(GpPathGradient *brush, INT *count)
{
    if (!count)
        return InvalidParameter;
    return OnPath(brush, [&](GpBrush &b) {
        *count = static_cast<INT>(b.pathPoints.size());
        return Ok;
    });
}

// Counts the stored colours, not the points: 1 on a new brush, or 2 when its path has just two
// points.
Status GdipGetPathGradientSurroundColorCount(GpPathGradient *brush, INT *count)
{
    if (!count)
        return InvalidParameter;
    return OnPath(brush, [&](GpBrush &b) {
        *count = static_cast<INT>(b.surroundColors.size());
        return Ok;
    });
}

Status GdipSetPathGradientGammaCorrection(GpPathGradient *brush, BOOL useGammaCorrection)
{
    return OnPath(brush, [&](GpBrush &b) {
        b.gammaCorrection = useGammaCorrection != 0;
        return Ok;
    });
}

Status GdipGetPathGradientGammaCorrection(GpPathGradient *brush, BOOL *useGammaCorrection)
{
    if (!useGammaCorrection)
        return InvalidParameter;
    return OnPath(brush, [&](GpBrush &b) {
        *useGammaCorrection = b.gammaCorrection ? 1 : 0;
        return Ok;
    });
}

// Follows the same rule as for line gradients: no stored factors count as the one default entry
// that GdipGetPathGradientBlend returns.
Status GdipGetPathGradientBlendCount(GpPathGradient *brush, INT *count)
{
    if (!count)
        return InvalidParameter;
    return OnPath(brush, [&](GpBrush &b) {
        *count = b.blendFactors.empty() ? 1 : static_cast<INT>(b.blendFactors.size());
        return Ok;
    });
}

Status GdipGetPathGradientBlend(GpPathGradient *brush, REAL *blend, REAL *positions, INT count)
{
    return OnPath(brush, [&](GpBrush &b) {
        if (b.blendFactors.empty() && blend && positions && count >= 1) {
            blend[0] = 1.0f;
            positions[0] = 0.0f;
            return Ok;
        }
        return GetBlend(b, blend, positions, count);
    });
}

Status GdipSetPathGradientBlend(GpPathGradient *brush, const REAL *blend, const REAL *positions, INT count)
{
    return OnPath(brush, [&](GpBrush &b) { return SetBlend(b, blend, positions, count); });
}

Status GdipGetPathGradientPresetBlendCount(GpPathGradient *brush, INT *count)
{
    if (!count)
        return InvalidParameter;
    return OnPath(brush, [&](GpBrush &b) {
        *count = static_cast<INT>(b.presetColors.size());
        return Ok;
    });
}

// Asking for presets that were never set, or were cleared by a blend, gives GenericError; too
// little room gives InsufficientBuffer.
Status GdipGetPathGradientPresetBlend(GpPathGradient *brush, ARGB *blend, REAL *positions, INT count)
{
    return OnPath(brush, [&](GpBrush &b) { return GetPreset(b, blend, positions, count); });
}

Status GdipSetPathGradientPresetBlend(GpPathGradient *brush, const ARGB *blend, const REAL *positions, INT count)
{
    return OnPath(brush, [&](GpBrush &b) { return SetPreset(b, blend, positions, count); });
}

// Samples the same curve as the line version, and drops preset colours in the same way.
Status GdipSetPathGradientSigmaBlend(GpPathGradient *brush, REAL focus, REAL scale)
{
    return OnPath(brush, [&](GpBrush &b) { return SetSigma(b, focus, scale); });
}

Status GdipSetPathGradientLinearBlend(GpPathGradient *brush, REAL focus, REAL scale)
{
    return OnPath(brush, [&](GpBrush &b) { return SetTriangle(b, focus, scale); });
}

// Path gradients have no built-in direction, so the stored transform is reported directly. For the
// same reason the calls below change it without ChangeLineTransform.
Status GdipGetPathGradientTransform(GpPathGradient *brush, GpMatrix *matrix)
{
    if (!matrix)
        return InvalidParameter;
    return OnPath(brush, [&](GpBrush &b) {
        FromQTransform(b.transform, *matrix);
        return Ok;
    });
}

Status GdipSetPathGradientTransform(GpPathGradient *brush, GpMatrix *matrix)
{
    return OnPath(brush, [&](GpBrush &b) { return SetTransformFrom(b.transform, matrix); });
}

Status GdipResetPathGradientTransform(GpPathGradient *brush)
{
    return OnPath(brush, [&](GpBrush &b) {
        b.transform.reset();
        return Ok;
    });
}

// A null matrix is refused here by MultiplyTransformBy, whereas the line version takes it as no
// change.
Status GdipMultiplyPathGradientTransform(GpPathGradient *brush, const GpMatrix *matrix, GpMatrixOrder order)
{
    return OnPath(brush, [&](GpBrush &b) { return MultiplyTransformBy(b.transform, matrix, order); });
}

Status GdipTranslatePathGradientTransform(GpPathGradient *brush, REAL dx, REAL dy, GpMatrixOrder order)
{
    return OnPath(brush, [&](GpBrush &b) { return ApplyTransformOp(b.transform, QTransform::fromTranslate(dx, dy), order); });
}

Status GdipScalePathGradientTransform(GpPathGradient *brush, REAL sx, REAL sy, GpMatrixOrder order)
{
    return OnPath(brush, [&](GpBrush &b) { return ApplyTransformOp(b.transform, QTransform::fromScale(sx, sy), order); });
}

// Turns about the origin, not about the brush's centre point. To turn about the centre, a caller
// has to combine this with translations.
Status GdipRotatePathGradientTransform(GpPathGradient *brush, REAL angle, GpMatrixOrder order)
{
    return OnPath(brush, [&](GpBrush &b) { return ApplyTransformOp(b.transform, RotationOf(angle), order); });
}

// Both pointers are tested before either is written, so a refused call changes neither value.
Status GdipGetPathGradientFocusScales(GpPathGradient *brush, REAL *xScale, REAL *yScale)
{
    if (!xScale || !yScale)
        return InvalidParameter;
    return OnPath(brush, [&](GpBrush &b) {
        *xScale = b.focusX;
        *yScale = b.focusY;
        return Ok;
    });
}

// The scales are stored exactly as passed, with no range test, and read back the same.
Status GdipSetPathGradientFocusScales(GpPathGradient *brush, REAL xScale, REAL yScale)
{
    return OnPath(brush, [&](GpBrush &b) {
        b.focusX = xScale;
        b.focusY = yScale;
        return Ok;
    });
}

Status GdipGetPathGradientWrapMode(GpPathGradient *brush, GpWrapMode *wrapmode)
{
    if (!wrapmode)
        return InvalidParameter;
    return OnPath(brush, [&](GpBrush &b) {
        *wrapmode = b.wrapMode;
        return Ok;
    });
}

Status GdipSetPathGradientWrapMode(GpPathGradient *brush, GpWrapMode wrapmode)
{
    // Unlike for line gradients, Clamp is allowed; it is what a brush made from a path starts
    // with.
    if (!ValidWrap(wrapmode))
        return InvalidParameter;
    return OnPath(brush, [&](GpBrush &b) {
        b.wrapMode = wrapmode;
        return Ok;
    });
}

} // extern "C"
