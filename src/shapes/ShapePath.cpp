#include "ShapePath.h"

#include <algorithm>
#include <cmath>

namespace {

// Deep enough for any curve of a card (2^10 lines per Bezier), low enough that a curve of
// huge or broken coordinates cannot flood memory.
constexpr int MaxFlattenDepth = 10;

bool IsFinitePoint(const TGPPointF &P)
{
    return std::isfinite(P.X) && std::isfinite(P.Y);
}

TGPPointF Mid(const TGPPointF &A, const TGPPointF &B)
{
    return TGPPointF{(A.X + B.X) / 2, (A.Y + B.Y) / 2};
}

// Distance of P from the line through A and B (from A when both coincide).
double LineDistance(const TGPPointF &P, const TGPPointF &A, const TGPPointF &B)
{
    const double dx = double(B.X) - A.X;
    const double dy = double(B.Y) - A.Y;
    const double len = std::hypot(dx, dy);
    if (len == 0)
        return std::hypot(double(P.X) - A.X, double(P.Y) - A.Y);
    return std::fabs((double(P.X) - A.X) * dy - (double(P.Y) - A.Y) * dx) / len;
}

} // namespace

void TShapePath::Reset()
{
    FPoints.clear();
    FTypes.clear();
    FNewFigure = true;
}

void TShapePath::CloseFigure()
{
    if (!FTypes.empty() && !FNewFigure) {
        FTypes.back() |= TypeClose;
        FNewFigure = true;
    }
}

void TShapePath::SetMarker()
{
    if (!FTypes.empty())
        FTypes.back() |= TypeMarker;
}

void TShapePath::AddPoint(const TGPPointF &P, uint8_t Type)
{
    FPoints.push_back(P);
    FTypes.push_back(Type);
}

void TShapePath::BeginSegment(const TGPPointF &P)
{
    if (FNewFigure || FPoints.empty()) {
        AddPoint(P, TypeStart);
        FNewFigure = false;
    } else if (!SamePoint(FPoints.back(), P)) {
        AddPoint(P, TypeLine);
    }
}

void TShapePath::AddLine(const TGPPointF &P1, const TGPPointF &P2)
{
    BeginSegment(P1);
    AddPoint(P2, TypeLine);
}

void TShapePath::AddLines(const TGPPointF *Points, int32_t Count)
{
    if (Count < 1)
        return;
    BeginSegment(Points[0]);
    for (int32_t i = 1; i < Count; ++i)
        AddPoint(Points[i], TypeLine);
}

void TShapePath::AddBezier(const TGPPointF &P1, const TGPPointF &P2, const TGPPointF &P3, const TGPPointF &P4)
{
    BeginSegment(P1);
    AddPoint(P2, TypeBezier);
    AddPoint(P3, TypeBezier);
    AddPoint(P4, TypeBezier);
}

void TShapePath::AddCurve(const TGPPointF *Points, int32_t Count, float Tension)
{
    if (Count < 2)
        return;
    const float f = Tension / 3;
    BeginSegment(Points[0]);
    for (int32_t i = 0; i + 1 < Count; ++i) {
        const TGPPointF &prev = Points[i > 0 ? i - 1 : 0];
        const TGPPointF &p0 = Points[i];
        const TGPPointF &p1 = Points[i + 1];
        const TGPPointF &next = Points[i + 2 < Count ? i + 2 : Count - 1];
        AddPoint(TGPPointF{p0.X + f * (p1.X - prev.X), p0.Y + f * (p1.Y - prev.Y)}, TypeBezier);
        AddPoint(TGPPointF{p1.X - f * (next.X - p0.X), p1.Y - f * (next.Y - p0.Y)}, TypeBezier);
        AddPoint(p1, TypeBezier);
    }
}

void TShapePath::AddPath(const TShapePath &Path, bool Connect)
{
    if (Path.IsEmpty())
        return;
    const size_t n = Path.FPoints.size();
    size_t i = 0;
    if (Connect && !FNewFigure && !FPoints.empty()) {
        // The first figure continues ours: its start point becomes a line point.
        if (!SamePoint(FPoints.back(), Path.FPoints[0]))
            AddPoint(Path.FPoints[0], static_cast<uint8_t>(TypeLine | (Path.FTypes[0] & ~TypeMask)));
        else
            FTypes.back() |= static_cast<uint8_t>(Path.FTypes[0] & ~TypeMask);
        i = 1;
    }
    for (; i < n; ++i)
        AddPoint(Path.FPoints[i], Path.FTypes[i]);
    FNewFigure = Path.FNewFigure || (FTypes.back() & TypeClose) != 0;
}

void TShapePath::AppendData(const TGPPointF *Points, const uint8_t *Types, int32_t Count)
{
    if (Count < 1)
        return;
    for (int32_t i = 0; i < Count; ++i)
        AddPoint(Points[i], Types[i]);
    FTypes[FTypes.size() - size_t(Count)] &= static_cast<uint8_t>(~TypeMask);
    FNewFigure = (FTypes.back() & TypeClose) != 0;
}

void TShapePath::FlattenBezier(const TGPPointF &P0, const TGPPointF &P1, const TGPPointF &P2,
                               const TGPPointF &P3, float Flatness, int Depth,
                               std::vector<TGPPointF> &Out) const
{
    const bool flat = LineDistance(P1, P0, P3) <= Flatness && LineDistance(P2, P0, P3) <= Flatness;
    if (flat || Depth >= MaxFlattenDepth) {
        Out.push_back(P3);
        return;
    }
    // de Casteljau split at t = 0.5
    const TGPPointF p01 = Mid(P0, P1), p12 = Mid(P1, P2), p23 = Mid(P2, P3);
    const TGPPointF p012 = Mid(p01, p12), p123 = Mid(p12, p23);
    const TGPPointF m = Mid(p012, p123);
    FlattenBezier(P0, p01, p012, m, Flatness, Depth + 1, Out);
    FlattenBezier(m, p123, p23, P3, Flatness, Depth + 1, Out);
}

void TShapePath::Flatten(float Flatness)
{
    bool hasCurve = false;
    for (uint8_t t : FTypes)
        hasCurve = hasCurve || (t & TypeMask) == TypeBezier;
    if (!hasCurve)
        return;
    if (!(Flatness > 0))
        Flatness = 0.25f;

    std::vector<TGPPointF> points;
    std::vector<uint8_t> types;
    points.reserve(FPoints.size() * 4);
    types.reserve(FPoints.size() * 4);
    std::vector<TGPPointF> segment;
    const size_t n = FPoints.size();
    for (size_t i = 0; i < n;) {
        const uint8_t kind = FTypes[i] & TypeMask;
        if (kind == TypeBezier && i + 2 < n && i > 0) {
            const TGPPointF &p0 = FPoints[i - 1];
            segment.clear();
            if (IsFinitePoint(p0) && IsFinitePoint(FPoints[i]) && IsFinitePoint(FPoints[i + 1]) &&
                IsFinitePoint(FPoints[i + 2]))
                FlattenBezier(p0, FPoints[i], FPoints[i + 1], FPoints[i + 2], Flatness, 0, segment);
            else
                segment.push_back(FPoints[i + 2]);
            const uint8_t flags = static_cast<uint8_t>(FTypes[i + 2] & ~TypeMask);
            for (size_t k = 0; k < segment.size(); ++k) {
                points.push_back(segment[k]);
                types.push_back(k + 1 == segment.size() ? static_cast<uint8_t>(TypeLine | flags) : TypeLine);
            }
            i += 3;
        } else {
            points.push_back(FPoints[i]);
            types.push_back(kind == TypeBezier ? static_cast<uint8_t>((FTypes[i] & ~TypeMask) | TypeLine)
                                               : FTypes[i]);
            ++i;
        }
    }
    FPoints.swap(points);
    FTypes.swap(types);
}

void TShapePath::ScaleAndMove(float Sx, float Sy, float Dx, float Dy)
{
    for (TGPPointF &p : FPoints)
        p = TGPPointF{Dx + p.X * Sx, Dy + p.Y * Sy};
}

void TShapePath::ReverseOpenFigure()
{
    std::reverse(FPoints.begin(), FPoints.end());
}

TGPRectF TShapePath::GetBounds() const
{
    if (FPoints.empty())
        return TGPRectF{0, 0, 0, 0};
    float l = FPoints[0].X, r = l, t = FPoints[0].Y, b = t;
    for (const TGPPointF &p : FPoints) {
        l = std::min(l, p.X);
        r = std::max(r, p.X);
        t = std::min(t, p.Y);
        b = std::max(b, p.Y);
    }
    return TGPRectF{l, t, r - l, b - t};
}
