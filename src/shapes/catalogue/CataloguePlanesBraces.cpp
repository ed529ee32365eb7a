// The airliners, the lozenge, the heavy curly braces, the two sets of four arrows and the
// heart. The left-facing airliner and the right, down and left arrows are reflections of
// the right-facing airliner and the upward arrows, made on the thousandths grid with the
// part order kept; each keeps its own text rectangle.

#include "CatalogueMilli.h"
#include "CatalogueVertexList.h"

namespace catalogue {

namespace {

// From the trailing edge of the lower wing, clockwise: rear fuselage, lower tailplane, tail
// end, upper tailplane, upper wing with its two engine pods, nose, lower wing with its pods.
// The control points were fitted so that the two wings and tailplanes, drawn through their
// own points, mirror each other; each engine pod's corners are one rounded corner split at
// its named point.
constexpr TMSeg Flugzeug2R[] = {
    ML(0.467, 0.593),
    MC(0.468, 0.59, 0.468, 0.587, 0.469, 0.584),
    MC(0.469, 0.582, 0.47, 0.579, 0.47, 0.577),
    MC(0.44, 0.57, 0.41, 0.548, 0.376, 0.545),
    MC(0.308, 0.538, 0.239, 0.534, 0.171, 0.529),
    ML(0.078, 0.667),
    ML(0, 0.68),
    ML(0.055, 0.512),
    MC(0.046, 0.51, 0.037, 0.51, 0.029, 0.507),
    MC(0.023, 0.505, 0.018, 0.502, 0.018, 0.5),
    MC(0.018, 0.498, 0.023, 0.495, 0.029, 0.493),
    MC(0.037, 0.49, 0.046, 0.49, 0.055, 0.488),
    ML(0, 0.319),
    ML(0.078, 0.333),
    ML(0.171, 0.471),
    MC(0.239, 0.466, 0.326, 0.463, 0.376, 0.455),
    MC(0.426, 0.447, 0.439, 0.432, 0.47, 0.421),
    MC(0.469, 0.416, 0.468, 0.411, 0.467, 0.406),
    ML(0.451, 0.317),
    ML(0.325, 0),
    MC(0.347, 0.003, 0.373, 0.002, 0.39, 0.008),
    MC(0.407, 0.014, 0.416, 0.026, 0.425, 0.039),
    ML(0.482, 0.12),
    ML(0.557, 0.125),
    MC(0.563, 0.125, 0.569, 0.126, 0.573, 0.129),
    MC(0.577, 0.131, 0.578, 0.136, 0.578, 0.139),
    ML(0.578, 0.153),
    MC(0.578, 0.158, 0.57, 0.164, 0.559, 0.167),
    MC(0.557, 0.168, 0.557, 0.167, 0.556, 0.167),
    ML(0.519, 0.175),
    ML(0.583, 0.26),
    ML(0.658, 0.264),
    MC(0.664, 0.264, 0.67, 0.266, 0.674, 0.269),
    MC(0.677, 0.271, 0.679, 0.275, 0.679, 0.278),
    ML(0.679, 0.292),
    MC(0.679, 0.298, 0.67, 0.304, 0.659, 0.306),
    MC(0.658, 0.306, 0.659, 0.307, 0.658, 0.307),
    ML(0.619, 0.313),
    ML(0.717, 0.447),
    MC(0.786, 0.453, 0.877, 0.457, 0.924, 0.466),
    MC(0.971, 0.475, 1, 0.489, 1, 0.5),
    MC(1, 0.511, 0.972, 0.525, 0.925, 0.534),
    MC(0.878, 0.543, 0.786, 0.546, 0.717, 0.552),
    ML(0.619, 0.686),
    ML(0.658, 0.693),
    MC(0.665, 0.694, 0.671, 0.696, 0.675, 0.699),
    MC(0.678, 0.702, 0.679, 0.706, 0.679, 0.709),
    ML(0.679, 0.721),
    MC(0.679, 0.725, 0.678, 0.729, 0.674, 0.732),
    MC(0.67, 0.735, 0.664, 0.736, 0.658, 0.736),
    ML(0.583, 0.739),
    ML(0.519, 0.825),
    ML(0.556, 0.832),
    MC(0.557, 0.832, 0.557, 0.832, 0.559, 0.833),
    MC(0.57, 0.837, 0.578, 0.842, 0.578, 0.847),
    ML(0.578, 0.86),
    MC(0.578, 0.864, 0.577, 0.868, 0.573, 0.871),
    MC(0.569, 0.874, 0.563, 0.875, 0.556, 0.875),
    ML(0.482, 0.879),
    ML(0.425, 0.96),
    MC(0.416, 0.973, 0.405, 0.987, 0.39, 0.992),
    MC(0.369, 0.999, 0.347, 0.997, 0.325, 1),
    ML(0.451, 0.683),
};

// Clockwise from the left end of the top tip, the start point BuildKaro passes in. Each tip is cut
// flat, 0.03 wide (x from 0.485 to 0.515 at the top), and each side is two cubics bending inwards:
// the upper right one passes through (0.688, 0.312), nearer the centre than the straight line
// between its ends. The last cubic ends on the start point, so a change to either must be made to
// both.
constexpr TMSeg Karo[] = {
    ML(0.515, 0), MC(0.541, 0.119, 0.598, 0.223, 0.688, 0.312), MC(0.777, 0.402, 0.881, 0.459, 1, 0.485),
    ML(1, 0.515), MC(0.882, 0.541, 0.778, 0.598, 0.688, 0.688), MC(0.599, 0.778, 0.541, 0.882, 0.515, 1),
    ML(0.485, 1), MC(0.459, 0.882, 0.402, 0.779, 0.312, 0.689), MC(0.222, 0.6, 0.118, 0.541, 0, 0.515),
    ML(0, 0.485), MC(0.118, 0.459, 0.222, 0.402, 0.312, 0.312), MC(0.402, 0.222, 0.459, 0.118, 0.485, 0),
};

// From the point, clockwise: up the outer contour, along the upper arm, in along the inner
// contour to the inner point and out to the lower arm, back along the outer contour. The
// lower half's control points follow the upper half mirrored.
constexpr TMSeg GeschwKlammerL[] = {
    ML(0, 0.49),
    MC(0.067, 0.474, 0.159, 0.476, 0.202, 0.442),
    MC(0.245, 0.408, 0.259, 0.341, 0.259, 0.286),
    ML(0.259, 0.201),
    MC(0.259, 0.143, 0.273, 0.071, 0.315, 0.037),
    MC(0.357, 0.003, 0.444, 0, 0.51, 0),
    ML(0.553, 0),
    ML(0.999, 0),
    ML(0.999, 0.029),
    MC(0.935, 0.037, 0.848, 0.029, 0.808, 0.054),
    MC(0.768, 0.079, 0.76, 0.136, 0.76, 0.181),
    ML(0.76, 0.288),
    MC(0.76, 0.345, 0.747, 0.413, 0.704, 0.448),
    MC(0.661, 0.483, 0.571, 0.483, 0.504, 0.5),
    MC(0.571, 0.517, 0.661, 0.517, 0.705, 0.552),
    MC(0.752, 0.589, 0.76, 0.654, 0.76, 0.711),
    ML(0.76, 0.818),
    MC(0.76, 0.863, 0.766, 0.921, 0.809, 0.945),
    MC(0.866, 0.976, 0.937, 0.962, 0.999, 0.97),
    ML(1, 1),
    ML(0.553, 1),
    MC(0.543, 1, 0.531, 0.999, 0.522, 0.999),
    MC(0.514, 0.999, 0.537, 0.999, 0.502, 0.999),
    MC(0.439, 0.999, 0.365, 1, 0.314, 0.961),
    MC(0.267, 0.923, 0.259, 0.856, 0.259, 0.799),
    ML(0.259, 0.713),
    MC(0.259, 0.657, 0.249, 0.592, 0.202, 0.557),
    MC(0.159, 0.523, 0.067, 0.525, 0.001, 0.509),
};

// Drawn through its own points; the upper half's control points follow the opening brace
// mirrored, the lower half's the upper half mirrored.
constexpr TMSeg GeschwKlammerR[] = {
    MC(0.934, 0.528, 0.856, 0.514, 0.798, 0.557),
    MC(0.751, 0.592, 0.742, 0.657, 0.742, 0.713),
    ML(0.742, 0.84),
    MC(0.742, 0.886, 0.723, 0.937, 0.683, 0.963),
    MC(0.627, 1, 0.554, 1, 0.488, 0.999),
    MC(0.454, 0.999, 0.488, 0.999, 0.481, 0.999),
    MC(0.474, 0.999, 0.458, 1, 0.447, 1),
    ML(0, 1),
    ML(0, 0.97),
    MC(0.063, 0.962, 0.13, 0.972, 0.189, 0.945),
    MC(0.223, 0.929, 0.234, 0.887, 0.237, 0.852),
    MC(0.237, 0.847, 0.237, 0.841, 0.238, 0.836),
    MC(0.239, 0.83, 0.239, 0.824, 0.239, 0.818),
    ML(0.239, 0.711),
    MC(0.239, 0.654, 0.247, 0.589, 0.295, 0.552),
    MC(0.352, 0.507, 0.429, 0.518, 0.496, 0.5),
    MC(0.429, 0.482, 0.351, 0.492, 0.295, 0.448),
    MC(0.248, 0.411, 0.239, 0.344, 0.239, 0.288),
    ML(0.239, 0.181),
    MC(0.239, 0.176, 0.239, 0.169, 0.238, 0.163),
    MC(0.237, 0.154, 0.238, 0.146, 0.237, 0.137),
    MC(0.234, 0.106, 0.218, 0.067, 0.187, 0.054),
    MC(0.13, 0.03, 0.061, 0.039, 0, 0.029),
    ML(0, 0),
    ML(0.498, 0),
    MC(0.561, 0, 0.631, 0, 0.684, 0.037),
    MC(0.723, 0.064, 0.742, 0.117, 0.742, 0.157),
    ML(0.742, 0.201),
    ML(0.742, 0.286),
    MC(0.742, 0.341, 0.752, 0.408, 0.799, 0.442),
    MC(0.857, 0.484, 0.934, 0.472, 1, 0.49),
    ML(1, 0.509),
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

// From the left end of the tip, which is flat and 0.015 wide (x from 0.492 to 0.507), down the
// left flank, round the shaft and back up the right flank. The halves differ by a thousandth in
// places, such as the shaft's sides at 0.186 and 0.813, so the right one cannot be derived by
// mirroring the left without moving points.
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

// Twelve cubics from the notch at (0.499, 0.193): over the right lobe, down to the point at
// (0.499, 1), then up the left side and back to the notch. The lobes are not mirror images: the
// right one tops out at y 0, the left one at 0.002.
constexpr TMSeg Herz[] = {
    MC(0.519, 0.13, 0.557, 0.082, 0.611, 0.049),  MC(0.666, 0.016, 0.722, 0, 0.78, 0),
    MC(0.837, 0, 0.888, 0.017, 0.933, 0.051),     MC(0.978, 0.085, 1, 0.138, 1, 0.208),
    MC(1, 0.35, 0.96, 0.478, 0.879, 0.592),       MC(0.799, 0.707, 0.672, 0.842, 0.499, 1),
    MC(0.325, 0.842, 0.199, 0.706, 0.119, 0.59),  MC(0.04, 0.474, 0, 0.346, 0, 0.208),
    MC(0, 0.139, 0.022, 0.087, 0.067, 0.054),     MC(0.112, 0.02, 0.163, 0.002, 0.221, 0.002),
    MC(0.279, 0.001, 0.335, 0.017, 0.389, 0.049), MC(0.443, 0.082, 0.48, 0.13, 0.499, 0.193),
};

// Mirrored about the diagonal through the top right and bottom left corners.
TMPt AntiDiagonal(const TMPt &P)
{
    // Both coordinates trade places and are flipped, so the upward arrow's tip at (0.5, 0) lands
    // on (1, 0.5) and points right. This is a reflection, not a quarter turn, so with the part
    // order kept the anticlockwise outline comes out clockwise.
    return {P.Y.Flipped(), P.X.Flipped()};
}

// The identity map lets the upward arrows go through ApplyArrow like their reflections, since that
// function calls for a map in every case.
TMPt Same(const TMPt &P)
{
    return P;
}

// Carries only the form and the text rectangle; the geometry travels beside it as the path
// argument of ApplyMilliPath. Callers that give no rectangle, here the two airliners, pass on a
// value-initialised TInner.
TFixedOutline Entry(TGPExtShapeForm Form, TInner Inner = {})
{
    TFixedOutline entry{Form, {}, {}};
    // Assigned by name, so this does not depend on where Inner stands among the members of
    // TFixedOutline.
    entry.Inner = Inner;
    return entry;
}

void BuildFlugzeug2R(TGPExtPolygon &Outline)
{
    // The start point repeats the end of the table's last part, (0.451, 0.683), where the lower
    // wing's leading edge meets the fuselage. The other paths here are closed in the same way.
    ApplyMilliPath(Outline, MilliPath({0.451, 0.683}, Flugzeug2R), Entry(esfFlugzeug2R));
}

void BuildFlugzeug2L(TGPExtPolygon &Outline)
{
    // Reads the same table as the right-facing airliner, so an edit there changes both. The nose
    // at (1, 0.5) lands on (0, 0.5).
    ApplyMilliPath(Outline, Mapped(MilliPath({0.451, 0.683}, Flugzeug2R), MirrorX), Entry(esfFlugzeug2L));
}

void BuildKaro(TGPExtPolygon &Outline)
{
    // The rectangle is given as left, top, width and height: it runs from 0.193 to 0.806 across
    // and from 0.377 to 0.622 down, a band through the middle.
    ApplyMilliPath(Outline, MilliPath({0.485, 0}, Karo),
                   Entry(esfKaro, XYWH(0.193f, 0.377f, 0.613f, 0.245f)));
}

void BuildGeschwKlammerL(TGPExtPolygon &Outline)
{
    // The text takes the full height and starts at 0.257, just outside the brace's outer edge at x
    // 0.259.
    ApplyMilliPath(Outline, MilliPath({0.001, 0.509}, GeschwKlammerL),
                   Entry(esfGeschwKlammerL, XYWH(0.257f, 0, 0.308f, 1)));
}

void BuildGeschwKlammerR(TGPExtPolygon &Outline)
{
    // Here the text rectangle ends at the outer edge instead: 0.458 + 0.284 = 0.742, the x of the
    // brace's straight outer parts.
    ApplyMilliPath(Outline, MilliPath({1, 0.509}, GeschwKlammerR),
                   Entry(esfGeschwKlammerR, XYWH(0.458f, 0, 0.284f, 1)));
}

// Shared by all eight arrows. Map acts on the path alone, while Inner is passed through unchanged,
// so it must already be given for the arrow's final direction.
void ApplyArrow(TGPExtPolygon &Outline, const TMilliPath &Up, TMPt (*Map)(const TMPt &), TGPExtShapeForm Form,
                TInner Inner)
{
    ApplyMilliPath(Outline, Mapped(Up, Map), Entry(Form, Inner));
}

TMilliPath RunderUp()
{
    // Starts at the left corner between shaft and head. The shaft widens slightly towards its
    // rounded end, from 0.276 here (0.362 to 0.638) to 0.286 (0.357 to 0.643).
    return MilliPath({0.362, 0.364}, RunderPfeilO);
}

TMilliPath GedellterUp()
{
    // Returned by value like RunderUp, so each builder maps a path of its own and no arrow can
    // alter another's.
    return MilliPath({0.492, 0}, GedellterPfeilO);
}

void BuildRunderPfeilO(TGPExtPolygon &Outline)
{
    ApplyArrow(Outline, RunderUp(), Same, esfRunderPfeilO, XYWH(0.363f, 0.08f, 0.275f, 0.844f));
}

void BuildRunderPfeilR(TGPExtPolygon &Outline)
{
    // The rectangle is not the upward arrow's put through the map: that would run from 0.363 to
    // 0.638 in height, while this one runs from 0.356 to 0.645. Changing one arrow's rectangle
    // therefore leaves the others as they are.
    ApplyArrow(Outline, RunderUp(), AntiDiagonal, esfRunderPfeilR, XYWH(0.057f, 0.356f, 0.86f, 0.289f));
}

void BuildRunderPfeilU(TGPExtPolygon &Outline)
{
    // Top and bottom are exchanged, which moves the tip from (0.5, 0) to (0.5, 1).
    ApplyArrow(Outline, RunderUp(), MirrorY, esfRunderPfeilU, XYWH(0.359f, 0.058f, 0.279f, 0.871f));
}

void BuildRunderPfeilL(TGPExtPolygon &Outline)
{
    // Swapping x and y without flipping either sends the tip from (0.5, 0) to (0, 0.5), hence the
    // left arrow.
    ApplyArrow(Outline, RunderUp(), SwapXY, esfRunderPfeilL, XYWH(0.073f, 0.356f, 0.869f, 0.289f));
}

void BuildGedellterPfeilO(TGPExtPolygon &Outline)
{
    // The rectangle starts at 0.408, above the shoulders at y 0.512, so the text reaches from the
    // shaft into the head.
    ApplyArrow(Outline, GedellterUp(), Same, esfGedellterPfeilO, XYWH(0.184f, 0.408f, 0.632f, 0.592f));
}

void BuildGedellterPfeilR(TGPExtPolygon &Outline)
{
    // The shaft now begins at the left edge and so does the text; the rectangle ends at 0.6, past
    // the shoulders, which the map puts at x 1 - 0.512 = 0.488.
    ApplyArrow(Outline, GedellterUp(), AntiDiagonal, esfGedellterPfeilR, XYWH(0, 0.18f, 0.6f, 0.639f));
}

void BuildGedellterPfeilU(TGPExtPolygon &Outline)
{
    ApplyArrow(Outline, GedellterUp(), MirrorY, esfGedellterPfeilU, XYWH(0.183f, 0, 0.636f, 0.617f));
}

void BuildGedellterPfeilL(TGPExtPolygon &Outline)
{
    // The shaft runs to the right edge here, and the rectangle with it: 0.395 + 0.605 = 1.
    ApplyArrow(Outline, GedellterUp(), SwapXY, esfGedellterPfeilL, XYWH(0.395f, 0.18f, 0.605f, 0.641f));
}

void BuildHerz(TGPExtPolygon &Outline)
{
    // The text rectangle covers 0.061 to 0.939 across and 0.172 to 0.613 down, the broad part of
    // the heart, and leaves out the taper to the point.
    ApplyMilliPath(Outline, MilliPath({0.499, 0.193}, Herz),
                   Entry(esfHerz, XYWH(0.061f, 0.172f, 0.878f, 0.441f)));
}

} // namespace

// Hands over function pointers only; a path is put together when its builder runs. Each form is
// written twice, here as the key and again in the builder's Entry, and the two must agree when a
// shape is added or renamed.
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
