// The seven lozenges in a honeycomb cluster, the pinwheel of six drops and the fringed oval
// ringed by small lozenges and blocks. Every outline is a filled piece of its own; none lies
// inside another.

#include "CatalogueMilli.h"

#include <array>

namespace catalogue {

namespace {

// Each lozenge clockwise from its start vertex. The literals stand as drawn: the right
// lozenge's side vertices lie on y 0.496, the lower right one's left vertex on x 0.517.
constexpr TSeg RauteUpperLeft[] = {L(0.478f, 0.23f), L(0.327f, 0.467f), L(0.175f, 0.23f), L(0.327f, 0)};
constexpr TSeg RauteUpperRight[] = {L(0.826f, 0.23f), L(0.672f, 0.467f), L(0.519f, 0.23f), L(0.672f, 0)};
constexpr TSeg RauteMiddle[] = {L(0.499f, 0.734f), L(0.346f, 0.5f), L(0.499f, 0.272f), L(0.652f, 0.5f)};
constexpr TSeg RauteLeft[] = {L(0.153f, 0.734f), L(0, 0.5f), L(0.153f, 0.272f), L(0.305f, 0.5f)};
constexpr TSeg RauteRight[] = {L(1, 0.496f), L(0.847f, 0.73f), L(0.693f, 0.496f), L(0.847f, 0.268f)};
constexpr TSeg RauteLowerLeft[] = {L(0.478f, 0.766f), L(0.327f, 1), L(0.175f, 0.766f), L(0.327f, 0.53f)};
constexpr TSeg RauteLowerRight[] = {L(0.825f, 0.766f), L(0.672f, 1), L(0.517f, 0.766f), L(0.672f, 0.53f)};

// The pinwheel's drops, clockwise around the centre from the lower left, each clockwise from
// the outer rim of its head. Drops 4 to 6 are the half turns of 1 to 3 as curves, divided
// into parts of their own. Each drop's points, controls included, fill its fixed box.
constexpr TMSeg TropfenSternDrop1[] = {
    MC(0.047, 0.686, 0.053, 0.66, 0.07, 0.639),   MC(0.086, 0.618, 0.109, 0.602, 0.135, 0.595),
    MC(0.161, 0.588, 0.188, 0.591, 0.215, 0.591), MC(0.241, 0.592, 0.268, 0.592, 0.295, 0.591),
    MC(0.321, 0.589, 0.348, 0.585, 0.374, 0.578), MC(0.399, 0.572, 0.43, 0.564, 0.451, 0.561),
    MC(0.458, 0.581, 0.459, 0.61, 0.455, 0.633),  MC(0.45, 0.657, 0.441, 0.68, 0.429, 0.701),
    MC(0.417, 0.722, 0.402, 0.741, 0.384, 0.758), MC(0.367, 0.775, 0.347, 0.79, 0.326, 0.802),
    MC(0.305, 0.814, 0.282, 0.823, 0.259, 0.829), MC(0.235, 0.836, 0.211, 0.839, 0.187, 0.841),
    MC(0.163, 0.841, 0.138, 0.84, 0.116, 0.83),   MC(0.094, 0.819, 0.075, 0.803, 0.062, 0.782),
    MC(0.049, 0.761, 0.043, 0.737, 0.045, 0.713),
};
constexpr TMSeg TropfenSternDrop2[] = {
    MC(0.105, 0.226, 0.139, 0.226, 0.168, 0.233), MC(0.196, 0.24, 0.22, 0.265, 0.242, 0.285),
    MC(0.265, 0.306, 0.285, 0.329, 0.305, 0.352), MC(0.324, 0.375, 0.343, 0.399, 0.363, 0.423),
    MC(0.382, 0.447, 0.406, 0.474, 0.42, 0.493),  MC(0.4, 0.499, 0.367, 0.508, 0.339, 0.512),
    MC(0.311, 0.516, 0.283, 0.517, 0.255, 0.517), MC(0.227, 0.516, 0.199, 0.513, 0.172, 0.506),
    MC(0.145, 0.5, 0.118, 0.49, 0.093, 0.477),    MC(0.068, 0.465, 0.043, 0.45, 0.026, 0.428),
    MC(0.009, 0.405, 0, 0.377, 0, 0.349),         MC(0, 0.325, 0.008, 0.301, 0.022, 0.28),
    MC(0.036, 0.26, 0.054, 0.239, 0.077, 0.233),
};
constexpr TMSeg TropfenSternDrop3[] = {
    MC(0.552, 0.042, 0.567, 0.072, 0.568, 0.101), MC(0.569, 0.129, 0.563, 0.157, 0.555, 0.185),
    MC(0.547, 0.212, 0.537, 0.239, 0.527, 0.266), MC(0.517, 0.293, 0.507, 0.32, 0.497, 0.347),
    MC(0.488, 0.374, 0.477, 0.407, 0.468, 0.428), MC(0.451, 0.43, 0.428, 0.396, 0.412, 0.376),
    MC(0.396, 0.356, 0.382, 0.334, 0.37, 0.312),  MC(0.359, 0.289, 0.35, 0.265, 0.344, 0.24),
    MC(0.338, 0.215, 0.334, 0.189, 0.334, 0.164), MC(0.334, 0.138, 0.336, 0.113, 0.342, 0.088),
    MC(0.348, 0.063, 0.363, 0.04, 0.383, 0.025),  MC(0.403, 0.009, 0.428, 0, 0.454, 0),
    MC(0.481, 0, 0.51, 0.007, 0.53, 0.024),
};
constexpr TMSeg TropfenSternDrop4[] = {
    MC(0.957, 0.312, 0.948, 0.338, 0.931, 0.36),  MC(0.915, 0.381, 0.892, 0.397, 0.866, 0.404),
    MC(0.84, 0.412, 0.813, 0.409, 0.786, 0.409),  MC(0.759, 0.408, 0.733, 0.408, 0.706, 0.409),
    MC(0.679, 0.411, 0.653, 0.415, 0.627, 0.422), MC(0.601, 0.428, 0.57, 0.436, 0.549, 0.437),
    MC(0.542, 0.419, 0.542, 0.391, 0.545, 0.367), MC(0.548, 0.343, 0.559, 0.321, 0.571, 0.299),
    MC(0.583, 0.278, 0.598, 0.259, 0.615, 0.242), MC(0.632, 0.225, 0.652, 0.211, 0.673, 0.199),
    MC(0.694, 0.187, 0.717, 0.178, 0.74, 0.171),  MC(0.763, 0.165, 0.787, 0.161, 0.812, 0.16),
    MC(0.836, 0.159, 0.861, 0.16, 0.883, 0.17),   MC(0.905, 0.18, 0.924, 0.196, 0.937, 0.216),
    MC(0.95, 0.237, 0.957, 0.261, 0.957, 0.285),
};
constexpr TMSeg TropfenSternDrop5[] = {
    ML(0.885, 0.777),
    MC(0.857, 0.777, 0.828, 0.768, 0.805, 0.753),
    MC(0.782, 0.737, 0.761, 0.718, 0.741, 0.699),
    MC(0.722, 0.679, 0.703, 0.658, 0.685, 0.636),
    MC(0.668, 0.614, 0.65, 0.593, 0.633, 0.571),
    MC(0.615, 0.549, 0.593, 0.524, 0.578, 0.507),
    MC(0.6, 0.501, 0.633, 0.492, 0.661, 0.488),
    MC(0.689, 0.484, 0.717, 0.483, 0.745, 0.483),
    MC(0.773, 0.484, 0.801, 0.487, 0.828, 0.494),
    MC(0.855, 0.5, 0.882, 0.51, 0.907, 0.523),
    MC(0.932, 0.535, 0.957, 0.55, 0.974, 0.572),
    MC(0.991, 0.595, 1, 0.623, 1, 0.651),
    MC(1, 0.675, 0.992, 0.699, 0.979, 0.719),
    MC(0.965, 0.739, 0.948, 0.759, 0.926, 0.768),
};
constexpr TMSeg TropfenSternDrop6[] = {
    MC(0.457, 0.96, 0.446, 0.945, 0.44, 0.928),   MC(0.433, 0.912, 0.429, 0.894, 0.431, 0.876),
    MC(0.433, 0.858, 0.438, 0.841, 0.443, 0.824), MC(0.447, 0.807, 0.453, 0.79, 0.459, 0.773),
    MC(0.465, 0.756, 0.471, 0.739, 0.477, 0.723), MC(0.483, 0.706, 0.49, 0.689, 0.496, 0.673),
    MC(0.502, 0.656, 0.508, 0.639, 0.513, 0.622), MC(0.519, 0.605, 0.526, 0.585, 0.532, 0.572),
    MC(0.543, 0.579, 0.558, 0.591, 0.57, 0.603),  MC(0.581, 0.615, 0.591, 0.627, 0.601, 0.641),
    MC(0.61, 0.654, 0.619, 0.668, 0.626, 0.682),  MC(0.634, 0.697, 0.641, 0.711, 0.646, 0.727),
    MC(0.652, 0.742, 0.656, 0.758, 0.659, 0.774), MC(0.663, 0.79, 0.668, 0.806, 0.668, 0.822),
    MC(0.668, 0.838, 0.668, 0.855, 0.665, 0.871), MC(0.662, 0.887, 0.661, 0.903, 0.656, 0.919),
    MC(0.651, 0.934, 0.643, 0.949, 0.632, 0.961), MC(0.622, 0.973, 0.608, 0.983, 0.593, 0.99),
    MC(0.578, 0.997, 0.562, 1, 0.546, 1),         MC(0.532, 1, 0.518, 0.997, 0.506, 0.993),
    MC(0.493, 0.988, 0.48, 0.981, 0.47, 0.972),
};

// The fringed oval's rim from the valley before the first tooth along the bottom (part 2 of
// the outline): fourteen teeth right to left with the valleys between them, then the left
// side with its two lobes up to the valley before the first top tooth. The top and the
// right side are the half turn of these parts. Valleys of one short part, of two (the first
// very short) and in the middle three, the middle one stepping back by 0.001.
constexpr TMSeg Form21BottomAndLeft[] = {
    MC(0.935, 0.665, 0.934, 0.691, 0.935, 0.717),
    MC(0.917, 0.716, 0.899, 0.717, 0.881, 0.722),
    MC(0.881, 0.722, 0.88, 0.723, 0.88, 0.723),
    MC(0.878, 0.725, 0.876, 0.726, 0.874, 0.728),
    MC(0.871, 0.747, 0.872, 0.767, 0.875, 0.786),
    MC(0.857, 0.777, 0.838, 0.77, 0.818, 0.767),
    MC(0.812, 0.77, 0.807, 0.774, 0.802, 0.778),
    MC(0.8, 0.799, 0.801, 0.82, 0.805, 0.841),
    MC(0.79, 0.829, 0.774, 0.82, 0.756, 0.813),
    MC(0.756, 0.813, 0.755, 0.814, 0.755, 0.814),
    MC(0.753, 0.815, 0.75, 0.815, 0.748, 0.816),
    MC(0.743, 0.835, 0.74, 0.854, 0.741, 0.874),
    MC(0.729, 0.859, 0.714, 0.847, 0.698, 0.837),
    MC(0.691, 0.838, 0.685, 0.841, 0.679, 0.844),
    MC(0.672, 0.862, 0.669, 0.881, 0.668, 0.901),
    MC(0.657, 0.884, 0.644, 0.87, 0.629, 0.857),
    MC(0.629, 0.857, 0.628, 0.857, 0.628, 0.857),
    MC(0.625, 0.858, 0.623, 0.858, 0.62, 0.859),
    MC(0.611, 0.877, 0.606, 0.896, 0.603, 0.916),
    MC(0.595, 0.898, 0.584, 0.882, 0.571, 0.867),
    MC(0.564, 0.867, 0.558, 0.867, 0.551, 0.869),
    MC(0.541, 0.886, 0.534, 0.905, 0.53, 0.924),
    MC(0.523, 0.905, 0.513, 0.888, 0.5, 0.872),
    MC(0.5, 0.872, 0.501, 0.871, 0.501, 0.871),
    ML(0.5, 0.871),
    ML(0.494, 0.871),
    MC(0.482, 0.887, 0.472, 0.904, 0.465, 0.923),
    MC(0.461, 0.904, 0.454, 0.885, 0.444, 0.868),
    MC(0.437, 0.866, 0.431, 0.866, 0.424, 0.866),
    MC(0.411, 0.881, 0.4, 0.897, 0.392, 0.915),
    MC(0.389, 0.895, 0.384, 0.876, 0.375, 0.858),
    MC(0.375, 0.858, 0.374, 0.858, 0.374, 0.858),
    MC(0.371, 0.857, 0.369, 0.857, 0.366, 0.856),
    MC(0.351, 0.868, 0.338, 0.883, 0.327, 0.899),
    MC(0.326, 0.879, 0.323, 0.86, 0.316, 0.842),
    MC(0.31, 0.839, 0.304, 0.836, 0.297, 0.835),
    MC(0.281, 0.845, 0.266, 0.857, 0.254, 0.872),
    MC(0.255, 0.852, 0.253, 0.833, 0.248, 0.814),
    MC(0.248, 0.814, 0.247, 0.813, 0.247, 0.813),
    MC(0.245, 0.812, 0.242, 0.811, 0.24, 0.81),
    MC(0.222, 0.816, 0.206, 0.825, 0.191, 0.837),
    MC(0.195, 0.816, 0.196, 0.796, 0.194, 0.775),
    MC(0.189, 0.77, 0.183, 0.766, 0.177, 0.763),
    MC(0.157, 0.766, 0.138, 0.773, 0.12, 0.782),
    MC(0.123, 0.763, 0.124, 0.743, 0.121, 0.724),
    MC(0.121, 0.724, 0.12, 0.723, 0.12, 0.723),
    MC(0.118, 0.721, 0.117, 0.719, 0.115, 0.717),
    MC(0.097, 0.712, 0.079, 0.71, 0.061, 0.711),
    MC(0.062, 0.684, 0.061, 0.658, 0.056, 0.632),
    MC(0.055, 0.622, 0.052, 0.611, 0.044, 0.604),
    MC(0.039, 0.6, 0.031, 0.6, 0.025, 0.596),
    MC(0.018, 0.592, 0.011, 0.586, 0.006, 0.579),
    MC(0.007, 0.564, 0.009, 0.549, 0.013, 0.535),
    MC(0.016, 0.523, 0.02, 0.511, 0.024, 0.5),
    MC(0.024, 0.5, 0.025, 0.501, 0.025, 0.501),
    MC(0.025, 0.501, 0.025, 0.5, 0.025, 0.5),
    MC(0.025, 0.496, 0.025, 0.491, 0.025, 0.487),
    MC(0.024, 0.475, 0.018, 0.465, 0.015, 0.453),
    MC(0.012, 0.439, 0.01, 0.424, 0.009, 0.409),
    MC(0.014, 0.403, 0.021, 0.398, 0.028, 0.394),
    MC(0.034, 0.391, 0.042, 0.391, 0.047, 0.387),
    MC(0.055, 0.381, 0.059, 0.37, 0.06, 0.36),
};

// Pieces in front of the rim, each clockwise from the given start: three lozenges along the
// bottom left, two blocks on the left side, three lozenges along the top left. The others
// are their half turns.
constexpr TMSeg Form21Lozenge2[] = {
    MC(0.446, 0.96, 0.436, 0.979, 0.426, 0.999),
    MC(0.417, 0.98, 0.408, 0.961, 0.399, 0.942),
    MC(0.409, 0.922, 0.419, 0.903, 0.429, 0.883),
    MC(0.438, 0.902, 0.447, 0.921, 0.456, 0.94),
};
constexpr TMSeg Form21Lozenge3[] = {
    MC(0.305, 0.925, 0.294, 0.945, 0.283, 0.965),
    MC(0.276, 0.947, 0.268, 0.929, 0.261, 0.911),
    MC(0.272, 0.891, 0.283, 0.871, 0.294, 0.851),
    MC(0.301, 0.869, 0.309, 0.887, 0.316, 0.905),
};
constexpr TMSeg Form21Lozenge4[] = {
    MC(0.166, 0.846, 0.154, 0.866, 0.141, 0.886),
    MC(0.136, 0.87, 0.13, 0.853, 0.125, 0.837),
    MC(0.138, 0.817, 0.15, 0.797, 0.163, 0.777),
    MC(0.168, 0.793, 0.174, 0.81, 0.179, 0.826),
};
constexpr TMSeg Form21Block5[] = {
    MC(0.044, 0.655, 0.045, 0.682, 0.047, 0.712), MC(0.038, 0.714, 0.03, 0.714, 0.025, 0.713),
    MC(0.017, 0.712, 0.009, 0.71, 0.001, 0.707),  MC(0, 0.686, 0, 0.67, 0, 0.656),
    MC(0, 0.643, 0.001, 0.626, 0.003, 0.607),     MC(0.011, 0.614, 0.018, 0.62, 0.024, 0.623),
    MC(0.029, 0.626, 0.036, 0.628, 0.044, 0.63),
};
// Its slanting side, facing the lobe below it, is one part.
constexpr TMSeg Form21Block6[] = {
    MC(0.033, 0.361, 0.024, 0.365, 0.008, 0.379), MC(0.006, 0.361, 0.005, 0.345, 0.005, 0.332),
    MC(0.005, 0.319, 0.005, 0.304, 0.006, 0.284), MC(0.014, 0.281, 0.022, 0.279, 0.03, 0.278),
    MC(0.035, 0.277, 0.043, 0.277, 0.052, 0.279), MC(0.05, 0.308, 0.049, 0.333, 0.049, 0.357),
};
constexpr TMSeg Form21Lozenge7[] = {
    MC(0.179, 0.186, 0.174, 0.203, 0.168, 0.219),
    MC(0.155, 0.199, 0.143, 0.179, 0.13, 0.159),
    MC(0.136, 0.143, 0.141, 0.126, 0.147, 0.11),
    MC(0.16, 0.13, 0.172, 0.15, 0.185, 0.17),
};
constexpr TMSeg Form21Lozenge8[] = {
    MC(0.315, 0.111, 0.307, 0.129, 0.3, 0.147),
    MC(0.289, 0.127, 0.277, 0.107, 0.266, 0.087),
    MC(0.273, 0.069, 0.281, 0.051, 0.288, 0.033),
    MC(0.299, 0.053, 0.311, 0.073, 0.322, 0.093),
};
constexpr TMSeg Form21Lozenge9[] = {
    MC(0.453, 0.076, 0.444, 0.095, 0.434, 0.116),
    MC(0.426, 0.101, 0.416, 0.084, 0.405, 0.064),
    MC(0.415, 0.041, 0.423, 0.019, 0.431, 0),
    MC(0.442, 0.021, 0.452, 0.04, 0.461, 0.058),
};

constexpr TOutlineParts SiebenRauten[] = {
    {{0.327f, 0}, RauteUpperLeft},      {{0.672f, 0}, RauteUpperRight}, {{0.652f, 0.5f}, RauteMiddle},
    {{0.305f, 0.5f}, RauteLeft},        {{0.847f, 0.268f}, RauteRight}, {{0.327f, 0.53f}, RauteLowerLeft},
    {{0.672f, 0.53f}, RauteLowerRight},
};

constexpr TMultiOutline Table[] = {
    {esfSiebenRauten, SiebenRauten},
};

void BuildTropfenStern(TGPExtPolygons &Shape)
{
    static const std::array<TOutlineSegs, 6> segs = {
        ToSegs(MilliPath({0.045, 0.713}, TropfenSternDrop1)),
        ToSegs(MilliPath({0.077, 0.233}, TropfenSternDrop2)),
        ToSegs(MilliPath({0.53, 0.024}, TropfenSternDrop3)),
        ToSegs(MilliPath({0.957, 0.285}, TropfenSternDrop4)),
        ToSegs(MilliPath({0.926, 0.768}, TropfenSternDrop5)),
        ToSegs(MilliPath({0.47, 0.972}, TropfenSternDrop6)),
    };
    std::array<TOutlineParts, 6> parts;
    for (size_t i = 0; i < 6; ++i)
        parts[i] = segs[i].View();
    ApplyMultiOutline(Shape, TMultiOutline{esfTropfenStern, parts});
}

// Part k + 62 of the rim is the half turn of part k. The outline starts 0.001 above the
// turned point, and its last part ends there.
TMilliPath Form21Rim()
{
    const TMilliPath bottomAndLeft = MilliPath({0.94, 0.64}, Form21BottomAndLeft);
    const TMilliPath turned = Mapped(bottomAndLeft, HalfTurn);
    TMilliPath rim{{0.953, 0.612}, {turned.Parts.back()}};
    rim.Parts.insert(rim.Parts.end(), bottomAndLeft.Parts.begin(), bottomAndLeft.Parts.end());
    rim.Parts.insert(rim.Parts.end(), turned.Parts.begin(), turned.Parts.end() - 1);
    rim.Parts.back().P[2] = rim.Start;
    return rim;
}

// Moves the corner where part Index of Path ends (and the next part begins).
void MoveCorner(TMilliPath &Path, size_t Index, const TMPt &To)
{
    Path.Parts[Index].P[2] = To;
    if (Index + 1 == Path.Parts.size())
        Path.Start = To;
}

// Piece k + 8 is the half turn of piece k to within a thousandth: three turned corners sit
// a thousandth off, where the pieces' fixed boxes put them. The turned block 5 begins with
// the turn of its fourth part.
std::array<TMilliPath, 16> Form21Pieces()
{
    std::array<TMilliPath, 16> pieces = {
        MilliPath({0.456, 0.94}, Form21Lozenge2),  MilliPath({0.316, 0.905}, Form21Lozenge3),
        MilliPath({0.179, 0.826}, Form21Lozenge4), MilliPath({0.044, 0.63}, Form21Block5),
        MilliPath({0.049, 0.357}, Form21Block6),   MilliPath({0.185, 0.17}, Form21Lozenge7),
        MilliPath({0.322, 0.093}, Form21Lozenge8), MilliPath({0.461, 0.058}, Form21Lozenge9),
    };
    for (size_t k = 0; k < 8; ++k)
        pieces[k + 8] = Mapped(pieces[k], HalfTurn);
    MoveCorner(pieces[8], 3, {0.545, 0.06});
    MoveCorner(pieces[10], 2, {0.837, 0.222});
    MoveCorner(pieces[14], 0, {0.7, 0.852});
    pieces[11] = StartingAt(pieces[11], 3);
    return pieces;
}

void BuildForm21(TGPExtPolygons &Shape)
{
    static const std::array<TOutlineSegs, 17> segs = [] {
        std::array<TOutlineSegs, 17> out;
        out[0] = ToSegs(Form21Rim());
        const std::array<TMilliPath, 16> pieces = Form21Pieces();
        for (size_t k = 0; k < 16; ++k)
            out[k + 1] = ToSegs(pieces[k]);
        return out;
    }();
    std::array<TOutlineParts, 17> parts;
    for (size_t i = 0; i < 17; ++i)
        parts[i] = segs[i].View();
    ApplyMultiOutline(Shape, TMultiOutline{esfForm21, parts, FromEdges(), true});
}

} // namespace

void RegisterLozengePinwheelOvalShapes()
{
    RegisterShapeTable<Table>();
    TGPExtPolygons::SetShapeBuilder(esfTropfenStern, BuildTropfenStern);
    TGPExtPolygons::SetShapeBuilder(esfForm21, BuildForm21);
}

} // namespace catalogue
