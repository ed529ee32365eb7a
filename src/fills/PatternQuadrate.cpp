/*
 * Draws a block of squares in rows and columns, each with its own colours, blend and rotation. The
 * settings do not act at drawing time: Faerben turns the colour settings into colours stored in
 * the squares, and Drehen does the same for their angles. Setters for colours and rotation run the
 * matching one, while changing the rows or columns runs both. Blends across the whole block are
 * painted into a temporary bitmap and sampled once per square. Reading restores the stored squares
 * without running either step, so random results survive saving and loading.
 */
#include "PatternQuadrate.h"

#include "GdiPStuff.h"
#include "GraphicsStateGuard.h"
#include "PatternKindHelpers.h"
#include "PatternRandom.h"

#include <algorithm>
#include <cmath>

namespace {

// Two colours, a blend style and a rotation.
constexpr int64_t MinSquareBytes = 2 + 2 + 2 + 11;
// The square count of an empty row.
constexpr int64_t MinRowBytes = 2;
// Gradients are sampled from bitmaps no larger than this a side; the sample points are scaled alike.
constexpr double MaxSampleSide = 4096;

// Under the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
// 4.
double Rnd(double Value)
{
    return std::nearbyint(Value);
}

// A blend painted into a bitmap and read at points of the unscaled area.
class TBlendSample
{
public:
    // Leaves the sample without a bitmap when the area is not finite, is smaller than 1 either way
    // or the bitmap cannot be made. Callers must ask Valid before reading a pixel.
    TBlendSample(double Width, double Height, ARGB Color1, ARGB Color2, TBlendFillType Fill)
    {
        if (!std::isfinite(Width) || !std::isfinite(Height) || Width < 1 || Height < 1)
            return;
        // One factor serves both sides, so the proportions stay: an area of 8192 by 1000 gets the
        // factor 0.5 and a bitmap of 4096 by 500. Smaller areas are not enlarged.
        FScale = std::min(1.0, MaxSampleSide / std::max(Width, Height));
        // A long, thin area could round to 0 pixels after scaling, so each side keeps at least
        // one.
        const auto w = static_cast<INT>(std::max(1.0, Rnd(Width * FScale)));
        const auto h = static_cast<INT>(std::max(1.0, Rnd(Height * FScale)));
        FBitmap = std::make_unique<TGPBitmap>(w, h, PixelFormat32bppARGB);
        if (FBitmap->GetLastStatus() != Ok) {
            FBitmap.reset();
            return;
        }
        TMyGraphics graphics(FBitmap.get());
        GpBlendFillRect(&graphics, TGPRectF{0, 0, static_cast<REAL>(w), static_cast<REAL>(h)}, Color1, Color2,
                        Fill, false, 0.75f, 0.75f);
    }

    bool Valid() const { return FBitmap != nullptr; }

    // The pixel at the rounded point, kept inside the bitmap.
    ARGB Pixel(double X, double Y) const
    {
        // X and Y are given in the unscaled area. Clamping matters at the far edge: in an unscaled
        // width of 100, X = 100 reads column 99, the last one.
        const auto w = static_cast<double>(FBitmap->GetWidth());
        const auto h = static_cast<double>(FBitmap->GetHeight());
        const double x = std::clamp(Rnd(X * FScale), 0.0, w - 1);
        const double y = std::clamp(Rnd(Y * FScale), 0.0, h - 1);
        ARGB color = 0;
        FBitmap->GetPixel(static_cast<INT>(x), static_cast<INT>(y), color);
        return color;
    }

private:
    std::unique_ptr<TGPBitmap> FBitmap;
    // Kept for Pixel, which must shrink its points by the same factor as the bitmap.
    double FScale = 1.0;
};

} // namespace

// Snaps brightness near either end to the full value, so that an almost black or almost white
// sample counts as no turn or the whole turn. 4 becomes 0 and 251 becomes 255, while 5 and 250
// stay.
int32_t QuadratRotationBrightness(int32_t Value)
{
    if (Value < 5)
        return 0;
    if (Value > 250)
        return 255;
    return Value;
}

// ---- TPatternQuadratInfo ----

TPatternQuadratInfo::TPatternQuadratInfo(ARGB Farbe1, ARGB Farbe2, TBlendFillType Verlauf)
    : FColor1(Farbe1), FColor2(Farbe2), FVerlauf(Verlauf)
{
}

// The field order must match Write, and the four fields are what MinSquareBytes counts.
TPatternQuadratInfo::TPatternQuadratInfo(TReader &Reader)
{
    FColor1 = ReadColor(Reader);
    FColor2 = ReadColor(Reader);
    FVerlauf = Reader.ReadOrdinal<TBlendFillType>(BlendFillTypeCount);
    FDrehung = ReadFiniteFloat(Reader);
}

// The second colour is left as it was; with bfColor1 the first one fills the square.
void TPatternQuadratInfo::SetEinfarbig(ARGB Farbe)
{
    FColor1 = Farbe;
    FVerlauf = bfColor1;
}

void TPatternQuadratInfo::SetVerlauf(ARGB Farbe1, ARGB Farbe2, TBlendFillType Verlauf)
{
    FColor1 = Farbe1;
    FColor2 = Farbe2;
    FVerlauf = Verlauf;
}

// X and Y are the centre of the square. HalfSize is expected to be half of Size; the caller passes
// both so that it is worked out once for all squares.
void TPatternQuadratInfo::Draw(TGPGraphics *Graphics, float X, float Y, float HalfSize, float Size) const
{
    // An unturned square needs no transform, so saving and restoring the graphics state is spared.
    if (FDrehung == 0) {
        GpBlendFillRect(Graphics, TGPRectF{X - HalfSize, Y - HalfSize, Size, Size}, FColor1, FColor2,
                        FVerlauf, false, 0.75f, 0.75f);
        return;
    }
    // Restores the transform when the method ends, so one square's rotation does not carry over to
    // the next.
    TGraphicsStateGuard guard(Graphics);
    // Moving the origin to the centre before rotating makes the square turn about its own middle;
    // it is then drawn around (0, 0).
    Graphics->TranslateTransform(X, Y);
    Graphics->RotateTransform(FDrehung);
    GpBlendFillRect(Graphics, TGPRectF{-HalfSize, -HalfSize, Size, Size}, FColor1, FColor2, FVerlauf, false,
                    0.75f, 0.75f);
}

void TPatternQuadratInfo::Write(TWriter &Writer) const
{
    WriteColor(Writer, FColor1);
    WriteColor(Writer, FColor2);
    Writer.WriteInteger(static_cast<int32_t>(FVerlauf));
    Writer.WriteFloat(FDrehung);
}

// ---- TPatternQuadrateReihe ----

TPatternQuadrateReihe::TPatternQuadrateReihe(int32_t Spalten, ARGB Farbe1, ARGB Farbe2,
                                             TBlendFillType Verlauf)
{
    for (int32_t i = 0; i < Spalten; ++i)
        FQuadrate.push_back(std::make_unique<TPatternQuadratInfo>(Farbe1, Farbe2, Verlauf));
}

// Copies each square, so that changing one row leaves the other alone.
TPatternQuadrateReihe::TPatternQuadrateReihe(const TPatternQuadrateReihe &Source)
{
    for (const auto &square : Source.FQuadrate)
        FQuadrate.push_back(std::make_unique<TPatternQuadratInfo>(*square));
}

TPatternQuadrateReihe::TPatternQuadrateReihe(TReader &Reader)
{
    const int32_t count = Reader.ReadInteger();
    // Refuses a count that cannot fit the record before any square is made.
    Reader.CheckCount(count, MinSquareBytes);
    for (int32_t i = 0; i < count; ++i)
        FQuadrate.push_back(std::make_unique<TPatternQuadratInfo>(Reader));
}

TPatternQuadrateReihe::~TPatternQuadrateReihe() = default;

// Removes or adds squares at the right end. New ones are plain white until the caller colours
// them, as SetSpalten does through Faerben.
void TPatternQuadrateReihe::ChangeSpalten(int32_t Spalten)
{
    const auto count = static_cast<size_t>(std::max(Spalten, 0));
    if (count < FQuadrate.size())
        FQuadrate.resize(count);
    while (FQuadrate.size() < count)
        FQuadrate.push_back(std::make_unique<TPatternQuadratInfo>(0xFFFFFFFF, 0xFF000000, bfColor1));
}

// Gives a pointer the row still owns, or null outside it. Removing the square or the row makes
// that pointer invalid.
TPatternQuadratInfo *TPatternQuadrateReihe::GetItem(int32_t Index) const
{
    return Index >= 0 && Index < Count() ? FQuadrate[static_cast<size_t>(Index)].get() : nullptr;
}

// An index outside the row is ignored.
void TPatternQuadrateReihe::SetItem(int32_t Index, const TPatternQuadratInfo &Value)
{
    if (TPatternQuadratInfo *square = GetItem(Index))
        *square = Value;
}

void TPatternQuadrateReihe::Write(TWriter &Writer) const
{
    Writer.WriteInteger(Count());
    for (const auto &square : FQuadrate)
        square->Write(Writer);
}

// ---- TPatternQuadrate ----

TPatternQuadrate::TPatternQuadrate() : TPatternBasic(ptQuadrate, false)
{
    for (int32_t r = 0; r < FReihen; ++r)
        FQuadrate.push_back(std::make_unique<TPatternQuadrateReihe>(FSpalten, FFarbe1, FFarbe2, bfColor1));
}

TPatternQuadrate::TPatternQuadrate(TReader &Reader) : TPatternBasic(ptQuadrate, false)
{
    ReadValues(Reader);
}

// Starts from the default constructor, so a source of another kind simply leaves the defaults. For
// the same kind the default rows are cleared before the source's rows are copied in.
TPatternQuadrate::TPatternQuadrate(const TPatternBasic &Source) : TPatternQuadrate()
{
    const auto *source = dynamic_cast<const TPatternQuadrate *>(&Source);
    if (!source)
        return;
    AssignValues(Source);
    FQuadrate.clear();
    for (const auto &row : source->FQuadrate)
        FQuadrate.push_back(std::make_unique<TPatternQuadrateReihe>(*row));
    FReihen = source->FReihen;
    FSpalten = source->FSpalten;
    FGroesse = source->FGroesse;
    FZwischenraum = source->FZwischenraum;
    FDrehung = source->FDrehung;
    FDrehVerlauf = source->FDrehVerlauf;
    FDrehInverse = source->FDrehInverse;
    FDrehZufall = source->FDrehZufall;
    FFarben = source->FFarben;
    FFarbVerlauf = source->FFarbVerlauf;
    FFarbe1 = source->FFarbe1;
    FFarbe2 = source->FFarbe2;
    FFarbenListe = source->FFarbenListe;
    FFarbenZufall = source->FFarbenZufall;
    FFarbenGrau = source->FFarbenGrau;
    FHAbstand = source->FHAbstand;
    FVAbstand = source->FVAbstand;
    FHAlign = source->FHAlign;
    FVAlign = source->FVAlign;
}

TPatternQuadrate::~TPatternQuadrate() = default;

TPatternQuadratInfo *TPatternQuadrate::GetQuadrat(int32_t Col, int32_t Row) const
{
    return Row >= 0 && Row < RowCount() ? FQuadrate[static_cast<size_t>(Row)]->GetItem(Col) : nullptr;
}

void TPatternQuadrate::SetQuadrat(int32_t Col, int32_t Row, const TPatternQuadratInfo &Value)
{
    if (Row >= 0 && Row < RowCount())
        FQuadrate[static_cast<size_t>(Row)]->SetItem(Col, Value);
}

// A damaged record may store other rows than Reihen × Spalten: only squares that exist in
// both are visited, rows first.
template <typename F> void TPatternQuadrate::ForEachSquare(F Visit) const
{
    // FReihen and FSpalten come from the record separately from the rows themselves. With 5 rows
    // stored and FReihen at 3, three are visited; with the numbers the other way round, also
    // three. This also keeps GetItem from returning null below.
    const int32_t rows = std::min(FReihen, RowCount());
    for (int32_t r = 0; r < rows; ++r) {
        const TPatternQuadrateReihe &row = *FQuadrate[static_cast<size_t>(r)];
        const int32_t columns = std::min(FSpalten, row.Count());
        for (int32_t c = 0; c < columns; ++c)
            Visit(*row.GetItem(c), c, r);
    }
}

// Gaps lie only between squares: 3 columns of size 20 with a gap of 5 take 60 + 10 = 70. With no
// columns the result is minus one gap.
float TPatternQuadrate::BlockWidth() const
{
    return FSpalten * FGroesse + (FSpalten - 1) * FZwischenraum;
}

float TPatternQuadrate::BlockHeight() const
{
    return FReihen * FGroesse + (FReihen - 1) * FZwischenraum;
}

// Rows are removed or added at the bottom. As Faerben and Drehen go over the whole block, random
// colours and angles are drawn afresh for the old squares too.
void TPatternQuadrate::SetReihen(int32_t Value)
{
    const int32_t count = std::max(Value, 0);
    if (count < RowCount())
        FQuadrate.resize(static_cast<size_t>(count));
    while (RowCount() < count)
        FQuadrate.push_back(std::make_unique<TPatternQuadrateReihe>(FSpalten, FFarbe1, FFarbe2, bfColor1));
    // Has to be set before the two calls below, because ForEachSquare takes its limit from it.
    FReihen = count;
    Faerben();
    Drehen();
}

// Every row is brought to the same length, and the new count is stored before colouring and
// turning, which visit only that many columns.
void TPatternQuadrate::SetSpalten(int32_t Value)
{
    const int32_t count = std::max(Value, 0);
    for (auto &row : FQuadrate)
        row->ChangeSpalten(count);
    FSpalten = count;
    Faerben();
    Drehen();
}

// Makes a setter that stores the value first and then runs Then, which reads the stored field. An
// equal value returns early, so setting it again does not reshuffle random colours or angles.
#define ZV_QUADRATE_SETTER(Name, Type, Then)                                                                 \
    void TPatternQuadrate::Set##Name(Type Value)                                                             \
    {                                                                                                        \
        if (F##Name == Value)                                                                                \
            return;                                                                                          \
        F##Name = Value;                                                                                     \
        Then();                                                                                              \
    }

// The first four settings concern the angles and run Drehen; the others concern the colours and
// run Faerben.
ZV_QUADRATE_SETTER(Drehung, float, Drehen)
ZV_QUADRATE_SETTER(DrehVerlauf, TBlendFillType, Drehen)
ZV_QUADRATE_SETTER(DrehInverse, bool, Drehen)
ZV_QUADRATE_SETTER(DrehZufall, bool, Drehen)
ZV_QUADRATE_SETTER(Farben, TPatternQuadrateFarben, Faerben)
ZV_QUADRATE_SETTER(FarbVerlauf, TBlendFillType, Faerben)
ZV_QUADRATE_SETTER(Farbe1, ARGB, Faerben)
ZV_QUADRATE_SETTER(Farbe2, ARGB, Faerben)
ZV_QUADRATE_SETTER(FarbenZufall, TRandomColorRange, Faerben)
ZV_QUADRATE_SETTER(FarbenGrau, bool, Faerben)

#undef ZV_QUADRATE_SETTER

void TPatternQuadrate::FarbeAdd(ARGB Color)
{
    // The list operations recolour at once, and in the pqfAuswahl mode each square then draws a
    // new random entry.
    GpColorsAdd(FFarbenListe, Color);
    Faerben();
}

void TPatternQuadrate::FarbeInsert(ARGB Color, int32_t Index)
{
    GpColorsInsert(FFarbenListe, Color, Index);
    Faerben();
}

void TPatternQuadrate::FarbeDelete(int32_t Index)
{
    GpColorsDelete(FFarbenListe, Index);
    Faerben();
}

void TPatternQuadrate::FarbeMove(int32_t FromIndex, int32_t ToIndex)
{
    GpColorsMove(FFarbenListe, FromIndex, ToIndex);
    Faerben();
}

void TPatternQuadrate::FarbenAnzahl(int32_t Anzahl)
{
    // Added entries are 0, fully transparent black; a negative count empties the list.
    FFarbenListe.resize(static_cast<size_t>(std::max(Anzahl, 0)), 0);
    Faerben();
}

// Writes the colours the settings ask for into each square, replacing those set singly through
// SetQuadrat. Angles are not touched.
void TPatternQuadrate::Faerben()
{
    const double step = static_cast<double>(FGroesse) + FZwischenraum;
    std::unique_ptr<TBlendSample> block;
    // Only this mode needs the bitmap. It spans the whole block, and the other modes leave the
    // pointer null.
    if (FFarben == pqfVerlaufF)
        block = std::make_unique<TBlendSample>(Rnd(BlockWidth()), Rnd(BlockHeight()), FFarbe1, FFarbe2,
                                               FFarbVerlauf);
    ForEachSquare([&](TPatternQuadratInfo &square, int32_t c, int32_t r) {
        switch (FFarben) {
        case pqfAuswahl:
            // An empty list leaves the first colour.
            square.SetEinfarbig(FFarbenListe.empty() ? FFarbe1
                                                     : FFarbenListe[static_cast<size_t>(PatternRandom(
                                                           static_cast<int32_t>(FFarbenListe.size())))]);
            break;
        case pqfZufällig:
            square.SetEinfarbig(GpColorFromTColor(RandomColor(FFarbenZufall, FFarbenGrau)));
            break;
        case pqfVerlaufQ:
            // Here each square shows the complete blend by itself, whereas pqfVerlaufF gives it
            // one plain colour out of a blend across the block.
            square.SetVerlauf(FFarbe1, FFarbe2, FFarbVerlauf);
            break;
        case pqfVerlaufF:
            // Reads the blend at the middle of the square: with size 20 and gap 5, column 2 is
            // sampled at 10 + 2 * 25 = 60. Without a bitmap the square takes the first colour.
            square.SetEinfarbig(block->Valid()
                                    ? block->Pixel(FGroesse / 2.0 + c * step, FGroesse / 2.0 + r * step)
                                    : FFarbe1);
            break;
        default:
            square.SetEinfarbig(FFarbe1);
            break;
        }
    });
}

// Gives each square a share of FDrehung set by the brightness of a black and white blend at its
// place: none on black, the full angle on white.
void TPatternQuadrate::Drehen()
{
    // No angle means no share to work out, so the sample bitmap is not built.
    if (FDrehung == 0) {
        ForEachSquare([](TPatternQuadratInfo &square, int32_t, int32_t) { square.SetDrehung(0); });
        return;
    }
    const double step = static_cast<double>(FGroesse) + FZwischenraum;
    // With bfColor1 the whole area has the first colour. It must be white then, or no square would
    // turn.
    const bool whiteFirst = FDrehVerlauf == bfColor1 || FDrehInverse;
    // Squares are sampled by their top-left corners, so the area ends one pixel past the last
    // corner. For 3 columns of size 20 with gap 5 it is 70 - 20 + 1 = 51 wide, and column 2 reads
    // X = 50, the last pixel. The first and last squares thus get the two ends of the blend.
    const TBlendSample gradient(Rnd(BlockWidth() - FGroesse + 1), Rnd(BlockHeight() - FGroesse + 1),
                                whiteFirst ? 0xFFFFFFFF : 0xFF000000, whiteFirst ? 0xFF000000 : 0xFFFFFFFF,
                                FDrehVerlauf);
    ForEachSquare([&](TPatternQuadratInfo &square, int32_t c, int32_t r) {
        // Shifting by 16 takes the red byte of the ARGB value. The blend runs between black and
        // white, so one channel is enough.
        const int32_t v = gradient.Valid() ? QuadratRotationBrightness(static_cast<int32_t>(
                                                 (gradient.Pixel(c * step, r * step) >> 16) & 0xFF))
                                           : 0;
        // Brightness 128 and an angle of 90 give 128 / 255 * 90, about 45.2 degrees. In the random
        // mode the brightness is only the upper bound of the draw.
        const float factor = static_cast<float>(FDrehZufall ? PatternRandom(v) : v) / 255.0f;
        square.SetDrehung(factor * FDrehung);
    });
}

// Replaces the squares and settings in the order Write uses. Colours and angles come from the
// squares as stored; running Faerben or Drehen here would overwrite squares set singly and reroll
// random ones.
void TPatternQuadrate::ReadValues(TReader &Reader)
{
    TPatternBasic::ReadValues(Reader);
    const int32_t rows = Reader.ReadInteger();
    Reader.CheckCount(rows, MinRowBytes);
    FQuadrate.clear();
    for (int32_t r = 0; r < rows; ++r)
        FQuadrate.push_back(std::make_unique<TPatternQuadrateReihe>(Reader));
    // These may differ from the rows just read, which is why ForEachSquare takes the smaller of
    // both.
    FReihen = Reader.ReadInteger();
    FSpalten = Reader.ReadInteger();
    FGroesse = ReadFiniteFloat(Reader);
    FZwischenraum = ReadFiniteFloat(Reader);
    FDrehung = ReadFiniteFloat(Reader);
    FDrehVerlauf = Reader.ReadOrdinal<TBlendFillType>(BlendFillTypeCount);
    FDrehInverse = Reader.ReadBoolean();
    FDrehZufall = Reader.ReadBoolean();
    FFarben = Reader.ReadOrdinal<TPatternQuadrateFarben>(pqfVerlaufF + 1);
    FFarbVerlauf = Reader.ReadOrdinal<TBlendFillType>(BlendFillTypeCount);
    FFarbe1 = ReadColor(Reader);
    FFarbe2 = ReadColor(Reader);
    ReadGpColors(Reader, FFarbenListe);
    FFarbenZufall = Reader.ReadOrdinal<TRandomColorRange>(rcrVeryDark + 1);
    FFarbenGrau = Reader.ReadBoolean();
    FHAbstand = ReadFiniteFloat(Reader);
    FVAbstand = ReadFiniteFloat(Reader);
    FHAlign = Reader.ReadOrdinal<TRectAlign>(raFar + 1);
    FVAlign = Reader.ReadOrdinal<TRectAlign>(raFar + 1);
}

void TPatternQuadrate::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    const float bw = BlockWidth();
    const float bh = BlockHeight();
    // One value that is not finite would spoil each position worked out below, so nothing is drawn
    // then.
    if (!AllFinite({bw, bh, FGroesse, FZwischenraum, FHAbstand, FVAbstand, OutRect.X, OutRect.Y,
                    OutRect.Width, OutRect.Height}))
        return;
    // Finds where the block begins along one axis. For an extent of 200 at position 0, a block of
    // 70 and a distance of 10, the near side gives 10, the centre 100 - 35 = 65 and the far side
    // 200 - 10 - 70 = 120. Centring ignores the distance.
    auto start = [](TRectAlign Align, float Pos, float Extent, float Distance, float Block) {
        switch (Align) {
        case raCenter:
            return Pos + Extent / 2 - Block / 2;
        case raFar:
            return Pos + Extent - Distance - Block;
        default:
            return Pos + Distance;
        }
    };
    const float x0 = start(FHAlign, OutRect.X, OutRect.Width, FHAbstand, bw);
    const float y0 = start(FVAlign, OutRect.Y, OutRect.Height, FVAbstand, bh);
    const float half = FGroesse / 2;
    const float step = FGroesse + FZwischenraum;
    // Passes centres, since a square turns about its middle: half a square in from the block's
    // corner, then one step per column and row.
    ForEachSquare([&](const TPatternQuadratInfo &square, int32_t c, int32_t r) {
        square.Draw(Graphics, x0 + half + c * step, y0 + half + r * step, half, FGroesse);
    });
}

void TPatternQuadrate::Write(TWriter &Writer) const
{
    TPatternBasic::Write(Writer);
    // The real number of rows goes first, as it says how many follow; FReihen is written
    // separately after them. ReadValues depends on this order.
    Writer.WriteInteger(RowCount());
    for (const auto &row : FQuadrate)
        row->Write(Writer);
    Writer.WriteInteger(FReihen);
    Writer.WriteInteger(FSpalten);
    Writer.WriteFloat(FGroesse);
    Writer.WriteFloat(FZwischenraum);
    Writer.WriteFloat(FDrehung);
    Writer.WriteInteger(static_cast<int32_t>(FDrehVerlauf));
    Writer.WriteBoolean(FDrehInverse);
    Writer.WriteBoolean(FDrehZufall);
    Writer.WriteInteger(static_cast<int32_t>(FFarben));
    Writer.WriteInteger(static_cast<int32_t>(FFarbVerlauf));
    WriteColor(Writer, FFarbe1);
    WriteColor(Writer, FFarbe2);
    WriteGpColors(Writer, FFarbenListe);
    Writer.WriteInteger(static_cast<int32_t>(FFarbenZufall));
    Writer.WriteBoolean(FFarbenGrau);
    Writer.WriteFloat(FHAbstand);
    Writer.WriteFloat(FVAbstand);
    Writer.WriteInteger(static_cast<int32_t>(FHAlign));
    Writer.WriteInteger(static_cast<int32_t>(FVAlign));
}

void RegisterPatternQuadrate()
{
    RegisterPatternKindOf<TPatternQuadrate>(ptQuadrate);
}
