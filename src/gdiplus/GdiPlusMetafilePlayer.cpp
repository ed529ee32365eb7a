#include "GdiPlusMetafilePlayer.h"

#include "GdiPlusAreaIntersect.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace gdip::mf {

namespace {

constexpr uint32_t PS_STYLE_MASK = 0x0F;
constexpr uint32_t PS_NULL = 5;
constexpr uint32_t PS_ENDCAP_MASK = 0x0F00;
constexpr uint32_t PS_ENDCAP_SQUARE = 0x0100;
constexpr uint32_t PS_ENDCAP_FLAT = 0x0200;
constexpr uint32_t PS_JOIN_MASK = 0xF000;
constexpr uint32_t PS_JOIN_BEVEL = 0x1000;
constexpr uint32_t PS_JOIN_MITER = 0x2000;
constexpr int R2_BLACK = 1;
constexpr int R2_NOP = 11;
constexpr int R2_WHITE = 16;
// Text fonts are made at most this many units high and scaled beyond.
constexpr double MaxFontHeight = 16384.0;
// Clipping "everything but" needs a finite area: far beyond any device.
constexpr double Everywhere = 1.0e7;

struct PenDeleter
{
    void operator()(GpPen *pen) const { GdipDeletePen(pen); }
};

double UnitsPerInch(int mode)
{
    switch (mode) {
    case MM_LOMETRIC:
        return 254.0;
    case MM_HIMETRIC:
        return 2540.0;
    case MM_LOENGLISH:
        return 100.0;
    case MM_HIENGLISH:
        return 1000.0;
    case MM_TWIPS:
        return 1440.0;
    default:
        return 0.0;
    }
}

QPainterPath RectPath(const QRectF &r)
{
    QPainterPath p;
    p.addRect(r.normalized());
    return p;
}

QPainterPath EverywherePath()
{
    return RectPath(QRectF(-Everywhere, -Everywhere, 2 * Everywhere, 2 * Everywhere));
}

bool Finite(const QTransform &t)
{
    return std::isfinite(t.m11()) && std::isfinite(t.m12()) && std::isfinite(t.m21()) &&
           std::isfinite(t.m22()) && std::isfinite(t.dx()) && std::isfinite(t.dy());
}

// One side of a rectangle as a half-plane: which side is kept, and where an edge crosses it.
struct RectSide
{
    int axis;     // 0: x, 1: y
    double limit;
    bool keepBelow;
    bool Keeps(QPointF p) const
    {
        const double v = axis == 0 ? p.x() : p.y();
        return keepBelow ? v <= limit : v >= limit;
    }
    QPointF Crossing(QPointF a, QPointF b) const
    {
        const double av = axis == 0 ? a.x() : a.y();
        const double bv = axis == 0 ? b.x() : b.y();
        const double t = (limit - av) / (bv - av);
        const QPointF c = a + (b - a) * t;
        return axis == 0 ? QPointF(limit, c.y()) : QPointF(c.x(), limit);
    }
};

// Sutherland-Hodgman: the winding number of every point inside the rectangle stays as it was,
// so either fill rule fills the same area there.
QPolygonF ClipToRect(QPolygonF polygon, const QRectF &r)
{
    const RectSide sides[] = {{0, r.left(), false}, {0, r.right(), true}, {1, r.top(), false}, {1, r.bottom(), true}};
    for (const RectSide &side : sides) {
        if (polygon.isEmpty())
            break;
        QPolygonF kept;
        kept.reserve(polygon.size() + 4);
        QPointF previous = polygon.last();
        bool previousIn = side.Keeps(previous);
        for (const QPointF &p : polygon) {
            const bool in = side.Keeps(p);
            if (in != previousIn)
                kept.append(side.Crossing(previous, p));
            if (in)
                kept.append(p);
            previous = p;
            previousIn = in;
        }
        polygon = std::move(kept);
    }
    return polygon;
}

bool BeyondOneSide(std::initializer_list<QPointF> points, const QRectF &r)
{
    const auto all = [&](auto beyond) { return std::all_of(points.begin(), points.end(), beyond); };
    return all([&](QPointF p) { return p.x() < r.left(); }) || all([&](QPointF p) { return p.x() > r.right(); }) ||
           all([&](QPointF p) { return p.y() < r.top(); }) || all([&](QPointF p) { return p.y() > r.bottom(); });
}

// Flattens the cubic from figure.last() over c1 and c2 to end in device space, splitting it only
// where it may pass the cut: a piece wholly beyond one side becomes its chord (which leaves the
// winding numbers inside unchanged), so a curve millions of pixels long costs a few dozen points
// around the device instead of a fine polygon along its whole length.
void AppendCutCubic(QPolygonF &figure, QPointF c1, QPointF c2, QPointF end, const QRectF &cut)
{
    // Control points this close to the chord lie within a quarter pixel of the curve.
    constexpr double Tolerance = 0.25;
    // Halving a curve of any finite reach this often leaves pieces below a pixel; the split
    // budget bounds the work whatever the points are.
    constexpr int MaxDepth = 48;
    int splits = 4096;
    struct Piece
    {
        QPointF p0, p1, p2, p3;
        int depth;
    };
    std::vector<Piece> pending{{figure.last(), c1, c2, end, 0}};
    while (!pending.empty()) {
        const Piece b = pending.back();
        pending.pop_back();
        const QPointF chord = b.p3 - b.p0;
        const double length = std::hypot(chord.x(), chord.y());
        const auto off = [&](QPointF c) {
            const QPointF d = c - b.p0;
            return length > 0 ? std::fabs(chord.x() * d.y() - chord.y() * d.x()) / length : std::hypot(d.x(), d.y());
        };
        const double off1 = off(b.p1), off2 = off(b.p2);
        const bool flat = !std::isfinite(off1) || !std::isfinite(off2) || (off1 <= Tolerance && off2 <= Tolerance);
        if (flat || b.depth >= MaxDepth || splits <= 0 || BeyondOneSide({b.p0, b.p1, b.p2, b.p3}, cut)) {
            figure.append(b.p3);
            continue;
        }
        --splits;
        // de Casteljau at the middle; the first half goes on top so that it is taken first.
        const QPointF a = (b.p0 + b.p1) / 2, m = (b.p1 + b.p2) / 2, c = (b.p2 + b.p3) / 2;
        const QPointF ab = (a + m) / 2, mc = (m + c) / 2, mid = (ab + mc) / 2;
        pending.push_back({mid, mc, c, b.p3, b.depth + 1});
        pending.push_back({b.p0, a, ab, mid, b.depth + 1});
    }
}

// The figures of a path in device space, each curve flattened by AppendCutCubic; as with Qt's
// own flattening, a figure of a single point is left out.
QList<QPolygonF> FlattenedNear(const QPainterPath &path, const QTransform &toDevice, const QRectF &cut)
{
    QList<QPolygonF> figures;
    QPolygonF figure;
    const auto flush = [&] {
        if (figure.size() > 1)
            figures.append(figure);
        figure.clear();
    };
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF p = toDevice.map(QPointF(e.x, e.y));
        if (e.isMoveTo()) {
            flush();
            figure.append(p);
        } else if (e.isCurveTo() && i + 2 < count && !figure.isEmpty()) {
            const QPointF c2 = toDevice.map(QPointF(path.elementAt(i + 1)));
            const QPointF end = toDevice.map(QPointF(path.elementAt(i + 2)));
            i += 2;
            AppendCutCubic(figure, p, c2, end, cut);
        } else {
            figure.append(p);
        }
    }
    flush();
    return figures;
}

// Whether device bounds stay within the device's own size of it on every side, where the
// rasterizer and stroker cost what they always do.
bool NearDevice(const QRectF &device, const QRectF &bounds)
{
    const double reach = std::max(device.width(), device.height());
    return bounds.left() >= device.left() - reach && bounds.right() <= device.right() + reach &&
           bounds.top() >= device.top() - reach && bounds.bottom() <= device.bottom() + reach;
}

// A filled path reaching far beyond the device costs the rasterizer by its own size, though
// only the part on the device can show: such a path is cut to the device, with a margin that
// keeps the anti-aliased edges, before it is filled. A path near the device stays as it is.
QPainterPath WithinDevice(const GpGraphics &graphics, const QPainterPath &path)
{
    const QTransform toDevice = WorldToDevice(graphics);
    const QRectF device(graphics.deviceRect);
    if (NearDevice(device, toDevice.mapRect(path.controlPointRect())))
        return path;
    bool invertible = false;
    const QTransform back = toDevice.inverted(&invertible);
    if (!invertible || !Finite(back))
        return {};
    constexpr double Margin = 8.0;
    const QRectF cut = device.adjusted(-Margin, -Margin, Margin, Margin);
    QPainterPath clipped;
    clipped.setFillRule(path.fillRule());
    for (const QPolygonF &figure : FlattenedNear(path, toDevice, cut)) {
        const QPolygonF inside = ClipToRect(figure, cut);
        if (inside.size() >= 3) {
            clipped.addPolygon(back.map(inside));
            clipped.closeSubpath();
        }
    }
    return clipped;
}

// Liang-Barsky: the part t0 .. t1 of the segment a-b that lies in the rectangle, if any.
bool SegmentInRect(QPointF a, QPointF b, const QRectF &r, double &t0, double &t1)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    t0 = 0.0;
    t1 = 1.0;
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

// The runs of a device figure that lie in the rectangle, each an open figure of its own. A closed
// figure is walked from just after a segment that leaves the rectangle, so no run wraps around;
// one wholly inside stays closed.
void CutFigure(const QPolygonF &figure, bool closed, const QRectF &r, std::vector<QPolygonF> &runs,
               std::vector<bool> &runsClosed)
{
    const qsizetype n = figure.size();
    const qsizetype segments = closed ? n : n - 1;
    const auto segment = [&](qsizetype i, double &t0, double &t1) {
        return SegmentInRect(figure[i % n], figure[(i + 1) % n], r, t0, t1);
    };
    qsizetype start = 0;
    bool inside = true;
    for (qsizetype i = 0; i < segments && inside; ++i) {
        double t0 = 0, t1 = 1;
        if (!segment(i, t0, t1) || t0 > 0 || t1 < 1) {
            inside = false;
            start = closed ? i + 1 : 0;
        }
    }
    if (inside) {
        runs.push_back(figure);
        runsClosed.push_back(closed);
        return;
    }
    QPolygonF run;
    const auto flush = [&] {
        if (run.size() >= 2) {
            runs.push_back(run);
            runsClosed.push_back(false);
        }
        run.clear();
    };
    for (qsizetype k = 0; k < segments; ++k) {
        const qsizetype i = start + k;
        double t0 = 0, t1 = 1;
        if (!segment(i, t0, t1)) {
            flush();
            continue;
        }
        const QPointF a = figure[i % n], d = figure[(i + 1) % n] - a;
        if (t0 > 0)
            flush();
        if (run.isEmpty())
            run.append(a + d * t0);
        run.append(a + d * t1);
        if (t1 < 1)
            flush();
    }
    flush();
}

GpBrush SolidBrush(ARGB color)
{
    GpBrush b;
    b.type = BrushTypeSolidColor;
    b.color = color;
    return b;
}

} // namespace

ARGB ColorOf(uint32_t colorRef)
{
    return 0xFF000000u | ((colorRef & 0xFF) << 16) | (colorRef & 0xFF00) | ((colorRef >> 16) & 0xFF);
}

void Shape::AddFigure(const QPolygonF &points, bool closed)
{
    if (points.isEmpty())
        return;
    Path.moveTo(points.first());
    for (qsizetype i = 1; i < points.size(); ++i)
        Path.lineTo(points[i]);
    if (closed)
        Path.closeSubpath();
    Closed.push_back(closed);
}

void Shape::AddClosed(const QPainterPath &figure)
{
    Path.addPath(figure);
    Closed.push_back(true);
}

Player::Player(GpGraphics &graphics, const GpMetafileData &metafile, const QTransform &frameToWorld,
               size_t objects)
    : FGraphics(graphics), FMetafile(metafile), FSaved(graphics.state), FFrameToWorld(frameToWorld),
      FBaseWorld(graphics.state.world)
{
    FObjects.resize(std::min(objects, MaxObjects));
    FTextDc = CreateCompatibleDC(nullptr);
    FDc.Brush.Style = BS_SOLID;
    FDc.Brush.Color = 0xFFFFFFFF;
    // A Windows metafile plays onto a viewport that is the picture's frame; its own window
    // records then map their logical units onto it.
    if (metafile.Header.Type == MetafileTypeWmf || metafile.Header.Type == MetafileTypeWmfPlaceable) {
        FDc.MapMode = MM_ANISOTROPIC;
        FDc.WindowOrg = FDc.ViewportOrg = metafile.Frame.topLeft();
        FDc.WindowExt = FDc.ViewportExt = metafile.Frame.size();
    }
}

Player::~Player()
{
    if (FTextDc)
        DeleteDC(FTextDc);
    FGraphics.state = FSaved;
    FGraphics.painterDirty = true;
}

void Player::SetMapMode(int mode)
{
    if (mode >= MM_TEXT && mode <= MM_ANISOTROPIC)
        FDc.MapMode = mode;
}

void Player::SetWindowExt(QSizeF s)
{
    if (s.width() != 0 && s.height() != 0 && std::isfinite(s.width()) && std::isfinite(s.height()))
        FDc.WindowExt = s;
}

void Player::SetViewportExt(QSizeF s)
{
    if (s.width() != 0 && s.height() != 0 && std::isfinite(s.width()) && std::isfinite(s.height()))
        FDc.ViewportExt = s;
}

void Player::ScaleExt(bool viewport, double xNum, double xDen, double yNum, double yDen)
{
    if (xDen == 0 || yDen == 0)
        return;
    QSizeF &ext = viewport ? FDc.ViewportExt : FDc.WindowExt;
    const QSizeF scaled(ext.width() * xNum / xDen, ext.height() * yNum / yDen);
    viewport ? SetViewportExt(scaled) : SetWindowExt(scaled);
}

bool Player::SetWorld(const QTransform &world)
{
    if (!Finite(world) || !world.isInvertible())
        return false;
    FDc.World = world;
    return true;
}

QTransform Player::LogicalToDevice() const
{
    double sx = 1.0, sy = 1.0;
    const double units = UnitsPerInch(FDc.MapMode);
    if (units > 0) {
        sx = FMetafile.DeviceDpiX / units;
        sy = -FMetafile.DeviceDpiY / units;
    } else if (FDc.MapMode == MM_ISOTROPIC || FDc.MapMode == MM_ANISOTROPIC) {
        sx = FDc.ViewportExt.width() / FDc.WindowExt.width();
        sy = FDc.ViewportExt.height() / FDc.WindowExt.height();
        if (FDc.MapMode == MM_ISOTROPIC) {
            const double m = std::min(std::fabs(sx), std::fabs(sy));
            sx = std::copysign(m, sx);
            sy = std::copysign(m, sy);
        }
    }
    const QTransform page(sx, 0, 0, sy, FDc.ViewportOrg.x() - FDc.WindowOrg.x() * sx,
                          FDc.ViewportOrg.y() - FDc.WindowOrg.y() * sy);
    return FDc.World * page;
}

bool Player::Store(size_t index, Object object)
{
    if (index >= FObjects.size())
        return false;
    FObjects[index] = std::move(object);
    return true;
}

bool Player::StoreFirstFree(Object object)
{
    for (auto &slot : FObjects)
        if (!slot) {
            slot = std::move(object);
            return true;
        }
    return false;
}

void Player::Select(size_t index)
{
    if (index >= FObjects.size() || !FObjects[index])
        return;
    const Object &o = *FObjects[index];
    if (const auto *pen = std::get_if<PenObject>(&o))
        FDc.Pen = *pen;
    else if (const auto *brush = std::get_if<BrushObject>(&o))
        FDc.Brush = *brush;
    else if (const auto *font = std::get_if<FontObject>(&o))
        FDc.Font = *font;
}

void Player::SelectStock(uint32_t stock)
{
    static constexpr ARGB Greys[] = {0xFFFFFFFF, 0xFFC0C0C0, 0xFF808080, 0xFF404040, 0xFF000000};
    if (stock <= 4) {
        FDc.Brush = BrushObject{BS_SOLID, Greys[stock], 0, {}};
    } else if (stock == 5) {
        FDc.Brush = BrushObject{BS_NULL, 0, 0, {}};
    } else if (stock == 6 || stock == 7) {
        FDc.Pen = PenObject{0, 0, true, stock == 6 ? 0xFFFFFFFFu : 0xFF000000u};
    } else if (stock == 8) {
        FDc.Pen = PenObject{PS_NULL, 0, true, 0xFF000000u};
    } else if (stock >= 10 && stock <= 17 && stock != 15) {
        FDc.Font = FontObject{};
    }
}

void Player::Delete(size_t index)
{
    if (index < FObjects.size())
        FObjects[index].reset();
}

void Player::SaveDc()
{
    if (FStack.size() < MaxSavedStates)
        FStack.push_back(FDc);
}

void Player::RestoreDc(int relative)
{
    // Negative: that many states back; positive: the state of that number.
    const int64_t depth = int64_t(FStack.size());
    const int64_t target = relative < 0 ? depth + relative : int64_t(relative) - 1;
    if (target < 0 || target >= depth)
        return;
    FDc = FStack[size_t(target)];
    FStack.resize(size_t(target));
    FClipDirty = true;
}

void Player::IntersectClip(const QRectF &logical)
{
    const QPainterPath device = LogicalToDevice().map(RectPath(logical));
    FDc.Clip = FDc.Clip ? FDc.Clip->intersected(device) : device;
    FClipDirty = true;
}

void Player::ExcludeClip(const QRectF &logical)
{
    const QPainterPath device = LogicalToDevice().map(RectPath(logical));
    FDc.Clip = (FDc.Clip ? *FDc.Clip : EverywherePath()).subtracted(device);
    FClipDirty = true;
}

void Player::CombineClip(const std::optional<QPainterPath> &device, int mode)
{
    FClipDirty = true;
    if (mode == RGN_COPY || !device) {
        if (mode == RGN_COPY)
            FDc.Clip = device;
        return;
    }
    const QPainterPath current = FDc.Clip ? *FDc.Clip : EverywherePath();
    switch (mode) {
    case RGN_AND:
        FDc.Clip = current.intersected(*device);
        break;
    case RGN_OR:
        if (FDc.Clip)
            FDc.Clip = current.united(*device);
        break;
    case RGN_XOR:
        FDc.Clip = current.subtracted(*device).united(device->subtracted(current));
        break;
    case RGN_DIFF:
        FDc.Clip = current.subtracted(*device);
        break;
    default:
        break;
    }
}

void Player::Apply()
{
    GraphicsState &s = FGraphics.state;
    if (FClipDirty) {
        if (!FDc.Clip) {
            s.clip = FSaved.clip;
            s.clipInfinite = FSaved.clipInfinite;
        } else {
            s.world = DeviceToWorld();
            const QPainterPath mapped = WorldToDevice(FGraphics).map(*FDc.Clip);
            s.clip = FSaved.clipInfinite ? mapped : IntersectAreas(FSaved.clip, mapped);
            s.clipInfinite = false;
        }
        FGraphics.painterDirty = true;
        FClipDirty = false;
    }
    s.world = LogicalToDevice() * DeviceToWorld();
}

bool Player::PenVisible() const
{
    return (FDc.Pen.Style & PS_STYLE_MASK) != PS_NULL && FDc.Rop2 != R2_NOP;
}

void Player::Draw(const Shape &shape, bool fill, bool stroke)
{
    if (FInPath) {
        AddToPath(shape);
        return;
    }
    if (fill)
        FillShape(shape);
    if (stroke && PenVisible())
        StrokeShape(shape);
}

void Player::FillShape(const Shape &shape)
{
    const BrushObject &b = FDc.Brush;
    if (b.Style == BS_NULL || FDc.Rop2 == R2_NOP)
        return;
    GpBrush brush = SolidBrush(b.Color);
    if (b.Style == BS_HATCHED && b.Hatch <= 5) {
        GpHatch *hatch = nullptr;
        const ARGB back = FDc.BkMode == OPAQUE ? FDc.BkColor : 0;
        if (GdipCreateHatchBrush(HatchStyle(b.Hatch), b.Color, back, &hatch) != Ok || !hatch)
            return;
        brush = *hatch;
        GdipDeleteBrush(hatch);
        // GDI draws its hatches without the smoothing greys of GDI+.
        brush.hatchTile = HatchTile(HatchStyle(b.Hatch), b.Color, back, true);
    } else if (!b.Pattern.isNull()) {
        brush.type = BrushTypeTextureFill;
        brush.texture = b.Pattern.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        brush.textureTile = MirroredTile(brush.texture, WrapModeTile);
        brush.wrapMode = WrapModeTile;
        // One pattern pixel covers one device unit of the metafile.
        bool invertible = false;
        brush.transform = LogicalToDevice().inverted(&invertible);
        if (!invertible)
            return;
    }
    if (FDc.Rop2 == R2_BLACK)
        brush = SolidBrush(0xFF000000);
    else if (FDc.Rop2 == R2_WHITE)
        brush = SolidBrush(0xFFFFFFFF);
    QPainterPath path = shape.Path;
    path.setFillRule(FDc.FillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    Apply();
    FillWorldPath(FGraphics, WithinDevice(FGraphics, path), brush);
}

void Player::StrokeShape(const Shape &shape)
{
    Apply();
    const QTransform toDevice = WorldToDevice(FGraphics);
    bool invertible = false;
    const QTransform back = toDevice.inverted(&invertible);
    if (!invertible)
        return;
    // Curves are flattened at device size, so that a tiny logical unit keeps them round. A stroke
    // reaching far beyond the device is cut to it, with a margin that hides the caps and joins made
    // at the cuts: otherwise the stroker works along its whole length, or refuses it beyond the
    // reach of the rasterizer, and the part on the device would not show.
    const QRectF device(FGraphics.deviceRect);
    const bool reachesFar = !NearDevice(device, toDevice.mapRect(shape.Path.controlPointRect()));
    const QRectF cut = reachesFar ? StrokeCut(toDevice) : QRectF();
    const QList<QPolygonF> polygons =
        reachesFar ? FlattenedNear(shape.Path, toDevice, cut) : shape.Path.toSubpathPolygons(toDevice);
    std::vector<QPolygonF> figures;
    std::vector<bool> closed;
    for (qsizetype i = 0; i < polygons.size(); ++i) {
        QPolygonF figure = polygons[i];
        const bool isClosed = size_t(i) < shape.Closed.size() && shape.Closed[size_t(i)];
        if (isClosed && figure.size() > 1 && figure.first() == figure.last())
            figure.removeLast();
        if (reachesFar) {
            CutFigure(figure, isClosed, cut, figures, closed);
        } else {
            figures.push_back(figure);
            closed.push_back(isClosed);
        }
    }
    for (QPolygonF &figure : figures)
        figure = back.map(figure);
    const PenObject &pen = FDc.Pen;
    ARGB color = pen.Color;
    if (FDc.Rop2 == R2_BLACK)
        color = 0xFF000000;
    else if (FDc.Rop2 == R2_WHITE)
        color = 0xFFFFFFFF;
    GpPen *made = nullptr;
    if (GdipCreatePen1(color, pen.Cosmetic ? 0.0f : REAL(pen.Width), UnitWorld, &made) != Ok || !made)
        return;
    std::unique_ptr<GpPen, PenDeleter> gp(made);
    static constexpr DashStyle Dashes[] = {DashStyleSolid, DashStyleDash, DashStyleDot, DashStyleDashDot,
                                           DashStyleDashDotDot};
    const uint32_t style = pen.Style & PS_STYLE_MASK;
    if (style >= 1 && style <= 4)
        GdipSetPenDashStyle(gp.get(), Dashes[style]);
    else if (style == 8) // PS_ALTERNATE
        GdipSetPenDashStyle(gp.get(), DashStyleDot);
    if (!pen.Cosmetic) {
        const uint32_t cap = pen.Style & PS_ENDCAP_MASK;
        const LineCap lineCap = cap == PS_ENDCAP_SQUARE ? LineCapSquare
                                : cap == PS_ENDCAP_FLAT ? LineCapFlat
                                                        : LineCapRound;
        gp->startCap = gp->endCap = lineCap;
        gp->dashCap = lineCap == LineCapRound ? DashCapRound : DashCapFlat;
        const uint32_t join = pen.Style & PS_JOIN_MASK;
        gp->lineJoin = join == PS_JOIN_BEVEL   ? LineJoinBevel
                       : join == PS_JOIN_MITER ? LineJoinMiter
                                               : LineJoinRound;
        gp->miterLimit = REAL(std::max(1.0, FDc.MiterLimit));
    }
    // A pen far wider than the device, or its mitres, reaches far beyond it even where the figures
    // do not: the rasteriser would work along the whole outline. That outline is made here and cut
    // to the device as a filled shape is; an outline that stays near the device is stroked as ever.
    if (!pen.Cosmetic && StrokeMargin(toDevice) > std::max(device.width(), device.height())) {
        const QPainterPath outline = StrokeOutline(figures, closed, *gp, REAL(pen.Width));
        if (!NearDevice(device, toDevice.mapRect(outline.controlPointRect()))) {
            FillWorldPath(FGraphics, WithinDevice(FGraphics, outline), gp->brush);
            return;
        }
    }
    StrokeWorldFigures(FGraphics, figures, closed, *gp);
}

// How far beyond its figures the selected pen may reach in device pixels: its caps and joins.
double Player::StrokeMargin(const QTransform &toDevice) const
{
    const double scale =
        std::max(std::hypot(toDevice.m11(), toDevice.m12()), std::hypot(toDevice.m21(), toDevice.m22()));
    const double width = FDc.Pen.Cosmetic ? 1.0 : FDc.Pen.Width * scale;
    // Square caps reach half the width along the line and as far across; mitres the limit.
    const bool mitred = !FDc.Pen.Cosmetic && (FDc.Pen.Style & PS_JOIN_MASK) == PS_JOIN_MITER;
    const double margin = width / 2 * std::max(mitred ? FDc.MiterLimit : 0.0, 2.0) + 8.0;
    return std::isfinite(margin) ? margin : Everywhere;
}

// The device with a margin wide enough for the caps and joins of the selected pen.
QRectF Player::StrokeCut(const QTransform &toDevice) const
{
    const double margin = StrokeMargin(toDevice);
    return QRectF(FGraphics.deviceRect).adjusted(-margin, -margin, margin, margin);
}

void Player::AddToPath(const Shape &shape)
{
    FPath.Path.addPath(shape.Path);
    FPath.Closed.insert(FPath.Closed.end(), shape.Closed.begin(), shape.Closed.end());
    FFigureOpen = false;
}

void Player::MoveTo(QPointF p)
{
    FDc.Current = p;
    FFigureOpen = false;
}

void Player::LineTo(QPointF p)
{
    PolylineTo(QPolygonF{p});
}

void Player::PolylineTo(const QPolygonF &points)
{
    if (points.isEmpty())
        return;
    if (FInPath) {
        if (!FFigureOpen) {
            FPath.Path.moveTo(FDc.Current);
            FPath.Closed.push_back(false);
            FFigureOpen = true;
        }
        for (const QPointF &p : points)
            FPath.Path.lineTo(p);
    } else {
        Shape s;
        QPolygonF line{FDc.Current};
        line += points;
        s.AddFigure(line, false);
        if (PenVisible())
            StrokeShape(s);
    }
    FDc.Current = points.last();
}

void Player::PolyBezierTo(const QPolygonF &points)
{
    const qsizetype n = points.size() / 3 * 3;
    if (n == 0)
        return;
    Shape s;
    QPainterPath &path = FInPath ? FPath.Path : s.Path;
    if (!FInPath || !FFigureOpen) {
        path.moveTo(FDc.Current);
        (FInPath ? FPath.Closed : s.Closed).push_back(false);
        FFigureOpen = FInPath;
    }
    for (qsizetype i = 0; i < n; i += 3)
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
    if (!FInPath && PenVisible())
        StrokeShape(s);
    FDc.Current = points[n - 1];
}

void Player::Text(QPointF reference, const QString &text, const std::vector<double> &dx, uint32_t options,
                  const std::optional<QRectF> &rect)
{
    if (!FTextDc || FInPath)
        return;
    if (rect && (options & ETO_OPAQUE)) {
        Shape box;
        box.AddFigure(QPolygonF(rect->normalized()), true);
        QPainterPath p = box.Path;
        Apply();
        FillWorldPath(FGraphics, p, SolidBrush(FDc.BkColor));
    }
    if (text.isEmpty())
        return;
    if (FDc.TextAlign & TA_UPDATECP)
        reference = FDc.Current;
    LOGFONTW lf = FDc.Font.Font;
    const double height = std::fabs(double(lf.lfHeight));
    const double scale = height > MaxFontHeight ? height / MaxFontHeight : 1.0;
    lf.lfHeight = LONG(lf.lfHeight / scale);
    lf.lfWidth = LONG(std::clamp(lf.lfWidth / scale, -4 * MaxFontHeight, 4 * MaxFontHeight));
    // Laid out upright, in a space whose y axis points down the device and whose unit is the
    // font's, then turned by the escapement about the reference point.
    const double escapement = lf.lfEscapement / 10.0;
    lf.lfEscapement = 0;
    HFONT font = CreateFontIndirectW(&lf);
    if (!font)
        return;
    HFONT old = SelectObject(FTextDc, font);
    TEXTMETRICW tm{};
    GetTextMetricsW(FTextDc, &tm);
    const auto *chars = reinterpret_cast<const WCHAR *>(text.utf16());
    const int length = int(text.size());
    double width = 0;
    if (dx.empty()) {
        SIZE extent{};
        GetTextExtentPoint32W(FTextDc, chars, length, &extent);
        width = extent.cx;
    } else {
        for (double d : dx)
            width += d / scale;
    }
    const uint32_t horizontal = FDc.TextAlign & TA_CENTER;
    const double x0 = horizontal == TA_CENTER ? -width / 2 : horizontal == TA_RIGHT ? -width : 0.0;
    const uint32_t vertical = FDc.TextAlign & TA_BASELINE;
    const double y0 = vertical == TA_BASELINE ? -double(tm.tmAscent)
                      : vertical == TA_BOTTOM ? -double(tm.tmHeight)
                                              : 0.0;

    QTransform turnBox;
    turnBox.rotate(-escapement);
    const QTransform l = LogicalToDevice();
    double sx = 1.0, sy = 1.0;
    if (l.m12() == 0 && l.m21() == 0) {
        sx = l.m11() < 0 ? -1.0 : 1.0;
        sy = l.m22() < 0 ? -1.0 : 1.0;
    } else if (l.determinant() < 0) {
        sy = -1.0;
    }
    const QTransform place = QTransform::fromScale(sx * scale, sy * scale) *
                             QTransform::fromTranslate(reference.x(), reference.y());
    Apply();
    // Glyphs whose cells lie wholly off the device are not built: a damaged font size makes each
    // glyph's outline cost as much as the whole device. A glyph's ink stays within its cell
    // widened by four times the font's height and its widest glyph on every side.
    const QTransform boxToDevice = turnBox * place * WorldToDevice(FGraphics);
    const QRectF shown = QRectF(FGraphics.deviceRect).adjusted(-8, -8, 8, 8);
    const double spread = 4.0 * double(tm.tmHeight) + double(tm.tmMaxCharWidth);
    const auto reachesDevice = [&](double from, double to) {
        if (tm.tmHeight <= 0)
            return true;
        const QRectF cell(QPointF(std::min(from, to) - spread, y0 - spread),
                          QPointF(std::max(from, to) + spread, y0 + double(tm.tmHeight) + spread));
        return boxToDevice.mapRect(cell).intersects(shown);
    };
    QPainterPath glyphs;
    if (dx.empty()) {
        if (reachesDevice(x0, x0 + width))
            glyphs = TextOutPath(FTextDc, x0, y0, chars, length);
    } else {
        double x = x0;
        for (int i = 0; i < length; ++i) {
            const double next = x + (size_t(i) < dx.size() ? dx[size_t(i)] : 0.0) / scale;
            if (reachesDevice(x, next))
                glyphs.addPath(TextOutPath(FTextDc, x, y0, chars + i, 1));
            x = next;
        }
    }
    SelectObject(FTextDc, old);
    DeleteObject(font);
    glyphs = turnBox.map(glyphs);
    QPainterPath background;
    background.addRect(QRectF(x0, y0, width, tm.tmHeight));
    background = turnBox.map(background);
    glyphs = place.map(glyphs);
    glyphs.setFillRule(Qt::WindingFill);
    glyphs = WithinDevice(FGraphics, glyphs);
    if (rect && (options & ETO_CLIPPED))
        glyphs = glyphs.intersected(RectPath(*rect));
    if (FDc.BkMode == OPAQUE && !(rect && (options & ETO_OPAQUE)))
        FillWorldPath(FGraphics, WithinDevice(FGraphics, place.map(background)), SolidBrush(FDc.BkColor));
    FillWorldPath(FGraphics, glyphs, SolidBrush(FDc.TextColor));
    if (FDc.TextAlign & TA_UPDATECP) {
        const double end = horizontal == TA_RIGHT ? x0 : horizontal == TA_CENTER ? 0.0 : x0 + width;
        FDc.Current = place.map(turnBox.map(QPointF(end, 0)));
    }
}

void Player::Blit(const QRectF &dest, const QImage &image, const QRectF &source, uint32_t rop)
{
    if (FInPath || image.isNull() || source.width() == 0 || source.height() == 0 || dest.width() == 0 ||
        dest.height() == 0)
        return;
    Apply();
    QPainter *p = PreparePainter(FGraphics);
    if (!p)
        return;
    const double kx = dest.width() / source.width();
    const double ky = dest.height() / source.height();
    const QTransform sourceToLogical(kx, 0, 0, ky, dest.x() - source.x() * kx, dest.y() - source.y() * ky);
    switch (rop) {
    case SRCAND:
        p->setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        break;
    case SRCPAINT:
        p->setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        break;
    case SRCINVERT:
        p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        break;
    case SRCCOPY:
        break;
    default:
        return;
    }
    p->setTransform(sourceToLogical * WorldToDevice(FGraphics));
    const QRectF inside = source.normalized().intersected(QRectF(0, 0, image.width(), image.height()));
    if (!inside.isEmpty())
        p->drawImage(inside, image, inside);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void Player::PatternBlit(const QRectF &dest, uint32_t rop)
{
    Shape s;
    s.AddFigure(QPolygonF(dest.normalized()), true);
    if (rop == PATCOPY) {
        FillShape(s);
        return;
    }
    if (rop != BLACKNESS && rop != WHITENESS)
        return;
    Apply();
    FillWorldPath(FGraphics, s.Path, SolidBrush(rop == BLACKNESS ? 0xFF000000 : 0xFFFFFFFF));
}

void Player::BeginPath()
{
    FInPath = true;
    FPath = Shape{};
    FFigureOpen = false;
}

void Player::AbortPath()
{
    FInPath = false;
    FPath = Shape{};
    FFigureOpen = false;
}

void Player::CloseFigure()
{
    if (FInPath && FFigureOpen && !FPath.Closed.empty()) {
        FPath.Path.closeSubpath();
        FPath.Closed.back() = true;
        FFigureOpen = false;
    }
}

void Player::FillPath(bool fill, bool stroke)
{
    FInPath = false;
    const Shape path = std::move(FPath);
    FPath = Shape{};
    FFigureOpen = false;
    Draw(path, fill, stroke);
}

void Player::SelectClipPath(int mode)
{
    QPainterPath device = LogicalToDevice().map(FPath.Path);
    device.setFillRule(FDc.FillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    FInPath = false;
    FPath = Shape{};
    FFigureOpen = false;
    CombineClip(device, mode);
}

} // namespace gdip::mf

namespace gdip::mf {

float Record::F32(size_t at) const
{
    const uint32_t bits = U32(at);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QPainterPath ArcPath(const QRectF &box, QPointF start, QPointF end, bool clockwise, int closing)
{
    QPainterPath path;
    const QRectF r = box.normalized();
    if (r.width() <= 0 || r.height() <= 0)
        return path;
    const QPointF c = r.center();
    auto angle = [&](QPointF p) {
        return std::atan2(-(p.y() - c.y()) / (r.height() / 2), (p.x() - c.x()) / (r.width() / 2)) * 180.0 /
               M_PI;
    };
    const double a0 = angle(start);
    double sweep = angle(end) - a0;
    if (clockwise) {
        while (sweep >= 0)
            sweep -= 360.0;
    } else {
        while (sweep <= 0)
            sweep += 360.0;
    }
    if (closing == ArcPie) {
        path.moveTo(c);
        path.arcTo(r, a0, sweep);
    } else {
        path.arcMoveTo(r, a0);
        path.arcTo(r, a0, sweep);
    }
    if (closing != ArcOpen)
        path.closeSubpath();
    return path;
}

} // namespace gdip::mf
