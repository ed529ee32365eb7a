/*
 * Derives outline paths from one another on an integer grid of thousandths and turns them into
 * float parts for drawing. A path is built from a table of parts, passed through maps, reversals
 * or changes of start that each return a new path, and converted to floats only at the end. The
 * functions share no state. Part indices are not checked, so callers must keep them within the
 * path.
 */
#include "CatalogueMilli.h"

#include <cmath>
#include <numbers>

namespace catalogue {

TMilliPath MilliPath(TMPt Start, std::span<const TMSeg> Parts)
{
    return TMilliPath{Start, std::vector<TMSeg>(Parts.begin(), Parts.end())};
}

const TMPt &EndOf(const TMSeg &Seg)
{
    return Seg.Form == TSegForm::Cubic ? Seg.P[2] : Seg.P[0];
}

TMPt MirrorX(const TMPt &P)
{
    return {P.X.Flipped(), P.Y};
}

TMPt MirrorY(const TMPt &P)
{
    return {P.X, P.Y.Flipped()};
}

TMPt SwapXY(const TMPt &P)
{
    return {P.Y, P.X};
}

// Flipping also negates the arc multiples: M 300 with K 1 becomes M 700 with K -1, so a control
// point stays on the mirrored side.
TMPt HalfTurn(const TMPt &P)
{
    return {P.X.Flipped(), P.Y.Flipped()};
}

TMilliPath Mapped(const TMilliPath &Path, TMPt (*Map)(const TMPt &))
{
    TMilliPath out{Map(Path.Start), Path.Parts};
    for (TMSeg &seg : out.Parts)
        for (TMPt &p : seg.P)
            p = Map(p);
    return out;
}

// A part stores no start of its own, so each reversed part ends where its predecessor ended, and a
// cubic's two controls swap places.
TMilliPath Reversed(const TMilliPath &Path)
{
    TMilliPath out;
    out.Start = Path.Parts.empty() ? Path.Start : EndOf(Path.Parts.back());
    for (size_t i = Path.Parts.size(); i-- > 0;) {
        const TMSeg &seg = Path.Parts[i];
        const TMPt &from = i > 0 ? EndOf(Path.Parts[i - 1]) : Path.Start;
        if (seg.Form == TSegForm::Cubic)
            out.Parts.push_back({TSegForm::Cubic, {seg.P[1], seg.P[0], from}});
        else
            out.Parts.push_back({seg.Form, {from, {}, {}}});
    }
    return out;
}

TMilliPath Reordered(const TMilliPath &Path, std::initializer_list<int> Order)
{
    TMilliPath out;
    bool first = true;
    for (int i : Order) {
        if (first)
            out.Start = i > 0 ? EndOf(Path.Parts[size_t(i) - 1]) : Path.Start;
        first = false;
        out.Parts.push_back(Path.Parts[size_t(i)]);
    }
    return out;
}

// Parts wrap round modulo n: with seven parts and First 3 the order is 3, 4, 5, 6, 0, 1, 2. The
// last part must end at Path.Start, or the wrap bends part 0.
TMilliPath StartingAt(const TMilliPath &Path, int First)
{
    TMilliPath out;
    const size_t n = Path.Parts.size();
    out.Start = First > 0 ? EndOf(Path.Parts[size_t(First) - 1]) : Path.Start;
    for (size_t i = 0; i < n; ++i)
        out.Parts.push_back(Path.Parts[(size_t(First) + i) % n]);
    return out;
}

TMilliPath WithPointsMoved(TMilliPath Path, std::initializer_list<std::pair<TMPt, TMPt>> Moves)
{
    auto move = [&Moves](TMPt &P) {
        for (const auto &[from, to] : Moves)
            if (P == from) {
                P = to;
                // Stopping at the first match keeps a moved point from being moved again by a
                // later pair.
                return;
            }
    };
    move(Path.Start);
    for (TMSeg &seg : Path.Parts)
        for (TMPt &p : seg.P)
            move(p);
    return Path;
}

TMilliPath Turned(const TMilliPath &Path, double Degrees)
{
    const double a = Degrees * std::numbers::pi / 180;
    const double c = std::cos(a), s = std::sin(a);
    auto turn = [c, s](const TMPt &P) {
        // Only M is read here, so arc multiples would be lost. At 90 degrees (0.5, 0) goes to (1,
        // 0.5).
        const double dx = (P.X.M - 500) / 1000.0, dy = (P.Y.M - 500) / 1000.0;
        return TMPt{TMilli(0.5 + dx * c - dy * s), TMilli(0.5 + dx * s + dy * c)};
    };
    TMilliPath out{turn(Path.Start), Path.Parts};
    for (TMSeg &seg : out.Parts)
        for (TMPt &p : seg.P)
            p = turn(p);
    return out;
}

float ToSingle(const TMilli &V, const TArcConstants &Arcs)
{
    double v = V.M / 1000.0;
    if (V.K != 0)
        v += V.K * Arcs.K;
    if (V.J != 0)
        v += V.J * Arcs.J;
    return static_cast<float>(v);
}

TOutlineSegs ToSegs(const TMilliPath &Path, const TArcConstants &Arcs)
{
    auto pt = [&Arcs](const TMPt &P) { return TPt{ToSingle(P.X, Arcs), ToSingle(P.Y, Arcs)}; };
    TOutlineSegs out{pt(Path.Start), {}};
    out.Parts.reserve(Path.Parts.size());
    for (const TMSeg &m : Path.Parts) {
        TSeg seg{m.Form, {}};
        for (int i = 0; i < 3; ++i)
            seg.P[i] = pt(m.P[i]);
        out.Parts.push_back(seg);
    }
    return out;
}

void ApplyMilliPath(TGPExtPolygon &Outline, const TMilliPath &Path, const TFixedOutline &Entry,
                    const TArcConstants &Arcs)
{
    // This local must live until ApplyFixedOutline returns, as the entry takes its parts from it.
    const TOutlineSegs segs = ToSegs(Path, Arcs);
    TFixedOutline entry = Entry;
    entry.Start = segs.Start;
    entry.Parts = segs.Parts;
    ApplyFixedOutline(Outline, entry);
}

} // namespace catalogue
