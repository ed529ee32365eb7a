/*
 * Covers an area with regular hexagons, standing on a side or on a corner. Cell origins are the
 * hexagon centres, so outlines reach to both sides of the origin and Walk has to run past the
 * right and bottom edges. Steps measures the pitch on the same outer hexagon that Outlines uses
 * for the joint ring, which makes neighbouring rings meet.
 */
#include "PatternTiles.h"

#include "PatternKindHelpers.h"

#include <cmath>

TPatternTileSechseck::TPatternTileSechseck()
    : TPatternTileBasic(pttSechseck), FFuellung(std::make_unique<TPatternFill>())
{
}

TPatternTileSechseck::TPatternTileSechseck(TReader &Reader) : TPatternTileSechseck()
{
    ReadValues(Reader);
}

TPatternTileSechseck::TPatternTileSechseck(const TPatternTileBasic &Source) : TPatternTileSechseck()
{
    const auto *source = dynamic_cast<const TPatternTileSechseck *>(&Source);
    if (!source)
        return;
    CopyCommon(*source);
    FGroesse = source->FGroesse;
    FAufSpitze = source->FAufSpitze;
    FFugenBreite = source->FFugenBreite;
    FFuellung = std::make_unique<TPatternFill>(*source->FFuellung);
}

TPatternTileSechseck::~TPatternTileSechseck() = default;

void TPatternTileSechseck::SetFuellung(std::unique_ptr<TPatternFill> Value)
{
    if (Value)
        FFuellung = std::move(Value);
}

std::unique_ptr<TPatternTileBasic> TPatternTileSechseck::Clone() const
{
    return std::make_unique<TPatternTileSechseck>(static_cast<const TPatternTileBasic &>(*this));
}

void TPatternTileSechseck::ReadValues(TReader &Reader)
{
    FGroesse = ReadFiniteFloat(Reader);
    FAufSpitze = Reader.ReadBoolean();
    FFugenBreite = ReadFiniteFloat(Reader);
    ReadJoint(Reader);
    ReadFill(Reader, FFuellung);
}

void TPatternTileSechseck::Write(TWriter &Writer) const
{
    TPatternTileBasic::Write(Writer);
    Writer.WriteFloat(FGroesse);
    Writer.WriteBoolean(FAufSpitze);
    Writer.WriteFloat(FFugenBreite);
    WriteJoint(Writer);
    FFuellung->Write(Writer);
}

TPatternTileBasic::TTileCell TPatternTileSechseck::Outlines() const
{
    // A first corner at 90 degrees puts corners at top and bottom; at 0 degrees they lie left and
    // right.
    const double w0 = FAufSpitze ? 90 : 0;
    const auto inner = RegularPolygon(TGPPointF{0, 0}, FGroesse / 2.0, w0, 6);
    const auto outer = RegularPolygon(TGPPointF{0, 0}, (FGroesse + FFugenBreite) / 2.0, w0, 6);
    TTileCell cell;
    cell.Joints.push_back(PolygonJoint(outer, inner));
    cell.Tiles.push_back(PolygonTile(inner, FFuellung.get()));
    return cell;
}

void TPatternTileSechseck::Steps(double &Dx, double &Dy) const
{
    Dx = Dy = 0;
    if (!(FGroesse > 0))
        return;
    const auto o = RegularPolygon(TGPPointF{0, 0}, (FGroesse + FFugenBreite) / 2.0, FAufSpitze ? 90 : 0, 6);
    if (FAufSpitze) {
        // Corners 5 and 1 lie at 30 and 150 degrees, so Dx is the full width. Size 150 with joint
        // 5 gives a radius of 77.5, Dx about 134.2 and Dy 116.25. The difference in y is negative,
        // hence the absolute value.
        Dx = o[5].X - o[1].X;
        Dy = std::abs(o[3].Y - o[1].Y);
    } else {
        // One side plus one diameter, three radii in total: 232.5 for a radius of 77.5, with Dy
        // about 67.1. The gap this leaves in a row is filled by the rows above and below.
        Dx = (o[1].X - o[2].X) + (static_cast<double>(FGroesse) + FFugenBreite);
        Dy = o[1].Y - o[0].Y;
    }
}

void TPatternTileSechseck::Walk(const TGPRectF &Work, bool Colours, const TCellVisit &Cell)
{
    double dx = 0, dy = 0;
    Steps(dx, dy);
    // The extra step lets hexagons whose centres lie beyond the area still cover its right and
    // bottom edges.
    const double x1 = Work.X + Work.Width + dx, y1 = Work.Y + Work.Height + dy;
    for (int64_t row = 0;; ++row) {
        const double y = Work.Y + row * dy;
        if (y > y1)
            break;
        // Odd rows move by half a step, 116.25 for a Dx of 232.5, into the gaps of the even rows.
        const double start = Work.X + (row % 2 ? dx / 2 : 0);
        for (int64_t k = 0;; ++k) {
            const double x = start + k * dx;
            if (x > x1)
                break;
            Cell(TGPPointF{static_cast<REAL>(x), static_cast<REAL>(y)});
        }
        if (!Colours)
            continue;
        if (FFuellung->LineByLine())
            FFuellung->NextLineIdx(1);
        else if (row % 2 == 0)
            FFuellung->SameLineIdx();
        else
            FFuellung->NextLineIdx(-1);
    }
}
