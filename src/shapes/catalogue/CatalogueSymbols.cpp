// Shapes of several outlines: a star cut out of a disc, two exclamation marks, a heart under
// flourishes, an alien head and the thought bubble in its two mirror forms. The mirrored
// bubble is derived from the other on the thousandths grid: mirrored, each outline run
// backwards so that both still turn clockwise, the outlines swapped and the cloud begun at
// the mirror of its leftmost point.

#include "CatalogueMilli.h"

#include <array>

namespace catalogue {

namespace {

// The star runs anticlockwise: it is the hole.
constexpr TSeg SternStar[] = {
    L(0.369f, 0.345f), L(0.03f, 0.345f),  L(0.29f, 0.557f), L(0.194f, 0.894f), L(0.499f, 0.697f),
    L(0.805f, 0.894f), L(0.693f, 0.557f), L(0.97f, 0.345f), L(0.631f, 0.345f), L(0.499f, 0.01f),
};
// A circle of sixteen arcs of 22.5 degrees.
constexpr TSeg SternDisc[] = {
    C(0, 0.432f, 0.012f, 0.368f, 0.037f, 0.308f),      C(0.062f, 0.247f, 0.1f, 0.192f, 0.146f, 0.146f),
    C(0.192f, 0.1f, 0.246f, 0.062f, 0.307f, 0.037f),   C(0.368f, 0.012f, 0.433f, 0, 0.499f, 0),
    C(0.565f, 0, 0.63f, 0.012f, 0.691f, 0.037f),       C(0.752f, 0.062f, 0.808f, 0.1f, 0.854f, 0.146f),
    C(0.9f, 0.192f, 0.938f, 0.246f, 0.963f, 0.307f),   C(0.988f, 0.368f, 1, 0.434f, 1, 0.5f),
    C(1, 0.566f, 0.988f, 0.633f, 0.963f, 0.694f),      C(0.938f, 0.755f, 0.901f, 0.81f, 0.854f, 0.856f),
    C(0.807f, 0.902f, 0.754f, 0.938f, 0.693f, 0.963f), C(0.632f, 0.988f, 0.565f, 1, 0.499f, 1),
    C(0.433f, 1, 0.368f, 0.988f, 0.307f, 0.963f),      C(0.246f, 0.938f, 0.193f, 0.902f, 0.146f, 0.856f),
    C(0.099f, 0.81f, 0.062f, 0.754f, 0.037f, 0.693f),  C(0.012f, 0.632f, 0, 0.566f, 0, 0.5f),
};

// Clockwise from the point at the bottom, (0.5, 0.568): up the left side, over the top and down
// the right. The body is widest at y = 0.208, where it touches both sides of the box. The start
// point is not in this list but in AusrufeZchn1, and the last part has to end on it.
constexpr TSeg Ausrufe1Body[] = {
    C(0.475f, 0.537f, 0.456f, 0.498f, 0.424f, 0.474f),
    C(0.386f, 0.445f, 0.337f, 0.433f, 0.292f, 0.416f),
    C(0.247f, 0.399f, 0.2f, 0.388f, 0.156f, 0.37f),
    C(0.132f, 0.36f, 0.106f, 0.353f, 0.086f, 0.336f),
    C(0.047f, 0.302f, 0, 0.259f, 0, 0.208f),
    C(0, 0.168f, 0.026f, 0.129f, 0.053f, 0.099f),
    C(0.078f, 0.071f, 0.113f, 0.052f, 0.148f, 0.038f),
    C(0.203f, 0.016f, 0.264f, 0.009f, 0.324f, 0.006f),
    L(0.461f, 0),
    C(0.556f, 0, 0.653f, 0, 0.747f, 0.011f),
    C(0.808f, 0.023f, 0.874f, 0.036f, 0.922f, 0.076f),
    C(0.961f, 0.109f, 1, 0.157f, 1, 0.208f),
    C(1, 0.274f, 0.935f, 0.338f, 0.873f, 0.359f),
    L(0.711f, 0.415f),
    C(0.664f, 0.431f, 0.613f, 0.444f, 0.574f, 0.474f),
    C(0.542f, 0.498f, 0.525f, 0.537f, 0.5f, 0.568f),
};
constexpr TSeg Ausrufe1Dot[] = {
    C(0.594f, 0.606f, 0.672f, 0.624f, 0.735f, 0.661f), C(0.797f, 0.697f, 0.829f, 0.745f, 0.829f, 0.803f),
    C(0.829f, 0.86f, 0.798f, 0.906f, 0.737f, 0.944f),  C(0.676f, 0.981f, 0.597f, 1, 0.5f, 1),
    C(0.406f, 1, 0.328f, 0.982f, 0.265f, 0.945f),      C(0.203f, 0.909f, 0.171f, 0.861f, 0.171f, 0.803f),
    C(0.171f, 0.747f, 0.202f, 0.7f, 0.263f, 0.662f),   C(0.324f, 0.625f, 0.403f, 0.606f, 0.5f, 0.606f),
};

// From the notch between the lobes.
constexpr TSeg Ausrufe2Heart[] = {
    C(0.51f, 0.098f, 0.52f, 0.087f, 0.53f, 0.077f),
    L(0.546f, 0.061f),
    C(0.595f, 0.012f, 0.674f, 0, 0.743f, 0),
    C(0.807f, 0, 0.879f, 0.01f, 0.929f, 0.05f),
    C(0.969f, 0.082f, 1, 0.136f, 1, 0.187f),
    C(1, 0.257f, 0.941f, 0.32f, 0.886f, 0.364f),
    C(0.863f, 0.383f, 0.83f, 0.386f, 0.802f, 0.395f),
    C(0.781f, 0.402f, 0.759f, 0.406f, 0.738f, 0.414f),
    C(0.689f, 0.432f, 0.638f, 0.446f, 0.595f, 0.475f),
    C(0.558f, 0.5f, 0.532f, 0.538f, 0.5f, 0.569f),
    C(0.47f, 0.538f, 0.446f, 0.5f, 0.41f, 0.476f),
    C(0.366f, 0.446f, 0.313f, 0.43f, 0.262f, 0.414f),
    L(0.16f, 0.382f),
    C(0.081f, 0.357f, 0, 0.276f, 0, 0.194f),
    C(0, 0.142f, 0.028f, 0.087f, 0.068f, 0.053f),
    C(0.118f, 0.011f, 0.192f, 0, 0.257f, 0),
    C(0.326f, 0, 0.405f, 0.012f, 0.454f, 0.061f),
    L(0.479f, 0.086f),
    L(0.5f, 0.109f),
};
constexpr TSeg Ausrufe2Dot[] = {
    C(0.586f, 0.605f, 0.657f, 0.624f, 0.714f, 0.66f), C(0.771f, 0.697f, 0.8f, 0.744f, 0.8f, 0.803f),
    C(0.8f, 0.857f, 0.771f, 0.903f, 0.713f, 0.942f),  C(0.655f, 0.981f, 0.584f, 1, 0.5f, 1),
    C(0.417f, 1, 0.346f, 0.981f, 0.288f, 0.944f),     C(0.23f, 0.906f, 0.2f, 0.859f, 0.2f, 0.803f),
    C(0.2f, 0.749f, 0.229f, 0.703f, 0.287f, 0.664f),  C(0.345f, 0.625f, 0.416f, 0.605f, 0.5f, 0.605f),
};

// The flourish: top loop, right arm with its curl, the stem down to the heart's notch and
// back, the left arm with its curl.
constexpr TSeg Symbol01Flourish[] = {
    L(0.42f, 0.054f),
    C(0.42f, 0.017f, 0.48f, 0, 0.517f, 0),
    C(0.549f, 0, 0.582f, 0.016f, 0.604f, 0.04f),
    C(0.628f, 0.066f, 0.64f, 0.105f, 0.64f, 0.141f),
    C(0.64f, 0.156f, 0.639f, 0.171f, 0.637f, 0.186f),
    C(0.635f, 0.198f, 0.631f, 0.21f, 0.628f, 0.222f),
    C(0.652f, 0.234f, 0.674f, 0.25f, 0.7f, 0.258f),
    C(0.724f, 0.266f, 0.749f, 0.27f, 0.774f, 0.27f),
    C(0.801f, 0.27f, 0.83f, 0.263f, 0.85f, 0.245f),
    C(0.868f, 0.229f, 0.881f, 0.203f, 0.881f, 0.178f),
    C(0.881f, 0.166f, 0.881f, 0.153f, 0.874f, 0.143f),
    C(0.871f, 0.138f, 0.864f, 0.138f, 0.86f, 0.134f),
    C(0.848f, 0.123f, 0.841f, 0.108f, 0.831f, 0.095f),
    C(0.858f, 0.063f, 0.87f, 0, 0.912f, 0),
    C(0.934f, 0, 0.958f, 0.009f, 0.974f, 0.025f),
    C(0.99f, 0.041f, 1, 0.066f, 1, 0.089f),
    C(1, 0.151f, 0.946f, 0.205f, 0.896f, 0.242f),
    C(0.846f, 0.279f, 0.779f, 0.296f, 0.717f, 0.297f),
    C(0.68f, 0.297f, 0.646f, 0.277f, 0.611f, 0.267f),
    L(0.58f, 0.341f),
    L(0.535f, 0.429f),
    L(0.525f, 0.447f),
    L(0.521f, 0.42f),
    C(0.519f, 0.409f, 0.527f, 0.398f, 0.53f, 0.387f),
    L(0.547f, 0.352f),
    L(0.573f, 0.295f),
    L(0.579f, 0.283f),
    L(0.583f, 0.27f),
    L(0.588f, 0.257f),
    L(0.541f, 0.234f),
    L(0.463f, 0.185f),
    C(0.413f, 0.153f, 0.362f, 0.122f, 0.307f, 0.099f),
    C(0.275f, 0.086f, 0.242f, 0.07f, 0.208f, 0.07f),
    C(0.174f, 0.07f, 0.139f, 0.085f, 0.114f, 0.108f),
    C(0.09f, 0.13f, 0.072f, 0.163f, 0.072f, 0.196f),
    C(0.072f, 0.213f, 0.081f, 0.229f, 0.088f, 0.244f),
    C(0.094f, 0.255f, 0.102f, 0.265f, 0.109f, 0.276f),
    C(0.104f, 0.287f, 0.103f, 0.301f, 0.094f, 0.309f),
    C(0.083f, 0.319f, 0.067f, 0.325f, 0.052f, 0.325f),
    C(0.039f, 0.325f, 0.023f, 0.321f, 0.014f, 0.311f),
    C(0.003f, 0.3f, 0, 0.282f, 0, 0.266f),
    C(0, 0.206f, 0.038f, 0.147f, 0.081f, 0.105f),
    C(0.125f, 0.062f, 0.185f, 0.032f, 0.246f, 0.024f),
    C(0.273f, 0.02f, 0.301f, 0.029f, 0.326f, 0.039f),
    C(0.361f, 0.053f, 0.389f, 0.079f, 0.42f, 0.099f),
};
// The hole in the top loop, anticlockwise.
constexpr TSeg Symbol01Hole[] = {
    C(0.606f, 0.189f, 0.611f, 0.172f, 0.611f, 0.157f),
    C(0.611f, 0.128f, 0.603f, 0.102f, 0.586f, 0.08f),
    C(0.57f, 0.057f, 0.55f, 0.046f, 0.527f, 0.046f),
    C(0.495f, 0.046f, 0.479f, 0.062f, 0.479f, 0.095f),
    C(0.479f, 0.118f, 0.494f, 0.141f, 0.525f, 0.165f),
    L(0.59f, 0.206f),
    L(0.598f, 0.209f),
};
// From the top notch, with the curled tail at the bottom right.
constexpr TSeg Symbol01Heart[] = {
    L(0.525f, 0.489f),
    L(0.561f, 0.433f),
    C(0.575f, 0.411f, 0.599f, 0.395f, 0.622f, 0.383f),
    C(0.65f, 0.368f, 0.682f, 0.358f, 0.714f, 0.358f),
    C(0.755f, 0.358f, 0.799f, 0.377f, 0.828f, 0.407f),
    C(0.858f, 0.438f, 0.877f, 0.484f, 0.877f, 0.528f),
    C(0.877f, 0.574f, 0.863f, 0.622f, 0.836f, 0.659f),
    C(0.796f, 0.712f, 0.727f, 0.735f, 0.67f, 0.77f),
    C(0.634f, 0.792f, 0.588f, 0.8f, 0.559f, 0.831f),
    C(0.544f, 0.847f, 0.53f, 0.869f, 0.53f, 0.891f),
    C(0.53f, 0.91f, 0.54f, 0.931f, 0.554f, 0.944f),
    C(0.57f, 0.959f, 0.594f, 0.972f, 0.615f, 0.967f),
    C(0.671f, 0.953f, 0.685f, 0.872f, 0.732f, 0.838f),
    C(0.744f, 0.83f, 0.757f, 0.82f, 0.771f, 0.82f),
    C(0.787f, 0.82f, 0.804f, 0.823f, 0.816f, 0.833f),
    C(0.827f, 0.842f, 0.834f, 0.858f, 0.834f, 0.872f),
    C(0.834f, 0.909f, 0.798f, 0.941f, 0.767f, 0.961f),
    C(0.721f, 0.991f, 0.663f, 1, 0.608f, 1),
    C(0.495f, 1, 0.374f, 0.953f, 0.292f, 0.874f),
    C(0.213f, 0.797f, 0.159f, 0.681f, 0.159f, 0.571f),
    C(0.159f, 0.513f, 0.167f, 0.448f, 0.203f, 0.403f),
    C(0.239f, 0.358f, 0.299f, 0.322f, 0.357f, 0.322f),
    C(0.393f, 0.322f, 0.434f, 0.333f, 0.46f, 0.358f),
    C(0.486f, 0.384f, 0.485f, 0.427f, 0.498f, 0.461f),
    L(0.498f, 0.478f),
};

// Clockwise from the widest point on the right, down to the chin at (0.5, 1), up the left side and
// over the crown. The left half mirrors the right exactly, control points included: 0.907 pairs
// with 0.093 and 0.702 with 0.298. A change to one half has to be repeated in the other to keep
// the head even.
constexpr TSeg Symbol02Head[] = {
    C(1, 0.467f, 0.969f, 0.576f, 0.907f, 0.682f),
    C(0.853f, 0.774f, 0.785f, 0.851f, 0.702f, 0.913f),
    C(0.625f, 0.971f, 0.557f, 1, 0.5f, 1),
    C(0.443f, 1, 0.375f, 0.971f, 0.298f, 0.913f),
    C(0.215f, 0.851f, 0.147f, 0.774f, 0.093f, 0.682f),
    C(0.031f, 0.576f, 0, 0.467f, 0, 0.356f),
    C(0, 0.251f, 0.042f, 0.167f, 0.125f, 0.103f),
    C(0.215f, 0.034f, 0.34f, 0, 0.5f, 0),
    C(0.66f, 0, 0.785f, 0.034f, 0.875f, 0.103f),
    C(0.958f, 0.167f, 1, 0.251f, 1, 0.356f),
};
// The eyes are holes, anticlockwise.
constexpr TSeg Symbol02RightEye[] = {
    C(0.815f, 0.477f, 0.788f, 0.482f, 0.763f, 0.488f), C(0.702f, 0.502f, 0.661f, 0.519f, 0.638f, 0.54f),
    C(0.61f, 0.567f, 0.595f, 0.611f, 0.593f, 0.674f),  C(0.621f, 0.67f, 0.648f, 0.666f, 0.672f, 0.66f),
    C(0.73f, 0.647f, 0.771f, 0.631f, 0.795f, 0.611f),  C(0.832f, 0.581f, 0.849f, 0.535f, 0.846f, 0.473f),
};
// Runs anticlockwise from the inner lower corner, against the direction of the head, as the right
// eye does. The main corners mirror those of the right eye, for example 0.154 against 0.846, but
// the edges are divided differently, five arcs here and six there. Neither list can therefore be
// had by mirroring the other part by part.
constexpr TSeg Symbol02LeftEye[] = {
    C(0.407f, 0.656f, 0.405f, 0.639f, 0.402f, 0.623f), C(0.394f, 0.586f, 0.38f, 0.558f, 0.362f, 0.54f),
    C(0.328f, 0.508f, 0.259f, 0.486f, 0.154f, 0.473f), C(0.151f, 0.535f, 0.168f, 0.581f, 0.205f, 0.611f),
    C(0.24f, 0.64f, 0.308f, 0.661f, 0.407f, 0.674f),
};

// The small bubble below the cloud at the right: eight arcs, clockwise from its right end. The
// fourth arc ends at the left end, (0.848, 0.937), which becomes the right end once mirrored; the
// mirrored form starts there. Adding or removing an arc would shift that position and the index
// used for it.
constexpr TMSeg SprechBlase03Bubble[] = {
    MC(1, 0.958, 0.99, 0.974, 0.971, 0.986),      MC(0.956, 0.995, 0.94, 1, 0.924, 1),
    MC(0.907, 1, 0.892, 0.995, 0.877, 0.986),     MC(0.857, 0.974, 0.848, 0.958, 0.848, 0.937),
    MC(0.848, 0.916, 0.857, 0.899, 0.877, 0.887), MC(0.892, 0.878, 0.907, 0.874, 0.924, 0.874),
    MC(0.94, 0.874, 0.956, 0.878, 0.971, 0.887),  MC(0.99, 0.899, 1, 0.916, 1, 0.937),
};
// Twenty-one bulges meeting in inward corners, from the upper right on.
constexpr TMSeg SprechBlase03Cloud[] = {
    MC(0.994, 0.339, 0.979, 0.373, 0.971, 0.408), MC(0.985, 0.435, 0.988, 0.467, 0.979, 0.497),
    MC(0.971, 0.526, 0.951, 0.552, 0.924, 0.567), MC(0.933, 0.579, 0.937, 0.593, 0.936, 0.608),
    MC(0.935, 0.623, 0.929, 0.637, 0.918, 0.647), MC(0.908, 0.658, 0.894, 0.664, 0.879, 0.665),
    MC(0.884, 0.693, 0.891, 0.721, 0.893, 0.75),  MC(0.895, 0.787, 0.907, 0.83, 0.887, 0.862),
    MC(0.874, 0.883, 0.847, 0.899, 0.822, 0.899), MC(0.796, 0.899, 0.768, 0.885, 0.75, 0.866),
    MC(0.726, 0.841, 0.723, 0.803, 0.709, 0.771), MC(0.7, 0.786, 0.684, 0.795, 0.666, 0.794),
    MC(0.649, 0.793, 0.633, 0.783, 0.626, 0.767), MC(0.616, 0.788, 0.596, 0.802, 0.573, 0.803),
    MC(0.55, 0.804, 0.528, 0.793, 0.516, 0.773),  MC(0.506, 0.791, 0.487, 0.802, 0.467, 0.802),
    MC(0.447, 0.801, 0.428, 0.79, 0.419, 0.772),  MC(0.401, 0.791, 0.375, 0.799, 0.35, 0.792),
    MC(0.325, 0.786, 0.305, 0.766, 0.299, 0.741), MC(0.277, 0.755, 0.248, 0.757, 0.225, 0.744),
    MC(0.202, 0.731, 0.188, 0.707, 0.188, 0.68),  MC(0.177, 0.684, 0.164, 0.685, 0.152, 0.683),
    MC(0.14, 0.681, 0.129, 0.675, 0.12, 0.667),   MC(0.111, 0.659, 0.104, 0.649, 0.1, 0.637),
    MC(0.097, 0.625, 0.096, 0.613, 0.099, 0.601), MC(0.082, 0.599, 0.067, 0.591, 0.056, 0.579),
    MC(0.045, 0.567, 0.038, 0.551, 0.038, 0.534), MC(0.038, 0.518, 0.043, 0.502, 0.054, 0.489),
    MC(0.041, 0.479, 0.024, 0.472, 0.015, 0.458), MC(0.006, 0.444, 0, 0.427, 0, 0.411),
    MC(0, 0.379, 0.035, 0.358, 0.052, 0.331),     MC(0.041, 0.319, 0.034, 0.304, 0.032, 0.287),
    MC(0.029, 0.271, 0.031, 0.255, 0.037, 0.24),  MC(0.043, 0.224, 0.053, 0.211, 0.065, 0.201),
    MC(0.078, 0.191, 0.094, 0.185, 0.11, 0.183),  MC(0.108, 0.171, 0.108, 0.159, 0.112, 0.147),
    MC(0.116, 0.136, 0.123, 0.126, 0.133, 0.118), MC(0.142, 0.11, 0.153, 0.105, 0.165, 0.103),
    MC(0.177, 0.101, 0.19, 0.102, 0.201, 0.107),  MC(0.202, 0.099, 0.206, 0.092, 0.211, 0.086),
    MC(0.216, 0.08, 0.223, 0.076, 0.23, 0.073),   MC(0.238, 0.071, 0.246, 0.07, 0.254, 0.072),
    MC(0.261, 0.074, 0.268, 0.078, 0.274, 0.083), MC(0.278, 0.067, 0.287, 0.053, 0.3, 0.043),
    MC(0.313, 0.033, 0.33, 0.029, 0.346, 0.03),   MC(0.362, 0.032, 0.378, 0.039, 0.389, 0.051),
    MC(0.397, 0.031, 0.416, 0.017, 0.438, 0.015), MC(0.459, 0.013, 0.48, 0.023, 0.492, 0.041),
    MC(0.501, 0.016, 0.524, 0, 0.55, 0),          MC(0.58, 0, 0.606, 0.021, 0.611, 0.051),
    MC(0.628, 0.033, 0.653, 0.026, 0.677, 0.033), MC(0.7, 0.039, 0.719, 0.058, 0.724, 0.082),
    MC(0.738, 0.073, 0.755, 0.068, 0.772, 0.071), MC(0.789, 0.073, 0.804, 0.081, 0.816, 0.094),
    MC(0.827, 0.107, 0.833, 0.123, 0.833, 0.14),  MC(0.846, 0.137, 0.86, 0.137, 0.874, 0.141),
    MC(0.887, 0.145, 0.899, 0.153, 0.908, 0.163), MC(0.917, 0.173, 0.924, 0.186, 0.926, 0.199),
    MC(0.929, 0.213, 0.928, 0.227, 0.923, 0.24),  MC(0.937, 0.246, 0.954, 0.249, 0.966, 0.259),
    MC(0.979, 0.27, 0.994, 0.286, 0.994, 0.303),
};

// Each entry pairs a start point with the parts that follow it, and the start repeats the end of
// the last part, so both must be changed together. The star runs against the disc and its points
// stop just inside the circle, the top one at y = 0.01 where the disc reaches 0.
constexpr TOutlineParts SternSymbol1[] = {{{0.499f, 0.01f}, SternStar}, {{0, 0.5f}, SternDisc}};
// Body and dot lie apart and both run clockwise, so both are filled.
constexpr TOutlineParts AusrufeZchn1[] = {{{0.5f, 0.568f}, Ausrufe1Body}, {{0.5f, 0.606f}, Ausrufe1Dot}};
constexpr TOutlineParts AusrufeZchn2[] = {{{0.5f, 0.109f}, Ausrufe2Heart}, {{0.5f, 0.605f}, Ausrufe2Dot}};
// The hole follows the loop it is cut from and lies wholly within it: x from 0.479 to 0.611 inside
// a loop from 0.42 to 0.64. The heart comes third and is separate from the flourish, whose stem
// stops at y = 0.447, above the heart's notch at 0.478.
constexpr TOutlineParts Symbol01[] = {
    {{0.42f, 0.099f}, Symbol01Flourish}, {{0.598f, 0.209f}, Symbol01Hole}, {{0.498f, 0.478f}, Symbol01Heart}};
// The head runs clockwise and both eyes anticlockwise; turning one list round would lose the hole.
constexpr TOutlineParts Symbol02[] = {
    {{1, 0.356f}, Symbol02Head}, {{0.846f, 0.473f}, Symbol02RightEye}, {{0.407f, 0.674f}, Symbol02LeftEye}};

// The text rectangles are fitted to the drawn bodies. In the second exclamation mark the rectangle
// starts at y = 0.11, just under the notch at 0.109, and ends at 0.38, well above the point at
// 0.569. In Symbol01 it starts at 0.49, under the heart's notch at 0.478, and so leaves the
// flourish free. The star and the head give no rectangle. Moving an outline means checking its
// rectangle as well.
constexpr TMultiOutline Table[] = {
    {esfSternSymbol1, SternSymbol1},
    {esfAusrufeZchn1, AusrufeZchn1, XYWH(0.16f, 0.01f, 0.68f, 0.36f), true},
    {esfAusrufeZchn2, AusrufeZchn2, XYWH(0.16f, 0.11f, 0.68f, 0.27f), true},
    {esfSymbol01, Symbol01, XYWH(0.17f, 0.49f, 0.62f, 0.22f), true},
    {esfSymbol02, Symbol02},
};

// The text rectangle sits on the first outline, the small bubble, and covers the cloud.
constexpr TInner ThoughtText = XYWH(0.1f, 0.13f, 0.8f, 0.57f);

// The outlines are kept on the thousandths grid and converted to segments on the first call; later
// calls return the same pair. The small bubble comes first and the cloud second.
const std::array<TOutlineSegs, 2> &ThoughtBubble03()
{
    // Static, because the caller gets a reference and passes views of these segments on. With a
    // local array they would refer to storage that is gone once the function returns. The language
    // also makes sure that the array is set up only once, even if two threads arrive together.
    static const std::array<TOutlineSegs, 2> outlines = {
        ToSegs(MilliPath({1, 0.937}, SprechBlase03Bubble)),
        ToSegs(MilliPath({0.994, 0.303}, SprechBlase03Cloud)),
    };
    return outlines;
}

// Part 4 of the reversed mirror bubble starts at its right end, part 31 of the reversed
// mirror cloud at the mirror of the leftmost point.
const std::array<TOutlineSegs, 2> &ThoughtBubble04()
{
    // Mirroring turns a clockwise outline anticlockwise, and Reversed turns it back. Parts count
    // from 0 here. The cloud has 61, so part 31 of the reversed path is part 29 of the original
    // run backwards; that one ends at (0, 0.411), whose mirror image is (1, 0.411). For the
    // bubble's eight parts, reversed part 4 is original part 3, which ends at (0.848, 0.937) and
    // gives (0.152, 0.937). Both indices depend on the number of parts, so they must be worked out
    // again if an arc is added or removed.
    static const std::array<TOutlineSegs, 2> outlines = {
        ToSegs(StartingAt(Reversed(Mapped(MilliPath({0.994, 0.303}, SprechBlase03Cloud), MirrorX)), 31)),
        ToSegs(StartingAt(Reversed(Mapped(MilliPath({1, 0.937}, SprechBlase03Bubble), MirrorX)), 4)),
    };
    return outlines;
}

// The source of the outlines and the form are template arguments, so each instance is an ordinary
// function that takes only the shape. The two arguments are independent of each other: pairing a
// form with the wrong source would compile and draw the other bubble.
template <const std::array<TOutlineSegs, 2> &(*Outlines)(), TGPExtShapeForm Form>
void BuildThoughtBubble(TGPExtPolygons &Shape)
{
    // A reference, not a copy, so that the views taken next refer to the static pair, which
    // outlives this call.
    const std::array<TOutlineSegs, 2> &segs = Outlines();
    // Keeps the order of the source: index 0 is the small bubble for one form and the cloud for
    // its mirror image.
    const TOutlineParts parts[] = {segs[0].View(), segs[1].View()};
    // Both forms can share the text rectangle because it runs from x = 0.1 to 0.9 and so is its
    // own mirror image. It ends at y = 0.7, above the small bubble, whose top is at 0.874.
    ApplyMultiOutline(Shape, TMultiOutline{Form, parts, ThoughtText, true});
}

} // namespace

// Registers two kinds of shape: those that are constant data throughout and the two thought
// bubbles, whose segments are computed when first needed. Nothing here runs by itself, so this has
// to be called before the shapes can be built through these entries.
void RegisterSymbolShapes()
{
    // The table is a template argument and so must stay a constant with static storage. The
    // thought bubbles cannot be rows of it, since their segments do not exist at compile time.
    RegisterShapeTable<Table>();
    // The form is named twice, once as the key and once for the outline that is built; the two
    // have to agree.
    TGPExtPolygons::SetShapeBuilder(esfSprechBlase03, BuildThoughtBubble<ThoughtBubble03, esfSprechBlase03>);
    TGPExtPolygons::SetShapeBuilder(esfSprechBlase04, BuildThoughtBubble<ThoughtBubble04, esfSprechBlase04>);
}

} // namespace catalogue
