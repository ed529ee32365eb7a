/*
 * Covers an area with interlocking rows of diamonds and joints, from a cached texture where a
 * whole repeat fits a bitmap and cell by cell otherwise. JointOffsets splits the joint width into
 * a share across and a share down, and the outlines, steps, walk and texture size are all built on
 * those same shares, so that the cells meet. CreateTexture renders through the base's PaintTiles,
 * which calls back into Steps, Outlines and Walk. Draw uses whatever brush it finds, so
 * CreateTexture has to run after a change of size, joint, rotation or fill.
 */
#include "PatternTiles.h"

#include "GdiPStuff.h"
#include "PatternKindHelpers.h"

#include <cmath>

namespace {

std::unique_ptr<TPatternFill> DefaultDiamondFill()
{
    auto fill = std::make_unique<TPatternFill>(0xFF008000);
    fill->AddColor(0xFFFFA500);
    fill->SetLineByLine(true);
    return fill;
}

} // namespace

TPatternTileRaute::TPatternTileRaute() : TPatternTileBasic(pttRaute), FRautenFuellung(DefaultDiamondFill())
{
    CreateTexture();
}

TPatternTileRaute::TPatternTileRaute(TReader &Reader) : TPatternTileBasic(pttRaute)
{
    // The fill is still null here; ReadValues has to create it before CreateTexture asks it for
    // random colours.
    ReadValues(Reader);
    CreateTexture();
}

TPatternTileRaute::TPatternTileRaute(const TPatternTileBasic &Source) : TPatternTileBasic(pttRaute)
{
    const auto *source = dynamic_cast<const TPatternTileRaute *>(&Source);
    if (source) {
        CopyCommon(*source);
        FRautenBreite = source->FRautenBreite;
        FRautenHoehe = source->FRautenHoehe;
        FFugenBreite = source->FFugenBreite;
        FRautenFuellung = std::make_unique<TPatternFill>(*source->FRautenFuellung);
    } else
        FRautenFuellung = DefaultDiamondFill();
    // Virtual calls made while the texture is painted reach this class's overrides, not those of a
    // class derived from it, because its constructor is still running.
    CreateTexture();
}

TPatternTileRaute::~TPatternTileRaute() = default;

void TPatternTileRaute::SetRautenFuellung(std::unique_ptr<TPatternFill> Value)
{
    if (Value)
        FRautenFuellung = std::move(Value);
}

std::unique_ptr<TPatternTileBasic> TPatternTileRaute::Clone() const
{
    // The cast selects the constructor taking a TPatternTileBasic. Without it the deleted implicit
    // copy constructor would be the better match and the call would not compile.
    return std::make_unique<TPatternTileRaute>(static_cast<const TPatternTileBasic &>(*this));
}

void TPatternTileRaute::ReadValues(TReader &Reader)
{
    FRautenBreite = ReadFiniteFloat(Reader);
    FRautenHoehe = ReadFiniteFloat(Reader);
    FFugenBreite = ReadFiniteFloat(Reader);
    ReadJoint(Reader);
    FRautenFuellung = std::make_unique<TPatternFill>(Reader);
}

void TPatternTileRaute::Write(TWriter &Writer) const
{
    TPatternTileBasic::Write(Writer);
    Writer.WriteFloat(FRautenBreite);
    Writer.WriteFloat(FRautenHoehe);
    Writer.WriteFloat(FFugenBreite);
    WriteJoint(Writer);
    FRautenFuellung->Write(Writer);
}

void TPatternTileRaute::JointOffsets(double &Sx, double &Sy) const
{
    // A 30 by 40 diamond with a joint of 5 has cosine 0.6 and sine 0.8, so Sx is 3 and Sy is 4.
    // The shares stand in the ratio of width to height, which keeps the outer diamond similar to
    // the inner one.
    const double t = std::atan2(static_cast<double>(FRautenHoehe), static_cast<double>(FRautenBreite));
    Sx = FFugenBreite * std::cos(t);
    Sy = FFugenBreite * std::sin(t);
}

TPatternTileBasic::TTileCell TPatternTileRaute::Outlines() const
{
    double sx = 0, sy = 0;
    JointOffsets(sx, sy);
    const auto w = static_cast<double>(FRautenBreite), h = static_cast<double>(FRautenHoehe);
    const double cx = w / 2 + sx, cy = h / 2 + sy;
    const auto pt = [](double X, double Y) { return TGPPointF{static_cast<REAL>(X), static_cast<REAL>(Y)}; };
    // For that 30 by 40 diamond the corners are (18, 4), (33, 24), (18, 44) and (3, 24), within an
    // outer diamond of 36 by 48 whose bounding box starts at the cell origin.
    const std::vector<TGPPointF> diamond{pt(cx, sy), pt(sx + w, cy), pt(cx, sy + h), pt(sx, cy)};
    const std::vector<TGPPointF> outer{pt(cx, 0), pt(2 * sx + w, cy), pt(cx, 2 * sy + h), pt(0, cy)};
    TTileCell cell;
    cell.Joints.push_back(PolygonJoint(outer, diamond));
    cell.Tiles.push_back(PolygonTile(diamond, FRautenFuellung.get()));
    return cell;
}

void TPatternTileRaute::Steps(double &Dx, double &Dy) const
{
    double sx = 0, sy = 0;
    JointOffsets(sx, sy);
    const bool sized = FRautenBreite > 0 && FRautenHoehe > 0;
    Dx = sized ? FRautenBreite + 2 * sx : 0;
    // Half the outer height, because the next row sits in the gaps of this one: 24 for an outer
    // height of 48.
    Dy = sized ? FRautenHoehe / 2.0 + sy : 0;
}

void TPatternTileRaute::Walk(const TGPRectF &Work, bool Colours, const TCellVisit &Cell)
{
    double sx = 0, sy = 0, px = 0, py = 0;
    JointOffsets(sx, sy);
    Steps(px, py);
    const double x0 = Work.X, x1 = Work.X + Work.Width, y1 = Work.Y + Work.Height;
    // Row 0 starts half an outer diamond too high, so that its lower halves fill the gaps along
    // the top edge. With an area at (0, 0) and the 36 by 48 outer diamond, the rows start at (-18,
    // -24), (0, 0), (-18, 24).
    const double top = Work.Y - FRautenHoehe / 2.0 - sy;
    for (int64_t row = 0;; ++row) {
        const double y = top + row * py;
        if (y > y1)
            break;
        const bool atX0 = row % 2 == 1;
        const double start = atX0 ? x0 : x0 - FRautenBreite / 2.0 - sx;
        for (int64_t k = 0;; ++k) {
            const double x = start + k * px;
            if (x > x1)
                break;
            Cell(TGPPointF{static_cast<REAL>(x), static_cast<REAL>(y)});
        }
        if (!Colours)
            continue;
        if (FRautenFuellung->LineByLine() || atX0)
            FRautenFuellung->NextLineIdx(-1);
        else
            FRautenFuellung->SameLineIdx();
    }
}

void TPatternTileRaute::CreateTexture()
{
    // Dropped before the early returns, so that they leave no stale brush and Draw falls back to
    // PaintTiles.
    FBrush.reset();
    FTextureWidth = FTextureHeight = 0;
    // Random colours and a turned tiling never repeat in a fixed tile: painted at every draw.
    if (FRautenFuellung->HasRandom() || Drehung() != 0)
        return;
    double sx = 0, sy = 0;
    JointOffsets(sx, sy);
    const double k = FRautenFuellung->Repeats();
    // With 3 repeats the 36 by 48 diamond takes 108 by 144 pixels. A NaN size fails the negated
    // comparison below and leaves no texture.
    const double w = std::round((FRautenBreite + 2 * sx) * k);
    const double h = std::round((FRautenHoehe + 2 * sy) * k);
    // A long colour list or large diamonds would make a bitmap too large to keep: painted directly.
    if (!(FRautenBreite > 0 && FRautenHoehe > 0 && w >= 1 && h >= 1 && w <= MaxTileTextureSide &&
          h <= MaxTileTextureSide))
        return;
    const auto width = static_cast<int32_t>(w), height = static_cast<int32_t>(h);
    TGPBitmap bitmap(width, height, PixelFormat32bppARGB);
    {
        // The inner scope ends the graphics before the brush reads the bitmap.
        TMyGraphics graphics(&bitmap);
        PaintTiles(&graphics, TGPRectF{0, 0, static_cast<REAL>(width), static_cast<REAL>(height)});
    }
    FBrush = std::make_unique<TGPTextureBrush>(&bitmap, WrapModeTile);
    FTextureWidth = width;
    FTextureHeight = height;
}

void TPatternTileRaute::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    if (FBrush)
        Graphics->FillRectangle(FBrush.get(), OutRect);
    else
        PaintTiles(Graphics, OutRect);
}
