// Calligraphic flourishes 09 to 16: two broad-pen designs, each in four orientations.
// Flourishes 09 and 13 hold their points; the others are derived from them on the
// thousandths grid. A mirrored outline runs backwards to keep its turning sense; the half
// turn keeps the order.

#include "CatalogueMilli.h"

#include <array>

namespace catalogue {

namespace {

// From the arm's flush cut in the top right corner: the arm's outer edge, the lower loop,
// the diagonal stroke, the bowl up to its square end on the top edge, the bowl's inside
// rising into the curl, the curl's head and the arm's upper edge back to the top.
constexpr TMSeg Schnoerkel09Body[] = {
    ML(1, 0.091),
    MC(0.984, 0.097, 0.969, 0.106, 0.957, 0.118),
    MC(0.932, 0.143, 0.934, 0.185, 0.928, 0.22),
    ML(0.92, 0.266),
    MC(0.907, 0.338, 0.861, 0.4, 0.832, 0.467),
    MC(0.868, 0.488, 0.901, 0.517, 0.923, 0.553),
    MC(0.951, 0.598, 0.955, 0.656, 0.956, 0.709),
    MC(0.957, 0.781, 0.951, 0.863, 0.905, 0.918),
    MC(0.872, 0.958, 0.826, 1, 0.774, 1),
    MC(0.686, 1, 0.622, 0.892, 0.589, 0.81),
    ML(0.627, 0.75),
    MC(0.644, 0.787, 0.675, 0.838, 0.715, 0.834),
    MC(0.74, 0.831, 0.762, 0.81, 0.778, 0.79),
    MC(0.801, 0.761, 0.806, 0.72, 0.805, 0.683),
    MC(0.805, 0.653, 0.802, 0.618, 0.784, 0.594),
    MC(0.772, 0.577, 0.754, 0.563, 0.735, 0.556),
    MC(0.675, 0.533, 0.631, 0.635, 0.594, 0.688),
    ML(0.563, 0.732),
    MC(0.495, 0.829, 0.398, 0.962, 0.28, 0.948),
    MC(0.199, 0.938, 0.131, 0.87, 0.081, 0.806),
    MC(0.008, 0.712, 0, 0.578, 0, 0.46),
    MC(0, 0.346, 0.009, 0.214, 0.084, 0.127),
    MC(0.139, 0.063, 0.22, 0, 0.305, 0),
    ML(0.321, 0),
    ML(0.321, 0.091),
    MC(0.272, 0.115, 0.225, 0.15, 0.193, 0.195),
    MC(0.146, 0.262, 0.144, 0.355, 0.145, 0.437),
    MC(0.146, 0.523, 0.152, 0.621, 0.205, 0.689),
    MC(0.241, 0.736, 0.29, 0.793, 0.35, 0.794),
    MC(0.408, 0.795, 0.459, 0.746, 0.496, 0.702),
    MC(0.543, 0.646, 0.564, 0.565, 0.56, 0.492),
    MC(0.558, 0.46, 0.56, 0.423, 0.541, 0.397),
    MC(0.529, 0.38, 0.513, 0.358, 0.492, 0.358),
    MC(0.474, 0.358, 0.459, 0.373, 0.448, 0.387),
    MC(0.429, 0.41, 0.434, 0.445, 0.433, 0.475),
    MC(0.433, 0.504, 0.436, 0.532, 0.444, 0.56),
    ML(0.399, 0.598),
    MC(0.377, 0.527, 0.366, 0.452, 0.369, 0.378),
    MC(0.372, 0.315, 0.371, 0.244, 0.407, 0.192),
    MC(0.43, 0.159, 0.46, 0.112, 0.5, 0.114),
    MC(0.524, 0.115, 0.545, 0.131, 0.563, 0.146),
    MC(0.59, 0.169, 0.607, 0.205, 0.614, 0.24),
    MC(0.624, 0.171, 0.652, 0.097, 0.706, 0.053),
    MC(0.757, 0.012, 0.83, 0, 0.896, 0),
    ML(1, 0),
};
// The leaf-shaped opening between the curl's head and the arm.
constexpr TMSeg Schnoerkel09Opening[] = {
    MC(0.689, 0.432, 0.734, 0.357, 0.774, 0.224),
    ML(0.783, 0.197),
    MC(0.801, 0.139, 0.822, 0.102, 0.847, 0.084),
    MC(0.72, 0.084, 0.651, 0.206, 0.64, 0.449),
};

// From the notch under the loop: the descending stroke, the curl at the foot, the long arm
// out to its tail and back, the hook at the top left and the loop around the eye.
constexpr TMSeg Schnoerkel13Body[] = {
    ML(0.711, 0.744),
    MC(0.668, 0.814, 0.639, 0.9, 0.573, 0.949),
    MC(0.545, 0.97, 0.515, 1, 0.48, 1),
    MC(0.433, 1, 0.392, 0.958, 0.362, 0.921),
    MC(0.323, 0.872, 0.31, 0.803, 0.31, 0.741),
    MC(0.31, 0.699, 0.311, 0.651, 0.335, 0.617),
    MC(0.35, 0.595, 0.37, 0.57, 0.396, 0.566),
    MC(0.437, 0.56, 0.468, 0.614, 0.485, 0.652),
    MC(0.479, 0.651, 0.472, 0.649, 0.466, 0.648),
    MC(0.437, 0.657, 0.409, 0.672, 0.39, 0.695),
    MC(0.365, 0.725, 0.357, 0.768, 0.359, 0.806),
    MC(0.36, 0.83, 0.362, 0.856, 0.376, 0.875),
    MC(0.386, 0.888, 0.401, 0.896, 0.415, 0.904),
    MC(0.513, 0.957, 0.568, 0.739, 0.622, 0.642),
    ML(0.665, 0.565),
    MC(0.626, 0.523, 0.579, 0.487, 0.528, 0.462),
    MC(0.48, 0.439, 0.427, 0.414, 0.374, 0.418),
    MC(0.299, 0.423, 0.231, 0.482, 0.183, 0.54),
    MC(0.117, 0.62, 0.105, 0.739, 0.106, 0.843),
    MC(0.106, 0.869, 0.108, 0.895, 0.112, 0.921),
    MC(0.061, 0.876, 0, 0.818, 0, 0.75),
    MC(0, 0.644, 0.032, 0.527, 0.104, 0.448),
    MC(0.166, 0.38, 0.256, 0.32, 0.348, 0.32),
    MC(0.427, 0.32, 0.505, 0.363, 0.565, 0.414),
    ML(0.526, 0.35),
    MC(0.491, 0.292, 0.457, 0.23, 0.405, 0.185),
    MC(0.375, 0.159, 0.344, 0.111, 0.305, 0.119),
    MC(0.286, 0.123, 0.268, 0.134, 0.255, 0.149),
    MC(0.239, 0.168, 0.235, 0.197, 0.234, 0.222),
    MC(0.234, 0.231, 0.234, 0.241, 0.236, 0.25),
    MC(0.199, 0.22, 0.163, 0.174, 0.163, 0.126),
    MC(0.163, 0.095, 0.172, 0.06, 0.193, 0.037),
    MC(0.212, 0.017, 0.239, 0, 0.267, 0),
    MC(0.416, 0, 0.49, 0.204, 0.565, 0.333),
    ML(0.602, 0.397),
    MC(0.628, 0.442, 0.661, 0.483, 0.691, 0.526),
    MC(0.724, 0.453, 0.793, 0.353, 0.872, 0.366),
    MC(0.906, 0.372, 0.94, 0.391, 0.963, 0.417),
    MC(0.992, 0.45, 1, 0.499, 1, 0.542),
    MC(1, 0.585, 0.993, 0.633, 0.965, 0.665),
    MC(0.943, 0.691, 0.911, 0.712, 0.877, 0.715),
    MC(0.835, 0.719, 0.792, 0.69, 0.763, 0.659),
};
constexpr TMSeg Schnoerkel13Eye[] = {
    MC(0.822, 0.636, 0.848, 0.646, 0.868, 0.646), MC(0.893, 0.646, 0.912, 0.64, 0.925, 0.627),
    MC(0.937, 0.613, 0.943, 0.594, 0.943, 0.567), MC(0.943, 0.549, 0.94, 0.535, 0.932, 0.526),
    MC(0.925, 0.517, 0.914, 0.512, 0.898, 0.512), MC(0.866, 0.512, 0.83, 0.547, 0.79, 0.616),
};

using TFlourish = std::array<TMilliPath, 2>;

TMilliPath HalfTurned(const TMilliPath &Path)
{
    return Mapped(Path, HalfTurn);
}

// Mirrored left to right and run backwards, from the mirror of the last part on.
TMilliPath MirroredFromLast(const TMilliPath &Path)
{
    return Reversed(Mapped(Path, MirrorX));
}

// The body of design A mirrored starts with the last but one part; the mirror of the flush
// cut along the top closes it. Its opening starts with the mirror of the last part.
TFlourish MirroredA(const TFlourish &F)
{
    return {StartingAt(MirroredFromLast(F[0]), 1), MirroredFromLast(F[1])};
}

TFlourish MirroredB(const TFlourish &F)
{
    return {MirroredFromLast(F[0]), MirroredFromLast(F[1])};
}

TFlourish Turned(const TFlourish &F)
{
    return {HalfTurned(F[0]), HalfTurned(F[1])};
}

TFlourish Oriented(int Index)
{
    const TFlourish a{MilliPath({1, 0}, Schnoerkel09Body), MilliPath({0.64, 0.449}, Schnoerkel09Opening)};
    const TFlourish b{MilliPath({0.763, 0.659}, Schnoerkel13Body), MilliPath({0.79, 0.616}, Schnoerkel13Eye)};
    // The turned shapes keep a few points a thousandth off the turn: where the openings' fixed
    // boxes and the bodies' given starts put them.
    switch (Index) {
    case 1:
        return MirroredA(a);
    case 2: {
        const TFlourish f = Turned(a);
        return {f[0], WithPointsMoved(f[1], {{{0.36, 0.551}, {0.36, 0.552}}})};
    }
    case 3: {
        const TFlourish f = Turned(MirroredA(a));
        return {f[0], WithPointsMoved(f[1], {{{0.64, 0.551}, {0.64, 0.552}}})};
    }
    case 4:
        return b;
    case 5:
        return MirroredB(b);
    case 6: {
        const TFlourish f = Turned(b);
        return {WithPointsMoved(f[0], {{{0.237, 0.341}, {0.237, 0.342}}}),
                WithPointsMoved(f[1], {{{0.21, 0.384}, {0.209, 0.384}},
                                       {{0.152, 0.354}, {0.152, 0.355}},
                                       {{0.132, 0.354}, {0.132, 0.355}},
                                       {{0.107, 0.354}, {0.107, 0.355}}})};
    }
    case 7: {
        const TFlourish f = Turned(MirroredB(b));
        return {WithPointsMoved(f[0], {{{0.763, 0.341}, {0.763, 0.342}}}),
                WithPointsMoved(f[1], {{{0.79, 0.384}, {0.791, 0.384}},
                                       {{0.848, 0.354}, {0.848, 0.355}},
                                       {{0.868, 0.354}, {0.868, 0.355}},
                                       {{0.893, 0.354}, {0.893, 0.355}}})};
    }
    default:
        return a;
    }
}

constexpr TGPExtShapeForm Forms[] = {esfSchnoerkel09, esfSchnoerkel10, esfSchnoerkel11, esfSchnoerkel12,
                                     esfSchnoerkel13, esfSchnoerkel14, esfSchnoerkel15, esfSchnoerkel16};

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

void RegisterFlourishShapes09To16()
{
    RegisterFlourishes(std::make_integer_sequence<int, 8>{});
}

} // namespace catalogue
