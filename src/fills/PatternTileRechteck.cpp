/*
 * Lays rectangular bricks in rows, shifting the row starts by a quarter, a half or three quarters
 * of a brick. Walk keeps the running shift and a row phase, draws a row through the callback and
 * then lets ColourStep move the fill on according to that phase. The two have to change together,
 * since the phase stands for where the row began. RowStarts reuses Walk without colours, so it
 * reports the drawn geometry and leaves the fill's colour position alone.
 */
#include "PatternTiles.h"

#include "Exceptions.h"
#include "PatternKindHelpers.h"

namespace {

std::unique_ptr<TPatternFill> DefaultBrickFill()
{
    auto fill = std::make_unique<TPatternFill>(0xFFB22222);
    fill->AddColor(0xFFCD853F);
    return fill;
}

float OffsetFactor(TPatternTileRechteckVersatz Versatz)
{
    switch (Versatz) {
    case ptrvViertel:
        return 0.25f;
    case ptrvHalbe:
        return 0.5f;
    case ptrvDreiViertel:
        return 0.75f;
    default:
        return 0.0f;
    }
}

} // namespace

TPatternTileRechteck::TPatternTileRechteck()
    : TPatternTileBasic(pttRechteck), FKachelFuellung(DefaultBrickFill())
{
}

TPatternTileRechteck::TPatternTileRechteck(TReader &Reader) : TPatternTileRechteck()
{
    ReadValues(Reader);
}

TPatternTileRechteck::TPatternTileRechteck(const TPatternTileBasic &Source) : TPatternTileRechteck()
{
    // The delegated default constructor has already set a usable state, fill included, so a Source
    // of another tiling can simply return here.
    const auto *source = dynamic_cast<const TPatternTileRechteck *>(&Source);
    if (!source)
        return;
    CopyCommon(*source);
    FSizeX = source->FSizeX;
    FSizeY = source->FSizeY;
    FSizeF = source->FSizeF;
    FVersatz = source->FVersatz;
    FFortlaufend = source->FFortlaufend;
    FKachelFuellung = std::make_unique<TPatternFill>(*source->FKachelFuellung);
}

TPatternTileRechteck::~TPatternTileRechteck() = default;

void TPatternTileRechteck::SetKachelFuellung(std::unique_ptr<TPatternFill> Value)
{
    if (Value)
        FKachelFuellung = std::move(Value);
}

std::unique_ptr<TPatternTileBasic> TPatternTileRechteck::Clone() const
{
    return std::make_unique<TPatternTileRechteck>(static_cast<const TPatternTileBasic &>(*this));
}

void TPatternTileRechteck::ReadValues(TReader &Reader)
{
    FSizeX = ReadFiniteFloat(Reader);
    FSizeY = ReadFiniteFloat(Reader);
    FSizeF = ReadFiniteFloat(Reader);
    const int32_t versatz = Reader.ReadInteger();
    // Tested before the cast, because the enumeration is stored in a uint8_t and a value such as
    // 256 would wrap to 0 and pass as ptrvKein.
    if (versatz < ptrvKein || versatz > ptrvDreiViertel)
        throw EReadError(SInvalidPropertyValue());
    FVersatz = static_cast<TPatternTileRechteckVersatz>(versatz);
    FFortlaufend = Reader.ReadBoolean();
    ReadJoint(Reader);
    FKachelFuellung = std::make_unique<TPatternFill>(Reader);
}

void TPatternTileRechteck::Write(TWriter &Writer) const
{
    TPatternTileBasic::Write(Writer);
    Writer.WriteFloat(FSizeX);
    Writer.WriteFloat(FSizeY);
    Writer.WriteFloat(FSizeF);
    Writer.WriteInteger(static_cast<int32_t>(FVersatz));
    Writer.WriteBoolean(FFortlaufend);
    WriteJoint(Writer);
    FKachelFuellung->Write(Writer);
}

TPatternTileBasic::TTileCell TPatternTileRechteck::Outlines() const
{
    TTileCell cell;
    // Half the joint lies on each side of the brick. With 100 by 50 and a joint of 4 the brick
    // starts at (2, 2), the pitch is 104 by 54 and the ring's outer edge is 105 by 55.
    const TGPRectF tile{FSizeF / 2, FSizeF / 2, FSizeX, FSizeY};
    // One unit larger than the pitch, so that neighbouring rings overlap without a hairline.
    cell.Joints.push_back(RectJoint(TGPRectF{0, 0, FSizeX + FSizeF + 1, FSizeY + FSizeF + 1}, tile));
    cell.Tiles.push_back(RectTile(tile, FKachelFuellung.get()));
    return cell;
}

void TPatternTileRechteck::Steps(double &Dx, double &Dy) const
{
    const bool sized = FSizeX > 0 && FSizeY > 0;
    // Zero for a size that is not positive makes CanWalk refuse the draw; Walk's loops need
    // positive steps to end.
    Dx = sized ? static_cast<double>(FSizeX) + FSizeF : 0;
    Dy = sized ? static_cast<double>(FSizeY) + FSizeF : 0;
}

void TPatternTileRechteck::ColourStep(int32_t Row)
{
    // Row is the phase of the row just drawn, and the step prepares the next one. In the
    // continuous bond with a quarter offset the row start jumps left after phase 0 and then creeps
    // right, hence the single step of -1. With three quarters it creeps left and jumps right after
    // phase 3, hence +1. Without an offset the phase stays 0, so -1 follows each row unless
    // LineByLine is set.
    TPatternFill &fill = *FKachelFuellung;
    if (fill.LineByLine())
        fill.NextLineIdx(1);
    else if (FFortlaufend) {
        if (Row == 0 && FVersatz != ptrvDreiViertel)
            fill.NextLineIdx(-1);
        else if (Row == 3 && FVersatz == ptrvDreiViertel)
            fill.NextLineIdx(1);
        else
            fill.SameLineIdx();
    } else if (FVersatz == ptrvDreiViertel) {
        if (Row == 1 || Row == 3)
            fill.NextLineIdx(1);
        else
            fill.SameLineIdx();
    } else if (Row == 0 || (Row == 2 && FVersatz == ptrvViertel))
        fill.NextLineIdx(-1);
    else
        fill.SameLineIdx();
}

void TPatternTileRechteck::Walk(const TGPRectF &Work, bool Colours, const TCellVisit &Cell)
{
    double px = 0, py = 0;
    Steps(px, py);
    const double x0 = Work.X, x1 = Work.X + Work.Width, y1 = Work.Y + Work.Height;
    const double a = OffsetFactor(FVersatz);
    double s = 0, start = x0;
    int32_t r = 0;
    for (int64_t row = 0;; ++row) {
        const double y = Work.Y + row * py;
        if (y > y1)
            break;
        for (int64_t k = 0;; ++k) {
            const double x = start + k * px;
            if (x > x1)
                break;
            Cell(TGPPointF{static_cast<REAL>(x), static_cast<REAL>(y)});
        }
        if (Colours)
            ColourStep(r);
        ++r;
        // The phase counts 0 to 3, or 0 and 1 for the half offset, whose pattern repeats after two
        // rows.
        if (FVersatz == ptrvKein || (FVersatz == ptrvHalbe && r == 2) || r == 4)
            r = 0;
        if (FVersatz == ptrvKein) {
            start = x0;
            continue;
        }
        if (FFortlaufend) {
            // With bricks 100 wide, a quarter offset gives shifts of 0, 25, 50, 75, 0, and three
            // quarters gives 0, 75, 50, 25, 0. Otherwise the shift alternates between 0 and one
            // offset.
            s += a * FSizeX;
            if (s >= FSizeX)
                s -= FSizeX;
        } else
            s = s <= 0 ? a * FSizeX : 0;
        // A shifted row begins with a brick partly left of the area, so that no gap opens there: a
        // shift of 25 starts at x0 - 75.
        start = s <= 0 ? x0 : x0 - (FSizeX - s);
    }
}

std::vector<float> TPatternTileRechteck::RowStarts(const TGPRectF &Work)
{
    std::vector<float> starts;
    float lastY = 0;
    Walk(Work, false, [&](const TGPPointF &P) {
        // A change of y marks a new row, so the first cell of each row supplies its start.
        if (starts.empty() || P.Y != lastY)
            starts.push_back(P.X);
        lastY = P.Y;
    });
    return starts;
}
