/*
 * Lays out octagons with small squares in the gaps between them, in straight rows or, with
 * FGedreht, in rows that interlock. Outlines builds the shapes of one cell around the origin,
 * Steps gives the distances between cells and rows, and Walk calls back with the places where the
 * cell is to be put. Outlines and Steps compute the same outer octagon separately, so a change to
 * its radius or start angle has to be made in both.
 */
#include "PatternTiles.h"

#include "PatternKindHelpers.h"

#include <cmath>
#include <numbers>

TPatternTileAchteck::TPatternTileAchteck()
    : TPatternTileBasic(pttAchteck), FFuellungA(std::make_unique<TPatternFill>()),
      FFuellungQ(std::make_unique<TPatternFill>())
{
}

TPatternTileAchteck::TPatternTileAchteck(TReader &Reader) : TPatternTileAchteck()
{
    ReadValues(Reader);
}

TPatternTileAchteck::TPatternTileAchteck(const TPatternTileBasic &Source) : TPatternTileAchteck()
{
    const auto *source = dynamic_cast<const TPatternTileAchteck *>(&Source);
    if (!source)
        return;
    CopyCommon(*source);
    FGroesse = source->FGroesse;
    FGedreht = source->FGedreht;
    FFugenBreite = source->FFugenBreite;
    FFuellungA = std::make_unique<TPatternFill>(*source->FFuellungA);
    FFuellungQ = std::make_unique<TPatternFill>(*source->FFuellungQ);
}

TPatternTileAchteck::~TPatternTileAchteck() = default;

void TPatternTileAchteck::SetFuellungA(std::unique_ptr<TPatternFill> Value)
{
    // Nil is ignored, so a fill stays in place for Write and the copying constructor, which
    // dereference it unchecked.
    if (Value)
        FFuellungA = std::move(Value);
}

void TPatternTileAchteck::SetFuellungQ(std::unique_ptr<TPatternFill> Value)
{
    if (Value)
        FFuellungQ = std::move(Value);
}

std::unique_ptr<TPatternTileBasic> TPatternTileAchteck::Clone() const
{
    // The cast picks the constructor that takes the base kind and copies the fills; without it the
    // class's own copy constructor would be the closer match.
    return std::make_unique<TPatternTileAchteck>(static_cast<const TPatternTileBasic &>(*this));
}

void TPatternTileAchteck::ReadValues(TReader &Reader)
{
    FGroesse = ReadFiniteFloat(Reader);
    FGedreht = Reader.ReadBoolean();
    FFugenBreite = ReadFiniteFloat(Reader);
    ReadJoint(Reader);
    ReadFill(Reader, FFuellungA);
    ReadFill(Reader, FFuellungQ);
}

void TPatternTileAchteck::Write(TWriter &Writer) const
{
    TPatternTileBasic::Write(Writer);
    Writer.WriteFloat(FGroesse);
    Writer.WriteBoolean(FGedreht);
    Writer.WriteFloat(FFugenBreite);
    WriteJoint(Writer);
    FFuellungA->Write(Writer);
    FFuellungQ->Write(Writer);
}

double TPatternTileAchteck::SquareSide() const
{
    const auto inner = RegularPolygon(TGPPointF{0, 0}, FGroesse / 2.0 + 0.1, 22.5, 8);
    // One edge of the octagon less a sixth of the joint: FGroesse 10 without a joint gives 2 * 5.1
    // * sin 22.5 = 3.90.
    return (inner[1].X - inner[2].X) - FFugenBreite / 6.0;
}

TPatternTileBasic::TTileCell TPatternTileAchteck::Outlines() const
{
    const auto inner = RegularPolygon(TGPPointF{0, 0}, FGroesse / 2.0 + 0.1, 22.5, 8);
    const auto outer = RegularPolygon(TGPPointF{0, 0}, (FGroesse + FFugenBreite) / 2.0 + 0.1, 22.5, 8);
    // RegularPolygon takes the distance from centre to corner, so the side is divided by the root
    // of two: 3.90 gives 2.76.
    const double f = SquareSide(), h = f / std::numbers::sqrt2;
    // In the turned layout the square stands beside the octagon's left edge. Otherwise it is
    // centred on a corner of the octagon's bounding box, where four octagons meet, and stands on
    // its tip.
    const TGPPointF q = FGedreht ? TGPPointF{static_cast<REAL>(outer[3].X - (FFugenBreite / 2.0 + f) / 2), 0}
                                 : TGPPointF{outer[0].X, outer[1].Y};
    const double u0 = FGedreht ? 45 : 0;
    const auto square = RegularPolygon(q, h, u0, 4);
    const auto squareJoint = RegularPolygon(q, h + FFugenBreite / 2.0, u0, 4);
    TTileCell cell;
    cell.Joints.push_back(PolygonJoint(outer, inner));
    cell.Joints.push_back(PolygonJoint(squareJoint, square));
    cell.Tiles.push_back(PolygonTile(inner, FFuellungA.get()));
    cell.Tiles.push_back(PolygonTile(square, FFuellungQ.get()));
    return cell;
}

void TPatternTileAchteck::Steps(double &Dx, double &Dy) const
{
    Dx = Dy = 0;
    if (!(FGroesse > 0))
        return;
    const auto o = RegularPolygon(TGPPointF{0, 0}, (FGroesse + FFugenBreite) / 2.0 + 0.1, 22.5, 8);
    Dx = o[0].X - o[3].X;
    Dy = std::abs(o[1].Y - o[6].Y);
    // The cells move apart by one octagon edge to make room for the square, and the rows close up
    // by the height of a slanted edge. FGroesse 10 without a joint goes from 9.42 by 9.42 to 13.33
    // by 6.66.
    if (FGedreht) {
        Dx += o[1].X - o[2].X;
        Dy -= o[7].Y - o[6].Y;
    }
}

void TPatternTileAchteck::Walk(const TGPRectF &Work, bool Colours, const TCellVisit &Cell)
{
    double dx = 0, dy = 0;
    Steps(dx, dy);
    const double x1 = Work.X + Work.Width + dx, y1 = Work.Y + Work.Height + dy;
    // Both loops need positive steps to end. Steps gives 0 for a size that is not above 0, so such
    // a size must not reach this walk.
    for (int64_t row = 0;; ++row) {
        const double y = Work.Y + row * dy;
        if (y > y1)
            break;
        const double start = Work.X + (FGedreht && row % 2 ? dx / 2 : 0);
        for (int64_t k = 0;; ++k) {
            const double x = start + k * dx;
            if (x > x1)
                break;
            Cell(TGPPointF{static_cast<REAL>(x), static_cast<REAL>(y)});
        }
        if (!Colours)
            continue;
        for (TPatternFill *fill : Fills()) {
            if (fill->LineByLine())
                fill->NextLineIdx(1);
            else
                fill->ResetLineIdx();
        }
    }
}
