// Entries built from the alter values or by the generators: round rectangles, rectangles
// with bent sides, regular polygons, stars, gear wheels, saw blades and pointed triangles.

#include "CatalogueTable.h"

#include <algorithm>
#include <memory>

namespace catalogue {

namespace {

void AddLine(TGPExtPolygon &O, TGPPointF P1, TGPPointF P2)
{
    O.Add(std::make_unique<TGPPolyLinePart>(P1, P2, &O));
}

void AddQuad(TGPExtPolygon &O, TGPPointF P1, TGPPointF SP, TGPPointF P2)
{
    O.Add(std::make_unique<TGPPolyBezier3Part>(P1, SP, P2, &O));
}

void SetAllEdges(TGPExtPolygon &O, std::initializer_list<int32_t> Top, std::initializer_list<int32_t> Right,
                 std::initializer_list<int32_t> Bottom, std::initializer_list<int32_t> Left)
{
    O.SetDeformKind(edkBoth);
    O.SetTLParts(Top);
    O.SetRLParts(Right);
    O.SetBLParts(Bottom);
    O.SetLLParts(Left);
}

void SetHorzEdges(TGPExtPolygon &O, std::initializer_list<int32_t> Top, std::initializer_list<int32_t> Bottom)
{
    O.SetDeformKind(edkHorz);
    O.SetTLParts(Top);
    O.SetBLParts(Bottom);
}

void SetVertEdges(TGPExtPolygon &O, std::initializer_list<int32_t> Right, std::initializer_list<int32_t> Left)
{
    O.SetDeformKind(edkVert);
    O.SetRLParts(Right);
    O.SetLLParts(Left);
}

void BuildRectangle(TGPExtPolygon &O)
{
    O.BuildRectangle();
}

void BuildRoundRect(TGPExtPolygon &O)
{
    O.MakeRoundRect(false);
    SetAllEdges(O, {7, 0, 1}, {1, 2, 3}, {3, 4, 5}, {5, 6, 7});
}

void BuildRoundRect1(TGPExtPolygon &O)
{
    O.MakeRoundRect1(false);
    SetAllEdges(O, {5, 0}, {1, 2}, {2, 3}, {4, 5});
}

void BuildRoundRect2(TGPExtPolygon &O)
{
    O.MakeRoundRect2(false);
    SetAllEdges(O, {0, 1}, {1, 2}, {3, 4}, {4, 5});
}

void BuildInvRoundRect(TGPExtPolygon &O)
{
    O.MakeInvRoundRect(false);
    SetAllEdges(O, {7, 0, 1}, {1, 2, 3}, {3, 4, 5}, {5, 6, 7});
}

// The bent-side entries keep this part order: the alter-value rebuild moves the same
// points of the same parts later.
void BuildRectHKoncav(TGPExtPolygon &O)
{
    AddLine(O, GpPt(0, 0), GpPt(1, 0));
    AddQuad(O, GpPt(1, 0), GpPt(1 - O.Value2() / 2, 0.5f), GpPt(1, 1));
    AddLine(O, GpPt(1, 1), GpPt(0, 1));
    AddQuad(O, GpPt(0, 1), GpPt(O.Value4() / 2, 0.5f), GpPt(0, 0));
    SetVertEdges(O, {1}, {3});
    O.InnerRectFromEdges();
}

void BuildRectVKoncav(TGPExtPolygon &O)
{
    AddQuad(O, GpPt(0, 0), GpPt(0.5f, O.Value1() / 2), GpPt(1, 0));
    AddLine(O, GpPt(1, 0), GpPt(1, 1));
    AddQuad(O, GpPt(1, 1), GpPt(0.5f, 1 - O.Value3() / 2), GpPt(0, 1));
    AddLine(O, GpPt(0, 1), GpPt(0, 0));
    SetHorzEdges(O, {0}, {2});
    O.InnerRectFromEdges();
}

void BuildRectKoncav(TGPExtPolygon &O)
{
    AddQuad(O, GpPt(0, 0), GpPt(0.5f, O.Value1() / 2), GpPt(1, 0));
    AddQuad(O, GpPt(1, 0), GpPt(1 - O.Value2() / 2, 0.5f), GpPt(1, 1));
    AddQuad(O, GpPt(1, 1), GpPt(0.5f, 1 - O.Value3() / 2), GpPt(0, 1));
    AddQuad(O, GpPt(0, 1), GpPt(O.Value4() / 2, 0.5f), GpPt(0, 0));
    SetAllEdges(O, {0}, {1}, {2}, {3});
    O.InnerRectFromEdges();
}

void BuildRectHKonvex(TGPExtPolygon &O)
{
    const float l = O.Value4() / 2, r = 1 - O.Value2() / 2;
    AddLine(O, GpPt(l, 0), GpPt(r, 0));
    AddQuad(O, GpPt(r, 0), GpPt(1, 0.5f), GpPt(r, 1));
    AddLine(O, GpPt(r, 1), GpPt(l, 1));
    AddQuad(O, GpPt(l, 1), GpPt(0, 0.5f), GpPt(l, 0));
    SetVertEdges(O, {1}, {3});
    O.InnerRectFromEdges();
}

void BuildRectVKonvex(TGPExtPolygon &O)
{
    const float t = O.Value1() / 2, b = 1 - O.Value3() / 2;
    AddQuad(O, GpPt(0, t), GpPt(0.5f, 0), GpPt(1, t));
    AddLine(O, GpPt(1, t), GpPt(1, b));
    AddQuad(O, GpPt(1, b), GpPt(0.5f, 1), GpPt(0, b));
    AddLine(O, GpPt(0, b), GpPt(0, t));
    SetHorzEdges(O, {0}, {2});
    O.InnerRectFromEdges();
}

void BuildRectKonvex(TGPExtPolygon &O)
{
    const float l = O.Value4() / 2, t = O.Value1() / 2, r = 1 - O.Value2() / 2, b = 1 - O.Value3() / 2;
    AddQuad(O, GpPt(l, t), GpPt(0.5f, 0), GpPt(r, t));
    AddQuad(O, GpPt(r, t), GpPt(1, 0.5f), GpPt(r, b));
    AddQuad(O, GpPt(r, b), GpPt(0.5f, 1), GpPt(l, b));
    AddQuad(O, GpPt(l, b), GpPt(0, 0.5f), GpPt(l, t));
    SetAllEdges(O, {0}, {1}, {2}, {3});
    O.InnerRectFromEdges();
}

void BuildRaute(TGPExtPolygon &O)
{
    O.MakeRegularPolygon(4, 0);
    SetHorzEdges(O, {1, 2}, {3, 0});
    O.InnerRectFromParts(1, 3);
}

void BuildSechseckH(TGPExtPolygon &O)
{
    O.MakeRegularPolygon(6, 90);
    SetVertEdges(O, {2, 3}, {5, 0});
    O.InnerRectFromPoints(O.Part(1)->Ps(), O.Part(4)->Ps());
}

void BuildSechseckV(TGPExtPolygon &O)
{
    O.MakeRegularPolygon(6, 0);
    SetHorzEdges(O, {2, 3}, {5, 0});
    O.InnerRectFromPoints(O.Part(2)->Ps(), O.Part(5)->Ps());
}

void BuildAchteckR(TGPExtPolygon &O)
{
    O.MakeRegularPolygon(8, 22.5f);
    SetHorzEdges(O, {2, 3, 4}, {6, 7, 0});
    O.InnerRectFromParts(2, 6);
}

void BuildZehneck(TGPExtPolygon &O)
{
    O.MakeRegularPolygon(10, 0);
    SetHorzEdges(O, {3, 4, 5, 6}, {8, 9, 0, 1});
    O.InnerRectFromPoints(O.Part(4)->Ps(), O.Part(9)->Ps());
}

void BuildZwoelfeck(TGPExtPolygon &O)
{
    O.MakeRegularPolygon(12, 0);
    SetHorzEdges(O, {3, 4, 5, 6, 7, 8}, {9, 10, 11, 0, 1, 2});
    O.InnerRectFromParts(4, 10);
}

// Equilateral triangle; the text rectangle spans the midpoints of its three sides.
template <int Angle> void BuildSpitze(TGPExtPolygon &O)
{
    O.MakeRegularPolygon(3, Angle);
    TGPPointF m[3];
    for (int32_t i = 0; i < 3; ++i)
        PartMidPoint(*O.Part(i), m[i]);
    const float left = std::min({m[0].X, m[1].X, m[2].X}), right = std::max({m[0].X, m[1].X, m[2].X});
    const float top = std::min({m[0].Y, m[1].Y, m[2].Y}), bottom = std::max({m[0].Y, m[1].Y, m[2].Y});
    O.InnerRectFromPoints(GpPt(left, top), GpPt(right, bottom));
}

struct TToothed
{
    TGPExtShapeForm Form;
    int32_t Count;
    float Dellung;
};

constexpr TToothed Stars[] = {
    {esfStern03, 3, 0.8f},   {esfStern04, 4, 0.7f},  {esfStern05, 5, 0.7f},  {esfStern06, 6, 0.7f},
    {esfStern07, 7, 0.7f},   {esfStern08, 8, 0.7f},  {esfStern10, 10, 0.7f}, {esfStern12, 12, 0.7f},
    {esfStern20, 20, 0.4f},  {esfStern30, 30, 0.4f}, {esfStern40, 40, 0.4f}, {esfStern50, 50, 0.4f},
    {esfStern60, 60, 0.4f},
};

constexpr TToothed GearWheels[] = {
    {esfZahnrad8, 8, 0.5f},    {esfZahnrad10, 10, 0.5f},  {esfZahnrad12, 12, 0.5f}, {esfZahnrad15, 15, 0.45f},
    {esfZahnrad20, 20, 0.4f},  {esfZahnrad25, 25, 0.35f}, {esfZahnrad30, 30, 0.3f},
};

constexpr TToothed SawBlades[] = {
    {esfSaegeblatt10, 10, 0.4f},  {esfSaegeblatt15, 15, 0.475f}, {esfSaegeblatt20, 20, 0.45f},
    {esfSaegeblatt25, 25, 0.425f}, {esfSaegeblatt30, 30, 0.4f},  {esfSaegeblatt35, 35, 0.375f},
    {esfSaegeblatt40, 40, 0.35f},
};

template <const auto &Table, size_t I> void BuildStar(TGPExtPolygon &O)
{
    O.SetDellung(Table[I].Dellung);
    O.MakeStar(Table[I].Count, 0);
}

template <const auto &Table, size_t I> void BuildGearWheel(TGPExtPolygon &O)
{
    O.SetDellung(Table[I].Dellung);
    O.MakeGearWheel(Table[I].Count, 0);
}

template <const auto &Table, size_t I> void BuildSawBlade(TGPExtPolygon &O)
{
    O.SetDellung(Table[I].Dellung);
    O.MakeSawBlade(Table[I].Count, 0);
}

template <size_t... I> void RegisterStars(std::index_sequence<I...>)
{
    (TGPExtPolygon::SetOutlineBuilder(Stars[I].Form, &BuildStar<Stars, I>), ...);
}

template <size_t... I> void RegisterGearWheels(std::index_sequence<I...>)
{
    (TGPExtPolygon::SetOutlineBuilder(GearWheels[I].Form, &BuildGearWheel<GearWheels, I>), ...);
}

template <size_t... I> void RegisterSawBlades(std::index_sequence<I...>)
{
    (TGPExtPolygon::SetOutlineBuilder(SawBlades[I].Form, &BuildSawBlade<SawBlades, I>), ...);
}

struct TBuilderEntry
{
    TGPExtShapeForm Form;
    TGPExtOutlineBuilder Builder;
};

constexpr TBuilderEntry Builders[] = {
    {esfRectangle, BuildRectangle},       {esfRoundRect, BuildRoundRect},
    {esfRoundRect1, BuildRoundRect1},     {esfRoundRect2, BuildRoundRect2},
    {esfInvRoundRect, BuildInvRoundRect}, {esfRectHKoncav, BuildRectHKoncav},
    {esfRectVKoncav, BuildRectVKoncav},   {esfRectKoncav, BuildRectKoncav},
    {esfRectHKonvex, BuildRectHKonvex},   {esfRectVKonvex, BuildRectVKonvex},
    {esfRectKonvex, BuildRectKonvex},     {esfRaute, BuildRaute},
    {esfSechseckH, BuildSechseckH},       {esfSechseckV, BuildSechseckV},
    {esfAchteckR, BuildAchteckR},         {esfZehneck, BuildZehneck},
    {esfZwoelfeck, BuildZwoelfeck},       {esfSpitzeO, BuildSpitze<180>},
    {esfSpitzeR, BuildSpitze<-90>},       {esfSpitzeU, BuildSpitze<0>},
    {esfSpitzeL, BuildSpitze<90>},
};

} // namespace

void RegisterParametricOutlines()
{
    for (const TBuilderEntry &entry : Builders)
        TGPExtPolygon::SetOutlineBuilder(entry.Form, entry.Builder);
    RegisterStars(std::make_index_sequence<std::size(Stars)>{});
    RegisterGearWheels(std::make_index_sequence<std::size(GearWheels)>{});
    RegisterSawBlades(std::make_index_sequence<std::size(SawBlades)>{});
}

} // namespace catalogue
