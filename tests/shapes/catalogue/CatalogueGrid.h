#pragma once

// Maps of catalogue points on the grid of thousandths, worked out in whole numbers so that a
// mapped point can be compared bit for bit with a sibling's own literal, and the helpers that
// compare figures with their maps.

#include "CatalogueFacts.h"

#include <cmath>
#include <functional>
#include <vector>

namespace catalogue_grid {

using catalogue_facts::PartPoints;
using catalogue_facts::SamePointBits;

inline long Milli(float V)
{
    return std::lround(double(V) * 1000);
}

inline float FromMilli(long M)
{
    return float(double(M) / 1000);
}

using TMap = std::function<TGPPointF(const TGPPointF &)>;

inline TGPPointF MirrorX(const TGPPointF &P)
{
    return GpPt(FromMilli(1000 - Milli(P.X)), P.Y);
}

inline TGPPointF TurnCw(const TGPPointF &P)
{
    return GpPt(FromMilli(1000 - Milli(P.Y)), P.X);
}

inline TGPPointF TurnCcw(const TGPPointF &P)
{
    return GpPt(P.Y, FromMilli(1000 - Milli(P.X)));
}

inline TGPPointF HalfTurn(const TGPPointF &P)
{
    return GpPt(FromMilli(1000 - Milli(P.X)), FromMilli(1000 - Milli(P.Y)));
}

// Part i of B is part (i + Shift) of A mapped, point for point, bit for bit.
inline void ExpectMapped(TGPExtShapeForm A, TGPExtShapeForm B, const TMap &Map, int Shift = 0)
{
    SCOPED_TRACE(testing::Message() << "shape " << int(B) << " from " << int(A));
    const auto a = catalogue_facts::BuildOutline(A), b = catalogue_facts::BuildOutline(B);
    const int n = a->PartCount();
    ASSERT_EQ(n, b->PartCount());
    for (int i = 0; i < n; ++i) {
        const auto pa = PartPoints(*a->Part((i + Shift) % n)), pb = PartPoints(*b->Part(i));
        ASSERT_EQ(pa.size(), pb.size()) << "part " << i;
        for (size_t k = 0; k < pa.size(); ++k) {
            const TGPPointF m = Map(pa[k]);
            EXPECT_TRUE(SamePointBits(m, pb[k])) << "part " << i << " point " << k << ": " << m.X << ","
                                                 << m.Y << " against " << pb[k].X << "," << pb[k].Y;
        }
    }
}

// Start points of the parts in order.
inline std::vector<TGPPointF> Starts(TGPExtShapeForm Form)
{
    const auto o = catalogue_facts::BuildOutline(Form);
    std::vector<TGPPointF> out;
    for (int i = 0; i < o->PartCount(); ++i)
        out.push_back(o->Part(i)->Ps());
    return out;
}

// The vertices of B are those of A mapped, in the same cyclic order from some start, each
// within Tol (0 for bit equality).
inline void ExpectCycleMapped(TGPExtShapeForm A, TGPExtShapeForm B, const TMap &Map, float Tol)
{
    SCOPED_TRACE(testing::Message() << "shape " << int(B) << " from " << int(A));
    const auto va = Starts(A), vb = Starts(B);
    ASSERT_EQ(va.size(), vb.size());
    const size_t n = va.size();
    bool found = false;
    for (size_t shift = 0; shift < n && !found; ++shift) {
        bool all = true;
        for (size_t i = 0; i < n && all; ++i) {
            const TGPPointF m = Map(va[(i + shift) % n]);
            all = Tol == 0
                      ? SamePointBits(m, vb[i])
                      : std::fabs(m.X - vb[i].X) <= Tol + 1e-6f && std::fabs(m.Y - vb[i].Y) <= Tol + 1e-6f;
        }
        found = all;
    }
    EXPECT_TRUE(found);
}

// The largest distance of a mapped point of the flattened outline from the outline.
inline double MapDeviation(TGPExtShapeForm Form, const std::function<TGPPointF(const TGPPointF &)> &Map)
{
    const std::vector<TGPPointF> flat = catalogue_facts::Flattened(*catalogue_facts::BuildOutline(Form));
    double worst = 0;
    for (const TGPPointF &p : flat)
        worst = std::max(worst, catalogue_facts::DistanceToPolygon(Map(p), flat));
    return worst;
}

// Whether Q lies inside the closed polygon (even-odd).
inline bool Inside(const TGPPointF &Q, const std::vector<TGPPointF> &P)
{
    bool in = false;
    for (size_t i = 0, j = P.size() - 1; i < P.size(); j = i++)
        if ((P[i].Y > Q.Y) != (P[j].Y > Q.Y) &&
            Q.X < (P[j].X - P[i].X) * (Q.Y - P[i].Y) / (P[j].Y - P[i].Y) + P[i].X)
            in = !in;
    return in;
}

// The named points are part ends in the given order, each after the one before.
inline void ExpectEndsInOrder(const TGPExtPolygon &Outline, const std::vector<TGPPointF> &Named)
{
    int from = 0;
    for (const TGPPointF &p : Named) {
        int found = -1;
        for (int i = from; i < Outline.PartCount() && found < 0; ++i)
            if (SamePointBits(Outline.Part(i)->Pe(), p))
                found = i;
        EXPECT_GE(found, 0) << "no part ends at " << p.X << "," << p.Y << " after part " << from - 1;
        if (found >= 0)
            from = found + 1;
    }
}

// The part ends of each value from First to Last reach all four sides of the box; none of
// them is dented.
inline void ExpectEndsReachEverySide(int First, int Last)
{
    for (int v = First; v <= Last; ++v) {
        SCOPED_TRACE(testing::Message() << "shape " << v);
        const auto o = catalogue_facts::BuildOutline(static_cast<TGPExtShapeForm>(v));
        std::vector<TGPPointF> ends;
        for (int i = 0; i < o->PartCount(); ++i)
            ends.push_back(o->Part(i)->Pe());
        catalogue_facts::ExpectReachesEverySide(ends);
        EXPECT_EQ(o->Dellung(), 0);
    }
}

inline TGPPointF PlainMirrorX(const TGPPointF &P)
{
    return GpPt(1 - P.X, P.Y);
}

inline TGPPointF PlainMirrorY(const TGPPointF &P)
{
    return GpPt(P.X, 1 - P.Y);
}

} // namespace catalogue_grid
