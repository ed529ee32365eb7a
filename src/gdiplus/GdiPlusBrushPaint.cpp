// Filling a world-space path with each brush kind.

#include "GdiPlusGraphicsImpl.h"
#include "GdiPlusPathSegments.h"

#include <QLinearGradient>
#include <QPaintEngine>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

namespace gdip {
namespace {

struct Rgba
{
    double a, r, g, b;
};

Rgba Split(ARGB c)
{
    return {double((c >> 24) & 0xff), double((c >> 16) & 0xff), double((c >> 8) & 0xff), double(c & 0xff)};
}

Rgba Mix(const Rgba &x, const Rgba &y, double t)
{
    return {x.a + (y.a - x.a) * t, x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t};
}

QRgb ToPremultiplied(const Rgba &c)
{
    auto clamp = [](double v) { return static_cast<int>(std::clamp(v + 0.5, 0.0, 255.0)); };
    return qPremultiply(qRgba(clamp(c.r), clamp(c.g), clamp(c.b), clamp(c.a)));
}

ARGB Join(const Rgba &c)
{
    auto clamp = [](double v) { return static_cast<ARGB>(std::clamp(v + 0.5, 0.0, 255.0)); };
    return (clamp(c.a) << 24) | (clamp(c.r) << 16) | (clamp(c.g) << 8) | clamp(c.b);
}

// Lookup in a table of positions and values, straight between neighbours.
double Lookup(const std::vector<REAL> &positions, const std::vector<REAL> &values, double at)
{
    if (positions.empty())
        return at;
    if (at <= positions.front())
        return values.front();
    for (size_t i = 1; i < positions.size(); ++i) {
        if (at <= positions[i]) {
            const double span = positions[i] - positions[i - 1];
            const double t = span > 0 ? (at - positions[i - 1]) / span : 1.0;
            return values[i - 1] + (values[i] - values[i - 1]) * t;
        }
    }
    return values.back();
}

Rgba PresetAt(const GpBrush &b, double at)
{
    const auto &pos = b.presetPositions;
    if (at <= pos.front())
        return Split(b.presetColors.front());
    for (size_t i = 1; i < pos.size(); ++i) {
        if (at <= pos[i]) {
            const double span = pos[i] - pos[i - 1];
            const double t = span > 0 ? (at - pos[i - 1]) / span : 1.0;
            return Mix(Split(b.presetColors[i - 1]), Split(b.presetColors[i]), t);
        }
    }
    return Split(b.presetColors.back());
}

// Colour of a path gradient at a blend position, 0 at the boundary and 1 at the centre, where
// one colour runs all round the boundary.
Rgba PathColorAt(const GpBrush &b, double at)
{
    if (!b.presetColors.empty())
        return PresetAt(b, at);
    const double factor = b.blendFactors.empty() ? at : Lookup(b.blendPositions, b.blendFactors, at);
    return Mix(Split(b.surroundColors[0]), Split(b.centerColor), factor);
}

// The colour depends on the distance from the centre alone: preset colours, or one surround
// colour all round.
bool ColorByDistanceAlone(const GpBrush &b)
{
    if (!b.presetColors.empty())
        return true;
    return !b.surroundColors.empty() && std::all_of(b.surroundColors.begin(), b.surroundColors.end(),
                                                    [&](ARGB c) { return c == b.surroundColors[0]; });
}

double ToLinear(double v)
{
    return std::pow(v / 255.0, 2.2);
}

double FromLinear(double v)
{
    return 255.0 * std::pow(std::max(v, 0.0), 1.0 / 2.2);
}

// Colour of a linear gradient at a position from 0 (colour 1) to 1 (colour 2).
ARGB LinearColorAt(const GpBrush &b, double at)
{
    if (!b.presetColors.empty())
        return Join(PresetAt(b, at));
    const double f = b.blendFactors.empty() ? at : Lookup(b.blendPositions, b.blendFactors, at);
    const Rgba c1 = Split(b.colors[0]);
    const Rgba c2 = Split(b.colors[1]);
    if (!b.gammaCorrection)
        return Join(Mix(c1, c2, f));
    const Rgba lin{c1.a + (c2.a - c1.a) * f, FromLinear(ToLinear(c1.r) + (ToLinear(c2.r) - ToLinear(c1.r)) * f),
                   FromLinear(ToLinear(c1.g) + (ToLinear(c2.g) - ToLinear(c1.g)) * f),
                   FromLinear(ToLinear(c1.b) + (ToLinear(c2.b) - ToLinear(c1.b)) * f)};
    return Join(lin);
}

// Qt keeps one stop per position: a stop at the place of the one before (a step in the
// colours) moves just past it.
void AppendStop(QGradientStops &stops, double at, ARGB c)
{
    if (!stops.isEmpty() && at <= stops.last().first)
        at = std::nextafter(stops.last().first, 2.0);
    if (at <= 1.0)
        stops.append({at, QColor::fromRgba(c)});
}

QGradientStops LinearStops(const GpBrush &b)
{
    QGradientStops stops;
    auto add = [&](double at, ARGB c) { AppendStop(stops, at, c); };
    if (b.gammaCorrection) {
        // Mixing in linear light is not straight between the stops: sample it.
        constexpr int Steps = 64;
        for (int i = 0; i <= Steps; ++i)
            add(double(i) / Steps, LinearColorAt(b, double(i) / Steps));
    } else if (!b.presetColors.empty()) {
        for (size_t i = 0; i < b.presetColors.size(); ++i)
            add(b.presetPositions[i], b.presetColors[i]);
    } else if (b.blendFactors.size() == 1) {
        add(0.0, LinearColorAt(b, 0.0));
        add(1.0, LinearColorAt(b, 1.0));
    } else if (!b.blendFactors.empty()) {
        for (size_t i = 0; i < b.blendFactors.size(); ++i)
            add(b.blendPositions[i], LinearColorAt(b, b.blendPositions[i]));
    } else {
        add(0.0, b.colors[0]);
        add(1.0, b.colors[1]);
    }
    return stops;
}

// A path that is one axis-aligned rectangle: the painter fills it as a rectangle, far cheaper
// than rasterising its outline, with the same edge coverage.
bool IsAxisRect(const QPainterPath &Path, QRectF &Rect)
{
    if (Path.elementCount() != 5)
        return false;
    QPointF pt[5];
    for (int i = 0; i < 5; ++i) {
        const QPainterPath::Element e = Path.elementAt(i);
        if (i == 0 ? !e.isMoveTo() : !e.isLineTo())
            return false;
        pt[i] = e;
    }
    const bool across = pt[0].y() == pt[1].y() && pt[1].x() == pt[2].x() && pt[2].y() == pt[3].y()
                        && pt[3].x() == pt[0].x();
    const bool down = pt[0].x() == pt[1].x() && pt[1].y() == pt[2].y() && pt[2].x() == pt[3].x()
                      && pt[3].y() == pt[0].y();
    if (pt[4] != pt[0] || !(across || down))
        return false;
    Rect = QRectF(pt[0], pt[2]).normalized();
    return true;
}

void FillShape(QPainter &p, const QPainterPath &path, const QBrush &brush)
{
    QRectF rect;
    if (p.transform().type() <= QTransform::TxScale && IsAxisRect(path, rect))
        p.fillRect(rect, brush);
    else
        p.fillPath(path, brush);
}

// A path of many figures side by side, such as a line of text, is filled on the raster as groups
// of figures whose pixel columns do not meet. The antialiasing rasteriser keeps the cells of a
// pixel row in a list that it searches from the start for every edge it adds, so a long row of
// glyphs costs the square of its edges. Splitting changes no pixel: a pixel's coverage sums what
// the edges in its row left of it add, and a closed figure wholly left of it adds nothing.
constexpr int ColumnGroups_MinElements = 64;

struct ColumnGroupFigure
{
    int First = 0;
    int Last = 0;
    double Left = 0;
    double Right = 0;
};

// The groups, each with the fill rule of the path; empty when the path is not worth splitting
// or its figures cannot be told apart by columns.
std::vector<QPainterPath> ColumnGroups(const QPainterPath &path, const QTransform &toDevice)
{
    const int count = path.elementCount();
    if (count < ColumnGroups_MinElements || toDevice.type() == QTransform::TxProject)
        return {};
    std::vector<ColumnGroupFigure> figures;
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const double x = toDevice.map(QPointF(e.x, e.y)).x();
        if (!std::isfinite(x))
            return {};
        if (e.isMoveTo() || figures.empty())
            figures.push_back({i, i, x, x});
        ColumnGroupFigure &f = figures.back();
        f.Last = i;
        f.Left = std::min(f.Left, x);
        f.Right = std::max(f.Right, x);
    }
    if (figures.size() < 2)
        return {};
    // The columns a figure's cells may lie in, with one to spare on each side for rounding; the
    // control points hold the curves between them.
    for (ColumnGroupFigure &f : figures) {
        f.Left = std::floor(f.Left) - 1;
        f.Right = std::floor(f.Right) + 1;
    }
    std::vector<size_t> order(figures.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&figures](size_t a, size_t b) { return figures[a].Left < figures[b].Left; });
    std::vector<std::vector<size_t>> clusters;
    double right = 0;
    for (const size_t i : order) {
        if (clusters.empty() || figures[i].Left <= right) {
            if (clusters.empty())
                clusters.emplace_back();
            clusters.back().push_back(i);
            right = clusters.back().size() == 1 ? figures[i].Right : std::max(right, figures[i].Right);
        } else {
            clusters.push_back({i});
            right = figures[i].Right;
        }
    }
    if (clusters.size() < 2)
        return {};
    std::vector<QPainterPath> groups;
    groups.reserve(clusters.size());
    for (std::vector<size_t> &cluster : clusters) {
        std::sort(cluster.begin(), cluster.end());
        QPainterPath group;
        group.setFillRule(path.fillRule());
        for (const size_t f : cluster) {
            for (int i = figures[f].First; i <= figures[f].Last; ++i) {
                const QPainterPath::Element e = path.elementAt(i);
                if (e.isMoveTo()) {
                    group.moveTo(e.x, e.y);
                } else if (e.isLineTo()) {
                    group.lineTo(e.x, e.y);
                } else if (e.isCurveTo() && i + 2 <= figures[f].Last) {
                    const QPainterPath::Element c2 = path.elementAt(i + 1);
                    const QPainterPath::Element end = path.elementAt(i + 2);
                    group.cubicTo(e.x, e.y, c2.x, c2.y, end.x, end.y);
                    i += 2;
                } else {
                    return {};
                }
            }
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

bool PaintsOnRaster(QPainter &p)
{
    return p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster;
}

// FillShape with one colour, a path of many figures side by side in groups when antialiased on
// the raster. Only one colour: the painter fetches other brushes for a row of touching spans from
// the first one on, stepping in fixed point, so where the rasteriser hands its spans over in
// other portions a gradient's pixel may come out one step apart.
void FillColorInGroups(QPainter &p, const QPainterPath &path, const QColor &color)
{
    const QBrush brush(color);
    if (p.testRenderHint(QPainter::Antialiasing) && PaintsOnRaster(p)) {
        const std::vector<QPainterPath> groups = ColumnGroups(path, p.combinedTransform());
        if (!groups.empty()) {
            for (const QPainterPath &group : groups)
                p.fillPath(group, brush);
            return;
        }
    }
    FillShape(p, path, brush);
}

void FillLinear(QPainter &p, const QPainterPath &path, const GpBrush &b)
{
    QLinearGradient gradient(b.start, b.end);
    gradient.setStops(LinearStops(b));
    // The colours change along x of the gradient: flipping across y changes nothing.
    switch (b.wrapMode) {
    case WrapModeTileFlipX:
    case WrapModeTileFlipXY:
        gradient.setSpread(QGradient::ReflectSpread);
        break;
    case WrapModeClamp:
        gradient.setSpread(QGradient::PadSpread);
        break;
    default:
        gradient.setSpread(QGradient::RepeatSpread);
        break;
    }
    QBrush brush(gradient);
    brush.setTransform(b.gradientBase * b.transform);
    FillShape(p, path, brush);
}

// Fills in device pixels with an image whose pixel (0, 0) sits at the device point
// origin; the painter's transform is restored afterwards.
void FillDeviceImage(QPainter &p, const QPainterPath &path, const QImage &image, QPoint origin)
{
    const QTransform t = p.transform();
    const QPainterPath device = t.map(path);
    p.setTransform(QTransform());
    QBrush brush(image);
    brush.setTransform(QTransform::fromTranslate(origin.x(), origin.y()));
    FillShape(p, device, brush);
    p.setTransform(t);
}

void FillTexture(QPainter &p, const QPainterPath &path, const GpBrush &b)
{
    if (b.wrapMode == WrapModeClamp) {
        // Outside the one copy of the image nothing is painted.
        p.save();
        p.setClipPath(path, Qt::IntersectClip);
        p.setTransform(b.transform * p.transform());
        p.drawImage(QPointF(0, 0), b.texture);
        p.restore();
        return;
    }
    QBrush brush(b.textureTile);
    brush.setTransform(b.transform);
    FillShape(p, path, brush);
}

// Rounding without a library call: a row of a fine fan has many short spans.
inline int CeilToInt(double V)
{
    const int i = static_cast<int>(V);
    return i < V ? i + 1 : i;
}

inline int FloorToInt(double V)
{
    const int i = static_cast<int>(V);
    return i > V ? i - 1 : i;
}

// One triangle of the fan from the centre to a boundary edge, on the device.
struct FanTriangle
{
    QPointF c;
    double i00 = 0, i01 = 0, i10 = 0, i11 = 0; // inverse of the edge vectors from the centre
    Rgba colorA;
    Rgba colorB;
    double minY = 0, maxY = 0;
    double focus = 0; // share of the way to the edge that keeps the centre colour
    // The colour table step is Steps + 0.5 - clamp(dist * a + bias): the focus as a ramp.
    double a = 0, bias = 0;
    // The weights u, v and 1 - u - v are linear in x and in the row's offset dy from the centre:
    // m = P + Q * dy at x = 0, slope k in x. Where k is not 0 the weight bounds the row's span
    // at x = LoP + LoQ * dy from below or HiP + HiQ * dy from above; where it is 0 the row is
    // empty when m < 0. Kept per triangle, so that a row costs no division.
    double mP[3] = {}, mQ[3] = {};
    int loCount = 0, hiCount = 0, flatCount = 0;
    double loP[3] = {}, loQ[3] = {}, hiP[3] = {}, hiQ[3] = {};
    int flat[3] = {};
};

void PrepareFanTriangle(FanTriangle &t)
{
    constexpr double Eps = 1e-9;
    constexpr int Steps = 1024;
    const double cx = t.c.x();
    const double k[3] = {t.i00, t.i10, -t.i00 - t.i10};
    t.mP[0] = -t.i00 * cx;
    t.mQ[0] = t.i01;
    t.mP[1] = -t.i10 * cx;
    t.mQ[1] = t.i11;
    t.mP[2] = 1.0 - t.mP[0] - t.mP[1];
    t.mQ[2] = -t.i01 - t.i11;
    for (int j = 0; j < 3; ++j) {
        if (std::abs(k[j]) < Eps) {
            t.flat[t.flatCount++] = j;
            continue;
        }
        const double inv = -1.0 / k[j];
        double *p = k[j] > 0 ? t.loP : t.hiP;
        double *q = k[j] > 0 ? t.loQ : t.hiQ;
        int &count = k[j] > 0 ? t.loCount : t.hiCount;
        p[count] = t.mP[j] * inv;
        q[count] = t.mQ[j] * inv;
        ++count;
    }
    t.a = t.focus >= 1 ? 0.0 : t.focus > 0 ? Steps / (1.0 - t.focus) : double(Steps);
    t.bias = t.focus > 0 && t.focus < 1 ? -t.focus * t.a : 0.0;
}

// The pixels [X0, X1] of a row a triangle covers; false when it covers none.
bool FanRowSpan(const FanTriangle &t, double dy, int left, int right, int &X0, int &X1)
{
    for (int i = 0; i < t.flatCount; ++i)
        if (t.mP[t.flat[i]] + t.mQ[t.flat[i]] * dy < -1e-9)
            return false;
    double lo = left;
    double hi = right + 1.0;
    for (int i = 0; i < t.loCount; ++i)
        lo = std::max(lo, t.loP[i] + t.loQ[i] * dy);
    for (int i = 0; i < t.hiCount; ++i)
        hi = std::min(hi, t.hiP[i] + t.hiQ[i] * dy);
    if (!(lo <= hi))
        return false;
    // lo and hi lie within the area's limits, so the conversions cannot overflow.
    X0 = std::max(left, CeilToInt(lo - 0.5));
    X1 = std::min(right, FloorToInt(hi - 0.5));
    return X0 <= X1;
}

double DistanceToSegment(QPointF P, QPointF A, QPointF B)
{
    const QPointF ab = B - A;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(P - A, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF d = P - (A + t * ab);
    return std::hypot(d.x(), d.y());
}

// The boundary points (device pixels) the fan's triangles run to. Where the colour depends on
// the distance alone, a point within a quarter pixel of the line between the points kept around
// it changes no colour visibly but costs a triangle, and a fan of many thin triangles cuts every
// row into spans of a few pixels.
std::vector<int> FanCorners(const QPolygonF &Device, bool Simplify)
{
    const int n = static_cast<int>(Device.size());
    std::vector<int> kept;
    if (!Simplify || n < 4) {
        for (int i = 0; i < n; ++i)
            kept.push_back(i);
        return kept;
    }
    constexpr double Tolerance = 0.25;
    // Bounds the work of a long run of points on one line.
    constexpr int MaxSkipped = 64;
    int anchor = 0;
    kept.push_back(0);
    for (;;) {
        // Extend the line from the anchor as long as every point it skips stays close; index n
        // is the first point again.
        int end = anchor + 1;
        while (end < n && end - anchor < MaxSkipped) {
            bool fits = true;
            for (int k = anchor + 1; k <= end && fits; ++k)
                fits = DistanceToSegment(Device[k], Device[anchor], Device[(end + 1) % n]) <= Tolerance;
            if (!fits)
                break;
            ++end;
        }
        if (end >= n)
            break;
        kept.push_back(end);
        anchor = end;
    }
    return kept;
}

// The image a clamped path gradient is rendered into, kept between fills of this thread: a
// fresh one costs a page fault for every 4 KiB of it. Large ones are not kept.
QImage &KeptGradientCanvas()
{
    thread_local QImage kept;
    return kept;
}

QImage TakeGradientCanvas(QSize size)
{
    QImage out = std::move(KeptGradientCanvas());
    KeptGradientCanvas() = QImage();
    if (out.size() != size)
        out = QImage(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(0);
    return out;
}

void KeepGradientCanvas(QImage &&image)
{
    constexpr qsizetype MaxKeptBytes = 16 << 20;
    if (image.sizeInBytes() <= MaxKeptBytes && image.isDetached())
        KeptGradientCanvas() = std::move(image);
}

// Colour table index of a pixel at the given share of the way from the centre (0) to the edge
// (1); inside the focus the centre colour.
inline int FanStep(double Dist, double A, double Bias)
{
    constexpr int Steps = 1024;
    const double reach = std::clamp(Dist * A + Bias, 0.0, double(Steps));
    return static_cast<int>(Steps + 0.5 - reach);
}

// One row's span of a triangle when the colour depends on the distance alone: inside the
// triangle u + v is that distance and grows by a constant from pixel to pixel. The ramp
// Dist * A + Bias, clamped as FanStep clamps it, is stepped in 32.32 fixed point: the clamps
// become two integer comparisons instead of four floating-point ones per pixel.
void FanSpanByDistance(QRgb *Target, int X0, int X1, double Dist, double DistStep, double A, double Bias,
                       const QRgb *Table)
{
    constexpr int Steps = 1024;
    constexpr double One = 4294967296.0;
    const double first = Dist * A + Bias;
    const double last = first + DistStep * A * (X1 - X0);
    // A >= 0: clamping the distance to [0, 1] first clamps the ramp to [Bias, A + Bias].
    const double lo = std::clamp(Bias, 0.0, double(Steps));
    const double hi = std::clamp(A + Bias, 0.0, double(Steps));
    if (!(A >= 0) || !(std::abs(first) < 1e6) || !(std::abs(last) < 1e6)) {
        for (int x = X0; x <= X1; ++x, Dist += DistStep)
            Target[x] = Table[FanStep(std::min(1.0, std::max(0.0, Dist)), A, Bias)];
        return;
    }
    const int64_t loFix = static_cast<int64_t>(lo * One);
    const int64_t hiFix = static_cast<int64_t>(hi * One);
    const int64_t top = static_cast<int64_t>((Steps + 0.5) * One);
    const int64_t step = static_cast<int64_t>(std::llround(DistStep * A * One));
    int64_t reach = static_cast<int64_t>(std::llround(first * One));
    for (int x = X0; x <= X1; ++x, reach += step)
        Target[x] = Table[(top - std::clamp(reach, loFix, hiFix)) >> 32];
}

// One row's span of a triangle whose two edge colours differ: the place along the edge mixes
// them before the blend mixes in the centre colour.
void FanSpanMixed(QRgb *Target, int X0, int X1, double U, double V, double KU, double KV, double A, double Bias,
                  const FanTriangle &T, const Rgba &Centre, const double *Factor)
{
    for (int x = X0; x <= X1; ++x, U += KU, V += KV) {
        const double cu = std::max(0.0, U);
        const double cv = std::max(0.0, V);
        const double dist = std::min(1.0, cu + cv);
        const double along = dist > 0 ? cv / (cu + cv) : 0.0;
        Target[x] = ToPremultiplied(Mix(Mix(T.colorA, T.colorB, along), Centre, Factor[FanStep(dist, A, Bias)]));
    }
}

// Fewer rows per thread cost more in starting it than it saves.
constexpr int MinRowsPerThread = 128;
constexpr int MaxGradientThreads = 8;

// Row Row of area (Line its pixels) of the path gradient's fan.
void RenderFanRow(QRgb *Line, const QRect &Area, int Row, const std::vector<FanTriangle> &Fan,
                  const std::vector<QRgb> &Table, const std::vector<double> &Factor, const Rgba &Centre)
{
    const double y = Area.top() + Row + 0.5;
    for (const FanTriangle &t : Fan) {
        if (y < t.minY || y > t.maxY)
            continue;
        const double dy = y - t.c.y();
        int x0 = 0;
        int x1 = -1;
        if (!FanRowSpan(t, dy, Area.left(), Area.right(), x0, x1))
            continue;
        QRgb *target = Line - Area.left();
        const double ku = t.i00, kv = t.i10;
        const double u0 = ku * (x0 + 0.5) + t.mP[0] + t.mQ[0] * dy;
        const double v0 = kv * (x0 + 0.5) + t.mP[1] + t.mQ[1] * dy;
        const double a = t.a, bias = t.bias;
        if (!Table.empty())
            FanSpanByDistance(target, x0, x1, u0 + v0, ku + kv, a, bias, Table.data());
        else
            FanSpanMixed(target, x0, x1, u0, v0, ku, kv, a, bias, t, Centre, Factor.data());
    }
}

// Renders the path gradient into device pixels of area: a fan of triangles from the
// centre to each edge of the boundary. Inside a triangle the distance from the centre
// (0) to the edge (1) and the place along the edge give the colour: the edge colour is
// mixed from the two surround colours, then mixed with the centre colour by the blend.
QImage RenderPathGradient(const GpBrush &b, const QTransform &toDevice, const QRect &area)
{
    QImage out = TakeGradientCanvas(area.size());
    const int n = b.boundary.size();
    if (n < 2 || b.surroundColors.empty())
        return out;
    const int colorCount = static_cast<int>(b.surroundColors.size());
    const int pointCount = std::max<int>(1, static_cast<int>(b.pathPoints.size()));
    auto surroundAt = [&](int i) {
        if (colorCount == 1)
            return Split(b.surroundColors[0]);
        // Flattened curves have more points than the path: spread the colours over them.
        const int source = n == pointCount ? i : static_cast<int>(int64_t(i) * pointCount / n);
        return Split(b.surroundColors[std::min(source, colorCount - 1)]);
    };

    // Colour against blend position (0 at the boundary, 1 at the centre), in 1024 steps.
    // When it depends on the distance alone each pixel is one table look-up; else each
    // pixel mixes its edge colour with the centre colour by the blend's factor.
    constexpr int Steps = 1024;
    const Rgba centre = Split(b.centerColor);
    std::vector<QRgb> table;
    std::vector<double> factor;
    if (ColorByDistanceAlone(b)) {
        table.resize(Steps + 1);
        for (int i = 0; i <= Steps; ++i)
            table[i] = ToPremultiplied(PathColorAt(b, double(i) / Steps));
    } else {
        factor.resize(Steps + 1);
        for (int i = 0; i <= Steps; ++i) {
            const double at = double(i) / Steps;
            factor[i] = b.blendFactors.empty() ? at : Lookup(b.blendPositions, b.blendFactors, at);
        }
    }
    // Focus scales shrink the boundary about the centre; towards an edge the shrunk
    // boundary lies at the share that the scales give in that edge's direction.
    auto focusToward = [&](QPointF edgeMiddle) {
        const QPointF r = edgeMiddle - b.centerPoint;
        const double length = std::hypot(r.x(), r.y());
        if (length < 1e-12)
            return double(std::max(b.focusX, b.focusY));
        return std::hypot(b.focusX * r.x(), b.focusY * r.y()) / length;
    };

    const QPointF c = toDevice.map(b.centerPoint);
    const QPolygonF device = toDevice.map(b.boundary);
    const std::vector<int> corners = FanCorners(device, !table.empty());
    const int m = static_cast<int>(corners.size());
    std::vector<FanTriangle> fan;
    fan.reserve(m);
    for (int k = 0; k < m; ++k) {
        const int i = corners[k];
        const int j = corners[(k + 1) % m];
        const QPointF a = device[i];
        const QPointF e = device[j];
        const double ax = a.x() - c.x(), ay = a.y() - c.y();
        const double bx = e.x() - c.x(), by = e.y() - c.y();
        const double det = ax * by - bx * ay;
        if (std::abs(det) < 1e-12)
            continue;
        const QPointF middle = (b.boundary[i] + b.boundary[j]) / 2;
        FanTriangle t;
        t.c = c;
        t.i00 = by / det;
        t.i01 = -bx / det;
        t.i10 = -ay / det;
        t.i11 = ax / det;
        t.colorA = surroundAt(i);
        t.colorB = surroundAt(j);
        t.minY = std::min({c.y(), a.y(), e.y()});
        t.maxY = std::max({c.y(), a.y(), e.y()});
        t.focus = focusToward(middle);
        PrepareFanTriangle(t);
        fan.push_back(t);
    }

    // Rows are independent: large canvases (a card's background at print resolution) are shared
    // out to several threads, each writing its own rows.
    uchar *const bits = out.bits();
    const qsizetype stride = out.bytesPerLine();
    const auto renderRows = [&](int first, int last) {
        for (int row = first; row < last; ++row)
            RenderFanRow(reinterpret_cast<QRgb *>(bits + row * stride), area, row, fan, table, factor, centre);
    };
    const int threads = std::clamp(std::min(static_cast<int>(std::thread::hardware_concurrency()),
                                            area.height() / MinRowsPerThread),
                                   1, MaxGradientThreads);
    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    for (int k = 1; k < threads; ++k)
        helpers.emplace_back(renderRows, area.height() * k / threads, area.height() * (k + 1) / threads);
    renderRows(0, area.height() / threads);
    for (std::thread &helper : helpers)
        helper.join();
    return out;
}

// A tiled path gradient repeats the brush's bounding rectangle, rendered once at device
// resolution.
void FillPathGradientTiled(QPainter &p, const QPainterPath &path, const GpBrush &b, const QTransform &toDevice)
{
    const double scale = std::clamp(std::sqrt(std::abs(toDevice.determinant())), 0.01, 16.0);
    const QSize size(std::clamp(static_cast<int>(std::ceil(b.rect.Width * scale)), 1, 2048),
                     std::clamp(static_cast<int>(std::ceil(b.rect.Height * scale)), 1, 2048));
    const double sx = size.width() / std::max<double>(b.rect.Width, 1e-9);
    const double sy = size.height() / std::max<double>(b.rect.Height, 1e-9);
    const QTransform toTile = QTransform::fromTranslate(-b.rect.X, -b.rect.Y) * QTransform::fromScale(sx, sy);
    const QImage tile = MirroredTile(RenderPathGradient(b, toTile, QRect(QPoint(0, 0), size)), b.wrapMode);
    QBrush brush(tile);
    brush.setTransform(QTransform::fromScale(1 / sx, 1 / sy) * QTransform::fromTranslate(b.rect.X, b.rect.Y)
                       * b.transform);
    p.fillPath(path, brush);
}

// The colours of a path gradient with one colour all round, at each blend or preset position
// (0 at the boundary, 1 at the centre) in rising order; between them they run straight.
struct PathKnot
{
    double at;
    Rgba color;
};

std::vector<PathKnot> PathGradientKnots(const GpBrush &b)
{
    std::vector<PathKnot> knots;
    if (!b.presetColors.empty()) {
        for (size_t i = 0; i < b.presetColors.size(); ++i)
            knots.push_back({b.presetPositions[i], Split(b.presetColors[i])});
    } else if (b.blendFactors.size() > 1) {
        const Rgba edge = Split(b.surroundColors[0]);
        const Rgba centre = Split(b.centerColor);
        for (size_t i = 0; i < b.blendFactors.size(); ++i)
            knots.push_back({b.blendPositions[i], Mix(edge, centre, b.blendFactors[i])});
    } else {
        knots = {{0.0, PathColorAt(b, 0.0)}, {1.0, PathColorAt(b, 1.0)}};
    }
    // Before the first position and after the last the colour holds.
    if (knots.front().at > 0)
        knots.insert(knots.begin(), {0.0, knots.front().color});
    if (knots.back().at < 1)
        knots.push_back({1.0, knots.back().color});
    return knots;
}

// The radial gradient's circle lies this share beyond the boundary, and its last stop there is
// transparent: the fan paints nothing outside the boundary. Qt's colour table has 1024 steps;
// the boundary falls on the last but one, so the colour stops half a step beyond it.
constexpr double RadialReach = 1023.0 / 1022.0;

// Stops at the share of the way from the centre, over RadialReach: the centre colour at 0.
QGradientStops RadialStops(const GpBrush &b)
{
    const std::vector<PathKnot> knots = PathGradientKnots(b);
    QGradientStops stops;
    for (auto k = knots.rbegin(); k != knots.rend(); ++k)
        AppendStop(stops, (1.0 - k->at) / RadialReach, Join(k->color));
    Rgba faded = knots.front().color;
    faded.a = 0;
    stops.append({1.0, QColor::fromRgba(Join(faded))});
    return stops;
}

// Blend factors within 0 and 1 and positions that are numbers: the fan's colours then run
// straight between the positions, as a gradient's between its stops.
bool PlainBlend(const GpBrush &b)
{
    auto all = [](const std::vector<REAL> &values, auto test) {
        return std::all_of(values.begin(), values.end(), test);
    };
    auto number = [](REAL v) { return std::isfinite(v); };
    return all(b.blendFactors, [](REAL v) { return v >= 0 && v <= 1; }) && all(b.blendPositions, number) &&
           all(b.presetPositions, number);
}

// A clamped path gradient around a whole ellipse, its colour depending on the distance from
// the centre alone, is a focal radial gradient: the places at one share of the way from the
// centre to the boundary are the boundary scaled about the centre, the circles of a radial
// gradient whose focal point is the centre (on the unit circle the ellipse is an image of).
// Qt fills that far faster than the fan. Nothing for any other brush.
std::optional<QBrush> EllipticalPathGradient(const GpBrush &b)
{
    if (b.wrapMode != WrapModeClamp || b.focusX != 0 || b.focusY != 0 || b.gammaCorrection ||
        !ColorByDistanceAlone(b) || !PlainBlend(b))
        return std::nullopt;
    const std::optional<QTransform> ellipse = EllipseOfBeziers(b.pathPoints, b.pathTypes);
    if (!ellipse)
        return std::nullopt;
    const QPointF focal = ellipse->inverted().map(b.centerPoint);
    // Near the boundary the gradient's circles crowd on one side; the fan stays exact there.
    constexpr double MaxFocal = 0.99;
    if (!(std::hypot(focal.x(), focal.y()) <= MaxFocal))
        return std::nullopt;
    QRadialGradient gradient((1.0 - RadialReach) * focal, RadialReach, focal, 0.0);
    gradient.setStops(RadialStops(b));
    // Straight colour components mix as in the fan, then are premultiplied.
    gradient.setInterpolationMode(QGradient::ComponentInterpolation);
    gradient.setSpread(QGradient::PadSpread);
    QBrush brush(gradient);
    brush.setTransform(*ellipse * b.transform);
    return brush;
}

// Nothing of the path reaches the rows the bitmap lets be written: drawing it would change no
// pixel there, and a picture drawn in bands would rasterise it in every band.
bool OutsideDrawingRows(const GpGraphics &g, const QPainter &p, const QPainterPath &path)
{
    if (g.rowsEnd <= g.rowsTop)
        return false;
    const QRectF r = p.combinedTransform().mapRect(path.controlPointRect());
    if (!std::isfinite(r.top()) || !std::isfinite(r.bottom()))
        return false;
    // Antialiasing reaches into the pixel beyond the outline; two keep clear of rounding.
    return r.bottom() + 2 < g.rowsTop || r.top() - 2 > g.rowsEnd;
}

void FillPathGradient(GpGraphics &g, QPainter &p, const QPainterPath &path, const GpBrush &b)
{
    const QTransform drawing = p.transform();
    const QTransform toDevice = b.transform * drawing;
    if (b.wrapMode != WrapModeClamp) {
        FillPathGradientTiled(p, path, b, toDevice);
        return;
    }
    // Bounded by the device before turning into whole pixels: huge paths or boundaries would
    // overflow the integer rectangle.
    const QRectF device(g.deviceRect);
    QRect area = (drawing.map(path).boundingRect() & device).toAlignedRect();
    area &= (toDevice.map(b.boundary).boundingRect().adjusted(-1, -1, 1, 1) & device).toAlignedRect();
    area &= g.deviceRect;
    if (!g.state.clipInfinite)
        area &= g.state.clip.boundingRect().toAlignedRect();
    if (area.isEmpty())
        return;
    // Outside the rendered area the brush paints nothing; a texture brush would repeat it.
    p.save();
    p.setTransform(QTransform());
    p.setClipRect(area, Qt::IntersectClip);
    p.setTransform(drawing);
    std::optional<QBrush> radial;
    if (PaintsOnRaster(p) && toDevice.isInvertible())
        radial = EllipticalPathGradient(b);
    if (radial) {
        FillShape(p, path, *radial);
    } else {
        QImage canvas = RenderPathGradient(b, toDevice, area);
        FillDeviceImage(p, path, canvas, area.topLeft());
        KeepGradientCanvas(std::move(canvas));
    }
    p.restore();
}

} // namespace

Status FillWorldPath(GpGraphics &graphics, const QPainterPath &path, const GpBrush &brush)
{
    QPainter *p = PreparePainter(graphics);
    if (!p || path.isEmpty() || OutsideDrawingRows(graphics, *p, path))
        return Ok;
    p->setPen(Qt::NoPen);
    switch (brush.type) {
    case BrushTypeSolidColor:
        FillColorInGroups(*p, path, QColor::fromRgba(brush.color));
        break;
    case BrushTypeHatchFill:
        // Hatch cells stay 8 device pixels whatever the transform, anchored at the
        // rendering origin.
        FillDeviceImage(*p, path, brush.hatchTile, QPoint(graphics.state.originX, graphics.state.originY));
        break;
    case BrushTypeTextureFill:
        FillTexture(*p, path, brush);
        break;
    case BrushTypeLinearGradient:
        FillLinear(*p, path, brush);
        break;
    case BrushTypePathGradient:
        FillPathGradient(graphics, *p, path, brush);
        break;
    default:
        return InvalidParameter;
    }
    return Ok;
}

} // namespace gdip
