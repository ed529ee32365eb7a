/*
 * Holds the drawing shared by the tilings and the pattern that owns one of them. A draw saves the
 * graphics state, rotates, checks that the walk is bounded, builds one cell's outlines and has the
 * tiling's Walk place them at each origin. With element fills the tiles are painted during the
 * walk; with a given fill they are gathered into a clip that is filled once afterwards. Load and
 * Write frame a record as a type number followed by the tiling's own values, so both sides must
 * keep the same order.
 */
#include "PatternTiles.h"

#include "FillTypes.h"
#include "GdiPStuff.h"
#include "GdiPStuffGeometry.h"
#include "GraphicsStateGuard.h"
#include "PatternKindHelpers.h"

#include <cmath>
#include <numbers>

TPatternTileBasic::~TPatternTileBasic() = default;

std::unique_ptr<TPatternTileBasic> TPatternTileBasic::Load(TReader &Reader)
{
    // The mask drops the higher bits, so 129 is read as 1 and gives a diamond tiling. The number
    // is consumed here; the constructors read what follows it.
    switch (Reader.ReadInteger() & 0x7F) {
    case pttRaute:
        return std::make_unique<TPatternTileRaute>(Reader);
    case pttSechseck:
        return std::make_unique<TPatternTileSechseck>(Reader);
    case pttAchteck:
        return std::make_unique<TPatternTileAchteck>(Reader);
    case pttEllenbogen:
        return std::make_unique<TPatternTileEllenbogen>(Reader);
    case pttParkett:
        return std::make_unique<TPatternTileParkett>(Reader);
    default:
        return std::make_unique<TPatternTileRechteck>(Reader);
    }
}

void TPatternTileBasic::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    PaintTiles(Graphics, OutRect);
}

void TPatternTileBasic::Write(TWriter &Writer) const
{
    Writer.WriteInteger(static_cast<int32_t>(FTileType));
}

void TPatternTileBasic::ReadJoint(TReader &Reader)
{
    // Stored as 64 bits because an opaque colour exceeds a signed 32-bit integer: 0xFF808080 is
    // 4286611584.
    FFugenFarbe = static_cast<ARGB>(Reader.ReadInt64());
    FDrehung = ReadFiniteFloat(Reader);
}

void TPatternTileBasic::WriteJoint(TWriter &Writer) const
{
    Writer.WriteInteger(static_cast<int64_t>(FFugenFarbe));
    Writer.WriteFloat(FDrehung);
}

void TPatternTileBasic::CopyCommon(const TPatternTileBasic &Source)
{
    // The type is left out, since each constructor fixes its own.
    FFugenFarbe = Source.FFugenFarbe;
    FDrehung = Source.FDrehung;
}

TPatternTileBasic::TTileOutline TPatternTileBasic::RectTile(const TGPRectF &Rect, TPatternFill *Fill)
{
    auto path = std::make_unique<TGPGraphicsPath>(FillModeAlternate);
    path->AddRectangle(Rect);
    return TTileOutline{std::move(path), Fill};
}

std::unique_ptr<TGPGraphicsPath> TPatternTileBasic::RectJoint(const TGPRectF &Outer, const TGPRectF &Inner)
{
    auto path = std::make_unique<TGPGraphicsPath>(FillModeAlternate);
    path->AddRectangle(Outer);
    // A point inside both rectangles is enclosed twice, and alternate mode leaves it unfilled, so
    // the joint colour does not lie beneath the tile.
    path->AddRectangle(Inner);
    return path;
}

std::unique_ptr<TGPGraphicsPath> TPatternTileBasic::PolygonJoint(const std::vector<TGPPointF> &Outer,
                                                                 const std::vector<TGPPointF> &Inner)
{
    auto path = std::make_unique<TGPGraphicsPath>(FillModeAlternate);
    path->AddPolygon(Outer);
    path->AddPolygon(Inner);
    return path;
}

TPatternTileBasic::TTileOutline TPatternTileBasic::PolygonTile(const std::vector<TGPPointF> &Points,
                                                               TPatternFill *Fill)
{
    auto path = std::make_unique<TGPGraphicsPath>(FillModeAlternate);
    path->AddPolygon(Points);
    return TTileOutline{std::move(path), Fill};
}

std::vector<TGPPointF> TPatternTileBasic::RegularPolygon(const TGPPointF &Center, double Radius,
                                                         double FirstDegrees, int Count)
{
    std::vector<TGPPointF> points;
    for (int k = 0; k < Count; ++k) {
        // Since y grows downwards, rising angles run clockwise on screen. Six corners from 0
        // degrees lie at 0, 60, 120, 180, 240 and 300.
        const double w = (FirstDegrees + k * 360.0 / Count) * std::numbers::pi / 180.0;
        points.push_back(TGPPointF{static_cast<REAL>(Center.X + Radius * std::cos(w)),
                                   static_cast<REAL>(Center.Y + Radius * std::sin(w))});
    }
    return points;
}

void TPatternTileBasic::ReadFill(TReader &Reader, std::unique_ptr<TPatternFill> &Slot)
{
    Slot = std::make_unique<TPatternFill>(Reader);
}

bool TPatternTileBasic::CanWalk(const TGPRectF &Work) const
{
    double dx = 0, dy = 0;
    Steps(dx, dy);
    // Written as a negated conjunction, so that NaN steps are refused as well. The walks advance
    // by these steps and would not end with a step of 0.
    if (!(std::isfinite(dx) && std::isfinite(dy) && dx > 0 && dy > 0) || !std::isfinite(JointWidth()))
        return false;
    if (!AllFinite({Work.X, Work.Y, Work.Width, Work.Height}))
        return false;
    // The same bound as the motif grid, so that a damaged size cannot hang a draw.
    const double cells = (Work.Width / dx + 4) * (Work.Height / dy + 4);
    return cells <= static_cast<double>(MaxMotifsPerDraw);
}

TGPRectF TPatternTileBasic::WorkArea(TMyGraphics *Graphics, const TGPRectF &OutRect) const
{
    // A rotation that is not finite is treated as none.
    if (FDrehung == 0 || !std::isfinite(FDrehung))
        return OutRect;
    const TGPPointF center{OutRect.X + OutRect.Width / 2, OutRect.Y + OutRect.Height / 2};
    TGPRectF work{};
    RotateGpRectFBoundsAt(center, OutRect, work, FDrehung * std::numbers::pi / 180.0);
    // This changes the caller's graphics, so a TGraphicsStateGuard has to be in place before the
    // call. The area grows because a turned tiling must still reach the corners: 100 by 100 at 45
    // degrees needs about 141 by 141.
    Graphics->RotateDeg(center, -FDrehung);
    return work;
}

std::unique_ptr<TGPSolidBrush> TPatternTileBasic::JointBrush() const
{
    // Null tells the painters to skip the rings, for a width that is not positive or a colour with
    // alpha 0; whatever lies beneath then shows in the joints.
    if (!(JointWidth() > 0) || (FFugenFarbe >> 24) == 0)
        return nullptr;
    return std::make_unique<TGPSolidBrush>(FFugenFarbe);
}

void TPatternTileBasic::PaintTiles(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    TGraphicsStateGuard guard(Graphics);
    const TGPRectF work = WorkArea(Graphics, OutRect);
    if (!CanWalk(work))
        return;
    // Built once and shifted to each origin. The outlines hold plain pointers to fills owned by
    // the tiling, so those fills must not be replaced during the walk.
    const TTileCell cell = Outlines();
    const auto joint = JointBrush();
    // Without the reset the colours would go on from where the previous draw left them.
    for (TPatternFill *fill : Fills())
        fill->ResetLineIdx();
    Walk(work, true, [&](const TGPPointF &P) {
        if (joint)
            for (const auto &ring : cell.Joints)
                Graphics->FillPath(joint.get(), ring.get(), P);
        for (const TTileOutline &tile : cell.Tiles)
            tile.Fill->Fill(Graphics, tile.Path.get(), true, nullptr, P);
    });
}

void TPatternTileBasic::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic)
{
    if (!FillBasic)
        return;
    // In alternate mode overlapping tiles would cut holes into each other, so a tiling's tiles
    // must not overlap.
    TGPGraphicsPath tiles(FillModeAlternate);
    {
        TGraphicsStateGuard guard(Graphics);
        const TGPRectF work = WorkArea(Graphics, OutRect);
        if (!CanWalk(work))
            return;
        const TTileCell cell = Outlines();
        const auto joint = JointBrush();
        // No colour steps are taken, because the element fills paint nothing here.
        Walk(work, false, [&](const TGPPointF &P) {
            if (joint)
                for (const auto &ring : cell.Joints)
                    Graphics->FillPath(joint.get(), ring.get(), P);
            // The tile paths are collected in unrotated coordinates; the rotation of the graphics
            // affects the joints alone.
            for (const TTileOutline &tile : cell.Tiles)
                tiles.AddPath(tile.Path.get(), P, false);
        });
    }
    // The guard above has undone the rotation, so the path is turned by the same angle about the
    // same centre to line up with the joints. FillBasic itself then runs unrotated across the
    // whole area.
    if (FDrehung != 0)
        tiles.RotateAt(-FDrehung, TGPPointF{OutRect.X + OutRect.Width / 2, OutRect.Y + OutRect.Height / 2});
    TGraphicsStateGuard guard(Graphics);
    // Intersecting keeps a clip the caller has set.
    Graphics->SetClip(&tiles, CombineModeIntersect);
    FillBasic->Fill(Graphics, OutRect, false);
}

// The tile pattern.

TPatternTiles::TPatternTiles()
    : TPatternBasic(ptTiles, false), FTile(std::make_unique<TPatternTileRechteck>())
{
}

TPatternTiles::TPatternTiles(const TPatternTileBasic &Tile)
    : TPatternBasic(ptTiles, false), FTile(Tile.Clone())
{
}

TPatternTiles::TPatternTiles(TReader &Reader) : TPatternBasic(ptTiles, false)
{
    ReadValues(Reader);
}

TPatternTiles::TPatternTiles(const TPatternBasic &Source) : TPatternTiles()
{
    // The delegated constructor has already made a rectangle tiling, so FTile is not null even
    // when Source is another kind.
    const auto *source = dynamic_cast<const TPatternTiles *>(&Source);
    if (!source)
        return;
    AssignValues(Source);
    FTile = source->FTile->Clone();
}

TPatternTiles::~TPatternTiles() = default;

void TPatternTiles::SetTile(std::unique_ptr<TPatternTileBasic> Value)
{
    // Ignoring null keeps FTile set, which Draw and Write rely on.
    if (Value)
        FTile = std::move(Value);
}

void TPatternTiles::ReadValues(TReader &Reader)
{
    // The base values come first in the record, then the tiling with its type number, as Write
    // puts them.
    TPatternBasic::ReadValues(Reader);
    FTile = TPatternTileBasic::Load(Reader);
}

void TPatternTiles::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    FTile->Draw(Graphics, OutRect);
}

void TPatternTiles::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic)
{
    FTile->Draw(Graphics, OutRect, FillBasic);
}

void TPatternTiles::Write(TWriter &Writer) const
{
    TPatternBasic::Write(Writer);
    FTile->Write(Writer);
}

void RegisterPatternTiles()
{
    // Ties ptTiles to three ways of making the pattern: with defaults, from a reader, and from
    // another pattern, where a different kind yields the default tiling.
    RegisterPatternKind(
        ptTiles, {[] { return std::make_unique<TPatternTiles>(); },
                  [](TReader &Reader) { return std::make_unique<TPatternTiles>(Reader); },
                  [](const TPatternBasic &Source) { return std::make_unique<TPatternTiles>(Source); }});
}
