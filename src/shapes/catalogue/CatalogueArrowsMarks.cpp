// The Maltese cross, thin and bold arrows in eight directions, the cancel mark, the tick,
// the bold X, the sparkle, the cushion and the zigzag arrows. The upright arrows pointing
// down and left are the upward ones turned; the rest keep their own corner lists, which
// stored layouts rely on (the bold diagonals point against their names, and the arrows
// pointing right start at a foot of the head, not at the tip).

#include "CatalogueVertexList.h"

#include <utility>

namespace catalogue {

namespace {

constexpr TMSeg Kreuz2[] = {
    ML(0.854, 0.033),
    MC(0.662, 0.107, 0.556, 0.251, 0.534, 0.466),
    MC(0.749, 0.444, 0.893, 0.338, 0.967, 0.146),
    ML(1, 0.146),
    ML(1, 0.854),
    ML(0.967, 0.854),
    MC(0.891, 0.663, 0.747, 0.556, 0.534, 0.534),
    MC(0.556, 0.748, 0.662, 0.892, 0.854, 0.966),
    ML(0.854, 1),
    ML(0.146, 1),
    ML(0.146, 0.966),
    MC(0.338, 0.893, 0.444, 0.749, 0.466, 0.534),
    MC(0.251, 0.557, 0.107, 0.663, 0.034, 0.854),
    ML(0, 0.854),
    ML(0, 0.146),
    ML(0.034, 0.146),
    MC(0.108, 0.338, 0.252, 0.444, 0.466, 0.466),
    MC(0.444, 0.251, 0.338, 0.106, 0.146, 0.033),
    ML(0.146, 0),
    ML(0.854, 0),
};

// Two tapering strokes; the straight pairs are the corners where they cross.
constexpr TMSeg Cancel[] = {
    ML(0.48, 0.747),
    MC(0.376, 0.916, 0.291, 1, 0.225, 1),
    MC(0.149, 1, 0.074, 0.933, 0, 0.8),
    MC(0.01, 0.8, 0.017, 0.801, 0.022, 0.801),
    MC(0.109, 0.801, 0.206, 0.729, 0.312, 0.586),
    ML(0.339, 0.55),
    ML(0.304, 0.509),
    MC(0.207, 0.398, 0.158, 0.303, 0.158, 0.225),
    MC(0.158, 0.162, 0.212, 0.087, 0.318, 0),
    MC(0.334, 0.111, 0.379, 0.219, 0.455, 0.324),
    ML(0.485, 0.364),
    ML(0.508, 0.331),
    MC(0.619, 0.179, 0.72, 0.103, 0.81, 0.103),
    MC(0.88, 0.103, 0.934, 0.16, 0.97, 0.275),
    MC(0.96, 0.274, 0.952, 0.273, 0.947, 0.273),
    MC(0.915, 0.273, 0.871, 0.296, 0.813, 0.342),
    MC(0.755, 0.389, 0.706, 0.441, 0.667, 0.498),
    ML(0.637, 0.542),
    ML(0.666, 0.572),
    MC(0.772, 0.684, 0.884, 0.74, 1, 0.739),
    MC(0.938, 0.875, 0.873, 0.943, 0.805, 0.943),
    MC(0.744, 0.943, 0.656, 0.885, 0.54, 0.77),
    ML(0.495, 0.724),
};

constexpr TMSeg Haken[] = {
    ML(1, 0.038),
    MC(0.897, 0.119, 0.783, 0.245, 0.657, 0.415),
    MC(0.531, 0.584, 0.435, 0.743, 0.368, 0.89),
    ML(0.315, 0.928),
    MC(0.271, 0.96, 0.241, 0.984, 0.225, 1),
    MC(0.219, 0.976, 0.205, 0.937, 0.184, 0.883),
    ML(0.164, 0.834),
    MC(0.135, 0.763, 0.108, 0.711, 0.083, 0.677),
    MC(0.058, 0.643, 0.031, 0.62, 0, 0.609),
    MC(0.052, 0.551, 0.1, 0.522, 0.143, 0.522),
    MC(0.18, 0.522, 0.221, 0.575, 0.266, 0.681),
    ML(0.288, 0.734),
    MC(0.37, 0.59, 0.474, 0.45, 0.601, 0.314),
    MC(0.729, 0.177, 0.853, 0.073, 0.975, 0),
};

// The straight parts 0, 3, 6 and 9 are the flat points.
constexpr TMSeg Diamant1[] = {
    ML(0.492, 1), MC(0.492, 0.868, 0.443, 0.754, 0.345, 0.655), MC(0.246, 0.557, 0.132, 0.508, 0, 0.508),
    ML(0, 0.492), MC(0.132, 0.492, 0.246, 0.443, 0.345, 0.344), MC(0.443, 0.246, 0.492, 0.131, 0.492, 0),
    ML(0.508, 0), MC(0.508, 0.132, 0.557, 0.246, 0.655, 0.345), MC(0.754, 0.443, 0.868, 0.492, 1, 0.492),
    ML(1, 0.508), MC(0.868, 0.508, 0.754, 0.557, 0.655, 0.655), MC(0.557, 0.754, 0.508, 0.868, 0.508, 1),
};

// The straight parts 0, 3, 6 and 9 cut the corners.
constexpr TMSeg Kissen[] = {
    ML(0, 0.983), MC(0.13, 0.843, 0.195, 0.681, 0.195, 0.499), MC(0.195, 0.319, 0.13, 0.158, 0, 0.016),
    ML(0.016, 0), MC(0.157, 0.13, 0.318, 0.196, 0.5, 0.195),   MC(0.682, 0.196, 0.843, 0.13, 0.983, 0),
    ML(1, 0.016), MC(0.87, 0.158, 0.805, 0.319, 0.805, 0.5),   MC(0.805, 0.682, 0.87, 0.843, 1, 0.983),
    ML(0.983, 1), MC(0.842, 0.87, 0.68, 0.805, 0.5, 0.805),    MC(0.319, 0.805, 0.158, 0.87, 0.016, 1),
};

TMilliPath ThinUp()
{
    return VertexPath({{0.5, 0},
                       {1, 0.446},
                       {1, 0.613},
                       {0.567, 0.227},
                       {0.567, 1},
                       {0.433, 1},
                       {0.433, 0.227},
                       {0, 0.613},
                       {0, 0.446}});
}

TMilliPath BoldUp()
{
    return VertexPath({{0.5, 0},
                       {1, 0.402},
                       {1, 0.705},
                       {0.633, 0.41},
                       {0.633, 1},
                       {0.367, 1},
                       {0.367, 0.41},
                       {0, 0.705},
                       {0, 0.402}});
}

TMilliPath Blitz2Links()
{
    return VertexPath({{0.285, 1},
                       {0.285, 0.657},
                       {0.43, 0.793},
                       {0.743, 0.5},
                       {0, 0.5},
                       {0.534, 0},
                       {0.609, 0.071},
                       {0.257, 0.4},
                       {1, 0.4},
                       {0.505, 0.864},
                       {0.65, 1}});
}

TMilliPath PathOf(TGPExtShapeForm Form)
{
    switch (Form) {
    case esfKreuz2:
        return MilliPath({0.854, 0}, Kreuz2);
    case esfPfeil02O:
        return ThinUp();
    case esfPfeil02OR:
        return VertexPath({{1, 0.841},
                           {0.842, 1},
                           {0.842, 0.271},
                           {0.112, 1},
                           {0, 0.888},
                           {0.729, 0.158},
                           {0, 0.158},
                           {0.158, 0},
                           {1, 0}});
    case esfPfeil02R:
        return VertexPath({{0.554, 1},
                           {0.387, 1},
                           {0.773, 0.567},
                           {0, 0.567},
                           {0, 0.433},
                           {0.773, 0.433},
                           {0.387, 0},
                           {0.554, 0},
                           {1, 0.5}});
    case esfPfeil02UR:
        return VertexPath({{0.158, 1},
                           {0, 0.841},
                           {0.729, 0.841},
                           {0, 0.112},
                           {0.112, 0},
                           {0.841, 0.729},
                           {0.842, 0},
                           {1, 0.158},
                           {1, 1}});
    case esfPfeil02U:
        return Mapped(ThinUp(), HalfTurn);
    case esfPfeil02UL:
        return VertexPath({{0, 1},
                           {0, 0.158},
                           {0.158, 0},
                           {0.159, 0.729},
                           {0.888, 0},
                           {1, 0.112},
                           {0.271, 0.841},
                           {1, 0.841},
                           {0.842, 1}});
    case esfPfeil02L:
        return Mapped(ThinUp(), TurnAnticlockwise);
    case esfPfeil02OL:
        return VertexPath({{0, 0},
                           {0.842, 0},
                           {1, 0.158},
                           {0.271, 0.158},
                           {1, 0.888},
                           {0.888, 1},
                           {0.158, 0.271},
                           {0.158, 1},
                           {0, 0.841}});
    case esfPfeil03O:
        return BoldUp();
    case esfPfeil03OR:
        return VertexPath({{0.274, 1},
                           {0, 0.726},
                           {0.533, 0.726},
                           {0, 0.194},
                           {0.194, 0},
                           {0.726, 0.533},
                           {0.726, 0},
                           {1, 0.274},
                           {1, 1}});
    case esfPfeil03R:
        return VertexPath({{0.598, 1},
                           {0.295, 1},
                           {0.59, 0.633},
                           {0, 0.633},
                           {0, 0.367},
                           {0.59, 0.367},
                           {0.295, 0},
                           {0.598, 0},
                           {1, 0.5}});
    case esfPfeil03UR:
        return VertexPath({{1, 0.726},
                           {0.726, 1},
                           {0.726, 0.467},
                           {0.194, 1},
                           {0, 0.807},
                           {0.532, 0.274},
                           {0, 0.274},
                           {0.274, 0},
                           {1, 0}});
    case esfPfeil03U:
        return Mapped(BoldUp(), HalfTurn);
    case esfPfeil03UL:
        return VertexPath({{0, 1},
                           {0, 0.274},
                           {0.274, 0},
                           {0.274, 0.533},
                           {0.806, 0},
                           {1, 0.194},
                           {0.467, 0.726},
                           {1, 0.726},
                           {0.726, 1}});
    case esfPfeil03L:
        return Mapped(BoldUp(), TurnAnticlockwise);
    case esfPfeil03OL:
        return VertexPath({{0, 0},
                           {0.726, 0},
                           {1, 0.274},
                           {0.468, 0.274},
                           {1, 0.807},
                           {0.806, 1},
                           {0.274, 0.467},
                           {0.274, 1},
                           {0, 0.726}});
    case esfCancel:
        return MilliPath({0.495, 0.724}, Cancel);
    case esfOK:
        return MilliPath({0.975, 0}, Haken);
    case esfKreuzX:
        return VertexPath({{0.5, 0.25},
                           {0.75, 0},
                           {1, 0.25},
                           {0.75, 0.5},
                           {1, 0.75},
                           {0.75, 1},
                           {0.5, 0.75},
                           {0.25, 1},
                           {0, 0.75},
                           {0.25, 0.5},
                           {0, 0.25},
                           {0.25, 0}});
    case esfDiamant1:
        return MilliPath({0.508, 1}, Diamant1);
    case esfKissen:
        return MilliPath({0.016, 1}, Kissen);
    case esfBlitz2L:
        return Blitz2Links();
    default:
        // Mirrored with the order kept, so it runs anticlockwise like the stored shape.
        return Mapped(Blitz2Links(), MirrorX);
    }
}

TFixedOutline EntryOf(TGPExtShapeForm Form)
{
    TFixedOutline entry{Form, {}, {}};
    switch (Form) {
    case esfKreuzX:
        entry.Inner = XYWH(0.25f, 0.25f, 0.5f, 0.5f);
        break;
    case esfDiamant1:
        entry.Kind = edkBoth;
        entry.Top = E(4, 5, 6, 7, 8);
        entry.Right = E(7, 8, 9, 10, 11);
        entry.Bottom = E(10, 11, 0, 1, 2);
        entry.Left = E(1, 2, 3, 4, 5);
        entry.Inner = XYWH(0.3f, 0.3f, 0.4f, 0.4f);
        break;
    case esfKissen:
        entry.Kind = edkBoth;
        entry.Top = E(4, 5);
        entry.Right = E(7, 8);
        entry.Bottom = E(10, 11);
        entry.Left = E(1, 2);
        entry.Inner = XYWH(0.195f, 0.195f, 0.61f, 0.61f);
        break;
    default:
        break;
    }
    return entry;
}

template <TGPExtShapeForm Form> void Build(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, PathOf(Form), EntryOf(Form));
}

template <int... Offset> void RegisterRange(std::integer_sequence<int, Offset...>)
{
    (TGPExtPolygon::SetOutlineBuilder(static_cast<TGPExtShapeForm>(esfKreuz2 + Offset),
                                      &Build<static_cast<TGPExtShapeForm>(esfKreuz2 + Offset)>),
     ...);
}

} // namespace

void RegisterArrowAndMarkOutlines()
{
    static_assert(esfBlitz2R - esfKreuz2 == 23);
    RegisterRange(std::make_integer_sequence<int, esfBlitz2R - esfKreuz2 + 1>{});
}

} // namespace catalogue
