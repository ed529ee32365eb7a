// The snowflakes: two of straight parts given as their corners, the second also turned a
// quarter, and a free-hand one drawn through chosen points. The free-hand one has the last
// catalogue value, though it belongs with the others.

#include "CatalogueSmooth.h"
#include "CatalogueVertexList.h"

namespace catalogue {

namespace {

TMilliPath Schneeflocke1()
{
    // The first corner is not repeated at the end of the list. The side from (0.528, 1) back to
    // (0.472, 1) is the flat end of the bottom arm, 0.056 wide.
    return VertexPath(
        {{0.472, 1},     {0.472, 0.843}, {0.318, 0.921}, {0.29, 0.878},  {0.472, 0.784}, {0.472, 0.543},
         {0.238, 0.664}, {0.238, 0.851}, {0.181, 0.851}, {0.181, 0.693}, {0.028, 0.772}, {0, 0.728},
         {0.153, 0.649}, {0, 0.571},     {0.028, 0.527}, {0.209, 0.62},  {0.444, 0.5},   {0.209, 0.38},
         {0.028, 0.472}, {0, 0.429},     {0.153, 0.351}, {0, 0.272},     {0.028, 0.228}, {0.181, 0.307},
         {0.181, 0.149}, {0.238, 0.149}, {0.238, 0.336}, {0.472, 0.457}, {0.472, 0.215}, {0.291, 0.122},
         {0.319, 0.078}, {0.472, 0.157}, {0.472, 0},     {0.528, 0},     {0.528, 0.157}, {0.681, 0.078},
         {0.709, 0.122}, {0.528, 0.215}, {0.528, 0.457}, {0.762, 0.336}, {0.762, 0.149}, {0.818, 0.149},
         {0.818, 0.307}, {0.971, 0.228}, {1, 0.272},     {0.847, 0.351}, {1, 0.429},     {0.972, 0.472},
         {0.79, 0.38},   {0.556, 0.5},   {0.79, 0.62},   {0.971, 0.527}, {1, 0.571},     {0.847, 0.649},
         {1, 0.728},     {0.972, 0.772}, {0.818, 0.693}, {0.818, 0.851}, {0.762, 0.851}, {0.762, 0.664},
         {0.528, 0.543}, {0.528, 0.784}, {0.71, 0.878},  {0.682, 0.921}, {0.528, 0.843}, {0.528, 1}});
}

// Six arms of eight corners, clockwise from the lower prong of the right arm. Two arms lie level
// and reach x = 0 and x = 1; the other four slant, and the left two of them reach y = 0 and y = 1.
// The form therefore fills the unit box both ways and still fits it after a quarter turn, which
// the third snowflake relies on.
TMilliPath Schneeflocke2()
{
    // The last corner, (0.911, 0.505), is the notch in the forked end of the right arm, so the
    // side back to (1, 0.597) is the inner edge of its lower prong.
    return VertexPath(
        {{1, 0.597},     {0.917, 0.683}, {0.805, 0.566}, {0.602, 0.566}, {0.699, 0.742}, {0.853, 0.784},
         {0.823, 0.901}, {0.703, 0.867}, {0.67, 0.993},  {0.557, 0.961}, {0.599, 0.802}, {0.501, 0.625},
         {0.399, 0.809}, {0.439, 0.969}, {0.327, 1},     {0.295, 0.874}, {0.174, 0.909}, {0.143, 0.791},
         {0.297, 0.749}, {0.399, 0.566}, {0.194, 0.566}, {0.082, 0.683}, {0, 0.597},     {0.088, 0.505},
         {0, 0.413},     {0.082, 0.328}, {0.194, 0.445}, {0.402, 0.445}, {0.293, 0.251}, {0.14, 0.209},
         {0.17, 0.092},  {0.29, 0.126},  {0.323, 0},     {0.435, 0.032}, {0.394, 0.191}, {0.501, 0.382},
         {0.603, 0.199}, {0.562, 0.039}, {0.674, 0.007}, {0.706, 0.133}, {0.827, 0.099}, {0.858, 0.217},
         {0.703, 0.259}, {0.6, 0.445},   {0.805, 0.445}, {0.917, 0.328}, {1, 0.413},     {0.911, 0.505}});
}

// Six wavy arms from the top one clockwise, each with a pair of side branches; the chain
// starts on the top arm's right edge just below its end. Branch bases and the joins between
// arms are sharp; arm ends and branch tips are rounded.
constexpr TKnot Schneeflocke4[] = {
    Line(0.539, 0.059),
    Line(0.539, 0.079),
    LineToCorner(0.539, 0.098),
    Curve(0.6, 0.093),
    Curve(0.656, 0.09),
    Curve(0.683, 0.107),
    Curve(0.654, 0.134),
    Curve(0.62, 0.155),
    Curve(0.577, 0.183),
    LineToCorner(0.539, 0.218),
    Curve(0.539, 0.28),
    Curve(0.541, 0.35),
    Curve(0.536, 0.388),
    LineToCorner(0.539, 0.427),
    CurveToCorner(0.561, 0.437),
    Curve(0.62, 0.404),
    Curve(0.68, 0.37),
    LineToCorner(0.738, 0.337),
    Curve(0.752, 0.3),
    Curve(0.758, 0.26),
    Curve(0.776, 0.2),
    Curve(0.793, 0.158),
    Curve(0.816, 0.17),
    Curve(0.81, 0.24),
    LineToCorner(0.803, 0.3),
    Curve(0.86, 0.27),
    Curve(0.92, 0.245),
    Curve(0.983, 0.24),
    Curve(0.996, 0.267),
    Curve(0.973, 0.298),
    Curve(0.941, 0.32),
    LineToCorner(0.905, 0.335),
    Curve(0.95, 0.385),
    Curve(0.993, 0.433),
    Curve(0.987, 0.445),
    Curve(0.93, 0.415),
    Curve(0.895, 0.389),
    LineToCorner(0.855, 0.37),
    Curve(0.818, 0.384),
    Line(0.779, 0.391),
    Curve(0.737, 0.411),
    Curve(0.7, 0.437),
    Curve(0.64, 0.47),
    LineToCorner(0.587, 0.502),
    Curve(0.635, 0.525),
    Curve(0.68, 0.555),
    Curve(0.729, 0.584),
    Line(0.781, 0.606),
    LineToCorner(0.84, 0.638),
    Curve(0.877, 0.617),
    Curve(0.91, 0.59),
    Curve(0.945, 0.574),
    Curve(0.976, 0.551),
    Curve(0.991, 0.567),
    Curve(0.957, 0.601),
    Curve(0.93, 0.64),
    LineToCorner(0.89, 0.68),
    Curve(0.95, 0.705),
    Curve(1, 0.732),
    Curve(0.989, 0.76),
    Curve(0.93, 0.76),
    Curve(0.898, 0.74),
    LineToCorner(0.862, 0.728),
    Curve(0.835, 0.785),
    Curve(0.82, 0.838),
    Curve(0.803, 0.839),
    Curve(0.8, 0.77),
    LineToCorner(0.8, 0.705),
    Line(0.759, 0.663),
    Curve(0.703, 0.638),
    Curve(0.65, 0.605),
    Curve(0.599, 0.583),
    LineToCorner(0.551, 0.553),
    Curve(0.536, 0.62),
    Curve(0.538, 0.661),
    Line(0.533, 0.701),
    Curve(0.53, 0.741),
    LineToCorner(0.535, 0.78),
    Curve(0.575, 0.807),
    Curve(0.61, 0.84),
    Curve(0.64, 0.865),
    Curve(0.675, 0.884),
    Curve(0.67, 0.902),
    Curve(0.6, 0.885),
    Curve(0.563, 0.871),
    LineToCorner(0.53, 0.85),
    Curve(0.533, 0.89),
    Curve(0.528, 0.93),
    Curve(0.526, 0.993),
    Curve(0.508, 1),
    Curve(0.496, 1),
    Curve(0.483, 0.996),
    Curve(0.479, 0.93),
    Curve(0.482, 0.89),
    LineToCorner(0.478, 0.85),
    Curve(0.438, 0.857),
    Curve(0.4, 0.872),
    Curve(0.331, 0.897),
    Curve(0.317, 0.897),
    Curve(0.351, 0.865),
    Curve(0.39, 0.84),
    Curve(0.436, 0.813),
    LineToCorner(0.478, 0.78),
    Curve(0.474, 0.74),
    Curve(0.477, 0.7),
    Curve(0.473, 0.633),
    LineToCorner(0.476, 0.565),
    Line(0.437, 0.569),
    Line(0.4, 0.58),
    Line(0.367, 0.6),
    Line(0.33, 0.612),
    LineToCorner(0.27, 0.64),
    Line(0.259, 0.691),
    Line(0.24, 0.74),
    Curve(0.229, 0.783),
    Curve(0.211, 0.824),
    Curve(0.187, 0.824),
    Line(0.187, 0.782),
    Line(0.195, 0.74),
    LineToCorner(0.2, 0.672),
    Line(0.158, 0.685),
    Line(0.12, 0.705),
    Curve(0.081, 0.734),
    Curve(0.038, 0.756),
    Curve(0.018, 0.749),
    Curve(0, 0.72),
    Curve(0.05, 0.665),
    LineToCorner(0.115, 0.633),
    Line(0.07, 0.6),
    Curve(0.023, 0.559),
    Curve(0.046, 0.538),
    Line(0.1, 0.58),
    LineToCorner(0.16, 0.605),
    Line(0.194, 0.589),
    Line(0.231, 0.581),
    Line(0.264, 0.562),
    Line(0.3, 0.55),
    Line(0.364, 0.521),
    LineToCorner(0.43, 0.499),
    Line(0.382, 0.471),
    Line(0.33, 0.45),
    Line(0.297, 0.424),
    Line(0.26, 0.405),
    LineToCorner(0.2, 0.37),
    Line(0.164, 0.379),
    Line(0.13, 0.395),
    Curve(0.07, 0.42),
    Curve(0.032, 0.409),
    Line(0.09, 0.37),
    LineToCorner(0.12, 0.33),
    Line(0.06, 0.29),
    Curve(0.012, 0.253),
    Curve(0.024, 0.224),
    Curve(0.075, 0.235),
    Line(0.113, 0.239),
    LineToCorner(0.15, 0.25),
    Line(0.17, 0.2),
    Curve(0.194, 0.171),
    Curve(0.22, 0.167),
    Line(0.222, 0.22),
    LineToCorner(0.25, 0.285),
    Line(0.298, 0.326),
    Line(0.35, 0.36),
    Line(0.405, 0.402),
    LineToCorner(0.465, 0.437),
    Line(0.464, 0.393),
    Line(0.47, 0.35),
    Line(0.474, 0.28),
    LineToCorner(0.476, 0.219),
    Line(0.44, 0.186),
    Line(0.4, 0.16),
    Curve(0.364, 0.136),
    Curve(0.334, 0.106),
    Curve(0.338, 0.089),
    Line(0.4, 0.1),
    Line(0.438, 0.104),
    LineToCorner(0.476, 0.1),
    Line(0.464, 0.031),
    Curve(0.477, 0),
    Curve(0.494, 0),
    Curve(0.529, 0.009),
    Curve(0.539, 0.038),
};

// The form named in the outline must be the one this builder is registered for below. Nothing ties
// the two together, so a copied builder that kept the old form would still compile.
void BuildSchneeflocke1(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, Schneeflocke1(), TFixedOutline{esfSchneeflocke1, {}, {}});
}

void BuildSchneeflocke2(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, Schneeflocke2(), TFixedOutline{esfSchneeflocke2, {}, {}});
}

// Shares the corners of the second snowflake, so a change to that list alters both forms.
// Schneeflocke2() returns a new path by value, and turning it leaves the other form as it was.
void BuildSchneeflocke3(TGPExtPolygon &Outline)
{
    // A clockwise quarter turn takes (x, y) to (1 - y, x) when y points down, so the level arms
    // end up at the top and bottom. A turn, unlike a mirror image, keeps the direction in which
    // the outline runs, so nothing has to be reversed.
    ApplyMilliPath(Outline, Mapped(Schneeflocke2(), TurnClockwise), TFixedOutline{esfSchneeflocke3, {}, {}});
}

// The control points are worked out from the knots on each call. The last knot, (0.539, 0.038), is
// also the start: the curve into it comes from (0.529, 0.009) and the part after it is straight
// down. Its tangent is thus vertical and as long as that curve's chord, about 0.031, and a third
// of it puts the last control point at (0.539, 0.028). The curve runs into the straight edge
// without a kink.
void BuildSchneeflocke4(TGPExtPolygon &Outline)
{
    // SmoothPath reads the last knot before anything else, so the table must not be empty.
    ApplyMilliPath(Outline, SmoothPath(Schneeflocke4), TFixedOutline{esfSchneeflocke4, {}, {}});
}

} // namespace

// Nothing in these sources registers itself at start-up; the four builders are known only after
// this has been called. Each form is paired with the builder that names the same form in its
// outline.
void RegisterSnowflakeOutlines()
{
    TGPExtPolygon::SetOutlineBuilder(esfSchneeflocke1, BuildSchneeflocke1);
    TGPExtPolygon::SetOutlineBuilder(esfSchneeflocke2, BuildSchneeflocke2);
    TGPExtPolygon::SetOutlineBuilder(esfSchneeflocke3, BuildSchneeflocke3);
    TGPExtPolygon::SetOutlineBuilder(esfSchneeflocke4, BuildSchneeflocke4);
}

} // namespace catalogue
