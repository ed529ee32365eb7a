// The seven lozenges in a honeycomb cluster, the pinwheel of six drops and the fringed oval
// ringed by small lozenges and blocks. Every outline is a filled piece of its own; none
// lies inside another.

#include "CatalogueTable.h"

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

constexpr TOutlineParts SiebenRauten[] = {
    {{0.327f, 0}, RauteUpperLeft},      {{0.672f, 0}, RauteUpperRight}, {{0.652f, 0.5f}, RauteMiddle},
    {{0.305f, 0.5f}, RauteLeft},        {{0.847f, 0.268f}, RauteRight}, {{0.327f, 0.53f}, RauteLowerLeft},
    {{0.672f, 0.53f}, RauteLowerRight},
};

constexpr TMultiOutline Table[] = {
    {esfSiebenRauten, SiebenRauten},
};

} // namespace

void RegisterLozengePinwheelOvalShapes()
{
    RegisterShapeTable<Table>();
}

} // namespace catalogue
