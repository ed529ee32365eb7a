// The second sixteen plaques: ornate ones assembled from a quarter, an eighth or half an
// edge, the brace plaques that bend text, and a heater shield. Mirrored pieces are made on
// the thousandths grid; where a seam point of the given piece lies off its mirror line, the
// neighbouring pieces share the given piece's point (at the close, the start), so every
// outline stays closed by its own parts.

#include "CatalogueMilli.h"
#include "CatalogueVertexList.h"

namespace catalogue {

namespace {

// Bottom-right quarters, from the middle of the right side to the middle of the bottom.
constexpr TMSeg Schild19[] = {
    MC(1, 0.566, 0.999, 0.628, 0.996, 0.685),     MC(0.993, 0.742, 0.988, 0.802, 0.981, 0.866),
    MC(0.976, 0.903, 0.958, 0.915, 0.929, 0.903), MC(0.938, 0.911, 0.941, 0.922, 0.938, 0.935),
    MC(0.935, 0.948, 0.925, 0.956, 0.908, 0.959), MC(0.842, 0.975, 0.774, 0.986, 0.706, 0.991),
    MC(0.638, 0.996, 0.57, 0.999, 0.5, 1),
};

constexpr TMSeg Schild20[] = {
    MC(1, 0.534, 0.992, 0.565, 0.977, 0.594),     MC(0.962, 0.623, 0.943, 0.645, 0.919, 0.661),
    MC(0.927, 0.667, 0.936, 0.674, 0.944, 0.681), MC(0.953, 0.689, 0.959, 0.699, 0.962, 0.711),
    MC(0.966, 0.764, 0.965, 0.813, 0.958, 0.857), MC(0.951, 0.901, 0.943, 0.946, 0.933, 0.992),
    MC(0.893, 0.995, 0.853, 0.997, 0.814, 0.999), MC(0.775, 1, 0.733, 0.994, 0.689, 0.981),
    MC(0.678, 0.976, 0.67, 0.968, 0.665, 0.957),  MC(0.66, 0.946, 0.655, 0.934, 0.651, 0.922),
    MC(0.635, 0.947, 0.613, 0.966, 0.586, 0.979), MC(0.559, 0.993, 0.53, 0.996, 0.5, 0.99),
};

constexpr TMSeg Schild21[] = {
    MC(1, 0.557, 0.996, 0.596, 0.989, 0.617),
    MC(0.982, 0.639, 0.974, 0.652, 0.966, 0.659),
    MC(0.958, 0.665, 0.95, 0.668, 0.943, 0.67),
    MC(0.936, 0.671, 0.933, 0.68, 0.933, 0.697),
    ML(0.933, 0.912),
    MC(0.874, 0.912, 0.828, 0.917, 0.795, 0.926),
    MC(0.762, 0.935, 0.733, 0.945, 0.706, 0.956),
    MC(0.679, 0.967, 0.651, 0.978, 0.621, 0.986),
    MC(0.592, 0.996, 0.551, 1, 0.499, 1),
};

// Eighths: from the side tip to the corner lobe.
constexpr TMSeg Schild22[] = {
    MC(0.977, 0.52, 0.952, 0.534, 0.92, 0.54),    MC(0.887, 0.547, 0.871, 0.564, 0.871, 0.589),
    MC(0.871, 0.622, 0.881, 0.652, 0.901, 0.682), MC(0.921, 0.711, 0.94, 0.741, 0.958, 0.77),
    MC(0.976, 0.8, 0.988, 0.83, 0.994, 0.861),    MC(1, 0.892, 0.989, 0.925, 0.96, 0.96),
};

constexpr TMSeg Schild23[] = {
    MC(0.885, 0.476, 0.855, 0.451, 0.844, 0.424), MC(0.833, 0.397, 0.859, 0.338, 0.922, 0.248),
    MC(0.907, 0.261, 0.899, 0.263, 0.897, 0.256), MC(0.895, 0.249, 0.898, 0.242, 0.904, 0.235),
    MC(0.926, 0.206, 0.944, 0.175, 0.956, 0.142), MC(0.969, 0.109, 0.966, 0.08, 0.947, 0.055),
};

constexpr TMSeg Schild24[] = {
    MC(1, 0.554, 0.992, 0.591, 0.975, 0.609),    MC(0.959, 0.627, 0.941, 0.635, 0.923, 0.633),
    MC(0.935, 0.717, 0.925, 0.77, 0.892, 0.792), MC(0.858, 0.814, 0.825, 0.805, 0.792, 0.764),
    MC(0.78, 0.863, 0.745, 0.927, 0.688, 0.956), MC(0.631, 0.985, 0.568, 1, 0.499, 1),
};

// Right half of the bottom edge, from the bottom-right corner.
constexpr TMSeg Schild25[] = {
    ML(0.72, 0.987),
    MC(0.697, 0.987, 0.681, 0.97, 0.672, 0.936),
    MC(0.663, 0.903, 0.651, 0.895, 0.637, 0.913),
    MC(0.617, 0.945, 0.597, 0.967, 0.578, 0.98),
    MC(0.559, 0.993, 0.532, 1, 0.499, 1),
};

// Right half of the top edge, from the top-right corner.
constexpr TMSeg Schild26[] = {
    ML(0.742, 0),
    MC(0.723, 0, 0.715, 0.011, 0.718, 0.033),
    MC(0.722, 0.055, 0.717, 0.066, 0.703, 0.066),
    ML(0.555, 0.066),
    MC(0.555, 0.032, 0.537, 0.014, 0.502, 0.014),
};

// Brace plaques. A Move starts the next part elsewhere: the path's join draws that side.
// Arc control points carry the arc constant (radius 0.1 times the quarter-circle factor).
constexpr TMSeg Schild27[] = {
    MC(0, -0.2, 0.5, 0.2, 0.5, 0), MC(0.5, 0.2, 1, -0.2, 1, 0.2), MM(1, 0.8),
    MC(1, 1.2, 0.5, 0.8, 0.5, 1),  MC(0.5, 0.8, 0, 1.2, 0, 0.8),
};

constexpr TMSeg Schild28[] = {
    MC(0.1, -0.2, 0.5, 0.2, 0.5, 0),  MC(0.5, 0.2, 0.9, -0.2, 0.9, 0.2), MC(0.9, 0.3, 0.9, 0.5, 1, 0.5),
    MC(0.9, 0.5, 0.9, 0.7, 0.9, 0.8), MC(0.9, 1.2, 0.5, 0.8, 0.5, 1),    MC(0.5, 0.8, 0.1, 1.2, 0.1, 0.8),
    MC(0.1, 0.7, 0.1, 0.5, 0, 0.5),   MC(0.1, 0.5, 0.1, 0.3, 0.1, 0.2),
};

constexpr TMilli Arc(double V, int Sign)
{
    return TMilli(V, Sign);
}

constexpr TMSeg Schild29[] = {
    MC(0.1, -0.2, 0.5, 0.2, 0.5, 0),
    MC(0.5, 0.2, 0.9, -0.2, 0.9, 0.2),
    MC(Arc(0.9, 1), 0.2, 1, Arc(0.3, -1), 1, 0.3),
    ML(1, 0.7),
    MC(1, Arc(0.7, 1), Arc(0.9, 1), 0.8, 0.9, 0.8),
    MC(0.9, 1.2, 0.5, 0.8, 0.5, 1),
    MC(0.5, 0.8, 0.1, 1.2, 0.1, 0.8),
    MC(Arc(0.1, -1), 0.8, 0, Arc(0.7, 1), 0, 0.7),
    ML(0, 0.3),
    MC(0, Arc(0.3, -1), Arc(0.1, -1), 0.2, 0.1, 0.2),
};

constexpr TMSeg Schild30[] = {
    MC(0.2, -0.2, 0.5, 0.2, 0.5, 0),
    MC(0.5, 0.2, 0.8, -0.2, 0.8, 0.2),
    MC(Arc(0.8, 1), 0.2, 0.9, Arc(0.3, -1), 0.9, 0.3),
    ML(0.9, 0.4),
    MC(Arc(0.9, 1), 0.4, 1, Arc(0.5, -1), 1, 0.5),
    MC(1, Arc(0.5, 1), Arc(0.9, 1), 0.6, 0.9, 0.6),
    ML(0.9, 0.7),
    MC(0.9, Arc(0.7, 1), Arc(0.8, 1), 0.8, 0.8, 0.8),
    MC(0.8, 1.2, 0.5, 0.8, 0.5, 1),
    MC(0.5, 0.8, 0.2, 1.2, 0.2, 0.8),
    MC(Arc(0.2, -1), 0.8, 0.1, Arc(0.7, 1), 0.1, 0.7),
    ML(0.1, 0.6),
    MC(Arc(0.1, -1), 0.6, 0, Arc(0.5, 1), 0, 0.5),
    MC(0, Arc(0.5, -1), Arc(0.1, -1), 0.4, 0.1, 0.4),
    ML(0.1, 0.3),
    MC(0.1, Arc(0.3, -1), Arc(0.2, -1), 0.2, 0.2, 0.2),
};

// The top brace; the other three sides are it turned.
constexpr TMSeg Schild31Top[] = {
    MC(0.1, -0.1, 0.5, 0.1, 0.5, 0),
    MC(0.5, 0.1, 0.9, -0.1, 0.9, 0.1),
};

constexpr TMSeg Schild33[] = {
    MC(0.4, 0.1, 0.5, 0.1, 0.5, 0),   MC(0.5, 0.1, 0.6, 0.1, 0.8, 0.1),  MC(1.2, 0.1, 0.8, 0.5, 1, 0.5),
    MC(0.8, 0.5, 1.2, 0.9, 0.8, 0.9), MC(0.6, 0.9, 0.5, 0.9, 0.5, 1),    MC(0.5, 0.9, 0.4, 0.9, 0.2, 0.9),
    MC(-0.2, 0.9, 0.2, 0.5, 0, 0.5),  MC(0.2, 0.5, -0.2, 0.1, 0.2, 0.1),
};

constexpr TMSeg Schild34[] = {
    MC(0.213, 0, 0.355, 0, 0.493, 0),
    MC(0.63, 0, 0.773, 0, 0.92, 0),
    MC(0.918, 0.027, 0.924, 0.051, 0.938, 0.071),
    MC(0.952, 0.091, 0.973, 0.103, 1, 0.106),
    MC(0.994, 0.193, 0.979, 0.283, 0.955, 0.376),
    MC(0.931, 0.47, 0.899, 0.558, 0.857, 0.641),
    MC(0.815, 0.724, 0.764, 0.797, 0.705, 0.861),
    MC(0.646, 0.926, 0.578, 0.972, 0.502, 1),
    MC(0.33, 0.919, 0.207, 0.801, 0.132, 0.644),
    MC(0.058, 0.488, 0.014, 0.309, 0, 0.106),
    MC(0.019, 0.104, 0.035, 0.09, 0.049, 0.064),
    MC(0.063, 0.037, 0.069, 0.016, 0.066, 0),
};

constexpr TArcConstants ArcOfRadius01{0.0552284, 0};

TMPt AntiDiagonal(const TMPt &P)
{
    return {P.Y.Flipped(), P.X.Flipped()};
}

void Append(TMilliPath &To, const TMilliPath &Piece)
{
    To.Parts.insert(To.Parts.end(), Piece.Parts.begin(), Piece.Parts.end());
}

// A piece followed by its image under Map run backwards; the image's first part starts at
// the piece's end.
TMilliPath WithMirror(const TMilliPath &Piece, TMPt (*Map)(const TMPt &))
{
    TMilliPath out = Piece;
    Append(out, Reversed(Mapped(Piece, Map)));
    return out;
}

// The quarter, its left-right mirror run backwards, its half-turn and its top-bottom
// mirror run backwards; the last part ends at the start.
TMilliPath FromQuarter(const TMilliPath &Quarter)
{
    TMilliPath out = WithMirror(Quarter, MirrorX);
    Append(out, Mapped(Quarter, HalfTurn));
    Append(out, Reversed(Mapped(Quarter, MirrorY)));
    TMSeg &last = out.Parts.back();
    (last.Form == TSegForm::Cubic ? last.P[2] : last.P[0]) = out.Start;
    return out;
}

// Straight runs of the half-turned bottom edge at y 0.013 are moved to 0.015, where the
// sides end.
TMilliPath Schild25Path()
{
    const TMilliPath bottom = WithMirror(MilliPath({1, 0.987}, Schild25), MirrorX);
    TMilliPath top = Mapped(bottom, HalfTurn);
    for (TMSeg &seg : top.Parts)
        for (TMPt &p : seg.P)
            if (p.Y == TMilli(0.013))
                p.Y = TMilli(0.015);
    TMilliPath out = bottom;
    out.Parts.push_back(ML(0, 0.015));
    Append(out, top);
    out.Parts.push_back(ML(1, 0.987));
    return out;
}

TMilliPath Schild26Path()
{
    TMilliPath top{{1, 1}, {ML(1, 0)}};
    Append(top, WithMirror(MilliPath({1, 0}, Schild26), MirrorX));
    TMilliPath out = top;
    out.Parts.push_back(ML(0, 1));
    TMilliPath bottom = Mapped(MilliPath({1, 0}, std::span(top.Parts).subspan(1)), HalfTurn);
    Append(out, bottom);
    return out;
}

TMilliPath Schild31Path()
{
    TMilliPath out = MilliPath({0.1, 0.1}, Schild31Top);
    for (int turn = 0; turn < 3; ++turn) {
        const TMilliPath last = MilliPath(out.Start, std::span(out.Parts).last(2));
        Append(out, Mapped(last, TurnClockwise));
    }
    return out;
}

TFixedOutline Plain(TGPExtShapeForm Form, TInner Inner)
{
    TFixedOutline entry{Form, {}, {}};
    entry.Inner = Inner;
    return entry;
}

TFixedOutline Bent(TGPExtShapeForm Form, TGPExtDeformKind Kind, TEdge Top, TEdge Right, TEdge Bottom,
                   TEdge Left, TInner Inner)
{
    return TFixedOutline{Form, {}, {}, Kind, Top, Right, Bottom, Left, Inner};
}

void BuildSchild19(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, FromQuarter(MilliPath({1, 0.5}, Schild19)),
                   Plain(esfSchild19, XYWH(0.028f, 0.101f, 0.945f, 0.798f)));
}

void BuildSchild20(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, FromQuarter(MilliPath({1, 0.5}, Schild20)),
                   Plain(esfSchild20, XYWH(0.075f, 0.068f, 0.85f, 0.864f)));
}

void BuildSchild21(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, FromQuarter(MilliPath({1, 0.5}, Schild21)),
                   Plain(esfSchild21, XYWH(0.06f, 0.068f, 0.88f, 0.864f)));
}

void BuildSchild22(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, FromQuarter(WithMirror(MilliPath({0.994, 0.499}, Schild22), SwapXY)),
                   Plain(esfSchild22, XYWH(0.124f, 0.12f, 0.753f, 0.759f)));
}

void BuildSchild23(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, FromQuarter(WithMirror(MilliPath({0.934, 0.499}, Schild23), AntiDiagonal)),
                   Plain(esfSchild23, XYWH(0.155f, 0.152f, 0.69f, 0.695f)));
}

void BuildSchild24(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, FromQuarter(MilliPath({1, 0.498}, Schild24)),
                   Plain(esfSchild24, XYWH(0.078f, 0.231f, 0.844f, 0.537f)));
}

void BuildSchild25(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, Schild25Path(), Plain(esfSchild25, XYWH(0, 0.095f, 1, 0.811f)));
}

void BuildSchild26(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, Schild26Path(), Plain(esfSchild26, XYWH(0, 0.059f, 1, 0.885f)));
}

void BuildSchild27(TGPExtPolygon &Outline)
{
    ApplyMilliPath(
        Outline, MilliPath({0, 0.2}, Schild27),
        Bent(esfSchild27, edkHorz, E(0, 1), {}, E(2, 3), {}, XYWH(0.016f, 0.059f, 0.963f, 0.885f)));
}

void BuildSchild28(TGPExtPolygon &Outline)
{
    ApplyMilliPath(
        Outline, MilliPath({0.1, 0.2}, Schild28),
        Bent(esfSchild28, edkBoth, E(0, 1), E(2, 3), E(4, 5), E(6, 7), XYWH(0.12f, 0.058f, 0.761f, 0.885f)));
}

void BuildSchild29(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, MilliPath({0.1, 0.2}, Schild29),
                   Bent(esfSchild29, edkBoth, E(0, 1), E(2, 3, 4), E(5, 6), E(7, 8, 9),
                        XYWH(0.024f, 0.22f, 0.952f, 0.56f)),
                   ArcOfRadius01);
}

void BuildSchild30(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, MilliPath({0.2, 0.2}, Schild30),
                   Bent(esfSchild30, edkBoth, E(0, 1), E(2, 3, 4, 5, 6, 7), E(8, 9),
                        E(10, 11, 12, 13, 14, 15), XYWH(0.115f, 0.22f, 0.771f, 0.56f)),
                   ArcOfRadius01);
}

void BuildSchild31(TGPExtPolygon &Outline)
{
    ApplyMilliPath(
        Outline, Schild31Path(),
        Bent(esfSchild31, edkBoth, E(0, 1), E(2, 3), E(4, 5), E(6, 7), XYWH(0.042f, 0.106f, 0.917f, 0.788f)));
}

// The braced plaque at the top and bottom turned a quarter; the text rectangle is its own.
void BuildSchild32(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, Mapped(MilliPath({0, 0.2}, Schild27), TurnClockwise),
                   Bent(esfSchild32, edkVert, {}, E(0, 1), {}, E(2, 3), XYWH(0.055f, 0, 0.889f, 1)));
}

void BuildSchild33(TGPExtPolygon &Outline)
{
    ApplyMilliPath(
        Outline, MilliPath({0.2, 0.1}, Schild33),
        Bent(esfSchild33, edkBoth, E(0, 1), E(2, 3), E(4, 5), E(6, 7), XYWH(0.055f, 0.124f, 0.889f, 0.751f)));
}

void BuildSchild34(TGPExtPolygon &Outline)
{
    ApplyMilliPath(Outline, MilliPath({0.066, 0}, Schild34),
                   Plain(esfSchild34, XYWH(0.11f, 0, 0.779f, 0.688f)));
}

} // namespace

void RegisterOrnatePlaqueOutlines()
{
    TGPExtPolygon::SetOutlineBuilder(esfSchild19, BuildSchild19);
    TGPExtPolygon::SetOutlineBuilder(esfSchild20, BuildSchild20);
    TGPExtPolygon::SetOutlineBuilder(esfSchild21, BuildSchild21);
    TGPExtPolygon::SetOutlineBuilder(esfSchild22, BuildSchild22);
    TGPExtPolygon::SetOutlineBuilder(esfSchild23, BuildSchild23);
    TGPExtPolygon::SetOutlineBuilder(esfSchild24, BuildSchild24);
    TGPExtPolygon::SetOutlineBuilder(esfSchild25, BuildSchild25);
    TGPExtPolygon::SetOutlineBuilder(esfSchild26, BuildSchild26);
    TGPExtPolygon::SetOutlineBuilder(esfSchild27, BuildSchild27);
    TGPExtPolygon::SetOutlineBuilder(esfSchild28, BuildSchild28);
    TGPExtPolygon::SetOutlineBuilder(esfSchild29, BuildSchild29);
    TGPExtPolygon::SetOutlineBuilder(esfSchild30, BuildSchild30);
    TGPExtPolygon::SetOutlineBuilder(esfSchild31, BuildSchild31);
    TGPExtPolygon::SetOutlineBuilder(esfSchild32, BuildSchild32);
    TGPExtPolygon::SetOutlineBuilder(esfSchild33, BuildSchild33);
    TGPExtPolygon::SetOutlineBuilder(esfSchild34, BuildSchild34);
}

} // namespace catalogue
