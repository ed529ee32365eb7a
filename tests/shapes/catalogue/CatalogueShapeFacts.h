/*
 * Holds tables of expected values keyed by shape value, and the helpers that build such a shape
 * and measure it against them. A test takes a row, builds a new shape object from its value, reads
 * the outlines as parts, points or flattened polygons, and compares them. The tables are
 * function-local statics handed out by reference, so pointers into them stay valid and nothing is
 * changed between tests. Measuring helpers return a number or a bool and leave the tolerance to
 * the caller, while those whose names begin with Expect report to the test framework themselves.
 * Coordinates are shares of the shape's box, with Y growing downwards.
 */
#pragma once

// What the catalogue promises for each value that the shape object builds from several
// outlines: the outlines in building order with their part kinds and how deep each lies in
// the others, the first outline's text rectangle and the text flag; the table of the values
// from 339 on; the fill probes; and the helpers that read such a shape. Add the rows of new
// builders here and take their values out of AwaitingBuilder.

#include "CatalogueFacts.h"
#include "CatalogueGrid.h"

#include "MyGDIPOBJ.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace catalogue_shape_facts {

using namespace catalogue_facts;

// One outline of an expected shape. Kinds is a bare pointer that owns nothing; the rows of
// ShapeFacts give it string literals, which live as long as the program. Text built at run time
// would have to outlive the row.
struct TShapeOutline
{
    // Part kinds as in TOutlineFacts.
    const char *Kinds;
    // How many other outlines of the shape enclose this one: 0 filled, 1 a hole, 2 filled
    // again. Even depths run clockwise, odd ones anticlockwise.
    int Depth;
};

// One shape's expected build result, written as an aggregate. Field order matters, because the
// rows fill the fields by position; a new field belongs at the end with a default, as
// ReachesEverySide has, or the existing rows need editing. The row of esfSternSymbol1 stops after
// TextAllowed and so gets false there, while that of esfGlobus spells out true.
struct TShapeFacts
{
    // The key that FindShapeFacts searches by. Of two rows with the same value only the first
    // would be found.
    TGPExtShapeForm Form;
    std::vector<TShapeOutline> Outlines;
    // The first outline's text rectangle; (0, 0, 0, 0) for none.
    TTextRect Text;
    // Kept apart from Text, though the two go together in the table: rows with false here hold
    // NoText, and rows with true hold a rectangle that has a size.
    bool TextAllowed;
    // The points of all outlines together reach 0 and 1 on both axes.
    bool ReachesEverySide = false;
};

// Zero width and height mark the missing rectangle, so it cannot be mistaken for WholeBox or for a
// real text area. Both tables below use this one constant.
constexpr TTextRect NoText{0, 0, 0, 0};

// The expected shapes, one row per value, with outlines in the order the shape object holds them.
// That order is not sorted by depth: esfSternSymbol1 lists its star hole (depth 1) before the disc
// around it (depth 0), and esfBaum02 lists two holes first. esfBlume08 shows the nesting at its
// deepest, 0, 1 and 2, which means filled, hole, filled again.
inline const std::vector<TShapeFacts> &ShapeFacts()
{
    // Built on the first call and kept until the program ends. FindShapeFacts returns pointers
    // into this vector, so it must stay const and must not be rebuilt or grown later.
    static const std::vector<TShapeFacts> facts = {
        {esfSternSymbol1, {{"10L", 1}, {"16C", 0}}, NoText, false},
        {esfAusrufeZchn1, {{"8C L 4C L 2C", 0}, {"8C", 0}}, {0.16f, 0.01f, 0.68f, 0.36f}, true},
        {esfAusrufeZchn2, {{"C L 10C L 4C 2L", 0}, {"8C", 0}}, {0.16f, 0.11f, 0.68f, 0.27f}, true},
        {esfSymbol01,
         {{"L 18C 4L C 7L 14C", 0}, {"5C 2L", 1}, {"2L 22C L", 0}},
         {0.17f, 0.49f, 0.62f, 0.22f},
         true},
        {esfSymbol02, {{"10C", 0}, {"6C", 1}, {"5C", 1}}, NoText, false},
        {esfSprechBlase03, {{"8C", 0}, {"61C", 0}}, {0.1f, 0.13f, 0.8f, 0.57f}, true},
        {esfSprechBlase04, {{"61C", 0}, {"8C", 0}}, {0.1f, 0.13f, 0.8f, 0.57f}, true},
        {esfSmiley1, {{"12C", 0}, {"8C", 1}, {"8C", 1}, {"4C L 2C L", 1}}, NoText, false},
        {esfBaum02,
         {{"6L 2C L", 1}, {"8L 2C", 1}, {"4C L 16C 10L 2C L 12C L 8C L 8C L 18C", 0}},
         {0.18f, 0.26f, 0.69f, 0.21f},
         true},
        {esfRadioAktiv,
         {{"2L 2C L 2C", 0}, {"L 2C L 2C", 0}, {"8C", 0}, {"L 4C L 4C", 0}},
         {0.37f, 0.02f, 0.26f, 0.24f},
         true},
        {esfBlume05, {{"22C", 0}, {"8C", 1}}, NoText, false},
        {esfBlume06,
         {{"11C", 0}, {"8C", 0}, {"9C", 0}, {"8C", 0}, {"8C", 0}, {"8C", 0}, {"8C", 0}, {"8C", 0}, {"8C", 0}},
         NoText,
         false},
        {esfBlume08, {{"24C L 10C", 0}, {"12C L 5C L 19C", 1}, {"10C L 8C L 5C L 12C", 2}}, NoText, false},
        {esfBlume11, {{"32C", 0}, {"4C L 2C L", 1}}, NoText, false},
        {esfGlobus,
         {{"2C 2L 4C L 4C 2L C L 4C L C", 0}, {"L 4C L 4C", 1}},
         {0.089f, 0.14f, 0.688f, 0.474f},
         true,
         true},
        {esfMaennlich, {{"2L 8C 4L", 0}, {"8C", 1}}, NoText, false, true},
        {esfWeiblich, {{"2C 11L 6C", 0}, {"8C", 1}}, NoText, false, true},
        {esfSchloss, {{"2C L 2C L C L 4C 2C C L", 0}, {"4C 3L", 1}}, {0, 0.479f, 1, 0.521f}, true, true},
        {esfGlocke, {{"L 5C 2L 4C 6C 4C L", 0}, {"8C", 1}}, {0.191f, 0.377f, 0.616f, 0.539f}, true, true},
        {esfBirne, {{"5C", 0}, {"14C", 0}}, {0.232f, 0.363f, 0.538f, 0.637f}, true, true},
        {esfSignalhorn, {{"7C 6L 10C 5L 2C L", 0}, {"8C", 1}}, {0.011f, 0.338f, 0.989f, 0.134f}, true, true},
        {esfWagenrad,
         {{"8C", 0},
          {"C 2L", 1},
          {"C 3L", 1},
          {"C 3L", 1},
          {"C 3L", 1},
          {"3L C", 1},
          {"L C 2L", 1},
          {"3L C", 1},
          {"L C L", 1},
          {"L C 2L", 1},
          {"3L C", 1},
          {"L C L", 1},
          {"3L C", 1},
          {"2L C L", 1},
          {"2L C", 1},
          {"2L C L", 1},
          {"L C L", 1},
          {"8C", 1}},
         NoText,
         false,
         true},
        {esfSaturn, {{"12C", 0}, {"14C", 1}}, {0.213f, 0.131f, 0.58f, 0.483f}, true, true},
        {esfApfel, {{"5C", 0}, {"18C", 0}}, {0.202f, 0.316f, 0.596f, 0.684f}, true, true},
        {esfAuge, {{"8C", 0}, {"8C", 1}, {"8C", 1}}, {0.257f, 0.272f, 0.484f, 0.461f}, true, true},
        {esfHufeisen,
         {{"22C", 0},
          {"C L C L C L", 1},
          {"L C L C", 1},
          {"L C L C", 1},
          {"L C L C", 1},
          {"L C L C L C", 1},
          {"C L C L", 1},
          {"C L C L", 1},
          {"C L C L", 1}},
         NoText,
         false,
         true},
        {esfSanduhr, {{"12L", 0}, {"3L", 1}, {"3L", 1}}, NoText, false, true},
        {esfKirschen, {{"5C", 0}, {"25C L 8C", 0}}, NoText, false, true},
        {esfAngelhaken, {{"2C L 4C 5L 4C L 6C", 0}, {"8C", 1}}, NoText, false, true},
        {esfAnker, {{"2L 2C 4L C 5L 6C 5L C 2L", 0}, {"8C", 1}}, NoText, false, true},
        {esfBombe,
         {{"L 6C L C L 3C L 7C L 3C", 0},
          {"3L", 0},
          {"3L", 0},
          {"3L", 0},
          {"3L", 0},
          {"3L", 0},
          {"3L", 0},
          {"3L", 0}},
         {0.075f, 0.403f, 0.359f, 0.514f},
         true,
         true},
        {esfPiratensymbol,
         {{"L 3C 3L 8C 2L", 0}, {"2L 3C 3L 6C L", 0}, {"41C", 0}, {"5C", 1}, {"5C", 1}, {"9C", 1}},
         NoText,
         false,
         true},
        {esfSonne1, {{"18L", 0}, {"8C", 1}}, NoText, false, true},
        {esfSonne2, {{"34L", 0}, {"8C", 1}}, NoText, false, true},
        {esfKeltischesKreuz,
         {{"C 2L C 2L", 1},
          {"3L C 3L C 3L C 3L C", 0},
          {"L C 2L C L", 1},
          {"C 2L C 2L", 1},
          {"C 2L C 3L", 1}},
         NoText,
         false,
         true},
        {esfSteuerrad,
         {{"44C", 0},
          {"10C L", 1},
          {"10C L", 1},
          {"10C L", 1},
          {"10C L", 1},
          {"8C", 1},
          {"L 10C", 1},
          {"L 10C", 1},
          {"L 10C", 1},
          {"L 10C", 1}},
         NoText,
         false,
         true},
        {esfSkandSymbol,
         {{"L 6C 3L 6C 3L 6C 3L 6C 2L", 0},
          {"L 6C L", 1},
          {"L 6C L", 1},
          {"L 6C L", 1},
          {"L 6C L", 1},
          {"4L", 1}},
         NoText,
         false,
         true},
        {esfSchnoerkel01, {{"L C L 7C L 6C L 6C 2L 11C L 6C L", 0}, {"2C L 2C L", 1}}, NoText, false, true},
        {esfSchnoerkel02, {{"6C L 11C 2L 6C L 6C L 7C L C 2L", 0}, {"2C L 2C L", 1}}, NoText, false, true},
        {esfSchnoerkel03, {{"L C L 7C L 6C L 5C 2L 11C L 6C L", 0}, {"2C L 2C L", 1}}, NoText, false, true},
        {esfSchnoerkel04, {{"6C L 11C 2L 5C L 6C L 7C L C 2L", 0}, {"2C L 2C L", 1}}, NoText, false, true},
        {esfSchnoerkel05, {{"L 12C L 9C L 8C L 7C", 0}, {"6C", 1}}, NoText, false, true},
        {esfSchnoerkel06, {{"7C L 8C L 9C L 12C L", 0}, {"6C", 1}}, NoText, false, true},
        {esfSchnoerkel07, {{"L 12C L 9C L 8C L 7C", 0}, {"6C", 1}}, NoText, false, true},
        {esfSchnoerkel08, {{"7C L 8C L 9C L 12C L", 0}, {"6C", 1}}, NoText, false, true},
        {esfSchnoerkel09, {{"L 2C L 6C L 6C L 5C 2L 11C L 7C L", 0}, {"C L 2C", 1}}, NoText, false, true},
        {esfSchnoerkel10, {{"7C L 11C 2L 5C L 6C L 6C L 2C 2L", 0}, {"2C L C", 1}}, NoText, false, true},
        {esfSchnoerkel11, {{"L 2C L 6C L 6C L 5C 2L 11C L 7C L", 0}, {"C L 2C", 1}}, NoText, false, true},
        {esfSchnoerkel12, {{"7C L 11C 2L 5C L 6C L 6C L 2C 2L", 0}, {"2C L C", 1}}, NoText, false, true},
        {esfSchnoerkel13, {{"L 13C L 9C L 9C L 7C", 0}, {"6C", 1}}, NoText, false, true},
        {esfSchnoerkel14, {{"7C L 9C L 9C L 13C L", 0}, {"6C", 1}}, NoText, false, true},
        {esfSchnoerkel15, {{"L 13C L 9C L 9C L 7C", 0}, {"6C", 1}}, NoText, false, true},
        {esfSchnoerkel16, {{"7C L 9C L 9C L 13C L", 0}, {"6C", 1}}, NoText, false, true},
        {esfFragezeichen, {{"2C 3L 7C 3L 4C", 0}, {"8C", 0}}, NoText, false, true},
        {esfWolkeSchnee,
         {{"L 13C", 0}, {"15L", 0}, {"15L", 0}, {"15L", 0}, {"15L", 0}},
         {0.17f, 0.18f, 0.64f, 0.334f},
         true,
         true},
        {esfWolkeRegen,
         {{"L 13C", 0}, {"4C", 0}, {"5C", 0}, {"4C", 0}, {"5C", 0}},
         {0.17f, 0.18f, 0.64f, 0.334f},
         true,
         true},
        {esfWolkeBlitz, {{"L 13C", 0}, {"7L", 0}}, {0.17f, 0.18f, 0.64f, 0.334f}, true, true},
        {esfSiebenRauten,
         {{"4L", 0}, {"4L", 0}, {"4L", 0}, {"4L", 0}, {"4L", 0}, {"4L", 0}, {"4L", 0}},
         NoText,
         false,
         true},
        {esfTropfenStern,
         {{"15C", 0}, {"13C", 0}, {"13C", 0}, {"15C", 0}, {"L 13C", 0}, {"21C", 0}},
         NoText,
         false,
         true},
        {esfForm21,
         {{"25C 2L 60C 2L 35C", 0},
          {"4C", 0},
          {"4C", 0},
          {"4C", 0},
          {"7C", 0},
          {"6C", 0},
          {"4C", 0},
          {"4C", 0},
          {"4C", 0},
          {"4C", 0},
          {"4C", 0},
          {"4C", 0},
          {"7C", 0},
          {"6C", 0},
          {"4C", 0},
          {"4C", 0},
          {"4C", 0}},
         WholeBox,
         true,
         true},
    };
    return facts;
}

// Values 339 to 381, 412, 413 and 428: outline count, text flag and the first outline's
// inner rectangle. Rows are checked once their value has a builder.
struct TValueRow
{
    // The value under test. The same values also have a row in ShapeFacts, so a change to one
    // table has to be carried over to the other.
    TGPExtShapeForm Form;
    // A count here, whereas the field of the same name in TShapeFacts is the list itself. For
    // esfWagenrad the 18 equals the number of entries in that list: two of 8C and sixteen gaps
    // between the spokes.
    int Outlines;
    // The flag that TShapeFacts calls TextAllowed; the Text of that struct is the rectangle, which
    // is called Inner here.
    bool Text;
    // Same position and size as Text in TShapeFacts, in shares of the box, with NoText where the
    // flag is false.
    TTextRect Inner;
};

// A flat second table beside ShapeFacts that states only count, flag and rectangle. It says
// nothing about part kinds or depths, so a row can be written down before the outlines of a value
// are described in full.
inline const std::vector<TValueRow> &MultiOutlineValues()
{
    // Static for the same reason as the table in ShapeFacts: callers get a reference and may keep
    // it.
    static const std::vector<TValueRow> rows = {
        {esfGlobus, 2, true, {0.089f, 0.14f, 0.688f, 0.474f}},
        {esfMaennlich, 2, false, NoText},
        {esfWeiblich, 2, false, NoText},
        {esfSchloss, 2, true, {0, 0.479f, 1, 0.521f}},
        {esfGlocke, 2, true, {0.191f, 0.377f, 0.616f, 0.539f}},
        {esfBirne, 2, true, {0.232f, 0.363f, 0.538f, 0.637f}},
        {esfSignalhorn, 2, true, {0.011f, 0.338f, 0.989f, 0.134f}},
        {esfWagenrad, 18, false, NoText},
        {esfSaturn, 2, true, {0.213f, 0.131f, 0.58f, 0.483f}},
        {esfApfel, 2, true, {0.202f, 0.316f, 0.596f, 0.684f}},
        {esfAuge, 3, true, {0.257f, 0.272f, 0.484f, 0.461f}},
        {esfHufeisen, 9, false, NoText},
        {esfSanduhr, 3, false, NoText},
        {esfKirschen, 2, false, NoText},
        {esfAngelhaken, 2, false, NoText},
        {esfAnker, 2, false, NoText},
        {esfBombe, 8, true, {0.075f, 0.403f, 0.359f, 0.514f}},
        {esfPiratensymbol, 6, false, NoText},
        {esfSonne1, 2, false, NoText},
        {esfSonne2, 2, false, NoText},
        {esfKeltischesKreuz, 5, false, NoText},
        {esfSteuerrad, 10, false, NoText},
        {esfSkandSymbol, 6, false, NoText},
        {esfSchnoerkel01, 2, false, NoText},
        {esfSchnoerkel02, 2, false, NoText},
        {esfSchnoerkel03, 2, false, NoText},
        {esfSchnoerkel04, 2, false, NoText},
        {esfSchnoerkel05, 2, false, NoText},
        {esfSchnoerkel06, 2, false, NoText},
        {esfSchnoerkel07, 2, false, NoText},
        {esfSchnoerkel08, 2, false, NoText},
        {esfSchnoerkel09, 2, false, NoText},
        {esfSchnoerkel10, 2, false, NoText},
        {esfSchnoerkel11, 2, false, NoText},
        {esfSchnoerkel12, 2, false, NoText},
        {esfSchnoerkel13, 2, false, NoText},
        {esfSchnoerkel14, 2, false, NoText},
        {esfSchnoerkel15, 2, false, NoText},
        {esfSchnoerkel16, 2, false, NoText},
        {esfFragezeichen, 2, false, NoText},
        {esfWolkeSchnee, 5, true, {0.17f, 0.18f, 0.64f, 0.334f}},
        {esfWolkeRegen, 5, true, {0.17f, 0.18f, 0.64f, 0.334f}},
        {esfWolkeBlitz, 2, true, {0.17f, 0.18f, 0.64f, 0.334f}},
        {esfSiebenRauten, 7, false, NoText},
        {esfTropfenStern, 6, false, NoText},
        {esfForm21, 17, true, WholeBox},
    };
    return rows;
}

// A point of the box and whether the shape fills it (even-odd over all outlines).
struct TFillProbe
{
    // Several probes may share one value; they stand in neighbouring rows but are independent of
    // each other.
    TGPExtShapeForm Form;
    float X, Y;
    // Follows from the number of outlines around the point: odd is filled, even is empty. The
    // centre of esfSternSymbol1 lies in both the disc and the star, two outlines, hence false; a
    // point in the disc alone has one, hence true.
    bool Filled;
    // Says in words which feature the point is meant to hit. It is not unique, even within one
    // value (esfBombe has two called "spark"), so a failure message needs the coordinates as well.
    const char *What;
};

// Points chosen so that a missing, misplaced or wrongly nested outline flips at least one answer.
// In esfBlume08 the point (0.5, 0.5) lies within all three outlines and is filled, while (0.63,
// 0.374) lies within the outer two and is empty. The esfSchnoerkel values have no probes here.
inline const std::vector<TFillProbe> &FillProbes()
{
    // Some points are computed rather than picked by eye. The gap of esfWagenrad at 11.25 degrees
    // has the same radius of 0.25 as the spoke probe at (0.75, 0.5): 0.5 + 0.25 * cos 11.25 =
    // 0.745196 and 0.5 - 0.25 * sin 11.25 = 0.451227. Probes near an edge, such as the band of
    // esfBlume08 at Y 0.985, leave little room, so move them with care.
    static const std::vector<TFillProbe> probes = {
        {esfSternSymbol1, 0.5f, 0.5f, false, "star hole"},
        {esfSternSymbol1, 0.5f, 0.9f, true, "disc below the star"},
        {esfSternSymbol1, 0.1f, 0.5f, true, "disc left of the star"},
        {esfAusrufeZchn1, 0.5f, 0.2f, true, "body"},
        {esfAusrufeZchn1, 0.5f, 0.8f, true, "dot"},
        {esfAusrufeZchn1, 0.5f, 0.587f, false, "between tip and dot"},
        {esfAusrufeZchn2, 0.75f, 0.2f, true, "right lobe"},
        {esfAusrufeZchn2, 0.5f, 0.8f, true, "dot"},
        {esfAusrufeZchn2, 0.5f, 0.05f, false, "above the notch"},
        {esfSymbol01, 0.545f, 0.12f, false, "hole in the top loop"},
        {esfSymbol01, 0.5f, 0.65f, true, "heart"},
        {esfSymbol01, 0.2f, 0.06f, true, "left arm"},
        {esfSymbol02, 0.72f, 0.57f, false, "right eye"},
        {esfSymbol02, 0.28f, 0.57f, false, "left eye"},
        {esfSymbol02, 0.5f, 0.3f, true, "forehead"},
        {esfSprechBlase03, 0.5f, 0.4f, true, "cloud"},
        {esfSprechBlase03, 0.924f, 0.937f, true, "small bubble"},
        {esfSprechBlase03, 0.95f, 0.8f, false, "beside the bubbles"},
        {esfSprechBlase04, 0.076f, 0.937f, true, "small bubble"},
        {esfSprechBlase04, 0.05f, 0.8f, false, "beside the bubbles"},
        {esfSmiley1, 0.308f, 0.397f, false, "left eye"},
        {esfSmiley1, 0.691f, 0.397f, false, "right eye"},
        {esfSmiley1, 0.5f, 0.78f, false, "mouth"},
        {esfSmiley1, 0.5f, 0.2f, true, "forehead"},
        {esfSmiley1, 0.5f, 0.9f, true, "chin"},
        {esfBaum02, 0.4f, 0.6f, false, "left gap"},
        {esfBaum02, 0.65f, 0.56f, false, "right gap"},
        {esfBaum02, 0.5f, 0.3f, true, "crown"},
        {esfBaum02, 0.52f, 0.9f, true, "trunk"},
        {esfRadioAktiv, 0.5f, 0.538f, true, "disc"},
        {esfRadioAktiv, 0.5f, 0.41f, false, "between disc and top blade"},
        {esfRadioAktiv, 0.15f, 0.7f, true, "lower left blade"},
        {esfRadioAktiv, 0.85f, 0.7f, true, "lower right blade"},
        {esfRadioAktiv, 0.5f, 0.15f, true, "top blade"},
        {esfRadioAktiv, 0.5f, 0.85f, false, "between the lower blades"},
        {esfBlume05, 0.5f, 0.5f, false, "centre hole"},
        {esfBlume05, 0.5f, 0.25f, true, "top petal"},
        {esfBlume06, 0.5f, 0.5f, true, "centre dot"},
        {esfBlume06, 0.279f, 0.196f, true, "upper left dot"},
        {esfBlume06, 0.5f, 0.31f, false, "between the centre and the top dot"},
        {esfBlume08, 0.5f, 0.5f, true, "inner flower"},
        {esfBlume08, 0.63f, 0.374f, false, "gap beside the inner flower"},
        {esfBlume08, 0.5f, 0.96f, false, "gap in the bottom petal"},
        {esfBlume08, 0.699f, 0.031f, true, "band at the top tip"},
        {esfBlume08, 0.5f, 0.985f, true, "band at the bottom petal"},
        {esfBlume11, 0.5f, 0.5f, false, "centre hole"},
        {esfBlume11, 0.51f, 0.2f, true, "top petal"},
        {esfGlobus, 0.4f, 0.35f, true, "ball"},
        {esfGlobus, 0.905f, 0.377f, false, "gap between ball and meridian"},
        {esfGlobus, 0.455f, 0.9f, true, "stem"},
        {esfMaennlich, 0.383f, 0.617f, false, "inside the ring"},
        {esfMaennlich, 0.383f, 0.31f, true, "ring"},
        {esfMaennlich, 0.9f, 0.1f, true, "arrow head"},
        {esfWeiblich, 0.5f, 0.334f, false, "inside the ring"},
        {esfWeiblich, 0.5f, 0.07f, true, "ring"},
        {esfWeiblich, 0.5f, 0.82f, true, "cross"},
        {esfWeiblich, 0.15f, 0.82f, false, "beside the cross"},
        {esfSchloss, 0.496f, 0.3f, false, "under the shackle"},
        {esfSchloss, 0.5f, 0.75f, true, "body"},
        {esfSchloss, 0.17f, 0.2f, true, "shackle"},
        {esfGlocke, 0.5f, 0.142f, false, "hole in the loop"},
        {esfGlocke, 0.5f, 0.6f, true, "body"},
        {esfGlocke, 0.5f, 0.96f, true, "clapper"},
        {esfGlocke, 0.2f, 0.96f, false, "beside the clapper"},
        {esfBirne, 0.7f, 0.12f, true, "leaf"},
        {esfBirne, 0.5f, 0.7f, true, "body"},
        {esfBirne, 0.3f, 0.15f, false, "left of the leaf"},
        {esfSignalhorn, 0.615f, 0.668f, false, "opening of the coil"},
        {esfSignalhorn, 0.1f, 0.408f, true, "mouthpiece"},
        {esfSignalhorn, 0.9f, 0.4f, true, "bell"},
        {esfWagenrad, 0.5f, 0.5f, false, "hub hole"},
        {esfWagenrad, 0.5f, 0.59f, true, "hub"},
        {esfWagenrad, 0.75f, 0.5f, true, "spoke on 0 degrees"},
        {esfWagenrad, 0.745196f, 0.451227f, false, "gap on 11.25 degrees"},
        {esfWagenrad, 0.5f, 0.05f, true, "rim"},
        {esfSaturn, 0.5f, 0.3f, true, "planet above the ring"},
        {esfSaturn, 0.5f, 0.9f, true, "planet below the ring"},
        {esfSaturn, 0.5f, 0.72f, false, "crescent"},
        {esfSaturn, 0.05f, 0.5f, false, "crescent near the side"},
        {esfApfel, 0.6f, 0.1f, true, "leaf"},
        {esfApfel, 0.5f, 0.6f, true, "body"},
        {esfApfel, 0.6f, 0.27f, false, "between leaf and body"},
        {esfAuge, 0.5f, 0.5f, true, "iris"},
        {esfAuge, 0.85f, 0.5f, false, "right white"},
        {esfAuge, 0.15f, 0.5f, false, "left white"},
        {esfAuge, 0.96f, 0.5f, true, "right rim"},
        {esfAuge, 0.04f, 0.5f, true, "left rim"},
        {esfHufeisen, 0.5f, 0.5f, false, "inside the U"},
        {esfHufeisen, 0.5f, 0.05f, false, "above the U"},
        {esfHufeisen, 0.905f, 0.46f, false, "right top nail hole"},
        {esfHufeisen, 0.095f, 0.46f, false, "left top nail hole"},
        {esfHufeisen, 0.5f, 0.9f, true, "bottom"},
        {esfSanduhr, 0.03f, 0.5f, false, "left notch"},
        {esfSanduhr, 0.97f, 0.5f, false, "right notch"},
        {esfSanduhr, 0.1f, 0.5f, true, "post"},
        {esfSanduhr, 0.3f, 0.5f, false, "left triangle"},
        {esfSanduhr, 0.7f, 0.5f, false, "right triangle"},
        {esfSanduhr, 0.5f, 0.5f, true, "neck"},
        {esfSanduhr, 0.5f, 0.05f, true, "top plate"},
        {esfKirschen, 0.3f, 0.45f, false, "between the stalks"},
        {esfKirschen, 0.8f, 0.8f, true, "right cherry"},
        {esfKirschen, 0.2f, 0.8f, true, "left cherry"},
        {esfKirschen, 0.75f, 0.2f, true, "leaf"},
        {esfAngelhaken, 0.7625f, 0.1385f, false, "eye"},
        {esfAngelhaken, 0.764f, 0.5f, true, "shank"},
        {esfAngelhaken, 0.423f, 0.95f, true, "bend"},
        {esfAngelhaken, 0.423f, 0.8f, false, "inside the bend"},
        {esfAnker, 0.5005f, 0.134f, false, "ring hole"},
        {esfAnker, 0.5f, 0.6f, true, "shank"},
        {esfAnker, 0.65f, 0.38f, true, "stock"},
        {esfBombe, 0.262f, 0.66f, true, "body"},
        {esfBombe, 0.764f, 0.063f, true, "spark"},
        {esfBombe, 0.925f, 0.239f, true, "spark"},
        {esfBombe, 0.9f, 0.1f, false, "between the sparks"},
        {esfPiratensymbol, 0.3565f, 0.3f, false, "left eye socket"},
        {esfPiratensymbol, 0.6505f, 0.3f, false, "right eye socket"},
        {esfPiratensymbol, 0.501f, 0.4f, false, "nose"},
        {esfPiratensymbol, 0.5f, 0.2f, true, "forehead"},
        {esfPiratensymbol, 0.5f, 0.52f, false, "between skull and jaw"},
        {esfPiratensymbol, 0.5f, 0.58f, true, "jaw"},
        {esfPiratensymbol, 0.5f, 0.775f, true, "crossing of the bones"},
        {esfPiratensymbol, 0.93f, 0.66f, true, "upper right bone end"},
        {esfPiratensymbol, 0.5f, 0.95f, false, "below the crossing"},
        {esfSonne1, 0.5f, 0.516f, false, "disc"},
        {esfSonne1, 0.5f, 0.1f, true, "top ray"},
        {esfSonne1, 0.5f, 0.2f, true, "band around the disc"},
        {esfSonne1, 0.05f, 0.1f, false, "outside"},
        {esfSonne2, 0.4975f, 0.499f, false, "disc"},
        {esfSonne2, 0.5f, 0.12f, true, "band around the disc"},
        {esfSonne2, 0.03f, 0.03f, false, "outside"},
        {esfKeltischesKreuz, 0.65f, 0.48f, false, "lower right window"},
        {esfKeltischesKreuz, 0.35f, 0.48f, false, "lower left window"},
        {esfKeltischesKreuz, 0.35f, 0.29f, false, "upper left window"},
        {esfKeltischesKreuz, 0.65f, 0.29f, false, "upper right window"},
        {esfKeltischesKreuz, 0.5f, 0.9f, true, "foot of the cross"},
        {esfKeltischesKreuz, 0.5f, 0.3835f, true, "crossing"},
        {esfKeltischesKreuz, 0.285f, 0.22f, true, "ring"},
        {esfKeltischesKreuz, 0.1f, 0.1f, false, "outside the ring"},
        {esfSteuerrad, 0.5f, 0.5f, false, "axle hole"},
        {esfSteuerrad, 0.5f, 0.41f, true, "hub"},
        {esfSteuerrad, 0.5f, 0.3f, true, "top spoke"},
        {esfSteuerrad, 0.3f, 0.4f, false, "opening"},
        {esfSteuerrad, 0.3f, 0.5f, true, "left spoke"},
        {esfSteuerrad, 0.5f, 0.15f, true, "rim"},
        {esfSteuerrad, 0.5f, 0.03f, true, "top knob"},
        {esfSteuerrad, 0.1f, 0.1f, false, "between the knobs"},
        {esfSkandSymbol, 0.5f, 0.5f, false, "central opening"},
        {esfSkandSymbol, 0.35f, 0.5f, true, "left band"},
        {esfSkandSymbol, 0.5f, 0.65f, true, "lower band"},
        {esfSkandSymbol, 0.2f, 0.2f, false, "upper left loop opening"},
        {esfSkandSymbol, 0.8f, 0.8f, false, "lower right loop opening"},
        {esfSkandSymbol, 0.25f, 0.25f, false, "square corner of a loop opening"},
        {esfSkandSymbol, 0.05f, 0.2f, true, "loop"},
        {esfSkandSymbol, 0.5f, 0.2f, false, "between the upper loops"},
        {esfFragezeichen, 0.5f, 0.05f, true, "top of the hook"},
        {esfFragezeichen, 0.5f, 0.2f, false, "under the hook"},
        {esfFragezeichen, 0.5f, 0.62f, true, "stem"},
        {esfFragezeichen, 0.5f, 0.889f, true, "dot"},
        {esfFragezeichen, 0.5f, 0.72f, false, "between stem and dot"},
        {esfWolkeSchnee, 0.5f, 0.3f, true, "cloud"},
        {esfWolkeSchnee, 0.591f, 0.722f, true, "upper right flake"},
        {esfWolkeSchnee, 0.205f, 0.911f, true, "lower left flake"},
        {esfWolkeSchnee, 0.45f, 0.72f, false, "between the flakes"},
        {esfWolkeRegen, 0.5f, 0.3f, true, "cloud"},
        {esfWolkeRegen, 0.588f, 0.77f, true, "upper right drop"},
        {esfWolkeRegen, 0.333f, 0.77f, true, "upper left drop"},
        {esfWolkeRegen, 0.2f, 0.96f, true, "lower left drop"},
        {esfWolkeRegen, 0.45f, 0.7f, false, "between the drops"},
        {esfWolkeBlitz, 0.5f, 0.3f, true, "cloud"},
        {esfWolkeBlitz, 0.46f, 0.75f, true, "bolt"},
        {esfWolkeBlitz, 0.3f, 0.8f, false, "beside the bolt"},
        {esfWolkeBlitz, 0.5f, 0.52f, false, "between cloud and bolt"},
        {esfSiebenRauten, 0.5f, 0.5f, true, "middle lozenge"},
        {esfSiebenRauten, 0.327f, 0.23f, true, "upper left lozenge"},
        {esfSiebenRauten, 0.5f, 0.1f, false, "between the upper lozenges"},
        {esfSiebenRauten, 0.327f, 0.5f, false, "between left and middle"},
        {esfTropfenStern, 0.5f, 0.5f, false, "free circle in the middle"},
        {esfTropfenStern, 0.2f, 0.72f, true, "head of the lower left drop"},
        {esfTropfenStern, 0.8f, 0.28f, true, "head of the upper right drop"},
        {esfTropfenStern, 0.5f, 0.1f, true, "head of the top drop"},
        {esfTropfenStern, 0.5f, 0.9f, true, "head of the bottom drop"},
        {esfTropfenStern, 0.05f, 0.05f, false, "corner of the box"},
        {esfForm21, 0.5f, 0.5f, true, "middle of the oval"},
        {esfForm21, 0.53f, 0.9f, true, "tooth right of the middle at the bottom"},
        {esfForm21, 0.5f, 0.9f, false, "middle valley at the bottom"},
        {esfForm21, 0.43f, 0.95f, true, "lozenge in front of the bottom"},
        {esfForm21, 0.02f, 0.66f, true, "block on the left"},
        {esfForm21, 0.497f, 0.95f, false, "between the middle teeth"},
        {esfForm21, 0.03f, 0.1f, false, "corner of the box"},
    };
    return probes;
}

// Named groups of shapes of several outlines for the contact sheets.
inline const std::vector<TContactSheet> &ShapeContactSheets()
{
    // Each value that has a row in ShapeFacts stands in exactly one of these groups. A new row
    // there needs an entry here to keep it so.
    static const std::vector<TContactSheet> sheets = {
        {"symbols",
         {esfSternSymbol1, esfAusrufeZchn1, esfAusrufeZchn2, esfSymbol01, esfSymbol02, esfSprechBlase03,
          esfSprechBlase04}},
        {"emblems", {esfGlobus, esfMaennlich, esfWeiblich, esfSchloss, esfGlocke, esfBirne, esfSignalhorn}},
        {"wheel-planet-fruit",
         {esfWagenrad, esfSaturn, esfApfel, esfAuge, esfHufeisen, esfSanduhr, esfKirschen}},
        {"hook-anchor-bomb", {esfAngelhaken, esfAnker, esfBombe}},
        {"skull-suns-cross", {esfPiratensymbol, esfSonne1, esfSonne2, esfKeltischesKreuz}},
        {"wheel-looped-square", {esfSteuerrad, esfSkandSymbol}},
        {"smiley-tree-flowers",
         {esfSmiley1, esfBaum02, esfRadioAktiv, esfBlume05, esfBlume06, esfBlume08, esfBlume11}},
        {"flourishes-01-08",
         {esfSchnoerkel01, esfSchnoerkel02, esfSchnoerkel03, esfSchnoerkel04, esfSchnoerkel05, esfSchnoerkel06,
          esfSchnoerkel07, esfSchnoerkel08}},
        {"flourishes-09-16",
         {esfSchnoerkel09, esfSchnoerkel10, esfSchnoerkel11, esfSchnoerkel12, esfSchnoerkel13, esfSchnoerkel14,
          esfSchnoerkel15, esfSchnoerkel16}},
        {"question-mark-clouds", {esfFragezeichen, esfWolkeSchnee, esfWolkeRegen, esfWolkeBlitz}},
        {"lozenges-pinwheel-oval", {esfSiebenRauten, esfTropfenStern, esfForm21}},
    };
    return sheets;
}

// Walks the table from the front and returns the address of the first row with this value. The row
// belongs to the table, so the caller must not delete it, and a value without a row gives nullptr,
// which has to be checked before use.
inline const TShapeFacts *FindShapeFacts(TGPExtShapeForm Form)
{
    for (const TShapeFacts &f : ShapeFacts())
        if (f.Form == Form)
            return &f;
    // Reached for values that have no row, which is an ordinary answer and not reported as a test
    // failure here.
    return nullptr;
}

// The shape as a shape field builds it: a fresh shape object, then its number.
inline std::unique_ptr<TGPExtPolygons> BuildShape(TGPExtShapeForm Form)
{
    // A new object for each call, owned by the caller, so nothing a test does to one shape can
    // show up in another. An outline pointer taken from it should not be used after the returned
    // pointer is gone.
    return std::make_unique<TGPExtPolygons>(Form);
}

// One outline's box of all points, controls included, as a shape's description gives it.
struct TOutlineBox
{
    // The shape is built anew for each case, even when neighbouring cases name the same value.
    TGPExtShapeForm Form;
    int Outline; // counted from 1
    // Compared for exact equality, with no tolerance, so the numbers must be written just as the
    // points of the outline hold them, as float values where those are floats.
    TBox Box;
};

// Checks the extent of single outlines by building the shape, taking the box of one outline's
// points through BoxOf and comparing the four edges. Because controls count, the box can be larger
// than the curve that is drawn. Failures do not stop the loop, so one run shows the wrong edges of
// all cases.
inline void ExpectOutlinesFillTheirBoxes(const std::vector<TOutlineBox> &Cases)
{
    for (const TOutlineBox &c : Cases) {
        // The expectations below report the same source lines for each case; this trace adds the
        // value and the outline number that tell them apart.
        SCOPED_TRACE(testing::Message() << "shape " << int(c.Form) << " outline " << c.Outline);
        // Cases count outlines from 1 and Polygon from 0, so outline 1 becomes index 0, and a case
        // must name an outline from 1 up to the shape's count. The temporary shape lives until the
        // end of this statement, so BoxOf has read the outline before the shape is destroyed, and
        // b is a value of its own.
        const TBox b = BoxOf(*BuildShape(c.Form)->Polygon(c.Outline - 1));
        EXPECT_EQ(b.X0, c.Box.X0);
        EXPECT_EQ(b.X1, c.Box.X1);
        EXPECT_EQ(b.Y0, c.Box.Y0);
        EXPECT_EQ(b.Y1, c.Box.Y1);
    }
}

// Whether the shape's even-odd fill covers the box point X, Y.
inline bool IsFilled(const TGPExtPolygons &Shape, float X, float Y)
{
    // Path and probe are scaled by the same factor, so the answer still refers to shares of the
    // box. Without the scaling the whole shape would be one unit wide, far too small for a hit
    // test meant for pixel sizes.
    constexpr float Size = 1000;
    TGPGraphicsPath path;
    // All outlines go into one path, because the holes appear only when the hit test sees them
    // together. Testing outline by outline would report the centre of a ring as filled.
    Shape.GetPath(&path, TGPRectF{0, 0, Size, Size});
    // A probe at (0.5, 0.9) is tested at (500, 900).
    return path.IsVisible(TGPPointF{X * Size, Y * Size});
}

// How many of the other outlines enclose outline I (tested at its first part's start).
inline int Depth(const TGPExtPolygons &Shape, int I)
{
    // One point stands for the whole outline. That is enough as long as outlines do not cross or
    // touch, since then either all of an outline lies within another or none of it does. The
    // outline must have at least one part.
    const TGPPointF p = Shape.Polygon(I)->Part(0)->Ps();
    int depth = 0;
    for (int j = 0; j < Shape.PolygonCount(); ++j)
        if (j != I && catalogue_grid::Inside(p, Flattened(*Shape.Polygon(j))))
            ++depth;
    return depth;
}

// Edges of two closed polygons that properly cross each other.
inline int CrossingsBetween(const std::vector<TGPPointF> &A, const std::vector<TGPPointF> &B)
{
    // Compares each edge of A with each edge of B, so the time grows with the product of the point
    // counts. An empty list has no edges and gives 0.
    int count = 0;
    for (size_t i = 0; i < A.size(); ++i) {
        // The remainder joins the last point back to the first, so the lists need not repeat their
        // first point. If one does, the extra edge has no length, its orientations come out as 0
        // and it is not counted.
        const TGPPointF &a = A[i], &b = A[(i + 1) % A.size()];
        for (size_t j = 0; j < B.size(); ++j) {
            const TGPPointF &c = B[j], &d = B[(j + 1) % B.size()];
            // Skips pairs whose bounding boxes are apart, which cannot cross; this only saves
            // time. The comparisons are strict, so boxes that just touch still go on to the exact
            // test.
            if (std::max(a.X, b.X) < std::min(c.X, d.X) || std::max(c.X, d.X) < std::min(a.X, b.X) ||
                std::max(a.Y, b.Y) < std::min(c.Y, d.Y) || std::max(c.Y, d.Y) < std::min(a.Y, b.Y))
                continue;
            // Twice the signed area of the triangle p, q, r: its sign tells on which side of the
            // line from p to q the point r lies, and 0 means on the line. For p (0,0), q (1,0), r
            // (0,1) it gives 1, and for r (0,-1) it gives -1. Working in double keeps the rounding
            // of float products from changing the sign of small areas.
            auto orient = [](const TGPPointF &p, const TGPPointF &q, const TGPPointF &r) {
                return (double(q.X) - p.X) * (double(r.Y) - p.Y) - (double(q.Y) - p.Y) * (double(r.X) - p.X);
            };
            // The first two place the ends of edge cd relative to the line ab, the last two place
            // the ends of ab relative to the line cd.
            const double d1 = orient(a, b, c), d2 = orient(a, b, d), d3 = orient(c, d, a),
                         d4 = orient(c, d, b);
            // Both pairs need strictly opposite signs. With a (0,0), b (2,2), c (0,2), d (2,0) the
            // values are 4, -4, -4, 4, so the edges cross. If d is (1,1) instead, d2 is 0 and the
            // touch is not counted; the same goes for edges that overlap on one line or meet
            // exactly at a corner.
            if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
                ++count;
        }
    }
    return count;
}

// The smallest distance between the flattened outlines A and B of a shape.
inline double Clearance(const TGPExtPolygon &A, const TGPExtPolygon &B)
{
    // Flattening turns the curves into short straight edges, so the result is the distance between
    // these polygons and is as exact as the flattening. It describes the gap between outlines that
    // do not cross; use CrossingsBetween to find out whether they do.
    const std::vector<TGPPointF> fa = Flattened(A), fb = Flattened(B);
    // A start value far above distances within the unit box. It comes back unchanged if both
    // outlines flatten to no points.
    double best = 1e9;
    for (const TGPPointF &p : fa)
        best = std::min(best, DistanceToPolygon(p, fb));
    // The second direction is needed because the nearest spot may be a corner of B facing the
    // middle of a long edge of A. From the corners of A alone the gap would then be measured too
    // large.
    for (const TGPPointF &p : fb)
        best = std::min(best, DistanceToPolygon(p, fa));
    return best;
}

// Parses an outline written as in the catalogue's descriptions: a start point, then
// "L x,y" or "C x1,y1 x2,y2 x,y" parts.
struct TWrittenPart
{
    // 'L' for a line or 'C' for a curve with two controls, taken from the first character of its
    // token.
    char Kind;
    // Two points for a line and four for a curve, in the order in which ExpectOutlineIs compares
    // them with PartPoints.
    std::vector<TGPPointF> Points; // start, controls, end
};

// Splits the text into tokens first, then reads them from left to right. The text gives each joint
// once, but each part gets its start as well: "0,0 L 1,0 C 1,1 0,1 0,0" yields a line (0,0) (1,0)
// and a curve (1,0) (1,1) (0,1) (0,0). The text must begin with a point and each part must be
// complete, since the token index is not checked against the end.
inline std::vector<TWrittenPart> ParseOutline(const std::string &Text)
{
    std::vector<std::string> tokens;
    std::string token;
    // The added space ends the last token; without it the final number would never reach the list.
    for (char c : Text + " ") {
        if (c == ' ' || c == ',') {
            // Commas and spaces count alike, and runs of them leave no empty tokens, so "0.5,
            // 0.25" reads the same as "0.5,0.25".
            if (!token.empty())
                tokens.push_back(token);
            token.clear();
        } else {
            token += c;
        }
    }
    size_t at = 0;
    // Takes the next two tokens as X and Y and moves the shared index past them, so the order of
    // the calls decides which point is which.
    auto point = [&] {
        // std::stof rounds to float, the type of the coordinates, which makes a comparison bit for
        // bit possible. It follows the C locale, so the decimal point is understood only while
        // that locale uses one.
        const float x = std::stof(tokens[at]), y = std::stof(tokens[at + 1]);
        at += 2;
        return GpPt(x, y);
    };
    std::vector<TWrittenPart> parts;
    // Must be read before the loop, because the first part has no earlier end to start from.
    TGPPointF from = point();
    while (at < tokens.size()) {
        // The index now stands on the first coordinate after the letter. Only 'C' takes three
        // points; a different letter is read like a line, with one.
        const char kind = tokens[at++][0];
        TWrittenPart part{kind, {from}};
        for (int k = 0; k < (kind == 'C' ? 3 : 1); ++k)
            part.Points.push_back(point());
        // The end of this part becomes the start of the next, so a parsed outline has no gaps.
        from = part.Points.back();
        parts.push_back(part);
    }
    return parts;
}

// The outline is the written one, part for part, every point bit for bit.
inline void ExpectOutlineIs(const TGPExtPolygon &Outline, const std::string &Text)
{
    // Since each written part begins at the written end of the one before, comparing all points
    // also proves that the parts of the outline join without a gap.
    const std::vector<TWrittenPart> parts = ParseOutline(Text);
    // Must come before the loop, which indexes the written parts by the outline's count. A failed
    // ASSERT leaves only this function; the calling test goes on.
    ASSERT_EQ(Outline.PartCount(), int(parts.size()));
    for (int i = 0; i < Outline.PartCount(); ++i) {
        const TWrittenPart &w = parts[size_t(i)];
        // A wrong kind is reported but does not stop the check; the size test below then ends it
        // when the numbers of points differ.
        EXPECT_EQ(Outline.Part(i)->PartType(), w.Kind == 'C' ? pptBezier4 : pptLine) << "part " << i;
        const std::vector<TGPPointF> got = PartPoints(*Outline.Part(i));
        // Guards the index into the written points in the loop below.
        ASSERT_EQ(got.size(), w.Points.size()) << "part " << i;
        for (size_t k = 0; k < got.size(); ++k)
            EXPECT_TRUE(SamePointBits(got[k], w.Points[k]))
                << "part " << i << " point " << k << ": " << got[k].X << "," << got[k].Y << " written "
                << w.Points[k].X << "," << w.Points[k].Y;
    }
}

// Every point of B lies within Tol of the image of its counterpart in A, parts in the same
// order (or A's run backwards from part Shift when Backwards).
inline double Deviation(const TGPExtPolygon &A, const TGPExtPolygon &B, const catalogue_grid::TMap &Map,
                        bool Backwards = false, int Shift = 0)
{
    // The result is the largest coordinate difference found, for the caller to hold against its
    // own tolerance; nothing is reported here. A mirror image that keeps the clockwise direction
    // runs through the parts of A in reverse, which is what Backwards allows for.
    const int n = A.PartCount();
    // Infinity fails a comparison with whatever finite tolerance the caller uses, so outlines of
    // different make-up need no separate check.
    if (n != B.PartCount())
        return INFINITY;
    double worst = 0;
    for (int i = 0; i < n; ++i) {
        // A remainder in C++ keeps the sign of its dividend, hence the added n. With n = 5, Shift
        // = 1 and i = 3, running backwards gives -2 % 5 = -2, then 3; running forwards gives 4.
        // Forwards there is no such correction, so Shift must not be negative. To pair the first
        // part of B with the last part of A, pass Shift = n - 1 with Backwards.
        const int j = Backwards ? ((Shift - i) % n + n) % n : (i + Shift) % n;
        // Also makes sure that both parts have the same layout of points before they are compared
        // index by index.
        if (A.Part(j)->PartType() != B.Part(i)->PartType())
            return INFINITY;
        std::vector<TGPPointF> pa = PartPoints(*A.Part(j));
        const std::vector<TGPPointF> pb = PartPoints(*B.Part(i));
        // Running a curve backwards swaps its ends and its controls: start, c1, c2, end becomes
        // end, c2, c1, start. Reversing the order of the parts alone would compare ends with
        // starts.
        if (Backwards)
            std::reverse(pa.begin(), pa.end());
        for (size_t k = 0; k < pa.size(); ++k) {
            const TGPPointF m = Map(pa[k]);
            // X and Y are judged separately, not as a distance: an offset of (0.003, 0.004) counts
            // as 0.004, not 0.005.
            worst = std::max({worst, std::fabs(double(m.X) - pb[k].X), std::fabs(double(m.Y) - pb[k].Y)});
        }
    }
    return worst;
}

// Points written as "x,y x,y ...".
inline std::vector<TGPPointF> PointList(const std::string &Text)
{
    // Each pair needs its comma, and pairs are separated by exactly one space. Unlike ParseOutline
    // this does not skip runs of spaces: an empty pair makes std::stof throw. One space at the
    // very end does no harm, and an empty text gives an empty list.
    std::vector<TGPPointF> out;
    size_t at = 0;
    while (at < Text.size()) {
        const size_t end = Text.find(' ', at);
        // The last pair has no space after it, so it takes the rest of the text.
        const std::string pair = Text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        const size_t comma = pair.find(',');
        out.push_back(GpPt(std::stof(pair.substr(0, comma)), std::stof(pair.substr(comma + 1))));
        // Needed for the last pair: npos + 1 wraps round to 0, and the loop would start again from
        // the front without end.
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return out;
}

// The outline starts at the first point and its parts end at the others, bit for bit.
inline void ExpectStartAndEnds(const TGPExtPolygon &O, const std::string &Points)
{
    // A lighter check than ExpectOutlineIs: it looks at the start of the first part and the end of
    // each part, not at kinds or controls, nor at where later parts start. For a closed outline
    // the last point in the list repeats the first.
    const std::vector<TGPPointF> points = PointList(Points);
    // Three parts need four points, the start and three ends. Stopping here on a mismatch keeps
    // the indexes below within the list; the outline needs at least one part for Part(0).
    ASSERT_EQ(int(points.size()), O.PartCount() + 1);
    EXPECT_TRUE(SamePointBits(O.Part(0)->Ps(), points[0]));
    // Point i + 1 belongs to part i because point 0 is the start. The message counts parts from 1,
    // whereas ExpectOutlineIs counts them from 0.
    for (int i = 0; i < O.PartCount(); ++i)
        EXPECT_TRUE(SamePointBits(O.Part(i)->Pe(), points[size_t(i) + 1]))
            << "part " << i + 1 << " ends at " << O.Part(i)->Pe().X << "," << O.Part(i)->Pe().Y;
}

} // namespace catalogue_shape_facts
