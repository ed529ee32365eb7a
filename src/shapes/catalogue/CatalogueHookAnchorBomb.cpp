// Emblems of several outlines: fish hook, anchor and bomb. The hook's eye and the anchor's
// ring hole are eight arcs of 45 degrees, their handles 0.276 of the radius, and so are the
// tops of the eye loop and of the ring; the bomb's sparks are wedges of their own.

#include "CatalogueTable.h"

namespace catalogue {

namespace {

// From the eye loop's right end: the loop down to the shank, the shank, the bend's outside,
// the point and barb, the bend's inside, the shank's left side and the loop over the top.
constexpr TSeg AngelhakenHook[] = {
    C(1, 0.166f, 0.986f, 0.194f, 0.958f, 0.217f),
    C(0.931f, 0.24f, 0.892f, 0.258f, 0.847f, 0.268f),
    L(0.847f, 0.752f),
    C(0.847f, 0.818f, 0.802f, 0.88f, 0.722f, 0.927f),
    C(0.642f, 0.973f, 0.535f, 1, 0.423f, 1),
    C(0.31f, 1, 0.203f, 0.974f, 0.123f, 0.927f),
    C(0.044f, 0.881f, 0, 0.818f, 0, 0.752f),
    L(0, 0.63f),
    L(0, 0.444f),
    L(0.248f, 0.695f),
    L(0.162f, 0.694f),
    L(0.162f, 0.752f),
    C(0.162f, 0.792f, 0.19f, 0.83f, 0.239f, 0.859f),
    C(0.288f, 0.888f, 0.354f, 0.904f, 0.423f, 0.904f),
    C(0.491f, 0.904f, 0.557f, 0.888f, 0.605f, 0.859f),
    C(0.653f, 0.831f, 0.68f, 0.792f, 0.68f, 0.752f),
    L(0.681f, 0.268f),
    C(0.636f, 0.258f, 0.597f, 0.24f, 0.57f, 0.217f),
    C(0.542f, 0.194f, 0.527f, 0.166f, 0.527f, 0.138f),
    C(0.527f, 0.1f, 0.551f, 0.068f, 0.597f, 0.041f),
    C(0.643f, 0.014f, 0.698f, 0, 0.763f, 0),
    C(0.828f, 0, 0.885f, 0.014f, 0.931f, 0.041f),
    C(0.977f, 0.068f, 1, 0.1f, 1, 0.138f),
};
constexpr TSeg AngelhakenEye[] = {
    C(0.74f, 0.09f, 0.72f, 0.095f, 0.704f, 0.104f),    C(0.688f, 0.113f, 0.68f, 0.125f, 0.68f, 0.138f),
    C(0.68f, 0.151f, 0.688f, 0.164f, 0.704f, 0.173f),  C(0.72f, 0.182f, 0.739f, 0.187f, 0.762f, 0.187f),
    C(0.785f, 0.187f, 0.805f, 0.182f, 0.821f, 0.173f), C(0.837f, 0.164f, 0.845f, 0.151f, 0.845f, 0.138f),
    C(0.845f, 0.125f, 0.837f, 0.113f, 0.821f, 0.104f), C(0.805f, 0.095f, 0.786f, 0.09f, 0.763f, 0.09f),
};

// From the right fluke's tip: fluke, arms, left fluke, shank and stock, ring, stock, shank.
// The stock reaches further right of the shank than left of it.
constexpr TSeg AnkerBody[] = {
    L(0.935f, 0.901f),
    L(0.889f, 0.857f),
    C(0.778f, 0.952f, 0.648f, 1, 0.5f, 1),
    C(0.351f, 1, 0.221f, 0.952f, 0.11f, 0.857f),
    L(0.065f, 0.9f),
    L(0, 0.663f),
    L(0.244f, 0.727f),
    L(0.2f, 0.769f),
    C(0.269f, 0.827f, 0.348f, 0.861f, 0.437f, 0.873f),
    L(0.437f, 0.443f),
    L(0.316f, 0.443f),
    L(0.316f, 0.32f),
    L(0.437f, 0.32f),
    L(0.437f, 0.253f),
    C(0.391f, 0.23f, 0.363f, 0.184f, 0.363f, 0.134f),
    C(0.363f, 0.097f, 0.376f, 0.066f, 0.403f, 0.04f),
    C(0.43f, 0.014f, 0.462f, 0, 0.5f, 0),
    C(0.538f, 0, 0.571f, 0.014f, 0.598f, 0.04f),
    C(0.625f, 0.066f, 0.638f, 0.097f, 0.638f, 0.134f),
    C(0.638f, 0.184f, 0.61f, 0.23f, 0.564f, 0.253f),
    L(0.564f, 0.32f),
    L(0.701f, 0.32f),
    L(0.701f, 0.443f),
    L(0.564f, 0.443f),
    L(0.564f, 0.873f),
    C(0.652f, 0.86f, 0.731f, 0.826f, 0.799f, 0.769f),
    L(0.756f, 0.727f),
    L(1, 0.663f),
};
// The ring hole spans y 0.093 to 0.175 about the centre's 0.134.
constexpr TSeg AnkerRingHole[] = {
    C(0.489f, 0.093f, 0.479f, 0.097f, 0.471f, 0.105f), C(0.463f, 0.113f, 0.459f, 0.123f, 0.459f, 0.134f),
    C(0.459f, 0.145f, 0.463f, 0.155f, 0.471f, 0.163f), C(0.479f, 0.171f, 0.489f, 0.175f, 0.5f, 0.175f),
    C(0.511f, 0.175f, 0.522f, 0.171f, 0.53f, 0.163f),  C(0.538f, 0.155f, 0.542f, 0.145f, 0.542f, 0.134f),
    C(0.542f, 0.123f, 0.538f, 0.113f, 0.53f, 0.105f),  C(0.522f, 0.097f, 0.511f, 0.093f, 0.5f, 0.093f),
};

// From the neck's upper right corner: body, neck, fuse out and back, right shoulder.
constexpr TSeg BombeBody[] = {
    L(0.347f, 0.338f),
    C(0.453f, 0.385f, 0.523f, 0.514f, 0.523f, 0.659f),
    C(0.523f, 0.75f, 0.496f, 0.836f, 0.447f, 0.9f),
    C(0.398f, 0.964f, 0.331f, 1, 0.261f, 1),
    C(0.192f, 1, 0.126f, 0.963f, 0.077f, 0.9f),
    C(0.028f, 0.836f, 0, 0.75f, 0, 0.66f),
    C(0, 0.515f, 0.071f, 0.385f, 0.177f, 0.338f),
    L(0.177f, 0.25f),
    C(0.195f, 0.235f, 0.216f, 0.228f, 0.238f, 0.226f),
    L(0.238f, 0.212f),
    C(0.249f, 0.175f, 0.248f, 0.132f, 0.271f, 0.101f),
    C(0.289f, 0.076f, 0.321f, 0.055f, 0.352f, 0.055f),
    C(0.414f, 0.055f, 0.455f, 0.124f, 0.507f, 0.158f),
    L(0.534f, 0.187f),
    C(0.585f, 0.222f, 0.631f, 0.269f, 0.688f, 0.293f),
    C(0.705f, 0.3f, 0.721f, 0.279f, 0.738f, 0.273f),
    C(0.742f, 0.272f, 0.746f, 0.268f, 0.75f, 0.27f),
    C(0.759f, 0.275f, 0.773f, 0.282f, 0.773f, 0.293f),
    C(0.773f, 0.31f, 0.76f, 0.328f, 0.746f, 0.338f),
    C(0.728f, 0.351f, 0.704f, 0.365f, 0.684f, 0.357f),
    C(0.617f, 0.329f, 0.563f, 0.277f, 0.502f, 0.237f),
    L(0.474f, 0.207f),
    C(0.433f, 0.178f, 0.401f, 0.114f, 0.351f, 0.119f),
    C(0.309f, 0.123f, 0.308f, 0.19f, 0.286f, 0.226f),
    C(0.308f, 0.228f, 0.329f, 0.235f, 0.347f, 0.25f),
};
// Sparks: from the first corner of the outer base to the second, then to the point.
constexpr TSeg BombeSpark1[] = {L(0.6f, 0), L(0.721f, 0.208f), L(0.58f, 0.021f)};
constexpr TSeg BombeSpark2[] = {L(0.776f, 0), L(0.764f, 0.189f), L(0.751f, 0)};
constexpr TSeg BombeSpark3[] = {L(0.946f, 0.02f), L(0.808f, 0.209f), L(0.926f, 0)};
constexpr TSeg BombeSpark4[] = {L(0.975f, 0.243f), L(0.83f, 0.261f), L(0.971f, 0.213f)};
constexpr TSeg BombeSpark5[] = {L(0.988f, 0.463f), L(0.822f, 0.319f), L(1, 0.437f)};
constexpr TSeg BombeSpark6[] = {L(0.823f, 0.539f), L(0.787f, 0.356f), L(0.847f, 0.528f)};
constexpr TSeg BombeSpark7[] = {L(0.657f, 0.595f), L(0.74f, 0.355f), L(0.68f, 0.606f)};

constexpr TOutlineParts Angelhaken[] = {{{1, 0.138f}, AngelhakenHook}, {{0.763f, 0.09f}, AngelhakenEye}};
constexpr TOutlineParts Anker[] = {{{1, 0.663f}, AnkerBody}, {{0.5f, 0.093f}, AnkerRingHole}};
constexpr TOutlineParts Bombe[] = {
    {{0.347f, 0.25f}, BombeBody},    {{0.58f, 0.021f}, BombeSpark1},  {{0.751f, 0}, BombeSpark2},
    {{0.926f, 0}, BombeSpark3},      {{0.971f, 0.213f}, BombeSpark4}, {{1, 0.437f}, BombeSpark5},
    {{0.847f, 0.528f}, BombeSpark6}, {{0.68f, 0.606f}, BombeSpark7},
};

constexpr TMultiOutline Table[] = {
    {esfAngelhaken, Angelhaken},
    {esfAnker, Anker},
    {esfBombe, Bombe, XYWH(0.075f, 0.403f, 0.359f, 0.514f), true},
};

} // namespace

void RegisterHookAnchorBombShapes()
{
    RegisterShapeTable<Table>();
}

} // namespace catalogue
