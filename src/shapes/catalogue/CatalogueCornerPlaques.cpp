// The first sixteen plaques: bands with lobes, side tabs, cut-in corners and the plaques of
// straight parts. None bends text. The banded and tabbed ones are drawn through their named
// points; where a lobe or arc must leave its corner square to the band, its first or last
// control point is set on that line.

#include "CatalogueSmooth.h"
#include "CatalogueVertexList.h"

namespace catalogue {

namespace {

// Band with half-oval ends, anticlockwise from its top-left corner; the tab rises between
// two corners.
constexpr TKnot Schild03[] = {
    Curve(0.067, 0.535), Curve(0.038, 0.697),         Curve(0.067, 0.853), Curve(0.138, 0.916),
    Line(0.862, 0.916),  Curve(0.933, 0.853),         Curve(0.962, 0.697), Curve(0.933, 0.535),
    Curve(0.862, 0.468), LineToCorner(0.738, 0.468),  Curve(0.664, 0.175), Curve(0.501, 0.075),
    Curve(0.338, 0.172), CurveToCorner(0.262, 0.468), Line(0.138, 0.468),
};

constexpr TKnot Schild04[] = {
    Curve(0.029, 0.362),
    Curve(0, 0.483),
    Curve(0.023, 0.604),
    Curve(0.1, 0.659),
    LineToCorner(0.244, 0.659),
    Curve(0.325, 0.914),
    Curve(0.497, 1),
    Curve(0.671, 0.915),
    CurveToCorner(0.756, 0.659),
    Line(0.893, 0.659),
    Curve(0.975, 0.604),
    Curve(1, 0.483),
    Curve(0.972, 0.362),
    Curve(0.893, 0.307),
    LineToCorner(0.758, 0.307),
    Curve(0.678, 0.079),
    Curve(0.499, 0),
    Curve(0.322, 0.076),
    CurveToCorner(0.24, 0.307),
    Line(0.107, 0.307),
};

constexpr TMSeg Schild05[] = {
    ML(0.924, 0),
    ML(0.924, 0.244),
    MC(0.975, 0.274, 1, 0.358, 0.999, 0.496),
    MC(0.999, 0.635, 0.974, 0.715, 0.924, 0.739),
    ML(0.924, 1),
    ML(0.086, 1),
    ML(0.086, 0.75),
    MC(0.034, 0.732, 0.006, 0.65, 0.003, 0.504),
    MC(0, 0.359, 0.028, 0.272, 0.086, 0.244),
    ML(0.086, 0),
};

// The corner curves are set below; the bulges are drawn through their points.
constexpr TKnot Schild06[] = {
    CurveToCorner(0.08, 0.799), Curve(0.025, 0.706),   Curve(0, 0.505),      Curve(0.025, 0.301),
    CurveToCorner(0.08, 0.211), CurveToCorner(0.2, 0), LineToCorner(0.8, 0), CurveToCorner(0.92, 0.196),
    Curve(0.975, 0.29),         Curve(1, 0.491),       Curve(0.975, 0.695),  CurveToCorner(0.92, 0.784),
    CurveToCorner(0.8, 1),      LineToCorner(0.2, 1),
};

constexpr TKnot Schild07[] = {
    Curve(0.969, 0.298), Curve(1, 0.5),   Curve(0.969, 0.708), CurveToCorner(0.874, 0.806),
    Curve(0.755, 0.958), Curve(0.502, 1), Curve(0.248, 0.958), CurveToCorner(0.13, 0.806),
    Curve(0.036, 0.735), Curve(0, 0.5),   Curve(0.036, 0.27),  CurveToCorner(0.13, 0.201),
    Curve(0.248, 0.05),  Curve(0.502, 0), Curve(0.755, 0.051), CurveToCorner(0.874, 0.201),
};

constexpr TMSeg Schild08[] = {
    ML(0.225, 0), MC(0.197, 0.056, 0.163, 0.088, 0.12, 0.097),  MC(0.078, 0.105, 0.037, 0.11, 0, 0.11),
    ML(0, 0.832), MC(0.047, 0.832, 0.089, 0.847, 0.123, 0.874), MC(0.157, 0.903, 0.191, 0.945, 0.225, 1),
    ML(0.775, 1), MC(0.816, 0.925, 0.854, 0.879, 0.89, 0.861),  MC(0.926, 0.842, 0.963, 0.832, 1, 0.832),
    ML(1, 0.11),  MC(0.963, 0.11, 0.925, 0.105, 0.888, 0.097),  MC(0.85, 0.088, 0.813, 0.056, 0.775, 0),
};

constexpr TMSeg Schild09[] = {
    ML(0.714, 0), MC(0.745, 0.14, 0.784, 0.205, 0.83, 0.197),   MC(0.876, 0.189, 0.933, 0.167, 1, 0.131),
    ML(1, 0.891), MC(0.94, 0.832, 0.883, 0.807, 0.831, 0.816),  MC(0.778, 0.825, 0.739, 0.886, 0.714, 1),
    ML(0.28, 1),  MC(0.259, 0.895, 0.222, 0.841, 0.171, 0.837), MC(0.119, 0.833, 0.062, 0.851, 0, 0.891),
    ML(0, 0.131), MC(0.061, 0.189, 0.119, 0.208, 0.173, 0.189), MC(0.227, 0.17, 0.267, 0.107, 0.292, 0),
};

// The top cuts bulge out first and hollow in, so each takes four curves.
constexpr TKnot Schild10[] = {
    Curve(0.842, 0.019),    Curve(0.875, 0.061),     Curve(0.918, 0.105),       CurveToCorner(1, 0.13),
    LineToCorner(1, 0.873), Curve(0.875, 0.934),     Curve(0.786, 1),           Line(0.214, 0.996),
    Curve(0.122, 0.935),    CurveToCorner(0, 0.877), LineToCorner(0.002, 0.12), Curve(0.09, 0.101),
    Curve(0.14, 0.06),      Curve(0.177, 0.019),     Curve(0.226, 0),           Line(0.792, 0),
};

constexpr TMSeg Schild11[] = {
    ML(1, 0.153), MC(0.964, 0.147, 0.936, 0.128, 0.917, 0.097), MC(0.899, 0.067, 0.886, 0.035, 0.878, 0),
    ML(0.107, 0), MC(0.101, 0.054, 0.087, 0.095, 0.067, 0.122), MC(0.045, 0.151, 0.023, 0.163, 0, 0.161),
    ML(0, 0.834), MC(0.026, 0.837, 0.052, 0.855, 0.078, 0.89),  MC(0.106, 0.925, 0.119, 0.961, 0.119, 1),
    ML(0.907, 1), MC(0.904, 0.961, 0.913, 0.929, 0.932, 0.901), MC(0.951, 0.874, 0.974, 0.862, 1, 0.864),
};

// Band across the whole width, capsule caps above and below, from the band's lower right
// step.
constexpr TKnot Schild12[] = {
    Curve(0.854, 0.921),         Curve(0.72, 1),         Line(0.286, 1),         Curve(0.157, 0.921),
    CurveToCorner(0.076, 0.72),  LineToCorner(0, 0.72),  LineToCorner(0, 0.265), LineToCorner(0.076, 0.265),
    Curve(0.16, 0.074),          Curve(0.286, 0),        Line(0.72, 0),          Curve(0.846, 0.074),
    CurveToCorner(0.936, 0.265), LineToCorner(1, 0.265), LineToCorner(1, 0.72),  LineToCorner(0.936, 0.72),
};

void SetFirstControl(TMilliPath &Path, size_t Part, double X, double Y)
{
    Path.Parts[Part].P[0] = {TMilli(X), TMilli(Y)};
}

void SetSecondControl(TMilliPath &Path, size_t Part, double X, double Y)
{
    Path.Parts[Part].P[1] = {TMilli(X), TMilli(Y)};
}

// The tab leaves and meets the band upright.
TMilliPath Schild03Path()
{
    TMilliPath path = SmoothPath(Schild03);
    SetFirstControl(path, 10, 0.738, path.Parts[10].P[0].Y.M / 1000.0);
    SetSecondControl(path, 13, 0.262, path.Parts[13].P[1].Y.M / 1000.0);
    return path;
}

TMilliPath Schild04Path()
{
    TMilliPath path = SmoothPath(Schild04);
    SetFirstControl(path, 5, 0.244, path.Parts[5].P[0].Y.M / 1000.0);
    SetSecondControl(path, 8, 0.756, path.Parts[8].P[1].Y.M / 1000.0);
    SetFirstControl(path, 15, 0.758, path.Parts[15].P[0].Y.M / 1000.0);
    SetSecondControl(path, 18, 0.24, path.Parts[18].P[1].Y.M / 1000.0);
    return path;
}

// Rounded corners: each leaves the straight edge at about 22 degrees and meets the bulge
// upright.
TMilliPath Schild06Path()
{
    TMilliPath path = SmoothPath(Schild06);
    SetFirstControl(path, 0, 0.14, 0.975);
    SetSecondControl(path, 0, 0.08, 0.9);
    SetFirstControl(path, 5, 0.08, 0.11);
    SetSecondControl(path, 5, 0.14, 0.025);
    SetFirstControl(path, 7, 0.86, 0.025);
    SetSecondControl(path, 7, 0.92, 0.1);
    SetFirstControl(path, 12, 0.92, 0.88);
    SetSecondControl(path, 12, 0.86, 0.975);
    return path;
}

// Each arc leaves its inward corner level or upright, so the arcs meet square.
TMilliPath Schild07Path()
{
    TMilliPath path = SmoothPath(Schild07);
    auto &parts = path.Parts;
    parts[0].P[0].Y = TMilli(0.201);
    parts[3].P[1].Y = TMilli(0.806);
    parts[4].P[0].X = TMilli(0.874);
    parts[7].P[1].X = TMilli(0.13);
    parts[8].P[0].Y = TMilli(0.806);
    parts[11].P[1].Y = TMilli(0.201);
    parts[12].P[0].X = TMilli(0.13);
    parts[15].P[1].X = TMilli(0.874);
    return path;
}

// The top cuts arrive level at the sides.
TMilliPath Schild10Path()
{
    TMilliPath path = SmoothPath(Schild10);
    path.Parts[3].P[1].Y = TMilli(0.13);
    return path;
}

void Apply(TGPExtPolygon &Outline, const TMilliPath &Path, TGPExtShapeForm Form, TInner Inner)
{
    TFixedOutline entry{Form, {}, {}};
    entry.Inner = Inner;
    ApplyMilliPath(Outline, Path, entry);
}

void BuildSchild03(TGPExtPolygon &Outline)
{
    Apply(Outline, Schild03Path(), esfSchild03, XYWH(0.089f, 0.47f, 0.823f, 0.456f));
}

void BuildSchild04(TGPExtPolygon &Outline)
{
    Apply(Outline, Schild04Path(), esfSchild04, XYWH(0.089f, 0.325f, 0.823f, 0.316f));
}

void BuildSchild05(TGPExtPolygon &Outline)
{
    Apply(Outline, MilliPath({0.086, 0}, Schild05), esfSchild05, XYWH(0.08f, 0, 0.846f, 1));
}

void BuildSchild06(TGPExtPolygon &Outline)
{
    Apply(Outline, Schild06Path(), esfSchild06, XYWH(0.095f, 0.056f, 0.81f, 0.889f));
}

void BuildSchild07(TGPExtPolygon &Outline)
{
    Apply(Outline, Schild07Path(), esfSchild07, XYWH(0.047f, 0.213f, 0.906f, 0.578f));
}

void BuildSchild08(TGPExtPolygon &Outline)
{
    Apply(Outline, MilliPath({0.775, 0}, Schild08), esfSchild08, XYWH(0, 0.096f, 1, 0.763f));
}

void BuildSchild09(TGPExtPolygon &Outline)
{
    Apply(Outline, MilliPath({0.292, 0}, Schild09), esfSchild09, XYWH(0, 0.194f, 1, 0.632f));
}

void BuildSchild10(TGPExtPolygon &Outline)
{
    Apply(Outline, Schild10Path(), esfSchild10, XYWH(0, 0.106f, 1, 0.778f));
}

void BuildSchild11(TGPExtPolygon &Outline)
{
    Apply(Outline, MilliPath({1, 0.864}, Schild11), esfSchild11, XYWH(0, 0.155f, 1, 0.683f));
}

void BuildSchild12(TGPExtPolygon &Outline)
{
    Apply(Outline, SmoothPath(Schild12), esfSchild12, XYWH(0, 0.258f, 1, 0.463f));
}

// No text rectangle of its own: the whole box stays.
void BuildSchild13(TGPExtPolygon &Outline)
{
    Apply(Outline,
          VertexPath({{0.126, 0},
                      {0.023, 0.023},
                      {0, 0.136},
                      {0, 0.86},
                      {0.023, 0.961},
                      {0.118, 0.998},
                      {0.883, 1},
                      {0.986, 0.963},
                      {1, 0.854},
                      {1, 0.125},
                      {0.982, 0.023},
                      {0.869, 0}}),
          esfSchild13, TInner{});
}

void BuildSchild14(TGPExtPolygon &Outline)
{
    Apply(Outline, VertexPath({{0.506, 0}, {0.658, 0.153}, {0.78, 0.153},  {0.864, 0.217}, {0.864, 0.357},
                               {1, 0.496}, {0.878, 0.618}, {0.878, 0.727}, {0.81, 0.817},  {0.688, 0.817},
                               {0.506, 1}, {0.322, 0.817}, {0.2, 0.817},   {0.136, 0.745}, {0.136, 0.626},
                               {0, 0.492}, {0.152, 0.339}, {0.152, 0.225}, {0.234, 0.148}, {0.356, 0.148}}),
          esfSchild14, XYWH(0.188f, 0.178f, 0.64f, 0.638f));
}

void BuildSchild15(TGPExtPolygon &Outline)
{
    Apply(Outline,
          VertexPath({{0.537, 0.112},
                      {0.496, 0},
                      {0.455, 0.112},
                      {0.056, 0.112},
                      {0.056, 0.413},
                      {0, 0.505},
                      {0.051, 0.596},
                      {0.051, 0.894},
                      {0.467, 0.894},
                      {0.5, 1},
                      {0.533, 0.894},
                      {0.949, 0.894},
                      {0.949, 0.577},
                      {1, 0.478},
                      {0.949, 0.396},
                      {0.949, 0.112}}),
          esfSchild15, XYWH(0.049f, 0.1f, 0.905f, 0.8f));
}

// The top-left spike carries one short part more than the other three.
void BuildSchild16(TGPExtPolygon &Outline)
{
    Apply(Outline, VertexPath({{0.1, 0},       {0.314, 0.162}, {0.684, 0.162}, {0.916, 0},     {0.896, 0.109},
                               {0.998, 0.08},  {0.878, 0.257}, {0.878, 0.743}, {1, 0.897},     {0.896, 0.873},
                               {0.918, 0.997}, {0.672, 0.828}, {0.342, 0.828}, {0.1, 1},       {0.122, 0.88},
                               {0, 0.905},     {0.132, 0.74},  {0.132, 0.244}, {0.002, 0.088}, {0.114, 0.106},
                               {0.12, 0.095}}),
          esfSchild16, XYWH(0.126f, 0.155f, 0.757f, 0.679f));
}

void BuildSchild17(TGPExtPolygon &Outline)
{
    Apply(Outline, VertexPath({{0.108, 0}, {0.89, 0},  {0.89, 0.099},  {0.95, 0.099},  {0.95, 0.21},
                               {1, 0.21},  {1, 0.801}, {0.95, 0.801},  {0.95, 0.9},    {0.884, 0.9},
                               {0.884, 1}, {0.104, 1}, {0.104, 0.893}, {0.044, 0.893}, {0.044, 0.793},
                               {0, 0.793}, {0, 0.203}, {0.048, 0.203}, {0.048, 0.096}, {0.108, 0.096}}),
          esfSchild17, XYWH(0.043f, 0.088f, 0.915f, 0.823f));
}

// Starts on the tooth between the right side's notches, which stops short of the side.
void BuildSchild18(TGPExtPolygon &Outline)
{
    Apply(Outline, VertexPath({{0.998, 0.498}, {0.919, 0.561}, {1, 0.619}, {0.654, 1}, {0.577, 0.916},
                               {0.5, 1},       {0.421, 0.916}, {0.344, 1}, {0, 0.619}, {0.079, 0.561},
                               {0.002, 0.498}, {0.079, 0.439}, {0, 0.375}, {0.344, 0}, {0.421, 0.084},
                               {0.5, 0},       {0.577, 0.084}, {0.654, 0}, {1, 0.375}, {0.919, 0.439}}),
          esfSchild18, XYWH(0.168f, 0.157f, 0.664f, 0.685f));
}

} // namespace

void RegisterCornerPlaqueOutlines()
{
    TGPExtPolygon::SetOutlineBuilder(esfSchild03, BuildSchild03);
    TGPExtPolygon::SetOutlineBuilder(esfSchild04, BuildSchild04);
    TGPExtPolygon::SetOutlineBuilder(esfSchild05, BuildSchild05);
    TGPExtPolygon::SetOutlineBuilder(esfSchild06, BuildSchild06);
    TGPExtPolygon::SetOutlineBuilder(esfSchild07, BuildSchild07);
    TGPExtPolygon::SetOutlineBuilder(esfSchild08, BuildSchild08);
    TGPExtPolygon::SetOutlineBuilder(esfSchild09, BuildSchild09);
    TGPExtPolygon::SetOutlineBuilder(esfSchild10, BuildSchild10);
    TGPExtPolygon::SetOutlineBuilder(esfSchild11, BuildSchild11);
    TGPExtPolygon::SetOutlineBuilder(esfSchild12, BuildSchild12);
    TGPExtPolygon::SetOutlineBuilder(esfSchild13, BuildSchild13);
    TGPExtPolygon::SetOutlineBuilder(esfSchild14, BuildSchild14);
    TGPExtPolygon::SetOutlineBuilder(esfSchild15, BuildSchild15);
    TGPExtPolygon::SetOutlineBuilder(esfSchild16, BuildSchild16);
    TGPExtPolygon::SetOutlineBuilder(esfSchild17, BuildSchild17);
    TGPExtPolygon::SetOutlineBuilder(esfSchild18, BuildSchild18);
}

} // namespace catalogue
