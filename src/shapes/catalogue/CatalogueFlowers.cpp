// Flowers drawn as one outline: rounded petals on a small centre, teardrop petals, a
// scalloped disc and rings of rounded, narrow or pointed petals. The teardrop flower and the
// disc repeat one petal by turning it; each turned petal is rounded to thousandths and
// starts exactly where the one before it ends.

#include "CatalogueFlowers.h"

#include <cmath>
#include <span>

namespace catalogue {

namespace {

// The petal that points right, from its inner end over the tip back to the centre.
constexpr TMSeg Blume03Petal[] = {
    MC(0.573, 0.47, 0.629, 0.449, 0.687, 0.427),  MC(0.744, 0.406, 0.796, 0.392, 0.843, 0.386),
    MC(0.889, 0.379, 0.927, 0.383, 0.956, 0.399), MC(0.985, 0.414, 1, 0.448, 1, 0.5),
    MC(1, 0.552, 0.985, 0.586, 0.956, 0.602),     MC(0.927, 0.617, 0.889, 0.622, 0.843, 0.615),
    MC(0.796, 0.608, 0.744, 0.594, 0.687, 0.573), MC(0.629, 0.551, 0.573, 0.529, 0.516, 0.506),
};
// The lobe that points right, from valley to valley.
constexpr TMSeg Blume04Lobe[] = {MC(0.978, 0.4, 1, 0.439, 1, 0.5), MC(1, 0.561, 0.978, 0.6, 0.933, 0.616)};

// Five petals on circles, visited left, top, right, lower right, lower left; a short
// straight part crosses each notch.
constexpr TMSeg Blume02[] = {
    ML(0.303, 0.584),
    MC(0.287, 0.595, 0.266, 0.6, 0.248, 0.606),
    MC(0.229, 0.612, 0.21, 0.615, 0.19, 0.615),
    MC(0.14, 0.615, 0.091, 0.595, 0.056, 0.559),
    MC(0.02, 0.524, 0, 0.471, 0, 0.421),
    MC(0, 0.371, 0.02, 0.326, 0.056, 0.291),
    MC(0.091, 0.255, 0.14, 0.235, 0.19, 0.235),
    MC(0.231, 0.235, 0.27, 0.248, 0.303, 0.272),
    MC(0.336, 0.296, 0.36, 0.33, 0.372, 0.369),
    ML(0.391, 0.355),
    MC(0.366, 0.326, 0.347, 0.297, 0.335, 0.269),
    MC(0.322, 0.241, 0.316, 0.213, 0.316, 0.184),
    MC(0.316, 0.133, 0.334, 0.089, 0.37, 0.054),
    MC(0.406, 0.018, 0.449, 0, 0.5, 0),
    MC(0.551, 0, 0.595, 0.018, 0.631, 0.054),
    MC(0.667, 0.089, 0.685, 0.133, 0.685, 0.184),
    MC(0.685, 0.213, 0.678, 0.241, 0.666, 0.269),
    MC(0.654, 0.297, 0.635, 0.326, 0.609, 0.355),
    ML(0.63, 0.369),
    MC(0.642, 0.33, 0.665, 0.296, 0.697, 0.272),
    MC(0.73, 0.248, 0.769, 0.235, 0.81, 0.235),
    MC(0.86, 0.235, 0.909, 0.255, 0.944, 0.291),
    MC(0.98, 0.326, 1, 0.377, 1, 0.427),
    MC(1, 0.477, 0.98, 0.524, 0.944, 0.559),
    MC(0.909, 0.595, 0.86, 0.615, 0.81, 0.615),
    MC(0.79, 0.615, 0.771, 0.612, 0.752, 0.606),
    MC(0.734, 0.6, 0.713, 0.595, 0.697, 0.584),
    ML(0.689, 0.61),
    MC(0.739, 0.609, 0.788, 0.644, 0.825, 0.679),
    MC(0.861, 0.714, 0.881, 0.762, 0.881, 0.812),
    MC(0.881, 0.861, 0.861, 0.909, 0.827, 0.944),
    MC(0.792, 0.978, 0.742, 1, 0.693, 1),
    MC(0.644, 1, 0.598, 0.978, 0.563, 0.944),
    MC(0.529, 0.909, 0.509, 0.861, 0.509, 0.812),
    MC(0.509, 0.8, 0.51, 0.789, 0.512, 0.778),
    MC(0.514, 0.766, 0.509, 0.752, 0.513, 0.741),
    ML(0.488, 0.741),
    MC(0.492, 0.752, 0.487, 0.766, 0.489, 0.778),
    MC(0.491, 0.789, 0.492, 0.8, 0.492, 0.812),
    MC(0.492, 0.861, 0.472, 0.909, 0.438, 0.944),
    MC(0.403, 0.978, 0.356, 1, 0.307, 1),
    MC(0.258, 1, 0.209, 0.978, 0.174, 0.944),
    MC(0.14, 0.909, 0.12, 0.861, 0.12, 0.812),
    MC(0.12, 0.762, 0.14, 0.714, 0.176, 0.679),
    MC(0.212, 0.644, 0.261, 0.609, 0.311, 0.61),
};

// Five petals of their own size, from just right of the bottom tip on.
constexpr TMSeg Blume07[] = {
    MC(0.51, 1, 0.55, 0.998, 0.507, 0.998),
    MC(0.452, 1, 0.411, 0.992, 0.384, 0.957),
    MC(0.356, 0.923, 0.341, 0.89, 0.34, 0.86),
    MC(0.332, 0.78, 0.363, 0.717, 0.392, 0.65),
    MC(0.36, 0.679, 0.345, 0.718, 0.315, 0.741),
    MC(0.285, 0.765, 0.25, 0.781, 0.211, 0.791),
    MC(0.181, 0.8, 0.15, 0.803, 0.118, 0.801),
    MC(0.061, 0.787, 0.024, 0.762, 0.007, 0.725),
    MC(0, 0.679, 0, 0.638, 0, 0.599),
    MC(0.013, 0.559, 0.037, 0.531, 0.064, 0.516),
    MC(0.099, 0.495, 0.135, 0.48, 0.171, 0.472),
    MC(0.206, 0.463, 0.242, 0.468, 0.278, 0.466),
    MC(0.236, 0.45, 0.195, 0.447, 0.161, 0.428),
    MC(0.128, 0.408, 0.1, 0.382, 0.077, 0.35),
    MC(0.059, 0.325, 0.046, 0.298, 0.039, 0.267),
    MC(0.035, 0.209, 0.049, 0.166, 0.082, 0.138),
    MC(0.118, 0.094, 0.159, 0.075, 0.206, 0.08),
    MC(0.253, 0.084, 0.288, 0.097, 0.312, 0.116),
    MC(0.378, 0.165, 0.394, 0.234, 0.43, 0.295),
    MC(0.425, 0.253, 0.428, 0.214, 0.44, 0.179),
    MC(0.452, 0.143, 0.472, 0.111, 0.501, 0.082),
    MC(0.523, 0.059, 0.548, 0.04, 0.579, 0.026),
    MC(0.64, 0, 0.69, 0.009, 0.729, 0.031),
    MC(0.785, 0.053, 0.817, 0.086, 0.824, 0.129),
    MC(0.832, 0.173, 0.829, 0.209, 0.814, 0.235),
    MC(0.779, 0.308, 0.706, 0.332, 0.654, 0.389),
    MC(0.734, 0.345, 0.81, 0.338, 0.881, 0.366),
    MC(0.909, 0.376, 0.934, 0.391, 0.956, 0.412),
    MC(0.989, 0.459, 1, 0.504, 0.988, 0.548),
    MC(0.98, 0.607, 0.956, 0.648, 0.915, 0.672),
    MC(0.874, 0.697, 0.838, 0.708, 0.808, 0.706),
    MC(0.728, 0.704, 0.664, 0.677, 0.617, 0.626),
    MC(0.631, 0.666, 0.658, 0.695, 0.666, 0.732),
    MC(0.674, 0.769, 0.674, 0.806, 0.665, 0.845),
    MC(0.659, 0.875, 0.567, 0.966, 0.55, 0.993),
};

// Twelve rounded petals from the bottom tip on, two parts each.
constexpr TMSeg Blume09[] = {
    MC(0.368, 0.967, 0.353, 0.887, 0.414, 0.76),  MC(0.309, 0.849, 0.317, 0.944, 0.24, 0.916),
    MC(0.171, 0.854, 0.21, 0.803, 0.286, 0.696),  MC(0.16, 0.77, 0.098, 0.802, 0.054, 0.727),
    MC(0.037, 0.627, 0.104, 0.608, 0.224, 0.556), MC(0.087, 0.555, 0, 0.551, 0.004, 0.465),
    MC(0.025, 0.371, 0.086, 0.391, 0.219, 0.406), MC(0.09, 0.33, 0.031, 0.294, 0.076, 0.225),
    MC(0.157, 0.167, 0.208, 0.217, 0.313, 0.293), MC(0.241, 0.169, 0.201, 0.114, 0.277, 0.062),
    MC(0.379, 0.034, 0.408, 0.093, 0.455, 0.216), MC(0.462, 0.078, 0.482, 0, 0.576, 0.017),
    MC(0.675, 0.056, 0.646, 0.113, 0.618, 0.241), MC(0.703, 0.126, 0.754, 0.071, 0.827, 0.111),
    MC(0.885, 0.184, 0.828, 0.221, 0.736, 0.325), MC(0.868, 0.264, 0.927, 0.232, 0.957, 0.306),
    MC(0.959, 0.403, 0.891, 0.42, 0.774, 0.462),  MC(0.907, 0.472, 1, 0.481, 0.986, 0.56),
    MC(0.962, 0.645, 0.903, 0.619, 0.773, 0.6),   MC(0.892, 0.675, 0.953, 0.702, 0.913, 0.769),
    MC(0.839, 0.826, 0.788, 0.782, 0.689, 0.71),  MC(0.764, 0.841, 0.797, 0.907, 0.73, 0.951),
    MC(0.638, 0.966, 0.62, 0.895, 0.562, 0.771),  MC(0.578, 0.92, 0.544, 0.996, 0.459, 1),
};

// Sixteen narrow petals from the bottom tip on, two parts each.
constexpr TMSeg Blume10[] = {
    MC(0.403, 0.983, 0.408, 0.858, 0.471, 0.618), MC(0.394, 0.857, 0.326, 0.965, 0.266, 0.942),
    MC(0.211, 0.919, 0.263, 0.806, 0.419, 0.602), MC(0.248, 0.808, 0.148, 0.885, 0.119, 0.832),
    MC(0.093, 0.781, 0.185, 0.691, 0.392, 0.56),  MC(0.175, 0.673, 0.054, 0.701, 0.03, 0.645),
    MC(0.009, 0.592, 0.122, 0.549, 0.368, 0.514), MC(0.113, 0.532, 0, 0.513, 0.008, 0.458),
    MC(0.024, 0.406, 0.147, 0.41, 0.377, 0.467),  MC(0.136, 0.406, 0.026, 0.347, 0.049, 0.291),
    MC(0.072, 0.239, 0.187, 0.282, 0.393, 0.418), MC(0.183, 0.236, 0.108, 0.132, 0.168, 0.106),
    MC(0.225, 0.083, 0.316, 0.179, 0.438, 0.388), MC(0.325, 0.167, 0.293, 0.043, 0.344, 0.022),
    MC(0.392, 0.004, 0.438, 0.121, 0.483, 0.372), MC(0.452, 0.125, 0.466, 0, 0.525, 0),
    MC(0.58, 0.001, 0.59, 0.138, 0.533, 0.368),   MC(0.608, 0.149, 0.665, 0.018, 0.714, 0.059),
    MC(0.759, 0.098, 0.713, 0.212, 0.58, 0.394),  MC(0.734, 0.194, 0.836, 0.113, 0.88, 0.157),
    MC(0.92, 0.199, 0.831, 0.291, 0.616, 0.433),  MC(0.855, 0.314, 0.974, 0.284, 0.975, 0.345),
    MC(0.974, 0.402, 0.855, 0.448, 0.62, 0.483),  MC(0.864, 0.449, 0.988, 0.46, 0.992, 0.516),
    MC(0.994, 0.568, 0.872, 0.572, 0.627, 0.53),  MC(0.889, 0.607, 1, 0.67, 0.97, 0.718),
    MC(0.937, 0.762, 0.814, 0.713, 0.602, 0.572), MC(0.81, 0.722, 0.892, 0.817, 0.847, 0.858),
    MC(0.804, 0.895, 0.711, 0.811, 0.567, 0.609), MC(0.689, 0.845, 0.722, 0.969, 0.666, 0.979),
    MC(0.613, 0.987, 0.565, 0.867, 0.521, 0.621), MC(0.538, 0.876, 0.517, 1, 0.458, 0.992),
};

// Seven pointed petals from the bottom tip on.
constexpr TMSeg Blume12[] = {
    MC(0.613, 0.967, 0.596, 0.936, 0.576, 0.911),
    MC(0.478, 0.778, 0.456, 0.8, 0.486, 0.665),
    ML(0.497, 0.597),
    MC(0.465, 0.678, 0.437, 0.733, 0.411, 0.765),
    MC(0.385, 0.795, 0.338, 0.823, 0.268, 0.847),
    MC(0.24, 0.862, 0.213, 0.879, 0.187, 0.902),
    MC(0.222, 0.833, 0.256, 0.693, 0.305, 0.63),
    MC(0.33, 0.599, 0.373, 0.567, 0.435, 0.536),
    MC(0.362, 0.562, 0.307, 0.576, 0.267, 0.575),
    MC(0.227, 0.575, 0.172, 0.556, 0.099, 0.519),
    MC(0.067, 0.507, 0.035, 0.5, 0, 0.494),
    ML(0, 0.491),
    MC(0.034, 0.483, 0.066, 0.475, 0.093, 0.462),
    MC(0.162, 0.431, 0.216, 0.414, 0.255, 0.413),
    MC(0.294, 0.412, 0.349, 0.425, 0.418, 0.452),
    MC(0.344, 0.402, 0.295, 0.362, 0.27, 0.329),
    MC(0.246, 0.297, 0.231, 0.246, 0.225, 0.174),
    MC(0.218, 0.144, 0.207, 0.114, 0.191, 0.084),
    MC(0.221, 0.109, 0.252, 0.132, 0.282, 0.149),
    MC(0.359, 0.194, 0.411, 0.232, 0.436, 0.263),
    MC(0.461, 0.295, 0.482, 0.343, 0.497, 0.409),
    MC(0.488, 0.33, 0.488, 0.272, 0.498, 0.233),
    MC(0.508, 0.195, 0.54, 0.147, 0.595, 0.088),
    MC(0.615, 0.061, 0.632, 0.032, 0.646, 0),
    MC(0.646, 0.036, 0.648, 0.07, 0.654, 0.1),
    MC(0.669, 0.177, 0.673, 0.235, 0.665, 0.273),
    MC(0.656, 0.311, 0.63, 0.36, 0.586, 0.419),
    ML(0.667, 0.347),
    MC(0.72, 0.313, 0.777, 0.291, 0.839, 0.28),
    ML(0.958, 0.283),
    ML(0.99, 0.276),
    MC(0.958, 0.299, 0.927, 0.323, 0.902, 0.347),
    MC(0.836, 0.409, 0.784, 0.45, 0.748, 0.468),
    MC(0.712, 0.485, 0.662, 0.496, 0.598, 0.498),
    MC(0.677, 0.509, 0.734, 0.524, 0.772, 0.543),
    MC(0.81, 0.562, 0.857, 0.604, 0.914, 0.671),
    MC(0.94, 0.697, 0.969, 0.72, 1, 0.741),
    MC(0.929, 0.723, 0.804, 0.724, 0.729, 0.69),
    MC(0.691, 0.672, 0.673, 0.668, 0.616, 0.612),
    ML(0.586, 0.579),
    MC(0.63, 0.649, 0.656, 0.702, 0.664, 0.741),
    MC(0.68, 0.817, 0.627, 0.933, 0.629, 1),
};

// Six pointed petals from just after the bottom tip on.
constexpr TMSeg Blume13[] = {
    MC(0.318, 0.886, 0.258, 0.849, 0.294, 0.754),
    MC(0.317, 0.694, 0.357, 0.632, 0.415, 0.567),
    MC(0.357, 0.601, 0.319, 0.638, 0.278, 0.654),
    MC(0.22, 0.678, 0.173, 0.681, 0.137, 0.663),
    MC(0.09, 0.644, 0.044, 0.632, 0, 0.626),
    MC(0.029, 0.6, 0.054, 0.57, 0.077, 0.534),
    MC(0.11, 0.487, 0.151, 0.46, 0.198, 0.452),
    MC(0.258, 0.443, 0.323, 0.452, 0.398, 0.466),
    MC(0.336, 0.435, 0.273, 0.422, 0.224, 0.373),
    ML(0.197, 0.339),
    ML(0.172, 0.295),
    ML(0.161, 0.249),
    ML(0.158, 0.215),
    MC(0.148, 0.19, 0.142, 0.163, 0.14, 0.136),
    MC(0.164, 0.138, 0.188, 0.143, 0.21, 0.153),
    ML(0.266, 0.159),
    MC(0.318, 0.153, 0.356, 0.173, 0.38, 0.22),
    MC(0.427, 0.266, 0.442, 0.325, 0.468, 0.385),
    MC(0.455, 0.321, 0.453, 0.269, 0.46, 0.227),
    MC(0.469, 0.166, 0.492, 0.124, 0.529, 0.101),
    MC(0.573, 0.069, 0.61, 0.035, 0.64, 0),
    MC(0.649, 0.037, 0.664, 0.073, 0.685, 0.109),
    MC(0.712, 0.159, 0.716, 0.207, 0.697, 0.251),
    MC(0.673, 0.307, 0.632, 0.362, 0.574, 0.417),
    MC(0.597, 0.405, 0.615, 0.387, 0.636, 0.375),
    MC(0.658, 0.363, 0.68, 0.353, 0.703, 0.346),
    MC(0.749, 0.33, 0.798, 0.323, 0.849, 0.324),
    ML(0.906, 0.344),
    MC(0.938, 0.349, 0.97, 0.357, 1, 0.37),
    MC(0.973, 0.393, 0.95, 0.421, 0.93, 0.453),
    MC(0.901, 0.495, 0.861, 0.52, 0.813, 0.526),
    MC(0.751, 0.533, 0.684, 0.507, 0.603, 0.51),
    MC(0.667, 0.534, 0.714, 0.56, 0.749, 0.589),
    MC(0.799, 0.63, 0.826, 0.672, 0.83, 0.716),
    MC(0.838, 0.771, 0.851, 0.821, 0.869, 0.866),
    MC(0.832, 0.854, 0.792, 0.847, 0.75, 0.845),
    MC(0.693, 0.841, 0.648, 0.818, 0.617, 0.778),
    MC(0.578, 0.727, 0.56, 0.658, 0.525, 0.583),
    MC(0.535, 0.647, 0.544, 0.698, 0.538, 0.742),
    MC(0.531, 0.805, 0.509, 0.851, 0.472, 0.88),
    MC(0.45, 0.9, 0.429, 0.92, 0.411, 0.94),
    MC(0.392, 0.96, 0.376, 0.98, 0.361, 1),
    MC(0.357, 0.987, 0.342, 0.943, 0.337, 0.931),
};

TMilli Halfway(const TMilli &A, const TMilli &B)
{
    return TMilli((A.M + B.M) / 2000.0);
}

// Whether Degrees is a whole turn: the copy is Petal itself.
bool IsWholeTurn(double Degrees)
{
    return std::fmod(std::fabs(Degrees), 360.0) < 1e-9;
}

// Count copies of Petal turned clockwise from FirstAngle on in equal steps. Where one copy
// ends and the next begins, both meet halfway between their own points, but the unturned
// copy keeps its own ends as given; the outline begins and ends at Start.
TMilliPath Ring(const TMilliPath &Petal, int Count, double FirstAngle, const TMPt &Start)
{
    std::vector<TMilliPath> petals;
    std::vector<bool> given;
    for (int i = 0; i < Count; ++i) {
        const double angle = FirstAngle + i * 360.0 / Count;
        petals.push_back(Turned(Petal, angle));
        given.push_back(IsWholeTurn(angle));
    }
    TMilliPath out{Start, {}};
    for (int i = 0; i < Count; ++i) {
        std::vector<TMSeg> &parts = petals[size_t(i)].Parts;
        TMPt &end = parts.back().P[2];
        if (i + 1 == Count) {
            end = Start;
        } else if (given[size_t(i) + 1]) {
            end = petals[size_t(i) + 1].Start;
        } else if (!given[size_t(i)]) {
            const TMPt &next = petals[size_t(i) + 1].Start;
            end = TMPt{Halfway(end.X, next.X), Halfway(end.Y, next.Y)};
        }
        out.Parts.insert(out.Parts.end(), parts.begin(), parts.end());
    }
    return out;
}

// Moves the tip of each petal of PartsPerPetal parts (the end of its part TipPart) onto the
// listed tip, the tip's two control points with it, so the petal stays smooth there.
void MoveTips(TMilliPath &Path, int PartsPerPetal, int TipPart, std::span<const TMPt> Tips)
{
    for (size_t k = 0; k < Tips.size(); ++k) {
        TMSeg &in = Path.Parts[k * size_t(PartsPerPetal) + size_t(TipPart)];
        TMSeg &out = Path.Parts[k * size_t(PartsPerPetal) + size_t(TipPart) + 1];
        const int32_t dx = Tips[k].X.M - in.P[2].X.M, dy = Tips[k].Y.M - in.P[2].Y.M;
        for (TMPt *p : {&in.P[1], &in.P[2], &out.P[0]}) {
            p->X = TMilli::Raw(p->X.M + dx, p->X.K, p->X.J);
            p->Y = TMilli::Raw(p->Y.M + dy, p->Y.K, p->Y.J);
        }
    }
}

// The five petals drawn one by one get the whole box from their (empty) edge lists.
template <TGPExtShapeForm Form> void BuildDrawn(TGPExtPolygon &Outline)
{
    TFixedOutline entry{Form, {}, {}};
    entry.Inner = FromEdges();
    switch (Form) {
    case esfBlume07:
        ApplyMilliPath(Outline, MilliPath({0.55, 0.993}, Blume07), entry);
        break;
    case esfBlume09:
        ApplyMilliPath(Outline, MilliPath({0.459, 1}, Blume09), entry);
        break;
    case esfBlume10:
        ApplyMilliPath(Outline, Blume10Petals(), entry);
        break;
    case esfBlume12:
        ApplyMilliPath(Outline, MilliPath({0.629, 1}, Blume12), entry);
        break;
    default:
        ApplyMilliPath(Outline, MilliPath({0.337, 0.931}, Blume13), entry);
        break;
    }
}

void BuildBlume02(TGPExtPolygon &Outline)
{
    TFixedOutline entry{esfBlume02, {}, {}};
    entry.Inner = XYWH(0.307f, 0.372f, 0.386f, 0.374f);
    ApplyMilliPath(Outline, MilliPath({0.311, 0.61}, Blume02), entry);
}

// Eight petals from the upper right on; no text rectangle of its own.
// The turned petals reach the tips listed for them; the diagonal ones lie a thousandth off
// the turned tip on the grid.
constexpr TMPt Blume03Tips[] = {{0.853, 0.145}, {1, 0.5}, {0.853, 0.853}, {0.5, 1},
                                {0.145, 0.853}, {0, 0.5}, {0.145, 0.145}, {0.5, 0}};

void BuildBlume03(TGPExtPolygon &Outline)
{
    const TMilliPath petal = MilliPath({0.516, 0.492}, Blume03Petal);
    TMilliPath ring = Ring(petal, 8, -45, {0.51, 0.481});
    MoveTips(ring, 8, 3, Blume03Tips);
    ApplyMilliPath(Outline, ring, TFixedOutline{esfBlume03, {}, {}});
}

// Twelve lobes from the one right of the top lobe on.
void BuildBlume04(TGPExtPolygon &Outline)
{
    const TMilliPath lobe = MilliPath({0.933, 0.384}, Blume04Lobe);
    TFixedOutline entry{esfBlume04, {}, {}};
    entry.Inner = XYWH(0.099f, 0.194f, 0.803f, 0.612f);
    ApplyMilliPath(Outline, Ring(lobe, 12, -60, {0.615, 0.069}), entry);
}

} // namespace

TMilliPath Blume10Petals()
{
    return MilliPath({0.458, 0.992}, Blume10);
}

void RegisterFlowerOutlines()
{
    TGPExtPolygon::SetOutlineBuilder(esfBlume02, BuildBlume02);
    TGPExtPolygon::SetOutlineBuilder(esfBlume03, BuildBlume03);
    TGPExtPolygon::SetOutlineBuilder(esfBlume04, BuildBlume04);
    TGPExtPolygon::SetOutlineBuilder(esfBlume07, BuildDrawn<esfBlume07>);
    TGPExtPolygon::SetOutlineBuilder(esfBlume09, BuildDrawn<esfBlume09>);
    TGPExtPolygon::SetOutlineBuilder(esfBlume10, BuildDrawn<esfBlume10>);
    TGPExtPolygon::SetOutlineBuilder(esfBlume12, BuildDrawn<esfBlume12>);
    TGPExtPolygon::SetOutlineBuilder(esfBlume13, BuildDrawn<esfBlume13>);
}

} // namespace catalogue
