#pragma once

// Fixed catalogue outlines as data: a start point and the parts that follow it, the deform
// kind, the edge lists and the rule for the text rectangle. Each part starts where the one
// before it ends (or where a Move puts it); the last one ends at the start point.

#include "GdiPExtPolygon.h"
#include "GdiPExtPolygons.h"
#include "GdiPExtShapeForm.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace catalogue {

struct TPt
{
    float X;
    float Y;
};

enum class TSegForm : uint8_t { Line, StraightQuad, Quad, Cubic, Move };

// Line and StraightQuad use P[0] as the end point, Quad P[0] as control and P[1] as end,
// Cubic P[0] and P[1] as controls and P[2] as end. Move adds no part: the next part starts
// at P[0], and the path's join draws the gap.
struct TSeg
{
    TSegForm Form;
    TPt P[3];
};

constexpr TSeg L(float X, float Y) { return {TSegForm::Line, {{X, Y}, {}, {}}}; }
constexpr TSeg S(float X, float Y) { return {TSegForm::StraightQuad, {{X, Y}, {}, {}}}; }
constexpr TSeg Q(float Cx, float Cy, float X, float Y) { return {TSegForm::Quad, {{Cx, Cy}, {X, Y}, {}}}; }
constexpr TSeg C(float Ax, float Ay, float Bx, float By, float X, float Y)
{
    return {TSegForm::Cubic, {{Ax, Ay}, {Bx, By}, {X, Y}}};
}

struct TEdge
{
    static constexpr int32_t Capacity = 13;
    int8_t Count = 0;
    int8_t Index[Capacity] = {};
};

template <typename... T> constexpr TEdge E(T... Indices)
{
    static_assert(sizeof...(T) <= TEdge::Capacity);
    return TEdge{static_cast<int8_t>(sizeof...(T)), {static_cast<int8_t>(Indices)...}};
}

enum class TInnerRule : uint8_t {
    Default,   // the whole box stays
    FromEdges, // from the edge lists
    FromPoints, // R[0], R[1] top-left, R[2], R[3] bottom-right
    Literal    // R holds X, Y, Width, Height, stored as they are
};

struct TInner
{
    TInnerRule Rule = TInnerRule::Default;
    float R[4] = {};
};

constexpr TInner FromEdges() { return {TInnerRule::FromEdges, {}}; }
constexpr TInner Corners(float X1, float Y1, float X2, float Y2) { return {TInnerRule::FromPoints, {X1, Y1, X2, Y2}}; }
constexpr TInner XYWH(float X, float Y, float W, float H) { return {TInnerRule::Literal, {X, Y, W, H}}; }

struct TFixedOutline
{
    TGPExtShapeForm Form;
    TPt Start;
    std::span<const TSeg> Parts;
    TGPExtDeformKind Kind = edkNone;
    TEdge Top{};
    TEdge Right{};
    TEdge Bottom{};
    TEdge Left{};
    TInner Inner{};
};

void ApplyFixedOutline(TGPExtPolygon &Outline, const TFixedOutline &Entry);

template <const auto &Table, size_t I> void BuildTableEntry(TGPExtPolygon &Outline)
{
    ApplyFixedOutline(Outline, Table[I]);
}

template <const auto &Table, size_t... I> void RegisterTableEntries(std::index_sequence<I...>)
{
    (TGPExtPolygon::SetOutlineBuilder(Table[I].Form, &BuildTableEntry<Table, I>), ...);
}

// Registers one builder per row of a constexpr table of TFixedOutline.
template <const auto &Table> void RegisterTable()
{
    RegisterTableEntries<Table>(std::make_index_sequence<std::size(Table)>{});
}

// One outline of a shape of several outlines: a start point and the parts that follow it.
struct TOutlineParts
{
    TPt Start;
    std::span<const TSeg> Parts;
};

// A shape of several outlines, built into the shape object rather than into one outline.
// The outlines are listed in building order; each is built from its parts, gets its path at
// the shape's scale and is appended, so the last one stays current. Only the first outline
// carries a text rectangle (Default leaves the (0, 0, 0, 0) of a new outline); the others
// keep the empty one. TextAllowed is the shape's own constant, not read off the rectangle.
// No outline warps text: no deform kind, no edge lists. Filled together even-odd, an outline
// inside another is a hole.
struct TMultiOutline
{
    TGPExtShapeForm Form;
    std::span<const TOutlineParts> Outlines;
    TInner Inner{};
    bool TextAllowed = false;
};

// Appends the outlines of Entry behind those the shape already holds.
void ApplyMultiOutline(TGPExtPolygons &Shape, const TMultiOutline &Entry);

template <const auto &Table, size_t I> void BuildShapeTableEntry(TGPExtPolygons &Shape)
{
    ApplyMultiOutline(Shape, Table[I]);
}

template <const auto &Table, size_t... I> void RegisterShapeTableEntries(std::index_sequence<I...>)
{
    (TGPExtPolygons::SetShapeBuilder(Table[I].Form, &BuildShapeTableEntry<Table, I>), ...);
}

// Registers one shape builder per row of a constexpr table of TMultiOutline.
template <const auto &Table> void RegisterShapeTable()
{
    RegisterShapeTableEntries<Table>(std::make_index_sequence<std::size(Table)>{});
}

// Every theme file registers its own rows.
void RegisterBasicOutlines();
void RegisterBandOutlines();
void RegisterCurvedOutlines();
void RegisterCrossOutlines();
void RegisterTriangleOutlines();
void RegisterParametricOutlines();
void RegisterSuitHeartOutlines();
void RegisterArrowConeOutlines();
void RegisterBubbleShieldOutlines();
void RegisterButterflyEggOutlines();
void RegisterFlowerOutlines();
void RegisterSpeechBubbleOutlines();
void RegisterCrossAndSickleOutlines();
void RegisterBulbAndLensOutlines();
void RegisterArrowAndMarkOutlines();
void RegisterGlassAndPlaneOutlines();
void RegisterMoonAndLilyOutlines();
void RegisterSnowflakeOutlines();
void RegisterTwigCandleCartoucheOutlines();
void RegisterFormOutlines();
void RegisterSunGalaxyOutlines();
void RegisterFrameBadgeOutlines();
void RegisterCornerPlaqueOutlines();
void RegisterOrnatePlaqueOutlines();
void RegisterPlaneBraceOutlines();
void RegisterDecorativeStarOutlines();
void RegisterSymbolShapes();
void RegisterSmileyTreeFlowerShapes();
void RegisterEmblemShapes();
void RegisterWheelPlanetFruitShapes();
void RegisterHookAnchorBombShapes();
void RegisterSkullSunsCrossShapes();
void RegisterShipWheelLoopedSquareShapes();
void RegisterFlourishShapes01To08();
void RegisterFlourishShapes09To16();
void RegisterQuestionMarkCloudShapes();
void RegisterLozengePinwheelOvalShapes();

} // namespace catalogue
