// Calligraphic flourishes 01 to 08: two designs, each in four orientations. Flourishes 01 and
// 05 hold their points; the others are derived from them on the thousandths grid, so that a
// derived point is the literal it stands for. A mirrored outline runs backwards to keep its
// turning sense; the half turn keeps the order.

#include "CatalogueMilli.h"

#include <array>

namespace catalogue {

namespace {

// From the loop's corner at the top right: the loop's right side, the hook around the lower
// right, the underside of the sweep, the bowl up to its square end on the top edge, the
// bowl's inside, the curl and the loop's left side back up to the top edge.
constexpr TMSeg Schnoerkel01Body[] = {
    ML(1, 0.057),
    MC(0.975, 0.111, 0.937, 0.161, 0.924, 0.22),
    ML(0.914, 0.265),
    MC(0.904, 0.308, 0.899, 0.355, 0.875, 0.392),
    MC(0.858, 0.418, 0.836, 0.441, 0.811, 0.459),
    MC(0.856, 0.476, 0.899, 0.504, 0.927, 0.543),
    MC(0.963, 0.592, 0.967, 0.66, 0.967, 0.721),
    MC(0.967, 0.789, 0.958, 0.867, 0.914, 0.919),
    MC(0.881, 0.959, 0.833, 1, 0.781, 1),
    MC(0.696, 1, 0.63, 0.902, 0.595, 0.824),
    ML(0.623, 0.785),
    MC(0.645, 0.83, 0.685, 0.89, 0.735, 0.887),
    MC(0.771, 0.885, 0.802, 0.856, 0.825, 0.828),
    MC(0.856, 0.79, 0.865, 0.734, 0.863, 0.685),
    MC(0.862, 0.647, 0.858, 0.604, 0.834, 0.574),
    MC(0.816, 0.553, 0.791, 0.535, 0.764, 0.529),
    MC(0.702, 0.515, 0.651, 0.598, 0.616, 0.651),
    ML(0.595, 0.683),
    MC(0.545, 0.759, 0.491, 0.812, 0.439, 0.851),
    MC(0.385, 0.89, 0.334, 0.915, 0.278, 0.915),
    MC(0.199, 0.915, 0.129, 0.85, 0.079, 0.789),
    MC(0.01, 0.706, 0, 0.583, 0, 0.475),
    MC(0, 0.359, 0.014, 0.227, 0.088, 0.137),
    MC(0.143, 0.071, 0.219, 0, 0.305, 0),
    ML(0.315, 0),
    ML(0.315, 0.057),
    MC(0.256, 0.08, 0.198, 0.116, 0.16, 0.167),
    MC(0.107, 0.237, 0.105, 0.338, 0.104, 0.426),
    MC(0.103, 0.525, 0.107, 0.638, 0.168, 0.716),
    MC(0.209, 0.768, 0.265, 0.828, 0.331, 0.831),
    MC(0.4, 0.834, 0.462, 0.775, 0.507, 0.722),
    MC(0.562, 0.658, 0.589, 0.565, 0.586, 0.481),
    MC(0.584, 0.439, 0.583, 0.392, 0.559, 0.358),
    MC(0.543, 0.336, 0.524, 0.305, 0.497, 0.306),
    MC(0.474, 0.307, 0.456, 0.33, 0.442, 0.349),
    MC(0.42, 0.378, 0.42, 0.42, 0.42, 0.456),
    MC(0.42, 0.472, 0.421, 0.488, 0.424, 0.504),
    ML(0.392, 0.521),
    MC(0.385, 0.484, 0.381, 0.445, 0.382, 0.407),
    MC(0.383, 0.345, 0.381, 0.274, 0.417, 0.224),
    MC(0.439, 0.193, 0.468, 0.151, 0.506, 0.152),
    MC(0.531, 0.153, 0.553, 0.169, 0.572, 0.185),
    MC(0.6, 0.209, 0.617, 0.248, 0.623, 0.285),
    MC(0.664, 0.095, 0.764, 0, 0.922, 0),
    ML(1, 0),
};
// The loop's counter, a pointed leaf on a short straight base.
constexpr TMSeg Schnoerkel01Counter[] = {
    MC(0.694, 0.482, 0.732, 0.437, 0.756, 0.397),
    MC(0.78, 0.357, 0.799, 0.305, 0.815, 0.241),
    ML(0.822, 0.212),
    MC(0.839, 0.142, 0.859, 0.091, 0.883, 0.058),
    MC(0.722, 0.073, 0.642, 0.213, 0.642, 0.478),
    ML(0.642, 0.531),
};

// From the notch under the loop: the lower stroke down to the spiral, the arc out to the
// left edge, the upper stroke with its hook and the loop around the eye.
constexpr TMSeg Schnoerkel05Body[] = {
    ML(0.73, 0.749),
    MC(0.673, 0.854, 0.594, 1, 0.474, 1),
    MC(0.424, 1, 0.381, 0.957, 0.349, 0.919),
    MC(0.305, 0.866, 0.294, 0.788, 0.297, 0.72),
    MC(0.299, 0.678, 0.3, 0.632, 0.325, 0.598),
    MC(0.341, 0.576, 0.363, 0.551, 0.39, 0.546),
    MC(0.445, 0.535, 0.471, 0.631, 0.483, 0.686),
    MC(0.472, 0.678, 0.458, 0.672, 0.445, 0.672),
    MC(0.423, 0.671, 0.402, 0.688, 0.388, 0.704),
    MC(0.37, 0.724, 0.364, 0.754, 0.364, 0.781),
    MC(0.364, 0.801, 0.363, 0.824, 0.376, 0.839),
    MC(0.385, 0.849, 0.399, 0.854, 0.411, 0.859),
    MC(0.503, 0.897, 0.545, 0.709, 0.592, 0.621),
    ML(0.629, 0.552),
    MC(0.572, 0.491, 0.487, 0.433, 0.404, 0.441),
    MC(0.339, 0.447, 0.276, 0.489, 0.233, 0.539),
    MC(0.177, 0.603, 0.163, 0.7, 0.165, 0.785),
    MC(0.166, 0.834, 0.176, 0.884, 0.193, 0.93),
    MC(0.142, 0.925, 0.087, 0.908, 0.052, 0.871),
    MC(0.013, 0.831, 0, 0.768, 0, 0.712),
    MC(0, 0.615, 0.031, 0.508, 0.097, 0.437),
    MC(0.155, 0.374, 0.241, 0.323, 0.327, 0.321),
    MC(0.397, 0.319, 0.468, 0.349, 0.526, 0.388),
    ML(0.499, 0.343),
    MC(0.453, 0.267, 0.403, 0.12, 0.319, 0.148),
    MC(0.306, 0.152, 0.292, 0.156, 0.283, 0.166),
    MC(0.271, 0.179, 0.271, 0.201, 0.271, 0.219),
    MC(0.271, 0.235, 0.274, 0.251, 0.279, 0.266),
    MC(0.23, 0.234, 0.181, 0.18, 0.179, 0.122),
    MC(0.178, 0.09, 0.182, 0.053, 0.204, 0.03),
    MC(0.222, 0.011, 0.251, 0, 0.277, 0),
    MC(0.402, 0, 0.475, 0.162, 0.535, 0.272),
    ML(0.561, 0.32),
    MC(0.593, 0.379, 0.632, 0.434, 0.668, 0.491),
    MC(0.703, 0.411, 0.775, 0.295, 0.861, 0.313),
    MC(0.9, 0.321, 0.935, 0.348, 0.96, 0.379),
    MC(0.995, 0.423, 1, 0.486, 1, 0.542),
    MC(1, 0.59, 0.996, 0.644, 0.966, 0.681),
    MC(0.945, 0.707, 0.917, 0.732, 0.884, 0.738),
    MC(0.841, 0.746, 0.795, 0.716, 0.764, 0.686),
};
constexpr TMSeg Schnoerkel05Eye[] = {
    MC(0.829, 0.631, 0.851, 0.64, 0.872, 0.64),   MC(0.89, 0.64, 0.904, 0.634, 0.913, 0.622),
    MC(0.922, 0.61, 0.926, 0.592, 0.926, 0.568),  MC(0.926, 0.55, 0.923, 0.537, 0.918, 0.528),
    MC(0.912, 0.519, 0.903, 0.515, 0.892, 0.515), MC(0.874, 0.515, 0.845, 0.548, 0.804, 0.614),
};

using TFlourish = std::array<TMilliPath, 2>;

TFlourish Flourish01()
{
    return {MilliPath({1, 0}, Schnoerkel01Body), MilliPath({0.642, 0.531}, Schnoerkel01Counter)};
}

TFlourish Flourish05()
{
    return {MilliPath({0.764, 0.686}, Schnoerkel05Body), MilliPath({0.804, 0.614}, Schnoerkel05Eye)};
}

TMilliPath HalfTurned(const TMilliPath &Path)
{
    return Mapped(Path, HalfTurn);
}

// Mirrored left to right and run backwards, from the mirror of the last part on.
TMilliPath MirroredFromLast(const TMilliPath &Path)
{
    return Reversed(Mapped(Path, MirrorX));
}

// Mirrored and run backwards, from the mirror of the last but one part on; the mirror of
// the last part closes the outline.
TMilliPath MirroredFromLastButOne(const TMilliPath &Path)
{
    return StartingAt(MirroredFromLast(Path), 1);
}

// The first design turned: the underside of the sweep is one part instead of two, and the
// counter's curved side meets its straight base 0.003 higher than the turn would put it.
TFlourish Flourish03()
{
    const TFlourish source = Flourish01();
    TFlourish turned{HalfTurned(source[0]), HalfTurned(source[1])};
    std::vector<TMSeg> &body = turned[0].Parts;
    body[18] = MC(0.506, 0.163, 0.612, 0.086, 0.722, 0.086);
    body.erase(body.begin() + 19);
    turned[1].Parts[4].P[2] = {0.358, 0.519};
    return turned;
}

TFlourish Oriented(int Index)
{
    switch (Index) {
    case 1: {
        const TFlourish f = Flourish01();
        return {MirroredFromLastButOne(f[0]), MirroredFromLastButOne(f[1])};
    }
    case 2:
        return Flourish03();
    case 3: {
        // The loop's end on the bottom edge starts a thousandth right of the mirror's 0.922.
        const TFlourish f = Flourish03();
        return {WithPointsMoved(MirroredFromLastButOne(f[0]), {{{0.922, 1}, {0.923, 1}}}),
                MirroredFromLastButOne(f[1])};
    }
    case 4:
        return Flourish05();
    case 5: {
        const TFlourish f = Flourish05();
        return {MirroredFromLast(f[0]), MirroredFromLast(f[1])};
    }
    case 6: {
        const TFlourish f = Flourish05();
        return {HalfTurned(f[0]), HalfTurned(f[1])};
    }
    case 7: {
        const TFlourish f = Oriented(6);
        return {MirroredFromLast(f[0]), MirroredFromLast(f[1])};
    }
    default:
        return Flourish01();
    }
}

constexpr TGPExtShapeForm Forms[] = {esfSchnoerkel01, esfSchnoerkel02, esfSchnoerkel03, esfSchnoerkel04,
                                     esfSchnoerkel05, esfSchnoerkel06, esfSchnoerkel07, esfSchnoerkel08};

template <int Index> void BuildFlourish(TGPExtPolygons &Shape)
{
    static const std::array<TOutlineSegs, 2> segs = [] {
        const TFlourish f = Oriented(Index);
        return std::array<TOutlineSegs, 2>{ToSegs(f[0]), ToSegs(f[1])};
    }();
    const TOutlineParts parts[] = {segs[0].View(), segs[1].View()};
    ApplyMultiOutline(Shape, TMultiOutline{Forms[Index], parts});
}

template <int... I> void RegisterFlourishes(std::integer_sequence<int, I...>)
{
    (TGPExtPolygons::SetShapeBuilder(Forms[I], BuildFlourish<I>), ...);
}

} // namespace

void RegisterFlourishShapes01To08()
{
    RegisterFlourishes(std::make_integer_sequence<int, 8>{});
}

} // namespace catalogue
