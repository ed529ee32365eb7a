#include "CatalogueSmooth.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace catalogue {

namespace {

struct TVec
{
    double X, Y;
};

TVec Sub(const TKnot &A, const TKnot &B)
{
    return {A.X - B.X, A.Y - B.Y};
}

double Length(const TVec &V)
{
    return std::hypot(V.X, V.Y);
}

bool OnSide(double V)
{
    return V <= 0 || V >= 1;
}

TMilli Grid(double V)
{
    return TMilli(std::clamp(V, 0.0, 1.0));
}

} // namespace

TMilliPath SmoothPath(std::span<const TKnot> Knots)
{
    // Q[0] is the start (the last knot), Q[1..n-1] the other knots; part j runs from Q[j] to
    // Q[j + 1], and part n - 1 back to Q[0].
    const size_t n = Knots.size();
    std::vector<TKnot> q(n);
    q[0] = Knots[n - 1];
    for (size_t i = 0; i + 1 < n; ++i)
        q[i + 1] = Knots[i];
    auto at = [&](size_t I) -> const TKnot & { return q[I % n]; };
    auto partStraight = [&](size_t J) { return Knots[J % n].Straight; }; // part J ends at q[J + 1]

    // Tangent at q[j]; a zero tangent is not used for corners.
    std::vector<TVec> tangent(n);
    for (size_t j = 0; j < n; ++j) {
        const TKnot &prev = at(j + n - 1), &here = at(j), &next = at(j + 1);
        TVec t{(next.X - prev.X) / 2, (next.Y - prev.Y) / 2};
        const bool lineIn = partStraight(j + n - 1), lineOut = partStraight(j);
        if (lineIn != lineOut) {
            // Along the straight part, as long as a third of the curved neighbour's chord.
            const TVec d = lineIn ? Sub(here, prev) : Sub(next, here);
            const double len = Length(d), size = Length(lineIn ? Sub(next, here) : Sub(here, prev));
            if (len > 0)
                t = {d.X / len * size, d.Y / len * size};
        }
        if (OnSide(here.X))
            t.X = 0;
        if (OnSide(here.Y))
            t.Y = 0;
        tangent[j] = t;
    }

    TMilliPath path;
    path.Start = {Grid(q[0].X), Grid(q[0].Y)};
    for (size_t j = 0; j < n; ++j) {
        const TKnot &a = at(j), &b = at(j + 1);
        const TKnot &end = Knots[j];
        if (end.Straight) {
            path.Parts.push_back(ML(Grid(b.X), Grid(b.Y)));
            continue;
        }
        const TVec chord = Sub(b, a);
        const TVec ta = a.Corner ? chord : tangent[j];
        const TVec tb = b.Corner ? chord : tangent[(j + 1) % n];
        path.Parts.push_back(MC(Grid(a.X + ta.X / 3), Grid(a.Y + ta.Y / 3), Grid(b.X - tb.X / 3),
                                Grid(b.Y - tb.Y / 3), Grid(b.X), Grid(b.Y)));
    }
    return path;
}

} // namespace catalogue
