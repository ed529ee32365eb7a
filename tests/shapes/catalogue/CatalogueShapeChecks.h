#pragma once

// Checks shared by the tests of the twig, candle, cartouche, plain forms, suns and galaxies:
// parts against mapped parts, turns at the joints, points on ellipses, and the paths a
// shape field and the previews draw.

#include "CatalogueFacts.h"

#include "MyGDIPOBJ.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace catalogue_checks {

using namespace catalogue_facts;
using TMap = std::function<TGPPointF(const TGPPointF &)>;

inline TGPPointF MirrorX(const TGPPointF &P)
{
    return GpPt(1 - P.X, P.Y);
}
inline TGPPointF MirrorY(const TGPPointF &P)
{
    return GpPt(P.X, 1 - P.Y);
}
inline TGPPointF HalfTurn(const TGPPointF &P)
{
    return GpPt(1 - P.X, 1 - P.Y);
}
// Clockwise on screen about the box centre.
inline TGPPointF QuarterTurn(const TGPPointF &P)
{
    return GpPt(1 - P.Y, P.X);
}

// Largest coordinate difference between part B and part A mapped (run backwards when
// Backwards); infinite when the kinds differ.
inline double PartDeviation(const TGPPolyBasisPart &A, const TGPPolyBasisPart &B, const TMap &Map,
                            bool Backwards = false)
{
    if (A.PartType() != B.PartType())
        return INFINITY;
    auto pa = PartPoints(A);
    const auto pb = PartPoints(B);
    if (Backwards)
        std::reverse(pa.begin(), pa.end());
    double worst = 0;
    for (size_t k = 0; k < pa.size(); ++k) {
        const TGPPointF m = Map(pa[k]);
        worst = std::max({worst, std::fabs(double(m.X) - pb[k].X), std::fabs(double(m.Y) - pb[k].Y)});
    }
    return worst;
}

// Direction in which a part leaves its start (AtEnd false) or arrives at its end, from the
// nearest point that differs; zero for a part of no length.
inline TGPPointF Heading(const TGPPolyBasisPart &Part, bool AtEnd)
{
    auto p = PartPoints(Part);
    if (AtEnd)
        std::reverse(p.begin(), p.end());
    for (size_t k = 1; k < p.size(); ++k) {
        const float dx = p[k].X - p[0].X, dy = p[k].Y - p[0].Y;
        if (std::hypot(dx, dy) > 1e-6f)
            return AtEnd ? GpPt(-dx, -dy) : GpPt(dx, dy);
    }
    return GpPt(0, 0);
}

// Degrees by which the outline turns where part I ends and the next part begins.
inline double TurnAfter(const TGPExtPolygon &O, int I)
{
    const TGPPointF a = Heading(*O.Part(I), true), b = Heading(*O.Part((I + 1) % O.PartCount()), false);
    const double la = std::hypot(a.X, a.Y), lb = std::hypot(b.X, b.Y);
    if (la == 0 || lb == 0)
        return 0;
    const double c = std::clamp((double(a.X) * b.X + double(a.Y) * b.Y) / (la * lb), -1.0, 1.0);
    return std::acos(c) * 180 / std::numbers::pi;
}

// How far P lies from the ellipse about the box centre, as a share of its radius there.
inline double EllipseShare(const TGPPointF &P, double A, double B)
{
    const double dx = (P.X - 0.5) / A, dy = (P.Y - 0.5) / B;
    return std::fabs(std::sqrt(dx * dx + dy * dy) - 1);
}

inline double Radius(const TGPPointF &P)
{
    return std::hypot(P.X - 0.5, P.Y - 0.5);
}

inline bool FinitePath(TGPGraphicsPath &Path)
{
    const int n = Path.GetPointCount();
    std::vector<TGPPointF> points(size_t(std::max(n, 0)));
    if (n > 0)
        Path.GetPathPoints(points.data(), n);
    for (const TGPPointF &p : points)
        if (!std::isfinite(p.X) || !std::isfinite(p.Y))
            return false;
    TGPRectF bounds;
    Path.GetBounds(bounds);
    return std::isfinite(bounds.X) && std::isfinite(bounds.Y) && std::isfinite(bounds.Width) &&
           std::isfinite(bounds.Height);
}

// The path at card size, its inner and outer paths for a shape field, a hit test and the
// preview bitmap: all finite, none failing.
inline void ExpectDrawsFinite(TGPExtShapeForm Form)
{
    SCOPED_TRACE(int(Form));
    TGPExtPolygons shape(Form);
    const TGPRectF card{0, 0, 240, 150};
    TGPGraphicsPath path;
    shape.GetPath(&path, card);
    EXPECT_GT(path.GetPointCount(), 0);
    EXPECT_TRUE(FinitePath(path));
    for (float space : {2.0f, 12.0f}) {
        TGPGraphicsPath inner, outer;
        shape.GetInnerPath(&path, &inner, card, space);
        shape.GetOuterPath(&path, &outer, card, space);
        EXPECT_TRUE(FinitePath(inner)) << space;
        EXPECT_TRUE(FinitePath(outer)) << space;
    }
    TGPGraphicsPath flat;
    shape.GetPath(&flat, card);
    flat.Flatten(nullptr, 0.05f);
    EXPECT_TRUE(FinitePath(flat));
    int hits = 0;
    for (float x = 2; x < 240; x += 4)
        for (float y = 2; y < 150; y += 4)
            hits += flat.IsVisible(TGPPointF{x, y}) ? 1 : 0;
    EXPECT_GT(hits, 100);
    const auto preview = shape.CreateBitmap(48, 48);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->GetWidth(), 48u);
}

} // namespace catalogue_checks
