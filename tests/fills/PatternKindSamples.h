#pragma once

// The pattern kinds in their main variants, for the contact sheet and the two-thread test.
// Later kinds add their rows to Samples().

#include "PatternCircles.h"
#include "PatternFlower.h"
#include "PatternKindTestSupport.h"
#include "PatternRays.h"
#include "PatternStar.h"
#include "PatternStripes.h"

#include <QString>

#include <functional>
#include <vector>

struct TPatternSample
{
    QString Caption;
    std::function<TPatternPtr()> Make;
};

template <typename T> TPatternPtr Sample(const std::function<void(T &)> &Setup)
{
    auto pattern = std::make_unique<T>();
    Setup(*pattern);
    return TPatternPtr(pattern.release());
}

inline std::unique_ptr<TPatternFill> FillOfType(TPatternFillType Type)
{
    auto fill = std::make_unique<TPatternFill>();
    fill->SetFillType(Type);
    fill->AddColor(0xFF4682B4);
    fill->HatchInfo().SetHatchStyle(HatchStyleDiagonalCross);
    return fill;
}

#include "PatternTileSamples.h"

inline std::vector<TPatternSample> Samples()
{
    const auto three = [] { return ListFill({0xFFE9967A, 0xFF6495ED, 0xFF9ACD32}); };
    std::vector<TPatternSample> samples{
        {"Blume", [] { return Sample<TPatternFlower>([](auto &) {}); }},
        {"Blume, Linien",
         [] {
             return Sample<TPatternFlower>([](TPatternFlower &p) {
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
                 p.SetRayAutoLen(false);
                 p.SetRayEnd(0.8f);
                 p.SetCenterH(0.3f);
             });
         }},
        {"Strahlen, Ecke",
         [three] {
             return Sample<TPatternRays>([&](TPatternRays &p) {
                 p.SetRayFill(three());
                 p.SetCenterH(0);
                 p.SetCenterV(1);
                 p.SetRays(40);
             });
         }},
    };
    for (float angle : {0.0f, 90.0f, 30.0f}) {
        samples.push_back({QStringLiteral("Streifen %1°").arg(angle), [angle] {
                               return Sample<TPatternStripes>([&](TPatternStripes &p) {
                                   p.SetAngle(angle);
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
        samples.push_back({QStringLiteral("Blätter %1").arg(name), [type] {
                               return Sample<TPatternFlower>([&](TPatternFlower &p) {
                                   p.SetPentalFill(FillOfType(type));
                                   p.SetDiffColors(true);
                               });
                           }});
    }
    AddTileAndShapeSamples(samples);
    return samples;
}
