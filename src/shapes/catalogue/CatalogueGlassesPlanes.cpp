// The wine goblet, the open hand, the game piece, the lightning bolts, the cocktail glass,
// the fir tree, the linden leaf and the aeroplanes. The left-facing bolt and aeroplane are
// the right-facing ones mirrored with the part order kept, so they run anticlockwise, as
// stored layouts expect.

#include "CatalogueSmooth.h"
#include "CatalogueVertexList.h"

namespace catalogue {

namespace {

// The last part ends at the top right corner; the path's closing draws the right side of
// the bowl back down to the start.
constexpr TMSeg Weinglas[] = {
    MC(1, 0.384, 0.959, 0.451, 0.877, 0.509),
    MC(0.795, 0.567, 0.692, 0.602, 0.568, 0.612),
    ML(0.568, 0.616),
    MC(0.565, 0.692, 0.605, 0.759, 0.688, 0.817),
    MC(0.771, 0.875, 0.875, 0.91, 1, 0.921),
    ML(1, 1),
    ML(0, 1),
    ML(0, 0.921),
    MC(0.124, 0.91, 0.227, 0.875, 0.31, 0.817),
    MC(0.393, 0.759, 0.433, 0.692, 0.43, 0.616),
    ML(0.43, 0.612),
    MC(0.306, 0.602, 0.204, 0.567, 0.122, 0.509),
    MC(0.041, 0.451, 0, 0.384, 0, 0.308),
    ML(0, 0),
    ML(1, 0),
};

constexpr TMSeg Spielfigur[] = {
    ML(0, 1),
    ML(0.305, 0.387),
    MC(0.214, 0.371, 0.14, 0.347, 0.084, 0.313),
    MC(0.028, 0.279, 0, 0.242, 0, 0.202),
    MC(0, 0.146, 0.049, 0.099, 0.146, 0.059),
    MC(0.244, 0.02, 0.361, 0, 0.499, 0),
    MC(0.637, 0, 0.755, 0.02, 0.853, 0.059),
    MC(0.951, 0.099, 1, 0.146, 1, 0.202),
    MC(1, 0.242, 0.972, 0.279, 0.915, 0.313),
    MC(0.858, 0.347, 0.784, 0.371, 0.692, 0.387),
    ML(1, 1),
};

// The four cubic parts shape the nose.
constexpr TMSeg Flugzeug1R[] = {
    ML(0, 0.35),
    ML(0.075, 0.35),
    ML(0.147, 0.458),
    ML(0.536, 0.446),
    ML(0.351, 0),
    ML(0.452, 0),
    ML(0.737, 0.437),
    ML(0.803, 0.436),
    MC(0.842, 0.437, 0.877, 0.441, 0.908, 0.451),
    ML(0.952, 0.466),
    MC(0.984, 0.476, 1, 0.488, 1, 0.499),
    MC(1, 0.512, 0.984, 0.524, 0.952, 0.534),
    ML(0.908, 0.549),
    MC(0.877, 0.559, 0.841, 0.564, 0.801, 0.564),
    ML(0.737, 0.562),
    ML(0.452, 1),
    ML(0.351, 1),
    ML(0.536, 0.554),
    ML(0.147, 0.542),
    ML(0.075, 0.65),
    ML(0, 0.65),
    ML(0.067, 0.5),
};

// Saw teeth along straight parts; the few cubic parts round the blade's lower corners and
// the widest teeth.
constexpr TMSeg Lindenblatt[] = {
    MC(0.997, 0.63, 0.969, 0.657, 0.916, 0.704),
    ML(0.957, 0.716),
    ML(0.847, 0.775),
    ML(0.875, 0.792),
    ML(0.748, 0.833),
    MC(0.749, 0.833, 0.756, 0.839, 0.767, 0.851),
    ML(0.554, 0.851),
    ML(0.554, 1),
    ML(0.445, 1),
    ML(0.445, 0.851),
    ML(0.232, 0.851),
    MC(0.235, 0.845, 0.241, 0.84, 0.251, 0.833),
    ML(0.123, 0.792),
    ML(0.152, 0.775),
    ML(0.042, 0.716),
    ML(0.083, 0.704),
    MC(0.056, 0.681, 0.028, 0.654, 0, 0.624),
    ML(0.046, 0.62),
    MC(0.015, 0.56, 0, 0.526, 0.001, 0.519),
    ML(0.048, 0.523),
    ML(0.041, 0.405),
    ML(0.085, 0.413),
    ML(0.117, 0.29),
    ML(0.156, 0.301),
    ML(0.223, 0.181),
    ML(0.255, 0.196),
    ML(0.358, 0.088),
    ML(0.381, 0.105),
    ML(0.499, 0),
    ML(0.617, 0.105),
    ML(0.64, 0.088),
    ML(0.744, 0.196),
    ML(0.776, 0.181),
    ML(0.843, 0.301),
    ML(0.882, 0.29),
    ML(0.913, 0.413),
    ML(0.958, 0.405),
    ML(0.951, 0.523),
    ML(0.997, 0.519),
    MC(0.998, 0.526, 0.983, 0.56, 0.952, 0.62),
    ML(1, 0.624),
};

// From the outer side of the little finger clockwise round the palm, thumb and fingers. The
// forks between the fingers and the finger tips' outer ends are sharp; the straight parts
// are the left edge of the middle finger (30) and the step at the little finger (45). The
// heel, the thumb's end and the index finger each take one point more than the ones named,
// where the curve needs it.
constexpr TKnot Hand[] = {
    Curve(0.993, 0.345),
    Curve(0.921, 0.519),
    Curve(0.882, 0.581),
    Curve(0.855, 0.649),
    Curve(0.838, 0.765),
    Curve(0.733, 0.934),
    Curve(0.64, 0.984),
    Curve(0.542, 1),
    Curve(0.361, 0.951),
    Curve(0.267, 0.861),
    Curve(0.176, 0.763),
    Curve(0.15, 0.731),
    Curve(0.086, 0.676),
    Curve(0.025, 0.62),
    Curve(0, 0.552),
    Curve(0.056, 0.501),
    Curve(0.15, 0.538),
    Curve(0.221, 0.607),
    CurveToCorner(0.265, 0.644),
    Curve(0.316, 0.593),
    Curve(0.332, 0.519),
    Curve(0.274, 0.323),
    Curve(0.24, 0.22),
    Curve(0.215, 0.13),
    Curve(0.23, 0.084),
    Curve(0.273, 0.064),
    Curve(0.373, 0.196),
    Curve(0.441, 0.371),
    CurveToCorner(0.456, 0.396),
    CurveToCorner(0.472, 0.362),
    LineToCorner(0.472, 0.136),
    Curve(0.533, 0),
    Curve(0.591, 0.041),
    Curve(0.597, 0.116),
    Curve(0.603, 0.243),
    Curve(0.609, 0.37),
    CurveToCorner(0.628, 0.421),
    Curve(0.65, 0.386),
    Curve(0.698, 0.234),
    Curve(0.744, 0.103),
    Curve(0.789, 0.084),
    Curve(0.83, 0.102),
    Curve(0.848, 0.143),
    Curve(0.808, 0.315),
    CurveToCorner(0.762, 0.486),
    LineToCorner(0.766, 0.487),
    Curve(0.854, 0.369),
    Curve(0.941, 0.263),
    Curve(1, 0.311),
};

TMilliPath BlitzR()
{
    return VertexPath({{1, 0.017},
                       {0.562, 0.277},
                       {0.869, 0.318},
                       {0.38, 0.608},
                       {0.575, 0.655},
                       {0.001, 1},
                       {0.195, 0.741},
                       {0, 0.694},
                       {0.278, 0.447},
                       {0.007, 0.41},
                       {0.481, 0}});
}

void BuildWeinglas(TGPExtPolygon &Outline)
{
    TFixedOutline entry{esfWeinglas, {}, {}};
    entry.Inner = XYWH(0.099f, 0, 0.802f, 0.512f);
    ApplyMilliPath(Outline, MilliPath({1, 0.308}, Weinglas), entry);
}

void BuildHand(TGPExtPolygon &Outline)
{
    TFixedOutline entry{esfHand, {}, {}};
    entry.Inner = XYWH(0.33f, 0.483f, 0.473f, 0.434f);
    ApplyMilliPath(Outline, SmoothPath(Hand), entry);
}

void BuildSpielfigur(TGPExtPolygon &Outline)
{
    TFixedOutline entry{esfSpielfigur, {}, {}};
    entry.Inner = XYWH(0.299f, 0.018f, 0.402f, 0.982f);
    ApplyMilliPath(Outline, MilliPath({1, 1}, Spielfigur), entry);
}

void BuildBlitzR(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, BlitzR(), TFixedOutline{esfBlitzR, {}, {}});
}

void BuildBlitzL(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, Mapped(BlitzR(), MirrorX), TFixedOutline{esfBlitzL, {}, {}});
}

void BuildCoktailglas(TGPExtPolygon &Outline)
{
    TFixedOutline entry{esfCoktailglas, {}, {}};
    entry.Inner = XYWH(0.099f, 0, 0.802f, 0.2f);
    ApplyMilliPath(Outline,
                   VertexPath({{1, 0.035},
                               {0.577, 0.417},
                               {0.577, 0.826},
                               {0.877, 0.961},
                               {0.867, 1},
                               {0.141, 1},
                               {0.131, 0.961},
                               {0.422, 0.83},
                               {0.422, 0.417},
                               {0, 0.035},
                               {0.016, 0},
                               {0.983, 0}}),
                   entry);
}

// Trunk first, then the left flank up to the tip and the right flank down.
void BuildTannenbaum(TGPExtPolygon &Outline)
{
    TFixedOutline entry{esfTannenbaum, {}, {}};
    entry.Inner = XYWH(0.33f, 0.232f, 0.34f, 0.608f);
    ApplyMilliPath(Outline,
                   VertexPath({{0.58, 0.831},  {0.58, 1},      {0.433, 1},     {0.433, 0.831}, {0, 0.831},
                               {0.191, 0.662}, {0.081, 0.662}, {0.272, 0.493}, {0.162, 0.493}, {0.354, 0.325},
                               {0.251, 0.325}, {0.433, 0.156}, {0.34, 0.156},  {0.499, 0},     {0.659, 0.156},
                               {0.564, 0.156}, {0.748, 0.325}, {0.645, 0.325}, {0.837, 0.493}, {0.727, 0.493},
                               {0.918, 0.662}, {0.808, 0.662}, {1, 0.831}}),
                   entry);
}

void BuildLindenblatt(TGPExtPolygon &Outline)
{
    TFixedOutline entry{esfLindenblatt, {}, {}};
    entry.Inner = XYWH(0.161f, 0.236f, 0.678f, 0.573f);
    ApplyMilliPath(Outline, MilliPath({1, 0.624}, Lindenblatt), entry);
}

void BuildFlugzeug1R(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, MilliPath({0.067, 0.5}, Flugzeug1R), TFixedOutline{esfFlugzeug1R, {}, {}});
}

void BuildFlugzeug1L(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, Mapped(MilliPath({0.067, 0.5}, Flugzeug1R), MirrorX),
                   TFixedOutline{esfFlugzeug1L, {}, {}});
}

} // namespace

void RegisterGlassAndPlaneOutlines()
{
    TGPExtPolygon::SetOutlineBuilder(esfWeinglas, BuildWeinglas);
    TGPExtPolygon::SetOutlineBuilder(esfHand, BuildHand);
    TGPExtPolygon::SetOutlineBuilder(esfSpielfigur, BuildSpielfigur);
    TGPExtPolygon::SetOutlineBuilder(esfBlitzR, BuildBlitzR);
    TGPExtPolygon::SetOutlineBuilder(esfBlitzL, BuildBlitzL);
    TGPExtPolygon::SetOutlineBuilder(esfCoktailglas, BuildCoktailglas);
    TGPExtPolygon::SetOutlineBuilder(esfTannenbaum, BuildTannenbaum);
    TGPExtPolygon::SetOutlineBuilder(esfLindenblatt, BuildLindenblatt);
    TGPExtPolygon::SetOutlineBuilder(esfFlugzeug1R, BuildFlugzeug1R);
    TGPExtPolygon::SetOutlineBuilder(esfFlugzeug1L, BuildFlugzeug1L);
}

} // namespace catalogue
