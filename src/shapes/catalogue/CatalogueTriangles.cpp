// Triangles, right-angled corners and block arrows.

#include "CatalogueTable.h"

namespace catalogue {

namespace {

constexpr TSeg DreieckO[] = {S(1, 1), S(0, 1), S(0.5f, 0)};
constexpr TSeg DreieckR[] = {S(1, 0.5f), S(0, 1), S(0, 0)};
constexpr TSeg DreieckU[] = {S(1, 0), S(0.5f, 1), S(0, 0)};
constexpr TSeg DreieckL[] = {S(1, 1), S(0, 0.5f), S(1, 0)};
constexpr TSeg EckeOL[] = {S(1, 0), S(0, 1), S(0, 0)};
constexpr TSeg EckeOR[] = {S(1, 0), S(1, 1), S(0, 0)};
constexpr TSeg EckeUL[] = {S(1, 1), S(0, 1), S(0, 0)};
constexpr TSeg EckeUR[] = {S(1, 1), S(0, 1), S(1, 0)};
constexpr TSeg PfeilO[] = {S(0.5f, 0), S(1, 0.5f), S(0.75f, 0.5f), S(0.75f, 1), S(0.25f, 1), S(0.25f, 0.5f), S(0, 0.5f)};
constexpr TSeg PfeilR[] = {S(1, 0.5f), S(0.5f, 1), S(0.5f, 0.75f), S(0, 0.75f), S(0, 0.25f), S(0.5f, 0.25f), S(0.5f, 0)};
constexpr TSeg PfeilU[] = {S(0.25f, 0), S(0.75f, 0), S(0.75f, 0.5f), S(1, 0.5f), S(0.5f, 1), S(0, 0.5f), S(0.25f, 0.5f)};
constexpr TSeg PfeilL[] = {S(1, 0.25f), S(1, 0.75f), S(0.5f, 0.75f), S(0.5f, 1), S(0, 0.5f), S(0.5f, 0), S(0.5f, 0.25f)};

constexpr TFixedOutline Table[] = {
    {esfDreieckO, {0.5f, 0}, DreieckO, edkHorz, E(2, 0), {}, E(1), {}, Corners(0.25f, 0.5f, 0.75f, 1)},
    {esfDreieckR, {0, 0}, DreieckR, edkVert, {}, E(0, 1), {}, E(2), Corners(0, 0.25f, 0.5f, 0.75f)},
    {esfDreieckU, {0, 0}, DreieckU, edkHorz, E(0), {}, E(1, 2), {}, Corners(0.25f, 0, 0.75f, 0.5f)},
    {esfDreieckL, {1, 0}, DreieckL, edkVert, {}, E(0), {}, E(1, 2), Corners(0.5f, 0.25f, 1, 0.75f)},
    {esfEckeOL, {0, 0}, EckeOL, edkHorz, E(0), {}, E(1), {}, Corners(0, 0, 0.5f, 0.5f)},
    {esfEckeOR, {0, 0}, EckeOR, edkHorz, E(0), {}, E(2), {}, Corners(0.5f, 0, 1, 0.5f)},
    {esfEckeUL, {0, 0}, EckeUL, edkHorz, E(0), {}, E(1), {}, Corners(0, 0.5f, 0.5f, 1)},
    {esfEckeUR, {1, 0}, EckeUR, edkHorz, E(2), {}, E(1), {}, Corners(0.5f, 0.5f, 1, 1)},
    {esfPfeilO, {0, 0.5f}, PfeilO, edkNone, {}, {}, {}, {}, Corners(0.25f, 0.25f, 0.75f, 1)},
    {esfPfeilR, {0.5f, 0}, PfeilR, edkNone, {}, {}, {}, {}, Corners(0, 0.25f, 0.75f, 0.75f)},
    {esfPfeilU, {0.25f, 0.5f}, PfeilU, edkNone, {}, {}, {}, {}, Corners(0.25f, 0, 0.75f, 0.75f)},
    {esfPfeilL, {0.5f, 0.25f}, PfeilL, edkNone, {}, {}, {}, {}, Corners(0.25f, 0.25f, 1, 0.75f)},
};

} // namespace

void RegisterTriangleOutlines()
{
    RegisterTable<Table>();
}

} // namespace catalogue
