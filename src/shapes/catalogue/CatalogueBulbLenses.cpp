// The light bulb and the lens and circle-segment forms that bend text between two of their
// sides. Forms 13, 15 and 17 are made from 12, 14 and 16, so each pair stays one figure
// turned or mirrored.

#include "CatalogueMilli.h"

namespace catalogue {

namespace {

// Glass over a screw base with three thread ridges a side; the only straight part (19)
// runs down the right edge of the box.
constexpr TMSeg Gluehbirne[] = {
    MC(0.32, 0.95, 0.3, 0.94, 0.3, 0.928),
    MC(0.3, 0.915, 0.32, 0.905, 0.339, 0.899),
    MC(0.32, 0.893, 0.3, 0.882, 0.3, 0.868),
    MC(0.3, 0.853, 0.32, 0.841, 0.339, 0.834),
    MC(0.32, 0.827, 0.3, 0.815, 0.3, 0.8),
    MC(0.3, 0.785, 0.32, 0.773, 0.339, 0.766),
    MC(0.336, 0.75, 0.301, 0.722, 0.283, 0.703),
    MC(0.265, 0.684, 0.249, 0.67, 0.23, 0.652),
    MC(0.211, 0.634, 0.196, 0.624, 0.166, 0.594),
    MC(0.136, 0.564, 0.079, 0.512, 0.051, 0.473),
    MC(0.023, 0.434, 0, 0.4, 0, 0.36),
    MC(0, 0.32, 0.014, 0.272, 0.037, 0.231),
    MC(0.06, 0.191, 0.096, 0.15, 0.14, 0.117),
    MC(0.184, 0.084, 0.24, 0.052, 0.3, 0.032),
    MC(0.36, 0.013, 0.433, 0, 0.499, 0),
    MC(0.565, 0, 0.635, 0.011, 0.695, 0.029),
    MC(0.755, 0.047, 0.816, 0.078, 0.861, 0.11),
    MC(0.906, 0.142, 0.941, 0.181, 0.964, 0.22),
    MC(0.987, 0.259, 1, 0.32, 1, 0.344),
    ML(1, 0.36),
    MC(1, 0.383, 0.977, 0.436, 0.949, 0.475),
    MC(0.92, 0.514, 0.855, 0.571, 0.829, 0.596),
    MC(0.803, 0.621, 0.805, 0.616, 0.794, 0.626),
    MC(0.783, 0.636, 0.777, 0.642, 0.762, 0.654),
    MC(0.747, 0.666, 0.724, 0.683, 0.706, 0.701),
    MC(0.688, 0.719, 0.657, 0.746, 0.653, 0.762),
    MC(0.669, 0.77, 0.684, 0.783, 0.684, 0.8),
    MC(0.684, 0.814, 0.669, 0.826, 0.653, 0.832),
    MC(0.669, 0.839, 0.684, 0.852, 0.684, 0.868),
    MC(0.684, 0.882, 0.669, 0.893, 0.653, 0.899),
    MC(0.669, 0.905, 0.684, 0.915, 0.684, 0.928),
    MC(0.684, 0.94, 0.669, 0.95, 0.653, 0.955),
    MC(0.64, 0.965, 0.634, 0.978, 0.607, 0.986),
    MC(0.58, 0.994, 0.529, 1, 0.492, 1),
    MC(0.455, 1, 0.409, 0.994, 0.384, 0.986),
    MC(0.359, 0.978, 0.353, 0.965, 0.339, 0.955),
};
constexpr TMSeg Form11[] = {MC(0.3, 0, 0.7, 0, 1, 0.5), MC(0.7, 1, 0.3, 1, 0, 0.5)};
constexpr TMSeg Form12[] = {MC(0.3, 0, 0.7, 0, 1, 0.5), ML(0, 0.5)};
// At both tips of the flat side the control point sits on its end point.
constexpr TMSeg Form14[] = {MC(0.2, 0.15, 0.5, 0.13, 0.5, 0.13), ML(0.5, 0.87),
                            MC(0.5, 0.87, 0.2, 0.85, 0, 0.5)};
// The hollow side is half an ellipse about the box centre, 0.15 across (k) and 0.37 along
// (j).
constexpr TMSeg Form16[] = {
    MC(0.2, 0.15, 0.5, 0.13, 0.5, 0.13),
    MC(TMilli(0.5, -1), 0.13, 0.35, TMilli(0.5, 0, -1), 0.35, 0.5),
    MC(0.35, TMilli(0.5, 0, 1), TMilli(0.5, -1), 0.87, 0.5, 0.87),
    MC(0.5, 0.87, 0.2, 0.85, 0, 0.5),
};

constexpr TArcConstants HollowSide{0.15 * 0.552284, 0.37 * 0.552284};

TFixedOutline Horizontal(TInner Inner)
{
    TFixedOutline entry{esfUserForm, {}, {}};
    entry.Kind = edkHorz;
    entry.Top = E(0);
    entry.Bottom = E(1);
    entry.Inner = Inner;
    return entry;
}

TFixedOutline Vertical(TEdge Left, TEdge Right, TInner Inner)
{
    TFixedOutline entry{esfUserForm, {}, {}};
    entry.Kind = edkVert;
    entry.Left = Left;
    entry.Right = Right;
    entry.Inner = Inner;
    return entry;
}

void BuildGluehbirne(TGPExtPolygon &Outline)
{
    TFixedOutline entry{esfGluehbirne, {}, {}};
    entry.Inner = XYWH(0.179f, 0.058f, 0.642f, 0.555f);
    ApplyMilliPath(Outline, MilliPath({0.339, 0.955}, Gluehbirne), entry);
}

void BuildForm11(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, MilliPath({0, 0.5}, Form11), Horizontal(XYWH(0.163f, 0.249f, 0.674f, 0.502f)));
}

void BuildForm12(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, MilliPath({0, 0.5}, Form12), Horizontal(XYWH(0.163f, 0.249f, 0.674f, 0.253f)));
}

// Form12 mirrored about y = 0.5 and run backwards from the same start, so it stays
// clockwise.
void BuildForm13(TGPExtPolygon &Outline)
{
    const TMilliPath path = Reversed(Mapped(MilliPath({0, 0.5}, Form12), MirrorY));
    ApplyMilliPath(Outline, path, Horizontal(XYWH(0.163f, 0.5f, 0.674f, 0.253f)));
}

// The left side runs from the lower tip over the start point to the upper tip.
void BuildForm14(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, MilliPath({0, 0.5}, Form14),
                   Vertical(E(2, 0), E(1), XYWH(0.163f, 0.262f, 0.336f, 0.477f)));
}

void BuildForm15(TGPExtPolygon &Outline)
{
    const TMilliPath path = Reordered(Mapped(MilliPath({0, 0.5}, Form14), HalfTurn), {1, 2, 0});
    ApplyMilliPath(Outline, path, Vertical(E(0), E(1, 2), XYWH(0.5f, 0.262f, 0.336f, 0.477f)));
}

void BuildForm16(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, MilliPath({0, 0.5}, Form16),
                   Vertical(E(3, 0), E(1, 2), XYWH(0.132f, 0.31f, 0.214f, 0.372f)), HollowSide);
}

void BuildForm17(TGPExtPolygon &Outline)
{
    const TMilliPath path = Reordered(Mapped(MilliPath({0, 0.5}, Form16), HalfTurn), {1, 2, 3, 0});
    ApplyMilliPath(Outline, path, Vertical(E(0, 1), E(2, 3), XYWH(0.65f, 0.31f, 0.214f, 0.372f)), HollowSide);
}

} // namespace

void RegisterBulbAndLensOutlines()
{
    TGPExtPolygon::SetOutlineBuilder(esfGluehbirne, BuildGluehbirne);
    TGPExtPolygon::SetOutlineBuilder(esfForm11, BuildForm11);
    TGPExtPolygon::SetOutlineBuilder(esfForm12, BuildForm12);
    TGPExtPolygon::SetOutlineBuilder(esfForm13, BuildForm13);
    TGPExtPolygon::SetOutlineBuilder(esfForm14, BuildForm14);
    TGPExtPolygon::SetOutlineBuilder(esfForm15, BuildForm15);
    TGPExtPolygon::SetOutlineBuilder(esfForm16, BuildForm16);
    TGPExtPolygon::SetOutlineBuilder(esfForm17, BuildForm17);
}

} // namespace catalogue
