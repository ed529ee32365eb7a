// Emblems of two outlines: globe, male and female sign, padlock, bell, pear and post horn.
// Circles and ellipses are arcs of about 45 degrees; the second outline is a hole in the
// first, but for the pear, whose leaf comes first and carries the text rectangle that lies
// over its body.

#include "CatalogueTable.h"

namespace catalogue {

namespace {

// From the meridian's rightmost point: the meridian down to the stem, stem and foot, the
// meridian's lower end, the ball's left and upper edge, the meridian's upper end.
constexpr TSeg GlobusSilhouette[] = {
    C(1, 0.494f, 0.938f, 0.616f, 0.854f, 0.698f),
    C(0.76f, 0.79f, 0.613f, 0.801f, 0.492f, 0.853f),
    L(0.492f, 0.937f),
    L(0.818f, 0.937f),
    C(0.827f, 0.937f, 0.838f, 0.939f, 0.845f, 0.945f),
    C(0.851f, 0.951f, 0.856f, 0.96f, 0.856f, 0.968f),
    C(0.856f, 0.977f, 0.852f, 0.986f, 0.845f, 0.992f),
    C(0.838f, 0.998f, 0.827f, 1, 0.818f, 1),
    L(0.091f, 1),
    C(0.082f, 1, 0.072f, 0.998f, 0.065f, 0.992f),
    C(0.058f, 0.986f, 0.054f, 0.977f, 0.054f, 0.968f),
    C(0.054f, 0.96f, 0.059f, 0.951f, 0.065f, 0.945f),
    C(0.072f, 0.939f, 0.082f, 0.937f, 0.091f, 0.937f),
    L(0.418f, 0.937f),
    L(0.418f, 0.853f),
    C(0.285f, 0.799f, 0.151f, 0.745f, 0.018f, 0.691f),
    L(0.104f, 0.618f),
    C(0.036f, 0.551f, 0.001f, 0.464f, 0, 0.375f),
    C(0, 0.275f, 0.046f, 0.181f, 0.129f, 0.11f),
    C(0.212f, 0.039f, 0.323f, 0, 0.44f, 0),
    C(0.544f, 0.001f, 0.646f, 0.031f, 0.724f, 0.089f),
    L(0.811f, 0.016f),
    C(0.874f, 0.136f, 1, 0.24f, 1, 0.376f),
};
// The crescent between ball and meridian.
constexpr TSeg GlobusGap[] = {
    L(0.766f, 0.133f),
    C(0.834f, 0.201f, 0.872f, 0.286f, 0.871f, 0.375f),
    C(0.87f, 0.473f, 0.826f, 0.567f, 0.745f, 0.636f),
    C(0.664f, 0.705f, 0.553f, 0.743f, 0.439f, 0.744f),
    C(0.335f, 0.745f, 0.236f, 0.711f, 0.156f, 0.654f),
    L(0.112f, 0.691f),
    C(0.222f, 0.726f, 0.326f, 0.797f, 0.441f, 0.797f),
    C(0.564f, 0.797f, 0.697f, 0.756f, 0.789f, 0.674f),
    C(0.871f, 0.601f, 0.933f, 0.487f, 0.933f, 0.377f),
    C(0.933f, 0.275f, 0.85f, 0.19f, 0.809f, 0.097f),
};

// The ring from where the shaft's lower edge leaves it, then the arrow head.
constexpr TSeg MaennlichRing[] = {
    L(0.882f, 0.228f),
    L(0.704f, 0.406f),
    C(0.745f, 0.47f, 0.766f, 0.54f, 0.766f, 0.617f),
    C(0.766f, 0.722f, 0.729f, 0.813f, 0.654f, 0.888f),
    C(0.579f, 0.963f, 0.489f, 1, 0.383f, 1),
    C(0.277f, 1, 0.187f, 0.963f, 0.112f, 0.888f),
    C(0.037f, 0.813f, 0, 0.722f, 0, 0.617f),
    C(0, 0.511f, 0.037f, 0.42f, 0.112f, 0.345f),
    C(0.187f, 0.27f, 0.277f, 0.233f, 0.383f, 0.233f),
    C(0.46f, 0.233f, 0.53f, 0.254f, 0.593f, 0.296f),
    L(0.772f, 0.117f),
    L(0.653f, 0),
    L(1, 0),
    L(1, 0.346f),
};
// Runs right, top, left, bottom, while the ring goes right, bottom, left, top. Under a nonzero
// winding rule this opposite turn is what leaves a hole, so reversing just one of the two could
// fill the opening. Both circles share a centre near (0.383, 0.617), which keeps the band even:
// 0.766 - 0.61 = 0.156 at the right, 0.39 - 0.233 = 0.157 at the top.
constexpr TSeg MaennlichOpening[] = {
    C(0.61f, 0.554f, 0.588f, 0.501f, 0.543f, 0.456f),  C(0.499f, 0.412f, 0.445f, 0.39f, 0.383f, 0.39f),
    C(0.321f, 0.39f, 0.268f, 0.412f, 0.223f, 0.456f),  C(0.179f, 0.501f, 0.156f, 0.554f, 0.156f, 0.617f),
    C(0.156f, 0.679f, 0.179f, 0.732f, 0.223f, 0.776f), C(0.268f, 0.821f, 0.321f, 0.843f, 0.383f, 0.843f),
    C(0.445f, 0.843f, 0.499f, 0.821f, 0.543f, 0.776f), C(0.588f, 0.732f, 0.61f, 0.679f, 0.61f, 0.617f),
};

// The oval, the cross below it, the oval back over the top.
constexpr TSeg WeiblichRing[] = {
    C(1, 0.411f, 0.961f, 0.485f, 0.888f, 0.545f),
    C(0.815f, 0.605f, 0.714f, 0.646f, 0.602f, 0.662f),
    L(0.602f, 0.754f),
    L(0.764f, 0.754f),
    L(0.764f, 0.892f),
    L(0.602f, 0.892f),
    L(0.602f, 1),
    L(0.397f, 1),
    L(0.397f, 0.892f),
    L(0.235f, 0.892f),
    L(0.235f, 0.754f),
    L(0.397f, 0.754f),
    L(0.397f, 0.662f),
    C(0.285f, 0.646f, 0.184f, 0.604f, 0.112f, 0.545f),
    C(0.039f, 0.485f, 0, 0.411f, 0, 0.334f),
    C(0, 0.245f, 0.053f, 0.161f, 0.147f, 0.098f),
    C(0.241f, 0.035f, 0.367f, 0, 0.5f, 0),
    C(0.633f, 0, 0.759f, 0.035f, 0.853f, 0.098f),
    C(0.947f, 0.161f, 1, 0.245f, 1, 0.334f),
};
// Also turns against its outer outline. The band looks uneven in these numbers, 0.204 at the left
// but 0.137 at the top, because x and y each have their own scale from 0 to 1. The outer oval is 1
// wide and about 0.668 high, and 0.137 / 0.204 is nearly the same ratio, so the band comes out
// even in a box where the oval comes out round.
constexpr TSeg WeiblichOpening[] = {
    C(0.795f, 0.282f, 0.763f, 0.232f, 0.708f, 0.195f), C(0.653f, 0.158f, 0.578f, 0.137f, 0.5f, 0.137f),
    C(0.421f, 0.137f, 0.346f, 0.158f, 0.291f, 0.195f), C(0.236f, 0.232f, 0.204f, 0.282f, 0.204f, 0.335f),
    C(0.204f, 0.387f, 0.235f, 0.437f, 0.291f, 0.474f), C(0.346f, 0.511f, 0.421f, 0.532f, 0.5f, 0.532f),
    C(0.578f, 0.532f, 0.653f, 0.511f, 0.708f, 0.474f), C(0.764f, 0.437f, 0.795f, 0.387f, 0.795f, 0.334f),
};

// Body and shackle as one silhouette, from the body's right side.
constexpr TSeg SchlossBody[] = {
    C(1, 0.968f, 0.993f, 0.979f, 0.98f, 0.987f),
    C(0.968f, 0.995f, 0.951f, 1, 0.933f, 1),
    L(0.066f, 1),
    C(0.048f, 1, 0.032f, 0.995f, 0.019f, 0.987f),
    C(0.007f, 0.979f, 0, 0.968f, 0, 0.957f),
    L(0, 0.511f),
    C(0, 0.487f, 0.041f, 0.468f, 0.092f, 0.468f),
    L(0.092f, 0.26f),
    C(0.092f, 0.191f, 0.135f, 0.125f, 0.211f, 0.076f),
    C(0.287f, 0.027f, 0.389f, 0, 0.496f, 0),
    C(0.603f, 0, 0.705f, 0.027f, 0.781f, 0.076f),
    C(0.857f, 0.125f, 0.905f, 0.228f, 0.905f, 0.318f),
    C(0.905f, 0.343f, 0.905f, 0.368f, 0.905f, 0.393f),
    C(0.905f, 0.418f, 0.901f, 0.443f, 0.899f, 0.468f),
    C(0.955f, 0.468f, 1, 0.487f, 1, 0.511f),
    L(1, 0.957f),
};
// The inside of the shackle, turning against the body. Its straight base at y = 0.468 is the
// height at which the shackle meets the body's upper edge, so the hole stops flush with the body.
// If that edge moves, both lower corners here have to move with it, or the hole cuts into the body
// or leaves a strip above it. The last line runs up the inner right side to the start.
constexpr TSeg SchlossOpening[] = {
    C(0.743f, 0.217f, 0.717f, 0.177f, 0.67f, 0.147f),
    C(0.624f, 0.118f, 0.561f, 0.101f, 0.496f, 0.101f),
    C(0.431f, 0.101f, 0.367f, 0.117f, 0.321f, 0.147f),
    C(0.275f, 0.177f, 0.249f, 0.217f, 0.249f, 0.259f),
    L(0.249f, 0.468f),
    L(0.743f, 0.468f),
    L(0.743f, 0.259f),
};

// From the right end of the rim: the clapper, the rim, the left flank, the loop on top and
// the right flank. The clapper's short last part stays a curve on x = 0.396.
constexpr TSeg GlockeBell[] = {
    L(0.601f, 0.909f),
    C(0.591f, 0.93f, 0.588f, 0.957f, 0.571f, 0.973f),
    C(0.547f, 0.982f, 0.525f, 1, 0.5f, 1),
    C(0.476f, 1, 0.45f, 0.99f, 0.431f, 0.975f),
    C(0.414f, 0.962f, 0.396f, 0.942f, 0.396f, 0.921f),
    C(0.396f, 0.917f, 0.396f, 0.913f, 0.396f, 0.909f),
    L(0, 0.909f),
    L(0, 0.788f),
    C(0.054f, 0.752f, 0.126f, 0.733f, 0.161f, 0.679f),
    C(0.197f, 0.624f, 0.182f, 0.549f, 0.197f, 0.485f),
    C(0.209f, 0.432f, 0.212f, 0.375f, 0.24f, 0.329f),
    C(0.269f, 0.281f, 0.321f, 0.253f, 0.362f, 0.215f),
    C(0.354f, 0.191f, 0.337f, 0.168f, 0.339f, 0.143f),
    C(0.341f, 0.106f, 0.359f, 0.067f, 0.386f, 0.042f),
    C(0.416f, 0.015f, 0.46f, 0, 0.5f, 0),
    C(0.54f, 0, 0.584f, 0.015f, 0.613f, 0.042f),
    C(0.641f, 0.067f, 0.659f, 0.106f, 0.66f, 0.143f),
    C(0.663f, 0.168f, 0.646f, 0.191f, 0.638f, 0.215f),
    C(0.679f, 0.253f, 0.731f, 0.281f, 0.759f, 0.329f),
    C(0.788f, 0.375f, 0.791f, 0.432f, 0.802f, 0.485f),
    C(0.818f, 0.549f, 0.803f, 0.624f, 0.839f, 0.679f),
    C(0.874f, 0.733f, 0.946f, 0.752f, 1, 0.788f),
    L(1, 0.909f),
};
// Starts at the top, not at the right like the other round openings, and runs left, bottom, right,
// against the bell. It is centred near (0.5, 0.142), well inside the loop, whose outer edge
// reaches from y = 0 to the neck at 0.215.
constexpr TSeg GlockeLoopHole[] = {
    C(0.487f, 0.098f, 0.474f, 0.103f, 0.465f, 0.111f), C(0.456f, 0.119f, 0.451f, 0.13f, 0.451f, 0.142f),
    C(0.451f, 0.154f, 0.456f, 0.165f, 0.465f, 0.173f), C(0.474f, 0.181f, 0.487f, 0.186f, 0.5f, 0.186f),
    C(0.513f, 0.186f, 0.525f, 0.181f, 0.534f, 0.173f), C(0.543f, 0.165f, 0.548f, 0.154f, 0.548f, 0.142f),
    C(0.548f, 0.13f, 0.543f, 0.119f, 0.534f, 0.111f),  C(0.525f, 0.103f, 0.513f, 0.098f, 0.5f, 0.098f),
};

// A solid part, not a hole: it turns the same way as the body. From near the tip it follows the
// lower right edge to the pointed base at (0.467, 0.233) and returns along the upper left edge;
// the short last curve rounds the tip.
constexpr TSeg BirneLeaf[] = {
    C(0.859f, 0.063f, 0.833f, 0.103f, 0.782f, 0.143f), C(0.727f, 0.184f, 0.662f, 0.211f, 0.588f, 0.223f),
    C(0.564f, 0.227f, 0.523f, 0.23f, 0.467f, 0.233f),  C(0.471f, 0.106f, 0.599f, 0.029f, 0.852f, 0),
    C(0.857f, 0.008f, 0.859f, 0.016f, 0.859f, 0.024f),
};
// Runs right, bottom, left, top, from the widest point at y = 0.755. Its highest point, y = 0.263,
// lies 0.03 below the leaf's lowest, 0.233, so the two outlines stay apart and the order of
// drawing hides neither.
constexpr TSeg BirneBody[] = {
    C(1, 0.823f, 0.951f, 0.88f, 0.853f, 0.928f),       C(0.755f, 0.976f, 0.637f, 1, 0.499f, 1),
    C(0.361f, 1, 0.244f, 0.976f, 0.146f, 0.928f),      C(0.049f, 0.88f, 0, 0.823f, 0, 0.755f),
    C(0, 0.712f, 0.021f, 0.674f, 0.062f, 0.638f),      C(0.1f, 0.608f, 0.139f, 0.577f, 0.178f, 0.546f),
    C(0.22f, 0.503f, 0.24f, 0.451f, 0.24f, 0.389f),    C(0.24f, 0.354f, 0.266f, 0.325f, 0.317f, 0.3f),
    C(0.368f, 0.275f, 0.429f, 0.263f, 0.499f, 0.263f), C(0.571f, 0.263f, 0.632f, 0.275f, 0.683f, 0.3f),
    C(0.734f, 0.325f, 0.76f, 0.354f, 0.76f, 0.389f),   C(0.76f, 0.451f, 0.781f, 0.503f, 0.822f, 0.546f),
    C(0.86f, 0.577f, 0.899f, 0.608f, 0.938f, 0.638f),  C(0.979f, 0.674f, 1, 0.712f, 1, 0.755f),
};

// From the bell's lower tip: the coil's outer edge, the tube's lower edge with its steps,
// the mouthpiece, the tube's upper edge and the bell's upper flank. The first two straight
// parts lie on one line and stay two.
constexpr TSeg SignalhornHorn[] = {
    C(0.932f, 0.727f, 0.899f, 0.507f, 0.795f, 0.549f),
    C(0.799f, 0.589f, 0.808f, 0.628f, 0.808f, 0.668f),
    C(0.808f, 0.748f, 0.796f, 0.835f, 0.751f, 0.902f),
    C(0.72f, 0.948f, 0.671f, 1, 0.615f, 1),
    C(0.559f, 1, 0.509f, 0.949f, 0.478f, 0.902f),
    C(0.433f, 0.835f, 0.421f, 0.748f, 0.421f, 0.668f),
    C(0.421f, 0.598f, 0.449f, 0.531f, 0.463f, 0.463f),
    L(0.438f, 0.463f),
    L(0.418f, 0.463f),
    L(0.418f, 0.481f),
    L(0.38f, 0.481f),
    L(0.38f, 0.501f),
    L(0.316f, 0.501f),
    C(0.293f, 0.512f, 0.268f, 0.519f, 0.248f, 0.535f),
    C(0.227f, 0.552f, 0.215f, 0.577f, 0.198f, 0.598f),
    C(0.176f, 0.609f, 0.156f, 0.634f, 0.131f, 0.632f),
    C(0.093f, 0.629f, 0.059f, 0.598f, 0.038f, 0.567f),
    C(0.007f, 0.522f, 0, 0.462f, 0, 0.408f),
    C(0, 0.354f, 0.007f, 0.294f, 0.038f, 0.249f),
    C(0.059f, 0.218f, 0.093f, 0.186f, 0.131f, 0.183f),
    C(0.156f, 0.181f, 0.176f, 0.206f, 0.198f, 0.218f),
    C(0.215f, 0.239f, 0.227f, 0.264f, 0.248f, 0.281f),
    C(0.268f, 0.297f, 0.293f, 0.304f, 0.316f, 0.315f),
    L(0.38f, 0.315f),
    L(0.38f, 0.335f),
    L(0.418f, 0.335f),
    L(0.418f, 0.352f),
    L(0.438f, 0.352f),
    C(0.543f, 0.331f, 0.661f, 0.344f, 0.754f, 0.29f),
    C(0.863f, 0.226f, 0.918f, 0.097f, 1, 0),
    L(1, 0.816f),
};
// The opening of the coil, egg-shaped.
constexpr TSeg SignalhornOpening[] = {
    C(0.725f, 0.619f, 0.714f, 0.571f, 0.693f, 0.536f), C(0.672f, 0.501f, 0.644f, 0.481f, 0.615f, 0.481f),
    C(0.586f, 0.481f, 0.558f, 0.501f, 0.537f, 0.536f), C(0.516f, 0.571f, 0.505f, 0.619f, 0.505f, 0.668f),
    C(0.505f, 0.718f, 0.516f, 0.766f, 0.537f, 0.801f), C(0.558f, 0.836f, 0.586f, 0.856f, 0.615f, 0.856f),
    C(0.644f, 0.856f, 0.672f, 0.836f, 0.693f, 0.801f), C(0.714f, 0.766f, 0.725f, 0.718f, 0.725f, 0.668f),
};

// The point in front of a part list is where its first part starts, and the last part ends on that
// same point: the silhouette's last curve returns to (1, 0.376). Changing one without the other
// breaks the closure. The gap stops short of the silhouette at both ends, which leaves the bridges
// that hold the ball to the meridian.
constexpr TOutlineParts Globus[] = {{{1, 0.376f}, GlobusSilhouette}, {{0.809f, 0.097f}, GlobusGap}};
// The start is the arrow head's lower corner. The head's back edge lies on the diagonal y = x -
// 0.654, within about a thousandth, and the shaft joins it at (0.882, 0.228) and (0.772, 0.117);
// moving one of these points alone bends that edge.
constexpr TOutlineParts Maennlich[] = {{{1, 0.346f}, MaennlichRing}, {{0.61f, 0.617f}, MaennlichOpening}};
// Both outlines start at their rightmost point at y = 0.334, the oval's mid height, where the
// tangent is vertical.
constexpr TOutlineParts Weiblich[] = {{{1, 0.334f}, WeiblichRing}, {{0.795f, 0.334f}, WeiblichOpening}};
// The start is the lower end of the straight right edge, where the corner's rounding begins.
constexpr TOutlineParts Schloss[] = {{{1, 0.957f}, SchlossBody}, {{0.743f, 0.259f}, SchlossOpening}};
// The bell starts at the rim's lower right corner, so the first line runs in along the underside
// to the clapper.
constexpr TOutlineParts Glocke[] = {{{1, 0.909f}, GlockeBell}, {{0.5f, 0.098f}, GlockeLoopHole}};
// The order matters here: the table's text rectangle goes with the first entry, the leaf.
constexpr TOutlineParts Birne[] = {{{0.859f, 0.024f}, BirneLeaf}, {{1, 0.755f}, BirneBody}};
// The opening's top at y = 0.481 lies 0.018 below the tube's lower edge at 0.463, so the coil
// stays closed there.
constexpr TOutlineParts Signalhorn[] = {{{1, 0.816f}, SignalhornHorn}, {{0.725f, 0.668f}, SignalhornOpening}};

// A rectangle is left, top, width and height on the outlines' own scale. For the padlock 0.479 +
// 0.521 = 1: text starts just under the body's upper edge and stays off the shackle. For the post
// horn 0.338 + 0.134 = 0.472, which ends above the coil's opening at 0.481, so text runs along the
// tube. The male and female signs give no rectangle and leave the last two fields at their
// defaults.
constexpr TMultiOutline Table[] = {
    {esfGlobus, Globus, XYWH(0.089f, 0.14f, 0.688f, 0.474f), true},
    {esfMaennlich, Maennlich},
    {esfWeiblich, Weiblich},
    {esfSchloss, Schloss, XYWH(0, 0.479f, 1, 0.521f), true},
    {esfGlocke, Glocke, XYWH(0.191f, 0.377f, 0.616f, 0.539f), true},
    {esfBirne, Birne, XYWH(0.232f, 0.363f, 0.538f, 0.637f), true},
    {esfSignalhorn, Signalhorn, XYWH(0.011f, 0.338f, 0.989f, 0.134f), true},
};

} // namespace

// The one name here visible to other source files, as the outlines and the table have internal
// linkage. Nothing registers itself at program start, so this has to be called before the emblems
// are asked for.
void RegisterEmblemShapes()
{
    // The table is a template argument, not a function argument, so it must have static storage
    // duration; an ordinary local array would not compile.
    RegisterShapeTable<Table>();
}

} // namespace catalogue
