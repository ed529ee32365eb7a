// The airliners, the lozenge, the heavy curly braces, the two sets of four arrows and the
// heart. The left-facing airliner and the right, down and left arrows are reflections of
// the right-facing airliner and the upward arrows, made on the thousandths grid with the
// part order kept; each keeps its own text rectangle.

#include "CatalogueSmooth.h"
#include "CatalogueVertexList.h"

namespace catalogue {

namespace {

// From the trailing edge of the lower wing, clockwise: rear fuselage, lower tailplane, tail
// end, upper tailplane, upper wing with its two engine pods, nose, lower wing with its pods.
constexpr TKnot Flugzeug2R[] = {
    LineToCorner(0.467, 0.593), Curve(0.469, 0.584),        Curve(0.47, 0.577),         Curve(0.376, 0.545),
    CurveToCorner(0.171, 0.529), LineToCorner(0.078, 0.667), LineToCorner(0, 0.68),     LineToCorner(0.055, 0.512),
    Curve(0.029, 0.507),        Curve(0.018, 0.5),          Curve(0.029, 0.493),        CurveToCorner(0.055, 0.488),
    LineToCorner(0, 0.319),     LineToCorner(0.078, 0.333), LineToCorner(0.171, 0.471), Curve(0.376, 0.455),
    Curve(0.47, 0.421),         CurveToCorner(0.467, 0.406), LineToCorner(0.451, 0.317), LineToCorner(0.325, 0),
    Curve(0.39, 0.008),         Curve(0.425, 0.039),        LineToCorner(0.482, 0.12),  Line(0.557, 0.125),
    Curve(0.573, 0.129),        Curve(0.578, 0.139),        Line(0.578, 0.153),         Curve(0.559, 0.167),
    Curve(0.556, 0.167),        LineToCorner(0.519, 0.175), LineToCorner(0.583, 0.26),  Line(0.658, 0.264),
    Curve(0.674, 0.269),        Curve(0.679, 0.278),        Line(0.679, 0.292),         Curve(0.659, 0.306),
    Curve(0.658, 0.307),        LineToCorner(0.619, 0.313), LineToCorner(0.717, 0.447), Curve(0.924, 0.466),
    Curve(1, 0.5),              Curve(0.925, 0.534),        CurveToCorner(0.717, 0.552), LineToCorner(0.619, 0.686),
    Line(0.658, 0.693),         Curve(0.675, 0.699),        Curve(0.679, 0.709),        Line(0.679, 0.721),
    Curve(0.674, 0.732),        Curve(0.658, 0.736),        LineToCorner(0.583, 0.739), LineToCorner(0.519, 0.825),
    Line(0.556, 0.832),         Curve(0.559, 0.833),        Curve(0.578, 0.847),        Line(0.578, 0.86),
    Curve(0.573, 0.871),        Curve(0.556, 0.875),        LineToCorner(0.482, 0.879), Line(0.425, 0.96),
    Curve(0.39, 0.992),         CurveToCorner(0.325, 1),    LineToCorner(0.451, 0.683),
};

constexpr TMSeg Karo[] = {
    ML(0.515, 0),
    MC(0.541, 0.119, 0.598, 0.223, 0.688, 0.312),
    MC(0.777, 0.402, 0.881, 0.459, 1, 0.485),
    ML(1, 0.515),
    MC(0.882, 0.541, 0.778, 0.598, 0.688, 0.688),
    MC(0.599, 0.778, 0.541, 0.882, 0.515, 1),
    ML(0.485, 1),
    MC(0.459, 0.882, 0.402, 0.779, 0.312, 0.689),
    MC(0.222, 0.6, 0.118, 0.541, 0, 0.515),
    ML(0, 0.485),
    MC(0.118, 0.459, 0.222, 0.402, 0.312, 0.312),
    MC(0.402, 0.222, 0.459, 0.118, 0.485, 0),
};

// From the point, clockwise: up the outer contour, along the upper arm, in along the inner
// contour to the inner point and out to the lower arm, back along the outer contour.
constexpr TKnot GeschwKlammerL[] = {
    LineToCorner(0, 0.49),   Curve(0.202, 0.442),     Curve(0.259, 0.286),       Line(0.259, 0.201),
    Curve(0.315, 0.037),     Curve(0.51, 0),          Line(0.553, 0),            LineToCorner(0.999, 0),
    LineToCorner(0.999, 0.029), Curve(0.808, 0.054),  Curve(0.76, 0.181),        Line(0.76, 0.288),
    Curve(0.704, 0.448),     CurveToCorner(0.504, 0.5), Curve(0.705, 0.552),     Curve(0.76, 0.711),
    Line(0.76, 0.818),       Curve(0.809, 0.945),     CurveToCorner(0.999, 0.97), LineToCorner(1, 1),
    Line(0.553, 1),          Curve(0.522, 0.999),     Curve(0.502, 0.999),       Curve(0.314, 0.961),
    Curve(0.259, 0.799),     Line(0.259, 0.713),      Curve(0.202, 0.557),       CurveToCorner(0.001, 0.509),
};

constexpr TKnot GeschwKlammerR[] = {
    Curve(0.798, 0.557),     Curve(0.742, 0.713),     Line(0.742, 0.84),         Curve(0.683, 0.963),
    Curve(0.488, 0.999),     Curve(0.481, 0.999),     Curve(0.447, 1),           LineToCorner(0, 1),
    LineToCorner(0, 0.97),   Curve(0.189, 0.945),     Curve(0.237, 0.852),       Curve(0.238, 0.836),
    Curve(0.239, 0.818),     Line(0.239, 0.711),      Curve(0.295, 0.552),       CurveToCorner(0.496, 0.5),
    Curve(0.295, 0.448),     Curve(0.239, 0.288),     Line(0.239, 0.181),        Curve(0.238, 0.163),
    Curve(0.237, 0.137),     Curve(0.187, 0.054),     CurveToCorner(0, 0.029),   LineToCorner(0, 0),
    Line(0.498, 0),          Curve(0.684, 0.037),     Curve(0.742, 0.157),       Line(0.742, 0.201),
    Line(0.742, 0.286),      Curve(0.799, 0.442),     CurveToCorner(1, 0.49),    LineToCorner(1, 0.509),
};

// Upward arrows, anticlockwise.
constexpr TMSeg RunderPfeilO[] = {
    ML(0.357, 0.877),
    ML(0.357, 0.88),
    MC(0.357, 0.919, 0.369, 0.949, 0.393, 0.969),
    MC(0.418, 0.99, 0.453, 1, 0.5, 1),
    MC(0.546, 1, 0.582, 0.99, 0.606, 0.969),
    MC(0.631, 0.949, 0.643, 0.919, 0.643, 0.88),
    ML(0.643, 0.877),
    ML(0.638, 0.364),
    ML(0.739, 0.444),
    MC(0.757, 0.457, 0.776, 0.468, 0.796, 0.475),
    MC(0.816, 0.483, 0.835, 0.486, 0.854, 0.486),
    MC(0.891, 0.486, 0.925, 0.475, 0.955, 0.453),
    MC(0.985, 0.431, 1, 0.406, 1, 0.379),
    MC(1, 0.361, 0.995, 0.346, 0.985, 0.332),
    MC(0.975, 0.319, 0.957, 0.304, 0.933, 0.288),
    ML(0.5, 0),
    ML(0.065, 0.288),
    MC(0.041, 0.303, 0.025, 0.318, 0.015, 0.332),
    MC(0.005, 0.345, 0, 0.361, 0, 0.379),
    MC(0, 0.406, 0.015, 0.431, 0.045, 0.453),
    MC(0.075, 0.475, 0.109, 0.486, 0.146, 0.486),
    MC(0.165, 0.486, 0.184, 0.483, 0.203, 0.475),
    MC(0.223, 0.468, 0.242, 0.458, 0.259, 0.444),
    ML(0.362, 0.364),
};

constexpr TMSeg GedellterPfeilO[] = {
    MC(0.476, 0.107, 0.425, 0.204, 0.339, 0.292),
    MC(0.252, 0.38, 0.14, 0.45, 0, 0.502),
    ML(0, 0.512),
    ML(0.186, 0.512),
    ML(0.186, 1),
    ML(0.813, 1),
    ML(0.813, 0.512),
    ML(1, 0.512),
    ML(1, 0.502),
    MC(0.86, 0.45, 0.747, 0.38, 0.661, 0.292),
    MC(0.574, 0.204, 0.523, 0.106, 0.507, 0),
    ML(0.492, 0),
};

constexpr TMSeg Herz[] = {
    MC(0.519, 0.13, 0.557, 0.082, 0.611, 0.049), MC(0.666, 0.016, 0.722, 0, 0.78, 0),
    MC(0.837, 0, 0.888, 0.017, 0.933, 0.051),    MC(0.978, 0.085, 1, 0.138, 1, 0.208),
    MC(1, 0.35, 0.96, 0.478, 0.879, 0.592),      MC(0.799, 0.707, 0.672, 0.842, 0.499, 1),
    MC(0.325, 0.842, 0.199, 0.706, 0.119, 0.59), MC(0.04, 0.474, 0, 0.346, 0, 0.208),
    MC(0, 0.139, 0.022, 0.087, 0.067, 0.054),    MC(0.112, 0.02, 0.163, 0.002, 0.221, 0.002),
    MC(0.279, 0.001, 0.335, 0.017, 0.389, 0.049), MC(0.443, 0.082, 0.48, 0.13, 0.499, 0.193),
};

// Mirrored about the diagonal through the top right and bottom left corners.
TMPt AntiDiagonal(const TMPt &P)
{
    return {P.Y.Flipped(), P.X.Flipped()};
}

TMPt Same(const TMPt &P)
{
    return P;
}

TFixedOutline Entry(TGPExtShapeForm Form, TInner Inner = {})
{
    TFixedOutline entry{Form, {}, {}};
    entry.Inner = Inner;
    return entry;
}

void BuildFlugzeug2R(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, SmoothPath(Flugzeug2R), Entry(esfFlugzeug2R));
}

void BuildFlugzeug2L(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, Mapped(SmoothPath(Flugzeug2R), MirrorX), Entry(esfFlugzeug2L));
}

void BuildKaro(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, MilliPath({0.485, 0}, Karo), Entry(esfKaro, XYWH(0.193f, 0.377f, 0.613f, 0.245f)));
}

void BuildGeschwKlammerL(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, SmoothPath(GeschwKlammerL), Entry(esfGeschwKlammerL, XYWH(0.257f, 0, 0.308f, 1)));
}

void BuildGeschwKlammerR(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, SmoothPath(GeschwKlammerR), Entry(esfGeschwKlammerR, XYWH(0.458f, 0, 0.284f, 1)));
}

void ApplyArrow(TGPExtPolygon &Outline, const TMilliPath &Up, TMPt (*Map)(const TMPt &), TGPExtShapeForm Form,
                TInner Inner)
{
    ApplyMilliPath(Outline, Mapped(Up, Map), Entry(Form, Inner));
}

TMilliPath RunderUp()
{
    return MilliPath({0.362, 0.364}, RunderPfeilO);
}

TMilliPath GedellterUp()
{
    return MilliPath({0.492, 0}, GedellterPfeilO);
}

void BuildRunderPfeilO(TGPExtPolygon &Outline)
{
    ApplyArrow(Outline, RunderUp(), Same, esfRunderPfeilO, XYWH(0.363f, 0.08f, 0.275f, 0.844f));
}

void BuildRunderPfeilR(TGPExtPolygon &Outline)
{
    ApplyArrow(Outline, RunderUp(), AntiDiagonal, esfRunderPfeilR, XYWH(0.057f, 0.356f, 0.86f, 0.289f));
}

void BuildRunderPfeilU(TGPExtPolygon &Outline)
{
    ApplyArrow(Outline, RunderUp(), MirrorY, esfRunderPfeilU, XYWH(0.359f, 0.058f, 0.279f, 0.871f));
}

void BuildRunderPfeilL(TGPExtPolygon &Outline)
{
    ApplyArrow(Outline, RunderUp(), SwapXY, esfRunderPfeilL, XYWH(0.073f, 0.356f, 0.869f, 0.289f));
}

void BuildGedellterPfeilO(TGPExtPolygon &Outline)
{
    ApplyArrow(Outline, GedellterUp(), Same, esfGedellterPfeilO, XYWH(0.184f, 0.408f, 0.632f, 0.592f));
}

void BuildGedellterPfeilR(TGPExtPolygon &Outline)
{
    ApplyArrow(Outline, GedellterUp(), AntiDiagonal, esfGedellterPfeilR, XYWH(0, 0.18f, 0.6f, 0.639f));
}

void BuildGedellterPfeilU(TGPExtPolygon &Outline)
{
    ApplyArrow(Outline, GedellterUp(), MirrorY, esfGedellterPfeilU, XYWH(0.183f, 0, 0.636f, 0.617f));
}

void BuildGedellterPfeilL(TGPExtPolygon &Outline)
{
    ApplyArrow(Outline, GedellterUp(), SwapXY, esfGedellterPfeilL, XYWH(0.395f, 0.18f, 0.605f, 0.641f));
}

void BuildHerz(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, MilliPath({0.499, 0.193}, Herz), Entry(esfHerz, XYWH(0.061f, 0.172f, 0.878f, 0.441f)));
}

} // namespace

void RegisterPlaneBraceOutlines()
{
    TGPExtPolygon::SetOutlineBuilder(esfFlugzeug2R, BuildFlugzeug2R);
    TGPExtPolygon::SetOutlineBuilder(esfFlugzeug2L, BuildFlugzeug2L);
    TGPExtPolygon::SetOutlineBuilder(esfKaro, BuildKaro);
    TGPExtPolygon::SetOutlineBuilder(esfGeschwKlammerL, BuildGeschwKlammerL);
    TGPExtPolygon::SetOutlineBuilder(esfGeschwKlammerR, BuildGeschwKlammerR);
    TGPExtPolygon::SetOutlineBuilder(esfRunderPfeilO, BuildRunderPfeilO);
    TGPExtPolygon::SetOutlineBuilder(esfRunderPfeilR, BuildRunderPfeilR);
    TGPExtPolygon::SetOutlineBuilder(esfRunderPfeilU, BuildRunderPfeilU);
    TGPExtPolygon::SetOutlineBuilder(esfRunderPfeilL, BuildRunderPfeilL);
    TGPExtPolygon::SetOutlineBuilder(esfGedellterPfeilO, BuildGedellterPfeilO);
    TGPExtPolygon::SetOutlineBuilder(esfGedellterPfeilR, BuildGedellterPfeilR);
    TGPExtPolygon::SetOutlineBuilder(esfGedellterPfeilU, BuildGedellterPfeilU);
    TGPExtPolygon::SetOutlineBuilder(esfGedellterPfeilL, BuildGedellterPfeilL);
    TGPExtPolygon::SetOutlineBuilder(esfHerz, BuildHerz);
}

} // namespace catalogue
