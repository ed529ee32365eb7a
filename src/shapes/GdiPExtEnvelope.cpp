#include "GdiPExtEnvelope.h"

#include "GdiPExtPolygon.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float EdgeFlatness = 0.05f;

// A quotient, or 0 where the division fails or gives no finite number.
double SafeDiv(double A, double B)
{
    if (B == 0)
        return 0;
    const double q = A / B;
    return std::isfinite(q) ? q : 0;
}

// Along-edge and across-edge coordinate: X and Y of a horizontal edge, swapped for a
// vertical one.
double Along(const TGPPointF &P, bool Vertical)
{
    return Vertical ? P.Y : P.X;
}

double Across(const TGPPointF &P, bool Vertical)
{
    return Vertical ? P.X : P.Y;
}

void AppendResampled(TShapePath &Out, const TGPPointF &P, const TGPPointF &Q, TPointFDynArray &Buffer)
{
    Buffer.clear();
    ResampleSegment(P, Q, Buffer);
    Out.AddLines(Buffer.data(), static_cast<int32_t>(Buffer.size()));
}

// Flattens Source and maps every point; a marker closes the output, as after every
// section of the input.
template <class MapFn> void MapFlattened(const TShapePath &Source, TShapePath &Out, MapFn Map)
{
    TShapePath flat = Source;
    flat.Flatten(EdgeFlatness);
    TPointFDynArray points;
    points.reserve(flat.Points().size());
    for (const TGPPointF &p : flat.Points())
        points.push_back(Map(p));
    Out.Reset();
    Out.AppendData(points.data(), flat.Types().data(), static_cast<int32_t>(points.size()));
    Out.SetMarker();
}

} // namespace

void ResampleSegment(const TGPPointF &P, const TGPPointF &Q, TPointFDynArray &Out)
{
    const bool vertical = P.X == Q.X;
    const double from = vertical ? P.Y : P.X;
    const double to = vertical ? Q.Y : Q.X;
    const double extent = std::fabs(to - from);
    const bool finite = std::isfinite(P.X) && std::isfinite(P.Y) && std::isfinite(Q.X) && std::isfinite(Q.Y);
    if (!finite || extent > MaxResampleSteps) {
        Out.push_back(P);
        Out.push_back(Q);
        return;
    }
    const double dir = to >= from ? 1.0 : -1.0;
    const double slope = vertical ? 0.0 : SafeDiv(double(Q.Y) - P.Y, extent);
    const auto steps = static_cast<int32_t>(std::floor(extent));
    for (int32_t k = 0; k <= steps; ++k) {
        if (vertical)
            Out.push_back(TGPPointF{P.X, static_cast<float>(P.Y + dir * k)});
        else
            Out.push_back(TGPPointF{static_cast<float>(P.X + dir * k), static_cast<float>(P.Y + slope * k)});
    }
}

TShapePath ResamplePath(const TShapePath &Source)
{
    TShapePath out;
    const auto &pts = Source.Points();
    const auto &types = Source.Types();
    const size_t n = pts.size();
    TPointFDynArray buffer;
    TGPPointF first{0, 0}, prev{0, 0};
    for (size_t i = 0; i < n; ++i) {
        const uint8_t kind = types[i] & TShapePath::TypeMask;
        if (kind == TShapePath::TypeStart) {
            out.StartFigure();
            first = prev = pts[i];
            // A figure of one point keeps it.
            if (i + 1 >= n || (types[i + 1] & TShapePath::TypeMask) == TShapePath::TypeStart)
                out.AddLines(&pts[i], 1);
        } else if (kind == TShapePath::TypeBezier && i + 2 < n) {
            out.AddBezier(prev, pts[i], pts[i + 1], pts[i + 2]);
            prev = pts[i + 2];
            i += 2;
        } else {
            AppendResampled(out, prev, pts[i], buffer);
            prev = pts[i];
        }
        if (types[i] & TShapePath::TypeClose) {
            if (!SamePoint(prev, first))
                AppendResampled(out, prev, first, buffer);
            out.CloseFigure();
        }
        if (types[i] & TShapePath::TypeMarker)
            out.SetMarker();
    }
    return out;
}

float EdgeLookup(const TPointFDynArray &E, float W, float F, bool Vertical)
{
    if (E.empty())
        return 0;
    if (E.size() < 3) {
        const TGPPointF &a = E.front();
        const TGPPointF &b = E.back();
        return static_cast<float>(Across(a, Vertical) + (Across(b, Vertical) - Across(a, Vertical)) * F);
    }
    const double start = Along(E[0], Vertical);
    if (W == 0 || !std::isfinite(W))
        return static_cast<float>(Across(F <= 0 ? E.front() : E.back(), Vertical));
    for (size_t i = 1; i < E.size(); ++i) {
        if (!(F <= (Along(E[i], Vertical) - start) / W))
            continue;
        const double span = Along(E[i], Vertical) - Along(E[i - 1], Vertical);
        if (span == 0)
            return static_cast<float>(Across(E[i], Vertical));
        const double t = (F - (Along(E[i - 1], Vertical) - start) / W) / (span / W);
        const double r =
            Across(E[i - 1], Vertical) + (Across(E[i], Vertical) - Across(E[i - 1], Vertical)) * t;
        return std::isfinite(r) ? static_cast<float>(r) : static_cast<float>(Across(E[i], Vertical));
    }
    return static_cast<float>(Across(E.back(), Vertical));
}

void WarpHorizontal(const TShapePath &Source, const TGPRectF &OutRect, const TPointFDynArray &T,
                    const TPointFDynArray &B, TShapePath &Out)
{
    const TGPPointF t0 = T.front(), tn = T.back(), b0 = B.front(), bn = B.back();
    const double sL = SafeDiv(double(b0.X) - t0.X, double(b0.Y) - t0.Y);
    const double sR = SafeDiv(double(bn.X) - tn.X, double(bn.Y) - tn.Y);
    const float wT = tn.X - t0.X;
    const float wB = bn.X - b0.X;
    MapFlattened(Source, Out, [&](const TGPPointF &p) {
        const double u = SafeDiv(double(p.X) - OutRect.X, OutRect.Width);
        const double v = SafeDiv(double(p.Y) - OutRect.Y, OutRect.Height);
        const double left = t0.X + (double(b0.Y) - t0.Y) * v * sL;
        const double right = tn.X + (double(bn.Y) - tn.Y) * v * sR;
        const double top = EdgeLookup(T, wT, static_cast<float>(u), false);
        const double bottom = EdgeLookup(B, wB, static_cast<float>(u), false);
        return TGPPointF{static_cast<float>(left + (right - left) * u),
                         static_cast<float>(top + (bottom - top) * v)};
    });
}

void WarpVertical(const TShapePath &Source, const TGPRectF &OutRect, const TPointFDynArray &L,
                  const TPointFDynArray &R, TShapePath &Out)
{
    const TGPPointF l0 = L.front(), ln = L.back(), r0 = R.front(), rn = R.back();
    const double sT = SafeDiv(double(r0.Y) - l0.Y, double(r0.X) - l0.X);
    const double sB = SafeDiv(double(rn.Y) - ln.Y, double(rn.X) - ln.X);
    const float hL = ln.Y - l0.Y;
    const float hR = rn.Y - r0.Y;
    MapFlattened(Source, Out, [&](const TGPPointF &p) {
        const double u = SafeDiv(double(p.X) - OutRect.X, OutRect.Width);
        const double v = SafeDiv(double(p.Y) - OutRect.Y, OutRect.Height);
        const double top = l0.Y + (double(r0.X) - l0.X) * u * sT;
        const double bottom = ln.Y + (double(rn.X) - ln.X) * u * sB;
        const double left = EdgeLookup(L, hL, static_cast<float>(v), true);
        const double right = EdgeLookup(R, hR, static_cast<float>(v), true);
        return TGPPointF{static_cast<float>(left + (right - left) * u),
                         static_cast<float>(top + (bottom - top) * v)};
    });
}

// The outline's side of the envelope.

namespace {

TPointFDynArray EdgePoints(TShapePath Path, bool Reversed)
{
    Path.Flatten(EdgeFlatness);
    TPointFDynArray points = Path.Points();
    if (Reversed)
        std::reverse(points.begin(), points.end());
    return points;
}

} // namespace

void TGPExtPolygon::InnerRectFromPoints(const TGPPointF &TopLeft, const TGPPointF &BottomRight)
{
    FInnerRect = TGPRectF{TopLeft.X, TopLeft.Y, BottomRight.X - TopLeft.X, BottomRight.Y - TopLeft.Y};
}

void TGPExtPolygon::InnerRectFromParts(int32_t Index1, int32_t Index2)
{
    TGPPointF m1, m2;
    PartMidPoint(*Part(Index1), m1);
    PartMidPoint(*Part(Index2), m2);
    FInnerRect = TGPRectF{m1.X, m1.Y, m2.X - m1.X, m2.Y - m1.Y};
}

void TGPExtPolygon::InnerRectFromEdges()
{
    float left = 0, top = 0, right = 1, bottom = 1;
    if (!FLLParts.empty())
        for (const TGPPointF &p : EdgePoints(EdgePath(FLLParts, nullptr), false))
            left = std::max(left, p.X);
    if (!FTLParts.empty())
        for (const TGPPointF &p : EdgePoints(EdgePath(FTLParts, nullptr), false))
            top = std::max(top, p.Y);
    if (!FRLParts.empty())
        for (const TGPPointF &p : EdgePoints(EdgePath(FRLParts, nullptr), false))
            right = std::min(right, p.X);
    if (!FBLParts.empty())
        for (const TGPPointF &p : EdgePoints(EdgePath(FBLParts, nullptr), false))
            bottom = std::min(bottom, p.Y);
    FInnerRect = GpRectF(left, top, right - left, bottom - top);
}

bool TGPExtPolygon::DeformPath(const TGPRectF &OutRect, const TShapePath &SourcePath,
                               TShapePath &OutPath) const
{
    const bool horz = FDeformKind == edkHorz || FDeformKind == edkBoth;
    const bool vert = FDeformKind == edkVert || FDeformKind == edkBoth;
    // An edge the kind needs but the outline does not list would leave the warp without
    // ends; such an outline is drawn undeformed.
    const bool edgesMissing =
        (horz && (FTLParts.empty() || FBLParts.empty())) || (vert && (FLLParts.empty() || FRLParts.empty()));
    if (FDeformKind == edkNone || edgesMissing) {
        OutPath.Reset();
        OutPath.AddPath(SourcePath, false);
        return false;
    }

    TShapePath work = ResamplePath(SourcePath);
    if (vert) {
        const TPointFDynArray l = EdgePoints(GetLLShapePath(OutRect), true);
        const TPointFDynArray r = EdgePoints(GetRLShapePath(OutRect), false);
        TShapePath warped;
        WarpVertical(work, OutRect, l, r, warped);
        work = std::move(warped);
    }
    if (horz) {
        const TPointFDynArray t = EdgePoints(GetTLShapePath(OutRect), false);
        const TPointFDynArray b = EdgePoints(GetBLShapePath(OutRect), true);
        WarpHorizontal(work, OutRect, t, b, OutPath);
    } else {
        OutPath = std::move(work);
    }
    return true;
}
