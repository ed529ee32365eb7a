// Curved bands, cylinders, waves, half ellipses and rectangles with a round, arched or
// notched end.

#include "CatalogueTable.h"

namespace catalogue {

namespace {

constexpr TSeg Gekruemmt1[] = {C(0.25f, 0.3f, 0.5f, 0.4f, 1, 0.5f), S(1, 0.9f), Q(0.5f, 1, 0, 0.9f), S(0, 0)};
constexpr TSeg Gekruemmt2[] = {C(0.5f, 0.4f, 0.75f, 0.3f, 1, 0), S(1, 0.9f), Q(0.5f, 1, 0, 0.9f), S(0, 0.5f)};
constexpr TSeg Gekruemmt3[] = {C(0.5f, 0.1f, 0.75f, 0.2f, 1, 0.5f), S(1, 1), Q(0.5f, 0.9f, 0, 1), S(0, 0)};
constexpr TSeg Gekruemmt4[] = {C(0.25f, 0.2f, 0.5f, 0.1f, 1, 0), S(1, 1), Q(0.5f, 0.9f, 0, 1), S(0, 0.5f)};
constexpr TSeg ZylinderO[] = {Q(0.5f, 0, 1, 0.2f), S(1, 1), Q(0.5f, 0.8f, 0, 1), S(0, 0.2f)};
constexpr TSeg ZylinderU[] = {Q(0.5f, 0.2f, 1, 0), S(1, 0.8f), Q(0.5f, 1, 0, 0.8f), S(0, 0)};
constexpr TSeg ZylinderR[] = {S(0.8f, 0), Q(1, 0.5f, 0.8f, 1), S(0, 1), Q(0.2f, 0.5f, 0, 0)};
constexpr TSeg ZylinderL[] = {S(1, 0), Q(0.8f, 0.5f, 1, 1), S(0.2f, 1), Q(0, 0.5f, 0.2f, 0)};
constexpr TSeg Welle1[] = {Q(0.165f, 0, 0.33f, 0.1f), Q(0.5f, 0.2f, 0.67f, 0.1f), Q(0.835f, 0, 1, 0.1f), S(1, 0.9f),
                           Q(0.835f, 0.8f, 0.67f, 0.9f), Q(0.5f, 1, 0.33f, 0.9f), Q(0.165f, 0.8f, 0, 0.9f), S(0, 0.1f)};
constexpr TSeg Welle2[] = {Q(0.165f, 0.2f, 0.33f, 0.1f), Q(0.5f, 0, 0.67f, 0.1f), Q(0.835f, 0.2f, 1, 0.1f), S(1, 0.9f),
                           Q(0.835f, 1, 0.67f, 0.9f), Q(0.5f, 0.8f, 0.33f, 0.9f), Q(0.165f, 1, 0, 0.9f), S(0, 0.1f)};
constexpr TSeg Welle3[] = {S(0.9f, 0), Q(1, 0.165f, 0.9f, 0.33f), Q(0.8f, 0.5f, 0.9f, 0.67f), Q(1, 0.835f, 0.9f, 1),
                           S(0.1f, 1), Q(0.2f, 0.835f, 0.1f, 0.67f), Q(0, 0.5f, 0.1f, 0.33f), Q(0.2f, 0.165f, 0.1f, 0)};
constexpr TSeg Welle4[] = {S(0.9f, 0), Q(0.8f, 0.165f, 0.9f, 0.33f), Q(1, 0.5f, 0.9f, 0.67f), Q(0.8f, 0.835f, 0.9f, 1),
                           S(0.1f, 1), Q(0, 0.835f, 0.1f, 0.67f), Q(0.2f, 0.5f, 0.1f, 0.33f), Q(0, 0.165f, 0.1f, 0)};
constexpr TSeg HalbkreisO[] = {C(0, 0.223858f, 0.223858f, 0, 0.5f, 0), C(0.776142f, 0, 1, 0.223858f, 1, 0.5f), S(0, 0.5f)};
constexpr TSeg HalbkreisR[] = {C(0.776142f, 0, 1, 0.223858f, 1, 0.5f), C(1, 0.776142f, 0.776142f, 1, 0.5f, 1), S(0.5f, 0)};
constexpr TSeg HalbkreisU[] = {C(1, 0.776142f, 0.776142f, 1, 0.5f, 1), C(0.223858f, 1, 0, 0.776142f, 0, 0.5f), S(1, 0.5f)};
constexpr TSeg HalbkreisL[] = {C(0.223858f, 1, 0, 0.776142f, 0, 0.5f), C(0, 0.223858f, 0.223858f, 0, 0.5f, 0), S(0.5f, 1)};
constexpr TSeg RectRundO[] = {C(0, 0.223858f, 0.223858f, 0, 0.5f, 0), C(0.776142f, 0, 1, 0.223858f, 1, 0.5f), L(1, 1),
                              L(0, 1), L(0, 0.5f)};
constexpr TSeg RectRundR[] = {L(0.5f, 0), C(0.776142f, 0, 1, 0.223858f, 1, 0.5f), C(1, 0.776142f, 0.776142f, 1, 0.5f, 1),
                              L(0, 1), L(0, 0)};
constexpr TSeg RectRundU[] = {L(1, 0), L(1, 0.5f), C(1, 0.776142f, 0.776142f, 1, 0.5f, 1),
                              C(0.223858f, 1, 0, 0.776142f, 0, 0.5f), L(0, 0)};
constexpr TSeg RectRundL[] = {L(1, 0), L(1, 1), L(0.5f, 1), C(0.223858f, 1, 0, 0.776142f, 0, 0.5f),
                              C(0, 0.223858f, 0.223858f, 0, 0.5f, 0)};
constexpr TSeg RectBogenO[] = {Q(0.5f, 0, 1, 0.2f), L(1, 1), L(0, 1), L(0, 0.2f)};
constexpr TSeg RectBogenR[] = {L(0.8f, 0), Q(1, 0.5f, 0.8f, 1), L(0, 1), L(0, 0)};
constexpr TSeg RectBogenU[] = {L(1, 0), L(1, 0.8f), Q(0.5f, 1, 0, 0.8f), L(0, 0)};
constexpr TSeg RectBogenL[] = {L(1, 0), L(1, 1), L(0.2f, 1), Q(0, 0.5f, 0.2f, 0)};
constexpr TSeg RectInvRundO[] = {C(0, 0.276142f, 0.223858f, 0.5f, 0.5f, 0.5f), C(0.776142f, 0.5f, 1, 0.276142f, 1, 0),
                                 L(1, 1), L(0, 1), L(0, 0)};
constexpr TSeg RectInvRundR[] = {L(1, 0), C(0.723858f, 0, 0.5f, 0.223858f, 0.5f, 0.5f),
                                 C(0.5f, 0.776142f, 0.723858f, 1, 1, 1), L(0, 1), L(0, 0)};
constexpr TSeg RectInvRundU[] = {L(1, 0), L(1, 1), C(1, 0.723858f, 0.776142f, 0.5f, 0.5f, 0.5f),
                                 C(0.223858f, 0.5f, 0, 0.723858f, 0, 1), L(0, 0)};
constexpr TSeg RectInvRundL[] = {L(1, 0), L(1, 1), L(0, 1), C(0.276142f, 1, 0.5f, 0.776142f, 0.5f, 0.5f),
                                 C(0.5f, 0.223858f, 0.276142f, 0, 0, 0)};
constexpr TSeg RectInvBogenO[] = {Q(0.5f, 0.2f, 1, 0), L(1, 1), L(0, 1), L(0, 0)};
constexpr TSeg RectInvBogenR[] = {L(1, 0), Q(0.8f, 0.5f, 1, 1), L(0, 1), L(0, 0)};
constexpr TSeg RectInvBogenU[] = {L(1, 0), L(1, 1), Q(0.5f, 0.8f, 0, 1), L(0, 0)};
constexpr TSeg RectInvBogenL[] = {L(1, 0), L(1, 1), L(0, 1), Q(0.2f, 0.5f, 0, 0)};

constexpr TInner Edges = FromEdges();

constexpr TFixedOutline Table[] = {
    {esfGekruemmt1, {0, 0}, Gekruemmt1, edkHorz, E(0), {}, E(2), {}, Edges},
    {esfGekruemmt2, {0, 0.5f}, Gekruemmt2, edkHorz, E(0), {}, E(2), {}, Edges},
    {esfGekruemmt3, {0, 0}, Gekruemmt3, edkHorz, E(0), {}, E(2), {}, Edges},
    {esfGekruemmt4, {0, 0.5f}, Gekruemmt4, edkHorz, E(0), {}, E(2), {}, Edges},
    {esfZylinderO, {0, 0.2f}, ZylinderO, edkHorz, E(0), {}, E(2), {}, Edges},
    {esfZylinderU, {0, 0}, ZylinderU, edkHorz, E(0), {}, E(2), {}, Edges},
    {esfZylinderR, {0, 0}, ZylinderR, edkVert, {}, E(1), {}, E(3), Edges},
    {esfZylinderL, {0.2f, 0}, ZylinderL, edkVert, {}, E(1), {}, E(3), Edges},
    {esfWelle1, {0, 0.1f}, Welle1, edkHorz, E(0, 1, 2), {}, E(4, 5, 6), {}, Edges},
    {esfWelle2, {0, 0.1f}, Welle2, edkHorz, E(0, 1, 2), {}, E(4, 5, 6), {}, Edges},
    {esfWelle3, {0.1f, 0}, Welle3, edkVert, {}, E(1, 2, 3), {}, E(5, 6, 7), Edges},
    {esfWelle4, {0.1f, 0}, Welle4, edkVert, {}, E(1, 2, 3), {}, E(5, 6, 7), Edges},
    // From the arc's points at 45 degrees either side of its middle to the straight side.
    {esfHalbkreisO, {0, 0.5f}, HalbkreisO, edkHorz, E(0, 1), {}, E(2), {}, Corners(0.146447f, 0.146447f, 0.853553f, 0.5f)},
    {esfHalbkreisR, {0.5f, 0}, HalbkreisR, edkVert, {}, E(0, 1), {}, E(2), Corners(0.5f, 0.146447f, 0.853553f, 0.853553f)},
    {esfHalbkreisU, {1, 0.5f}, HalbkreisU, edkHorz, E(2), {}, E(0, 1), {}, Corners(0.146447f, 0.5f, 0.853553f, 0.853553f)},
    {esfHalbkreisL, {0.5f, 1}, HalbkreisL, edkVert, {}, E(2), {}, E(0, 1), Corners(0.146447f, 0.146447f, 0.5f, 0.853553f)},
    {esfRectRundO, {0, 0.5f}, RectRundO, edkHorz, E(0, 1), {}, E(3), {}, Edges},
    {esfRectRundR, {0, 0}, RectRundR, edkVert, {}, E(1, 2), {}, E(4), Edges},
    {esfRectRundU, {0, 0}, RectRundU, edkHorz, E(0), {}, E(2, 3), {}, Edges},
    {esfRectRundL, {0.5f, 0}, RectRundL, edkVert, {}, E(1), {}, E(3, 4), Edges},
    {esfRectBogenO, {0, 0.2f}, RectBogenO, edkHorz, E(0), {}, E(2), {}, Edges},
    {esfRectBogenR, {0, 0}, RectBogenR, edkVert, {}, E(1), {}, E(3), Edges},
    {esfRectBogenU, {0, 0}, RectBogenU, edkHorz, E(0), {}, E(2), {}, Edges},
    {esfRectBogenL, {0.2f, 0}, RectBogenL, edkVert, {}, E(1), {}, E(3), Edges},
    {esfRectInvRundO, {0, 0}, RectInvRundO, edkHorz, E(0, 1), {}, E(3), {}, Edges},
    {esfRectInvRundR, {0, 0}, RectInvRundR, edkVert, {}, E(1, 2), {}, E(4), Edges},
    {esfRectInvRundU, {0, 0}, RectInvRundU, edkHorz, E(0), {}, E(2, 3), {}, Edges},
    {esfRectInvRundL, {0, 0}, RectInvRundL, edkVert, {}, E(1), {}, E(3, 4), Edges},
    {esfRectInvBogenO, {0, 0}, RectInvBogenO, edkHorz, E(0), {}, E(2), {}, Edges},
    {esfRectInvBogenR, {0, 0}, RectInvBogenR, edkVert, {}, E(1), {}, E(3), Edges},
    {esfRectInvBogenU, {0, 0}, RectInvBogenU, edkHorz, E(0), {}, E(2), {}, Edges},
    {esfRectInvBogenL, {0, 0}, RectInvBogenL, edkVert, {}, E(1), {}, E(3), Edges},
};

} // namespace

void RegisterCurvedOutlines()
{
    RegisterTable<Table>();
}

} // namespace catalogue
