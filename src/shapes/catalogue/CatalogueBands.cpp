// Zigzag bands, rectangles with shaped sides, houses and troughs.

#include "CatalogueTable.h"

namespace catalogue {

namespace {

constexpr TSeg ZickZack1[] = {L(0.33f, 0), L(0.67f, 0.2f), L(1, 0), S(1, 0.8f), L(0.67f, 1), L(0.33f, 0.8f), L(0, 1), S(0, 0.2f)};
constexpr TSeg ZickZack2[] = {L(0.33f, 0.2f), L(0.67f, 0), L(1, 0.2f), S(1, 1), L(0.67f, 0.8f), L(0.33f, 1), L(0, 0.8f), S(0, 0)};
constexpr TSeg ZickZack3[] = {S(0.8f, 0), L(1, 0.33f), L(0.8f, 0.67f), L(1, 1), S(0.2f, 1), L(0, 0.67f), L(0.2f, 0.33f), L(0, 0)};
constexpr TSeg ZickZack4[] = {S(1, 0), L(0.8f, 0.33f), L(1, 0.67f), L(0.8f, 1), S(0, 1), L(0.2f, 0.67f), L(0, 0.33f), L(0.2f, 0)};
constexpr TSeg ZickZack5[] = {L(0.25f, 0), L(0.5f, 0.2f), L(0.75f, 0), L(1, 0.2f), S(1, 1),
                              L(0.75f, 0.8f), L(0.5f, 1), L(0.25f, 0.8f), L(0, 1), S(0, 0.2f)};
constexpr TSeg ZickZack6[] = {L(0.25f, 0.2f), L(0.5f, 0), L(0.75f, 0.2f), L(1, 0), S(1, 0.8f),
                              L(0.75f, 1), L(0.5f, 0.8f), L(0.25f, 1), L(0, 0.8f), S(0, 0)};
constexpr TSeg ZickZack7[] = {S(0.8f, 0), L(1, 0.25f), L(0.8f, 0.5f), L(1, 0.75f), L(0.8f, 1),
                              S(0, 1), L(0.2f, 0.75f), L(0, 0.5f), L(0.2f, 0.25f), L(0, 0)};
constexpr TSeg ZickZack8[] = {S(1, 0), L(0.8f, 0.25f), L(1, 0.5f), L(0.8f, 0.75f), L(1, 1),
                              S(0.2f, 1), L(0, 0.75f), L(0.2f, 0.5f), L(0, 0.25f), L(0.2f, 0)};
constexpr TSeg Form3[] = {L(0.5f, 0.2f), L(1, 0), L(1, 1), L(0.5f, 0.8f), L(0, 1), L(0, 0)};
constexpr TSeg Form4[] = {L(0.33f, 0), L(0.67f, 0), L(1, 0.2f), L(1, 1), L(0.67f, 0.8f), L(0.33f, 0.8f), L(0, 1), L(0, 0.2f)};
constexpr TSeg Form5[] = {L(0.33f, 0.2f), L(0.67f, 0.2f), L(1, 0), L(1, 0.8f), L(0.67f, 1), L(0.33f, 1), L(0, 0.8f), L(0, 0)};
constexpr TSeg Form6[] = {L(0.33f, 0.2f), L(0.67f, 0.2f), L(1, 0), L(1, 1), L(0.67f, 0.8f), L(0.33f, 0.8f), L(0, 1), L(0, 0)};
constexpr TSeg Form7[] = {L(1, 0), L(0.8f, 0.5f), L(1, 1), L(0, 1), L(0.2f, 0.5f), L(0, 0)};
constexpr TSeg Form8[] = {L(1, 0), L(0.8f, 0.33f), L(0.8f, 0.67f), L(1, 1), L(0.2f, 1), L(0, 0.67f), L(0, 0.33f), L(0.2f, 0)};
constexpr TSeg Form9[] = {L(0.8f, 0), L(1, 0.33f), L(1, 0.67f), L(0.8f, 1), L(0, 1), L(0.2f, 0.67f), L(0.2f, 0.33f), L(0, 0)};
constexpr TSeg Form10[] = {L(1, 0), L(0.8f, 0.33f), L(0.8f, 0.67f), L(1, 1), L(0, 1), L(0.2f, 0.67f), L(0.2f, 0.33f), L(0, 0)};
constexpr TSeg Haus1O[] = {L(0.5f, 0), L(1, 0.4f), L(1, 1), L(0, 1), L(0, 0.4f)};
constexpr TSeg Haus1R[] = {L(0.6f, 0), L(1, 0.5f), L(0.6f, 1), L(0, 1), L(0, 0)};
constexpr TSeg Haus1U[] = {L(1, 0), L(1, 0.6f), L(0.5f, 1), L(0, 0.6f), L(0, 0)};
constexpr TSeg Haus1L[] = {L(1, 0), L(1, 1), L(0.4f, 1), L(0, 0.5f), L(0.4f, 0)};
constexpr TSeg Haus2O[] = {L(0.33f, 0), L(0.67f, 0), L(1, 0.4f), L(1, 1), L(0, 1), L(0, 0.4f)};
constexpr TSeg Haus2R[] = {L(0.6f, 0), L(1, 0.33f), L(1, 0.67f), L(0.6f, 1), L(0, 1), L(0, 0)};
constexpr TSeg Haus2U[] = {L(1, 0), L(1, 0.6f), L(0.67f, 1), L(0.33f, 1), L(0, 0.6f), L(0, 0)};
constexpr TSeg Haus2L[] = {L(1, 0), L(1, 1), L(0.4f, 1), L(0, 0.67f), L(0, 0.33f), L(0.4f, 0)};
constexpr TSeg Trog1O[] = {L(0.5f, 0.4f), L(1, 0), L(1, 1), L(0, 1), L(0, 0)};
constexpr TSeg Trog1R[] = {L(1, 0), L(0.6f, 0.5f), L(1, 1), L(0, 1), L(0, 0)};
constexpr TSeg Trog1U[] = {L(1, 0), L(1, 1), L(0.5f, 0.6f), L(0, 1), L(0, 0)};
constexpr TSeg Trog1L[] = {L(1, 0), L(1, 1), L(0, 1), L(0.4f, 0.5f), L(0, 0)};
constexpr TSeg Trog2O[] = {L(0.33f, 0.4f), L(0.67f, 0.4f), L(1, 0), L(1, 1), L(0, 1), L(0, 0)};
constexpr TSeg Trog2R[] = {L(1, 0), L(0.6f, 0.33f), L(0.6f, 0.67f), L(1, 1), L(0, 1), L(0, 0)};
constexpr TSeg Trog2U[] = {L(1, 0), L(1, 1), L(0.67f, 0.6f), L(0.33f, 0.6f), L(0, 1), L(0, 0)};
constexpr TSeg Trog2L[] = {L(1, 0), L(1, 1), L(0, 1), L(0.4f, 0.67f), L(0.4f, 0.33f), L(0, 0)};

constexpr TInner Edges = FromEdges();

constexpr TFixedOutline Table[] = {
    {esfZickZack1, {0, 0.2f}, ZickZack1, edkBoth, E(0, 1, 2), E(3), E(4, 5, 6), E(7), Edges},
    {esfZickZack2, {0, 0}, ZickZack2, edkBoth, E(0, 1, 2), E(3), E(4, 5, 6), E(7), Edges},
    {esfZickZack3, {0, 0}, ZickZack3, edkBoth, E(0), E(1, 2, 3), E(4), E(5, 6, 7), Edges},
    {esfZickZack4, {0.2f, 0}, ZickZack4, edkBoth, E(0), E(1, 2, 3), E(4), E(5, 6, 7), Edges},
    {esfZickZack5, {0, 0.2f}, ZickZack5, edkBoth, E(0, 1, 2, 3), E(4), E(5, 6, 7, 8), E(9), Edges},
    {esfZickZack6, {0, 0}, ZickZack6, edkBoth, E(0, 1, 2, 3), E(4), E(5, 6, 7, 8), E(9), Edges},
    {esfZickZack7, {0, 0}, ZickZack7, edkBoth, E(0), E(1, 2, 3, 4), E(5), E(6, 7, 8, 9), Edges},
    {esfZickZack8, {0.2f, 0}, ZickZack8, edkBoth, E(0), E(1, 2, 3, 4), E(5), E(6, 7, 8, 9), Edges},
    {esfForm3, {0, 0}, Form3, edkHorz, E(0, 1), {}, E(3, 4), {}, Edges},
    {esfForm4, {0, 0.2f}, Form4, edkHorz, E(0, 1, 2), {}, E(4, 5, 6), {}, Edges},
    {esfForm5, {0, 0}, Form5, edkHorz, E(0, 1, 2), {}, E(4, 5, 6), {}, Edges},
    {esfForm6, {0, 0}, Form6, edkHorz, E(0, 1, 2), {}, E(4, 5, 6), {}, Edges},
    {esfForm7, {0, 0}, Form7, edkVert, {}, E(1, 2), {}, E(4, 5), Edges},
    {esfForm8, {0.2f, 0}, Form8, edkVert, {}, E(1, 2, 3), {}, E(5, 6, 7), Edges},
    {esfForm9, {0, 0}, Form9, edkVert, {}, E(1, 2, 3), {}, E(5, 6, 7), Edges},
    {esfForm10, {0, 0}, Form10, edkVert, {}, E(1, 2, 3), {}, E(5, 6, 7), Edges},
    {esfHaus1O, {0, 0.4f}, Haus1O, edkHorz, E(0, 1), {}, E(3), {}, Edges},
    {esfHaus1R, {0, 0}, Haus1R, edkVert, {}, E(1, 2), {}, E(4), Edges},
    {esfHaus1U, {0, 0}, Haus1U, edkHorz, E(0), {}, E(2, 3), {}, Edges},
    {esfHaus1L, {0.4f, 0}, Haus1L, edkVert, {}, E(1), {}, E(3, 4), Edges},
    {esfHaus2O, {0, 0.4f}, Haus2O, edkHorz, E(0, 1, 2), {}, E(4), {}, Edges},
    {esfHaus2R, {0, 0}, Haus2R, edkVert, {}, E(1, 2, 3), {}, E(5), Edges},
    {esfHaus2U, {0, 0}, Haus2U, edkHorz, E(0), {}, E(2, 3, 4), {}, Edges},
    {esfHaus2L, {0.4f, 0}, Haus2L, edkVert, {}, E(1), {}, E(3, 4, 5), Edges},
    {esfTrog1O, {0, 0}, Trog1O, edkHorz, E(0, 1), {}, E(3), {}, Edges},
    {esfTrog1R, {0, 0}, Trog1R, edkVert, {}, E(1, 2), {}, E(4), Edges},
    {esfTrog1U, {0, 0}, Trog1U, edkHorz, E(0), {}, E(2, 3), {}, Edges},
    {esfTrog1L, {0, 0}, Trog1L, edkVert, {}, E(1), {}, E(3, 4), Edges},
    {esfTrog2O, {0, 0}, Trog2O, edkHorz, E(0, 1, 2), {}, E(4), {}, Edges},
    {esfTrog2R, {0, 0}, Trog2R, edkVert, {}, E(1, 2, 3), {}, E(5), Edges},
    {esfTrog2U, {0, 0}, Trog2U, edkHorz, E(0), {}, E(2, 3, 4), {}, Edges},
    {esfTrog2L, {0, 0}, Trog2L, edkVert, {}, E(1), {}, E(3, 4, 5), Edges},
};

} // namespace

void RegisterBandOutlines()
{
    RegisterTable<Table>();
}

} // namespace catalogue
