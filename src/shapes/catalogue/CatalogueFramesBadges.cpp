// The scalloped frame, the cloud, the badges and the banners. All run clockwise and are
// closed by their own parts. The frame, the waisted badges, the tulip and the wavy banners
// are drawn through their named points; the others are written out.

#include "CatalogueSmooth.h"
#include "CatalogueVertexList.h"

namespace catalogue {

namespace {

// Each side: corner piece, scallop, middle piece, scallop, corner piece. The upper scallop
// of the left side takes two curves, all others three.
constexpr TKnot Rahmen01[] = {
    LineToCorner(0.904, 1),  Curve(0.829, 0.964),     Curve(0.743, 0.954),    CurveToCorner(0.564, 1),
    LineToCorner(0.437, 1),  Curve(0.257, 0.954),     Curve(0.171, 0.964),    CurveToCorner(0.096, 1),
    LineToCorner(0, 1),      LineToCorner(0, 0.887),  Curve(0.055, 0.727),    Curve(0.046, 0.629),
    CurveToCorner(0, 0.537), LineToCorner(0, 0.463),  Curve(0.055, 0.273),    CurveToCorner(0, 0.113),
    LineToCorner(0, 0),      LineToCorner(0.096, 0),  Curve(0.171, 0.036),    Curve(0.257, 0.046),
    CurveToCorner(0.437, 0), LineToCorner(0.564, 0),  Curve(0.743, 0.046),    Curve(0.829, 0.036),
    CurveToCorner(0.904, 0), LineToCorner(1, 0),      LineToCorner(1, 0.113), Curve(0.945, 0.273),
    Curve(0.953, 0.371),     CurveToCorner(1, 0.463), LineToCorner(1, 0.538), Curve(0.954, 0.629),
    Curve(0.945, 0.727),     CurveToCorner(1, 0.887), LineToCorner(1, 1),
};

// Begins at (1, 1), runs left along the flat base and then bulges over the top from left to right.
// Neighbouring bumps meet at an angle, so the handles on either side of a joint such as (0.234,
// 0.335) are not meant to line up. The last curve returns to (1, 1), which is what closes the
// path.
constexpr TMSeg Wolke[] = {
    ML(0, 1),
    MC(0.017, 0.871, 0.047, 0.798, 0.088, 0.781),
    MC(0.092, 0.484, 0.141, 0.335, 0.234, 0.335),
    MC(0.246, 0.335, 0.257, 0.339, 0.267, 0.346),
    MC(0.277, 0.243, 0.298, 0.159, 0.331, 0.095),
    MC(0.362, 0.032, 0.398, 0, 0.437, 0),
    MC(0.492, 0, 0.542, 0.057, 0.587, 0.171),
    MC(0.614, 0.128, 0.644, 0.106, 0.676, 0.106),
    MC(0.757, 0.106, 0.803, 0.229, 0.814, 0.475),
    MC(0.822, 0.468, 0.831, 0.465, 0.842, 0.464),
    MC(0.873, 0.465, 0.898, 0.49, 0.916, 0.541),
    MC(0.934, 0.592, 0.943, 0.66, 0.943, 0.745),
    MC(0.943, 0.768, 0.943, 0.795, 0.941, 0.825),
    MC(0.977, 0.849, 0.996, 0.908, 1, 1),
};

// From the top left corner along the straight top edge, down the right side to the point at
// (0.506, 1) and back up. The right side takes four curves and the left only two, so the sides
// cannot be edited as mirrored pairs.
constexpr TMSeg Abzeichen01[] = {
    ML(0.992, 0),
    MC(1, 0.096, 0.992, 0.195, 0.968, 0.296),
    MC(0.945, 0.397, 0.91, 0.494, 0.864, 0.585),
    MC(0.818, 0.676, 0.764, 0.758, 0.702, 0.831),
    MC(0.64, 0.904, 0.574, 0.96, 0.506, 1),
    MC(0.362, 0.902, 0.24, 0.76, 0.14, 0.576),
    MC(0.039, 0.391, 0, 0.199, 0.022, 0),
};

// From the bottom point up the left side, across the top in two sagging curves and down the right
// side. With handles near y 0.112 and ends near 0, each top curve sinks to about three quarters of
// that, y 0.085, before rising to the middle tip at (0.502, 0.002).
constexpr TMSeg Abzeichen02[] = {
    MC(0.343, 0.914, 0.22, 0.777, 0.132, 0.591),  MC(0.044, 0.404, 0, 0.207, 0, 0),
    MC(0.172, 0.112, 0.339, 0.113, 0.502, 0.002), MC(0.663, 0.112, 0.829, 0.111, 1, 0),
    MC(1, 0.207, 0.959, 0.404, 0.877, 0.589),     MC(0.795, 0.775, 0.67, 0.912, 0.502, 1),
};

// Read row by row: four curves down the right side to (0.5, 1), four up the left side, then four
// along the top edge. That edge hangs down to y 0.125 near the middle and rises again to the
// starting corner at (0.999, 0).
constexpr TMSeg Abzeichen03[] = {
    MC(1, 0.095, 0.993, 0.194, 0.978, 0.298),     MC(0.964, 0.401, 0.938, 0.5, 0.9, 0.593),
    MC(0.862, 0.686, 0.81, 0.77, 0.746, 0.842),   MC(0.681, 0.915, 0.599, 0.968, 0.5, 1),
    MC(0.391, 0.966, 0.304, 0.913, 0.238, 0.839), MC(0.171, 0.766, 0.12, 0.683, 0.085, 0.59),
    MC(0.049, 0.497, 0.026, 0.399, 0.015, 0.297), MC(0.004, 0.194, 0, 0.097, 0.002, 0.004),
    MC(0.103, 0.04, 0.191, 0.069, 0.267, 0.09),   MC(0.343, 0.111, 0.417, 0.123, 0.489, 0.125),
    MC(0.561, 0.126, 0.637, 0.118, 0.717, 0.098), MC(0.797, 0.079, 0.891, 0.046, 0.999, 0),
};

// From the bottom point up the left side to the shoulder, over the pointed top and down the
// right side.
constexpr TKnot Abzeichen04[] = {
    Curve(0.423, 0.93),          Curve(0.325, 0.893),        Curve(0.228, 0.86),
    CurveToCorner(0.154, 0.803), Curve(0.124, 0.681),        Curve(0.15, 0.549),
    Curve(0.174, 0.415),         Curve(0.14, 0.286),         Curve(0.077, 0.221),
    CurveToCorner(0, 0.181),     LineToCorner(0.056, 0.081), Curve(0.286, 0.108),
    CurveToCorner(0.5, 0),       Curve(0.712, 0.108),        CurveToCorner(0.94, 0.081),
    LineToCorner(1, 0.181),      Curve(0.921, 0.221),        Curve(0.856, 0.286),
    Curve(0.823, 0.417),         Curve(0.846, 0.556),        Curve(0.87, 0.693),
    CurveToCorner(0.84, 0.817),  Curve(0.768, 0.873),        Curve(0.671, 0.9),
    Curve(0.574, 0.932),         CurveToCorner(0.5, 1),
};

// Has the same sequence of curve and corner knots as Abzeichen04, with other coordinates. The
// sides are narrowest at (0.129, 0.452) and (0.869, 0.452).
constexpr TKnot Abzeichen05[] = {
    Curve(0.407, 0.932),         Curve(0.289, 0.905),        Curve(0.171, 0.883),
    CurveToCorner(0.083, 0.825), Curve(0.053, 0.7),          Curve(0.092, 0.578),
    Curve(0.129, 0.452),         Curve(0.096, 0.321),        Curve(0.049, 0.269),
    CurveToCorner(0, 0.227),     LineToCorner(0.064, 0.109), Curve(0.289, 0.132),
    CurveToCorner(0.497, 0),     Curve(0.709, 0.132),        CurveToCorner(0.932, 0.109),
    LineToCorner(1, 0.227),      Curve(0.947, 0.269),        Curve(0.901, 0.321),
    Curve(0.869, 0.452),         Curve(0.905, 0.578),        Curve(0.942, 0.7),
    CurveToCorner(0.912, 0.825), Curve(0.825, 0.883),        Curve(0.706, 0.905),
    Curve(0.585, 0.932),         CurveToCorner(0.497, 1),
};

// From the top point down the right side and up the left, with straight slopes from the top to
// both shoulders. The final line back to (0.502, 0) is part of the table, so it has to move
// together with the start point given in BuildAbzeichen06.
constexpr TMSeg Abzeichen06[] = {
    ML(1, 0.17),
    MC(1, 0.348, 0.961, 0.511, 0.882, 0.658),
    MC(0.803, 0.805, 0.676, 0.919, 0.502, 1),
    MC(0.338, 0.919, 0.212, 0.806, 0.127, 0.661),
    MC(0.041, 0.516, 0, 0.351, 0.004, 0.166),
    ML(0.502, 0),
};

// From the left end of the rounded bottom up the left side.
constexpr TKnot Abzeichen07[] = {
    Curve(0.219, 0.779),        Curve(0.178, 0.546),    Curve(0.132, 0.316),     CurveToCorner(0, 0.146),
    LineToCorner(0.062, 0.069), Curve(0.278, 0.109),    CurveToCorner(0.499, 0), Curve(0.724, 0.109),
    CurveToCorner(0.94, 0.069), LineToCorner(1, 0.146), Curve(0.868, 0.316),     Curve(0.824, 0.546),
    Curve(0.784, 0.779),        Curve(0.668, 0.959),    Curve(0.5, 1),           Curve(0.336, 0.959),
};

// From the top of the cut in the bottom edge: the low left half, the curl, the high right
// half.
constexpr TKnot Banner01[] = {
    LineToCorner(0.53, 0.801), Curve(0.428, 0.965),     Curve(0.26, 0.992),         Curve(0.095, 0.932),
    CurveToCorner(0, 0.835),   LineToCorner(0, 0.096),  Curve(0.136, 0.238),        Curve(0.3, 0.257),
    Curve(0.443, 0.2),         Curve(0.522, 0.106),     Curve(0.511, 0.098),        Curve(0.48, 0.126),
    Curve(0.463, 0.106),       Curve(0.472, 0.062),     Curve(0.58, 0.005),         Curve(0.745, 0.018),
    Curve(0.906, 0.079),       CurveToCorner(1, 0.169), LineToCorner(1, 0.892),     Curve(0.905, 0.79),
    Curve(0.773, 0.704),       Curve(0.637, 0.658),     CurveToCorner(0.53, 0.679),
};

// Here the left half sits high and the right half low, the reverse of Banner01. The list starts
// after the top of the cut at (0.46, 0.701), which is its last knot. Banner02Path addresses the
// knots at index 0 and 15 by number, so inserting or removing a knot before index 15 means
// changing it too.
constexpr TKnot Banner02[] = {
    CurveToCorner(0.051, 0.821), Curve(0.005, 0.463),        CurveToCorner(0.033, 0.11),
    Curve(0.123, 0.033),         Curve(0.262, 0.002),        Curve(0.41, 0.02),
    Curve(0.524, 0.085),         Curve(0.535, 0.125),        Curve(0.513, 0.149),
    Curve(0.471, 0.125),         Curve(0.454, 0.134),        Curve(0.532, 0.231),
    Curve(0.658, 0.299),         Curve(0.808, 0.288),        CurveToCorner(0.958, 0.145),
    CurveToCorner(0.966, 0.821), Curve(0.872, 0.922),        Curve(0.724, 0.989),
    Curve(0.57, 0.97),           CurveToCorner(0.46, 0.814), LineToCorner(0.46, 0.701),
};

// The right tail comes first, then the lower edge of the band, the left tail and the upper edge.
// The first vertex is not repeated at the end: the band's slanted right end, from (0.886, 0.202)
// to (0.86, 0.395), is the edge that closes the outline.
TMilliPath Banner03()
{
    return VertexPath({{0.86, 0.395},
                       {1, 0.395},
                       {0.906, 0.675},
                       {1, 1},
                       {0.698, 1},
                       {0.726, 0.816},
                       {0.118, 0.816},
                       {0.148, 0.624},
                       {0, 0.624},
                       {0.094, 0.325},
                       {0, 0},
                       {0.32, 0},
                       {0.292, 0.202},
                       {0.886, 0.202}});
}

// Gives every builder here the same kind of entry, so that they differ only in form and inner
// rectangle.
TFixedOutline Entry(TGPExtShapeForm Form, TInner Inner)
{
    // The two initialisers after the form stay empty; Inner is then set by name.
    TFixedOutline entry{Form, {}, {}};
    entry.Inner = Inner;
    return entry;
}

// The scallops run level at their deepest points; the two curves of the left side's upper
// scallop follow the right side's three mirrored.
TMilliPath Rahmen01Path()
{
    // Part i ends at knot i, and part 0 starts from the last knot. The indices below therefore
    // depend on the order of Rahmen01, and the smoothing has to come first because the steps after
    // it only adjust handles it has produced.
    TMilliPath path = SmoothPath(Rahmen01);
    auto &parts = path.Parts;
    // P[0] and P[1] are a curve's handles and P[2] its end. Giving the handle before a joint and
    // the handle after it the joint's own Y makes the curve pass through horizontally. Part 2, for
    // example, ends at (0.743, 0.954), so its second handle and the first handle of part 3 both
    // move to y 0.954.
    for (size_t i : {2, 5, 19, 22})
        parts[i].P[1].Y = parts[i + 1].P[0].Y = parts[i].P[2].Y;
    // The same for the scallops in the left and right sides, where the tangent is vertical: parts
    // 10 and 14 turn at x 0.055, parts 27 and 32 at x 0.945.
    for (size_t i : {10, 14, 27, 32})
        parts[i].P[1].X = parts[i + 1].P[0].X = parts[i].P[2].X;
    // These handles must be set after the loop, which would otherwise pull two of them back to x
    // 0.055. Halfway along, part 14 now passes about (0.045, 0.373), close to (0.047, 0.371), the
    // mirror image of the right side's extra knot at (0.953, 0.371).
    parts[14].P[0] = {TMilli(0.038), TMilli(0.407)};
    parts[14].P[1] = {TMilli(0.063), TMilli(0.342)};
    parts[15].P[0] = {TMilli(0.051), TMilli(0.216)};
    parts[15].P[1] = {TMilli(0.017), TMilli(0.167)};
    return path;
}

// As in the other builders, the form named in the entry is the one the builder is registered for
// at the end; the two have to stay in step.
void BuildRahmen01(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, Rahmen01Path(), Entry(esfRahmen01, XYWH(0.049f, 0.04f, 0.901f, 0.92f)));
}

// The start point passed to MilliPath is not in the table and has to equal the end of its last
// part, here (1, 1), or the outline gains an extra closing edge. The inner rectangle reaches down
// to the flat base, as 0.359 + 0.641 = 1.
void BuildWolke(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, MilliPath({1, 1}, Wolke), Entry(esfWolke, XYWH(0.17f, 0.359f, 0.64f, 0.641f)));
}

void BuildAbzeichen01(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, MilliPath({0.022, 0}, Abzeichen01),
                   Entry(esfAbzeichen01, XYWH(0.18f, 0, 0.64f, 0.688f)));
}

void BuildAbzeichen02(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, MilliPath({0.502, 1}, Abzeichen02),
                   Entry(esfAbzeichen02, XYWH(0.18f, 0.074f, 0.64f, 0.613f)));
}

// The inner rectangle starts at y 0.12, about where the hanging top edge is lowest.
void BuildAbzeichen03(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, MilliPath({0.999, 0}, Abzeichen03),
                   Entry(esfAbzeichen03, XYWH(0.18f, 0.12f, 0.64f, 0.67f)));
}

// The inner rectangle spans x 0.18 to 0.82, which just fits between the waist knots at x 0.174 and
// 0.823. Moving the waist inwards calls for a narrower rectangle.
void BuildAbzeichen04(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, SmoothPath(Abzeichen04),
                   Entry(esfAbzeichen04, XYWH(0.18f, 0.102f, 0.64f, 0.739f)));
}

// Wider than for Abzeichen04 because the waist is wider: x 0.132 to 0.868 lies between the waist
// knots at 0.129 and 0.869.
void BuildAbzeichen05(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, SmoothPath(Abzeichen05),
                   Entry(esfAbzeichen05, XYWH(0.132f, 0.14f, 0.736f, 0.721f)));
}

void BuildAbzeichen06(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, MilliPath({0.502, 0}, Abzeichen06),
                   Entry(esfAbzeichen06, XYWH(0.18f, 0.087f, 0.64f, 0.719f)));
}

// This knot list ends on a Curve rather than a corner, so the place where the path starts and
// ends, (0.336, 0.959), lies within the rounded bottom and should not show as a kink.
void BuildAbzeichen07(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, SmoothPath(Abzeichen07),
                   Entry(esfAbzeichen07, XYWH(0.204f, 0.102f, 0.592f, 0.706f)));
}

// The inner rectangle takes the full width, but in height only the strip that both halves share:
// from y 0.26, just below the upper edge's dip to 0.257 on the left, to 0.654, just above the
// lower edge's rise to 0.658 on the right.
void BuildBanner01(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, SmoothPath(Banner01), Entry(esfBanner01, XYWH(0, 0.26f, 1, 0.394f)));
}

// The lower left edge is one curve arching up to about y 0.666 between its corners; the
// right side is one curve bulging out to about x 0.99.
TMilliPath Banner02Path()
{
    // Smoothing sets the handles for all parts; the two long single curves then get their own,
    // while their end points stay as the knots give them.
    TMilliPath path = SmoothPath(Banner02);
    // Part 0 runs from (0.46, 0.701) to (0.051, 0.821). With these handles its midpoint is near
    // (0.281, 0.678), above both ends.
    path.Parts[0].P[0] = {TMilli(0.38), TMilli(0.625)};
    path.Parts[0].P[1] = {TMilli(0.2), TMilli(0.675)};
    // Part 15 joins (0.958, 0.145) to (0.966, 0.821). Handles at x 1 carry its middle to (0.958 +
    // 3 + 3 + 0.966) / 8, about 0.99, so the side stays within the unit square.
    path.Parts[15].P[0] = {TMilli(1), TMilli(0.35)};
    path.Parts[15].P[1] = {TMilli(1), TMilli(0.62)};
    return path;
}

void BuildBanner02(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, Banner02Path(), Entry(esfBanner02, XYWH(0, 0.26f, 1, 0.394f)));
}

void BuildBanner03(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, Banner03(), Entry(esfBanner03, XYWH(0.089f, 0.182f, 0.823f, 0.635f)));
}

} // namespace

// The builders are local to this unit, so this function is the only way they reach TGPExtPolygon,
// and it has to be called for that to happen. A new outline needs its points, a builder and a line
// here.
void RegisterFrameBadgeOutlines()
{
    TGPExtPolygon::SetOutlineBuilder(esfRahmen01, BuildRahmen01);
    TGPExtPolygon::SetOutlineBuilder(esfWolke, BuildWolke);
    TGPExtPolygon::SetOutlineBuilder(esfAbzeichen01, BuildAbzeichen01);
    TGPExtPolygon::SetOutlineBuilder(esfAbzeichen02, BuildAbzeichen02);
    TGPExtPolygon::SetOutlineBuilder(esfAbzeichen03, BuildAbzeichen03);
    TGPExtPolygon::SetOutlineBuilder(esfAbzeichen04, BuildAbzeichen04);
    TGPExtPolygon::SetOutlineBuilder(esfAbzeichen05, BuildAbzeichen05);
    TGPExtPolygon::SetOutlineBuilder(esfAbzeichen06, BuildAbzeichen06);
    TGPExtPolygon::SetOutlineBuilder(esfAbzeichen07, BuildAbzeichen07);
    TGPExtPolygon::SetOutlineBuilder(esfBanner01, BuildBanner01);
    TGPExtPolygon::SetOutlineBuilder(esfBanner02, BuildBanner02);
    TGPExtPolygon::SetOutlineBuilder(esfBanner03, BuildBanner03);
}

} // namespace catalogue
