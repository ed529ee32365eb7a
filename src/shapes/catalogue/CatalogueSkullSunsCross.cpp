// Emblems of several outlines: skull and crossbones, two suns and the Celtic cross. The
// suns' discs are eight arcs of 45 degrees, handles 0.276 of the tangent; the skull's right
// eye socket is the left one moved right, not its mirror image, and the cross's first outline
// is a window, so the first outline of that shape is a hole.

#include "CatalogueTable.h"

namespace catalogue {

namespace {

// Cranium from its lower right corner: the jaw line, the left cheek, the dome and the right
// cheek; its two halves split at different points.
constexpr TSeg PiratensymbolCranium[] = {
    L(0.603f, 0.491f),
    C(0.569f, 0.496f, 0.535f, 0.499f, 0.501f, 0.499f),
    C(0.482f, 0.499f, 0.463f, 0.498f, 0.444f, 0.497f),
    C(0.429f, 0.495f, 0.414f, 0.493f, 0.399f, 0.491f),
    L(0.379f, 0.458f),
    L(0.239f, 0.415f),
    L(0.226f, 0.361f),
    C(0.217f, 0.338f, 0.198f, 0.321f, 0.184f, 0.301f),
    C(0.163f, 0.269f, 0.153f, 0.231f, 0.153f, 0.193f),
    C(0.153f, 0.132f, 0.197f, 0.084f, 0.249f, 0.053f),
    C(0.324f, 0.008f, 0.414f, 0, 0.501f, 0),
    C(0.565f, 0, 0.67f, 0.003f, 0.752f, 0.053f),
    C(0.763f, 0.06f, 0.848f, 0.108f, 0.848f, 0.193f),
    C(0.848f, 0.296f, 0.79f, 0.332f, 0.785f, 0.338f),
    C(0.784f, 0.34f, 0.778f, 0.355f, 0.775f, 0.361f),
    L(0.762f, 0.415f),
    L(0.623f, 0.458f),
};
// The lower jaw from its upper right corner: the chin, the left end, the grin.
constexpr TSeg PiratensymbolJaw[] = {
    L(0.663f, 0.537f),
    L(0.603f, 0.571f),
    C(0.596f, 0.575f, 0.565f, 0.598f, 0.561f, 0.601f),
    C(0.55f, 0.607f, 0.54f, 0.611f, 0.499f, 0.611f),
    C(0.43f, 0.611f, 0.441f, 0.601f, 0.395f, 0.571f),
    L(0.334f, 0.537f),
    L(0.309f, 0.473f),
    L(0.345f, 0.467f),
    C(0.348f, 0.472f, 0.35f, 0.477f, 0.354f, 0.482f),
    C(0.368f, 0.5f, 0.384f, 0.517f, 0.404f, 0.527f),
    C(0.432f, 0.541f, 0.464f, 0.538f, 0.495f, 0.538f),
    C(0.5f, 0.538f, 0.566f, 0.541f, 0.593f, 0.528f),
    C(0.596f, 0.526f, 0.627f, 0.504f, 0.644f, 0.482f),
    C(0.645f, 0.48f, 0.646f, 0.477f, 0.652f, 0.467f),
    L(0.688f, 0.473f),
};
// Both bones as one outline from the notch above the crossing, each end a double knob.
constexpr TSeg PiratensymbolBones[] = {
    C(0.628f, 0.691f, 0.752f, 0.64f, 0.884f, 0.626f),
    C(0.884f, 0.614f, 0.889f, 0.603f, 0.897f, 0.595f),
    C(0.905f, 0.587f, 0.916f, 0.582f, 0.928f, 0.582f),
    C(0.952f, 0.582f, 0.972f, 0.602f, 0.972f, 0.626f),
    C(0.972f, 0.639f, 0.966f, 0.652f, 0.956f, 0.66f),
    C(0.966f, 0.668f, 0.972f, 0.681f, 0.972f, 0.694f),
    C(0.972f, 0.718f, 0.952f, 0.738f, 0.928f, 0.738f),
    C(0.916f, 0.738f, 0.905f, 0.733f, 0.897f, 0.725f),
    C(0.889f, 0.717f, 0.884f, 0.706f, 0.884f, 0.694f),
    C(0.786f, 0.72f, 0.686f, 0.741f, 0.591f, 0.775f),
    C(0.696f, 0.818f, 0.802f, 0.857f, 0.907f, 0.899f),
    C(0.916f, 0.884f, 0.932f, 0.874f, 0.95f, 0.874f),
    C(0.978f, 0.874f, 1, 0.896f, 1, 0.924f),
    C(1, 0.952f, 0.978f, 0.974f, 0.95f, 0.974f),
    C(0.934f, 0.974f, 0.917f, 0.972f, 0.903f, 0.964f),
    C(0.894f, 0.976f, 0.873f, 0.974f, 0.862f, 0.985f),
    C(0.853f, 0.994f, 0.84f, 1, 0.827f, 1),
    C(0.799f, 1, 0.777f, 0.978f, 0.777f, 0.95f),
    C(0.777f, 0.932f, 0.787f, 0.916f, 0.802f, 0.907f),
    C(0.702f, 0.871f, 0.596f, 0.849f, 0.497f, 0.809f),
    C(0.404f, 0.849f, 0.298f, 0.871f, 0.198f, 0.907f),
    C(0.213f, 0.916f, 0.223f, 0.932f, 0.223f, 0.95f),
    C(0.223f, 0.978f, 0.205f, 1, 0.177f, 1),
    C(0.164f, 1, 0.147f, 0.994f, 0.138f, 0.985f),
    C(0.127f, 0.974f, 0.11f, 0.971f, 0.101f, 0.959f),
    C(0.087f, 0.967f, 0.066f, 0.974f, 0.05f, 0.974f),
    C(0.022f, 0.974f, 0, 0.951f, 0, 0.923f),
    C(0, 0.895f, 0.022f, 0.874f, 0.05f, 0.874f),
    C(0.068f, 0.874f, 0.084f, 0.884f, 0.093f, 0.899f),
    C(0.198f, 0.857f, 0.307f, 0.818f, 0.412f, 0.775f),
    C(0.317f, 0.741f, 0.214f, 0.72f, 0.116f, 0.694f),
    C(0.116f, 0.706f, 0.111f, 0.717f, 0.103f, 0.725f),
    C(0.095f, 0.733f, 0.084f, 0.738f, 0.072f, 0.738f),
    C(0.048f, 0.738f, 0.028f, 0.718f, 0.028f, 0.694f),
    C(0.028f, 0.681f, 0.036f, 0.668f, 0.046f, 0.66f),
    C(0.036f, 0.652f, 0.028f, 0.639f, 0.028f, 0.626f),
    C(0.028f, 0.602f, 0.048f, 0.582f, 0.072f, 0.582f),
    C(0.084f, 0.582f, 0.095f, 0.587f, 0.103f, 0.595f),
    C(0.111f, 0.603f, 0.116f, 0.614f, 0.116f, 0.626f),
    C(0.182f, 0.633f, 0.248f, 0.649f, 0.313f, 0.67f),
    C(0.378f, 0.69f, 0.442f, 0.715f, 0.504f, 0.739f),
};
constexpr TSeg PiratensymbolLeftSocket[] = {
    C(0.273f, 0.338f, 0.316f, 0.36f, 0.356f, 0.36f),   C(0.398f, 0.36f, 0.44f, 0.335f, 0.44f, 0.293f),
    C(0.44f, 0.249f, 0.403f, 0.239f, 0.359f, 0.239f),  C(0.337f, 0.239f, 0.314f, 0.241f, 0.295f, 0.254f),
    C(0.281f, 0.264f, 0.273f, 0.281f, 0.273f, 0.298f),
};
// The first two parts are the left socket's, moved right by 0.294.
constexpr TSeg PiratensymbolRightSocket[] = {
    C(0.567f, 0.338f, 0.61f, 0.36f, 0.65f, 0.36f),     C(0.692f, 0.36f, 0.734f, 0.335f, 0.734f, 0.293f),
    C(0.734f, 0.273f, 0.726f, 0.26f, 0.714f, 0.252f),  C(0.699f, 0.242f, 0.677f, 0.239f, 0.652f, 0.239f),
    C(0.587f, 0.239f, 0.567f, 0.267f, 0.567f, 0.298f),
};
constexpr TSeg PiratensymbolNose[] = {
    C(0.489f, 0.361f, 0.476f, 0.372f, 0.465f, 0.384f), C(0.457f, 0.393f, 0.441f, 0.399f, 0.441f, 0.411f),
    C(0.441f, 0.418f, 0.444f, 0.424f, 0.45f, 0.427f),  C(0.459f, 0.431f, 0.468f, 0.432f, 0.478f, 0.432f),
    C(0.486f, 0.432f, 0.494f, 0.431f, 0.501f, 0.427f), C(0.508f, 0.431f, 0.517f, 0.432f, 0.525f, 0.432f),
    C(0.542f, 0.432f, 0.562f, 0.428f, 0.562f, 0.411f), C(0.562f, 0.399f, 0.546f, 0.393f, 0.538f, 0.384f),
    C(0.527f, 0.371f, 0.513f, 0.362f, 0.501f, 0.35f),
};

// Nine rays from the inner corner below the centre, and the disc from its bottom.
constexpr TSeg Sonne1Rays[] = {
    L(0.326f, 1),      L(0.287f, 0.774f), L(0.06f, 0.774f),  L(0.174f, 0.574f), L(0, 0.426f),
    L(0.213f, 0.347f), L(0.174f, 0.121f), L(0.387f, 0.199f), L(0.5f, 0),        L(0.614f, 0.199f),
    L(0.826f, 0.121f), L(0.787f, 0.347f), L(1, 0.426f),      L(0.826f, 0.574f), L(0.94f, 0.774f),
    L(0.713f, 0.774f), L(0.674f, 1),      L(0.5f, 0.852f),
};
constexpr TSeg Sonne1Disc[] = {
    C(0.582f, 0.817f, 0.652f, 0.787f, 0.71f, 0.729f), C(0.767f, 0.67f, 0.796f, 0.599f, 0.796f, 0.516f),
    C(0.796f, 0.433f, 0.767f, 0.362f, 0.71f, 0.303f), C(0.652f, 0.244f, 0.582f, 0.215f, 0.5f, 0.215f),
    C(0.418f, 0.215f, 0.348f, 0.244f, 0.29f, 0.303f), C(0.233f, 0.362f, 0.204f, 0.433f, 0.204f, 0.516f),
    C(0.204f, 0.599f, 0.233f, 0.67f, 0.291f, 0.729f), C(0.349f, 0.787f, 0.419f, 0.817f, 0.5f, 0.817f),
};

// Seventeen rays from the tip right of the centre, and the disc from its right point, which
// lies a thousandth above its centre.
constexpr TSeg Sonne2Rays[] = {
    L(0.895f, 0.581f), L(0.96f, 0.693f),  L(0.837f, 0.719f), L(0.859f, 0.849f), L(0.735f, 0.831f),
    L(0.713f, 0.957f), L(0.597f, 0.891f), L(0.532f, 1),      L(0.448f, 0.903f), L(0.349f, 0.981f),
    L(0.309f, 0.857f), L(0.182f, 0.895f), L(0.192f, 0.768f), L(0.063f, 0.754f), L(0.117f, 0.64f),
    L(0, 0.579f),      L(0.092f, 0.49f),  L(0.003f, 0.397f), L(0.122f, 0.344f), L(0.077f, 0.224f),
    L(0.203f, 0.218f), L(0.203f, 0.089f), L(0.324f, 0.132f), L(0.372f, 0.011f), L(0.47f, 0.092f),
    L(0.555f, 0),      L(0.616f, 0.109f), L(0.732f, 0.056f), L(0.749f, 0.178f), L(0.878f, 0.169f),
    L(0.846f, 0.295f), L(0.972f, 0.33f),  L(0.897f, 0.435f), L(1, 0.51f),
};
constexpr TSeg Sonne2Disc[] = {
    C(0.854f, 0.4f, 0.819f, 0.316f, 0.75f, 0.246f),    C(0.68f, 0.176f, 0.596f, 0.141f, 0.497f, 0.141f),
    C(0.399f, 0.141f, 0.315f, 0.176f, 0.245f, 0.246f), C(0.176f, 0.316f, 0.141f, 0.4f, 0.141f, 0.499f),
    C(0.141f, 0.598f, 0.176f, 0.682f, 0.245f, 0.752f), C(0.315f, 0.822f, 0.399f, 0.857f, 0.497f, 0.857f),
    C(0.596f, 0.857f, 0.68f, 0.822f, 0.75f, 0.752f),   C(0.819f, 0.682f, 0.854f, 0.598f, 0.854f, 0.498f),
};

// The four windows are holes in the cross; the lower right one comes first.
constexpr TSeg KeltischesKreuzLowerRightWindow[] = {
    C(0.648f, 0.54f, 0.703f, 0.498f, 0.73f, 0.434f),   L(0.653f, 0.434f), L(0.58f, 0.409f),
    C(0.569f, 0.425f, 0.554f, 0.437f, 0.533f, 0.445f), L(0.565f, 0.501f), L(0.565f, 0.561f),
};
constexpr TSeg KeltischesKreuzCross[] = {
    L(0, 0.434f), L(0, 0.333f), L(0.136f, 0.333f), C(0.175f, 0.211f, 0.275f, 0.134f, 0.435f, 0.104f),
    L(0.435f, 0), L(0.565f, 0), L(0.565f, 0.105f), C(0.725f, 0.135f, 0.825f, 0.212f, 0.864f, 0.333f),
    L(1, 0.333f), L(1, 0.434f), L(0.864f, 0.434f), C(0.825f, 0.556f, 0.725f, 0.632f, 0.565f, 0.663f),
    L(0.565f, 1), L(0.435f, 1), L(0.435f, 0.663f), C(0.275f, 0.632f, 0.175f, 0.556f, 0.136f, 0.434f),
};
constexpr TSeg KeltischesKreuzLowerLeftWindow[] = {
    L(0.27f, 0.434f),  C(0.295f, 0.497f, 0.35f, 0.54f, 0.435f, 0.561f),  L(0.435f, 0.501f),
    L(0.467f, 0.445f), C(0.446f, 0.437f, 0.43f, 0.425f, 0.419f, 0.409f), L(0.348f, 0.434f),
};
constexpr TSeg KeltischesKreuzUpperLeftWindow[] = {
    C(0.43f, 0.342f, 0.446f, 0.33f, 0.467f, 0.322f), L(0.435f, 0.266f), L(0.435f, 0.207f),
    C(0.351f, 0.228f, 0.296f, 0.27f, 0.27f, 0.333f), L(0.348f, 0.333f), L(0.419f, 0.358f),
};
// Its ring arc ends short of the beam, and a straight part closes the gap.
constexpr TSeg KeltischesKreuzUpperRightWindow[] = {
    C(0.554f, 0.33f, 0.569f, 0.342f, 0.58f, 0.358f),
    L(0.653f, 0.333f),
    L(0.73f, 0.333f),
    C(0.709f, 0.284f, 0.663f, 0.244f, 0.592f, 0.214f),
    L(0.565f, 0.207f),
    L(0.565f, 0.266f),
    L(0.533f, 0.322f),
};

constexpr TOutlineParts Piratensymbol[] = {
    {{0.623f, 0.458f}, PiratensymbolCranium},     {{0.688f, 0.473f}, PiratensymbolJaw},
    {{0.504f, 0.739f}, PiratensymbolBones},       {{0.273f, 0.298f}, PiratensymbolLeftSocket},
    {{0.567f, 0.298f}, PiratensymbolRightSocket}, {{0.501f, 0.35f}, PiratensymbolNose},
};
constexpr TOutlineParts Sonne1[] = {{{0.5f, 0.852f}, Sonne1Rays}, {{0.5f, 0.817f}, Sonne1Disc}};
constexpr TOutlineParts Sonne2[] = {{{1, 0.51f}, Sonne2Rays}, {{0.854f, 0.498f}, Sonne2Disc}};
constexpr TOutlineParts KeltischesKreuz[] = {
    {{0.565f, 0.561f}, KeltischesKreuzLowerRightWindow}, {{0.136f, 0.434f}, KeltischesKreuzCross},
    {{0.348f, 0.434f}, KeltischesKreuzLowerLeftWindow},  {{0.419f, 0.358f}, KeltischesKreuzUpperLeftWindow},
    {{0.533f, 0.322f}, KeltischesKreuzUpperRightWindow},
};

constexpr TMultiOutline Table[] = {
    {esfPiratensymbol, Piratensymbol},
    {esfSonne1, Sonne1},
    {esfSonne2, Sonne2},
    {esfKeltischesKreuz, KeltischesKreuz},
};

} // namespace

void RegisterSkullSunsCrossShapes()
{
    RegisterShapeTable<Table>();
}

} // namespace catalogue
