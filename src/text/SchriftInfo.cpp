/*
 * Turns a string into glyph outlines and paints them with the lettering settings stored in
 * TSchriftInfo. A CreateTextChars overload lays the text out and yields the outline in TextPath,
 * its bounds and the character paths; PaintTextChars then takes these three and draws background,
 * effect, fill and outline over each other. The bounds are measured at the turning stage that the
 * fill mode needs, so the settings must not change between the two calls. PaintText does both
 * steps for a plain string. The remaining code copies, compares, stores and loads the settings,
 * with a separate path for old records.
 */
#include "SchriftInfo.h"
#include "GraphicsStateGuard.h"

#include "Exceptions.h"
#include "Filer.h"
#include "FillTypes.h"
#include "FontInfo.h"
#include "Fuellungen.h"
#include "GPEnvelopeText.h"
#include "GdiPStuff.h"
#include "GdiPStuffGeometry.h"
#include "LoadVersions.h"
#include "TextInfo.h"

#include <algorithm>
#include <numbers>

namespace {

std::unique_ptr<TFillInfo> DefaultFuellung()
{
    return std::make_unique<TFillInfo>(bfColor1, 0xFFFFFFFF, 0xFFFFFF00, true, frtNone);
}

// Goes through 64 bits so that the colour stays positive: 0xFFFFFF00 is stored as 4294967040,
// where a signed 32-bit value would be -256. ReadArgb cuts the number back to 32 bits.
void WriteArgb(TWriter &Writer, ARGB Color)
{
    Writer.WriteInteger(int64_t(Color));
}

ARGB ReadArgb(TReader &Reader)
{
    return static_cast<ARGB>(Reader.ReadInt64());
}

float ReadSingle(TReader &Reader)
{
    return Reader.ReadSingle(MaxStoredExtent);
}

// Serialises a fill so that operator== can compare fills byte by byte. Two fills count as equal
// when they would be stored alike; a property that TFillInfo::Write leaves out has no influence.
QByteArray FillRecord(const TFillInfo &Fill)
{
    TMemoryStream stream;
    TWriter writer(stream);
    Fill.Write(writer);
    return stream.Bytes();
}

bool SamePointLists(const TPointFDynArray &a, const TPointFDynArray &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const TGPPointF &p, const TGPPointF &q) { return p.X == q.X && p.Y == q.Y; });
}

// The lists of the editor: same rules for every element type.
template <typename T> void ListAnzahl(std::vector<T> &List, int32_t Anzahl)
{
    // A negative count empties the list. Shrinking drops entries from the end, growing appends
    // zero values: going from 2 to 4 rotations keeps the first two and adds 0 and 0.
    List.resize(static_cast<size_t>(std::max<int32_t>(Anzahl, 0)), T{});
}

template <typename T> void ListDelete(std::vector<T> &List, int32_t Index)
{
    if (Index >= 0 && Index < static_cast<int32_t>(List.size()))
        List.erase(List.begin() + Index);
}

template <typename T> void ListInsert(std::vector<T> &List, const T &Value, int32_t Index)
{
    Index = std::clamp<int32_t>(Index, 0, static_cast<int32_t>(List.size()));
    List.insert(List.begin() + Index, Value);
}

template <typename T> void ListMove(std::vector<T> &List, int32_t FromIndex, int32_t ToIndex)
{
    const int32_t n = static_cast<int32_t>(List.size());
    if (FromIndex < 0 || FromIndex >= n || ToIndex < 0 || ToIndex >= n)
        return;
    const T moving = List[FromIndex];
    List.erase(List.begin() + FromIndex);
    // ToIndex counts in the list after the removal, so the element ends at exactly that index in
    // either direction: moving 0 to 2 turns A B C D into B C A D, moving 2 to 0 turns it into C A
    // B D.
    List.insert(List.begin() + ToIndex, moving);
}

// Y grows downwards, so bottom means a positive offset: W = 2 towards the top right gives (2, -2).
// W is applied to each axis, which makes the diagonal shift about 1.41 times as long. Unknown
// directions count as bottom right.
TGPPointF EffectOffset(TGPShadowDirection Direction, float W)
{
    switch (Direction) {
    case sdBottomLeft:
        return {-W, W};
    case sdTopLeft:
        return {-W, -W};
    case sdTopRight:
        return {W, -W};
    case sdBottomRight:
    default:
        return {W, W};
    }
}

void SetOutlineJoins(TGPPen &Pen, bool Rounded)
{
    if (Rounded) {
        Pen.SetLineJoin(LineJoinRound);
    } else {
        // Sharp corners would otherwise grow long spikes. With the limit of 2, a corner of 90
        // degrees (miter ratio 1.41) stays pointed and one of 30 degrees (3.86) is cut off; the
        // border lies at 60 degrees.
        Pen.SetMiterLimit(2.0f);
        Pen.SetLineJoin(LineJoinMiterClipped);
    }
}

} // namespace

// The fill object exists from here on; the methods below change its contents, not the pointer, and
// use it without a null check. DoPaintFlaeche may be empty: PaintCharsWithin tests it before the
// call.
TSchriftInfo::TSchriftInfo(TDoPaintFlaeche DoPaintFlaeche)
    : FFuellung(DefaultFuellung()), FDoPaintFlaeche(std::move(DoPaintFlaeche))
{
}

TSchriftInfo::~TSchriftInfo() = default;

// Copies the settings but not FDoPaintFlaeche, so the target keeps its own callback for painting
// the field. A new setting has to be added here, in operator==, in Write and in Read.
void TSchriftInfo::Assign(const TSchriftInfo *S)
{
    if (!S || S == this)
        return;
    FTextEffekt = S->FTextEffekt;
    FTextFuellung = S->FTextFuellung;
    FTextOutline = S->FTextOutline;
    FTextHG = S->FTextHG;
    FTextHGForm = S->FTextHGForm;
    FTextHGKomplett = S->FTextHGKomplett;
    FTextRotFuellung = S->FTextRotFuellung;
    FEffektRichtung = S->FEffektRichtung;
    FFarbeSchatten = S->FFarbeSchatten;
    FFarbeHell = S->FFarbeHell;
    FFarbeDunkel = S->FFarbeDunkel;
    FFarbeExtrude = S->FFarbeExtrude;
    FFarbeGluehen = S->FFarbeGluehen;
    FBreiteSchatten = S->FBreiteSchatten;
    FBreiteRelief = S->FBreiteRelief;
    FBreiteExtrude = S->FBreiteExtrude;
    FBreiteGluehen = S->FBreiteGluehen;
    FWeicherEffekt = S->FWeicherEffekt;
    FFuellung->Copy(S->FFuellung.get());
    FMehrfarben = S->FMehrfarben;
    FMFFuellOsz = S->FMFFuellOsz;
    FMFFFarbenBereich = S->FMFFFarbenBereich;
    FMFFGrauErlaubt = S->FMFFGrauErlaubt;
    FFarbeUL1 = S->FFarbeUL1;
    FFarbeUL2 = S->FFarbeUL2;
    FFarbeGL1 = S->FFarbeGL1;
    FFarbeGL2 = S->FFarbeGL2;
    FMehrfarbenUL = S->FMehrfarbenUL;
    FMFUmrissOsz = S->FMFUmrissOsz;
    FMULFarbenBereich = S->FMULFarbenBereich;
    FMULGrauErlaubt = S->FMULGrauErlaubt;
    FULRounded = S->FULRounded;
    FBreiteUL1 = S->FBreiteUL1;
    FBreiteUL2 = S->FBreiteUL2;
    FBreiteGL1 = S->FBreiteGL1;
    FBreiteGL2 = S->FBreiteGL2;
    FCharRotate = S->FCharRotate;
    FCharMaxRotate = S->FCharMaxRotate;
    FCharRotates = S->FCharRotates;
    FCharOffset = S->FCharOffset;
    FCharMaxOffsetX = S->FCharMaxOffsetX;
    FCharMaxOffsetY = S->FCharMaxOffsetY;
    FCharOffsets = S->FCharOffsets;
    FFarbeHGGluehen = S->FFarbeHGGluehen;
    FFarbeHGOversized = S->FFarbeHGOversized;
    FFarbeHGPolygon = S->FFarbeHGPolygon;
    FRelSizeHGGluehen = S->FRelSizeHGGluehen;
    FRelSizeHGOversized = S->FRelSizeHGOversized;
    FRelSizeHGPolygonX = S->FRelSizeHGPolygonX;
    FRelSizeHGPolygonY = S->FRelSizeHGPolygonY;
    FSmoothHGPolygon = S->FSmoothHGPolygon;
    FHGPolyRoundSize = S->FHGPolyRoundSize;
    FHGPolyLevelSize = S->FHGPolyLevelSize;
    FHGPolyHexaSize = S->FHGPolyHexaSize;
    FHGPolyBulgeSize = S->FHGPolyBulgeSize;
}

// Covers the same settings as Assign; the callback takes no part. The fills come last because both
// must be serialised for the test, and && skips this as soon as an earlier field differs. Floats
// are compared exactly.
bool TSchriftInfo::operator==(const TSchriftInfo &o) const
{
    return FTextEffekt == o.FTextEffekt && FTextFuellung == o.FTextFuellung &&
           FTextOutline == o.FTextOutline && FTextHG == o.FTextHG && FTextHGForm == o.FTextHGForm &&
           FTextHGKomplett == o.FTextHGKomplett && FTextRotFuellung == o.FTextRotFuellung &&
           FEffektRichtung == o.FEffektRichtung && FFarbeSchatten == o.FFarbeSchatten &&
           FFarbeHell == o.FFarbeHell && FFarbeDunkel == o.FFarbeDunkel && FFarbeExtrude == o.FFarbeExtrude &&
           FFarbeGluehen == o.FFarbeGluehen && FBreiteSchatten == o.FBreiteSchatten &&
           FBreiteRelief == o.FBreiteRelief && FBreiteExtrude == o.FBreiteExtrude &&
           FBreiteGluehen == o.FBreiteGluehen && FWeicherEffekt == o.FWeicherEffekt &&
           FMehrfarben == o.FMehrfarben && FMFFuellOsz == o.FMFFuellOsz &&
           FMFFFarbenBereich == o.FMFFFarbenBereich && FMFFGrauErlaubt == o.FMFFGrauErlaubt &&
           FFarbeUL1 == o.FFarbeUL1 && FFarbeUL2 == o.FFarbeUL2 && FFarbeGL1 == o.FFarbeGL1 &&
           FFarbeGL2 == o.FFarbeGL2 && FMehrfarbenUL == o.FMehrfarbenUL && FMFUmrissOsz == o.FMFUmrissOsz &&
           FMULFarbenBereich == o.FMULFarbenBereich && FMULGrauErlaubt == o.FMULGrauErlaubt &&
           FULRounded == o.FULRounded && FBreiteUL1 == o.FBreiteUL1 && FBreiteUL2 == o.FBreiteUL2 &&
           FBreiteGL1 == o.FBreiteGL1 && FBreiteGL2 == o.FBreiteGL2 && FCharRotate == o.FCharRotate &&
           FCharMaxRotate == o.FCharMaxRotate && FCharRotates == o.FCharRotates &&
           FCharOffset == o.FCharOffset && FCharMaxOffsetX == o.FCharMaxOffsetX &&
           FCharMaxOffsetY == o.FCharMaxOffsetY && SamePointLists(FCharOffsets, o.FCharOffsets) &&
           FFarbeHGGluehen == o.FFarbeHGGluehen && FFarbeHGOversized == o.FFarbeHGOversized &&
           FFarbeHGPolygon == o.FFarbeHGPolygon && FRelSizeHGGluehen == o.FRelSizeHGGluehen &&
           FRelSizeHGOversized == o.FRelSizeHGOversized && FRelSizeHGPolygonX == o.FRelSizeHGPolygonX &&
           FRelSizeHGPolygonY == o.FRelSizeHGPolygonY && FSmoothHGPolygon == o.FSmoothHGPolygon &&
           FHGPolyRoundSize == o.FHGPolyRoundSize && FHGPolyLevelSize == o.FHGPolyLevelSize &&
           FHGPolyHexaSize == o.FHGPolyHexaSize && FHGPolyBulgeSize == o.FHGPolyBulgeSize &&
           FillRecord(*FFuellung) == FillRecord(*o.FFuellung);
}

// The sequence of calls is the storage format: there are no names or lengths per field, so Read
// must take the same types in the same order. Enums go out as their numbers, which makes the order
// of their enumerators part of the format as well.
void TSchriftInfo::Write(TWriter &Writer) const
{
    Writer.WriteInteger(int32_t(FTextEffekt));
    Writer.WriteInteger(int32_t(FTextFuellung));
    Writer.WriteInteger(int32_t(FTextOutline));
    Writer.WriteInteger(int32_t(FTextHG));
    Writer.WriteInteger(int32_t(FTextHGForm));
    Writer.WriteBoolean(FTextHGKomplett);
    Writer.WriteInteger(int32_t(FTextRotFuellung));
    Writer.WriteInteger(int32_t(FEffektRichtung));
    WriteArgb(Writer, FFarbeSchatten);
    WriteArgb(Writer, FFarbeHell);
    WriteArgb(Writer, FFarbeDunkel);
    WriteArgb(Writer, FFarbeExtrude);
    WriteArgb(Writer, FFarbeGluehen);
    Writer.WriteFloat(FBreiteSchatten);
    Writer.WriteFloat(FBreiteRelief);
    Writer.WriteFloat(FBreiteExtrude);
    Writer.WriteFloat(FBreiteGluehen);
    Writer.WriteBoolean(FWeicherEffekt);
    WriteGpColors(Writer, FMehrfarben);
    Writer.WriteBoolean(FMFFuellOsz);
    Writer.WriteInteger(int32_t(FMFFFarbenBereich));
    Writer.WriteBoolean(FMFFGrauErlaubt);
    WriteArgb(Writer, FFarbeUL1);
    WriteArgb(Writer, FFarbeUL2);
    WriteArgb(Writer, FFarbeGL1);
    WriteArgb(Writer, FFarbeGL2);
    WriteGpColors(Writer, FMehrfarbenUL);
    Writer.WriteBoolean(FMFUmrissOsz);
    Writer.WriteInteger(int32_t(FMULFarbenBereich));
    Writer.WriteBoolean(FMULGrauErlaubt);
    Writer.WriteBoolean(FULRounded);
    Writer.WriteFloat(FBreiteUL1);
    Writer.WriteFloat(FBreiteUL2);
    Writer.WriteFloat(FBreiteGL1);
    Writer.WriteFloat(FBreiteGL2);
    Writer.WriteBoolean(FCharRotate);
    Writer.WriteFloat(FCharMaxRotate);
    WriteSingleArray(Writer, FCharRotates);
    Writer.WriteBoolean(FCharOffset);
    Writer.WriteFloat(FCharMaxOffsetX);
    Writer.WriteFloat(FCharMaxOffsetY);
    WritePointFArray(Writer, FCharOffsets);
    WriteArgb(Writer, FFarbeHGGluehen);
    WriteArgb(Writer, FFarbeHGOversized);
    WriteArgb(Writer, FFarbeHGPolygon);
    for (float v : {FRelSizeHGGluehen, FRelSizeHGOversized, FRelSizeHGPolygonX, FRelSizeHGPolygonY,
                    FSmoothHGPolygon, FHGPolyRoundSize, FHGPolyLevelSize, FHGPolyHexaSize, FHGPolyBulgeSize})
        Writer.WriteFloat(v);
    FFuellung->Write(Writer);
}

void TSchriftInfo::Read(TReader &Reader)
{
    // Uses the version held in LoadSubVersion, so that must be set for the data at hand before
    // this overload is called; the other overload takes the version from its caller.
    Read(Reader, LoadSubVersion);
}

void TSchriftInfo::Read(TReader &Reader, int32_t SubVersion)
{
    if (SubVersion < 23) {
        ReadV22(Reader, SubVersion);
        return;
    }
    // The argument is the number of permitted values, the last enumerator plus one. An enumerator
    // appended to one of these types must be carried over here, or its stored number lies outside
    // the range.
    FTextEffekt = Reader.ReadOrdinal<TTextEffekt>(teGluehen + 1);
    FTextFuellung = Reader.ReadOrdinal<TTextFuellung>(tfMehrfarbig + 1);
    FTextOutline = Reader.ReadOrdinal<TTextOutline>(toMultiColor + 1);
    FTextHG = Reader.ReadOrdinal<TTextHintergrund>(thPolygon + 1);
    FTextHGForm = Reader.ReadOrdinal<TGPBkgrShapeForm>(sfRoundedSides + 1);
    FTextHGKomplett = Reader.ReadBoolean();
    FTextRotFuellung = Reader.ReadOrdinal<TTextRotFuellung>(trfZeichen + 1);
    FEffektRichtung = Reader.ReadOrdinal<TGPShadowDirection>(sdTopRight + 1);
    FFarbeSchatten = ReadArgb(Reader);
    FFarbeHell = ReadArgb(Reader);
    FFarbeDunkel = ReadArgb(Reader);
    FFarbeExtrude = ReadArgb(Reader);
    FFarbeGluehen = ReadArgb(Reader);
    FBreiteSchatten = ReadSingle(Reader);
    FBreiteRelief = ReadSingle(Reader);
    FBreiteExtrude = ReadSingle(Reader);
    FBreiteGluehen = ReadSingle(Reader);
    FWeicherEffekt = Reader.ReadBoolean();
    ReadGpColors(Reader, FMehrfarben);
    FMFFuellOsz = Reader.ReadBoolean();
    FMFFFarbenBereich = Reader.ReadOrdinal<TRandomColorRange>(rcrVeryDark + 1);
    FMFFGrauErlaubt = Reader.ReadBoolean();
    FFarbeUL1 = ReadArgb(Reader);
    FFarbeUL2 = ReadArgb(Reader);
    FFarbeGL1 = ReadArgb(Reader);
    FFarbeGL2 = ReadArgb(Reader);
    ReadGpColors(Reader, FMehrfarbenUL);
    FMFUmrissOsz = Reader.ReadBoolean();
    FMULFarbenBereich = Reader.ReadOrdinal<TRandomColorRange>(rcrVeryDark + 1);
    FMULGrauErlaubt = Reader.ReadBoolean();
    FULRounded = Reader.ReadBoolean();
    FBreiteUL1 = ReadSingle(Reader);
    FBreiteUL2 = ReadSingle(Reader);
    FBreiteGL1 = ReadSingle(Reader);
    FBreiteGL2 = ReadSingle(Reader);
    FCharRotate = Reader.ReadBoolean();
    FCharMaxRotate = ReadSingle(Reader);
    ReadSingleArray(Reader, FCharRotates, MaxStoredExtent);
    FCharOffset = Reader.ReadBoolean();
    FCharMaxOffsetX = ReadSingle(Reader);
    FCharMaxOffsetY = ReadSingle(Reader);
    ReadPointFArray(Reader, FCharOffsets);
    FFarbeHGGluehen = ReadArgb(Reader);
    FFarbeHGOversized = ReadArgb(Reader);
    FFarbeHGPolygon = ReadArgb(Reader);
    for (float *v :
         {&FRelSizeHGGluehen, &FRelSizeHGOversized, &FRelSizeHGPolygonX, &FRelSizeHGPolygonY,
          &FSmoothHGPolygon, &FHGPolyRoundSize, &FHGPolyLevelSize, &FHGPolyHexaSize, &FHGPolyBulgeSize})
        *v = ReadSingle(Reader);
    FFuellung->Read(Reader);
}

// Maps an old record of kind, value, outline flag, colour and fill to the present settings.
// Settings that a branch does not name keep what they had, so the result also depends on the state
// before the call.
void TSchriftInfo::ReadV22(TReader &Reader, int32_t SubVersion)
{
    const int32_t kind = Reader.ReadInteger();
    const int32_t value = Reader.ReadInteger();
    switch (kind) {
    case 1:
        FTextEffekt = teSchatten;
        FTextFuellung = tfSchriftFarbe;
        FBreiteSchatten = float(value);
        break;
    case 2:
        FTextEffekt = teRelief;
        FTextFuellung = tfOhne;
        FBreiteRelief = float(value);
        break;
    case 3:
        FTextEffekt = teGravur;
        FTextFuellung = tfOhne;
        FBreiteRelief = float(value);
        break;
    case 4:
        FTextOutline = toOutline;
        FTextFuellung = tfOhne;
        // Kind 4 ignores value and sets a fixed width of 0.1. Its unfilled state is provisional:
        // the fill data read below can still switch it to tfFuellung.
        FBreiteUL1 = 0.1f;
        break;
    default:
        break;
    }
    const bool outline = Reader.ReadBoolean();
    FFarbeUL1 = GpColorFromAlphaTColor(255, static_cast<TColor>(Reader.ReadInteger()));
    if (SubVersion >= 13) {
        // This flag is in the record from sub-version 13 on and must be read even if the text is
        // not outlined, because the fill data follows right after it.
        const bool filled = Reader.ReadBoolean();
        if (filled && FTextOutline == toOutline)
            FTextFuellung = tfFuellung;
        FFuellung->Read(Reader);
    } else {
        FFuellung->ReadV12(Reader);
        if (FFuellung->FillBG() != EmptyFill() && FTextOutline == toOutline)
            FTextFuellung = tfFuellung;
    }
    // Comes last since both fill tests above need the toOutline that kind 4 set. The flag can only
    // take the outline away: with kind 1 and a true flag, FTextOutline remains as it was before
    // the call.
    if (!outline)
        FTextOutline = toNormal;
}

void TSchriftInfo::UpdateUsedResources()
{
    if (FTextFuellung == tfFuellung)
        FFuellung->UpdateUsedStruktur();
}

void TSchriftInfo::CharOffsetsAdd(const TGPPointF &Offset)
{
    FCharOffsets.push_back(Offset);
}
void TSchriftInfo::CharOffsetsAnzahl(int32_t Anzahl)
{
    ListAnzahl(FCharOffsets, Anzahl);
}
void TSchriftInfo::CharOffsetsDelete(int32_t Index)
{
    ListDelete(FCharOffsets, Index);
}
void TSchriftInfo::CharOffsetsInsert(const TGPPointF &Offset, int32_t Index)
{
    ListInsert(FCharOffsets, Offset, Index);
}
void TSchriftInfo::CharOffsetsMove(int32_t FromIndex, int32_t ToIndex)
{
    ListMove(FCharOffsets, FromIndex, ToIndex);
}
void TSchriftInfo::CharRotatesAdd(float Rotate)
{
    FCharRotates.push_back(Rotate);
}
void TSchriftInfo::CharRotatesAnzahl(int32_t Anzahl)
{
    ListAnzahl(FCharRotates, Anzahl);
}
void TSchriftInfo::CharRotatesDelete(int32_t Index)
{
    ListDelete(FCharRotates, Index);
}
void TSchriftInfo::CharRotatesInsert(float Rotate, int32_t Index)
{
    ListInsert(FCharRotates, Rotate, Index);
}
void TSchriftInfo::CharRotatesMove(int32_t FromIndex, int32_t ToIndex)
{
    ListMove(FCharRotates, FromIndex, ToIndex);
}
void TSchriftInfo::MFFFarbeAdd(ARGB Color)
{
    GpColorsAdd(FMehrfarben, Color);
}
void TSchriftInfo::MFFFarbenAnzahl(int32_t Anzahl)
{
    ListAnzahl(FMehrfarben, Anzahl);
}
void TSchriftInfo::MFFFarbeDelete(int32_t Index)
{
    GpColorsDelete(FMehrfarben, Index);
}
void TSchriftInfo::MFFFarbeInsert(ARGB Color, int32_t Index)
{
    GpColorsInsert(FMehrfarben, Color, Index);
}
void TSchriftInfo::MFFFarbeMove(int32_t FromIndex, int32_t ToIndex)
{
    GpColorsMove(FMehrfarben, FromIndex, ToIndex);
}
void TSchriftInfo::MULFarbeAdd(ARGB Color)
{
    GpColorsAdd(FMehrfarbenUL, Color);
}
void TSchriftInfo::MULFarbenAnzahl(int32_t Anzahl)
{
    ListAnzahl(FMehrfarbenUL, Anzahl);
}
void TSchriftInfo::MULFarbeDelete(int32_t Index)
{
    GpColorsDelete(FMehrfarbenUL, Index);
}
void TSchriftInfo::MULFarbeInsert(ARGB Color, int32_t Index)
{
    GpColorsInsert(FMehrfarbenUL, Color, Index);
}
void TSchriftInfo::MULFarbeMove(int32_t FromIndex, int32_t ToIndex)
{
    GpColorsMove(FMehrfarbenUL, FromIndex, ToIndex);
}

// ---- Layout ----

namespace {

TGPPointF RectCenter(const TGPRectF &R)
{
    return {R.X + R.Width / 2, R.Y + R.Height / 2};
}

// Glyph paths and their measures in layout units, whatever the graphics' page setting.
std::unique_ptr<TGPFont> LayoutFont(const TGPFontFamily *Family, const TGPFontInfo &FontInfo)
{
    return std::make_unique<TGPFont>(Family, FontInfo.SizeMM(), FontInfo.GPStyle(), UnitWorld);
}

} // namespace

// Chooses the layout by text direction. Circular text may have several lines; vertical and curved
// text need a single one, so a curved text that fails OnlyOneLine ends in the last branch and is
// set as normal text.
std::unique_ptr<TGPTextCharPaths>
TSchriftInfo::CreateTextChars(TMyGraphics *Graphics, const QString &Text, const TGPRectF &TxtRect,
                              const TGPFontInfo &FontInfo, const TTextInfo &TextInfo, float FldAngle,
                              TGPGraphicsPath &TextPath, const TGPPointF &FldCenter,
                              const TGPPointF &RotCenter, TGPRectF &TextBounds) const
{
    std::unique_ptr<TGPTextCharPaths> chars;
    const TTextRichtung richtung = TextInfo.TextRichtung();
    if (richtung == trKreisfoermig) {
        chars = CreateCircleTextChars(Graphics, Text, TxtRect, FontInfo, TextInfo, FldAngle, TextPath,
                                      TextBounds);
    } else if (richtung == trSenkrecht && TextInfo.OnlyOneLine(Text)) {
        chars = CreateNormalTextChars(Graphics, MakeVerticalText(Text), TxtRect, FontInfo, TextInfo, FldAngle,
                                      TextInfo.AktAngle(), TextPath, FldCenter, RotCenter, TextBounds);
    } else if (richtung == trGeschwungen && TextInfo.OnlyOneLine(Text)) {
        chars = CreateCurvedTextChars(Graphics, Text, TxtRect, FontInfo, TextInfo, FldAngle, TextPath,
                                      TextBounds);
    } else {
        chars = CreateNormalTextChars(Graphics, Text, TxtRect, FontInfo, TextInfo, FldAngle,
                                      TextInfo.AktAngle(), TextPath, FldCenter, RotCenter, TextBounds);
    }
    // Overlapping glyph figures merge; the multicolour modes keep one figure per character.
    if (FTextFuellung != tfMehrfarbig && FTextOutline != toMultiColor)
        TextPath.Outline(nullptr, 0.1f);
    return chars;
}

// Lays the text out with the caller's TxtRotate in place of TextInfo.AktAngle(). Circular and
// curved directions are not looked at and get the normal layout. The outline is not merged here,
// so overlapping figures stay separate.
std::unique_ptr<TGPTextCharPaths>
TSchriftInfo::CreateTextChars(TMyGraphics *Graphics, const QString &Text, const TGPRectF &TxtRect,
                              const TGPFontInfo &FontInfo, const TTextInfo &TextInfo, float FldAngle,
                              float TxtRotate, TGPGraphicsPath &TextPath, const TGPPointF &FldCenter,
                              const TGPPointF &RotCenter, TGPRectF &TextBounds) const
{
    const bool vertical = TextInfo.TextRichtung() == trSenkrecht && TextInfo.OnlyOneLine(Text);
    return CreateNormalTextChars(Graphics, vertical ? MakeVerticalText(Text) : Text, TxtRect, FontInfo,
                                 TextInfo, FldAngle, TxtRotate, TextPath, FldCenter, RotCenter, TextBounds);
}

// Fits the text into FormPath. The character paths are built from the unturned outline; just the
// result in TextPath is turned with the field, about the centre of OutRect.
std::unique_ptr<TGPTextCharPaths>
TSchriftInfo::CreateTextChars(TMyGraphics * /*Graphics*/, const QString &Text, const TGPRectF &OutRect,
                              const TGPGraphicsPath *FormPath, const TGPFontInfo &FontInfo,
                              const TTextInfo &TextInfo, float FldAngle, TGPGraphicsPath &TextPath,
                              TGPRectF &TextBounds) const
{
    TextPath.Reset();
    // Reset also puts the fill mode back to alternate, in which overlapping figures cut holes into
    // each other, so winding has to be set again after each Reset in these methods.
    TextPath.SetFillMode(FillModeWinding);
    TextBounds = {};
    if (!FormPath)
        return std::make_unique<TGPTextCharPaths>();
    TGPEnvelopeText envelope(FormPath, 2.5f);
    envelope.SetFont(FontInfo.GetLogFont(), true);
    float lineHeight = TextInfo.Zeilenhoehe();
    envelope.GetEnvelopeText(TextPath, Text, TextInfo.Justification() == btjustHard, TextInfo.VarCharWidth(),
                             TextInfo.TextFill(), TextInfo.UseLFExChars(), lineHeight);
    TGPGraphicsPath rot(FillModeWinding);
    auto chars = std::make_unique<TGPTextCharPaths>(TextPath, FCharRotate, FCharOffset, FCharRotates,
                                                    FCharOffsets, rot);
    TextPath.Reset();
    TextPath.SetFillMode(FillModeWinding);
    const TGPPointF center = RectCenter(OutRect);
    // A fill that turns with the field is later painted on a canvas turned by FldAngle, so it
    // needs the bounds before turning. Otherwise the bounds are those of the finished, turned
    // path.
    if (FTextFuellung == tfFuellung && (FTextRotFuellung == trfFeld || FTextRotFuellung == trfText) &&
        FldAngle != 0) {
        rot.GetBounds(TextBounds);
        rot.RotateAt(-FldAngle, center);
        TextPath.AddPath(&rot, false);
    } else {
        if (FldAngle != 0)
            rot.RotateAt(-FldAngle, center);
        TextPath.AddPath(&rot, false);
        TextPath.GetBounds(TextBounds);
    }
    return chars;
}

// Builds the outline unturned, then turns it by the text angle and last by the field angle. The
// order matters because the two centres may differ, and TextBounds is taken in between, depending
// on the fill mode.
std::unique_ptr<TGPTextCharPaths>
TSchriftInfo::CreateNormalTextChars(TMyGraphics *Graphics, const QString &Text, const TGPRectF &TxtRect,
                                    const TGPFontInfo &FontInfo, const TTextInfo &TextInfo, float FldAngle,
                                    float TxtAngle, TGPGraphicsPath &TextPath, const TGPPointF &FldCenter,
                                    const TGPPointF &RotCenter, TGPRectF &TextBounds) const
{
    TGPRectF layout = TxtRect;
    // RotateGpRectFBounds gets radians, while the angles here are degrees: 90 becomes 1.571. The
    // text is laid out in the resulting rectangle and turned afterwards.
    if (TxtAngle != 0)
        RotateGpRectFBounds(TxtRect, layout, TxtAngle * std::numbers::pi / 180.0);
    if (TextInfo.NeueAusricht())
        AddBlockTextPath(TextPath, Text, layout, FontInfo, TextInfo, TextBounds);
    else
        AddStringPath(Graphics, TextPath, Text, layout, FontInfo, TextInfo);

    TGPGraphicsPath rot(FillModeWinding);
    // The constructor receives the raw outline and puts the one with single characters turned and
    // shifted into rot. TextPath serves as input up to here and can then be emptied for the
    // result.
    auto chars = std::make_unique<TGPTextCharPaths>(TextPath, FCharRotate, FCharOffset, FCharRotates,
                                                    FCharOffsets, rot);
    TextPath.Reset();
    TextPath.SetFillMode(FillModeWinding);

    // The measuring comes before those rotations that FillTextArea repeats on the canvas. With
    // TxtAngle 30 and FldAngle 10, trfText measures the unturned text and is filled at 40 degrees,
    // trfFeld measures it turned by 30 and is filled at 10.
    if (FTextRotFuellung == trfText)
        rot.GetBounds(TextBounds);
    // Angles count counter-clockwise, while GDI+ turns clockwise for positive values with its
    // downward y axis; hence the minus sign here and in the other rotations.
    if (TxtAngle != 0)
        rot.RotateAt(-TxtAngle, RotCenter);
    if (FTextRotFuellung == trfFeld)
        rot.GetBounds(TextBounds);
    if (FldAngle != 0)
        rot.RotateAt(-FldAngle, FldCenter);
    TextPath.AddPath(&rot, false);
    if (FTextRotFuellung == trfKeine || FTextRotFuellung == trfZeichen)
        TextPath.GetBounds(TextBounds);
    return chars;
}

void TSchriftInfo::AddStringPath(TMyGraphics *Graphics, TGPGraphicsPath &TextPath, const QString &Text,
                                 const TGPRectF &LayoutRect, const TGPFontInfo &FontInfo,
                                 const TTextInfo &TextInfo) const
{
    TGPRectF layout = LayoutRect;
    const float sizeMM = FontInfo.SizeMM();
    // Without Graphics the rectangle stays as it is; with a size of 12 and a Faktor() of 1 the
    // margin is 12 * 1 / 6 = 2.
    const float grow = Graphics ? sizeMM * Graphics->Faktor() / 6 : 0.0f;
    InflateGpRectF(layout, grow, grow);
    auto family = std::make_unique<TGPFontFamily>(FontInfo.Name());
    // A font that is not installed gives a family with an error status; Arial takes its place so
    // that the text does not vanish.
    if (family->GetLastStatus() != Ok)
        family = std::make_unique<TGPFontFamily>(QStringLiteral("Arial"));
    QString text = Text;
    // The broken bar U+00A6 is taken out before the layout, so it is neither drawn nor takes up
    // width.
    text.remove(QChar(0x00A6));
    TextPath.Reset();
    TextPath.SetFillMode(FillModeWinding);
    TextPath.AddString(text, family.get(), FontInfo.GPStyle(), sizeMM, layout, TextInfo.StringFormat());
}

void TSchriftInfo::AddBlockTextPath(TGPGraphicsPath &TextPath, const QString &Text,
                                    const TGPRectF &LayoutRect, const TGPFontInfo &FontInfo,
                                    const TTextInfo &TextInfo, TGPRectF &TextBounds) const
{
    TextPath.Reset();
    TextPath.SetFillMode(FillModeWinding);
    TGPRectF out = LayoutRect;
    InflateGpRectF(out, -0.1f, -0.1f);
    TGPBlockText block;
    block.SetFont(FontInfo.GetLogFont(), true);
    float lineHeight = TextInfo.Zeilenhoehe();
    block.GetBlockText(TextPath, Text, out, TextInfo.Justification(),
                       static_cast<int32_t>(TextInfo.AlignmentV()), TextInfo.AddDescent(),
                       TextInfo.VarCharWidth(), TextInfo.TextFill(), TextInfo.UseLFExChars(), TextBounds,
                       lineHeight);
}

std::unique_ptr<TGPTextCharPaths>
TSchriftInfo::CreateCurvedTextChars(TMyGraphics *Graphics, const QString &Text, const TGPRectF &TxtRect,
                                    const TGPFontInfo &FontInfo, const TTextInfo &TextInfo, float FldAngle,
                                    TGPGraphicsPath &TextPath, TGPRectF &TextBounds) const
{
    TextPath.Reset();
    TextPath.SetFillMode(FillModeWinding);
    TextBounds = {};
    const std::unique_ptr<TGPFontFamily> family = FontInfo.CreateFamily();
    QString text = Text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    float height = FontInfo.SizeMM();
    if (Graphics) {
        const std::unique_ptr<TGPFont> font = LayoutFont(family.get(), FontInfo);
        height = Graphics->TextSize(text, font.get()).Height;
    }
    const std::unique_ptr<TGPGraphicsPath> path = TextInfo.CreatePath(TxtRect, 0.6f * height);
    if (!path)
        return std::make_unique<TGPTextCharPaths>();
    auto chars = std::make_unique<TGPTextCharPaths>(
        Graphics, path.get(), text, family.get(), FontInfo.SizeMM(), FontInfo.GPStyle(),
        TextInfo.RotateChars(), static_cast<int32_t>(TextInfo.AktHorzAlignment()));
    if (FCharRotate || FCharOffset)
        chars->TwistChars(FCharRotate, FCharOffset, FCharRotates, FCharOffsets);
    chars->GetTextPath(TextPath);
    TextPath.SetFillMode(FillModeWinding);
    // Measured before the field rotation whatever the fill mode, unlike in CreateNormalTextChars.
    // For trfKeine, FillTextArea therefore measures the turned path again.
    TextPath.GetBounds(TextBounds);
    if (FldAngle != 0)
        TextPath.RotateAt(-FldAngle, RectCenter(TxtRect));
    return chars;
}

// Sets each line on a ring of its own, from the outer radius inwards, and places the characters
// one by one by angle. Angles here run clockwise from the right, so 270 is the top and 90 the
// bottom. Without Graphics there is nothing to measure with, and the result is empty but not null.
std::unique_ptr<TGPTextCharPaths>
TSchriftInfo::CreateCircleTextChars(TMyGraphics *Graphics, const QString &Text, const TGPRectF &TxtRect,
                                    const TGPFontInfo &FontInfo, const TTextInfo &TextInfo, float FldAngle,
                                    TGPGraphicsPath &TextPath, TGPRectF &TextBounds) const
{
    TextPath.Reset();
    TextPath.SetFillMode(FillModeWinding);
    TextBounds = {};
    auto chars = std::make_unique<TGPTextCharPaths>();
    if (!Graphics)
        return chars;
    float start = 0, end = 0;
    bool reversed = false;
    CircleAngles(TextInfo, start, end, reversed);
    const TGPPointF c = RectCenter(TxtRect);
    const float R = std::min(TxtRect.Width, TxtRect.Height) / 2;
    const std::unique_ptr<TGPFontFamily> family = FontInfo.CreateFamily();
    const std::unique_ptr<TGPFont> font = LayoutFont(family.get(), FontInfo);
    const float H = Graphics->TextSize(QStringLiteral("Xy"), font.get()).Height;
    const std::vector<TTextLine> lines =
        BreakCircularText(*Graphics, font.get(), TGPStringFormat::GenericDefault(), Text, R, H, start, end,
                          TextInfo.WordBreak());

    TGPStringFormat centred(0, 0);
    centred.SetAlignment(StringAlignmentCenter);
    centred.SetLineAlignment(StringAlignmentCenter);
    const float sizeMM = FontInfo.SizeMM();
    const int32_t style = FontInfo.GPStyle();
    TGPRectF lineRect;
    {
        // The bounds of a tall and a descending letter together give one box, which AddCharPath
        // gets for each glyph in place of the glyph's own bounds.
        TGPGraphicsPath probe(FillModeWinding);
        probe.AddString(QStringLiteral("|\u00C4y"), family.get(), style, sizeMM, c, &centred);
        probe.GetBounds(lineRect);
    }
    float r = R;
    for (const TTextLine &line : lines) {
        // Degrees per unit of length on the current radius: r = 10 gives 360 / 62.83 = 5.73, so a
        // line of length 5 covers about 28.6 degrees. Inner rings need more degrees for the same
        // length.
        const double d = 360.0 / (2 * std::numbers::pi * r);
        const double w = line.tlLength;
        const double sign = reversed ? -1 : 1;
        double a = start;
        // Finds the angle at which the line begins. For the upper half, start 181 and end -1
        // centre to 90 + 180 = 270 minus half the line, so its middle sits at the top. Reversed
        // lines run with falling angles, so the signs are opposite and the 180 is not needed: 179
        // and -1 give 89, next to the bottom.
        switch (TextInfo.AktHorzAlignment()) {
        case taRightJustify:
            a = reversed ? end + w * d : end - w * d;
            break;
        case taCenter:
            a = reversed ? (end + start) / 2.0 + w * d / 2 : (end + start) / 2.0 - w * d / 2 + 180;
            break;
        default:
            break;
        }
        for (qsizetype i = 0; i < line.tlText.size(); ++i) {
            const double cw = i < qsizetype(line.tlWidths.size()) ? line.tlWidths[size_t(i)] : 0.0;
            const QChar ch = line.tlText.at(i);
            if (ch == QChar(u' ')) {
                a += sign * cw * d;
                continue;
            }
            TGPGraphicsPath glyph(FillModeWinding);
            glyph.AddString(QString(ch), family.get(), style, sizeMM, c, &centred);
            // Half the character's angle before it and half after it put the glyph's centre in the
            // middle of its width: 4 units at 5 degrees each mean 10 before and 10 after.
            a += sign * cw * d / 2;
            const double rad = a * std::numbers::pi / 180.0;
            // r is the outer edge of the ring, so the centres lie H / 2 further in: with R = 15
            // and H = 4 the first line runs at 13, the second at 9.
            const TGPPointF pos{static_cast<float>(c.X + (r - H / 2) * std::cos(rad)),
                                static_cast<float>(c.Y + (r - H / 2) * std::sin(rad))};
            // Keeps letters upright in the middle of each half: at the top, a = 270 gives 180 -
            // 180 = 0, and reversed at the bottom, a = 90 gives 0 as well.
            const float turn = static_cast<float>(reversed ? -(a - 90) : 180 - (a - 90));
            if (glyph.GetPointCount() > 0)
                chars->AddCharPath(&glyph, pos, turn, lineRect);
            a += sign * cw * d / 2;
        }
        r -= H;
    }
    chars->GetTextPath(TextPath);
    TextPath.SetFillMode(FillModeWinding);
    TextPath.GetBounds(TextBounds);
    if (FldAngle != 0)
        TextPath.RotateAt(-FldAngle, c);
    return chars;
}

void TSchriftInfo::CircleAngles(const TTextInfo &TextInfo, float &Start, float &End, bool &Reversed)
{
    switch (TextInfo.KreisTextArt()) {
    case ktaHalbOben:
        Start = 181;
        End = 359;
        Reversed = false;
        break;
    case ktaHalbUnten:
        Start = 179;
        End = 359;
        Reversed = true;
        break;
    default:
        Start = TextInfo.VonWinkel();
        End = TextInfo.BisWinkel();
        Reversed = TextInfo.Umgekehrt();
        break;
    }
    // A positive end angle is moved back one turn: 359 becomes -1, which lies below the start of
    // 181 or 179. The centring in CreateCircleTextChars relies on this; an end of 0 or less stays
    // as it is.
    if (End > 0)
        End -= 360;
}

// ---- Painting ----

void TSchriftInfo::PaintTextChars(TMyGraphics *Graphics, TGPTextCharPaths *CharPaths,
                                  TGPGraphicsPath &TextPath, const TGPRectF &TextBounds,
                                  const TGPRectF &FldRect, const TGPRectF &TxtRect,
                                  const TGPFontInfo &FontInfo, const TTextInfo &TextInfo, float FldAngle,
                                  float TxtRotate, const TGPPointF &TxtRotCenter, ARGB TextColor) const
{
    if (!Graphics)
        return;
    // The clip as it stands on entry is kept as the outer region before the field clip is added;
    // mask and background go back to it. The next overload takes this region from its caller
    // instead.
    TGPRegion outer;
    Graphics->GetClip(&outer);
    PaintCharsWithin(Graphics, CharPaths, TextPath, TextBounds, FldRect, TxtRect, FontInfo, TextInfo, FldAngle,
                     TxtRotate, TxtRotCenter, TextColor, outer);
}

void TSchriftInfo::PaintTextChars(TMyGraphics *Graphics, TGPTextCharPaths *CharPaths, TGPGraphicsPath &TextPath,
                                  const TGPRectF &TextBounds, const TGPRectF &FldRect, const TGPRectF &TxtRect,
                                  const TGPFontInfo &FontInfo, const TTextInfo &TextInfo, float FldAngle,
                                  float TxtRotate, const TGPPointF &TxtRotCenter, ARGB TextColor,
                                  const TGPRegion &Ground) const
{
    if (!Graphics)
        return;
    PaintCharsWithin(Graphics, CharPaths, TextPath, TextBounds, FldRect, TxtRect, FontInfo, TextInfo, FldAngle,
                     TxtRotate, TxtRotCenter, TextColor, Ground);
}

// Paints from back to front: the field around masked letters, background, effect, fill, outline. A
// later step may cover the earlier ones, so the order decides what is visible. The guard gives
// Graphics back with the clip and transform it came with.
void TSchriftInfo::PaintCharsWithin(TMyGraphics *Graphics, TGPTextCharPaths *CharPaths, TGPGraphicsPath &TextPath,
                                    const TGPRectF &TextBounds, const TGPRectF &FldRect, const TGPRectF &TxtRect,
                                    const TGPFontInfo &FontInfo, const TTextInfo &TextInfo, float FldAngle,
                                    float TxtRotate, const TGPPointF &TxtRotCenter, ARGB TextColor,
                                    const TGPRegion &Outer) const
{
    TGraphicsStateGuard guard(Graphics);
    const float txtAngle = TxtRotate + TextInfo.AktAngle();

    // FldRect is unturned, so the canvas is turned just for setting the clip and then put back, as
    // TextPath already contains the rotation. The clip keeps its place when the transform changes.
    // Text with the direction trFormFuellung is not cut at the field.
    if (TextInfo.TextRichtung() != trFormFuellung) {
        TGPMatrix turn;
        Graphics->GetTransform(&turn);
        Graphics->RotateTransform(-FldAngle, MatrixOrderPrepend);
        Graphics->IntersectClip(FldRect);
        Graphics->SetTransform(&turn);
    }

    // Letters as a mask: the callback paints the field with the glyphs cut out of the clip, so
    // what lies beneath shows through them. The inner guard brings the field clip back for the
    // next steps.
    if (FDoPaintFlaeche && FTextFuellung == tfMaske) {
        TGraphicsStateGuard mask(Graphics);
        Graphics->SetClip(&Outer, CombineModeReplace);
        TGPRegion glyphs(&TextPath);
        Graphics->ExcludeClip(&glyphs);
        FDoPaintFlaeche(Graphics, FldRect, FldAngle);
    }

    PaintBackground(Graphics, CharPaths, TextPath, FldRect, TxtRect, FontInfo, FldAngle, txtAngle,
                    TxtRotCenter, Outer);
    PaintEffect(Graphics, TextPath);
    // A TextColor of 0 stands for no colour given and takes that of the font; a fully transparent
    // black can therefore not be asked for.
    PaintFill(Graphics, CharPaths, TextPath, TextBounds, FldAngle, txtAngle,
              TextColor != 0 ? TextColor : FontInfo.Color());
    PaintTextOutline(Graphics, TextPath);
}

// Draws without character paths, so CharPaths is null from here on: the thGluehen and thPolygon
// backgrounds are left out, and trfZeichen is filled as one area.
void TSchriftInfo::PaintText(TMyGraphics *Graphics, const QString &Text, const TGPRectF &FldRect,
                             const TGPRectF &TxtRect, const TGPFontInfo &FontInfo, const TTextInfo &TextInfo,
                             float FldAngle, float TxtRotate, const TGPPointF &TxtRotCenter, ARGB TextColor) const
{
    if (!Graphics)
        return;
    TGPGraphicsPath textPath(FillModeWinding);
    AddStringPath(Graphics, textPath, Text, TxtRect, FontInfo, TextInfo);
    TGPRectF bounds{};
    textPath.GetBounds(bounds);
    TGraphicsStateGuard guard(Graphics);
    // Must be read before TxtRect narrows the clip, otherwise mask and background would be cut to
    // the text rectangle too.
    TGPRegion outer;
    Graphics->GetClip(&outer);
    // The layout rectangle turns with the field, as the text does.
    TGPMatrix turn;
    Graphics->GetTransform(&turn);
    Graphics->RotateTransform(-FldAngle, MatrixOrderPrepend);
    Graphics->IntersectClip(TxtRect);
    Graphics->SetTransform(&turn);
    PaintCharsWithin(Graphics, nullptr, textPath, bounds, FldRect, TxtRect, FontInfo, TextInfo, FldAngle,
                     TxtRotate, TxtRotCenter, TextColor, outer);
}

// Turns the canvas to fit character paths and line rectangles, which are kept unturned. The
// transform stays changed on return, so the caller must hold a state guard.
void TSchriftInfo::TurnToText(TMyGraphics *Graphics, float FldAngle, float TxtAngle,
                              const TGPPointF &TxtRotCenter)
{
    if (FldAngle != 0)
        Graphics->RotateTransform(-FldAngle, MatrixOrderPrepend);
    if (TxtAngle != 0) {
        // With prepending, the last call acts on the points first: the centre moves to the origin,
        // the text turns, and the centre moves back.
        Graphics->TranslateTransform(TxtRotCenter.X, TxtRotCenter.Y, MatrixOrderPrepend);
        Graphics->RotateTransform(-TxtAngle, MatrixOrderPrepend);
        Graphics->TranslateTransform(-TxtRotCenter.X, -TxtRotCenter.Y, MatrixOrderPrepend);
    }
}

void TSchriftInfo::PaintBackground(TMyGraphics *Graphics, TGPTextCharPaths *CharPaths,
                                   TGPGraphicsPath &TextPath, const TGPRectF &FldRect,
                                   const TGPRectF &TxtRect, const TGPFontInfo &FontInfo, float FldAngle,
                                   float TxtAngle, const TGPPointF &TxtRotCenter, const TGPRegion &Outer) const
{
    if (FTextHG == thOhne)
        return;
    TGraphicsStateGuard guard(Graphics);
    // Glow, widened letters and plates may reach past the field, so the field clip gives way to
    // Outer here.
    Graphics->SetClip(&Outer, CombineModeReplace);
    // With these two fills the letters stay open, so the background must not be painted inside
    // them.
    if (FTextFuellung == tfMaske || FTextFuellung == tfHintergrund) {
        TGPRegion glyphs(&TextPath);
        Graphics->ExcludeClip(&glyphs);
    }
    const float size = FontInfo.Size();
    switch (FTextHG) {
    case thGluehen:
        if (!CharPaths)
            break;
        // DrawGlowChars works on the unturned character paths and needs the turned canvas. The
        // oversized case below uses TextPath, which is already turned, so it must not turn the
        // canvas again.
        TurnToText(Graphics, FldAngle, TxtAngle, TxtRotCenter);
        CharPaths->DrawGlowChars(Graphics, TxtRect, FFarbeHGGluehen, size * FRelSizeHGGluehen, 0);
        break;
    case thOversized:
        FillWidenedPath(Graphics, &TextPath, FFarbeHGOversized, size * FRelSizeHGOversized, true, false);
        break;
    case thPolygon: {
        std::vector<TGPRectF> rects;
        if (!CharPaths || !CharPaths->GetLineRects(rects, FTextHGKomplett))
            break;
        TurnToText(Graphics, FldAngle, TxtAngle, TxtRotCenter);
        float factor = 0;
        switch (FTextHGForm) {
        case sfRoundRect:
            factor = FHGPolyRoundSize;
            break;
        case sfLeveled:
            factor = FHGPolyLevelSize;
            break;
        case sfHexagon:
            factor = FHGPolyHexaSize;
            break;
        case sfRoundedSides:
            factor = FHGPolyBulgeSize;
            break;
        default:
            break;
        }
        for (const TGPRectF &rect : rects)
            DrawTextPlate(Graphics, FldRect, rect, FFarbeHGPolygon, size * FRelSizeHGPolygonX,
                          size * FRelSizeHGPolygonY, size * FSmoothHGPolygon, FTextHGForm, factor);
        break;
    }
    default:
        break;
    }
}

void TSchriftInfo::PaintEffect(TMyGraphics *Graphics, TGPGraphicsPath &TextPath) const
{
    if (FTextEffekt == teOhne)
        return;
    TGraphicsStateGuard guard(Graphics);
    // The effect is kept out of the letters, otherwise it would show through unfilled or
    // half-transparent ones.
    TGPRegion glyphs(&TextPath);
    Graphics->ExcludeClip(&glyphs);
    switch (FTextEffekt) {
    case teSchatten: {
        const TGPPointF d = EffectOffset(FEffektRichtung, FBreiteSchatten);
        FillOffsetCopies(Graphics, &TextPath, FWeicherEffekt, d.X, d.Y, FFarbeSchatten);
        break;
    }
    case teRelief:
    case teGravur: {
        // Two copies are moved in opposite directions: width 2 towards the bottom right puts the
        // first at (-2, -2) and the second at (2, 2). Relief then has the light copy at the top
        // left; engraving swaps the colours, which makes raised letters look sunken.
        const TGPPointF d = EffectOffset(FEffektRichtung, FBreiteRelief);
        const ARGB first = FTextEffekt == teRelief ? FFarbeHell : FFarbeDunkel;
        const ARGB second = FTextEffekt == teRelief ? FFarbeDunkel : FFarbeHell;
        FillOffsetCopies(Graphics, &TextPath, FWeicherEffekt, -d.X, -d.Y, first);
        FillOffsetCopies(Graphics, &TextPath, FWeicherEffekt, d.X, d.Y, second);
        break;
    }
    case teExtruiert:
        DrawExtrusion(Graphics, &TextPath, FFarbeExtrude, FBreiteExtrude, FWeicherEffekt, FEffektRichtung);
        break;
    case teGluehen:
        DrawGlow(Graphics, &TextPath, FFarbeGluehen, FBreiteGluehen);
        break;
    default:
        break;
    }
}

// Paints the inside of the letters. Modes without a case here, such as tfOhne and tfMaske, paint
// nothing; the mask has been handled in PaintCharsWithin before.
void TSchriftInfo::PaintFill(TMyGraphics *Graphics, TGPTextCharPaths *CharPaths, TGPGraphicsPath &TextPath,
                             const TGPRectF &TextBounds, float FldAngle, float TxtAngle, ARGB Color) const
{
    switch (FTextFuellung) {
    case tfSchriftFarbe:
        GPBrush()->SetColor(Color);
        Graphics->FillPath(GPBrush(), &TextPath);
        break;
    case tfFuellung:
        switch (FTextRotFuellung) {
        case trfKeine:
            FillTextArea(Graphics, TextPath, TextBounds, 0);
            break;
        case trfFeld:
            FillTextArea(Graphics, TextPath, TextBounds, FldAngle);
            break;
        case trfZeichen:
            // Filling each character for itself needs the character paths; without them, as from
            // PaintText, the text is filled as one area at the same angle.
            if (CharPaths) {
                FillCharsSeparately(Graphics, *CharPaths, FldAngle + TxtAngle);
                break;
            }
            [[fallthrough]];
        default:
            FillTextArea(Graphics, TextPath, TextBounds, FldAngle + TxtAngle);
            break;
        }
        break;
    case tfMehrfarbig:
        TGPTextCharPaths::FillMultiColors(Graphics, TextPath, FMehrfarben, FMFFuellOsz);
        break;
    default:
        break;
    }
}

void TSchriftInfo::FillCharsSeparately(TMyGraphics *Graphics, const TGPTextCharPaths &CharPaths,
                                       float Angle) const
{
    for (int32_t i = 0; i < CharPaths.Count(); ++i) {
        const TGPTextCharInfo *ch = CharPaths.Items(i);
        // A guard per character undoes clip and rotation before the next one; otherwise the clip
        // would shrink to the overlap of the glyphs so far.
        TGraphicsStateGuard guard(Graphics);
        if (Angle != 0)
            Graphics->RotateTransform(-Angle, MatrixOrderPrepend);
        TGPRegion glyph(ch->CharPath());
        // The clip is set before the canvas turns about the box centre, so the glyph shape stays
        // put and only the fill follows the character's own rotation.
        Graphics->IntersectClip(&glyph);
        const TGPRectF &box = ch->CharRect();
        if (ch->Rotate() != 0) {
            const TGPPointF c{box.X + box.Width / 2, box.Y + box.Height / 2};
            Graphics->TranslateTransform(c.X, c.Y, MatrixOrderPrepend);
            Graphics->RotateTransform(-ch->Rotate(), MatrixOrderPrepend);
            Graphics->TranslateTransform(-c.X, -c.Y, MatrixOrderPrepend);
        }
        FFuellung->Fill(Graphics, box, false);
    }
}

void TSchriftInfo::FillTextArea(TMyGraphics *Graphics, TGPGraphicsPath &TextPath, const TGPRectF &Bounds,
                                float Angle) const
{
    TGraphicsStateGuard guard(Graphics);
    // TextPath is already turned, so it has to become the clip before the canvas is rotated; this
    // way only the fill rectangle turns and the letters keep their place.
    TGPRegion glyphs(&TextPath);
    Graphics->IntersectClip(&glyphs);
    TGPRectF rect = Bounds;
    // An unturned fill must cover the finished path, which the curved and circular layouts turned
    // after measuring Bounds.
    if (FTextRotFuellung == trfKeine)
        TextPath.GetBounds(rect);
    if (Angle != 0)
        Graphics->RotateTransform(-Angle, MatrixOrderPrepend);
    FFuellung->Fill(Graphics, rect, false);
}

void TSchriftInfo::PaintTextOutline(TMyGraphics *Graphics, TGPGraphicsPath &TextPath) const
{
    switch (FTextOutline) {
    case toOutline: {
        // The pen is centred on the contour: a width of 0.4 puts 0.2 outside the letter and 0.2
        // over its inside, so the outline has to follow the fill.
        TGPPen pen(FFarbeUL1, FBreiteUL1);
        SetOutlineJoins(pen, FULRounded);
        Graphics->DrawPath(&pen, &TextPath);
        break;
    }
    case toDblOutline: {
        // Both bands lie inside the glyphs.
        TGraphicsStateGuard guard(Graphics);
        TGPRegion glyphs(&TextPath);
        Graphics->IntersectClip(&glyphs);
        DrawDoubleOutline(Graphics, &TextPath, FFarbeUL1, FFarbeUL2, FBreiteUL1, FBreiteUL2, FULRounded);
        break;
    }
    case toGlowing:
        DrawMultiOutline(Graphics, &TextPath, FFarbeGL1, FFarbeGL2, FBreiteGL1, FBreiteGL2, FULRounded);
        break;
    case toMultiColor:
        PaintSections(Graphics, TextPath, FMehrfarbenUL, FMFUmrissOsz, true);
        break;
    default:
        break;
    }
}

// Paints the path piece by piece in changing colours. The pieces are the stretches between the
// path's markers, which is why CreateTextChars does not merge the outline for toMultiColor. An
// empty colour list paints nothing, since the pen below needs a first colour.
void TSchriftInfo::PaintSections(TMyGraphics *Graphics, const TGPGraphicsPath &TextPath,
                                 const TGPColors &Colors, bool Oscillating, bool Stroke) const
{
    if (Colors.empty())
        return;
    TGPPen pen(Colors.front(), FBreiteUL1);
    SetOutlineJoins(pen, FULRounded);
    TGPGraphicsPathIterator sections(&TextPath);
    TGPGraphicsPath section;
    // NextMarker returns the number of points in the section, so 0 means that none is left. i
    // counts the sections, and ColorIndex picks the list entry from it, the list size and the
    // Oscillating flag.
    for (size_t i = 0; sections.NextMarker(&section) > 0; ++i) {
        const ARGB color = Colors[ColorIndex(i, Colors.size(), Oscillating)];
        if (Stroke) {
            pen.SetColor(color);
            Graphics->DrawPath(&pen, &section);
        } else {
            GPBrush()->SetColor(color);
            Graphics->FillPath(GPBrush(), &section);
        }
    }
}
