/*
 * Lays parquet from cells of two lying and two standing bricks, in rows or in columns, with the
 * lines shifted by quarter cells when FVersatz asks for it. SetVersatz derives the direction,
 * FHorizontal, which Outlines, Steps and Walk all follow, so FVersatz and FHorizontal have to
 * change together. Walk goes through the lines and, when colours are wanted, tells ColourStep the
 * number of the coming line so that the colour indices keep pace with the shift.
 */
#include "PatternTiles.h"

#include "Exceptions.h"
#include "PatternKindHelpers.h"

TPatternTileParkett::TPatternTileParkett() : TPatternTileBasic(pttParkett)
{
    FFuellungen = {std::make_unique<TPatternFill>(0xFF808000), std::make_unique<TPatternFill>(0xFF808000),
                   std::make_unique<TPatternFill>(0xFFCD853F), std::make_unique<TPatternFill>(0xFFCD853F)};
}

TPatternTileParkett::TPatternTileParkett(TReader &Reader) : TPatternTileParkett()
{
    ReadValues(Reader);
}

TPatternTileParkett::TPatternTileParkett(const TPatternTileBasic &Source) : TPatternTileParkett()
{
    const auto *source = dynamic_cast<const TPatternTileParkett *>(&Source);
    if (!source)
        return;
    CopyCommon(*source);
    FLaenge = source->FLaenge;
    FFugenBreite = source->FFugenBreite;
    FAnordnung = source->FAnordnung;
    FVersatz = source->FVersatz;
    FHorizontal = source->FHorizontal;
    for (size_t i = 0; i < FFuellungen.size(); ++i)
        FFuellungen[i] = std::make_unique<TPatternFill>(*source->FFuellungen[i]);
}

TPatternTileParkett::~TPatternTileParkett() = default;

void TPatternTileParkett::SetFuellung(int Index, std::unique_ptr<TPatternFill> Value)
{
    // Nil and an index outside 0 to 3 are ignored, so the four slots stay filled for Write and
    // copying, which dereference them unchecked.
    if (Value && Index >= 0 && Index < 4)
        FFuellungen[static_cast<size_t>(Index)] = std::move(Value);
}

void TPatternTileParkett::SetVersatz(TTileParkettVersatz Value)
{
    FVersatz = Value;
    // This relies on the order of the enumeration: values before tpvUnten give rows, the others
    // columns.
    FHorizontal = Value < tpvUnten;
}

std::vector<TPatternFill *> TPatternTileParkett::Fills() const
{
    return {FFuellungen[0].get(), FFuellungen[1].get(), FFuellungen[2].get(), FFuellungen[3].get()};
}

std::unique_ptr<TPatternTileBasic> TPatternTileParkett::Clone() const
{
    return std::make_unique<TPatternTileParkett>(static_cast<const TPatternTileBasic &>(*this));
}

void TPatternTileParkett::ReadValues(TReader &Reader)
{
    FLaenge = ReadFiniteFloat(Reader);
    FFugenBreite = ReadFiniteFloat(Reader);
    // An opaque colour does not fit a signed 32 bit number: 0xFF808000 is 4286611456, above
    // 2147483647. It is therefore read and written as 64 bit.
    SetFugenFarbe(static_cast<ARGB>(Reader.ReadInt64()));
    const int32_t anordnung = Reader.ReadInteger();
    // Outlines takes anything but tpaHHVV for the other arrangement, so a stray number is turned
    // away here. The fields read before the throw keep their new values.
    if (anordnung < tpaHHVV || anordnung > tpaVVHH)
        throw EReadError(SInvalidPropertyValue());
    FAnordnung = static_cast<TTileParkettAnordnung>(anordnung);
    const int32_t versatz = Reader.ReadInteger();
    if (versatz < tpvOhne || versatz > tpvOben)
        throw EReadError(SInvalidPropertyValue());
    // Going through the setter keeps FHorizontal in line with the value read.
    SetVersatz(static_cast<TTileParkettVersatz>(versatz));
    SetDrehung(ReadFiniteFloat(Reader));
    for (auto &fill : FFuellungen)
        ReadFill(Reader, fill);
}

void TPatternTileParkett::Write(TWriter &Writer) const
{
    TPatternTileBasic::Write(Writer);
    Writer.WriteFloat(FLaenge);
    Writer.WriteFloat(FFugenBreite);
    Writer.WriteInteger(static_cast<int64_t>(FugenFarbe()));
    Writer.WriteInteger(static_cast<int32_t>(FAnordnung));
    Writer.WriteInteger(static_cast<int32_t>(FVersatz));
    Writer.WriteFloat(Drehung());
    for (const auto &fill : FFuellungen)
        fill->Write(Writer);
}

TPatternTileBasic::TTileCell TPatternTileParkett::Outlines() const
{
    const float l = FLaenge, f = FFugenBreite, a = (l - f) / 2;
    TGPRectF bricks[4];
    // With FLaenge 21 and a joint of 1 a brick is 10 wide. In rows, this arrangement puts the
    // lying pair at y 0.5 and 11.5 and the standing pair at x 22.5 and 33.5, inside a cell of 44
    // by 22.
    if (FAnordnung == tpaHHVV) {
        bricks[0] = TGPRectF{f / 2, f / 2, l, a};
        bricks[1] = TGPRectF{f / 2, 1.5f * f + a, l, a};
        bricks[2] = FHorizontal ? TGPRectF{1.5f * f + l, f / 2, a, l} : TGPRectF{f / 2, 1.5f * f + l, a, l};
        bricks[3] = FHorizontal ? TGPRectF{2.5f * f + l + a, f / 2, a, l}
                                : TGPRectF{1.5f * f + a, 1.5f * f + l, a, l};
    } else {
        bricks[0] = FHorizontal ? TGPRectF{1.5f * f + l, f / 2, l, a} : TGPRectF{f / 2, 1.5f * f + l, l, a};
        bricks[1] = FHorizontal ? TGPRectF{1.5f * f + l, 1.5f * f + a, l, a}
                                : TGPRectF{f / 2, 2.5f * f + l + a, l, a};
        bricks[2] = TGPRectF{f / 2, f / 2, a, l};
        bricks[3] = TGPRectF{1.5f * f + a, f / 2, a, l};
    }
    double dx = 0, dy = 0;
    Steps(dx, dy);
    TTileCell cell;
    // In alternate mode a brick inside the cell's rectangle becomes a hole, so the path covers
    // just the gaps. This holds as long as the bricks do not overlap one another.
    auto joint = std::make_unique<TGPGraphicsPath>(FillModeAlternate);
    joint->AddRectangle(TGPRectF{0, 0, static_cast<REAL>(dx), static_cast<REAL>(dy)});
    for (int i = 0; i < 4; ++i) {
        joint->AddRectangle(bricks[i]);
        cell.Tiles.push_back(RectTile(bricks[i], FFuellungen[static_cast<size_t>(i)].get()));
    }
    cell.Joints.push_back(std::move(joint));
    return cell;
}

void TPatternTileParkett::Steps(double &Dx, double &Dy) const
{
    const double l = FLaenge, f = FFugenBreite, a = (l - f) / 2;
    Dx = Dy = 0;
    // A joint as wide as the brick is long leaves no brick width. The steps are then 0, with which
    // the loops in Walk would not end, so such sizes have to be kept from it.
    if (!(l > 0 && a > 0))
        return;
    Dx = FHorizontal ? l + 2 * a + 3 * f : l + f;
    Dy = FHorizontal ? l + f : l + 2 * a + 3 * f;
}

void TPatternTileParkett::ColourStep(int32_t I)
{
    for (TPatternFill *fill : Fills()) {
        if (fill->LineByLine())
            fill->NextLineIdx(1);
        else if (FVersatz == tpvRechts || FVersatz == tpvUnten) {
            if (I == 1)
                fill->NextLineIdx(-1);
            else
                fill->SameLineIdx();
        } else if (FVersatz == tpvLinks || FVersatz == tpvOben) {
            // With this shift the jump comes when the cycle returns to 0: the start moves from
            // -3/4 of a cell to 0 instead of to -1, which is one cell on.
            if (I != 0)
                fill->SameLineIdx();
            else
                fill->NextLineIdx(1);
        } else
            fill->NextLineIdx(1);
    }
}

void TPatternTileParkett::Walk(const TGPRectF &Work, bool Colours, const TCellVisit &Cell)
{
    double dx = 0, dy = 0;
    Steps(dx, dy);
    // Rows of cells, or columns when stacked; each line starts a quarter cell further on.
    const double lineStep = FHorizontal ? dy : dx, cellStep = FHorizontal ? dx : dy;
    const double lineStart = FHorizontal ? Work.Y : Work.X, cellStart = FHorizontal ? Work.X : Work.Y;
    const double lineEnd = FHorizontal ? Work.Y + Work.Height + dy : Work.X + Work.Width;
    const double cellEnd = FHorizontal ? Work.X + Work.Width : Work.Y + Work.Height + dy;
    const bool towardsStart = FVersatz == tpvRechts || FVersatz == tpvUnten;
    int32_t i = 0;
    for (int64_t line = 0;; ++line) {
        const double at = lineStart + line * lineStep;
        if (at > lineEnd)
            break;
        double start = cellStart;
        // For a cell step of 44, towardsStart gives starts of 0, -33, -22 and -11, and the other
        // direction 0, -11, -22 and -33. No start lies past the edge, so no gap opens there.
        if (i != 0 && FVersatz != tpvOhne)
            start -= cellStep / 4 * (towardsStart ? 4 - i : i);
        for (int64_t k = 0;; ++k) {
            const double c = start + k * cellStep;
            if (c > cellEnd)
                break;
            Cell(FHorizontal ? TGPPointF{static_cast<REAL>(c), static_cast<REAL>(at)}
                             : TGPPointF{static_cast<REAL>(at), static_cast<REAL>(c)});
        }
        // The number moves on first, because ColourStep prepares the fills for the next line, not
        // the one just walked.
        i = (i + 1) % 4;
        if (Colours)
            ColourStep(i);
    }
}
