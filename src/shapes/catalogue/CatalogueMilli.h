#pragma once

// Outlines held in thousandths of the box. Members that are mirror images, turns or
// reversals of others are derived on this grid, so that a derived point equals the
// literal it stands for. An arc control point adds whole multiples of up to two arc
// constants (radius times the quarter-circle factor) to its thousandths; the sum is made a
// float once, when the parts are built.

#include "CatalogueTable.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

namespace catalogue {

constexpr int32_t RoundMilli(double V)
{
    return static_cast<int32_t>(V >= 0 ? V * 1000 + 0.5 : V * 1000 - 0.5);
}

struct TMilli
{
    int32_t M = 0;
    int8_t K = 0; // multiples of the first arc constant
    int8_t J = 0; // multiples of the second one
    constexpr TMilli() = default;
    constexpr TMilli(double V, int Kn = 0, int Jn = 0)
        : M(RoundMilli(V)), K(static_cast<int8_t>(Kn)), J(static_cast<int8_t>(Jn))
    {
    }
    static constexpr TMilli Raw(int32_t Milli, int Kn = 0, int Jn = 0)
    {
        TMilli v;
        v.M = Milli;
        v.K = static_cast<int8_t>(Kn);
        v.J = static_cast<int8_t>(Jn);
        return v;
    }
    constexpr TMilli Flipped() const { return Raw(1000 - M, -K, -J); }
    friend constexpr bool operator==(const TMilli &, const TMilli &) = default;
};

struct TMPt
{
    TMilli X, Y;
    friend constexpr bool operator==(const TMPt &, const TMPt &) = default;
};

// Line and Move hold the end point in P[0]; Cubic holds the two controls and the end.
struct TMSeg
{
    TSegForm Form;
    TMPt P[3];
};

constexpr TMSeg ML(TMilli X, TMilli Y)
{
    return {TSegForm::Line, {{X, Y}, {}, {}}};
}
constexpr TMSeg MM(TMilli X, TMilli Y)
{
    return {TSegForm::Move, {{X, Y}, {}, {}}};
}
constexpr TMSeg MC(TMilli Ax, TMilli Ay, TMilli Bx, TMilli By, TMilli X, TMilli Y)
{
    return {TSegForm::Cubic, {{Ax, Ay}, {Bx, By}, {X, Y}}};
}

struct TMilliPath
{
    TMPt Start;
    std::vector<TMSeg> Parts;
};

TMilliPath MilliPath(TMPt Start, std::span<const TMSeg> Parts);

// The end point of a part (its target for a Move).
const TMPt &EndOf(const TMSeg &Seg);

TMPt MirrorX(const TMPt &P);  // x becomes 1 - x
TMPt MirrorY(const TMPt &P);  // y becomes 1 - y
TMPt SwapXY(const TMPt &P);   // mirrored about the diagonal through 0,0 and 1,1
TMPt HalfTurn(const TMPt &P); // turned half a turn about the box centre
TMilliPath Mapped(const TMilliPath &Path, TMPt (*Map)(const TMPt &));
// Same parts in reverse order, each run backwards, starting where Path ends.
TMilliPath Reversed(const TMilliPath &Path);
// The parts at the given indices, in that order, starting where the first of them starts.
TMilliPath Reordered(const TMilliPath &Path, std::initializer_list<int> Order);
// The same closed path begun at part First.
TMilliPath StartingAt(const TMilliPath &Path, int First);
// The same path with every point equal to a From moved to its To: a derived copy that keeps
// a fixed point a thousandth off the exact map.
TMilliPath WithPointsMoved(TMilliPath Path, std::initializer_list<std::pair<TMPt, TMPt>> Moves);
// Turned clockwise on screen about the box centre, every point rounded to thousandths.
// Only for paths without arc constants.
TMilliPath Turned(const TMilliPath &Path, double Degrees);

struct TArcConstants
{
    double K = 0;
    double J = 0;
};

float ToSingle(const TMilli &V, const TArcConstants &Arcs = {});

// A path as float parts, kept alive by a builder of several outlines that derives it.
struct TOutlineSegs
{
    TPt Start;
    std::vector<TSeg> Parts;
    TOutlineParts View() const { return {Start, Parts}; }
};

TOutlineSegs ToSegs(const TMilliPath &Path, const TArcConstants &Arcs = {});

// Builds Path into Outline with the deform kind, edge lists and text rectangle of Entry
// (whose own start and parts are not read).
void ApplyMilliPath(TGPExtPolygon &Outline, const TMilliPath &Path, const TFixedOutline &Entry,
                    const TArcConstants &Arcs = {});

} // namespace catalogue
