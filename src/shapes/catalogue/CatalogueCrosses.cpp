// Crosses and the irregular bursts.

#include "CatalogueTable.h"

namespace catalogue {

namespace {

constexpr TSeg Kreuz[] = {S(0.67f, 0), S(0.67f, 0.33f), S(1, 0.33f), S(1, 0.67f), S(0.67f, 0.67f), S(0.67f, 1),
                          S(0.33f, 1), S(0.33f, 0.67f), S(0, 0.67f), S(0, 0.33f), S(0.33f, 0.33f), S(0.33f, 0)};
// Quarter circles of radius 0.33 bowing towards the inner corners of the plus sign.
constexpr TSeg KreuzKonvex[] = {S(0.67f, 0), C(0.67f, 0.182254f, 0.817746f, 0.33f, 1, 0.33f),
                                S(1, 0.67f), C(0.817746f, 0.67f, 0.67f, 0.817746f, 0.67f, 1),
                                S(0.33f, 1), C(0.33f, 0.817746f, 0.182254f, 0.67f, 0, 0.67f),
                                S(0, 0.33f), C(0.182254f, 0.33f, 0.33f, 0.182254f, 0.33f, 0)};
constexpr TSeg KreuzRund[] = {
    C(0.33f, 0.073873f, 0.408873f, 0, 0.5f, 0), C(0.591127f, 0, 0.67f, 0.073873f, 0.67f, 0.165f),
    S(0.67f, 0.33f), S(0.835f, 0.33f),
    C(0.926127f, 0.33f, 1, 0.408873f, 1, 0.5f), C(1, 0.591127f, 0.926127f, 0.67f, 0.835f, 0.67f),
    S(0.67f, 0.67f), S(0.67f, 0.835f),
    C(0.67f, 0.926127f, 0.591127f, 1, 0.5f, 1), C(0.408873f, 1, 0.33f, 0.926127f, 0.33f, 0.835f),
    S(0.33f, 0.67f), S(0.165f, 0.67f),
    C(0.073873f, 0.67f, 0, 0.591127f, 0, 0.5f), C(0, 0.408873f, 0.073873f, 0.33f, 0.165f, 0.33f),
    S(0.33f, 0.33f), S(0.33f, 0.165f)};
constexpr TSeg EisernesKreuz[] = {Q(0.4f, 0.2f, 0.3f, 0), S(0.7f, 0), Q(0.6f, 0.2f, 0.6f, 0.4f),
                                  Q(0.8f, 0.4f, 1, 0.3f), S(1, 0.7f), Q(0.8f, 0.6f, 0.6f, 0.6f),
                                  Q(0.6f, 0.8f, 0.7f, 1), S(0.3f, 1), Q(0.4f, 0.8f, 0.4f, 0.6f),
                                  Q(0.2f, 0.6f, 0, 0.7f), S(0, 0.3f), Q(0.2f, 0.4f, 0.4f, 0.4f)};
constexpr TSeg MalteserKreuz[] = {S(0.3f, 0), S(0.5f, 0.2f), S(0.7f, 0), S(0.6f, 0.4f), S(1, 0.3f), S(0.8f, 0.5f),
                                  S(1, 0.7f), S(0.6f, 0.6f), S(0.7f, 1), S(0.5f, 0.8f), S(0.3f, 1), S(0.4f, 0.6f),
                                  S(0, 0.7f), S(0.2f, 0.5f), S(0, 0.3f), S(0.4f, 0.4f)};
constexpr TSeg SternSymbol2R[] = {L(0.513f, 0.718f), L(0.631f, 0.966f), L(0.426f, 0.834f), L(0.255f, 1),
                                  L(0.272f, 0.806f), L(0.088f, 0.797f), L(0.21f, 0.626f), L(0, 0.47f),
                                  L(0.271f, 0.397f), L(0.275f, 0.192f), L(0.374f, 0.352f), L(0.637f, 0),
                                  L(0.543f, 0.391f), L(1, 0.609f)};
// The mirror image run backwards so that it stays clockwise; its text rectangle is not
// mirrored exactly, as stored shapes have it.
constexpr TSeg SternSymbol2L[] = {L(0.457f, 0.391f), L(0.363f, 0), L(0.626f, 0.352f), L(0.725f, 0.192f),
                                  L(0.729f, 0.397f), L(1, 0.47f), L(0.79f, 0.626f), L(0.912f, 0.797f),
                                  L(0.728f, 0.806f), L(0.745f, 1), L(0.574f, 0.834f), L(0.369f, 0.966f),
                                  L(0.487f, 0.718f), L(0, 0.609f)};

constexpr TFixedOutline Table[] = {
    // Only the horizontal segments of the top and bottom edges: the vertical ones between
    // the arms would fold the text.
    {esfKreuz, {0.33f, 0}, Kreuz, edkHorz, E(10, 0, 2), {}, E(4, 6, 8), {}, Corners(0, 0.33f, 1, 0.67f)},
    {esfKreuzKonvex, {0.33f, 0}, KreuzKonvex, edkVert, {}, E(1, 2, 3), {}, E(5, 6, 7), Corners(0, 0.33f, 1, 0.67f)},
    {esfKreuzRund, {0.33f, 0.165f}, KreuzRund, edkHorz, E(13, 14, 0, 1, 3, 4), {}, E(5, 6, 8, 9, 11, 12), {},
     Corners(0.165f, 0.33f, 0.835f, 0.67f)},
    {esfEisernesKreuz, {0.4f, 0.4f}, EisernesKreuz, edkNone, {}, {}, {}, {}, Corners(0, 0.4f, 1, 0.6f)},
    {esfMalteserKreuz, {0.4f, 0.4f}, MalteserKreuz, edkNone, {}, {}, {}, {}, Corners(0.2f, 0.4f, 0.8f, 0.6f)},
    {esfSternSymbol2R, {1, 0.609f}, SternSymbol2R, edkNone, {}, {}, {}, {}, XYWH(0.21f, 0.41f, 0.38f, 0.29f)},
    {esfSternSymbol2L, {0, 0.609f}, SternSymbol2L, edkNone, {}, {}, {}, {}, XYWH(0.4f, 0.41f, 0.39f, 0.29f)},
};

} // namespace

void RegisterCrossOutlines()
{
    RegisterTable<Table>();
}

} // namespace catalogue
