/*
 * Holds the expected data for catalogue outlines as static tables, and the functions with which
 * tests build an outline and measure it. A test takes a row, expands its kinds into one letter per
 * part and compares that and the other fields with what BuildOutline returns. PartPoints is the
 * base for the checks on written coordinates, with controls included; Flattened gives the drawn
 * curve as a polygon for area, crossing and distance checks. Coordinates are in units of a box
 * that runs from 0 to 1 on both axes, with y pointing down. The functions are inline and the
 * tables are built on first use, so several test files can include the header.
 */
#pragma once

// What the catalogue promises for each value with a builder of its own, as plain rows, and
// the small helpers the catalogue tests share. Add the rows of new builders here and take
// their values out of AwaitingBuilder.

#include "GdiPExtPolygon.h"
#include "GdiPExtPolygons.h"
#include "GdiPExtShapeForm.h"
#include "ShapeCatalogue1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace catalogue_facts {

// The direction is the one seen on screen with y pointing down. SignedArea gives a positive value
// for Clockwise and a negative one for CounterClockwise.
enum TTurn : uint8_t { Clockwise, CounterClockwise };

struct TTextRect
{
    // Left and top edge, then width and height, not the right and bottom edges. {0.08, 0.37, 0.84,
    // 0.22} therefore reaches to x = 0.92 and y = 0.59.
    float X, Y, W, H;
};

constexpr TTextRect WholeBox{0, 0, 1, 1};

// Rows fill this aggregate by position, and fields left out keep their defaults. A new field
// belongs at the end, since one put in the middle would shift the values of the longer rows. To
// set a late field a row must spell out those before it, as esfKreuz04 does with edkNone, four
// empty lists and -1 to reach its true.
struct TOutlineFacts
{
    TGPExtShapeForm Form;
    // Part kinds in order: L straight, C cubic, Q quadratic; "8C" repeats, "5(L 8C)" repeats
    // a group.
    const char *Kinds;
    TTurn Turn;
    TTextRect Text;
    // The kind decides which lists a row fills: edkHorz uses Top and Bottom, edkVert uses Right
    // and Left, edkBoth uses the four of them, and edkNone leaves them empty.
    TGPExtDeformKind Deform = edkNone;
    // Zero-based part indexes. A list may wrap past the last part, such as {4, 0} on an outline of
    // five, and may share a part with its neighbour: in esfDiamant1 part 4 is in Left and in Top.
    // Parts that belong to no side are left out.
    std::vector<int32_t> Top{}, Right{}, Bottom{}, Left{};
    // A part after which the next one starts elsewhere (the path's join closes the gap).
    int32_t GapAfter = -1;
    // Control points outside the box (the drawn curve stays inside).
    bool ControlsLeaveBox = false;
    // A second such part, on outlines with two sides left to the path.
    int32_t SecondGapAfter = -1;
};

// Reads from At and moves it on, so a nested call and its caller share one position in the text.
// The result has one letter per part, and its length is the expected part count. "5(L 8C)" gives a
// unit of 9 letters and a result of 45.
inline std::string ExpandKinds(const std::string &Text, size_t &At)
{
    std::string out;
    // A closing bracket ends this level but is not consumed here; the caller that opened the group
    // steps over it. At the outermost level the end of the text ends the loop.
    while (At < Text.size() && Text[At] != ')') {
        if (Text[At] == ' ') {
            ++At;
            continue;
        }
        // Zero stands for no number written. Digits are gathered from the left, so "14C" goes from
        // 1 to 1 * 10 + 4 = 14.
        int count = 0;
        while (At < Text.size() && std::isdigit(static_cast<unsigned char>(Text[At])))
            count = count * 10 + (Text[At++] - '0');
        std::string unit;
        // The unit has to follow its count directly. Blanks are skipped between items, but one
        // placed after a number would itself be taken as the unit.
        if (Text[At] == '(') {
            ++At;
            // The call returns with At on the group's closing bracket, so the step after it is
            // needed. Without it the outer loop would stop there and lose the rest of the text.
            unit = ExpandKinds(Text, At);
            ++At; // ')'
        } else {
            unit = std::string(1, Text[At++]);
        }
        // The maximum turns a missing count into a single copy, so "L" and "1L" give the same
        // result.
        for (int i = 0; i < std::max(count, 1); ++i)
            out += unit;
    }
    return out;
}

inline std::string ExpandKinds(const char *Text)
{
    // The position has to be a named variable because the other overload takes it by reference.
    // Where it ends up is of no interest here.
    size_t at = 0;
    return ExpandKinds(std::string(Text), at);
}

// The card suits, hearts, arrows, cones, bubbles, shields, butterflies and eggs, then the
// flowers, speech bubbles, crosses, sickles, bulb and lenses, the moons to the marks, then the
// twig, candle, cartouche, plain forms, suns and galaxies.
inline const std::vector<TOutlineFacts> &OutlineFacts()
{
    // Built on the first call and kept until the program ends, so references to rows stay valid.
    // Indexes in a row must fit its kinds: esfTropfen, "C L 4C L 5C", has 1 + 1 + 4 + 1 + 5 = 12
    // parts, and its Top 0 to 7 and Bottom 8 to 11 use each of them once. A gap index may also be
    // the last part: esfWeinglas has 15 parts and its gap after part 14, which lies between the
    // outline's end and its start. When a builder changes its parts, the kinds, side lists and
    // gaps have to change together.
    static const std::vector<TOutlineFacts> facts = {
        {esfKarteKreuz1, "2L 14C L 6C L C L 11C L", Clockwise, {0.08f, 0.37f, 0.84f, 0.22f}},
        {esfKartePik1,
         "19C 3L 7C",
         Clockwise,
         {0.08f, 0.43f, 0.84f, 0.24f},
         edkHorz,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {},
         {11, 12, 13, 26, 27, 28},
         {}},
        {esfKarteHerz1,
         "14C L 3C L 2C",
         Clockwise,
         {0.24f, 0.2f, 0.52f, 0.4f},
         edkHorz,
         {0, 1, 2, 3, 4, 5, 6, 7},
         {},
         {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
         {}},
        {esfKarteKaro1, "4Q", Clockwise, {0.25f, 0.25f, 0.5f, 0.5f}},
        {esfHerz01,
         "13C L 7C",
         Clockwise,
         {0.08f, 0.27f, 0.84f, 0.33f},
         edkHorz,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {},
         {11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
         {}},
        {esfHerz02L,
         "13C",
         Clockwise,
         {0.08f, 0.15f, 0.84f, 0.36f},
         edkHorz,
         {0, 1, 2, 3, 4, 5, 6},
         {},
         {7, 8, 9, 10, 11, 12},
         {}},
        {esfHerz02R,
         "13C",
         Clockwise,
         {0.08f, 0.15f, 0.84f, 0.36f},
         edkHorz,
         {6, 7, 8, 9, 10, 11, 12},
         {},
         {0, 1, 2, 3, 4, 5},
         {}},
        {esfBlume01, "5C L 8C 3L 7C L 2C L 25C", Clockwise, {0.07f, 0.35f, 0.86f, 0.23f}},

        {esfPfeil01O,
         "C L 2C L 4C L 5C L 4C L 10C L 2C L 3C 2L C 3L 2C",
         Clockwise,
         {0.03f, 0.55f, 0.94f, 0.4f}},
        {esfPfeil01R,
         "C L 2C L 4C L 5C L 4C L 10C L 2C L 3C 2L C 3L 2C",
         Clockwise,
         {0.05f, 0.03f, 0.4f, 0.94f}},
        {esfPfeil01U,
         "C L 2C L 4C L 5C L 4C L 10C L 2C L 3C 2L C 3L 2C",
         Clockwise,
         {0.03f, 0.05f, 0.94f, 0.4f}},
        {esfPfeil01L,
         "C L 2C L 4C L 5C L 4C L 10C L 2C L 3C 2L C 3L 2C",
         Clockwise,
         {0.55f, 0.03f, 0.4f, 0.94f}},
        {esfTropfen,
         "C L 4C L 5C",
         Clockwise,
         {0.14f, 0.44f, 0.72f, 0.47f},
         edkHorz,
         {0, 1, 2, 3, 4, 5, 6, 7},
         {},
         {8, 9, 10, 11},
         {}},
        {esfEisTueteO, "2C 2L", Clockwise, {0.375f, 0.04f, 0.25f, 0.585f}},
        {esfEisTueteR, "L 2C L", Clockwise, {0.375f, 0.375f, 0.585f, 0.25f}},
        {esfEisTueteU, "2L 2C", Clockwise, {0.375f, 0.375f, 0.25f, 0.585f}},
        {esfEisTueteL, "2L 2C", Clockwise, {0.04f, 0.375f, 0.585f, 0.25f}},
        {esfSehnen5EckO, "5L", Clockwise, {0.25f, 0.375f, 0.5f, 0.625f}, edkHorz, {4, 0}, {}, {1, 2, 3}, {}},
        {esfSehnen5EckR, "5L", Clockwise, {0, 0.25f, 0.625f, 0.5f}, edkHorz, {0, 1}, {}, {2, 3}, {}},
        {esfSehnen5EckU, "5L", Clockwise, {0.25f, 0, 0.5f, 0.625f}, edkHorz, {0, 1, 2}, {}, {3, 4}, {}},
        {esfSehnen5EckL, "5L", Clockwise, {0.375f, 0.25f, 0.625f, 0.5f}, edkHorz, {0, 1}, {}, {3, 4}, {}},

        {esfSprechBlase01,
         "14C",
         Clockwise,
         {0.11f, 0.13f, 0.75f, 0.55f},
         edkHorz,
         {0, 1, 2, 3},
         {},
         {4, 11, 12, 13},
         {}},
        {esfSprechBlase02,
         "14C",
         Clockwise,
         {0.14f, 0.13f, 0.75f, 0.55f},
         edkHorz,
         {4, 5, 6, 7},
         {},
         {8, 9, 10, 3},
         {}},
        {esfSprechBlase05, "30L", Clockwise, {0.13f, 0.26f, 0.72f, 0.54f}},
        {esfSprechBlase06, "30L", Clockwise, {0.13f, 0.26f, 0.72f, 0.54f}},
        {esfSchild01,
         "12C",
         Clockwise,
         {0.12f, 0.07f, 0.76f, 0.67f},
         edkHorz,
         {0, 1, 2, 3, 4, 5, 6, 7},
         {},
         {8, 9, 10, 11},
         {}},
        {esfSchild02,
         "L 4C L 5C L 2C L 5C",
         Clockwise,
         {0.12f, 0.09f, 0.76f, 0.83f},
         edkHorz,
         {0, 1, 2, 3, 4, 5},
         {},
         {9, 10, 11, 12, 13, 14, 15, 16},
         {}},
        {esfAhornblatt, "2L 18C L 19C 3L 9C L 7C L", Clockwise, {0.24f, 0.46f, 0.52f, 0.23f}},

        {esfBaum01, "11L", Clockwise, {0.24f, 0.4f, 0.52f, 0.37f}},
        {esfEichel, "7C L 8C L 2C", Clockwise, {0.161f, 0.245f, 0.678f, 0.57f}},
        {esfSchmetterlingV, "20C L 14C L 4C", Clockwise, {0.161f, 0.448f, 0.678f, 0.289f}},
        {esfSchmetterlingH, "20C L 14C L 4C", Clockwise, {0.263f, 0.156f, 0.295f, 0.688f}},
        {esfKarteKreuz2, "4C L C L C L 7C L 8C L 3C", Clockwise, {0.054f, 0.462f, 0.891f, 0.2f}},
        {esfKartePik2, "5C L C L C L 13C", Clockwise, {0.054f, 0.462f, 0.891f, 0.2f}},
        {esfKarteHerz2, "14C", Clockwise, {0.056f, 0.25f, 0.888f, 0.229f}},
        {esfKarteKaro2, "8C", Clockwise, {0.159f, 0.342f, 0.682f, 0.316f}},
        {esfEi1Oben,
         "4C",
         Clockwise,
         {0.116f, 0.186f, 0.767f, 0.715f},
         edkBoth,
         {3, 0},
         {0, 1},
         {1, 2},
         {2, 3}},
        {esfEi1Rechts,
         "4C",
         Clockwise,
         {0.122f, 0.13f, 0.679f, 0.741f},
         edkBoth,
         {3, 0},
         {0, 1},
         {1, 2},
         {2, 3}},
        {esfEi1Unten,
         "4C",
         Clockwise,
         {0.14f, 0.121f, 0.721f, 0.707f},
         edkBoth,
         {3, 0},
         {0, 1},
         {1, 2},
         {2, 3}},
        {esfEi1Links,
         "4C",
         Clockwise,
         {0.178f, 0.146f, 0.712f, 0.707f},
         edkBoth,
         {3, 0},
         {0, 1},
         {1, 2},
         {2, 3}},
        {esfEi2Oben,
         "4C",
         Clockwise,
         {0.256f, 0.118f, 0.488f, 0.831f},
         edkBoth,
         {0, 1},
         {1, 2},
         {2, 3},
         {3, 0}},
        {esfEi2Rechts,
         "4C",
         Clockwise,
         {0.086f, 0.177f, 0.716f, 0.645f},
         edkBoth,
         {0, 1},
         {1, 2},
         {2, 3},
         {3, 0}},
        {esfEi2Unten,
         "4C",
         Clockwise,
         {0.176f, 0.09f, 0.648f, 0.704f},
         edkBoth,
         {0, 1},
         {1, 2},
         {2, 3},
         {3, 0}},
        {esfEi2Links,
         "4C",
         Clockwise,
         {0.224f, 0.159f, 0.674f, 0.682f},
         edkBoth,
         {0, 1},
         {1, 2},
         {2, 3},
         {3, 0}},
        {esfEi3Oben, "10C", Clockwise, {0.136f, 0.203f, 0.728f, 0.665f}},
        {esfEi3Rechts, "10C", Clockwise, {0.114f, 0.154f, 0.705f, 0.693f}},
        {esfEi3Unten, "10C", Clockwise, {0.147f, 0.121f, 0.705f, 0.679f}},
        {esfEi3Links, "10C", Clockwise, {0.181f, 0.158f, 0.703f, 0.685f}},

        {esfBlume02, "5(L 8C)", Clockwise, {0.307f, 0.372f, 0.386f, 0.374f}},
        {esfBlume03, "64C", Clockwise, WholeBox},
        {esfBlume04, "24C", Clockwise, {0.099f, 0.194f, 0.803f, 0.612f}},
        {esfBlume07, "35C", Clockwise, WholeBox},
        {esfBlume09, "24C", Clockwise, WholeBox},
        {esfBlume10, "32C", Clockwise, WholeBox},
        {esfBlume12, "2C L 5C 3C L 3C 6C 6C L C 2L 3C 5C L 2C", Clockwise, WholeBox},
        {esfBlume13, "2C 6C C 4L 2C L 2C 6C 3C L 4C 6C 5C", Clockwise, WholeBox},

        {esfSprechBlase07, "7L", Clockwise, {0, 0, 1, 0.681f}},
        {esfSprechBlase08, "7L", CounterClockwise, {0, 0, 1, 0.681f}},
        {esfSprechBlase09, "3L 2C L 2C L 2C L 2C", Clockwise, {0, 0, 1, 0.709f}},
        {esfSprechBlase10, "3L 2C L 2C L 2C L 2C", CounterClockwise, {0, 0, 1, 0.709f}},
        {esfSprechBlase11, "L 2C L 2C L 2C L 6C", Clockwise, {0, 0, 1, 0.738f}},
        {esfSprechBlase12, "L 2C L 2C L 2C L 6C", CounterClockwise, {0, 0, 1, 0.738f}},
        {esfSprechBlase13, "2L 4C L 4C L", Clockwise, {0, 0, 1, 0.635f}},
        {esfSprechBlase14, "2L 4C L 4C L", CounterClockwise, {0, 0, 1, 0.635f}},
        {esfSprechBlase15, "11L", Clockwise, {0, 0, 1, 0.637f}},
        {esfSprechBlase16, "11L", Clockwise, {0, 0, 1, 0.637f}},

        {esfKreuz03, "16L", Clockwise, {0.3f, 0.3f, 0.4f, 0.4f}},
        {esfKreuz04, "4(2C 2L)", Clockwise, {0.3f, 0.3f, 0.4f, 0.4f}, edkNone, {}, {}, {}, {}, -1, true},
        {esfKreuz05, "12L", Clockwise, WholeBox},
        {esfKreuz06, "11L", Clockwise, {0.2f, 0, 0.6f, 1}, edkNone, {}, {}, {}, {}, 0},
        {esfKreuz07, "4(L 2C L)", Clockwise, {0.2f, 0, 0.6f, 1}},
        {esfKreuz08, "8C L 4C L 4C", Clockwise, {0.2f, 0, 0.6f, 1}},
        {esfKreuz09, "L 6C 2L 6C 2L 6C 2L 6C L", Clockwise, {0.2f, 0, 0.6f, 1}},
        {esfKreuz10, "44L", Clockwise, {0.1f, 0, 0.8f, 1}},
        {esfSichelLinks, "4C", CounterClockwise, WholeBox},
        {esfSichelRechts, "4C", Clockwise, WholeBox},
        {esfSichelOben, "4C", Clockwise, WholeBox},
        {esfSichelUnten, "4C", CounterClockwise, WholeBox},

        {esfGluehbirne, "19C L 16C", Clockwise, {0.179f, 0.058f, 0.642f, 0.555f}},
        {esfForm11, "2C", Clockwise, {0.163f, 0.249f, 0.674f, 0.502f}, edkHorz, {0}, {}, {1}, {}},
        {esfForm12, "C L", Clockwise, {0.163f, 0.249f, 0.674f, 0.253f}, edkHorz, {0}, {}, {1}, {}},
        {esfForm13, "L C", Clockwise, {0.163f, 0.5f, 0.674f, 0.253f}, edkHorz, {0}, {}, {1}, {}},
        {esfForm14, "C L C", Clockwise, {0.163f, 0.262f, 0.336f, 0.477f}, edkVert, {}, {1}, {}, {2, 0}},
        {esfForm15, "L 2C", Clockwise, {0.5f, 0.262f, 0.336f, 0.477f}, edkVert, {}, {1, 2}, {}, {0}},
        {esfForm16, "4C", Clockwise, {0.132f, 0.31f, 0.214f, 0.372f}, edkVert, {}, {1, 2}, {}, {3, 0}},
        {esfForm17, "4C", Clockwise, {0.65f, 0.31f, 0.214f, 0.372f}, edkVert, {}, {2, 3}, {}, {0, 1}},

        {esfMondAb, "10C", Clockwise, WholeBox},
        {esfMondZu, "10C", CounterClockwise, WholeBox},
        {esfFaecher, "C 8L C 5C L 2C L 30C L 2C L 5C", Clockwise, {0.162f, 0.156f, 0.676f, 0.494f}},
        {esfKaktus, "2C 5L 2C L 6C 2L 4C 3L 4C L", Clockwise, {0.37f, 0.034f, 0.261f, 0.966f}},
        {esfKleeblatt, "48C", Clockwise, WholeBox},
        {esfTropfen2, "8C", Clockwise, {0.099f, 0.434f, 0.803f, 0.479f}},
        {esfLilie, "3C 3L 8C L 4C L 8C 3L 8C L 4C L 5C", Clockwise, {0.287f, 0.552f, 0.427f, 0.205f}},

        {esfWeinglas, "2C L 2C 3L 2C L 2C 2L", Clockwise, {0.099f, 0, 0.802f, 0.512f}, edkNone, {}, {}, {}, {}, 14},
        {esfHand, "30C L 14C L 3C", Clockwise, {0.33f, 0.483f, 0.473f, 0.434f}},
        {esfSpielfigur, "2L 8C L", Clockwise, {0.299f, 0.018f, 0.402f, 0.982f}},
        {esfBlitzR, "11L", Clockwise, WholeBox},
        {esfBlitzL, "11L", CounterClockwise, WholeBox},
        {esfCoktailglas, "12L", Clockwise, {0.099f, 0, 0.802f, 0.2f}},
        {esfTannenbaum, "23L", Clockwise, {0.33f, 0.232f, 0.34f, 0.608f}},
        {esfLindenblatt, "C 4L C 5L C 4L C L C 20L C L", Clockwise, {0.161f, 0.236f, 0.678f, 0.573f}},
        {esfFlugzeug1R, "8L C L 2C L C 8L", Clockwise, WholeBox},
        {esfFlugzeug1L, "8L C L 2C L C 8L", CounterClockwise, WholeBox},

        {esfSchneeflocke1, "66L", Clockwise, WholeBox},
        {esfSchneeflocke2, "48L", Clockwise, WholeBox},
        {esfSchneeflocke3, "48L", Clockwise, WholeBox},
        {esfSchneeflocke4, "3L 6C 1L 3C 1L 3C 1L 6C 1L 6C 1L 5C 1L 1C 1L 3C 1L 3C 2L 7C 1L 5C 1L 4C 2L 3C 1L 2C 1L 1C 1L 7C 1L 8C 1L 7C 1L 3C 8L 3C 5L 5C 2L 2C 15L 2C 3L 3C 3L 2C 12L 3C 4L 4C", Clockwise, WholeBox},

        {esfKreuz2, "L 2C 3L 2C 3L 2C 3L 2C 2L", Clockwise, WholeBox},
        {esfPfeil02O, "9L", Clockwise, WholeBox},
        {esfPfeil02OR, "9L", Clockwise, WholeBox},
        {esfPfeil02R, "9L", Clockwise, WholeBox},
        {esfPfeil02UR, "9L", Clockwise, WholeBox},
        {esfPfeil02U, "9L", Clockwise, WholeBox},
        {esfPfeil02UL, "9L", Clockwise, WholeBox},
        {esfPfeil02L, "9L", Clockwise, WholeBox},
        {esfPfeil02OL, "9L", Clockwise, WholeBox},
        {esfPfeil03O, "9L", Clockwise, WholeBox},
        {esfPfeil03OR, "9L", Clockwise, WholeBox},
        {esfPfeil03R, "9L", Clockwise, WholeBox},
        {esfPfeil03UR, "9L", Clockwise, WholeBox},
        {esfPfeil03U, "9L", Clockwise, WholeBox},
        {esfPfeil03UL, "9L", Clockwise, WholeBox},
        {esfPfeil03L, "9L", Clockwise, WholeBox},
        {esfPfeil03OL, "9L", Clockwise, WholeBox},
        {esfCancel, "L 4C 2L 3C 2L 5C 2L 3C L", Clockwise, WholeBox},
        {esfOK, "L 2C L 2C L 4C L 2C", Clockwise, WholeBox},
        {esfKreuzX, "12L", Clockwise, {0.25f, 0.25f, 0.5f, 0.5f}},
        {esfDiamant1,
         "4(L 2C)",
         Clockwise,
         {0.3f, 0.3f, 0.4f, 0.4f},
         edkBoth,
         {4, 5, 6, 7, 8},
         {7, 8, 9, 10, 11},
         {10, 11, 0, 1, 2},
         {1, 2, 3, 4, 5}},
        {esfKissen, "4(L 2C)", Clockwise, {0.195f, 0.195f, 0.61f, 0.61f}, edkBoth, {4, 5}, {7, 8}, {10, 11}, {1, 2}},
        {esfBlitz2L, "11L", Clockwise, WholeBox},
        {esfBlitz2R, "11L", CounterClockwise, WholeBox},
        {esfBlaetter01, "239L", Clockwise, {0, 0, 0, 0}, edkNone, {}, {}, {}, {}, 237},
        {esfKerze01, "C L 3C 2L 21C 2L 3C L C L", Clockwise, {0, 0, 0, 0}},
        {esfSchild35, "32C", Clockwise, WholeBox},
        {esfForm18, "2C L 2C L", Clockwise, WholeBox},
        {esfForm19,
         "C L 8C 2L 5C 2L 2C 2L 2C 2L 2C 2L 2C 2L 2C 2L C L C L 2C 2L 2C 2L 2C 2L C L 4C 2L 3C 3L 4C L 3C"
         " L 8C 2L 5C 2L 2C 2L 2C 2L 2C 2L 2C 2L 2C 2L C L C L 2C 2L 2C 2L 2C 2L 6C 2L 3C 3L 4C L 2C",
         Clockwise,
         WholeBox},
        {esfForm20, "17C L 15C 17C 2L 15C", Clockwise, WholeBox},
        {esfForm22, "81C", Clockwise, WholeBox},
        {esfForm23, "16C", Clockwise, WholeBox},
        {esfForm24, "21C", Clockwise, WholeBox},
        {esfForm25, "28C", Clockwise, WholeBox},
        {esfSonne3, "4C L 28C L 28C L 28C L 24C", Clockwise, WholeBox},
        {esfSonne4, "199C", Clockwise, WholeBox},
        {esfSonne5, "128C", Clockwise, WholeBox},
        {esfGalaxie01, "32C", Clockwise, WholeBox},
        {esfGalaxie02, "25C", Clockwise, WholeBox},

        {esfRahmen01, "L 3C L 3C 2L 3C L 2C 2L 3C L 3C 2L 3C L 3C L", Clockwise, {0.049f, 0.04f, 0.901f, 0.92f}},
        {esfWolke, "L 13C", Clockwise, {0.17f, 0.359f, 0.64f, 0.641f}},
        {esfAbzeichen01, "L 6C", Clockwise, {0.18f, 0, 0.64f, 0.688f}},
        {esfAbzeichen02, "6C", Clockwise, {0.18f, 0.074f, 0.64f, 0.613f}},
        {esfAbzeichen03, "12C", Clockwise, {0.18f, 0.12f, 0.64f, 0.67f}},
        {esfAbzeichen04, "10C L 4C L 10C", Clockwise, {0.18f, 0.102f, 0.64f, 0.739f}},
        {esfAbzeichen05, "10C L 4C L 10C", Clockwise, {0.132f, 0.14f, 0.736f, 0.721f}},
        {esfAbzeichen06, "L 4C L", Clockwise, {0.18f, 0.087f, 0.64f, 0.719f}},
        {esfAbzeichen07, "4C L 4C L 6C", Clockwise, {0.204f, 0.102f, 0.592f, 0.706f}},
        {esfBanner01, "L 4C L 12C L 4C", Clockwise, {0, 0.26f, 1, 0.394f}},
        {esfBanner02, "20C L", Clockwise, {0, 0.26f, 1, 0.394f}},
        {esfBanner03, "14L", Clockwise, {0.089f, 0.182f, 0.823f, 0.635f}},

        {esfSchild03, "4C L 4C L 4C L", CounterClockwise, {0.089f, 0.47f, 0.823f, 0.456f}},
        {esfSchild04, "4(4C L)", CounterClockwise, {0.089f, 0.325f, 0.823f, 0.316f}},
        {esfSchild05, "2L 2C 3L 2C L", Clockwise, {0.08f, 0, 0.846f, 1}},
        {esfSchild06, "6C L 6C L", Clockwise, {0.095f, 0.056f, 0.81f, 0.889f}},
        {esfSchild07, "16C", Clockwise, {0.047f, 0.213f, 0.906f, 0.578f}},
        {esfSchild08, "4(L 2C)", CounterClockwise, {0, 0.096f, 1, 0.763f}},
        {esfSchild09, "4(L 2C)", Clockwise, {0, 0.194f, 1, 0.632f}},
        {esfSchild10, "4C L 2C L 2C L 4C L", Clockwise, {0, 0.106f, 1, 0.778f}},
        {esfSchild11, "4(L 2C)", CounterClockwise, {0, 0.155f, 1, 0.683f}},
        {esfSchild12, "2C L 2C 3L 2C L 2C 3L", Clockwise, {0, 0.258f, 1, 0.463f}},
        {esfSchild13, "12L", CounterClockwise, WholeBox},
        {esfSchild14, "20L", Clockwise, {0.188f, 0.178f, 0.64f, 0.638f}},
        {esfSchild15, "16L", CounterClockwise, {0.049f, 0.1f, 0.905f, 0.8f}},
        {esfSchild16, "21L", Clockwise, {0.126f, 0.155f, 0.757f, 0.679f}},
        {esfSchild17, "20L", Clockwise, {0.043f, 0.088f, 0.915f, 0.823f}},
        {esfSchild18, "20L", Clockwise, {0.168f, 0.157f, 0.664f, 0.685f}},

        {esfSchild19, "28C", Clockwise, {0.028f, 0.101f, 0.945f, 0.798f}},
        {esfSchild20, "48C", Clockwise, {0.075f, 0.068f, 0.85f, 0.864f}},
        {esfSchild21, "4C L 8C L 8C L 8C L 4C", Clockwise, {0.06f, 0.068f, 0.88f, 0.864f}},
        {esfSchild22, "48C", Clockwise, {0.124f, 0.12f, 0.753f, 0.759f}},
        {esfSchild23, "48C", CounterClockwise, {0.155f, 0.152f, 0.69f, 0.695f}},
        {esfSchild24, "24C", Clockwise, {0.078f, 0.231f, 0.844f, 0.537f}},
        {esfSchild25, "L 8C 3L 8C 2L", Clockwise, {0, 0.095f, 1, 0.811f}},
        {esfSchild26, "2L 2C L 2C L 2C 3L 2C L 2C L 2C L", CounterClockwise, {0, 0.059f, 1, 0.885f}},
        {esfSchild27, "4C", Clockwise, {0.016f, 0.059f, 0.963f, 0.885f}, edkHorz, {0, 1}, {}, {2, 3}, {}, 1, true, 3},
        {esfSchild28,
         "8C",
         Clockwise,
         {0.12f, 0.058f, 0.761f, 0.885f},
         edkBoth,
         {0, 1},
         {2, 3},
         {4, 5},
         {6, 7},
         -1,
         true},
        {esfSchild29,
         "3C L 4C L C",
         Clockwise,
         {0.024f, 0.22f, 0.952f, 0.56f},
         edkBoth,
         {0, 1},
         {2, 3, 4},
         {5, 6},
         {7, 8, 9},
         -1,
         true},
        {esfSchild30,
         "3C L 2C L 4C L 2C L C",
         Clockwise,
         {0.115f, 0.22f, 0.771f, 0.56f},
         edkBoth,
         {0, 1},
         {2, 3, 4, 5, 6, 7},
         {8, 9},
         {10, 11, 12, 13, 14, 15},
         -1,
         true},
        {esfSchild31,
         "8C",
         Clockwise,
         {0.042f, 0.106f, 0.917f, 0.788f},
         edkBoth,
         {0, 1},
         {2, 3},
         {4, 5},
         {6, 7},
         -1,
         true},
        {esfSchild32, "4C", Clockwise, {0.055f, 0, 0.889f, 1}, edkVert, {}, {0, 1}, {}, {2, 3}, 1, true, 3},
        {esfSchild33,
         "8C",
         Clockwise,
         {0.055f, 0.124f, 0.889f, 0.751f},
         edkBoth,
         {0, 1},
         {2, 3},
         {4, 5},
         {6, 7},
         -1,
         true},
        {esfSchild34, "12C", Clockwise, {0.11f, 0, 0.779f, 0.688f}},

        {esfFlugzeug2R,
         "L 4C 3L 4C 3L 3C 2L 2C L 2(L 2C) 2L 2(L 2C) 2L 4C L 2(L 2C) 2L 2(L 2C) 2L 2C L",
         Clockwise,
         WholeBox},
        {esfFlugzeug2L,
         "L 4C 3L 4C 3L 3C 2L 2C L 2(L 2C) 2L 2(L 2C) 2L 4C L 2(L 2C) 2L 2(L 2C) 2L 2C L",
         CounterClockwise,
         WholeBox},
        {esfKaro, "4(L 2C)", Clockwise, {0.193f, 0.377f, 0.613f, 0.245f}},
        {esfGeschwKlammerL, "L 2C L 2C 3L 2C L 4C L 2C 2L 4C L 2C", Clockwise, {0.257f, 0, 0.308f, 1}},
        {esfGeschwKlammerR, "2C L 4C 2L 4C L 4C L 4C 2L 2C 2L 2C L", Clockwise, {0.458f, 0, 0.284f, 1}},
        {esfRunderPfeilO, "2L 4C 3L 6C 2L 6C L", CounterClockwise, {0.363f, 0.08f, 0.275f, 0.844f}},
        {esfRunderPfeilR, "2L 4C 3L 6C 2L 6C L", Clockwise, {0.057f, 0.356f, 0.86f, 0.289f}},
        {esfRunderPfeilU, "2L 4C 3L 6C 2L 6C L", Clockwise, {0.359f, 0.058f, 0.279f, 0.871f}},
        {esfRunderPfeilL, "2L 4C 3L 6C 2L 6C L", Clockwise, {0.073f, 0.356f, 0.869f, 0.289f}},
        {esfGedellterPfeilO, "2C 7L 2C L", CounterClockwise, {0.184f, 0.408f, 0.632f, 0.592f}},
        {esfGedellterPfeilR, "2C 7L 2C L", Clockwise, {0, 0.18f, 0.6f, 0.639f}},
        {esfGedellterPfeilU, "2C 7L 2C L", Clockwise, {0.183f, 0, 0.636f, 0.617f}},
        {esfGedellterPfeilL, "2C 7L 2C L", Clockwise, {0.395f, 0.18f, 0.605f, 0.641f}},
        {esfHerz, "12C", Clockwise, {0.061f, 0.172f, 0.878f, 0.441f}},

        {esfStern101, "2C 7(2L 4C) 2L 2C", Clockwise, {0.282f, 0.282f, 0.439f, 0.439f}},
        {esfStern102, "48C", Clockwise, WholeBox},
        {esfStern103, "14C L 58C", Clockwise, {0.327f, 0.385f, 0.35f, 0.229f}},
        {esfStern104, "20C L 36C", Clockwise, WholeBox},
        {esfStern105, "30L", Clockwise, {0.38f, 0.417f, 0.244f, 0.205f}},
        {esfStern106, "5(L 2C)", Clockwise, {0.3f, 0.307f, 0.496f, 0.452f}},
        {esfStern107, "5(L 2C)", CounterClockwise, {0.202f, 0.303f, 0.494f, 0.452f}},
        {esfStern108, "24L", Clockwise, {0.237f, 0.225f, 0.524f, 0.537f}},
        {esfStern109, "24L", Clockwise, {0.3f, 0.3f, 0.4f, 0.4f}},
        {esfStern110, "16L", Clockwise, {0.33f, 0.33f, 0.34f, 0.34f}},
        {esfStern111, "8C", Clockwise, {0.373f, 0.343f, 0.252f, 0.301f}},
        {esfStern112, "16L", Clockwise, {0.397f, 0.316f, 0.206f, 0.368f}},
        {esfStern113, "16L", Clockwise, {0.296f, 0.359f, 0.4f, 0.285f}},
        {esfStern114, "32L", Clockwise, {0.258f, 0.26f, 0.483f, 0.485f}},
        {esfStern115, "8(2L 2C)", Clockwise, {0.181f, 0.183f, 0.634f, 0.635f}},
        {esfStern116, "10L", Clockwise, {0.432f, 0.377f, 0.232f, 0.336f}},
        {esfStern117, "10L", CounterClockwise, {0.338f, 0.377f, 0.229f, 0.336f}},
    };
    return facts;
}

// One contact sheet per themed group of builders.
struct TContactSheet
{
    // Differs for each sheet in the list, so it can tell them apart.
    const char *Name;
    std::vector<TGPExtShapeForm> Forms;
};

inline const std::vector<TContactSheet> &ContactSheets()
{
    // The sheets cover the same values as the rows in OutlineFacts, each value in one sheet and in
    // the same order. A new row therefore needs an entry here as well, or its shape appears on no
    // sheet.
    static const std::vector<TContactSheet> sheets = {
        {"suits-hearts",
         {esfKarteKreuz1, esfKartePik1, esfKarteHerz1, esfKarteKaro1, esfHerz01, esfHerz02L, esfHerz02R,
          esfBlume01}},
        {"arrows-cones",
         {esfPfeil01O, esfPfeil01R, esfPfeil01U, esfPfeil01L, esfTropfen, esfEisTueteO, esfEisTueteR,
          esfEisTueteU, esfEisTueteL, esfSehnen5EckO, esfSehnen5EckR, esfSehnen5EckU, esfSehnen5EckL}},
        {"bubbles-shields",
         {esfSprechBlase01, esfSprechBlase02, esfSprechBlase05, esfSprechBlase06, esfSchild01, esfSchild02,
          esfAhornblatt}},
        {"butterflies-eggs",
         {esfBaum01,    esfEichel,     esfSchmetterlingV, esfSchmetterlingH, esfKarteKreuz2,
          esfKartePik2, esfKarteHerz2, esfKarteKaro2,     esfEi1Oben,        esfEi1Rechts,
          esfEi1Unten,  esfEi1Links,   esfEi2Oben,        esfEi2Rechts,      esfEi2Unten,
          esfEi2Links,  esfEi3Oben,    esfEi3Rechts,      esfEi3Unten,       esfEi3Links}},
        {"flowers",
         {esfBlume02, esfBlume03, esfBlume04, esfBlume07, esfBlume09, esfBlume10, esfBlume12, esfBlume13}},
        {"speech-bubbles",
         {esfSprechBlase07, esfSprechBlase08, esfSprechBlase09, esfSprechBlase10, esfSprechBlase11,
          esfSprechBlase12, esfSprechBlase13, esfSprechBlase14, esfSprechBlase15, esfSprechBlase16}},
        {"crosses-sickles",
         {esfKreuz03, esfKreuz04, esfKreuz05, esfKreuz06, esfKreuz07, esfKreuz08, esfKreuz09, esfKreuz10,
          esfSichelLinks, esfSichelRechts, esfSichelOben, esfSichelUnten}},
        {"bulb-lenses",
         {esfGluehbirne, esfForm11, esfForm12, esfForm13, esfForm14, esfForm15, esfForm16, esfForm17}},
        {"moons-lily",
         {esfMondAb, esfMondZu, esfFaecher, esfKaktus, esfKleeblatt, esfTropfen2, esfLilie}},
        {"glasses-planes",
         {esfWeinglas, esfHand, esfSpielfigur, esfBlitzR, esfBlitzL, esfCoktailglas, esfTannenbaum, esfLindenblatt,
          esfFlugzeug1R, esfFlugzeug1L}},
        {"snowflakes", {esfSchneeflocke1, esfSchneeflocke2, esfSchneeflocke3, esfSchneeflocke4}},
        {"arrows-marks",
         {esfKreuz2,    esfPfeil02O,  esfPfeil02OR, esfPfeil02R,  esfPfeil02UR, esfPfeil02U,  esfPfeil02UL, esfPfeil02L,
          esfPfeil02OL, esfPfeil03O,  esfPfeil03OR, esfPfeil03R,  esfPfeil03UR, esfPfeil03U,  esfPfeil03UL, esfPfeil03L,
          esfPfeil03OL, esfCancel,    esfOK,        esfKreuzX,    esfDiamant1,  esfKissen,    esfBlitz2L,   esfBlitz2R}},
        {"twig-candle-cartouche", {esfBlaetter01, esfKerze01, esfSchild35}},
        {"forms", {esfForm18, esfForm19, esfForm20, esfForm22, esfForm23, esfForm24, esfForm25}},
        {"suns-galaxies", {esfSonne3, esfSonne4, esfSonne5, esfGalaxie01, esfGalaxie02}},
        {"frames-badges",
         {esfRahmen01, esfWolke, esfAbzeichen01, esfAbzeichen02, esfAbzeichen03, esfAbzeichen04, esfAbzeichen05,
          esfAbzeichen06, esfAbzeichen07, esfBanner01, esfBanner02, esfBanner03}},
        {"plaques-first",
         {esfSchild03, esfSchild04, esfSchild05, esfSchild06, esfSchild07, esfSchild08, esfSchild09, esfSchild10,
          esfSchild11, esfSchild12, esfSchild13, esfSchild14, esfSchild15, esfSchild16, esfSchild17, esfSchild18}},
        {"plaques-second",
         {esfSchild19, esfSchild20, esfSchild21, esfSchild22, esfSchild23, esfSchild24, esfSchild25, esfSchild26,
          esfSchild27, esfSchild28, esfSchild29, esfSchild30, esfSchild31, esfSchild32, esfSchild33, esfSchild34}},
        {"planes-braces",
         {esfFlugzeug2R, esfFlugzeug2L, esfKaro, esfGeschwKlammerL, esfGeschwKlammerR, esfRunderPfeilO,
          esfRunderPfeilR, esfRunderPfeilU, esfRunderPfeilL, esfGedellterPfeilO, esfGedellterPfeilR,
          esfGedellterPfeilU, esfGedellterPfeilL, esfHerz}},
        {"decorative-stars",
         {esfStern101, esfStern102, esfStern103, esfStern104, esfStern105, esfStern106, esfStern107, esfStern108,
          esfStern109, esfStern110, esfStern111, esfStern112, esfStern113, esfStern114, esfStern115, esfStern116,
          esfStern117}},
    };
    return sheets;
}

struct TValueRange
{
    // Both ends belong to the range, so a single value is written with From equal to To.
    int32_t From, To;
};

// Values of 1 to 438 that still give the placeholder rectangle; every value has its builder.
constexpr std::array<TValueRange, 0> AwaitingBuilder{};

inline bool IsAwaitingBuilder(int32_t Value)
{
    // While the array has no entries the body never runs and the answer is false for any value.
    // The loop is kept so that adding a range is enough to exempt its values again.
    for (const TValueRange &r : AwaitingBuilder)
        if (Value >= r.From && Value <= r.To)
            return true;
    return false;
}

// One outline of Form built as a shape object does, with the given alter values.
inline std::unique_ptr<TGPExtPolygon> BuildOutline(TGPExtShapeForm Form, float Alter = 0.2f)
{
    // The caller owns the outline, and each call makes a new one, so tests can't disturb each
    // other through it. The one Alter value fills the four alter parameters alike; a test that
    // needs them to differ has to construct the polygon itself.
    return std::make_unique<TGPExtPolygon>(nullptr, Form, Alter, Alter, Alter, Alter);
}

inline bool SameBits(float A, float B)
{
    // Unlike ==, this tells 0 from -0 and accepts a NaN with the same bits. Expected values have
    // to be written as float literals: 0.1f matches a stored 0.1f, whereas the same number reached
    // by arithmetic may differ in its last bit.
    return std::memcmp(&A, &B, sizeof A) == 0;
}

inline bool SamePointBits(const TGPPointF &A, const TGPPointF &B)
{
    return SameBits(A.X, B.X) && SameBits(A.Y, B.Y);
}

// Start, controls and end of a part, in part order.
inline std::vector<TGPPointF> PartPoints(const TGPPolyBasisPart &Part)
{
    // The type tag alone decides the cast and nothing checks it at run time, so the tag must agree
    // with the real class of the part. The number of points returned also tells the kinds apart:
    // four for a cubic, three for a quadratic, two for a line.
    switch (Part.PartType()) {
    case pptBezier4: {
        const auto &c = static_cast<const TGPPolyBezier4Part &>(Part);
        return {c.Ps(), c.SP1(), c.SP2(), c.Pe()};
    }
    case pptBezier3:
        return {Part.Ps(), static_cast<const TGPPolyBezier3Part &>(Part).SP(), Part.Pe()};
    // Lines end up here. Any further kind would too, and would show its two end points without its
    // controls.
    default:
        return {Part.Ps(), Part.Pe()};
    }
}

// Whether some part ends exactly at P.
inline bool HasPartEnd(const TGPExtPolygon &Outline, const TGPPointF &P)
{
    // Looks at ends, not starts. On a closed outline that makes no difference, as each start is
    // the end of another part, but the point after a gap is not found this way.
    for (int i = 0; i < Outline.PartCount(); ++i)
        if (SamePointBits(Outline.Part(i)->Pe(), P))
            return true;
    return false;
}

// The same parts, text rectangle, deform kind and edge lists, bit for bit.
inline void ExpectSameOutline(const TGPExtPolygon &A, const TGPExtPolygon &B)
{
    // The counts must agree before the loop uses one index for both outlines. A failed ASSERT
    // leaves this helper but not the calling test, which carries on with its next statement.
    ASSERT_EQ(A.PartCount(), B.PartCount());
    for (int i = 0; i < A.PartCount(); ++i) {
        // Equal kinds guarantee point lists of equal length, so pb[k] below stays in range. That
        // is why this check is fatal while the point comparison is not.
        ASSERT_EQ(A.Part(i)->PartType(), B.Part(i)->PartType());
        const auto pa = PartPoints(*A.Part(i)), pb = PartPoints(*B.Part(i));
        for (size_t k = 0; k < pa.size(); ++k)
            EXPECT_TRUE(SamePointBits(pa[k], pb[k])) << "part " << i << " point " << k;
    }
    // The rectangle is compared field by field and by bits, like the points, so a rectangle that
    // is merely close counts as different.
    const TGPRectF &ra = A.InnerRect(), &rb = B.InnerRect();
    EXPECT_TRUE(SameBits(ra.X, rb.X) && SameBits(ra.Y, rb.Y) && SameBits(ra.Width, rb.Width) &&
                SameBits(ra.Height, rb.Height));
    EXPECT_EQ(A.DeformKind(), B.DeformKind());
    EXPECT_EQ(A.TLParts(), B.TLParts());
    EXPECT_EQ(A.RLParts(), B.RLParts());
    EXPECT_EQ(A.BLParts(), B.BLParts());
    EXPECT_EQ(A.LLParts(), B.LLParts());
}

// Every point of the outline's parts, controls included.
inline std::vector<TGPPointF> AllPoints(const TGPExtPolygon &Outline)
{
    // A joint between two parts appears twice, as the end of one and the start of the next, so
    // four lines give 8 points. This does no harm to extremes, and it keeps both sides of a gap.
    std::vector<TGPPointF> all;
    for (int i = 0; i < Outline.PartCount(); ++i)
        for (const TGPPointF &p : PartPoints(*Outline.Part(i)))
            all.push_back(p);
    return all;
}

// Bounding box of all points of an outline, controls included.
struct TBox
{
    // Ordered by axis, not by corner. Braced lists in the tests depend on it: {0.112, 0.933,
    // 0.097, 0.797} spans x from 0.112 to 0.933 and y from 0.097 to 0.797.
    float X0, X1, Y0, Y1;
};

inline TBox BoxOf(const TGPExtPolygon &O)
{
    // Starts inside out, with the lower bounds at 1 and the upper ones at 0, so that the first
    // point in the unit box sets both. Points outside the box widen the result, but X0 and Y0
    // never exceed 1, and X1 and Y1 never drop below 0. An outline without parts gives back {1, 0,
    // 1, 0}.
    TBox b{1, 0, 1, 0};
    for (const TGPPointF &p : AllPoints(O)) {
        b.X0 = std::min(b.X0, p.X);
        b.X1 = std::max(b.X1, p.X);
        b.Y0 = std::min(b.Y0, p.Y);
        b.Y1 = std::max(b.Y1, p.Y);
    }
    return b;
}

// The points' extremes are exactly 0 and 1 on both axes.
inline void ExpectReachesEverySide(const std::vector<TGPPointF> &Points)
{
    // The starting values are the opposite of what is expected below, so an empty list fails the
    // four checks instead of passing unnoticed.
    float x0 = 1, x1 = 0, y0 = 1, y1 = 0;
    for (const TGPPointF &p : Points) {
        x0 = std::min(x0, p.X);
        x1 = std::max(x1, p.X);
        y0 = std::min(y0, p.Y);
        y1 = std::max(y1, p.Y);
    }
    // Exact comparison works in both directions: a point at 0.001 falls short of the side, one at
    // -0.001 oversteps it, and both fail.
    EXPECT_EQ(x0, 0);
    EXPECT_EQ(x1, 1);
    EXPECT_EQ(y0, 0);
    EXPECT_EQ(y1, 1);
}

// The closed outline flattened finely, in box units.
inline std::vector<TGPPointF> Flattened(const TGPExtPolygon &Outline)
{
    // Flatten works on the path object it is called on, so the path is held in a local variable
    // and the polygon can be taken as const. The points that come back are a plain polygon whose
    // last edge is implied, which is how the functions below read it.
    TShapePath flat = Outline.Path();
    flat.Flatten(0.0002f);
    return flat.Points();
}

// Twice the enclosed area, positive for clockwise on a y-down screen.
inline double SignedArea(const std::vector<TGPPointF> &P)
{
    // Sums the cross products of neighbouring points. For 0,0 1,0 1,1 0,1 the terms are 0, 1, 1
    // and 0, which makes 2 for a square of area 1, positive because that order is clockwise with y
    // pointing down. Loops that run in opposite directions cancel each other, so on an outline
    // that crosses itself the sign shows just the larger share.
    double sum = 0;
    for (size_t i = 0; i < P.size(); ++i) {
        // The remainder joins the last point to the first. If the list already repeats its first
        // point at the end, that edge has no length and adds nothing.
        const TGPPointF &a = P[i], &b = P[(i + 1) % P.size()];
        sum += double(a.X) * b.Y - double(b.X) * a.Y;
    }
    return sum;
}

// Pairs of edges of the closed polygon that properly cross each other; At, when given,
// collects where they cross.
inline int ProperCrossings(const std::vector<TGPPointF> &P, std::vector<TGPPointF> *At = nullptr)
{
    // Twice the signed area of the triangle a, b, c: the sign says on which side of the line
    // through a and b the point c lies, and 0 means it lies on the line. Widening to double before
    // subtracting keeps the sign reliable for the very short edges of a flattened curve.
    auto orient = [](const TGPPointF &a, const TGPPointF &b, const TGPPointF &c) {
        return (double(b.X) - a.X) * (double(c.Y) - a.Y) - (double(b.Y) - a.Y) * (double(c.X) - a.X);
    };
    const size_t n = P.size();
    int count = 0;
    for (size_t i = 0; i < n; ++i) {
        const TGPPointF &a = P[i], &b = P[(i + 1) % n];
        // Starting at i + 2 visits each pair once and leaves out the next edge, which shares a
        // point with this one. The work grows with the square of the point count. With fewer than
        // four points no pair is left and the result is 0.
        for (size_t j = i + 2; j < n; ++j) {
            // The first and the last edge are neighbours too, since they meet in P[0], although
            // their indexes lie far apart.
            if (i == 0 && j == n - 1)
                continue;
            const TGPPointF &c = P[j], &d = P[(j + 1) % n];
            // Pairs whose bounding boxes lie apart can't cross, and this cheap test drops them
            // before the four products. Boxes that merely touch go on to the exact test.
            if (std::max(a.X, b.X) < std::min(c.X, d.X) || std::max(c.X, d.X) < std::min(a.X, b.X) ||
                std::max(a.Y, b.Y) < std::min(c.Y, d.Y) || std::max(c.Y, d.Y) < std::min(a.Y, b.Y))
                continue;
            // d1 and d2 place the ends of the second edge relative to the first, d3 and d4 the
            // ends of the first relative to the second. Both pairs are needed, because an edge can
            // straddle the line through the other without reaching the edge itself.
            const double d1 = orient(a, b, c), d2 = orient(a, b, d), d3 = orient(c, d, a),
                         d4 = orient(c, d, b);
            // The signs must be opposite and clear of zero by 1e-12. Edges that touch at an end,
            // meet in a vertex or lie on top of each other are therefore not counted. For 0,0 1,1
            // 1,0 0,1 the two diagonals give -1 and 1, then 1 and -1, so the count is 1.
            if (((d1 > 1e-12 && d2 < -1e-12) || (d1 < -1e-12 && d2 > 1e-12)) &&
                ((d3 > 1e-12 && d4 < -1e-12) || (d3 < -1e-12 && d4 > 1e-12))) {
                ++count;
                // Points are appended and the list is not cleared, so a caller may gather the
                // crossings of several polygons in it.
                if (At) {
                    // The side value changes evenly along c to d, so it reaches zero at this
                    // fraction of the way. With d1 = -1 and d2 = 1 that is -1 / -2 = 0.5, the
                    // middle of the edge. The divisor can't be zero because the two signs differ.
                    const double t = d1 / (d1 - d2);
                    At->push_back(GpPt(float(c.X + t * (d.X - c.X)), float(c.Y + t * (d.Y - c.Y))));
                }
            }
        }
    }
    return count;
}

inline double DistanceToPolygon(const TGPPointF &Q, const std::vector<TGPPointF> &P)
{
    // Larger than any distance in a unit box, and returned as it is when the polygon has no
    // points.
    double best = 1e9;
    for (size_t i = 0; i < P.size(); ++i) {
        // The closing edge from the last point to the first is measured as well. The distance has
        // no sign, so a point inside the polygon gets a positive value, just as one outside does.
        const TGPPointF &a = P[i], &b = P[(i + 1) % P.size()];
        const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y;
        const double len2 = dx * dx + dy * dy;
        // Projects Q onto the line through a and b, as a fraction of the edge. An edge of no
        // length would divide by zero, so it uses 0 and is measured as the single point a.
        double t = len2 > 0 ? ((double(Q.X) - a.X) * dx + (double(Q.Y) - a.Y) * dy) / len2 : 0;
        // Holds the nearest point on the edge itself. For the edge 0,0 to 1,0 and Q at 2,0 the
        // fraction 2 becomes 1, and the distance is 1 instead of the 0 that the endless line would
        // give.
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(a.X + t * dx - Q.X, a.Y + t * dy - Q.Y));
    }
    return best;
}

} // namespace catalogue_facts
