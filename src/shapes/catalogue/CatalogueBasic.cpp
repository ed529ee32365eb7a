// Octagon with cut corners, ellipse, ovals, flags, forms, trapezia, parallelograms,
// tapering quadrilaterals and chevrons.

#include "CatalogueTable.h"

namespace catalogue {

namespace {

constexpr TSeg AchteckU[] = {S(0.8f, 0), S(1, 0.2f), S(1, 0.8f), S(0.8f, 1), S(0.2f, 1), S(0, 0.8f), S(0, 0.2f), S(0.2f, 0)};
constexpr TSeg Ellipse[] = {C(0.776142f, 0, 1, 0.223858f, 1, 0.5f), C(1, 0.776142f, 0.776142f, 1, 0.5f, 1),
                            C(0.223858f, 1, 0, 0.776142f, 0, 0.5f), C(0, 0.223858f, 0.223858f, 0, 0.5f, 0)};
constexpr TSeg OvalH[] = {S(0.75f, 0), C(0.888071f, 0, 1, 0.223858f, 1, 0.5f), C(1, 0.776142f, 0.888071f, 1, 0.75f, 1),
                          S(0.25f, 1), C(0.111929f, 1, 0, 0.776142f, 0, 0.5f), C(0, 0.223858f, 0.111929f, 0, 0.25f, 0)};
constexpr TSeg OvalV[] = {C(0, 0.111929f, 0.223858f, 0, 0.5f, 0), C(0.776142f, 0, 1, 0.111929f, 1, 0.25f), S(1, 0.75f),
                          C(1, 0.888071f, 0.776142f, 1, 0.5f, 1), C(0.223858f, 1, 0, 0.888071f, 0, 0.75f), S(0, 0.25f)};
constexpr TSeg Fahne1[] = {C(0.25f, 0.3f, 0.75f, -0.2f, 1, 0.1f), S(1, 1), C(0.75f, 0.7f, 0.25f, 1.2f, 0, 0.9f), S(0, 0)};
constexpr TSeg Fahne2[] = {C(0.25f, -0.2f, 0.75f, 0.3f, 1, 0), S(1, 0.9f), C(0.75f, 1.2f, 0.25f, 0.7f, 0, 1), S(0, 0.1f)};
constexpr TSeg Fahne3[] = {S(0.9f, 0), C(1.2f, 0.25f, 0.6f, 0.75f, 1, 1), S(0.1f, 1), C(-0.2f, 0.75f, 0.3f, 0.25f, 0, 0)};
constexpr TSeg Fahne4[] = {S(1, 0), C(0.6f, 0.25f, 1.2f, 0.75f, 0.9f, 1), S(0, 1), C(0.3f, 0.75f, -0.2f, 0.25f, 0.1f, 0)};
constexpr TSeg Form1[] = {C(0.3f, 0.15f, 0.7f, -0.05f, 0.95f, 0.05f), C(0.85f, 0.3f, 1.05f, 0.7f, 0.95f, 0.95f),
                          C(0.7f, 0.75f, 0.3f, 1.05f, 0.05f, 0.95f), C(0.15f, 0.7f, -0.05f, 0.3f, 0.05f, 0.05f)};
constexpr TSeg Form2[] = {C(0.3f, -0.05f, 0.7f, 0.15f, 0.95f, 0.05f), C(1.05f, 0.3f, 0.85f, 0.7f, 0.95f, 0.95f),
                          C(0.7f, 1.05f, 0.3f, 0.75f, 0.05f, 0.95f), C(-0.05f, 0.7f, 0.15f, 0.3f, 0.05f, 0.05f)};
constexpr TSeg TrapezO[] = {S(0.75f, 0), S(1, 1), S(0, 1), S(0.25f, 0)};
constexpr TSeg TrapezU[] = {S(1, 0), S(0.75f, 1), S(0.25f, 1), S(0, 0)};
constexpr TSeg TrapezR[] = {S(1, 0.25f), S(1, 0.75f), S(0, 1), S(0, 0)};
constexpr TSeg TrapezL[] = {S(1, 0), S(1, 1), S(0, 0.75f), S(0, 0.25f)};
constexpr TSeg ParalleloR[] = {S(1, 0), S(0.7f, 1), S(0, 1), S(0.3f, 0)};
constexpr TSeg ParalleloL[] = {S(0.7f, 0), S(1, 1), S(0.3f, 1), S(0, 0)};
constexpr TSeg ParalleloO[] = {S(1, 0), S(1, 0.7f), S(0, 1), S(0, 0.3f)};
constexpr TSeg ParalleloU[] = {S(1, 0.3f), S(1, 1), S(0, 0.7f), S(0, 0)};
constexpr TSeg VerjuengendRO[] = {S(1, 0), S(1, 0.25f), S(0, 1), S(0, 0.25f)};
constexpr TSeg VerjuengendLO[] = {S(1, 0.25f), S(1, 1), S(0, 0.25f), S(0, 0)};
constexpr TSeg VerjuengendRU[] = {S(1, 0.75f), S(1, 1), S(0, 0.75f), S(0, 0)};
constexpr TSeg VerjuengendLU[] = {S(1, 0), S(1, 0.75f), S(0, 1), S(0, 0.75f)};
constexpr TSeg DoppelpfeilO[] = {S(0.5f, 0), S(1, 0.25f), S(1, 1), S(0.5f, 0.75f), S(0, 1), S(0, 0.25f)};
constexpr TSeg DoppelpfeilR[] = {S(0.75f, 0), S(1, 0.5f), S(0.75f, 1), S(0, 1), S(0.25f, 0.5f), S(0, 0)};
constexpr TSeg DoppelpfeilU[] = {S(0.5f, 0.25f), S(1, 0), S(1, 0.75f), S(0.5f, 1), S(0, 0.75f), S(0, 0)};
constexpr TSeg DoppelpfeilL[] = {S(1, 0), S(0.75f, 0.5f), S(1, 1), S(0.25f, 1), S(0, 0.5f), S(0.25f, 0)};

constexpr TFixedOutline Table[] = {
    {esfAchteckU, {0.2f, 0}, AchteckU, edkHorz, E(7, 0, 1), {}, E(3, 4, 5), {}, Corners(0.1f, 0.1f, 0.9f, 0.9f)},
    // The square inscribed in the ellipse: the top middle turned about the centre by -45 and 135 degrees.
    {esfEllipse, {0.5f, 0}, Ellipse, edkHorz, E(3, 0), {}, E(1, 2), {}, Corners(0.146447f, 0.146447f, 0.853553f, 0.853553f)},
    {esfOvalH, {0.25f, 0}, OvalH, edkBoth, E(0), E(1, 2), E(3), E(4, 5), FromEdges()},
    {esfOvalV, {0, 0.25f}, OvalV, edkBoth, E(0, 1), E(2), E(3, 4), E(5), FromEdges()},
    {esfFahne1, {0, 0}, Fahne1, edkBoth, E(0), E(1), E(2), E(3), FromEdges()},
    {esfFahne2, {0, 0.1f}, Fahne2, edkBoth, E(0), E(1), E(2), E(3), FromEdges()},
    {esfFahne3, {0, 0}, Fahne3, edkBoth, E(0), E(1), E(2), E(3), FromEdges()},
    {esfFahne4, {0.1f, 0}, Fahne4, edkBoth, E(0), E(1), E(2), E(3), FromEdges()},
    {esfForm1, {0.05f, 0.05f}, Form1, edkBoth, E(0), E(1), E(2), E(3), FromEdges()},
    {esfForm2, {0.05f, 0.05f}, Form2, edkBoth, E(0), E(1), E(2), E(3), FromEdges()},
    {esfTrapezO, {0.25f, 0}, TrapezO, edkVert, {}, E(1), {}, E(3), FromEdges()},
    {esfTrapezU, {0, 0}, TrapezU, edkVert, {}, E(1), {}, E(3), FromEdges()},
    {esfTrapezR, {0, 0}, TrapezR, edkHorz, E(0), {}, E(2), {}, FromEdges()},
    {esfTrapezL, {0, 0.25f}, TrapezL, edkHorz, E(0), {}, E(2), {}, FromEdges()},
    {esfParalleloR, {0.3f, 0}, ParalleloR, edkVert, {}, E(1), {}, E(3), FromEdges()},
    {esfParalleloL, {0, 0}, ParalleloL, edkVert, {}, E(1), {}, E(3), FromEdges()},
    {esfParalleloO, {0, 0.3f}, ParalleloO, edkHorz, E(0), {}, E(2), {}, FromEdges()},
    {esfParalleloU, {0, 0}, ParalleloU, edkHorz, E(0), {}, E(2), {}, FromEdges()},
    {esfVerjuengendRO, {0, 0.25f}, VerjuengendRO, edkHorz, E(0), {}, E(2), {}, Corners(0.25f, 0.1875f, 0.75f, 0.4375f)},
    {esfVerjuengendLO, {0, 0}, VerjuengendLO, edkHorz, E(0), {}, E(2), {}, Corners(0.25f, 0.1875f, 0.75f, 0.4375f)},
    {esfVerjuengendRU, {0, 0}, VerjuengendRU, edkHorz, E(0), {}, E(2), {}, Corners(0.25f, 0.5625f, 0.75f, 0.8125f)},
    {esfVerjuengendLU, {0, 0.75f}, VerjuengendLU, edkHorz, E(0), {}, E(2), {}, Corners(0.25f, 0.5625f, 0.75f, 0.8125f)},
    {esfDoppelpfeilO, {0, 0.25f}, DoppelpfeilO, edkBoth, E(0, 1), E(2), E(3, 4), E(5), FromEdges()},
    {esfDoppelpfeilR, {0, 0}, DoppelpfeilR, edkBoth, E(0), E(1, 2), E(3), E(4, 5), FromEdges()},
    {esfDoppelpfeilU, {0, 0}, DoppelpfeilU, edkBoth, E(0, 1), E(2), E(3, 4), E(5), FromEdges()},
    {esfDoppelpfeilL, {0.25f, 0}, DoppelpfeilL, edkBoth, E(0), E(1, 2), E(3), E(4, 5), FromEdges()},
};

} // namespace

void RegisterBasicOutlines()
{
    RegisterTable<Table>();
}

} // namespace catalogue
