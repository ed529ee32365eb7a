// Drawing and filling primitives of graphics objects.

#include "GdiPlusGraphicsImpl.h"
#include "GdiPlusPathImpl.h"

#include <QPaintEngine>

#include <algorithm>
#include <cmath>

using namespace gdip;

namespace {

// Curves are flattened on the device to within a quarter pixel.
constexpr REAL DeviceFlatness = 0.25f;

// The square root of the determinant is the geometric mean of the two axis scales, so a pen width
// becomes one number even under uneven scaling: 2 by 8 gives sqrt(16) = 4. The absolute value
// keeps mirrored transforms, whose determinant is negative, out of the root. A singular transform
// yields 0, which callers must test for before dividing.
double DeviceScale(const QTransform &t)
{
    return std::sqrt(std::abs(t.determinant()));
}

// Serves both the integer and the float point types. It reads the array unchecked, so callers
// reject a null pointer or a count that is not positive first.
template <typename Point>
QPolygonF ToPolygon(const Point *points, INT count)
{
    QPolygonF poly;
    poly.reserve(count);
    for (INT i = 0; i < count; ++i)
        poly << QPointF(points[i].X, points[i].Y);
    return poly;
}

// The vector is sized from the count before anything is read, and a negative count would turn into
// a huge size_t. The exported functions therefore check pointer and count before they call this.
template <typename Point>
std::vector<GpPointF> ToPointsF(const Point *points, INT count)
{
    std::vector<GpPointF> out(static_cast<size_t>(count));
    for (INT i = 0; i < count; ++i)
        out[i] = {static_cast<REAL>(points[i].X), static_cast<REAL>(points[i].Y)};
    return out;
}

// Qt strokes pens of at most one device pixel with its hairline stroker, which leaves the
// corners of polygons a quarter short; a hair wider takes the stroker with joins, as GDI+
// draws them.
double JoinedWidth(double width, double scale)
{
    // For example, a width of 0.5 at scale 2 covers exactly one device pixel and becomes 1.0001 /
    // 2 = 0.50005. Wider pens pass unchanged, and so does any width when the scale is 0, which
    // avoids the division.
    constexpr double Hair = 1.0001;
    return width * scale < Hair && scale > 0 ? Hair / scale : width;
}

// A width in any unit but world is first turned into device pixels and then divided by the world
// scale, because the strokers work in world coordinates: 3 device pixels under a scale of 2 become
// 1.5. The pen's own transform is not counted here; StrokeWorldFigures multiplies it into its
// scale.
double PenWidthInWorld(const GpGraphics &g, const GpPen &pen)
{
    if (pen.unit == UnitWorld)
        return pen.width;
    const double device = pen.width * PageUnitToDevice(g, pen.unit, false);
    const double scale = DeviceScale(WorldToDevice(g));
    return scale > 0 ? device / scale : 0.0;
}

// Only flat, square and round caps have a Qt counterpart. For the rest ok is set to false and the
// returned flat cap is just a filler, so the caller has to look at ok before using the result.
Qt::PenCapStyle QtCap(LineCap cap, bool &ok)
{
    ok = true;
    switch (cap) {
    case LineCapFlat:
        return Qt::FlatCap;
    case LineCapSquare:
        return Qt::SquareCap;
    case LineCapRound:
        return Qt::RoundCap;
    default:
        ok = false;
        return Qt::FlatCap;
    }
}

Qt::PenJoinStyle QtJoin(LineJoin join)
{
    switch (join) {
    case LineJoinBevel:
        return Qt::BevelJoin;
    case LineJoinRound:
        return Qt::RoundJoin;
    case LineJoinMiterClipped:
        return Qt::SvgMiterJoin; // beyond the limit the corner is bevelled
    default:
        return Qt::MiterJoin;    // beyond the limit the corner is cut at the limit
    }
}

// A pen whose style is not solid but whose pattern is empty counts as solid, so no empty pattern
// is handed to Qt.
bool Dashed(const GpPen &pen)
{
    return pen.dashStyle != DashStyleSolid && !pen.dashPattern.empty();
}

// Entries are raised to at least 0.001, so a zero or negative length never reaches Qt.
QVector<qreal> QtPattern(const GpPen &pen)
{
    QVector<qreal> pattern;
    for (REAL v : pen.dashPattern)
        pattern << std::max<qreal>(v, 1e-3);
    // An odd list such as {3, 1, 2} becomes {3, 1, 2, 3, 1, 2}; dashes and gaps swap roles on the
    // second pass, just as they do when the odd list is cycled.
    if (pattern.size() % 2)
        pattern << pattern; // Qt wants pairs; repeating an odd list keeps its rhythm
    return pattern;
}

// Whether Qt's own stroker draws this pen as GDI+ would: a solid colour, one band,
// centred, the same plain cap at both ends and on the dashes, no pen transform.
bool QtStrokes(const GpPen &pen, bool anyClosed, QPen &out)
{
    if (pen.brush.type != BrushTypeSolidColor || !pen.compound.empty() || !pen.transform.isIdentity())
        return false;
    // Inset alignment only rules Qt out when a figure is closed, since an open line has no inside
    // to shift the stroke to.
    if (pen.alignment == PenAlignmentInset && anyClosed)
        return false;
    if (pen.startCap != pen.endCap)
        return false;
    bool ok = false;
    const Qt::PenCapStyle cap = QtCap(pen.startCap, ok);
    if (!ok)
        return false;
    if (Dashed(pen)) {
        // Only flat with flat and round with round match. A dashed pen with square line caps is
        // therefore never stroked by Qt here, whatever its dash cap is, because Qt has a single
        // cap style for line ends and dashes alike.
        const bool same = (pen.dashCap == DashCapFlat && cap == Qt::FlatCap)
                          || (pen.dashCap == DashCapRound && cap == Qt::RoundCap);
        if (!same)
            return false;
    }
    // The output pen is written only once every test has passed. Its width is left to the caller,
    // which must set it with setWidthF, and fromRgba is used because it keeps the alpha of the
    // colour.
    out = QPen(QColor::fromRgba(pen.brush.color));
    out.setCapStyle(cap);
    out.setJoinStyle(QtJoin(pen.lineJoin));
    out.setMiterLimit(pen.miterLimit);
    if (Dashed(pen)) {
        out.setDashPattern(QtPattern(pen));
        out.setDashOffset(pen.dashOffset);
    }
    return true;
}

// Strokes with whatever pen the caller has already set. The brush is cleared because drawPolygon
// would otherwise also fill the closed figures. A figure without an entry in the closed flags is
// drawn open.
void DrawFigures(QPainter &p, const std::vector<QPolygonF> &figures, const std::vector<bool> &closed)
{
    p.setBrush(Qt::NoBrush);
    for (size_t i = 0; i < figures.size(); ++i) {
        if (i < closed.size() && closed[i])
            p.drawPolygon(figures[i]);
        else
            p.drawPolyline(figures[i]);
    }
}

// Beyond this many device pixels from the origin neither the outline builder nor the rasteriser
// can place a point exactly; a stroke reaching so far is refused before any work is done.
constexpr double MaxDeviceReach = double(1 << 24);

bool WithinDeviceReach(const std::vector<QPolygonF> &figures, const QTransform &toDevice, double deviceWidth)
{
    // The comparison is written as a negated "less or equal" so that a NaN width, for which every
    // comparison is false, is refused as well. The point test below uses the same form.
    if (!(deviceWidth <= MaxDeviceReach))
        return false;
    for (const QPolygonF &figure : figures) {
        for (const QPointF &point : figure) {
            const QPointF d = toDevice.map(point);
            // The full width is added on each axis although a centred stroke only reaches half of
            // it to either side, which leaves some margin for joins and caps. With a width of 10,
            // a point may lie at most 16777206 pixels from the origin on either axis.
            if (!(std::fabs(d.x()) + deviceWidth <= MaxDeviceReach &&
                  std::fabs(d.y()) + deviceWidth <= MaxDeviceReach))
                return false;
        }
    }
    return true;
}

// Whether a miter join along the figures is longer than the limit allows. Qt cuts such a miter
// at the limit measured from the vertex; GDI+ measures from the inner corner, so these strokes
// take our own stroker.
bool MiterCut(const std::vector<QPolygonF> &figures, const std::vector<bool> &closed, double limit)
{
    for (size_t f = 0; f < figures.size(); ++f) {
        const QPolygonF &p = figures[f];
        const int count = p.size();
        const bool isClosed = f < closed.size() && closed[f];
        // An open figure has no join at its two ends, so only inner vertices are visited: 1 and 2
        // of four points. A closed one visits all four, and the modulo supplies the neighbours
        // across the seam.
        for (int i = isClosed ? 0 : 1; i < (isClosed ? count : count - 1); ++i) {
            const QPointF a = p[i] - p[(i - 1 + count) % count];
            const QPointF b = p[(i + 1) % count] - p[i];
            const double la = std::hypot(a.x(), a.y());
            const double lb = std::hypot(b.x(), b.y());
            // A repeated point gives a segment of length zero, which has no direction and would
            // divide by zero in the cosine.
            if (la <= 0 || lb <= 0)
                continue;
            // The miter ratio is 1 / cos of half the turn: beyond the limit when
            // cos^2 = (1 + cos turn) / 2 falls below 1 / limit^2.
            const double cosTurn = (a.x() * b.x() + a.y() * b.y()) / (la * lb);
            // With a limit of 10 the test is true once cosTurn drops below -0.98, which is a near
            // reversal. A right-angled turn has cosTurn 0 and gives 0.5 * 100 = 50, well within
            // the limit. A full reversal gives 0 and is cut at any limit.
            if ((1 + cosTurn) / 2 * limit * limit < 1)
                return true;
        }
    }
    return false;
}

// MiterCut for the figures of a path; a figure that ends where it starts is closed.
bool MiterCutInPath(const QPainterPath &path, double limit)
{
    std::vector<QPolygonF> figures;
    std::vector<bool> closed;
    for (QPolygonF figure : path.toSubpathPolygons()) {
        const bool isClosed = figure.size() > 2 && figure.front() == figure.back();
        // The repeated closing point is dropped because MiterCut wraps round by itself; left in,
        // the seam would show up as a zero-length segment and its corner would be skipped. A
        // rectangle thus goes from five points to four.
        if (isClosed)
            figure.pop_back();
        figures.push_back(std::move(figure));
        closed.push_back(isClosed);
    }
    return MiterCut(figures, closed, limit);
}

// Figures of a path, flattened to a quarter device pixel, in world units.
void FlattenForDevice(const GpGraphics &g, const GpPath &path, std::vector<QPolygonF> &figures,
                      std::vector<bool> &closed)
{
    const QTransform toDevice = WorldToDevice(g);
    bool invertible = false;
    const QTransform back = toDevice.inverted(&invertible);
    // A transform that cannot be inverted has squashed the plane to a line or a point. Leaving no
    // figures makes StrokeWorldFigures return Ok without drawing.
    if (!invertible) {
        figures.clear();
        return;
    }
    // Flattening happens in device space so that the tolerance means pixels at any zoom. The
    // points are then mapped back, because StrokeWorldFigures expects world coordinates and its
    // painter applies the transform again.
    figures = FlattenFigures(path, toDevice, DeviceFlatness, &closed);
    for (QPolygonF &f : figures)
        f = back.map(f);
}

// The variant for Qt paths lets Qt flatten under the device transform. A Qt path has no close
// flags of the kind GpPath stores, so the caller states once for all figures whether they are
// closed.
void FlattenForDevice(const GpGraphics &g, const QPainterPath &path, bool allClosed, std::vector<QPolygonF> &figures,
                      std::vector<bool> &closed)
{
    const QTransform toDevice = WorldToDevice(g);
    bool invertible = false;
    const QTransform back = toDevice.inverted(&invertible);
    figures.clear();
    closed.clear();
    if (!invertible)
        return;
    for (const QPolygonF &f : path.toSubpathPolygons(toDevice)) {
        figures.push_back(back.map(f));
        closed.push_back(allClosed);
    }
}

// Pens that Qt strokes as GDI+ would get the path with its curves: Qt flattens them and
// joins only real corners, which is much cheaper than joining every flattened step.
bool StrokedByQt(GpGraphics &g, const GpPen &pen, const QPainterPath &path, bool anyClosed)
{
    QPainter *p = PreparePainter(g);
    // True means that nothing is left for the caller to do, which includes having no painter to
    // draw on. False sends the caller on to flatten the path and call StrokeWorldFigures.
    if (!p)
        return true;
    const double width = PenWidthInWorld(g, pen);
    const double scale = DeviceScale(p->transform());
    QPen qpen;
    // Pens under one device pixel are left to the hairline branch of StrokeWorldFigures. The pen's
    // transform need not enter the scale here, since QtStrokes turns down every pen whose
    // transform is not the identity.
    if (width * scale < 1.0 || !QtStrokes(pen, anyClosed, qpen))
        return false;
    // Qt lengthens a miter beyond the limit into a spike where the path turns back on itself;
    // such corners are cut as the figures' own stroking cuts them.
    if (pen.lineJoin == LineJoinMiter && MiterCutInPath(path, pen.miterLimit))
        return false;
    qpen.setWidthF(JoinedWidth(width, scale));
    p->setPen(qpen);
    p->setBrush(Qt::NoBrush);
    p->drawPath(path);
    return true;
}

Status StrokeGpPath(GpGraphics *g, GpPen *pen, const GpPath &path)
{
    if (!g || !pen)
        return InvalidParameter;
    // The close flag sits in the type byte of a point, beside the point kind, so it is masked out.
    // One closed subpath is enough to keep an inset pen away from Qt's stroker for the whole path.
    const bool anyClosed = std::any_of(path.types.begin(), path.types.end(), [](BYTE t) { return (t & PathPointTypeCloseSubpath) != 0; });
    if (StrokedByQt(*g, *pen, ToQPainterPath(path), anyClosed))
        return Ok;
    std::vector<QPolygonF> figures;
    std::vector<bool> closed;
    FlattenForDevice(*g, path, figures, closed);
    return StrokeWorldFigures(*g, figures, closed, *pen);
}

// Used for outlines built directly as Qt paths. The single closed flag serves both the inset test
// in StrokedByQt and every figure that flattening produces.
Status StrokeQPath(GpGraphics *g, GpPen *pen, const QPainterPath &path, bool closed)
{
    if (!g || !pen)
        return InvalidParameter;
    if (StrokedByQt(*g, *pen, path, closed))
        return Ok;
    std::vector<QPolygonF> figures;
    std::vector<bool> closedFlags;
    FlattenForDevice(*g, path, closed, figures, closedFlags);
    return StrokeWorldFigures(*g, figures, closedFlags, *pen);
}

// Straight-edged figures have no curves worth keeping, so they skip StrokedByQt and go directly to
// StrokeWorldFigures, which makes the same choice between strokers.
Status StrokePolygon(GpGraphics *g, GpPen *pen, QPolygonF poly, bool closed)
{
    if (!g || !pen)
        return InvalidParameter;
    return StrokeWorldFigures(*g, {std::move(poly)}, {closed}, *pen);
}

Status Fill(GpGraphics *g, GpBrush *brush, const QPainterPath &path)
{
    if (!g || !brush)
        return InvalidParameter;
    return FillWorldPath(*g, path, *brush);
}

QPainterPath PathOf(const GpPath &path)
{
    return ToQPainterPath(path);
}

// The arc is built in a temporary path by the library's own path function, so its status is
// returned and nothing is drawn when it refuses the input. Empty or negative sizes are turned away
// before that.
Status DrawArc(GpGraphics *g, GpPen *pen, REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep)
{
    if (!g || !pen || w <= 0 || h <= 0)
        return InvalidParameter;
    GpPath path;
    const Status s = GdipAddPathArc(&path, x, y, w, h, start, sweep);
    return s == Ok ? StrokeGpPath(g, pen, path) : s;
}

Status DrawPie(GpGraphics *g, GpPen *pen, REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep)
{
    if (!g || !pen || w <= 0 || h <= 0)
        return InvalidParameter;
    GpPath path;
    const Status s = GdipAddPathPie(&path, x, y, w, h, start, sweep);
    return s == Ok ? StrokeGpPath(g, pen, path) : s;
}

Status FillPie(GpGraphics *g, GpBrush *brush, REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep)
{
    if (!g || !brush || w <= 0 || h <= 0)
        return InvalidParameter;
    GpPath path;
    const Status s = GdipAddPathPie(&path, x, y, w, h, start, sweep);
    return s == Ok ? FillWorldPath(*g, PathOf(path), *brush) : s;
}

// Sizes are not checked here, so the ellipse functions do not refuse a zero or negative size the
// way DrawArc and DrawPie do.
QPainterPath EllipsePath(REAL x, REAL y, REAL w, REAL h)
{
    QPainterPath path;
    path.addEllipse(QRectF(x, y, w, h));
    return path;
}

QPainterPath RectPath(REAL x, REAL y, REAL w, REAL h)
{
    QPainterPath path;
    path.addRect(QRectF(x, y, w, h));
    return path;
}

// Offset and segment count are handed on unchecked; whatever GdipAddPathCurve3 makes of them comes
// back as the status, and only Ok leads to drawing.
Status DrawCurve(GpGraphics *g, GpPen *pen, const std::vector<GpPointF> &pts, INT offset, INT segments, REAL tension)
{
    if (!g || !pen)
        return InvalidParameter;
    GpPath path;
    const Status s = GdipAddPathCurve3(&path, pts.data(), static_cast<INT>(pts.size()), offset, segments, tension);
    return s == Ok ? StrokeGpPath(g, pen, path) : s;
}

Status DrawClosedCurve(GpGraphics *g, GpPen *pen, const std::vector<GpPointF> &pts, REAL tension)
{
    if (!g || !pen)
        return InvalidParameter;
    GpPath path;
    const Status s = GdipAddPathClosedCurve2(&path, pts.data(), static_cast<INT>(pts.size()), tension);
    return s == Ok ? StrokeGpPath(g, pen, path) : s;
}

Status FillClosedCurve(GpGraphics *g, GpBrush *brush, const std::vector<GpPointF> &pts, REAL tension, FillMode mode)
{
    if (!g || !brush || (mode != FillModeAlternate && mode != FillModeWinding))
        return InvalidParameter;
    GpPath path;
    // The mode has to be on the path before PathOf converts it, as FillWorldPath receives no fill
    // rule of its own.
    path.fillMode = mode;
    const Status s = GdipAddPathClosedCurve2(&path, pts.data(), static_cast<INT>(pts.size()), tension);
    return s == Ok ? FillWorldPath(*g, PathOf(path), *brush) : s;
}

Status DrawBeziers(GpGraphics *g, GpPen *pen, const std::vector<GpPointF> &pts)
{
    // A chain of curves shares its end points, so n curves need 3n + 1 points: 4, 7 and 10 pass,
    // while 6 fails because 5 % 3 is 2. The minimum of 4 is tested first, since a single point
    // would pass the remainder test and the unsigned subtraction would wrap for none.
    if (!g || !pen || pts.size() < 4 || (pts.size() - 1) % 3 != 0)
        return InvalidParameter;
    GpPath path;
    const Status s = GdipAddPathBeziers(&path, pts.data(), static_cast<INT>(pts.size()));
    return s == Ok ? StrokeGpPath(g, pen, path) : s;
}

Status FillPolygon(GpGraphics *g, GpBrush *brush, QPolygonF poly, FillMode mode)
{
    if (!g || !brush || poly.size() < 1 || (mode != FillModeAlternate && mode != FillModeWinding))
        return InvalidParameter;
    QPainterPath path;
    path.addPolygon(poly);
    // addPolygon leaves the figure open if its last point differs from the first, so it is closed
    // explicitly. One point is accepted and simply encloses no area.
    path.closeSubpath();
    path.setFillRule(mode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
    return FillWorldPath(*g, path, *brush);
}

// Each rectangle becomes a closed figure of four corners without repeating the first, as MiterCut
// expects. All of them go into one stroke call, so a single refusal, for example for reach,
// applies to the whole array.
template <typename Rect>
Status DrawRects(GpGraphics *g, GpPen *pen, const Rect *rects, INT count)
{
    if (!g || !pen || !rects || count <= 0)
        return InvalidParameter;
    std::vector<QPolygonF> figures;
    for (INT i = 0; i < count; ++i) {
        const QRectF r(rects[i].X, rects[i].Y, rects[i].Width, rects[i].Height);
        figures.push_back(QPolygonF{r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()});
    }
    return StrokeWorldFigures(*g, figures, std::vector<bool>(figures.size(), true), *pen);
}

// A PDF file keeps rectangles of one colour as rectangles, in a quarter of the bytes their
// outlines take; they fill the same area, together, as the path of them does.
template <typename Rect>
bool FilledAsPdfRects(GpGraphics &g, const GpBrush &brush, const Rect *rects, INT count)
{
    // The engine type is read from the painter before it is prepared, so every other target or
    // brush kind leaves at once and takes the path route in FillRects.
    if (brush.type != BrushTypeSolidColor || !g.painter || !g.painter->paintEngine() ||
        g.painter->paintEngine()->type() != QPaintEngine::Pdf)
        return false;
    QPainter *p = PreparePainter(g);
    if (!p)
        return true;
    std::vector<QRectF> all;
    all.reserve(static_cast<size_t>(count));
    for (INT i = 0; i < count; ++i)
        all.push_back(QRectF(rects[i].X, rects[i].Y, rects[i].Width, rects[i].Height).normalized());
    // Without this, drawRects would also outline each rectangle with whichever pen was set last.
    // The rectangles are normalized above so that negative widths and heights describe the same
    // area with positive ones.
    p->setPen(Qt::NoPen);
    p->setBrush(QColor::fromRgba(brush.color));
    p->drawRects(all.data(), count);
    return true;
}

template <typename Rect>
Status FillRects(GpGraphics *g, GpBrush *brush, const Rect *rects, INT count)
{
    if (!g || !brush || !rects || count <= 0)
        return InvalidParameter;
    if (FilledAsPdfRects(*g, *brush, rects, count))
        return Ok;
    QPainterPath path;
    // Winding fill keeps overlaps filled, where the odd-even rule would punch a hole wherever two
    // rectangles cover each other.
    path.setFillRule(Qt::WindingFill);
    // Normalizing also gives all rectangles the same direction. Otherwise one with a negative
    // width would wind the other way, and its overlap with a normal one would add up to 1 - 1 = 0
    // and stay empty.
    for (INT i = 0; i < count; ++i)
        path.addRect(QRectF(rects[i].X, rects[i].Y, rects[i].Width, rects[i].Height).normalized());
    return FillWorldPath(*g, path, *brush);
}

} // namespace

namespace gdip {

// Strokes figures given in world units, trying the cheapest way that looks right: a cosmetic
// hairline for thin plain pens, then Qt's stroker, and finally an outline of our own filled with
// the pen's brush. Everything that StrokedByQt declines ends up here, as do all lines, polygons
// and rectangles.
Status StrokeWorldFigures(GpGraphics &graphics, const std::vector<QPolygonF> &figures,
                          const std::vector<bool> &closed, const GpPen &pen)
{
    QPainter *p = PreparePainter(graphics);
    if (!p || figures.empty())
        return Ok;
    double width = PenWidthInWorld(graphics, pen);
    // The pen's own transform changes the visible thickness too, so it counts when deciding
    // whether the stroke is thinner than a pixel and how far it reaches.
    const double scale = DeviceScale(p->transform()) * DeviceScale(pen.transform);
    // Infinite or NaN values are caught before the comparisons below, where a NaN width would slip
    // past the hairline test.
    if (!std::isfinite(width) || !std::isfinite(scale))
        return InvalidParameter;
    if (!WithinDeviceReach(figures, p->transform(), width * scale))
        return ValueOverflow;
    const bool anyClosed = std::find(closed.begin(), closed.end(), true) != closed.end();
    // Pens thinner than a device pixel draw one pixel wide, as GDI+ does.
    if (width * scale < 1.0) {
        if (pen.brush.type == BrushTypeSolidColor && pen.compound.empty()) {
            QPen hairline(QColor::fromRgba(pen.brush.color), 1.0);
            // A cosmetic pen keeps its width of 1 in device pixels whatever the painter's
            // transform is. Dash lengths then count in pixels as well: {3, 1} draws three and
            // skips one.
            hairline.setCosmetic(true);
            hairline.setCapStyle(Qt::FlatCap);
            hairline.setJoinStyle(QtJoin(pen.lineJoin));
            if (Dashed(pen))
                hairline.setDashPattern(QtPattern(pen));
            p->setPen(hairline);
            DrawFigures(*p, figures, closed);
            return Ok;
        }
        // Gradient and compound pens cannot use the hairline, so they are widened to exactly one
        // device pixel: at a scale of 0.25 the world width becomes 4. A scale of 0 leaves the
        // width at 0 instead of dividing by it.
        width = scale > 0 ? 1.0 / scale : 0.0;
    }
    QPen qpen;
    // Only the plain miter join needs this check; a clipped miter is bevelled beyond the limit and
    // maps directly to Qt's SvgMiterJoin.
    const bool cutMiter = pen.lineJoin == LineJoinMiter && MiterCut(figures, closed, pen.miterLimit);
    if (!cutMiter && QtStrokes(pen, anyClosed, qpen)) {
        qpen.setWidthF(JoinedWidth(width, scale));
        p->setPen(qpen);
        DrawFigures(*p, figures, closed);
        return Ok;
    }
    // Filling the outline with the pen's brush is what lets gradients, compound bands, unequal
    // caps and transformed pens work, because none of these passes QtStrokes.
    return FillWorldPath(graphics, StrokeOutline(figures, closed, pen, static_cast<REAL>(width)), pen.brush);
}

} // namespace gdip

extern "C" {

Status GdipDrawLine(GpGraphics *graphics, GpPen *pen, REAL x1, REAL y1, REAL x2, REAL y2)
{
    return StrokePolygon(graphics, pen, QPolygonF{QPointF(x1, y1), QPointF(x2, y2)}, false);
}

// The integer coordinates go straight into doubles, without a detour through REAL that could round
// large values.
Status GdipDrawLineI(GpGraphics *graphics, GpPen *pen, INT x1, INT y1, INT x2, INT y2)
{
    return StrokePolygon(graphics, pen, QPolygonF{QPointF(x1, y1), QPointF(x2, y2)}, false);
}

Status GdipDrawLines(GpGraphics *graphics, GpPen *pen, const GpPointF *points, INT count)
{
    // The array is read by ToPolygon before StrokePolygon runs, so pointer and count must be
    // checked here. Graphics and pen are checked further down, a split the other array functions
    // follow too.
    if (!points || count < 2)
        return InvalidParameter;
    return StrokePolygon(graphics, pen, ToPolygon(points, count), false);
}

Status GdipDrawLinesI(GpGraphics *graphics, GpPen *pen, const GpPoint *points, INT count)
{
    if (!points || count < 2)
        return InvalidParameter;
    return StrokePolygon(graphics, pen, ToPolygon(points, count), false);
}

Status GdipDrawArc(GpGraphics *graphics, GpPen *pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                   REAL sweepAngle)
{
    return DrawArc(graphics, pen, x, y, width, height, startAngle, sweepAngle);
}

Status GdipDrawArcI(GpGraphics *graphics, GpPen *pen, INT x, INT y, INT width, INT height, REAL startAngle,
                    REAL sweepAngle)
{
    return DrawArc(graphics, pen, x, y, width, height, startAngle, sweepAngle);
}

Status GdipDrawBezier(GpGraphics *graphics, GpPen *pen, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4,
                      REAL y4)
{
    return DrawBeziers(graphics, pen, {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}});
}

Status GdipDrawBezierI(GpGraphics *graphics, GpPen *pen, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4,
                       INT y4)
{
    const GpPoint pts[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    return DrawBeziers(graphics, pen, ToPointsF(pts, 4));
}

Status GdipDrawBeziers(GpGraphics *graphics, GpPen *pen, const GpPointF *points, INT count)
{
    // This only makes the conversion possible; the 3n + 1 rule for the count is enforced in
    // DrawBeziers.
    if (!points || count <= 0)
        return InvalidParameter;
    return DrawBeziers(graphics, pen, ToPointsF(points, count));
}

Status GdipDrawBeziersI(GpGraphics *graphics, GpPen *pen, const GpPoint *points, INT count)
{
    if (!points || count <= 0)
        return InvalidParameter;
    return DrawBeziers(graphics, pen, ToPointsF(points, count));
}

Status GdipDrawRectangle(GpGraphics *graphics, GpPen *pen, REAL x, REAL y, REAL width, REAL height)
{
    // A single rectangle is treated as an array of one, so it shares the checks and the stroking
    // of the array version.
    const GpRectF r{x, y, width, height};
    return DrawRects(graphics, pen, &r, 1);
}

Status GdipDrawRectangleI(GpGraphics *graphics, GpPen *pen, INT x, INT y, INT width, INT height)
{
    const GpRect r{x, y, width, height};
    return DrawRects(graphics, pen, &r, 1);
}

Status GdipDrawRectangles(GpGraphics *graphics, GpPen *pen, const GpRectF *rects, INT count)
{
    return DrawRects(graphics, pen, rects, count);
}

Status GdipDrawRectanglesI(GpGraphics *graphics, GpPen *pen, const GpRect *rects, INT count)
{
    return DrawRects(graphics, pen, rects, count);
}

// The ellipse stays a curve for as long as Qt can stroke the pen, and is flattened only when
// StrokedByQt declines.
Status GdipDrawEllipse(GpGraphics *graphics, GpPen *pen, REAL x, REAL y, REAL width, REAL height)
{
    return StrokeQPath(graphics, pen, EllipsePath(x, y, width, height), true);
}

Status GdipDrawEllipseI(GpGraphics *graphics, GpPen *pen, INT x, INT y, INT width, INT height)
{
    return StrokeQPath(graphics, pen, EllipsePath(x, y, width, height), true);
}

Status GdipDrawPie(GpGraphics *graphics, GpPen *pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                   REAL sweepAngle)
{
    return DrawPie(graphics, pen, x, y, width, height, startAngle, sweepAngle);
}

Status GdipDrawPieI(GpGraphics *graphics, GpPen *pen, INT x, INT y, INT width, INT height, REAL startAngle,
                    REAL sweepAngle)
{
    return DrawPie(graphics, pen, x, y, width, height, startAngle, sweepAngle);
}

Status GdipDrawPolygon(GpGraphics *graphics, GpPen *pen, const GpPointF *points, INT count)
{
    // Two points are enough: the closed figure runs there and back. Both corners are then full
    // reversals, so a pen with miter joins always takes the outline route in StrokeWorldFigures,
    // unless it is thin enough for the hairline.
    if (!points || count < 2)
        return InvalidParameter;
    return StrokePolygon(graphics, pen, ToPolygon(points, count), true);
}

Status GdipDrawPolygonI(GpGraphics *graphics, GpPen *pen, const GpPoint *points, INT count)
{
    if (!points || count < 2)
        return InvalidParameter;
    return StrokePolygon(graphics, pen, ToPolygon(points, count), true);
}

Status GdipDrawPath(GpGraphics *graphics, GpPen *pen, GpPath *path)
{
    if (!path)
        return InvalidParameter;
    return StrokeGpPath(graphics, pen, *path);
}

Status GdipDrawCurve(GpGraphics *graphics, GpPen *pen, const GpPointF *points, INT count)
{
    // 0.5 is the tension used when the caller gives none; the integer and closed curve variants
    // use the same value.
    return GdipDrawCurve2(graphics, pen, points, count, 0.5f);
}

Status GdipDrawCurveI(GpGraphics *graphics, GpPen *pen, const GpPoint *points, INT count)
{
    return GdipDrawCurve2I(graphics, pen, points, count, 0.5f);
}

Status GdipDrawCurve2(GpGraphics *graphics, GpPen *pen, const GpPointF *points, INT count, REAL tension)
{
    if (!points || count < 2)
        return InvalidParameter;
    // Starting at offset 0 with count - 1 segments covers the whole curve: four points give three
    // segments.
    return DrawCurve(graphics, pen, ToPointsF(points, count), 0, count - 1, tension);
}

Status GdipDrawCurve2I(GpGraphics *graphics, GpPen *pen, const GpPoint *points, INT count, REAL tension)
{
    if (!points || count < 2)
        return InvalidParameter;
    return DrawCurve(graphics, pen, ToPointsF(points, count), 0, count - 1, tension);
}

// Draws only part of the curve, yet passes on every point, so that the path builder can still see
// those outside the drawn range.
Status GdipDrawCurve3(GpGraphics *graphics, GpPen *pen, const GpPointF *points, INT count, INT offset,
                      INT numberOfSegments, REAL tension)
{
    if (!points || count < 2)
        return InvalidParameter;
    return DrawCurve(graphics, pen, ToPointsF(points, count), offset, numberOfSegments, tension);
}

Status GdipDrawCurve3I(GpGraphics *graphics, GpPen *pen, const GpPoint *points, INT count, INT offset,
                       INT numberOfSegments, REAL tension)
{
    if (!points || count < 2)
        return InvalidParameter;
    return DrawCurve(graphics, pen, ToPointsF(points, count), offset, numberOfSegments, tension);
}

Status GdipDrawClosedCurve(GpGraphics *graphics, GpPen *pen, const GpPointF *points, INT count)
{
    return GdipDrawClosedCurve2(graphics, pen, points, count, 0.5f);
}

Status GdipDrawClosedCurveI(GpGraphics *graphics, GpPen *pen, const GpPoint *points, INT count)
{
    return GdipDrawClosedCurve2I(graphics, pen, points, count, 0.5f);
}

Status GdipDrawClosedCurve2(GpGraphics *graphics, GpPen *pen, const GpPointF *points, INT count, REAL tension)
{
    // A closed curve needs at least three points, one more than an open one.
    if (!points || count < 3)
        return InvalidParameter;
    return DrawClosedCurve(graphics, pen, ToPointsF(points, count), tension);
}

Status GdipDrawClosedCurve2I(GpGraphics *graphics, GpPen *pen, const GpPoint *points, INT count, REAL tension)
{
    if (!points || count < 3)
        return InvalidParameter;
    return DrawClosedCurve(graphics, pen, ToPointsF(points, count), tension);
}

Status GdipGraphicsClear(GpGraphics *graphics, ARGB color)
{
    if (!graphics)
        return InvalidParameter;
    QPainter *p = PreparePainter(*graphics);
    if (!p)
        return Ok;
    // A transparent colour keeps its red, green and blue in a bitmap that stores them apart from
    // the alpha, as it does in GDI+; the painter would store it premultiplied, as black. Without a
    // clip the pixels are written as they are.
    QImage *image = graphics->image;
    // The direct write is limited to the case where it equals a clear: no clip to respect and a
    // format whose 32-bit pixels hold plain, unmultiplied ARGB. Any other case goes through the
    // painter below.
    if (qAlpha(color) == 0 && graphics->state.clipInfinite && image && image->format() == QImage::Format_ARGB32) {
        // Intersecting with the image bounds keeps the row pointers inside the pixel data. If
        // nothing overlaps, the rectangle is empty and the loop does not run.
        const QRect rect = graphics->deviceRect & image->rect();
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(image->scanLine(y));
            // QRect::right() is the last column inside the rectangle, while std::fill wants one
            // past the end, hence the + 1: columns 0 to 9 fill up to row + 10. The loop above uses
            // <= for bottom() for the same reason.
            std::fill(row + rect.left(), row + rect.right() + 1, QRgb(color));
        }
        return Ok;
    }
    // Clearing replaces what is there, transparency included, inside the clip.
    p->setCompositionMode(QPainter::CompositionMode_Source);
    // deviceRect is already in device pixels, so the world transform has to be removed or the
    // cleared area would be moved and scaled by it.
    p->setTransform(QTransform());
    p->fillRect(graphics->deviceRect, QColor::fromRgba(color));
    return Ok;
}

Status GdipFillRectangle(GpGraphics *graphics, GpBrush *brush, REAL x, REAL y, REAL width, REAL height)
{
    return Fill(graphics, brush, RectPath(x, y, width, height));
}

Status GdipFillRectangleI(GpGraphics *graphics, GpBrush *brush, INT x, INT y, INT width, INT height)
{
    return Fill(graphics, brush, RectPath(x, y, width, height));
}

// Takes its own route rather than Fill, because FillRects can keep the rectangles as such in a PDF
// and otherwise joins them into one winding path.
Status GdipFillRectangles(GpGraphics *graphics, GpBrush *brush, const GpRectF *rects, INT count)
{
    return FillRects(graphics, brush, rects, count);
}

Status GdipFillRectanglesI(GpGraphics *graphics, GpBrush *brush, const GpRect *rects, INT count)
{
    return FillRects(graphics, brush, rects, count);
}

Status GdipFillPolygon(GpGraphics *graphics, GpBrush *brush, const GpPointF *points, INT count, GpFillMode fillMode)
{
    // One point is allowed, unlike in the polygon drawing functions, which need two. The fill mode
    // is checked in FillPolygon.
    if (!points || count <= 0)
        return InvalidParameter;
    return FillPolygon(graphics, brush, ToPolygon(points, count), fillMode);
}

Status GdipFillPolygonI(GpGraphics *graphics, GpBrush *brush, const GpPoint *points, INT count, GpFillMode fillMode)
{
    if (!points || count <= 0)
        return InvalidParameter;
    return FillPolygon(graphics, brush, ToPolygon(points, count), fillMode);
}

// Without a mode from the caller the alternate rule applies, so areas that the outline covers
// twice stay empty.
Status GdipFillPolygon2(GpGraphics *graphics, GpBrush *brush, const GpPointF *points, INT count)
{
    return GdipFillPolygon(graphics, brush, points, count, FillModeAlternate);
}

Status GdipFillPolygon2I(GpGraphics *graphics, GpBrush *brush, const GpPoint *points, INT count)
{
    return GdipFillPolygonI(graphics, brush, points, count, FillModeAlternate);
}

Status GdipFillEllipse(GpGraphics *graphics, GpBrush *brush, REAL x, REAL y, REAL width, REAL height)
{
    return Fill(graphics, brush, EllipsePath(x, y, width, height));
}

Status GdipFillEllipseI(GpGraphics *graphics, GpBrush *brush, INT x, INT y, INT width, INT height)
{
    return Fill(graphics, brush, EllipsePath(x, y, width, height));
}

Status GdipFillPie(GpGraphics *graphics, GpBrush *brush, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                   REAL sweepAngle)
{
    return FillPie(graphics, brush, x, y, width, height, startAngle, sweepAngle);
}

Status GdipFillPieI(GpGraphics *graphics, GpBrush *brush, INT x, INT y, INT width, INT height, REAL startAngle,
                    REAL sweepAngle)
{
    return FillPie(graphics, brush, x, y, width, height, startAngle, sweepAngle);
}

Status GdipFillPath(GpGraphics *graphics, GpBrush *brush, GpPath *path)
{
    // The path is dereferenced for the conversion before Fill checks graphics and brush, so it
    // needs its own null test here.
    if (!path)
        return InvalidParameter;
    return Fill(graphics, brush, PathOf(*path));
}

Status GdipFillClosedCurve(GpGraphics *graphics, GpBrush *brush, const GpPointF *points, INT count)
{
    return GdipFillClosedCurve2(graphics, brush, points, count, 0.5f, FillModeAlternate);
}

Status GdipFillClosedCurveI(GpGraphics *graphics, GpBrush *brush, const GpPoint *points, INT count)
{
    return GdipFillClosedCurve2I(graphics, brush, points, count, 0.5f, FillModeAlternate);
}

Status GdipFillClosedCurve2(GpGraphics *graphics, GpBrush *brush, const GpPointF *points, INT count, REAL tension,
                            GpFillMode fillMode)
{
    if (!points || count < 3)
        return InvalidParameter;
    return FillClosedCurve(graphics, brush, ToPointsF(points, count), tension, fillMode);
}

Status GdipFillClosedCurve2I(GpGraphics *graphics, GpBrush *brush, const GpPoint *points, INT count, REAL tension,
                             GpFillMode fillMode)
{
    if (!points || count < 3)
        return InvalidParameter;
    return FillClosedCurve(graphics, brush, ToPointsF(points, count), tension, fillMode);
}

// The region is turned into a path and filled like any other shape, so its coordinates are taken
// as world units and the graphics' transform applies to them.
Status GdipFillRegion(GpGraphics *graphics, GpBrush *brush, GpRegion *region)
{
    if (!region)
        return InvalidParameter;
    return Fill(graphics, brush, RegionToQPainterPath(*region));
}

} // extern "C"
