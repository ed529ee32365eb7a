// The area a pen covers: dashes, caps, joins, alignment and compound bands, built as a
// union of small polygons that all turn the same way, so that a winding fill of the
// result is the covered area.

#include "GdiPlusAreaIntersect.h"
#include "GdiPlusFlatPath.h"
#include "GdiPlusGraphicsImpl.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace gdip {
namespace {

constexpr double Tiny = 1e-9;
// More dashes than this along one figure would take longer to build than any picture of them is
// worth: so fine a pattern strokes as a solid line.
constexpr double MaxDashesPerFigure = 2000;

double Dot(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}

double Cross(QPointF a, QPointF b)
{
    return a.x() * b.y() - a.y() * b.x();
}

double Length(QPointF a)
{
    return std::sqrt(Dot(a, a));
}

QPointF Unit(QPointF a)
{
    const double l = Length(a);
    return l > Tiny ? a / l : QPointF();
}

// Left normal in y-down coordinates.
QPointF Normal(QPointF d)
{
    return QPointF(-d.y(), d.x());
}

double SignedArea(const QPolygonF &poly)
{
    double sum = 0;
    for (int i = 0; i < poly.size(); ++i)
        sum += Cross(poly[i], poly[(i + 1) % poly.size()]);
    return sum / 2;
}

// One band across the pen, in signed offsets along the left normal.
struct Band
{
    double lo;
    double hi;
};

class Outline
{
public:
    explicit Outline(double arcStep) : m_arcStep(arcStep) { m_path.setFillRule(Qt::WindingFill); }

    void Add(QPolygonF poly)
    {
        if (poly.size() < 3)
            return;
        const double area = SignedArea(poly);
        if (std::abs(area) < Tiny)
            return;
        if (area < 0)
            std::reverse(poly.begin(), poly.end());
        m_path.addPolygon(poly);
        m_path.closeSubpath();
        m_pieces.push_back(std::move(poly));
    }

    // Points of an arc of radius r around c from direction a to direction b, the short way,
    // without the end points.
    void Arc(QPolygonF &poly, QPointF c, QPointF a, QPointF b, double r, bool reverse) const
    {
        const double a0 = std::atan2(a.y(), a.x());
        double sweep = std::atan2(b.y(), b.x()) - a0;
        while (sweep > std::numbers::pi)
            sweep -= 2 * std::numbers::pi;
        while (sweep < -std::numbers::pi)
            sweep += 2 * std::numbers::pi;
        const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) * r / m_arcStep)));
        QPolygonF arc;
        for (int i = 1; i < steps; ++i) {
            const double t = a0 + sweep * i / steps;
            arc << c + QPointF(std::cos(t), std::sin(t)) * r;
        }
        if (reverse)
            std::reverse(arc.begin(), arc.end());
        poly << arc;
    }

    QPolygonF Circle(QPointF c, double r) const
    {
        const int steps = std::max(8, static_cast<int>(std::ceil(2 * std::numbers::pi * r / m_arcStep)));
        QPolygonF poly;
        for (int i = 0; i < steps; ++i) {
            const double t = 2 * std::numbers::pi * i / steps;
            poly << c + QPointF(std::cos(t), std::sin(t)) * r;
        }
        return poly;
    }

    QPainterPath &Path() { return m_path; }
    const QPainterPath &Path() const { return m_path; }
    // The polygons of the outline, each with positive area.
    const std::vector<QPolygonF> &Pieces() const { return m_pieces; }

private:
    QPainterPath m_path;
    std::vector<QPolygonF> m_pieces;
    double m_arcStep;
};

struct StrokeStyle
{
    double width;
    std::vector<Band> bands;
    double lo; // the whole pen across, for caps
    double hi;
    LineJoin join;
    double miterLimit;
};

// A band's segment from p to q.
void AddSegment(Outline &out, QPointF p, QPointF q, QPointF n, const Band &b)
{
    out.Add(QPolygonF{p + n * b.lo, q + n * b.lo, q + n * b.hi, p + n * b.hi});
}

// Join polygons at vertex v between incoming direction d1 and outgoing d2. Only the outer
// side of the turn needs filling; the inner side is covered by the segments.
void AddJoin(Outline &out, QPointF v, QPointF d1, QPointF d2, const StrokeStyle &s)
{
    const double turn = Cross(d1, d2);
    if (std::abs(turn) < 1e-12 && Dot(d1, d2) > 0)
        return;
    const double side = turn > 0 ? -1.0 : 1.0; // sign of the outer offsets
    const QPointF e1 = Normal(d1) * side;
    const QPointF e2 = Normal(d2) * side;
    QPointF bisector = e1 + e2;
    const double bl = Length(bisector);
    const bool reversal = bl < 1e-9;
    const QPointF u = reversal ? d1 : bisector / bl;
    const double cosHalf = Dot(e1, u); // cos of half the angle between the normals
    // How far the pen reaches to the inside of the turn: its inner corner lies that far
    // from the vertex, times the miter ratio.
    const double inner = side > 0 ? std::max(-s.lo, 0.0) : std::max(s.hi, 0.0);
    for (const Band &b : s.bands) {
        double r1;
        double r2;
        if (side > 0) {
            if (b.hi <= 0)
                continue;
            r1 = std::max(b.lo, 0.0);
            r2 = b.hi;
        } else {
            if (b.lo >= 0)
                continue;
            r1 = std::max(-b.hi, 0.0);
            r2 = -b.lo;
        }
        auto extra = [&](QPolygonF &poly, double r, bool reverse) {
            if (r <= 0)
                return;
            switch (s.join) {
            case LineJoinRound:
                out.Arc(poly, v, reverse ? e2 : e1, reverse ? e1 : e2, r, false);
                break;
            case LineJoinMiter:
            case LineJoinMiterClipped: {
                const double ratio = cosHalf > 1e-9 ? 1.0 / cosHalf : 1e30;
                if (ratio <= s.miterLimit) {
                    poly << v + u * (r * ratio);
                } else if (s.join == LineJoinMiter) {
                    // Cut the miter square to the bisector, the limit times the pen width away
                    // from the inner corner; a cut inside the bevel leaves the bevel.
                    const double reach = s.miterLimit * s.width - inner * ratio;
                    const double du1 = Dot(d1, u);
                    const double du2 = Dot(d2, u);
                    if (r * ratio <= reach) {
                        poly << v + u * (r * ratio);
                    } else if (du1 > 1e-9 && -du2 > 1e-9 && reach > r * cosHalf) {
                        const QPointF a = v + e1 * r + d1 * ((reach - r * Dot(e1, u)) / du1);
                        const QPointF c = v + e2 * r - d2 * ((reach - r * Dot(e2, u)) / -du2);
                        if (reverse)
                            poly << c << a;
                        else
                            poly << a << c;
                    }
                }
                break;
            }
            case LineJoinBevel:
            default:
                break;
            }
        };
        QPolygonF poly;
        if (r1 > 0)
            poly << v + e1 * r1;
        else
            poly << v;
        poly << v + e1 * r2;
        extra(poly, r2, false);
        poly << v + e2 * r2;
        if (r1 > 0) {
            poly << v + e2 * r1;
            extra(poly, r1, true);
        }
        out.Add(poly);
    }
}

// The corners of a square, diamond or arrow anchor at c looking outwards along d, for a
// pen of width w: the square has a diagonal of twice the width, the diamond reaches the
// width from its centre, the arrow has its tip at c and its base √3 widths back, two
// widths across.
std::vector<QPointF> AnchorCapShape(LineCap cap, QPointF c, QPointF d, double w)
{
    const QPointF n = Normal(d);
    auto at = [&](double along, double across) { return c + d * along + n * across; };
    switch (cap) {
    case LineCapSquareAnchor: {
        const double h = w / std::numbers::sqrt2;
        return {at(-h, h), at(-h, -h), at(h, -h), at(h, h)};
    }
    case LineCapDiamondAnchor:
        return {at(w, 0), at(0, w), at(-w, 0), at(0, -w)};
    case LineCapArrowAnchor:
        return {at(0, 0), at(-std::numbers::sqrt3 * w, w), at(-std::numbers::sqrt3 * w, -w)};
    default:
        return {};
    }
}

// How far an anchor cap pulls the line back from its end: an arrow ends it inside itself.
double AnchorInset(LineCap cap, double width)
{
    return cap == LineCapArrowAnchor ? width : 0.0;
}

// The ends of a stretch: a standard cap shape at point p looking outwards along d.
void AddCap(Outline &out, QPointF p, QPointF d, LineCap cap, const StrokeStyle &s)
{
    const QPointF n = Normal(d);
    const double h = (s.hi - s.lo) / 2;
    const QPointF c = p + n * ((s.hi + s.lo) / 2);
    const double w = s.width;
    switch (cap) {
    case LineCapSquare:
        out.Add(QPolygonF{p + n * s.lo, p + n * s.hi, p + n * s.hi + d * h, p + n * s.lo + d * h});
        break;
    case LineCapRound: {
        QPolygonF poly{c + n * h};
        out.Arc(poly, c, n, d, h, false);
        poly << c + d * h;
        out.Arc(poly, c, d, -n, h, false);
        poly << c - n * h;
        out.Add(poly);
        break;
    }
    case LineCapTriangle:
        out.Add(QPolygonF{p + n * s.lo, p + n * s.hi, c + d * h});
        break;
    case LineCapSquareAnchor:
    case LineCapDiamondAnchor:
    case LineCapArrowAnchor: {
        QPolygonF poly;
        for (const QPointF &corner : AnchorCapShape(cap, c, d, w))
            poly << corner;
        out.Add(poly);
        break;
    }
    case LineCapRoundAnchor:
        out.Add(out.Circle(c, w));
        break;
    default:
        break;
    }
}

// A custom or arrow cap at p looking outwards along d; the cap's y axis points along d.
void AddCustomCap(Outline &out, QPointF p, QPointF d, const GpCustomLineCap &cap, const StrokeStyle &s)
{
    const double scale = s.width * cap.widthScale;
    const QPointF n = Normal(d);
    if (cap.type == CustomLineCapTypeAdjustableArrow) {
        const double h = cap.arrowHeight * scale;
        const double half = cap.arrowWidth * scale / 2;
        const QPointF base = p - d * h;
        const QPointF left = base + n * half;
        const QPointF right = base - n * half;
        if (cap.arrowFilled) {
            out.Add(QPolygonF{p, left, p - d * (h - cap.arrowMiddleInset * scale), right});
        } else {
            QPainterPathStroker stroker;
            stroker.setWidth(s.width);
            stroker.setJoinStyle(Qt::MiterJoin);
            QPainterPath arms;
            arms.moveTo(left);
            arms.lineTo(p);
            arms.lineTo(right);
            for (const QPolygonF &poly : stroker.createStroke(arms).simplified().toFillPolygons())
                out.Add(poly);
        }
        return;
    }
    const QTransform place(n.x() * scale, n.y() * scale, d.x() * scale, d.y() * scale, p.x(), p.y());
    if (!cap.fillPath.isEmpty()) {
        for (QPolygonF poly : cap.fillPath.toFillPolygons(place))
            out.Add(poly);
    }
    if (!cap.strokePath.isEmpty()) {
        QPainterPathStroker stroker;
        stroker.setWidth(s.width);
        stroker.setJoinStyle(cap.strokeJoin == LineJoinRound   ? Qt::RoundJoin
                             : cap.strokeJoin == LineJoinBevel ? Qt::BevelJoin
                                                               : Qt::MiterJoin);
        stroker.setCapStyle(cap.strokeStartCap == LineCapRound    ? Qt::RoundCap
                            : cap.strokeStartCap == LineCapSquare ? Qt::SquareCap
                                                                  : Qt::FlatCap);
        const QPainterPath outline = stroker.createStroke(place.map(cap.strokePath)).simplified();
        for (const QPolygonF &poly : outline.toFillPolygons())
            out.Add(poly);
    }
}

LineCap DashCapAsLineCap(DashCap cap)
{
    switch (cap) {
    case DashCapRound:
        return LineCapRound;
    case DashCapTriangle:
        return LineCapTriangle;
    default:
        return LineCapFlat;
    }
}

// How far a custom cap pulls the line back from its end.
double CapInset(const GpCustomLineCap *cap, double width)
{
    if (!cap)
        return 0;
    // An arrow ends the line at its base, whatever base inset it reports.
    const double inset = cap->type == CustomLineCapTypeAdjustableArrow ? cap->arrowHeight : cap->baseInset;
    return std::max(0.0, inset * width * cap->widthScale);
}

// The cap of the shortened line under a custom cap; an arrow covers the end itself.
LineCap BaseCapOf(const GpCustomLineCap *cap)
{
    if (!cap || cap->type == CustomLineCapTypeAdjustableArrow)
        return LineCapFlat;
    return cap->baseCap;
}

// Shortens an open polyline by the given lengths at its start and end.
QPolygonF Shorten(const QPolygonF &line, double atStart, double atEnd)
{
    QPolygonF poly = line;
    auto cut = [](QPolygonF &p, double amount) {
        while (amount > 0 && p.size() >= 2) {
            const double seg = Length(p[1] - p[0]);
            if (seg > amount) {
                p[0] = p[0] + (p[1] - p[0]) * (amount / seg);
                return;
            }
            amount -= seg;
            p.removeFirst();
        }
    };
    cut(poly, atStart);
    std::reverse(poly.begin(), poly.end());
    cut(poly, atEnd);
    std::reverse(poly.begin(), poly.end());
    return poly;
}

struct Stretch
{
    QPolygonF points;
    bool closed = false;
    bool atFigureStart = false;
    bool atFigureEnd = false;
};

// Splits a figure into its dashes. Pattern lengths are in the figure's units.
std::vector<Stretch> Dashes(const QPolygonF &poly, bool closed, const std::vector<double> &pattern, double offset)
{
    std::vector<Stretch> stretches;
    double total = 0;
    for (double v : pattern)
        total += v;
    if (total <= Tiny)
        return stretches;
    // Find where in the pattern the figure starts.
    double pos = std::fmod(offset, 2 * total);
    if (pos < 0)
        pos += 2 * total;
    size_t index = 0;
    while (pos >= pattern[index % pattern.size()]) {
        pos -= pattern[index % pattern.size()];
        ++index;
    }
    double left = pattern[index % pattern.size()] - pos;
    bool on = index % 2 == 0;

    const int count = poly.size();
    const int segments = closed ? count : count - 1;
    Stretch current;
    if (on) {
        current.points << poly[0];
        current.atFigureStart = true;
    }
    for (int i = 0; i < segments; ++i) {
        const QPointF a = poly[i];
        const QPointF b = poly[(i + 1) % count];
        const double len = Length(b - a);
        double done = 0;
        while (len - done > left) {
            done += left;
            const QPointF at = a + (b - a) * (done / len);
            if (on) {
                current.points << at;
                stretches.push_back(std::move(current));
                current = Stretch();
            } else {
                current.points << at;
            }
            on = !on;
            ++index;
            left = pattern[index % pattern.size()];
        }
        left -= len - done;
        if (on)
            current.points << b;
    }
    if (on && current.points.size() >= 2) {
        current.atFigureEnd = true;
        stretches.push_back(std::move(current));
    }
    return stretches;
}

// How many dashes and gaps the pattern lays along the figure.
double DashCount(const QPolygonF &poly, bool closed, const std::vector<double> &pattern)
{
    double period = 0;
    for (double v : pattern)
        period += v;
    double length = 0;
    const int count = poly.size();
    for (int i = 0; i + 1 < count; ++i)
        length += Length(poly[i + 1] - poly[i]);
    if (closed && count > 1)
        length += Length(poly[0] - poly[count - 1]);
    if (period <= Tiny)
        return 0;
    return length / period * double(pattern.size());
}

bool AllFinite(const QPolygonF &poly)
{
    return std::all_of(poly.begin(), poly.end(),
                       [](const QPointF &p) { return std::isfinite(p.x()) && std::isfinite(p.y()); });
}

// Removes repeated points; a closed figure loses its repeated start point.
QPolygonF Clean(const QPolygonF &in, bool closed)
{
    QPolygonF out;
    for (const QPointF &p : in) {
        if (out.isEmpty() || Length(p - out.last()) > Tiny)
            out << p;
    }
    if (closed && out.size() > 1 && Length(out.first() - out.last()) <= Tiny)
        out.removeLast();
    return out;
}

// Drops the points that lie on the straight line between their neighbours, within the
// rounding of the coordinates: a straight curve flattens into such points, and the nearly
// coincident segment pieces and hair-thin joins they give cut the united outline into
// scraps (a hexagon of straight curves widened into splinters).
QPolygonF Straightened(const QPolygonF &in, bool closed)
{
    double extent = 1;
    for (const QPointF &p : in)
        extent = std::max({extent, std::fabs(p.x()), std::fabs(p.y())});
    const double tolerance = extent * 1e-5;
    QPolygonF out = in;
    const qsizetype keep = closed ? 3 : 2;
    for (qsizetype i = closed ? 0 : 1; out.size() > keep && i < (closed ? out.size() : out.size() - 1);) {
        const QPointF &prev = out[(i + out.size() - 1) % out.size()];
        const QPointF &next = out[(i + 1) % out.size()];
        const QPointF chord = next - prev;
        const double length = Length(chord);
        const bool between = Dot(out[i] - prev, chord) > 0 && Dot(next - out[i], chord) > 0;
        if (length > Tiny && between && std::fabs(Cross(chord, out[i] - prev)) / length <= tolerance)
            out.remove(i);
        else
            ++i;
    }
    return out;
}

// Whether the polygon, of positive area, turns left at every corner and once around.
bool IsConvex(const QPolygonF &poly)
{
    const qsizetype n = poly.size();
    if (n < 3)
        return false;
    double turned = 0.0;
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF in = poly[i] - poly[(i + n - 1) % n];
        const QPointF out = poly[(i + 1) % n] - poly[i];
        const double cross = Cross(in, out);
        if (cross < -1e-9 * Length(in) * Length(out))
            return false;
        turned += std::atan2(cross, Dot(in, out));
    }
    return std::abs(turned - 2 * std::numbers::pi) < 1e-3;
}

// Which sides of the box a point lies beyond: left, right, above, below.
int OutCode(QPointF p, const QRectF &box)
{
    return (p.x() < box.left() ? 1 : 0) | (p.x() > box.right() ? 2 : 0) | (p.y() < box.top() ? 4 : 0) |
           (p.y() > box.bottom() ? 8 : 0);
}

// The polygon with each run of corners that all lie beyond one side of the box shortened to
// its first and last corner: cut by anything inside the box, it gives the same area.
QPolygonF NearBox(const QPolygonF &poly, const QRectF &box)
{
    QPolygonF out;
    int run = 0;
    std::optional<QPointF> pending;
    for (const QPointF &p : poly) {
        const int code = OutCode(p, box);
        if ((run & code) != 0) {
            run &= code;
            pending = p;
            continue;
        }
        if (pending)
            out << *pending;
        pending.reset();
        out << p;
        run = code;
    }
    if (pending)
        out << *pending;
    return out;
}

// Each piece walks the whole figure once: beyond this many pieces times corners (a traced
// figure of tens of thousands of corners) the outline is cut by one boolean intersection.
constexpr double MaxTrimWork = 5e7;

// The outline of an inset pen cut to its figure. The outline's outer edges run along the
// figure's edges, and after a turn the two agree only to the last bits; a boolean path
// intersection then keeps or drops whole sides by chance. Cutting the figure by each convex
// piece of the outline decides every point by half-planes, and what lies on an edge is kept
// either way; inside the piece the cut figure keeps its own winding.
QPainterPath TrimmedToFigure(const Outline &out, QPolygonF figure)
{
    QPainterPath result;
    result.setFillRule(Qt::WindingFill);
    if (double(out.Pieces().size()) * double(figure.size()) > MaxTrimWork) {
        QPainterPath whole;
        whole.addPolygon(figure);
        whole.closeSubpath();
        result = out.Path().intersected(whole);
        result.setFillRule(Qt::WindingFill);
        return result;
    }
    if (SignedArea(figure) < 0)
        std::reverse(figure.begin(), figure.end());
    auto add = [&result](QPolygonF poly) {
        if (poly.size() < 3)
            return;
        if (SignedArea(poly) < 0)
            std::reverse(poly.begin(), poly.end());
        result.addPolygon(poly);
        result.closeSubpath();
    };
    QPainterPath figurePath;
    for (const QPolygonF &piece : out.Pieces()) {
        if (IsConvex(piece)) {
            add(CutPolygonToConvex(NearBox(figure, piece.boundingRect()), piece));
            continue;
        }
        if (figurePath.isEmpty()) {
            figurePath.addPolygon(figure);
            figurePath.closeSubpath();
        }
        QPainterPath one;
        one.addPolygon(piece);
        one.closeSubpath();
        for (const QPolygonF &poly : one.intersected(figurePath).toFillPolygons())
            add(poly);
    }
    return result;
}

void StrokeStretch(Outline &out, const Stretch &stretch, const StrokeStyle &s, const GpPen &pen)
{
    const QPolygonF &p = stretch.points;
    const int count = p.size();
    if (count < 2)
        return;
    const int segments = stretch.closed ? count : count - 1;
    for (int i = 0; i < segments; ++i) {
        const QPointF a = p[i];
        const QPointF b = p[(i + 1) % count];
        const QPointF d = Unit(b - a);
        if (d.isNull())
            continue;
        for (const Band &band : s.bands)
            AddSegment(out, a, b, Normal(d), band);
    }
    const int firstJoin = stretch.closed ? 0 : 1;
    const int lastJoin = stretch.closed ? count - 1 : count - 2;
    for (int i = firstJoin; i <= lastJoin; ++i) {
        const QPointF d1 = Unit(p[i] - p[(i - 1 + count) % count]);
        const QPointF d2 = Unit(p[(i + 1) % count] - p[i]);
        if (!d1.isNull() && !d2.isNull())
            AddJoin(out, p[i], d1, d2, s);
    }
    if (stretch.closed)
        return;
    const QPointF startDir = Unit(p[0] - p[1]);
    const QPointF endDir = Unit(p[count - 1] - p[count - 2]);
    const LineCap dashCap = DashCapAsLineCap(pen.dashCap);
    if (stretch.atFigureStart) {
        if (pen.startCap == LineCapCustom && pen.customStartCap)
            AddCustomCap(out, p[0], startDir, *pen.customStartCap, s);
        else
            AddCap(out, p[0], startDir, pen.startCap, s);
    } else {
        AddCap(out, p[0], startDir, dashCap, s);
    }
    if (stretch.atFigureEnd) {
        if (pen.endCap == LineCapCustom && pen.customEndCap)
            AddCustomCap(out, p[count - 1], endDir, *pen.customEndCap, s);
        else
            AddCap(out, p[count - 1], endDir, pen.endCap, s);
    } else {
        AddCap(out, p[count - 1], endDir, dashCap, s);
    }
}

QPainterPath StrokeFigure(const QPolygonF &raw, bool closed, const GpPen &pen, double width, double arcStep,
                          double dashUnit)
{
    QPolygonF poly = Straightened(Clean(raw, closed), closed);
    if (poly.size() < 2 || width <= 0)
        return {};
    closed = closed && poly.size() > 2;

    StrokeStyle s;
    s.width = width;
    s.join = pen.lineJoin;
    s.miterLimit = pen.miterLimit;
    const bool inset = closed && pen.alignment == PenAlignmentInset;
    if (inset) {
        // The interior lies on the left normal of a figure with positive area.
        if (SignedArea(poly) > 0) {
            s.lo = 0;
            s.hi = width;
        } else {
            s.lo = -width;
            s.hi = 0;
        }
    } else {
        s.lo = -width / 2;
        s.hi = width / 2;
    }
    if (pen.compound.size() >= 2) {
        for (size_t i = 0; i + 1 < pen.compound.size(); i += 2) {
            const double a = s.lo + pen.compound[i] * width;
            const double b = s.lo + pen.compound[i + 1] * width;
            if (b - a > Tiny)
                s.bands.push_back({a, b});
        }
    } else {
        s.bands.push_back({s.lo, s.hi});
    }

    if (!closed) {
        const double startInset = pen.startCap == LineCapCustom ? CapInset(pen.customStartCap.get(), width)
                                                                : AnchorInset(pen.startCap, width);
        const double endInset = pen.endCap == LineCapCustom ? CapInset(pen.customEndCap.get(), width)
                                                            : AnchorInset(pen.endCap, width);
        if (startInset > 0 || endInset > 0) {
            const QPolygonF shortened = Shorten(poly, startInset, endInset);
            // The caps stay at the true ends of the line.
            Outline caps(arcStep);
            const QPointF startDir = Unit(poly[0] - poly[1]);
            const QPointF endDir = Unit(poly.last() - poly[poly.size() - 2]);
            if (pen.customStartCap && pen.startCap == LineCapCustom)
                AddCustomCap(caps, poly.first(), startDir, *pen.customStartCap, s);
            else if (pen.startCap == LineCapArrowAnchor)
                AddCap(caps, poly.first(), startDir, pen.startCap, s);
            if (pen.customEndCap && pen.endCap == LineCapCustom)
                AddCustomCap(caps, poly.last(), endDir, *pen.customEndCap, s);
            else if (pen.endCap == LineCapArrowAnchor)
                AddCap(caps, poly.last(), endDir, pen.endCap, s);
            GpPen plain(pen);
            if (plain.startCap == LineCapCustom)
                plain.startCap = BaseCapOf(pen.customStartCap.get());
            else if (plain.startCap == LineCapArrowAnchor)
                plain.startCap = LineCapFlat;
            if (plain.endCap == LineCapCustom)
                plain.endCap = BaseCapOf(pen.customEndCap.get());
            else if (plain.endCap == LineCapArrowAnchor)
                plain.endCap = LineCapFlat;
            plain.customStartCap.reset();
            plain.customEndCap.reset();
            QPainterPath result = caps.Path();
            if (shortened.size() >= 2)
                result.addPath(StrokeFigure(shortened, false, plain, width, arcStep, dashUnit));
            result.setFillRule(Qt::WindingFill);
            return result;
        }
    }

    Outline out(arcStep);
    std::vector<Stretch> stretches;
    std::vector<double> pattern;
    if (!pen.dashPattern.empty() && pen.dashStyle != DashStyleSolid) {
        for (REAL v : pen.dashPattern)
            pattern.push_back(v * dashUnit);
    }
    if (pattern.empty() || DashCount(poly, closed, pattern) > MaxDashesPerFigure) {
        Stretch whole;
        whole.points = poly;
        whole.closed = closed;
        whole.atFigureStart = true;
        whole.atFigureEnd = true;
        stretches.push_back(std::move(whole));
    } else {
        stretches = Dashes(poly, closed, pattern, pen.dashOffset * dashUnit);
    }
    for (const Stretch &stretch : stretches)
        StrokeStretch(out, stretch, s, pen);

    if (inset) {
        // Bands at sharp corners and joins reach over the edge; the figure itself bounds the pen.
        return TrimmedToFigure(out, poly);
    }
    return out.Path();
}

} // namespace

QPainterPath StrokeOutline(const std::vector<QPolygonF> &figures, const std::vector<bool> &closed, const GpPen &pen,
                           REAL width, double dashUnit)
{
    QPainterPath result;
    result.setFillRule(Qt::WindingFill);
    if (!(width > 0) || !std::isfinite(width))
        return result;
    // The pen's own transform shapes its nib: stroke where the nib is round, map back.
    const QTransform &t = pen.transform;
    const QTransform nib(t.m11(), t.m12(), t.m21(), t.m22(), 0, 0);
    const bool shaped = !nib.isIdentity() && nib.isInvertible();
    const QTransform toNib = shaped ? nib.inverted() : QTransform();
    // Round parts are made of steps no longer than a tenth of the width.
    const double arcStep = std::max(double(width) / 10.0, 1e-6);
    for (size_t i = 0; i < figures.size(); ++i) {
        const bool isClosed = i < closed.size() && closed[i];
        if (!AllFinite(figures[i]))
            continue;
        const QPolygonF figure = shaped ? toNib.map(figures[i]) : figures[i];
        QPainterPath part = StrokeFigure(figure, isClosed, pen, width, arcStep, dashUnit > 0 ? dashUnit : width);
        if (shaped)
            part = nib.map(part);
        result.addPath(part);
    }
    result.setFillRule(Qt::WindingFill);
    return result;
}

QPolygonF ShortenedLine(const QPolygonF &line, double atStart, double atEnd)
{
    return Shorten(line, atStart, atEnd);
}

bool StraightLineFigures(const QPolygonF &line, const GpPen &pen, double width, double dashUnit,
                         std::vector<WidenedFigure> &figures)
{
    const QPolygonF ends = Clean(line, false);
    const bool plainCaps = pen.startCap != LineCapCustom && pen.endCap != LineCapCustom;
    const bool plainDashes = pen.dashStyle == DashStyleSolid || pen.dashCap == DashCapFlat;
    if (ends.size() != 2 || !AllFinite(ends) || !(width > 0) || !plainCaps || !plainDashes ||
        pen.compound.size() >= 2 || !pen.transform.isIdentity())
        return false;
    const QPointF d = Unit(ends[1] - ends[0]);
    if (d.isNull())
        return false;
    const QPolygonF body = Shorten(ends, AnchorInset(pen.startCap, width), AnchorInset(pen.endCap, width));
    if (body.size() < 2 || Length(body[1] - body[0]) <= Tiny)
        return true;

    std::vector<Stretch> stretches;
    std::vector<double> pattern;
    if (pen.dashStyle != DashStyleSolid) {
        for (REAL v : pen.dashPattern)
            pattern.push_back(v * dashUnit);
    }
    if (pattern.empty() || DashCount(body, false, pattern) > MaxDashesPerFigure) {
        Stretch whole;
        whole.points = body;
        whole.atFigureStart = true;
        whole.atFigureEnd = true;
        stretches.push_back(std::move(whole));
    } else {
        stretches = Dashes(body, false, pattern, pen.dashOffset * dashUnit);
    }

    // The side GDI+ starts on: left of the course on the screen, whose y axis points down.
    const QPointF side = -Normal(d) * (width / 2);
    const double h = width / 2;
    const double k = 4.0 / 3.0 * std::tan(std::numbers::pi / 8.0);
    for (const Stretch &stretch : stretches) {
        // Anchors leave the line's own ends flat; dash ends are flat.
        const bool anchorStart = (pen.startCap & LineCapAnchorMask) != 0;
        const bool anchorEnd = (pen.endCap & LineCapAnchorMask) != 0;
        const LineCap startCap = stretch.atFigureStart && !anchorStart ? pen.startCap : LineCapFlat;
        const LineCap endCap = stretch.atFigureEnd && !anchorEnd ? pen.endCap : LineCapFlat;
        QPointF p = stretch.points.first();
        QPointF q = stretch.points.last();
        if (startCap == LineCapSquare)
            p -= d * h;
        if (endCap == LineCapSquare)
            q += d * h;
        WidenedFigure f;
        auto add = [&f](QPointF point, BYTE type) {
            f.points.push_back(point);
            f.types.push_back(type);
        };
        // Half a turn about c from c + from to c - from, bulging along out.
        auto halfTurn = [&](QPointF c, QPointF from, QPointF out) {
            add(c + from + out * k, PathPointTypeBezier);
            add(c + out + from * k, PathPointTypeBezier);
            add(c + out, PathPointTypeBezier);
            add(c + out - from * k, PathPointTypeBezier);
            add(c - from + out * k, PathPointTypeBezier);
            add(c - from, PathPointTypeBezier);
        };
        add(p + side, PathPointTypeStart);
        add(q + side, PathPointTypeLine);
        if (endCap == LineCapRound) {
            halfTurn(q, side, d * h);
        } else {
            if (endCap == LineCapTriangle)
                add(q + d * h, PathPointTypeLine);
            add(q - side, PathPointTypeLine);
        }
        add(p - side, PathPointTypeLine);
        if (startCap == LineCapRound) {
            halfTurn(p, -side, -d * h);
        } else if (startCap == LineCapTriangle) {
            add(p - d * h, PathPointTypeLine);
            add(p + side, PathPointTypeLine);
        }
        f.types.back() |= PathPointTypeCloseSubpath;
        figures.push_back(std::move(f));
    }
    return true;
}

WidenedFigure AnchorCapFigure(LineCap cap, QPointF p, QPointF d, double width)
{
    WidenedFigure f;
    if (cap == LineCapRoundAnchor) {
        // A circle of the width's radius, from the point beside p on the right of d.
        const QPointF n = Normal(d);
        const double r = width;
        const double k = 4.0 / 3.0 * std::tan(std::numbers::pi / 8.0);
        const QPointF axes[4] = {-n * r, d * r, n * r, -d * r};
        f.points.push_back(p + axes[0]);
        f.types.push_back(PathPointTypeStart);
        for (int i = 0; i < 4; ++i) {
            const QPointF a = axes[i];
            const QPointF b = axes[(i + 1) % 4];
            f.points.insert(f.points.end(), {p + a + b * k, p + b + a * k, p + b});
            f.types.insert(f.types.end(), 3, PathPointTypeBezier);
        }
    } else {
        for (const QPointF &corner : AnchorCapShape(cap, p, d, width)) {
            f.points.push_back(corner);
            f.types.push_back(f.types.empty() ? PathPointTypeStart : PathPointTypeLine);
        }
    }
    if (!f.types.empty())
        f.types.back() |= PathPointTypeCloseSubpath;
    return f;
}

} // namespace gdip
