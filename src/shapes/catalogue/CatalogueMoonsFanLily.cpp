// The crescent moons, the fan, the cactus, the four-leaf clover, the second drop and the
// fleur-de-lis. The moon with its lit side right is the other mirrored with the part order
// kept, so it runs anticlockwise, as stored layouts expect. The fan, clover and lily are
// drawn through chosen points; each clover leaf is the one before it turned a quarter.

#include "CatalogueSmooth.h"
#include "CatalogueVertexList.h"

#include <vector>

namespace catalogue {

namespace {

constexpr TMSeg MondAb[] = {
    MC(0.957, 0.789, 0.893, 0.862, 0.807, 0.917), MC(0.721, 0.972, 0.626, 1, 0.524, 1),
    MC(0.38, 1, 0.256, 0.949, 0.154, 0.846),      MC(0.051, 0.744, 0, 0.621, 0, 0.476),
    MC(0, 0.374, 0.027, 0.28, 0.082, 0.194),      MC(0.137, 0.107, 0.211, 0.043, 0.304, 0),
    MC(0.272, 0.07, 0.255, 0.143, 0.255, 0.22),   MC(0.255, 0.365, 0.307, 0.489, 0.409, 0.591),
    MC(0.512, 0.694, 0.635, 0.745, 0.78, 0.745),  MC(0.857, 0.745, 0.931, 0.729, 1, 0.696),
};

// The four cubic parts 14 and 15 lie on one vertical line, as stored.
constexpr TMSeg Kaktus[] = {
    MC(1, 0.59, 0.976, 0.629, 0.929, 0.661),
    MC(0.882, 0.693, 0.826, 0.709, 0.761, 0.709),
    ML(0.627, 0.709),
    ML(0.627, 1),
    ML(0.368, 1),
    ML(0.368, 0.555),
    ML(0.238, 0.555),
    MC(0.173, 0.555, 0.117, 0.539, 0.07, 0.507),
    MC(0.023, 0.475, 0, 0.437, 0, 0.391),
    ML(0, 0.279),
    MC(0, 0.254, 0.012, 0.234, 0.037, 0.216),
    MC(0.062, 0.199, 0.093, 0.191, 0.128, 0.191),
    MC(0.181, 0.191, 0.217, 0.204, 0.237, 0.232),
    MC(0.251, 0.251, 0.258, 0.281, 0.258, 0.32),
    MC(0.258, 0.327, 0.258, 0.337, 0.258, 0.35),
    MC(0.258, 0.363, 0.258, 0.373, 0.258, 0.378),
    ML(0.368, 0.378),
    ML(0.368, 0.088),
    MC(0.368, 0.064, 0.381, 0.044, 0.406, 0.026),
    MC(0.432, 0.009, 0.462, 0, 0.498, 0),
    MC(0.533, 0, 0.563, 0.009, 0.589, 0.026),
    MC(0.614, 0.044, 0.627, 0.064, 0.627, 0.088),
    ML(0.627, 0.531),
    ML(0.741, 0.531),
    ML(0.741, 0.264),
    MC(0.741, 0.239, 0.754, 0.218, 0.779, 0.201),
    MC(0.805, 0.184, 0.835, 0.175, 0.87, 0.175),
    MC(0.906, 0.175, 0.936, 0.184, 0.962, 0.201),
    MC(0.987, 0.218, 1, 0.239, 1, 0.264),
    ML(1, 0.545),
};

// The top point is sharp.
constexpr TMSeg Tropfen2[] = {
    MC(1, 0.787, 0.951, 0.856, 0.854, 0.914),    MC(0.756, 0.971, 0.638, 1, 0.5, 1),
    MC(0.362, 1, 0.244, 0.971, 0.146, 0.914),    MC(0.049, 0.856, 0, 0.787, 0, 0.706),
    MC(0, 0.614, 0.067, 0.501, 0.202, 0.37),     MC(0.311, 0.264, 0.41, 0.141, 0.5, 0),
    MC(0.586, 0.141, 0.685, 0.264, 0.798, 0.37), MC(0.933, 0.497, 1, 0.609, 1, 0.706),
};

// From the right end of the rim: a small rounding, the right side down to the pivot, the
// bow, the left side up, another rounding, then 23 scallops back along the rim. Notches are
// sharp; four short straight links sit in notches near the two ends.
constexpr TKnot Faecher[] = {
    Curve(0.996, 0.492),         LineToCorner(0.536, 0.896),
    LineToCorner(0.583, 0.937),  LineToCorner(0.561, 0.997),
    LineToCorner(0.491, 0.935),  LineToCorner(0.417, 1),
    LineToCorner(0.395, 0.94),   LineToCorner(0.445, 0.895),
    Line(0.005, 0.508),          Curve(0, 0.477),
    CurveToCorner(0.035, 0.43),  Curve(0.024, 0.388),
    CurveToCorner(0.062, 0.368), Curve(0.053, 0.326),
    CurveToCorner(0.092, 0.307), Line(0.091, 0.292),
    Curve(0.09, 0.253),          CurveToCorner(0.129, 0.249),
    Line(0.129, 0.241),          Curve(0.126, 0.202),
    CurveToCorner(0.166, 0.197), Curve(0.167, 0.155),
    CurveToCorner(0.208, 0.15),  Curve(0.214, 0.109),
    CurveToCorner(0.255, 0.11),  Curve(0.266, 0.071),
    CurveToCorner(0.307, 0.077), Curve(0.323, 0.04),
    CurveToCorner(0.361, 0.052), Curve(0.382, 0.018),
    CurveToCorner(0.418, 0.036), Curve(0.45, 0.004),
    CurveToCorner(0.476, 0.027), Curve(0.503, 0),
    CurveToCorner(0.53, 0.027),  Curve(0.556, 0.004),
    CurveToCorner(0.586, 0.037), Curve(0.621, 0.019),
    CurveToCorner(0.641, 0.053), Curve(0.678, 0.04),
    CurveToCorner(0.693, 0.077), Curve(0.733, 0.07),
    CurveToCorner(0.743, 0.108), Curve(0.783, 0.107),
    CurveToCorner(0.789, 0.147), Curve(0.829, 0.15),
    CurveToCorner(0.83, 0.191),  Curve(0.869, 0.197),
    CurveToCorner(0.866, 0.236), Line(0.876, 0.235),
    Curve(0.914, 0.253),         CurveToCorner(0.903, 0.293),
    Line(0.909, 0.293),          Curve(0.947, 0.314),
    CurveToCorner(0.935, 0.355), Curve(0.973, 0.374),
    CurveToCorner(0.963, 0.415), Curve(1, 0.466),
};

// The bottom leaf, from its corner with the right leaf to its corner with the left one: the
// right lobe, into the slit and out of it, the left lobe.
constexpr TKnot KleeblattUnten[] = {
    Curve(0.868, 0.905),        Curve(0.79, 0.98),          Curve(0.701, 1),
    Curve(0.6, 0.985),          CurveToCorner(0.533, 0.93), CurveToCorner(0.5, 0.603),
    CurveToCorner(0.467, 0.93), Curve(0.4, 0.985),          Curve(0.298, 1),
    Curve(0.21, 0.98),          Curve(0.132, 0.905),        CurveToCorner(0.167, 0.832),
};

// The ends of the left, top and right leaves, as drawn: a thousandth off the turn.
constexpr TKnot KleeblattEcken[] = {{0.167, 0.168}, {0.832, 0.168}, {0.832, 0.832}};

// From the downturned tip of the right side petal along its underside to the band, the
// band's right end, the right scroll, the foot, the left scroll, the band's left end, the
// left side petal, the central petal and the right side petal's upper edge back to the tip.
constexpr TKnot Lilie[] = {
    Curve(0.89, 0.585),
    Curve(0.797, 0.56),
    CurveToCorner(0.684, 0.609),
    LineToCorner(0.71, 0.609),
    LineToCorner(0.71, 0.697),
    LineToCorner(0.663, 0.697),
    Curve(0.688, 0.752),
    Curve(0.747, 0.778),
    CurveToCorner(0.822, 0.732),
    Curve(0.848, 0.789),
    Curve(0.81, 0.84),
    Curve(0.75, 0.859),
    Curve(0.65, 0.8),
    CurveToCorner(0.579, 0.697),
    LineToCorner(0.542, 0.697),
    Curve(0.574, 0.832),
    CurveToCorner(0.5, 1),
    Curve(0.426, 0.832),
    CurveToCorner(0.457, 0.697),
    LineToCorner(0.42, 0.697),
    Curve(0.35, 0.8),
    Curve(0.25, 0.859),
    Curve(0.19, 0.84),
    Curve(0.152, 0.789),
    CurveToCorner(0.177, 0.732),
    Curve(0.253, 0.778),
    Curve(0.312, 0.752),
    CurveToCorner(0.337, 0.697),
    LineToCorner(0.29, 0.697),
    LineToCorner(0.29, 0.609),
    LineToCorner(0.316, 0.609),
    Curve(0.203, 0.56),
    Curve(0.109, 0.585),
    CurveToCorner(0.052, 0.655),
    Curve(0, 0.559),
    Curve(0.055, 0.454),
    Curve(0.186, 0.411),
    Curve(0.343, 0.474),
    CurveToCorner(0.412, 0.609),
    LineToCorner(0.448, 0.609),
    Curve(0.358, 0.327),
    CurveToCorner(0.5, 0),
    Curve(0.64, 0.327),
    CurveToCorner(0.552, 0.609),
    LineToCorner(0.587, 0.609),
    Curve(0.657, 0.474),
    Curve(0.814, 0.411),
    Curve(0.945, 0.454),
    Curve(1, 0.559),
    CurveToCorner(0.948, 0.655),
};

TMilliPath MondAbPath()
{
    return MilliPath({1, 0.696}, MondAb);
}

// Knots turned a quarter clockwise on the grid of thousandths.
TKnot TurnedKnot(const TKnot &K)
{
    const TMPt p = TurnClockwise(TMPt{K.X, K.Y});
    return {p.X.M / 1000.0, p.Y.M / 1000.0, K.Straight, K.Corner};
}

std::vector<TKnot> KleeblattKnots()
{
    std::vector<TKnot> knots(std::begin(KleeblattUnten), std::end(KleeblattUnten));
    std::vector<TKnot> leaf = knots;
    for (const TKnot &corner : KleeblattEcken) {
        for (TKnot &k : leaf)
            k = TurnedKnot(k);
        leaf.back().X = corner.X;
        leaf.back().Y = corner.Y;
        knots.insert(knots.end(), leaf.begin(), leaf.end());
    }
    return knots;
}

template <TGPExtShapeForm Form> void Build(TGPExtPolygon &Outline)
{
    TFixedOutline entry{Form, {}, {}};
    switch (Form) {
    case esfMondAb:
        ApplyMilliPath(Outline, MondAbPath(), entry);
        break;
    case esfMondZu:
        ApplyMilliPath(Outline, Mapped(MondAbPath(), MirrorX), entry);
        break;
    case esfFaecher:
        entry.Inner = XYWH(0.162f, 0.156f, 0.676f, 0.494f);
        ApplyMilliPath(Outline, SmoothPath(Faecher), entry);
        break;
    case esfKaktus:
        entry.Inner = XYWH(0.37f, 0.034f, 0.261f, 0.966f);
        ApplyMilliPath(Outline, MilliPath({1, 0.545}, Kaktus), entry);
        break;
    case esfKleeblatt: {
        const std::vector<TKnot> knots = KleeblattKnots();
        ApplyMilliPath(Outline, SmoothPath(knots), entry);
        break;
    }
    case esfTropfen2:
        entry.Inner = XYWH(0.099f, 0.434f, 0.803f, 0.479f);
        ApplyMilliPath(Outline, MilliPath({1, 0.706}, Tropfen2), entry);
        break;
    default:
        entry.Inner = XYWH(0.287f, 0.552f, 0.427f, 0.205f);
        ApplyMilliPath(Outline, SmoothPath(Lilie), entry);
        break;
    }
}

} // namespace

void RegisterMoonAndLilyOutlines()
{
    TGPExtPolygon::SetOutlineBuilder(esfMondAb, Build<esfMondAb>);
    TGPExtPolygon::SetOutlineBuilder(esfMondZu, Build<esfMondZu>);
    TGPExtPolygon::SetOutlineBuilder(esfFaecher, Build<esfFaecher>);
    TGPExtPolygon::SetOutlineBuilder(esfKaktus, Build<esfKaktus>);
    TGPExtPolygon::SetOutlineBuilder(esfKleeblatt, Build<esfKleeblatt>);
    TGPExtPolygon::SetOutlineBuilder(esfTropfen2, Build<esfTropfen2>);
    TGPExtPolygon::SetOutlineBuilder(esfLilie, Build<esfLilie>);
}

} // namespace catalogue
