/*
 * Supplies table rows that show tiled and shape-built patterns under varied settings. Each row
 * pairs a name with a maker, and no pattern is built until its maker is called. Tile makers go
 * through TileSample, which sets up a local tile, builds its texture and wraps it in a pattern;
 * the others hand the pattern itself to Sample. AddTileAndShapeSamples registers the shape
 * catalogue and then appends the rows to the caller's table, behind what it already holds.
 */
#pragma once

// Rows of the sample table for the tilings and the shape-built kinds; included by
// PatternKindSamples.h after its helpers.

#include "PatternRauten.h"
#include "PatternShapes.h"
#include "PatternTiles.h"
#include "PatternXmasStar.h"
#include "ShapeCatalogue1.h"

#include <mutex>

// Setup runs before CreateTexture so that the texture is made from the final settings. The pattern
// keeps a tile of its own with its own texture, so the local one may end with the call.
template <typename T> TPatternPtr TileSample(const std::function<void(T &)> &Setup)
{
    T tile;
    Setup(tile);
    tile.CreateTexture();
    return TPatternPtr(new TPatternTiles(tile));
}

inline void AddTileAndShapeSamples(std::vector<TPatternSample> &Samples)
{
    // The shapes pattern shows catalogue outlines.
    static std::once_flag catalogue;
    // The flag is static in an inline function, so the program holds just one, and filling a
    // second table does not register the catalogue again.
    std::call_once(catalogue, [] { RegisterShapeCatalogue1(); });
    const auto three = [] { return ListFill({0xFFE9967A, 0xFF6495ED, 0xFF9ACD32}); };
    const std::vector<TPatternSample> rows{
        {"Ziegel", [] { return TileSample<TPatternTileRechteck>([](auto &) {}); }},
        {"Ziegel, gedreht 30°, halb",
         [three] {
             // This inner lambda may capture by reference because TileSample calls it before
             // returning. The outer one can outlive the whole function and therefore holds its own
             // copy of three.
             return TileSample<TPatternTileRechteck>([&](TPatternTileRechteck &t) {
                 t.SetDrehung(30);
                 t.SetVersatz(ptrvHalbe);
                 t.SetKachelFuellung(three());
             });
         }},
        {"Ziegel, ohne Fugen, 3/4",
         [three] {
             return TileSample<TPatternTileRechteck>([&](TPatternTileRechteck &t) {
                 t.SetSizeF(0);
                 t.SetVersatz(ptrvDreiViertel);
                 t.SetFortlaufend(false);
                 t.SetKachelFuellung(three());
             });
         }},
        {"Rauten-Kacheln", [] { return TileSample<TPatternTileRaute>([](auto &) {}); }},
        {"Rauten-Kacheln, zufällig",
         [three] {
             return TileSample<TPatternTileRaute>([&](TPatternTileRaute &t) {
                 t.SetRautenFuellung(three());
                 // The flag belongs to the fill, so it is set after the new fill is in place;
                 // earlier it would go to the fill being replaced. With random colours the
                 // diamonds have no repeating texture and are painted directly.
                 t.RautenFuellung()->SetRandomColors(true);
                 t.SetFugenFarbe(0xFF000000);
             });
         }},
        {"Sechsecke",
         [three] {
             return TileSample<TPatternTileSechseck>([&](TPatternTileSechseck &t) {
                 t.SetFuellung(three());
                 t.SetGroesse(60);
             });
         }},
        {"Sechsecke, auf Spitze, gedreht",
         [three] {
             return TileSample<TPatternTileSechseck>([&](TPatternTileSechseck &t) {
                 t.SetFuellung(three());
                 t.SetGroesse(60);
                 t.SetAufSpitze(true);
                 t.SetDrehung(15);
             });
         }},
        {"Achtecke",
         [three] {
             return TileSample<TPatternTileAchteck>([&](TPatternTileAchteck &t) {
                 t.SetFuellungA(three());
                 t.SetGroesse(100);
             });
         }},
        {"Achtecke, gedreht",
         [three] {
             return TileSample<TPatternTileAchteck>([&](TPatternTileAchteck &t) {
                 t.SetFuellungA(three());
                 t.SetFuellungQ(ListFill({0xFF000000}));
                 t.SetGroesse(100);
                 t.SetGedreht(true);
             });
         }},
        {"Ellenbogen",
         [] {
             return TileSample<TPatternTileEllenbogen>([](TPatternTileEllenbogen &t) { t.SetLaenge(80); });
         }},
        {"Ellenbogen, gespiegelt",
         [three] {
             return TileSample<TPatternTileEllenbogen>([&](TPatternTileEllenbogen &t) {
                 t.SetLaenge(80);
                 t.SetGespiegelt(true);
                 t.SetFuellungH(three());
             });
         }},
        {"Parkett",
         [] { return TileSample<TPatternTileParkett>([](TPatternTileParkett &t) { t.SetLaenge(60); }); }},
        {"Parkett, versetzt nach unten",
         [three] {
             return TileSample<TPatternTileParkett>([&](TPatternTileParkett &t) {
                 t.SetLaenge(60);
                 // This offset turns Horizontal off, which swaps the steps across and down. With
                 // length 60 and the default joint of 2 that makes 62 across and 124 down.
                 t.SetVersatz(tpvUnten);
                 // Replaces the first of four fills; the other three keep their default colours.
                 t.SetFuellung(0, three());
                 t.SetAnordnung(tpaHHVV);
             });
         }},
        {"Formen", [] { return Sample<TPatternShapes>([](auto &) {}); }},
        {"Formen, Ellipse, BlendCenter",
         [three] {
             return Sample<TPatternShapes>([&](TPatternShapes &p) {
                 p.SetShapeForm(esfEllipse);
                 p.SetHeight(40);
                 p.SetAngle(30);
                 p.SetFill(three());
                 p.SetBlendCenter(true);
             });
         }},
        {"Rauten, Würfel",
         [] { return Sample<TPatternRauten>([](TPatternRauten &p) { p.SetGroesse(50); }); }},
        {"Rauten, Sterne",
         [three] {
             return Sample<TPatternRauten>([&](TPatternRauten &p) {
                 p.SetStars(true);
                 p.SetGroesse(40);
                 p.SetFill(three());
                 p.SetBlendCenter(true);
             });
         }},
        {"Weihnachtssterne",
         [] { return Sample<TPatternXmasStar>([](TPatternXmasStar &p) { p.Weih()->SizeMax = 80; }); }},
        {"Weihnachtssterne, zufällig",
         [] {
             return Sample<TPatternXmasStar>([](TPatternXmasStar &p) {
                 p.SetDoRepeat(false);
                 p.SetAnzahlSterne(25);
                 // All three settings objects get the same range of 15 to 45 and have their line
                 // switched on, so none is left at its defaults.
                 for (auto *info : {p.Weih(), p.Abgr(), p.Konk()}) {
                     info->SizeMin = 15;
                     info->SizeMax = 45;
                     info->Line()->SetUsed(true);
                 }
             });
         }},
    };
    Samples.insert(Samples.end(), rows.begin(), rows.end());
}
