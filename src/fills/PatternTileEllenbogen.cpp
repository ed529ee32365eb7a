/*
 * Lays bricks in a herringbone, one lying and one standing to a cell. Outlines places the two
 * bricks, Steps gives the cell's width and the row height, and Walk starts the rows at four
 * offsets in turn and moves the colour indices of the fills along with them. A brick's width is
 * chosen so that two widths and a joint make one length; the positions, steps and offsets all rest
 * on this, so they have to change together.
 */
#include "PatternTiles.h"

#include "PatternKindHelpers.h"

TPatternTileEllenbogen::TPatternTileEllenbogen()
    : TPatternTileBasic(pttEllenbogen), FFuellungH(std::make_unique<TPatternFill>(0xFF808000)),
      FFuellungV(std::make_unique<TPatternFill>(0xFFCD853F))
{
}

// The delegated constructor makes both fills first, so ReadFill is handed existing ones.
TPatternTileEllenbogen::TPatternTileEllenbogen(TReader &Reader) : TPatternTileEllenbogen()
{
    ReadValues(Reader);
}

TPatternTileEllenbogen::TPatternTileEllenbogen(const TPatternTileBasic &Source) : TPatternTileEllenbogen()
{
    const auto *source = dynamic_cast<const TPatternTileEllenbogen *>(&Source);
    if (!source)
        return;
    CopyCommon(*source);
    FLaenge = source->FLaenge;
    FGespiegelt = source->FGespiegelt;
    FFugenBreite = source->FFugenBreite;
    FFuellungH = std::make_unique<TPatternFill>(*source->FFuellungH);
    FFuellungV = std::make_unique<TPatternFill>(*source->FFuellungV);
}

TPatternTileEllenbogen::~TPatternTileEllenbogen() = default;

void TPatternTileEllenbogen::SetFuellungH(std::unique_ptr<TPatternFill> Value)
{
    if (Value)
        FFuellungH = std::move(Value);
}

void TPatternTileEllenbogen::SetFuellungV(std::unique_ptr<TPatternFill> Value)
{
    if (Value)
        FFuellungV = std::move(Value);
}

std::unique_ptr<TPatternTileBasic> TPatternTileEllenbogen::Clone() const
{
    return std::make_unique<TPatternTileEllenbogen>(static_cast<const TPatternTileBasic &>(*this));
}

void TPatternTileEllenbogen::ReadValues(TReader &Reader)
{
    FLaenge = ReadFiniteFloat(Reader);
    FGespiegelt = Reader.ReadBoolean();
    FFugenBreite = ReadFiniteFloat(Reader);
    ReadJoint(Reader);
    ReadFill(Reader, FFuellungH);
    ReadFill(Reader, FFuellungV);
}

void TPatternTileEllenbogen::Write(TWriter &Writer) const
{
    TPatternTileBasic::Write(Writer);
    Writer.WriteFloat(FLaenge);
    Writer.WriteBoolean(FGespiegelt);
    Writer.WriteFloat(FFugenBreite);
    WriteJoint(Writer);
    FFuellungH->Write(Writer);
    FFuellungV->Write(Writer);
}

TPatternTileBasic::TTileCell TPatternTileEllenbogen::Outlines() const
{
    const float l = FLaenge, f = FFugenBreite, a = (l - f) / 2;
    TGPRectF lying{f / 2, f / 2, l, a}, lyingJoint{0, 0, l + f, a + f};
    // With FLaenge 21 and a joint of 1 a brick is 10 wide. The lying frame then covers 22 by 11
    // from the origin, and the standing one begins at x 22 and runs from y -11 to 11, so a cell
    // reaches up into the row above.
    TGPRectF standing{l + 1.5f * f, -l / 2, a, l}, standingJoint{l + f, -f / 2 - l / 2, a + f, l + f};
    if (FGespiegelt) {
        lying = TGPRectF{a + 1.5f * f, f / 2, l, a};
        lyingJoint = TGPRectF{a + f, 0, l + f + 1, a + f};
        standing = TGPRectF{f / 2, -l / 2, a, l};
        standingJoint = TGPRectF{0, -f / 2 - l / 2, a + f, l + f};
    }
    TTileCell cell;
    cell.Joints.push_back(RectJoint(lyingJoint, lying));
    cell.Joints.push_back(RectJoint(standingJoint, standing));
    cell.Tiles.push_back(RectTile(lying, FFuellungH.get()));
    cell.Tiles.push_back(RectTile(standing, FFuellungV.get()));
    return cell;
}

void TPatternTileEllenbogen::Steps(double &Dx, double &Dy) const
{
    // A brick two of which and a joint are as wide as one is long.
    const double a = (static_cast<double>(FLaenge) - FFugenBreite) / 2;
    const bool sized = FLaenge > 0 && a > 0;
    // For length 21 and joint 1 this is 20 + 21 + 3 = 44, and the row step is 11, a quarter of it.
    Dx = sized ? 2 * a + FLaenge + 3.0 * FFugenBreite : 0;
    Dy = sized ? a + FFugenBreite : 0;
}

void TPatternTileEllenbogen::Walk(const TGPRectF &Work, bool Colours, const TCellVisit &Cell)
{
    double dx = 0, dy = 0;
    Steps(dx, dy);
    const double l = FLaenge, f = FFugenBreite, a = (l - f) / 2;
    // In the same example the offsets are 0, 11, -22 and -11. A row lies 11 to the right of the
    // one before; the last two have a whole cell of 44 taken off so that they start left of the
    // area.
    const double normal[4] = {0, a + f, -l - f, -l / 2 - f / 2};
    // Mirrored, the rows move the other way: 0, -11, -22, -33.
    const double mirrored[4] = {0, -a - f, -a - l / 2 - 1.5 * f, -a - l - 2 * f};
    // The extra row is needed because the standing brick reaches up from its cell's origin.
    const double x1 = Work.X + Work.Width, y1 = Work.Y + Work.Height + dy;
    int32_t i = 0;
    for (int64_t row = 0;; ++row) {
        const double y = Work.Y + row * dy;
        if (y > y1)
            break;
        const double start = Work.X + (FGespiegelt ? mirrored[i] : normal[i]);
        for (int64_t k = 0;; ++k) {
            const double x = start + k * dx;
            if (x > x1)
                break;
            Cell(TGPPointF{static_cast<REAL>(x), static_cast<REAL>(y)});
        }
        i = (i + 1) % 4;
        if (!Colours)
            continue;
        for (TPatternFill *fill : Fills()) {
            // Here i already belongs to the next row. Unmirrored, the start goes from 11 to -22 at
            // i == 2 instead of on to 22, one cell back, hence -1. Mirrored, it goes from -33 to 0
            // at i == 0 instead of to -44, one cell on, hence 1.
            if (FGespiegelt) {
                if (fill->LineByLine() || i == 0)
                    fill->NextLineIdx(1);
                else
                    fill->SameLineIdx();
            } else if (fill->LineByLine())
                fill->NextLineIdx(1);
            else if (i == 2)
                fill->NextLineIdx(-1);
            else
                fill->SameLineIdx();
        }
    }
}
