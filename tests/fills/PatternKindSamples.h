/*
 * Builds a list of captioned pattern factories that the contact sheet and the two-thread test walk
 * through. Samples() fills the list from a literal table, two loops and two helper functions;
 * nothing is built at that point, because a pattern comes into being only when the Make of its row
 * is called. Make goes through Sample, which creates the pattern, applies the setup of that row
 * and hands over ownership. FillOfType, WebStripe and TextureSampleFile supply parts that several
 * rows share.
 */
#pragma once

// The pattern kinds in their main variants, for the contact sheet and the two-thread test.
// Later kinds add their rows to Samples().

#include "PatternCircles.h"
#include "PatternFlower.h"
#include "PatternKindTestSupport.h"
#include "PatternKonfetti.h"
#include "PatternQuadrate.h"
#include "PatternRays.h"
#include "PatternStar.h"
#include "PatternStripes.h"
#include "PatternTartan.h"
#include "PatternTexture.h"
#include "PatternThreads.h"
#include "PatternVichy.h"

#include <QDir>
#include <QString>

#include <functional>
#include <vector>

// Make returns a new pattern on each call, so a caller may draw or change its pattern without
// touching another one. It can run long after the list was built, so it must not refer to locals
// of the function that added the row.
struct TPatternSample
{
    QString Caption;
    std::function<TPatternPtr()> Make;
};

// T cannot be deduced from a lambda, so callers name the kind explicitly. Setup runs before Sample
// returns, which is why the inner lambdas may capture by reference.
template <typename T> TPatternPtr Sample(const std::function<void(T &)> &Setup)
{
    auto pattern = std::make_unique<T>();
    Setup(*pattern);
    // release() gives up the unique_ptr's ownership at the moment the TPatternPtr takes over, so
    // the pattern has one owner throughout.
    return TPatternPtr(pattern.release());
}

// The extra colour and the hatch style are set whatever the type is, so one function serves the
// whole table of fill types in Samples().
inline std::unique_ptr<TPatternFill> FillOfType(TPatternFillType Type)
{
    auto fill = std::make_unique<TPatternFill>();
    fill->SetFillType(Type);
    fill->AddColor(0xFF4682B4);
    fill->HatchInfo().SetHatchStyle(HatchStyleDiagonalCross);
    return fill;
}

// A small picture with a colour step in each direction, written once into the temporary folder.
inline QString TextureSampleFile()
{
    // A function-local static is initialised once, on the first call, and C++ makes other threads
    // wait until that is done. Later calls only return the name.
    static const QString file = [] {
        const QString name = QDir::temp().filePath(QStringLiteral("zv-pattern-texture-sample.png"));
        TGPBitmap picture(24, 16, PixelFormat32bppARGB);
        {
            // The inner block destroys the graphics object before the bitmap is saved, so no
            // drawing is pending and the picture is no longer in use by it.
            TMyGraphics g(&picture);
            g.Clear(0xFFF4A460);
            TGPSolidBrush brush(0xFF2E8B57);
            // Green covers the upper left quarter, 12 x 8 of 24 x 16, and the dot below sits in
            // the lower right one. The picture therefore has no mirror symmetry, and a flipped
            // tile can be told from an unflipped one.
            g.FillRectangle(&brush, TGPRectF{0, 0, 12, 8});
            TGPSolidBrush dot(0xFF4169E1);
            g.FillEllipse(&dot, TGPRectF{14, 9, 6, 6});
        }
        SaveBitmapByExt(name, &picture);
        return name;
    }();
    return file;
}

// The caller receives ownership and passes it on to the pattern. Size and Gap together give the
// room one stripe takes: 6 and 14 make 20.
inline std::unique_ptr<TPatternWebStripe> WebStripe(ARGB Color, float Size, float Gap)
{
    auto stripe = std::make_unique<TPatternWebStripe>(Color);
    stripe->SetSize(Size);
    stripe->SetGap(Gap);
    return stripe;
}

// The kinds that draw a tile or a block of their own, in their main variants.
inline void AddTileSamples(std::vector<TPatternSample> &samples)
{
    // The empty generic lambda fits the setup type of whichever kind is named and leaves the
    // pattern at its defaults. The other plain rows do the same.
    samples.push_back({"Fäden", [] { return Sample<TPatternThreads>([](auto &) {}); }});
    samples.push_back({"Fäden, Bezier, drei Farben", [] {
                           return Sample<TPatternThreads>([](TPatternThreads &p) {
                               p.SetBezier(true);
                               p.SetPatternSize(96);
                               p.SetLaenge(80);
                               p.SetAnzahl(120);
                               // The two added colours join the one a new pattern already has,
                               // which makes the three of the caption.
                               p.AddFarbe(0xFFB22222);
                               p.AddFarbe(0xFF1E90FF);
                               // CreateTexture comes after the setters here and in the other rows
                               // that call it. Keep it last when adding a value, so that the tile
                               // is made with all settings in place.
                               p.CreateTexture();
                           });
                       }});
    samples.push_back({"Fäden, dick, quer, Zufall", [] {
                           return Sample<TPatternThreads>([](TPatternThreads &p) {
                               p.SetPatternSize(96);
                               p.SetLaenge(60);
                               p.SetAnzahl(80);
                               p.SetDicke(3);
                               p.SetQuer(true);
                               // The random variants depend on the generator state when they are
                               // made. The two-thread test makes one original and clones it, so
                               // both threads start from the same pattern.
                               p.SetZufall(true);
                               p.SetAbweichung(20);
                               p.SetDrehung(30);
                               p.CreateTexture();
                           });
                       }});
    samples.push_back({"Vichy", [] { return Sample<TPatternVichy>([](auto &) {}); }});
    samples.push_back({"Vichy, 30°, zwei Streifen", [] {
                           return Sample<TPatternVichy>([](TPatternVichy &p) {
                               // Index 0 exists in both directions on a new pattern, so the setup
                               // changes that stripe before adding another. Horizontally the sizes
                               // and gaps add up to 20 + 10 + 6 + 14 = 50, vertically to 12 + 20 =
                               // 32, so the two directions differ visibly.
                               p.StripesH(0)->SetSize(20);
                               p.StripesH(0)->SetGap(10);
                               p.AddStripeH(WebStripe(0x80DC143C, 6, 14));
                               p.StripesV(0)->SetSize(12);
                               p.StripesV(0)->SetGap(20);
                               p.SetAngle(30);
                               p.CreateTexture();
                           });
                       }});
    samples.push_back({"Vichy, schraffiert, deckend", [] {
                           return Sample<TPatternVichy>([](TPatternVichy &p) {
                               p.SetHatchStyle(HatchStyleDiagonalCross);
                               p.SetVichyMuster(pvmKarosNurHorz);
                               // With the two switches on, one size and one gap stand for the
                               // horizontal stripes together: 16 and 16, a step of 32.
                               p.SetSameSizesH(true);
                               p.SetSameGapsH(true);
                               p.SetStripeSizeH(16);
                               p.SetStripeGapH(16);
                               p.SetOpaque(true);
                               p.CreateTexture();
                           });
                       }});
    samples.push_back({"Schotten", [] { return Sample<TPatternTartan>([](auto &) {}); }});
    samples.push_back({"Schotten, drei Bahnen, 30°", [] {
                           return Sample<TPatternTartan>([](TPatternTartan &p) {
                               auto band = std::make_unique<TPatternTartanBand>(0x90B22222);
                               band->SetSize(60);
                               band->SetOverlap(0.3f);
                               // A new band already owns a stripe at index 0. It has to be
                               // adjusted before the move below, after which band is null.
                               band->GetStripe(0)->SetSize(4);
                               p.AddBand(std::move(band));
                               p.SetAngle(30);
                               p.CreateTexture();
                           });
                       }});
    samples.push_back({"Konfetti", [] { return Sample<TPatternKonfetti>([](auto &) {}); }});
    samples.push_back({"Konfetti, Auswahl, 10 bis 30, unten", [] {
                           return Sample<TPatternKonfetti>([](TPatternKonfetti &p) {
                               // The setters only store the choices. The three calls at the end
                               // carry them over to the flakes: colours, then sizes, then
                               // positions. Without them the 300 flakes would keep what they had
                               // from the default pattern.
                               p.SetFarben(pkfAuswahl);
                               p.SetMinGroesse(10);
                               p.SetMaxGroesse(30);
                               p.SetVerteilMuster(bfVert);
                               p.SetBlaettchenMenge(300);
                               p.Faerben();
                               p.NeueGroessen();
                               p.Verteilen();
                           });
                       }});
    samples.push_back({"Quadrate", [] { return Sample<TPatternQuadrate>([](auto &) {}); }});
    samples.push_back({"Quadrate, gedreht, Zufallsfarben", [] {
                           return Sample<TPatternQuadrate>([](TPatternQuadrate &p) {
                               // Four rows by six columns make 24 squares, enough steps to see the
                               // rotation change along its horizontal course.
                               p.SetReihen(4);
                               p.SetSpalten(6);
                               p.SetFarben(pqfZufällig);
                               p.SetDrehVerlauf(bfHorz);
                               p.SetDrehung(45);
                           });
                       }});
    samples.push_back({"Quadrate, Verlauf über alle", [] {
                           return Sample<TPatternQuadrate>([](TPatternQuadrate &p) {
                               // Size 12 and gap 4 give a step of 16, small enough for many
                               // squares, so that a gradient running over the whole field can be
                               // seen. The next row has only nine squares, as its gradient repeats
                               // within each one.
                               p.SetGroesse(12);
                               p.SetZwischenraum(4);
                               p.SetFarbe2(0xFF00CED1);
                               p.SetFarbVerlauf(bfDiagTL);
                               p.SetFarben(pqfVerlaufF);
                           });
                       }});
    samples.push_back({"Quadrate, Verlauf je Quadrat, rechts", [] {
                           return Sample<TPatternQuadrate>([](TPatternQuadrate &p) {
                               p.SetReihen(3);
                               p.SetSpalten(3);
                               p.SetFarbe2(0xFFFFFF00);
                               p.SetFarbVerlauf(bfCircular);
                               p.SetFarben(pqfVerlaufQ);
                               p.SetHAlign(raFar);
                           });
                       }});
    // The picture file is asked for inside the setup, so it is written when a texture row is first
    // made and not while the list is being built.
    samples.push_back(
        {"Textur",
         [] { return Sample<TPatternTexture>([](TPatternTexture &p) { p.Load(TextureSampleFile()); }); }});
    samples.push_back({"Textur, gefärbt, gespiegelt, 20°", [] {
                           return Sample<TPatternTexture>([](TPatternTexture &p) {
                               // The picture is loaded first and the colouring, scale, mirroring
                               // and angle are set on top of it.
                               p.Load(TextureSampleFile());
                               p.SetTextFaerben(true);
                               p.SetTextHue(220);
                               p.SetTileSize(1.5f);
                               p.SetTileFlipX(true);
                               p.SetTileFlipY(true);
                               p.SetAngle(20);
                           });
                       }});
}

#include "PatternTileSamples.h"

// The include above stands below the helpers so that they are already declared when it is read.
// The order of the rows is the order of the cells on the contact sheet, five to a line, so a row
// inserted early moves the later cells.
inline std::vector<TPatternSample> Samples()
{
    // Returns a new fill on each call, since a pattern takes ownership of the fill it is given.
    // The rows capture this lambda by value because their Make outlives this function.
    const auto three = [] { return ListFill({0xFFE9967A, 0xFF6495ED, 0xFF9ACD32}); };
    std::vector<TPatternSample> samples{
        {"Blume", [] { return Sample<TPatternFlower>([](auto &) {}); }},
        {"Blume, Linien",
         [] {
             return Sample<TPatternFlower>([](TPatternFlower &p) {
                 // Set explicitly because the centre line of a new flower is unused; the default
                 // row before it therefore cannot show this line.
                 p.CenterLine()->SetUsed(true);
                 p.PentalLine()->SetUsed(true);
             });
         }},
        {"Blume, DiffColors",
         [three] {
             return Sample<TPatternFlower>([&](TPatternFlower &p) {
                 p.SetPentalFill(three());
                 p.SetDiffColors(true);
                 p.SetBlattBreite(40);
             });
         }},
        {"Blume, versetzt",
         [three] {
             return Sample<TPatternFlower>([&](TPatternFlower &p) {
                 p.SetPentalFill(three());
                 p.SetStagger(true);
                 p.SetBlaetter(5);
                 p.SetDeltaX(10);
             });
         }},
        {"Stern", [] { return Sample<TPatternStar>([](auto &) {}); }},
        {"Stern, konkav 80",
         [] {
             return Sample<TPatternStar>([](TPatternStar &p) {
                 // The sign decides the shape: a positive value draws the edges inwards, and the
                 // negative one in the next row makes them bulge.
                 p.SetConcav(80);
                 p.SetRadius(50);
             });
         }},
        {"Stern, bauchig",
         [] {
             return Sample<TPatternStar>([](TPatternStar &p) {
                 p.SetConcav(-50);
                 p.SetRadius(50);
             });
         }},
        {"Stern, InColors",
         [three] {
             return Sample<TPatternStar>([&](TPatternStar &p) {
                 p.SetFill(three());
                 p.SetInColors(true);
                 p.SetRadius(60);
             });
         }},
        {"Stern, BlendCenter",
         [three] {
             return Sample<TPatternStar>([&](TPatternStar &p) {
                 p.SetFill(three());
                 p.SetInColors(true);
                 p.SetBlendCenter(true);
                 p.SetRadius(60);
                 p.SetCorners(8);
             });
         }},
        {"Kreise", [] { return Sample<TPatternCircles>([](auto &) {}); }},
        {"Kreise, Linien",
         [] {
             return Sample<TPatternCircles>([](TPatternCircles &p) {
                 p.InnerLine()->SetUsed(true);
                 p.OuterLine()->SetUsed(true);
             });
         }},
        {"Kreise, überlappend",
         [three] {
             return Sample<TPatternCircles>([&](TPatternCircles &p) {
                 p.SetOuterFill(three());
                 p.SetDiffColors(true);
                 p.SetOuterCircles(12);
                 // The negative distance pushes the twelve outer circles together until they
                 // overlap, which shows their painting order with differing colours.
                 p.SetOuterDistance(-5);
             });
         }},
        {"Strahlen", [] { return Sample<TPatternRays>([](auto &) {}); }},
        {"Strahlen, spitz",
         [three] {
             return Sample<TPatternRays>([&](TPatternRays &p) {
                 p.SetRayFill(three());
                 p.SetRayPeaked(true);
                 p.SetRayStart(0.4f);
                 p.SetInnerSize(0.3f);
             });
         }},
        {"Strahlen, Balken",
         [three] {
             return Sample<TPatternRays>([&](TPatternRays &p) {
                 p.SetRayFill(three());
                 p.SetRayAsLine(true);
                 p.SetRays(12);
             });
         }},
        {"Strahlen, feste Länge",
         [] {
             return Sample<TPatternRays>([](TPatternRays &p) {
                 // The automatic length has to be off for the fixed end of 0.8 to show.
                 p.SetRayAutoLen(false);
                 p.SetRayEnd(0.8f);
                 p.SetCenterH(0.3f);
             });
         }},
        {"Strahlen, Ecke",
         [three] {
             return Sample<TPatternRays>([&](TPatternRays &p) {
                 p.SetRayFill(three());
                 // The values 0 and 1 put the centre into a corner, so about a quarter of the rays
                 // points into the rectangle: 10 of the 40 set below.
                 p.SetCenterH(0);
                 p.SetCenterV(1);
                 p.SetRays(40);
             });
         }},
    };
    for (float angle : {0.0f, 90.0f, 30.0f}) {
        // The angle is captured by value, as the loop variable is gone by the time Make runs. The
        // caption is formatted at once.
        samples.push_back({QStringLiteral("Streifen %1°").arg(angle), [angle] {
                               return Sample<TPatternStripes>([&](TPatternStripes &p) {
                                   p.SetAngle(angle);
                                   // A new pattern has one stripe already. It takes the first
                                   // colour, and the loop adds two more for three in all, each
                                   // added one with a step of 6 + 4 = 10.
                                   p.GetStripe(0)->SetFill(ListFill({0xFFE9967A}));
                                   for (ARGB color : {0xFF6495EDu, 0xFF9ACD32u}) {
                                       auto stripe = std::make_unique<TPatternStripe>();
                                       stripe->SetFill(ListFill({color}));
                                       stripe->SetSize(6);
                                       stripe->SetGap(4);
                                       p.AddStripe(std::move(stripe));
                                   }
                               });
                           }});
    }
    const std::pair<const char *, TPatternFillType> types[] = {
        {"pftNone", pftNone},       {"pftBlending", pftBlending},     {"pftTexture", pftTexture},
        {"pftHatched", pftHatched}, {"pftMultiColor", pftMultiColor}, {"pftRandomColors", pftRandomColors}};
    for (const auto &[name, type] : types) {
        // The init-capture copies the type into the lambda, because a structured binding cannot be
        // captured by its plain name in every language version and would not outlive the loop
        // anyway.
        samples.push_back({QStringLiteral("Blätter %1").arg(name), [type = type] {
                               return Sample<TPatternFlower>([&](TPatternFlower &p) {
                                   p.SetPentalFill(FillOfType(type));
                                   p.SetDiffColors(true);
                               });
                           }});
    }
    // The helpers append to the same list, so their rows follow the 17 + 3 + 6 = 26 built above.
    AddTileSamples(samples);
    AddTileAndShapeSamples(samples);
    return samples;
}
