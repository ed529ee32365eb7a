// Widening of paths with a pen and everything built on it: bounds with a pen and the
// outline hit test.

#include "GdiPlusGraphicsImpl.h"
#include "GdiPlusPathImpl.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <new>

namespace {

QPointF Gp(const GpPointF &p)
{
    return QPointF(p.X, p.Y);
}

// The contour without points that lie on the straight line between their neighbours, nor
// a last point repeating the first: the outline of a straight stroke is its corners only.
QPolygonF Corners(const QPolygonF &contour)
{
    QPolygonF points = contour;
    if (points.size() > 1 && points.first() == points.last())
        points.removeLast();
    bool removed = true;
    while (removed && points.size() > 3) {
        removed = false;
        for (qsizetype i = 0; i < points.size() && points.size() > 3; ++i) {
            const QPointF &prev = points[(i + points.size() - 1) % points.size()];
            const QPointF &next = points[(i + 1) % points.size()];
            const QPointF a = points[i] - prev;
            const QPointF b = next - points[i];
            const double cross = a.x() * b.y() - a.y() * b.x();
            const double dot = a.x() * b.x() + a.y() * b.y();
            const double scale = std::hypot(a.x(), a.y()) * std::hypot(b.x(), b.y());
            // Straight on (not doubling back), or a repeated point.
            if (scale == 0 || (std::fabs(cross) <= 1e-9 * scale && dot > 0)) {
                points.remove(i);
                removed = true;
                --i;
            }
        }
    }
    return points;
}

// Beyond this magnitude a widened outline could not be rasterised or measured in integers.
constexpr double MaxWidenedCoordinate = 1.0e9;

bool Finite(const GpPath &path)
{
    return std::all_of(path.points.begin(), path.points.end(),
                       [](const GpPointF &p) { return std::isfinite(p.X) && std::isfinite(p.Y); });
}

bool Finite(const QTransform &t)
{
    for (double v : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()})
        if (!std::isfinite(v))
            return false;
    return true;
}

// Whether the pen can widen the path: its width and every point must be numbers.
Status CheckWidening(const GpPath &path, const GpPen &pen, const QTransform &transform)
{
    if (!std::isfinite(pen.width) || !Finite(path) || !Finite(transform))
        return InvalidParameter;
    return Ok;
}

bool WithinLimit(const QRectF &r)
{
    for (double v : {r.left(), r.right(), r.top(), r.bottom()})
        if (!(std::fabs(v) <= MaxWidenedCoordinate))
            return false;
    return true;
}

// How far a pen's outline may reach beyond the path's points: half its width, and where
// corners may be mitred, as far as the miter limit lets a corner reach.
double PenMargin(const GpPath &path, const GpPen &pen)
{
    const double half = std::fabs(double(pen.width)) / 2.0;
    const bool mitred = pen.lineJoin == LineJoinMiter || pen.lineJoin == LineJoinMiterClipped;
    const bool corners = path.points.size() > 2;
    return mitred && corners ? half * std::max(1.0, double(pen.miterLimit)) : half;
}

void AppendFigure(GpPath &path, const gdip::WidenedFigure &figure)
{
    for (size_t i = 0; i < figure.points.size(); ++i) {
        path.points.push_back(GpPointF{REAL(figure.points[i].x()), REAL(figure.points[i].y())});
        path.types.push_back(figure.types[i]);
    }
}

// The contour turned to begin at its corner nearest the given point, as GDI+'s outlines
// begin beside the start of the stroke.
QPolygonF BeginningNear(const QPolygonF &contour, QPointF near)
{
    if (contour.isEmpty())
        return contour;
    qsizetype best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (qsizetype i = 0; i < contour.size(); ++i) {
        const QPointF v = contour[i] - near;
        const double distance = v.x() * v.x() + v.y() * v.y();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    QPolygonF turned = contour.mid(best);
    turned += contour.mid(0, best);
    return turned;
}

QPointF WidenDirection(QPointF from, QPointF to)
{
    const QPointF v = to - from;
    const double length = std::hypot(v.x(), v.y());
    return length > 0 ? v / length : QPointF();
}

// The direction in which an open line leaves its start (or, backwards, its end), past any
// repeated points.
QPointF OutwardAtStart(const QPolygonF &line, bool atEnd)
{
    const qsizetype n = line.size();
    const QPointF end = atEnd ? line[n - 1] : line[0];
    for (qsizetype i = 1; i < n; ++i) {
        const QPointF next = atEnd ? line[n - 1 - i] : line[i];
        if (next != end)
            return WidenDirection(next, end);
    }
    return QPointF();
}

// The widened figures. Each figure's outline comes first, in the figures' order: a straight
// line drawn plainly exactly as GDI+ builds it, any other figure as the contours of the
// area the pen covers along it, outer contour first (begun beside the figure's start),
// then the contours of the holes inside it. The anchor caps follow as closed figures of
// their own, start and end of each figure in turn. The matrix maps the path before it is
// widened, so a stretch does not stretch the pen; the pen keeps its width however thin,
// and a pen of width 0 is one unit wide; dashes are laid in steps of at least one unit.
// ValueOverflow when the outline reaches too far for any device.
Status Widened(const GpPath &path, const GpPen &pen, const QTransform &transform, REAL flatness,
               GpPath &result)
{
    if (const Status status = CheckWidening(path, pen, transform); status != Ok)
        return status;
    const REAL width = pen.width > 0 ? pen.width : 1.0f;
    const double dashUnit = std::max(double(width), 1.0);
    std::vector<bool> closed;
    const std::vector<QPolygonF> figures = gdip::FlattenFigures(path, transform, flatness, &closed);
    result = GpPath();
    result.fillMode = path.fillMode;
    // The line itself ends flat under anchors; an arrow anchor pulls it back by the width.
    GpPen body(pen);
    const bool anchorStart = pen.startCap != LineCapCustom && (pen.startCap & LineCapAnchorMask);
    const bool anchorEnd = pen.endCap != LineCapCustom && (pen.endCap & LineCapAnchorMask);
    if (anchorStart)
        body.startCap = LineCapFlat;
    if (anchorEnd)
        body.endCap = LineCapFlat;
    std::vector<gdip::WidenedFigure> anchors;
    for (size_t i = 0; i < figures.size(); ++i) {
        const QPolygonF &figure = figures[i];
        const bool open = !closed[i] && figure.size() >= 2;
        std::vector<gdip::WidenedFigure> straight;
        if (open && gdip::StraightLineFigures(figure, pen, width, dashUnit, straight)) {
            for (const gdip::WidenedFigure &f : straight) {
                QPolygonF corners;
                for (const QPointF &p : f.points)
                    corners << p;
                if (!WithinLimit(corners.boundingRect()))
                    return ValueOverflow;
                AppendFigure(result, f);
            }
        } else {
            QPolygonF line = figure;
            if (open && (anchorStart || anchorEnd))
                line = gdip::ShortenedLine(figure, pen.startCap == LineCapArrowAnchor ? width : 0.0,
                                           pen.endCap == LineCapArrowAnchor ? width : 0.0);
            if (line.size() >= 2) {
                const QPainterPath stroke = gdip::StrokeOutline({line}, {closed[i]}, body, width, dashUnit);
                if (!WithinLimit(stroke.boundingRect()))
                    return ValueOverflow;
                const QList<QPolygonF> parts = stroke.toSubpathPolygons();
                const std::vector<QPolygonF> contours =
                    gdip::WindingOutline(std::vector<QPolygonF>(parts.begin(), parts.end()));
                // The first contour begins beside the start of the stroke, on the left of its
                // course on the screen.
                const QPointF along = -OutwardAtStart(line, false);
                const QPointF start = line[0] + QPointF(along.y(), -along.x()) * (width / 2.0);
                for (size_t c = 0; c < contours.size(); ++c) {
                    QPainterPath one;
                    const QPolygonF corners = Corners(contours[c]);
                    one.addPolygon(c == 0 ? BeginningNear(corners, start) : corners);
                    one.closeSubpath();
                    gdip::AppendQPainterPath(result, one);
                }
            }
        }
        const QPointF outStart = open ? OutwardAtStart(figure, false) : QPointF();
        const QPointF outEnd = open ? OutwardAtStart(figure, true) : QPointF();
        if (anchorStart && !outStart.isNull())
            anchors.push_back(gdip::AnchorCapFigure(pen.startCap, figure.first(), outStart, width));
        if (anchorEnd && !outEnd.isNull())
            anchors.push_back(gdip::AnchorCapFigure(pen.endCap, figure.last(), outEnd, width));
    }
    for (const gdip::WidenedFigure &anchor : anchors) {
        QPolygonF corners;
        for (const QPointF &p : anchor.points)
            corners << p;
        if (!WithinLimit(corners.boundingRect()))
            return ValueOverflow;
        AppendFigure(result, anchor);
    }
    result.newFigure = true;
    return Ok;
}

// Widening the same figures with the same pen gives the same outline, and uniting the pen's
// strokes is slow: a shape drawn again (a form on every repaint, a picture drawn in bands on
// several threads) takes the outline made the first time. Shared by all threads.
constexpr size_t WidenMemo_MaxEntries = 64;
constexpr size_t WidenMemo_MaxPoints = 20000;

struct WidenMemo
{
    std::mutex lock;
    std::map<QByteArray, GpPath> outlines;
    std::deque<QByteArray> order; // oldest first
};

WidenMemo &TheWidenMemo()
{
    static WidenMemo memo;
    return memo;
}

template <class T>
void WidenMemo_Add(QByteArray &key, const T &value)
{
    key.append(reinterpret_cast<const char *>(&value), sizeof value);
}

template <class T>
void WidenMemo_AddAll(QByteArray &key, const std::vector<T> &values)
{
    WidenMemo_Add(key, values.size());
    if (!values.empty())
        key.append(reinterpret_cast<const char *>(values.data()), qsizetype(values.size() * sizeof(T)));
}

void WidenMemo_AddTransform(QByteArray &key, const QTransform &t)
{
    for (const double v : {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()})
        WidenMemo_Add(key, v);
}

// Everything widening reads, as bytes; empty when the outline is not kept (custom caps, which
// are objects of their own, or very long paths).
QByteArray WidenMemo_Key(const GpPath &path, const GpPen &pen, const QTransform &transform, REAL flatness)
{
    if (pen.customStartCap || pen.customEndCap || path.points.size() > WidenMemo_MaxPoints)
        return QByteArray();
    QByteArray key;
    key.reserve(qsizetype(path.points.size() * (sizeof(GpPointF) + 1) + 256));
    WidenMemo_AddAll(key, path.points);
    WidenMemo_AddAll(key, path.types);
    WidenMemo_Add(key, path.fillMode);
    WidenMemo_Add(key, pen.width);
    WidenMemo_Add(key, pen.startCap);
    WidenMemo_Add(key, pen.endCap);
    WidenMemo_Add(key, pen.dashCap);
    WidenMemo_Add(key, pen.lineJoin);
    WidenMemo_Add(key, pen.miterLimit);
    WidenMemo_Add(key, pen.alignment);
    WidenMemo_AddTransform(key, pen.transform);
    WidenMemo_Add(key, pen.dashStyle);
    WidenMemo_Add(key, pen.dashOffset);
    WidenMemo_AddAll(key, pen.dashPattern);
    WidenMemo_AddAll(key, pen.compound);
    WidenMemo_AddTransform(key, transform);
    WidenMemo_Add(key, flatness);
    return key;
}

bool WidenMemo_Find(const QByteArray &key, GpPath &outline)
{
    if (key.isEmpty())
        return false;
    WidenMemo &memo = TheWidenMemo();
    const std::lock_guard guard(memo.lock);
    const auto found = memo.outlines.find(key);
    if (found == memo.outlines.end())
        return false;
    outline = found->second;
    return true;
}

void WidenMemo_Keep(const QByteArray &key, const GpPath &outline)
{
    if (key.isEmpty())
        return;
    WidenMemo &memo = TheWidenMemo();
    const std::lock_guard guard(memo.lock);
    if (!memo.outlines.emplace(key, outline).second)
        return;
    memo.order.push_back(key);
    if (memo.order.size() > WidenMemo_MaxEntries) {
        memo.outlines.erase(memo.order.front());
        memo.order.pop_front();
    }
}

} // namespace

extern "C" {

Status GdipWidenPath(GpPath *nativePath, GpPen *pen, GpMatrix *matrix, REAL flatness)
{
    if (!nativePath || !pen)
        return InvalidParameter;
    if (nativePath->points.empty())
        return OutOfMemory;
    const QTransform t = matrix ? gdip::ToQTransform(*matrix) : QTransform();
    GpPath widened;
    QByteArray key;
    try {
        key = WidenMemo_Key(*nativePath, *pen, t, flatness);
        if (WidenMemo_Find(key, widened)) {
            *nativePath = std::move(widened);
            return Ok;
        }
    } catch (const std::bad_alloc &) {
        key.clear();
    }
    const Status status = Widened(*nativePath, *pen, t, flatness, widened);
    if (status != Ok)
        return status;
    try {
        WidenMemo_Keep(key, widened);
    } catch (const std::bad_alloc &) {
        // Only not kept.
    }
    *nativePath = std::move(widened);
    return Ok;
}

Status GdipGetPathWorldBounds(GpPath *path, GpRectF *bounds, const GpMatrix *matrix, const GpPen *pen)
{
    if (!path || !bounds)
        return InvalidParameter;
    *bounds = GpRectF{0.0f, 0.0f, 0.0f, 0.0f};
    if (path->points.empty())
        return Ok;
    const QTransform t = matrix ? gdip::ToQTransform(*matrix) : QTransform();
    if (pen) {
        if (const Status status = CheckWidening(*path, *pen, t); status != Ok)
            return status;
    }
    // Béziers are bounded by their control points, and a pen only adds its margin around
    // them, as GDI+ bounds them: a quick box that holds the outline, not its tightest one.
    QPolygonF mapped;
    mapped.reserve(qsizetype(path->points.size()));
    for (const GpPointF &p : path->points)
        mapped << t.map(Gp(p));
    QRectF r = mapped.boundingRect();
    if (pen) {
        const double margin = PenMargin(*path, *pen);
        r.adjust(-margin, -margin, margin, margin);
        if (!WithinLimit(r))
            return ValueOverflow;
    }
    *bounds = GpRectF{REAL(r.x()), REAL(r.y()), REAL(r.width()), REAL(r.height())};
    return Ok;
}

Status GdipGetPathWorldBoundsI(GpPath *path, GpRect *bounds, const GpMatrix *matrix, const GpPen *pen)
{
    if (!bounds)
        return InvalidParameter;
    GpRectF r{};
    const Status status = GdipGetPathWorldBounds(path, &r, matrix, pen);
    if (status != Ok)
        return status;
    // The smallest integer rectangle that holds the float one.
    const double left = std::floor(r.X), top = std::floor(r.Y);
    const double right = std::ceil(double(r.X) + r.Width), bottom = std::ceil(double(r.Y) + r.Height);
    *bounds = GpRect{INT(left), INT(top), INT(right - left), INT(bottom - top)};
    return Ok;
}

Status GdipIsOutlineVisiblePathPoint(GpPath *path, REAL x, REAL y, GpPen *pen, GpGraphics *graphics,
                                     BOOL *result)
{
    if (!path || !pen || !result)
        return InvalidParameter;
    // With a graphics object the test runs on the device, where no line is thinner than
    // one pixel; without one, in world units with the pen's own width.
    QTransform toDevice;
    double width = pen->width;
    QPointF probe(x, y);
    if (graphics) {
        toDevice = gdip::WorldToDevice(*graphics);
        width *= pen->unit == UnitWorld ? std::sqrt(std::fabs(toDevice.determinant()))
                                        : gdip::PageUnitToDevice(*graphics, pen->unit, false);
        width = std::max(width, 1.0);
        probe = toDevice.map(probe);
    }
    std::vector<bool> closed;
    const std::vector<QPolygonF> figures = gdip::FlattenFigures(*path, toDevice, FlatnessDefault, &closed);
    QPainterPath area = gdip::StrokeOutline(figures, closed, *pen, REAL(width));
    area.setFillRule(Qt::WindingFill);
    *result = area.contains(probe);
    return Ok;
}

Status GdipIsOutlineVisiblePathPointI(GpPath *path, INT x, INT y, GpPen *pen, GpGraphics *graphics,
                                      BOOL *result)
{
    return GdipIsOutlineVisiblePathPoint(path, REAL(x), REAL(y), pen, graphics, result);
}
}
