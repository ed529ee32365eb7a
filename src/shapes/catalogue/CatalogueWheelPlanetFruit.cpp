// Emblems of several outlines: wagon wheel, Saturn, apple, eye, horseshoe, hourglass and
// cherries. Circles are eight arcs of 45 degrees; the wheel's gaps are one gap turned by
// multiples of 22.5 degrees to within a few thousandths, each a hole, held in thousandths, so
// some lose the short edge at the hub to a single corner. Their sides keep the uneven distances
// from the spokes' axes that give each gap its fixed box (the upright spoke lies 0.003 left of
// the centre). The apple's and the cherries' first outline is the leaf.

#include "CatalogueTable.h"

namespace catalogue {

namespace {

constexpr TSeg WagenradRim[] = {
    C(1, 0.638f, 0.951f, 0.755f, 0.853f, 0.853f), C(0.755f, 0.951f, 0.638f, 1, 0.5f, 1),
    C(0.362f, 1, 0.244f, 0.951f, 0.146f, 0.853f), C(0.048f, 0.755f, 0, 0.638f, 0, 0.5f),
    C(0, 0.362f, 0.049f, 0.245f, 0.147f, 0.147f), C(0.245f, 0.049f, 0.362f, 0, 0.5f, 0),
    C(0.638f, 0, 0.755f, 0.049f, 0.853f, 0.147f), C(0.951f, 0.245f, 1, 0.362f, 1, 0.5f),
};
constexpr TSeg WagenradHubHole[] = {
    C(0.486f, 0.449f, 0.474f, 0.454f, 0.464f, 0.464f), C(0.454f, 0.474f, 0.448f, 0.486f, 0.448f, 0.5f),
    C(0.448f, 0.514f, 0.454f, 0.526f, 0.464f, 0.536f), C(0.474f, 0.546f, 0.486f, 0.551f, 0.5f, 0.551f),
    C(0.514f, 0.551f, 0.525f, 0.546f, 0.535f, 0.536f), C(0.545f, 0.526f, 0.551f, 0.514f, 0.551f, 0.5f),
    C(0.551f, 0.486f, 0.545f, 0.474f, 0.535f, 0.464f), C(0.525f, 0.454f, 0.514f, 0.449f, 0.5f, 0.449f),
};
constexpr TSeg WagenradGap1[] = {C(0.847f, 0.29f, 0.826f, 0.259f, 0.802f, 0.232f), L(0.606f, 0.429f),
                                 L(0.863f, 0.323f)};
constexpr TSeg WagenradGap2[] = {C(0.741f, 0.173f, 0.71f, 0.152f, 0.677f, 0.136f), L(0.57f, 0.395f),
                                 L(0.57f, 0.396f), L(0.769f, 0.198f)};
constexpr TSeg WagenradGap0[] = {C(0.901f, 0.439f, 0.894f, 0.402f, 0.882f, 0.367f), L(0.623f, 0.474f),
                                 L(0.624f, 0.476f), L(0.903f, 0.476f)};
constexpr TSeg WagenradGap3[] = {C(0.596f, 0.106f, 0.559f, 0.099f, 0.521f, 0.097f), L(0.521f, 0.375f),
                                 L(0.525f, 0.376f), L(0.632f, 0.118f)};
constexpr TSeg WagenradGap15[] = {L(0.624f, 0.524f), L(0.623f, 0.526f), L(0.882f, 0.633f),
                                  C(0.894f, 0.598f, 0.901f, 0.561f, 0.903f, 0.524f)};
constexpr TSeg WagenradGap4[] = {L(0.473f, 0.097f), C(0.436f, 0.099f, 0.399f, 0.107f, 0.364f, 0.12f),
                                 L(0.471f, 0.377f), L(0.473f, 0.377f)};
constexpr TSeg WagenradGap14[] = {L(0.605f, 0.571f), L(0.604f, 0.572f), L(0.801f, 0.77f),
                                  C(0.826f, 0.742f, 0.847f, 0.711f, 0.863f, 0.678f)};
constexpr TSeg WagenradGap5[] = {L(0.32f, 0.138f), C(0.287f, 0.154f, 0.257f, 0.175f, 0.23f, 0.199f),
                                 L(0.427f, 0.396f)};
constexpr TSeg WagenradGap6[] = {L(0.197f, 0.233f), C(0.172f, 0.261f, 0.151f, 0.291f, 0.135f, 0.325f),
                                 L(0.393f, 0.431f), L(0.394f, 0.43f)};
constexpr TSeg WagenradGap13[] = {L(0.568f, 0.606f), L(0.567f, 0.607f), L(0.674f, 0.865f),
                                  C(0.707f, 0.849f, 0.738f, 0.828f, 0.766f, 0.804f)};
constexpr TSeg WagenradGap7[] = {L(0.118f, 0.37f), C(0.106f, 0.404f, 0.099f, 0.44f, 0.097f, 0.476f),
                                 L(0.375f, 0.476f)};
constexpr TSeg WagenradGap12[] = {L(0.522f, 0.624f), L(0.521f, 0.624f), L(0.521f, 0.903f),
                                  C(0.558f, 0.901f, 0.594f, 0.895f, 0.629f, 0.883f)};
constexpr TSeg WagenradGap8[] = {L(0.376f, 0.524f), L(0.097f, 0.524f),
                                 C(0.099f, 0.56f, 0.106f, 0.596f, 0.118f, 0.631f), L(0.376f, 0.525f)};
constexpr TSeg WagenradGap11[] = {L(0.473f, 0.629f), L(0.368f, 0.882f),
                                  C(0.402f, 0.894f, 0.437f, 0.901f, 0.473f, 0.903f)};
constexpr TSeg WagenradGap9[] = {L(0.394f, 0.569f), L(0.135f, 0.675f),
                                 C(0.151f, 0.709f, 0.173f, 0.741f, 0.198f, 0.769f), L(0.396f, 0.57f)};
constexpr TSeg WagenradGap10[] = {L(0.232f, 0.803f), C(0.259f, 0.827f, 0.29f, 0.848f, 0.323f, 0.864f),
                                  L(0.43f, 0.605f)};
constexpr TOutlineParts Wagenrad[] = {
    {{1, 0.5f}, WagenradRim},          {{0.863f, 0.323f}, WagenradGap1},  {{0.769f, 0.198f}, WagenradGap2},
    {{0.903f, 0.476f}, WagenradGap0},  {{0.632f, 0.118f}, WagenradGap3},  {{0.903f, 0.524f}, WagenradGap15},
    {{0.473f, 0.377f}, WagenradGap4},  {{0.863f, 0.678f}, WagenradGap14}, {{0.427f, 0.396f}, WagenradGap5},
    {{0.394f, 0.43f}, WagenradGap6},   {{0.766f, 0.804f}, WagenradGap13}, {{0.375f, 0.476f}, WagenradGap7},
    {{0.629f, 0.883f}, WagenradGap12}, {{0.376f, 0.525f}, WagenradGap8},  {{0.473f, 0.903f}, WagenradGap11},
    {{0.396f, 0.57f}, WagenradGap9},   {{0.43f, 0.605f}, WagenradGap10},  {{0.5f, 0.449f}, WagenradHubHole},
};

// The planet and the ring as one silhouette, from the ring's right end.
constexpr TSeg SaturnSilhouette[] = {
    C(1, 0.612f, 0.92f, 0.718f, 0.785f, 0.782f),
    C(0.753f, 0.849f, 0.711f, 0.904f, 0.661f, 0.942f),
    C(0.611f, 0.98f, 0.556f, 1, 0.5f, 1),
    C(0.444f, 1, 0.389f, 0.98f, 0.339f, 0.942f),
    C(0.289f, 0.904f, 0.247f, 0.849f, 0.215f, 0.782f),
    C(0.08f, 0.718f, 0, 0.612f, 0, 0.5f),
    C(0, 0.387f, 0.08f, 0.28f, 0.216f, 0.216f),
    C(0.248f, 0.149f, 0.291f, 0.095f, 0.34f, 0.057f),
    C(0.389f, 0.019f, 0.444f, 0, 0.5f, 0),
    C(0.556f, 0, 0.611f, 0.02f, 0.661f, 0.058f),
    C(0.711f, 0.096f, 0.753f, 0.151f, 0.785f, 0.218f),
    C(0.92f, 0.282f, 1, 0.388f, 1, 0.5f),
};
// The crescent between the ring's front and the planet, from its right tip.
constexpr TSeg SaturnCrescent[] = {
    C(0.823f, 0.327f, 0.833f, 0.375f, 0.838f, 0.424f), C(0.866f, 0.448f, 0.882f, 0.473f, 0.882f, 0.5f),
    C(0.882f, 0.554f, 0.818f, 0.603f, 0.715f, 0.634f), C(0.651f, 0.653f, 0.578f, 0.665f, 0.5f, 0.665f),
    C(0.422f, 0.665f, 0.349f, 0.653f, 0.285f, 0.634f), C(0.182f, 0.603f, 0.117f, 0.554f, 0.117f, 0.5f),
    C(0.117f, 0.473f, 0.132f, 0.447f, 0.161f, 0.423f), C(0.166f, 0.374f, 0.177f, 0.328f, 0.192f, 0.283f),
    C(0.091f, 0.337f, 0.036f, 0.418f, 0.036f, 0.5f),   C(0.036f, 0.591f, 0.106f, 0.679f, 0.227f, 0.732f),
    C(0.306f, 0.767f, 0.403f, 0.784f, 0.5f, 0.784f),   C(0.597f, 0.784f, 0.694f, 0.767f, 0.773f, 0.732f),
    C(0.894f, 0.679f, 0.964f, 0.591f, 0.964f, 0.5f),   C(0.964f, 0.418f, 0.91f, 0.336f, 0.808f, 0.282f),
};

constexpr TSeg ApfelLeaf[] = {
    C(0.733f, 0.06f, 0.708f, 0.134f, 0.675f, 0.174f),  C(0.642f, 0.214f, 0.566f, 0.262f, 0.533f, 0.271f),
    C(0.503f, 0.279f, 0.473f, 0.283f, 0.443f, 0.283f), C(0.446f, 0.129f, 0.541f, 0.035f, 0.727f, 0),
    C(0.731f, 0.009f, 0.733f, 0.019f, 0.733f, 0.03f),
};
constexpr TSeg ApfelBody[] = {
    C(1, 0.631f, 0.983f, 0.687f, 0.96f, 0.739f),
    C(0.932f, 0.803f, 0.901f, 0.869f, 0.851f, 0.917f),
    C(0.808f, 0.959f, 0.75f, 1, 0.69f, 1),
    C(0.658f, 1, 0.627f, 0.987f, 0.595f, 0.981f),
    C(0.563f, 0.975f, 0.532f, 0.962f, 0.5f, 0.962f),
    C(0.467f, 0.962f, 0.436f, 0.975f, 0.404f, 0.981f),
    C(0.372f, 0.987f, 0.341f, 1, 0.309f, 1),
    C(0.248f, 1, 0.191f, 0.959f, 0.147f, 0.917f),
    C(0.097f, 0.869f, 0.066f, 0.803f, 0.039f, 0.739f),
    C(0.017f, 0.687f, 0, 0.631f, 0, 0.574f),
    C(0, 0.506f, 0.017f, 0.429f, 0.064f, 0.379f),
    C(0.117f, 0.323f, 0.197f, 0.285f, 0.274f, 0.285f),
    C(0.312f, 0.285f, 0.35f, 0.295f, 0.388f, 0.301f),
    C(0.425f, 0.306f, 0.462f, 0.318f, 0.5f, 0.318f),
    C(0.537f, 0.318f, 0.574f, 0.306f, 0.611f, 0.301f),
    C(0.649f, 0.295f, 0.687f, 0.285f, 0.725f, 0.285f),
    C(0.802f, 0.285f, 0.882f, 0.323f, 0.935f, 0.379f),
    C(0.982f, 0.429f, 1, 0.505f, 1, 0.574f),
};

constexpr TSeg AugeAlmond[] = {
    C(0.948f, 0.655f, 0.879f, 0.776f, 0.792f, 0.864f), C(0.703f, 0.955f, 0.606f, 1, 0.5f, 1),
    C(0.394f, 1, 0.296f, 0.955f, 0.207f, 0.864f),      C(0.121f, 0.776f, 0.052f, 0.655f, 0, 0.501f),
    C(0.052f, 0.346f, 0.121f, 0.224f, 0.207f, 0.135f), C(0.296f, 0.045f, 0.394f, 0, 0.5f, 0),
    C(0.606f, 0, 0.703f, 0.045f, 0.792f, 0.135f),      C(0.879f, 0.224f, 0.948f, 0.346f, 1, 0.501f),
};
constexpr TSeg AugeRightWhite[] = {
    C(0.879f, 0.41f, 0.834f, 0.335f, 0.778f, 0.273f),  C(0.723f, 0.211f, 0.663f, 0.17f, 0.599f, 0.148f),
    C(0.641f, 0.18f, 0.674f, 0.228f, 0.699f, 0.291f),  C(0.724f, 0.355f, 0.736f, 0.425f, 0.736f, 0.501f),
    C(0.736f, 0.576f, 0.724f, 0.645f, 0.699f, 0.709f), C(0.674f, 0.773f, 0.641f, 0.82f, 0.599f, 0.852f),
    C(0.663f, 0.83f, 0.723f, 0.789f, 0.778f, 0.727f),  C(0.834f, 0.666f, 0.879f, 0.59f, 0.915f, 0.501f),
};
constexpr TSeg AugeLeftWhite[] = {
    C(0.359f, 0.82f, 0.325f, 0.773f, 0.3f, 0.709f),   C(0.275f, 0.645f, 0.263f, 0.576f, 0.263f, 0.501f),
    C(0.263f, 0.425f, 0.275f, 0.355f, 0.3f, 0.291f),  C(0.325f, 0.228f, 0.359f, 0.18f, 0.4f, 0.148f),
    C(0.336f, 0.17f, 0.276f, 0.211f, 0.221f, 0.273f), C(0.166f, 0.335f, 0.12f, 0.41f, 0.084f, 0.501f),
    C(0.12f, 0.59f, 0.166f, 0.666f, 0.221f, 0.727f),  C(0.276f, 0.789f, 0.336f, 0.83f, 0.4f, 0.852f),
};

// The shoe from its right side at the height of the top nail holes.
constexpr TSeg HufeisenShoe[] = {
    C(1, 0.589f, 0.958f, 0.73f, 0.87f, 0.824f),
    C(0.777f, 0.924f, 0.636f, 1, 0.499f, 1),
    C(0.363f, 1, 0.222f, 0.924f, 0.13f, 0.824f),
    C(0.043f, 0.729f, 0, 0.589f, 0, 0.46f),
    C(0, 0.383f, 0.015f, 0.304f, 0.043f, 0.232f),
    C(0.072f, 0.158f, 0.117f, 0.09f, 0.169f, 0.03f),
    C(0.186f, 0.01f, 0.216f, 0, 0.242f, 0),
    C(0.265f, 0, 0.29f, 0.009f, 0.308f, 0.024f),
    C(0.324f, 0.038f, 0.336f, 0.061f, 0.336f, 0.083f),
    C(0.336f, 0.102f, 0.321f, 0.118f, 0.314f, 0.136f),
    C(0.272f, 0.244f, 0.188f, 0.344f, 0.188f, 0.46f),
    C(0.188f, 0.546f, 0.211f, 0.639f, 0.266f, 0.705f),
    C(0.323f, 0.773f, 0.41f, 0.834f, 0.499f, 0.834f),
    C(0.588f, 0.834f, 0.677f, 0.774f, 0.734f, 0.706f),
    C(0.789f, 0.64f, 0.812f, 0.546f, 0.812f, 0.46f),
    C(0.812f, 0.344f, 0.729f, 0.244f, 0.686f, 0.136f),
    C(0.679f, 0.118f, 0.663f, 0.102f, 0.663f, 0.083f),
    C(0.663f, 0.061f, 0.675f, 0.038f, 0.692f, 0.024f),
    C(0.71f, 0.009f, 0.735f, 0, 0.758f, 0),
    C(0.784f, 0, 0.814f, 0.01f, 0.831f, 0.03f),
    C(0.883f, 0.09f, 0.928f, 0.158f, 0.957f, 0.232f),
    C(0.985f, 0.304f, 1, 0.383f, 1, 0.46f),
};
// Nail holes, right branch top to bottom, then their mirrors on the left (to within a
// thousandth: the fourth left hole's outer corner lies at x 0.288, not the mirror's 0.289).
constexpr TSeg HufeisenHole2[] = {
    C(0.93f, 0.44f, 0.929f, 0.425f, 0.927f, 0.411f),   L(0.88f, 0.414f),
    C(0.884f, 0.445f, 0.885f, 0.475f, 0.882f, 0.506f), L(0.928f, 0.509f),
    C(0.929f, 0.495f, 0.93f, 0.48f, 0.93f, 0.466f),    L(0.93f, 0.454f),
};
constexpr TSeg HufeisenHole3[] = {
    L(0.873f, 0.548f),
    C(0.87f, 0.577f, 0.862f, 0.606f, 0.851f, 0.633f),
    L(0.898f, 0.644f),
    C(0.91f, 0.615f, 0.918f, 0.584f, 0.922f, 0.553f),
};
constexpr TSeg HufeisenHole4[] = {
    L(0.837f, 0.67f),
    C(0.826f, 0.696f, 0.811f, 0.72f, 0.793f, 0.742f),
    L(0.833f, 0.762f),
    C(0.852f, 0.738f, 0.868f, 0.711f, 0.88f, 0.683f),
};
constexpr TSeg HufeisenHole5[] = {
    L(0.77f, 0.77f),
    C(0.753f, 0.791f, 0.733f, 0.81f, 0.711f, 0.825f),
    L(0.741f, 0.855f),
    C(0.765f, 0.836f, 0.787f, 0.814f, 0.806f, 0.79f),
};
constexpr TSeg HufeisenHole6[] = {
    L(0.073f, 0.411f), C(0.071f, 0.425f, 0.07f, 0.44f, 0.07f, 0.454f),
    L(0.07f, 0.466f),  C(0.07f, 0.48f, 0.071f, 0.495f, 0.072f, 0.509f),
    L(0.118f, 0.506f), C(0.115f, 0.475f, 0.116f, 0.445f, 0.12f, 0.414f),
};
constexpr TSeg HufeisenHole7[] = {
    C(0.138f, 0.606f, 0.13f, 0.577f, 0.127f, 0.548f),
    L(0.078f, 0.553f),
    C(0.082f, 0.584f, 0.09f, 0.615f, 0.102f, 0.644f),
    L(0.149f, 0.633f),
};
constexpr TSeg HufeisenHole8[] = {
    C(0.189f, 0.72f, 0.174f, 0.696f, 0.163f, 0.67f),
    L(0.12f, 0.683f),
    C(0.132f, 0.711f, 0.148f, 0.738f, 0.167f, 0.762f),
    L(0.207f, 0.742f),
};
constexpr TSeg HufeisenHole9[] = {
    C(0.267f, 0.81f, 0.247f, 0.791f, 0.23f, 0.77f),
    L(0.194f, 0.79f),
    C(0.213f, 0.814f, 0.235f, 0.836f, 0.259f, 0.855f),
    L(0.288f, 0.825f),
};

// Frame with the notches that leave the posts, from the lower right corner.
constexpr TSeg SanduhrFrame[] = {
    L(0, 1), L(0, 0.901f), L(0.062f, 0.901f), L(0.062f, 0.099f), L(0, 0.099f), L(0, 0),
    L(1, 0), L(1, 0.099f), L(0.938f, 0.099f), L(0.938f, 0.901f), L(1, 0.901f), L(1, 1),
};
constexpr TSeg SanduhrRight[] = {L(0.813f, 0.135f), L(0.547f, 0.5f), L(0.813f, 0.864f)};
constexpr TSeg SanduhrLeft[] = {L(0.187f, 0.135f), L(0.187f, 0.864f), L(0.453f, 0.5f)};

constexpr TSeg KirschenLeaf[] = {
    C(0.87f, 0.405f, 0.833f, 0.411f, 0.805f, 0.394f), C(0.746f, 0.359f, 0.687f, 0.317f, 0.65f, 0.26f),
    C(0.612f, 0.201f, 0.586f, 0.13f, 0.586f, 0.06f),  C(0.586f, 0.047f, 0.589f, 0.033f, 0.591f, 0.02f),
    C(0.797f, 0.068f, 0.901f, 0.197f, 0.903f, 0.41f),
};
// Both cherries and their stalks, from the right cherry's rightmost point; the stalks' cut
// end is the one straight part.
constexpr TSeg KirschenFruit[] = {
    C(1, 0.835f, 0.973f, 0.892f, 0.934f, 0.932f),      C(0.896f, 0.971f, 0.84f, 1, 0.786f, 1),
    C(0.734f, 1, 0.681f, 0.978f, 0.641f, 0.945f),      C(0.602f, 0.913f, 0.564f, 0.865f, 0.564f, 0.815f),
    C(0.564f, 0.792f, 0.57f, 0.769f, 0.583f, 0.75f),   C(0.595f, 0.732f, 0.617f, 0.723f, 0.634f, 0.71f),
    C(0.575f, 0.648f, 0.499f, 0.598f, 0.458f, 0.523f), C(0.416f, 0.447f, 0.403f, 0.357f, 0.393f, 0.271f),
    C(0.388f, 0.224f, 0.406f, 0.177f, 0.413f, 0.13f),  C(0.36f, 0.184f, 0.291f, 0.226f, 0.253f, 0.292f),
    C(0.215f, 0.359f, 0.204f, 0.438f, 0.193f, 0.514f), C(0.188f, 0.551f, 0.202f, 0.587f, 0.207f, 0.624f),
    C(0.236f, 0.61f, 0.261f, 0.577f, 0.293f, 0.582f),  C(0.336f, 0.589f, 0.377f, 0.618f, 0.402f, 0.654f),
    C(0.428f, 0.692f, 0.436f, 0.743f, 0.436f, 0.789f), C(0.436f, 0.844f, 0.41f, 0.902f, 0.37f, 0.94f),
    C(0.329f, 0.979f, 0.268f, 1, 0.211f, 1),           C(0.155f, 1, 0.098f, 0.968f, 0.06f, 0.926f),
    C(0.022f, 0.884f, 0, 0.823f, 0, 0.766f),           C(0, 0.736f, 0.011f, 0.704f, 0.031f, 0.681f),
    C(0.05f, 0.66f, 0.08f, 0.652f, 0.107f, 0.644f),    C(0.118f, 0.641f, 0.13f, 0.647f, 0.141f, 0.649f),
    C(0.135f, 0.604f, 0.122f, 0.559f, 0.122f, 0.514f), C(0.122f, 0.41f, 0.157f, 0.301f, 0.217f, 0.216f),
    C(0.277f, 0.131f, 0.382f, 0.091f, 0.465f, 0.028f), L(0.545f, 0),
    C(0.526f, 0.044f, 0.501f, 0.085f, 0.487f, 0.131f), C(0.473f, 0.176f, 0.464f, 0.224f, 0.464f, 0.271f),
    C(0.464f, 0.349f, 0.486f, 0.43f, 0.525f, 0.497f),  C(0.564f, 0.564f, 0.636f, 0.606f, 0.691f, 0.66f),
    C(0.702f, 0.635f, 0.705f, 0.603f, 0.725f, 0.584f), C(0.745f, 0.565f, 0.774f, 0.548f, 0.801f, 0.554f),
    C(0.852f, 0.565f, 0.904f, 0.591f, 0.939f, 0.63f),  C(0.975f, 0.67f, 1, 0.725f, 1, 0.779f),
};

constexpr TOutlineParts Saturn[] = {{{1, 0.5f}, SaturnSilhouette}, {{0.808f, 0.282f}, SaturnCrescent}};
constexpr TOutlineParts Apfel[] = {{{0.733f, 0.03f}, ApfelLeaf}, {{1, 0.574f}, ApfelBody}};
constexpr TOutlineParts Auge[] = {
    {{1, 0.501f}, AugeAlmond}, {{0.915f, 0.501f}, AugeRightWhite}, {{0.4f, 0.852f}, AugeLeftWhite}};
constexpr TOutlineParts Hufeisen[] = {
    {{1, 0.46f}, HufeisenShoe},        {{0.93f, 0.454f}, HufeisenHole2},  {{0.922f, 0.553f}, HufeisenHole3},
    {{0.88f, 0.683f}, HufeisenHole4},  {{0.806f, 0.79f}, HufeisenHole5},  {{0.12f, 0.414f}, HufeisenHole6},
    {{0.149f, 0.633f}, HufeisenHole7}, {{0.207f, 0.742f}, HufeisenHole8}, {{0.288f, 0.825f}, HufeisenHole9},
};
constexpr TOutlineParts Sanduhr[] = {
    {{1, 1}, SanduhrFrame}, {{0.813f, 0.864f}, SanduhrRight}, {{0.453f, 0.5f}, SanduhrLeft}};
constexpr TOutlineParts Kirschen[] = {{{0.903f, 0.41f}, KirschenLeaf}, {{1, 0.779f}, KirschenFruit}};

constexpr TMultiOutline Table[] = {
    {esfWagenrad, Wagenrad},
    {esfSaturn, Saturn, XYWH(0.213f, 0.131f, 0.58f, 0.483f), true},
    {esfApfel, Apfel, XYWH(0.202f, 0.316f, 0.596f, 0.684f), true},
    {esfAuge, Auge, XYWH(0.257f, 0.272f, 0.484f, 0.461f), true},
    {esfHufeisen, Hufeisen},
    {esfSanduhr, Sanduhr},
    {esfKirschen, Kirschen},
};

} // namespace

void RegisterWheelPlanetFruitShapes()
{
    RegisterShapeTable<Table>();
}

} // namespace catalogue
