// The question mark and the three weather pictures: a cloud above snowflakes, raindrops or a
// lightning bolt. The lightning cloud is held whole; the snow and rain clouds are the same
// cloud with a lower base, their part ends as drawn and their control points the lightning
// cloud's scaled in y and put on the thousandths grid. Flakes and drops are copies moved on
// that grid, a few of their points a thousandth off where their fixed boxes put them.

#include "CatalogueMilli.h"

#include <array>

namespace catalogue {

namespace {

// The hook and stem from the right end of the hook's outer edge: the neck's outer edge, the
// stem, the neck's inner edge, the hook's inner edge (the dot's upper half 0.667 higher, run
// backwards), its square left end and its outer edge, the upper half of a wide ellipse.
constexpr TMSeg FragezeichenHook[] = {
    MC(1, 0.32, 0.853, 0.351, 0.784, 0.421),
    MC(0.744, 0.462, 0.667, 0.489, 0.667, 0.546),
    ML(0.667, 0.667),
    ML(0.333, 0.667),
    ML(0.333, 0.556),
    MC(0.333, 0.511, 0.359, 0.468, 0.387, 0.433),
    MC(0.421, 0.391, 0.482, 0.38, 0.526, 0.348),
    MC(0.577, 0.311, 0.667, 0.285, 0.667, 0.222),
    MC(0.667, 0.191, 0.651, 0.165, 0.618, 0.143),
    MC(0.585, 0.121, 0.546, 0.111, 0.5, 0.111),
    MC(0.454, 0.111, 0.415, 0.121, 0.382, 0.143),
    MC(0.349, 0.165, 0.333, 0.191, 0.333, 0.222),
    ML(0.333, 0.288),
    ML(0, 0.288),
    ML(0, 0.222),
    MC(0, 0.157, 0.065, 0.095, 0.179, 0.053),
    MC(0.268, 0.019, 0.382, 0, 0.5, 0),
    MC(0.618, 0, 0.732, 0.019, 0.822, 0.053),
    MC(0.935, 0.095, 1, 0.157, 1, 0.222),
};

// The dot, eight arcs of 45 degrees about (0.5, 0.889) from its right end.
constexpr TMSeg FragezeichenDot[] = {
    MC(0.667, 0.92, 0.651, 0.946, 0.618, 0.968), MC(0.585, 0.99, 0.546, 1, 0.5, 1),
    MC(0.454, 1, 0.415, 0.99, 0.382, 0.968),     MC(0.349, 0.946, 0.333, 0.92, 0.333, 0.889),
    MC(0.333, 0.858, 0.349, 0.832, 0.382, 0.81), MC(0.415, 0.788, 0.454, 0.778, 0.5, 0.778),
    MC(0.546, 0.778, 0.585, 0.788, 0.618, 0.81), MC(0.651, 0.832, 0.667, 0.858, 0.667, 0.889),
};

// The lightning cloud, base h = 0.488, from the base's right end.
constexpr TMSeg CloudBlitz[] = {
    ML(0, 0.488),
    MC(0.017, 0.425, 0.047, 0.39, 0.088, 0.381),
    MC(0.092, 0.236, 0.141, 0.164, 0.234, 0.164),
    MC(0.246, 0.164, 0.257, 0.165, 0.267, 0.169),
    MC(0.277, 0.119, 0.298, 0.078, 0.331, 0.046),
    MC(0.362, 0.015, 0.398, 0, 0.437, 0),
    MC(0.492, 0, 0.542, 0.028, 0.587, 0.084),
    MC(0.614, 0.062, 0.644, 0.052, 0.676, 0.052),
    MC(0.757, 0.052, 0.803, 0.112, 0.814, 0.232),
    MC(0.822, 0.228, 0.831, 0.227, 0.842, 0.227),
    MC(0.873, 0.227, 0.898, 0.239, 0.916, 0.264),
    MC(0.934, 0.289, 0.943, 0.322, 0.943, 0.364),
    MC(0.943, 0.375, 0.943, 0.388, 0.941, 0.403),
    MC(0.977, 0.415, 0.996, 0.443, 1, 0.488),
};

// The y of each part end of the snow and rain clouds; their x are the lightning cloud's.
constexpr double SnowEnds[] = {0.516, 0.404, 0.173, 0.179, 0.049, 0,     0.088,
                               0.055, 0.246, 0.24,  0.279, 0.385, 0.426, 0.516};
constexpr double RainEnds[] = {0.525, 0.41, 0.176, 0.182, 0.05,  0,     0.09,
                               0.055, 0.25, 0.244, 0.284, 0.391, 0.433, 0.525};

// Five arms, clockwise from the right arm's tip.
constexpr TMSeg Snowflake[] = {
    ML(0.649, 0.754), ML(0.605, 0.744), ML(0.609, 0.808), ML(0.585, 0.811), ML(0.582, 0.746),
    ML(0.54, 0.774),  ML(0.531, 0.743), ML(0.572, 0.718), ML(0.54, 0.665),  ML(0.558, 0.643),
    ML(0.587, 0.692), ML(0.611, 0.636), ML(0.631, 0.653), ML(0.608, 0.71),  ML(0.653, 0.722),
};

// A drop from its tip: the right flank, the bottom, the left flank.
constexpr TMSeg Drop[] = {
    MC(0.625, 0.675, 0.621, 0.71, 0.621, 0.75),
    MC(0.621, 0.787, 0.61, 0.806, 0.588, 0.806),
    MC(0.565, 0.806, 0.554, 0.79, 0.554, 0.758),
    MC(0.554, 0.711, 0.58, 0.673, 0.631, 0.644),
};
// The same drop 0.255 further left, its right flank in three arcs.
constexpr TMSeg DropOfFiveArcs[] = {
    MC(0.371, 0.669, 0.368, 0.694, 0.367, 0.72),  MC(0.367, 0.75, 0.365, 0.769, 0.363, 0.777),
    MC(0.359, 0.796, 0.349, 0.806, 0.333, 0.806), MC(0.31, 0.806, 0.299, 0.79, 0.299, 0.758),
    MC(0.299, 0.711, 0.325, 0.673, 0.376, 0.644),
};

constexpr TMSeg Bolt[] = {
    ML(0.394, 1),     ML(0.45, 0.78),   ML(0.35, 0.748),  ML(0.434, 0.566),
    ML(0.522, 0.566), ML(0.466, 0.688), ML(0.573, 0.718),
};

TMilliPath Shifted(const TMilliPath &Path, int32_t Dx, int32_t Dy)
{
    auto shift = [Dx, Dy](TMPt &P) {
        P.X = TMilli::Raw(P.X.M + Dx);
        P.Y = TMilli::Raw(P.Y.M + Dy);
    };
    TMilliPath out = Path;
    shift(out.Start);
    for (TMSeg &seg : out.Parts)
        for (TMPt &p : seg.P)
            shift(p);
    return out;
}

// The lightning cloud with its base at Ends' last y: the same x everywhere, the part ends
// at the given y and every control point's y scaled by h / 0.488.
TMilliPath Cloud(const double (&Ends)[14])
{
    const double h = Ends[13];
    TMilliPath cloud = MilliPath({1, h}, CloudBlitz);
    for (size_t i = 0; i < cloud.Parts.size(); ++i) {
        TMSeg &seg = cloud.Parts[i];
        if (seg.Form == TSegForm::Cubic)
            for (int k = 0; k < 2; ++k)
                seg.P[k].Y = TMilli(seg.P[k].Y.M / 1000.0 * h / 0.488);
        TMPt &end = seg.Form == TSegForm::Cubic ? seg.P[2] : seg.P[0];
        end.Y = TMilli(Ends[i]);
    }
    return cloud;
}

constexpr TInner WeatherText = XYWH(0.17f, 0.18f, 0.64f, 0.334f);

template <size_t N>
void BuildOutlines(TGPExtPolygons &Shape, TGPExtShapeForm Form, const std::array<TOutlineSegs, N> &Segs,
                   TInner Inner, bool Text)
{
    std::array<TOutlineParts, N> parts;
    for (size_t i = 0; i < N; ++i)
        parts[i] = Segs[i].View();
    ApplyMultiOutline(Shape, TMultiOutline{Form, parts, Inner, Text});
}

void BuildFragezeichen(TGPExtPolygons &Shape)
{
    static const std::array<TOutlineSegs, 2> segs = {ToSegs(MilliPath({1, 0.222}, FragezeichenHook)),
                                                     ToSegs(MilliPath({0.667, 0.889}, FragezeichenDot))};
    BuildOutlines(Shape, esfFragezeichen, segs, {}, false);
}

void BuildWolkeSchnee(TGPExtPolygons &Shape)
{
    static const std::array<TOutlineSegs, 5> segs = [] {
        const TMilliPath flake = MilliPath({0.653, 0.722}, Snowflake);
        const TMilliPath upperLeft =
            WithPointsMoved(Shifted(flake, -253, 0), {{{0.278, 0.743}, {0.277, 0.743}}});
        const TMilliPath lowerLeft =
            WithPointsMoved(Shifted(flake, -386, 189), {{{0.145, 0.932}, {0.144, 0.932}}});
        return std::array<TOutlineSegs, 5>{ToSegs(Cloud(SnowEnds)), ToSegs(flake), ToSegs(upperLeft),
                                           ToSegs(Shifted(flake, -133, 189)), ToSegs(lowerLeft)};
    }();
    BuildOutlines(Shape, esfWolkeSchnee, segs, WeatherText, true);
}

void BuildWolkeRegen(TGPExtPolygons &Shape)
{
    static const std::array<TOutlineSegs, 5> segs = [] {
        const TMilliPath drop = MilliPath({0.631, 0.644}, Drop);
        const TMilliPath five = MilliPath({0.376, 0.644}, DropOfFiveArcs);
        const TMilliPath lowerRight =
            WithPointsMoved(Shifted(drop, -133, 194), {{{0.421, 0.984}, {0.42, 0.984}},
                                                       {{0.421, 0.952}, {0.42, 0.952}},
                                                       {{0.421, 0.905}, {0.42, 0.905}}});
        const TMilliPath lowerLeft =
            WithPointsMoved(Shifted(five, -133, 194), {{{0.243, 0.838}, {0.242, 0.838}}});
        return std::array<TOutlineSegs, 5>{ToSegs(Cloud(RainEnds)), ToSegs(drop), ToSegs(five),
                                           ToSegs(lowerRight), ToSegs(lowerLeft)};
    }();
    BuildOutlines(Shape, esfWolkeRegen, segs, WeatherText, true);
}

void BuildWolkeBlitz(TGPExtPolygons &Shape)
{
    static const std::array<TOutlineSegs, 2> segs = {ToSegs(MilliPath({1, 0.488}, CloudBlitz)),
                                                     ToSegs(MilliPath({0.573, 0.718}, Bolt))};
    BuildOutlines(Shape, esfWolkeBlitz, segs, WeatherText, true);
}

} // namespace

void RegisterQuestionMarkCloudShapes()
{
    TGPExtPolygons::SetShapeBuilder(esfFragezeichen, BuildFragezeichen);
    TGPExtPolygons::SetShapeBuilder(esfWolkeSchnee, BuildWolkeSchnee);
    TGPExtPolygons::SetShapeBuilder(esfWolkeRegen, BuildWolkeRegen);
    TGPExtPolygons::SetShapeBuilder(esfWolkeBlitz, BuildWolkeBlitz);
}

} // namespace catalogue
