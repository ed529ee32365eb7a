#include "SchriftInfo.h"
#include "GraphicsStateGuard.h"

#include "Filer.h"
#include "FillTypes.h"
#include "FontInfo.h"
#include "Fuellungen.h"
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

void WriteColor(TWriter &Writer, ARGB Color)
{
    Writer.WriteInteger(int64_t(Color));
}

ARGB ReadColor(TReader &Reader)
{
    return static_cast<ARGB>(Reader.ReadInt64());
}

float ReadSingle(TReader &Reader)
{
    return Reader.ReadSingle(MaxStoredExtent);
}

void WriteSingleArray(TWriter &Writer, const TSingleDynArray &Values)
{
    Writer.WriteInteger(static_cast<int32_t>(Values.size()));
    for (float v : Values)
        Writer.WriteFloat(v);
}

void ReadSingleArray(TReader &Reader, TSingleDynArray &Values)
{
    const int32_t count = Reader.ReadInteger();
    // A float takes at least its tag and four bytes.
    Reader.CheckCount(count, 5);
    Values.assign(static_cast<size_t>(count), 0.0f);
    for (float &v : Values)
        v = ReadSingle(Reader);
}

QByteArray FillRecord(const TFillInfo &Fill)
{
    TMemoryStream stream;
    TWriter writer(stream);
    Fill.Write(writer);
    return stream.Bytes();
}

bool SamePoints(const TPointFDynArray &a, const TPointFDynArray &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const TGPPointF &p, const TGPPointF &q) { return p.X == q.X && p.Y == q.Y; });
}

// The lists of the editor: same rules for every element type.
template <typename T> void ListAnzahl(std::vector<T> &List, int32_t Anzahl)
{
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
    List.insert(List.begin() + ToIndex, moving);
}

// One character per line.
QString MakeVerticalText(const QString &Text)
{
    QString result;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (i > 0 && !Text.at(i).isLowSurrogate())
            result += QStringLiteral("\r\n");
        result += Text.at(i);
    }
    return result;
}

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
        Pen.SetMiterLimit(2.0f);
        Pen.SetLineJoin(LineJoinMiterClipped);
    }
}

// Cyclic 0, 1, ..., n-1, 0, ... or forth and back 0, 1, ..., n-1, n-2, ..., 1, 0, 1, ...
size_t ColorIndex(size_t Section, size_t Count, bool Oscillating)
{
    if (!Oscillating || Count < 2)
        return Section % Count;
    const size_t period = 2 * Count - 2;
    const size_t k = Section % period;
    return k < Count ? k : period - k;
}

} // namespace

TSchriftInfo::TSchriftInfo(TDoPaintFlaeche DoPaintFlaeche)
    : FFuellung(DefaultFuellung()), FDoPaintFlaeche(std::move(DoPaintFlaeche))
{
}

TSchriftInfo::~TSchriftInfo() = default;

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
           FCharMaxOffsetY == o.FCharMaxOffsetY && SamePoints(FCharOffsets, o.FCharOffsets) &&
           FFarbeHGGluehen == o.FFarbeHGGluehen && FFarbeHGOversized == o.FFarbeHGOversized &&
           FFarbeHGPolygon == o.FFarbeHGPolygon && FRelSizeHGGluehen == o.FRelSizeHGGluehen &&
           FRelSizeHGOversized == o.FRelSizeHGOversized && FRelSizeHGPolygonX == o.FRelSizeHGPolygonX &&
           FRelSizeHGPolygonY == o.FRelSizeHGPolygonY && FSmoothHGPolygon == o.FSmoothHGPolygon &&
           FHGPolyRoundSize == o.FHGPolyRoundSize && FHGPolyLevelSize == o.FHGPolyLevelSize &&
           FHGPolyHexaSize == o.FHGPolyHexaSize && FHGPolyBulgeSize == o.FHGPolyBulgeSize &&
           FillRecord(*FFuellung) == FillRecord(*o.FFuellung);
}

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
    WriteColor(Writer, FFarbeSchatten);
    WriteColor(Writer, FFarbeHell);
    WriteColor(Writer, FFarbeDunkel);
    WriteColor(Writer, FFarbeExtrude);
    WriteColor(Writer, FFarbeGluehen);
    Writer.WriteFloat(FBreiteSchatten);
    Writer.WriteFloat(FBreiteRelief);
    Writer.WriteFloat(FBreiteExtrude);
    Writer.WriteFloat(FBreiteGluehen);
    Writer.WriteBoolean(FWeicherEffekt);
    WriteGpColors(Writer, FMehrfarben);
    Writer.WriteBoolean(FMFFuellOsz);
    Writer.WriteInteger(int32_t(FMFFFarbenBereich));
    Writer.WriteBoolean(FMFFGrauErlaubt);
    WriteColor(Writer, FFarbeUL1);
    WriteColor(Writer, FFarbeUL2);
    WriteColor(Writer, FFarbeGL1);
    WriteColor(Writer, FFarbeGL2);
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
    WriteColor(Writer, FFarbeHGGluehen);
    WriteColor(Writer, FFarbeHGOversized);
    WriteColor(Writer, FFarbeHGPolygon);
    for (float v : {FRelSizeHGGluehen, FRelSizeHGOversized, FRelSizeHGPolygonX, FRelSizeHGPolygonY,
                    FSmoothHGPolygon, FHGPolyRoundSize, FHGPolyLevelSize, FHGPolyHexaSize, FHGPolyBulgeSize})
        Writer.WriteFloat(v);
    FFuellung->Write(Writer);
}

void TSchriftInfo::Read(TReader &Reader)
{
    Read(Reader, LoadSubVersion);
}

void TSchriftInfo::Read(TReader &Reader, int32_t SubVersion)
{
    if (SubVersion < 23) {
        ReadV22(Reader, SubVersion);
        return;
    }
    FTextEffekt = Reader.ReadOrdinal<TTextEffekt>(teGluehen + 1);
    FTextFuellung = Reader.ReadOrdinal<TTextFuellung>(tfMehrfarbig + 1);
    FTextOutline = Reader.ReadOrdinal<TTextOutline>(toMultiColor + 1);
    FTextHG = Reader.ReadOrdinal<TTextHintergrund>(thPolygon + 1);
    FTextHGForm = Reader.ReadOrdinal<TGPBkgrShapeForm>(sfRoundedSides + 1);
    FTextHGKomplett = Reader.ReadBoolean();
    FTextRotFuellung = Reader.ReadOrdinal<TTextRotFuellung>(trfZeichen + 1);
    FEffektRichtung = Reader.ReadOrdinal<TGPShadowDirection>(sdTopRight + 1);
    FFarbeSchatten = ReadColor(Reader);
    FFarbeHell = ReadColor(Reader);
    FFarbeDunkel = ReadColor(Reader);
    FFarbeExtrude = ReadColor(Reader);
    FFarbeGluehen = ReadColor(Reader);
    FBreiteSchatten = ReadSingle(Reader);
    FBreiteRelief = ReadSingle(Reader);
    FBreiteExtrude = ReadSingle(Reader);
    FBreiteGluehen = ReadSingle(Reader);
    FWeicherEffekt = Reader.ReadBoolean();
    ReadGpColors(Reader, FMehrfarben);
    FMFFuellOsz = Reader.ReadBoolean();
    FMFFFarbenBereich = Reader.ReadOrdinal<TRandomColorRange>(rcrVeryDark + 1);
    FMFFGrauErlaubt = Reader.ReadBoolean();
    FFarbeUL1 = ReadColor(Reader);
    FFarbeUL2 = ReadColor(Reader);
    FFarbeGL1 = ReadColor(Reader);
    FFarbeGL2 = ReadColor(Reader);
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
    ReadSingleArray(Reader, FCharRotates);
    FCharOffset = Reader.ReadBoolean();
    FCharMaxOffsetX = ReadSingle(Reader);
    FCharMaxOffsetY = ReadSingle(Reader);
    ReadPointFArray(Reader, FCharOffsets);
    FFarbeHGGluehen = ReadColor(Reader);
    FFarbeHGOversized = ReadColor(Reader);
    FFarbeHGPolygon = ReadColor(Reader);
    for (float *v :
         {&FRelSizeHGGluehen, &FRelSizeHGOversized, &FRelSizeHGPolygonX, &FRelSizeHGPolygonY,
          &FSmoothHGPolygon, &FHGPolyRoundSize, &FHGPolyLevelSize, &FHGPolyHexaSize, &FHGPolyBulgeSize})
        *v = ReadSingle(Reader);
    FFuellung->Read(Reader);
}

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
        FBreiteUL1 = 0.1f;
        break;
    default:
        break;
    }
    const bool outline = Reader.ReadBoolean();
    FFarbeUL1 = GpColorFromAlphaTColor(255, static_cast<TColor>(Reader.ReadInteger()));
    if (SubVersion >= 13) {
        const bool filled = Reader.ReadBoolean();
        if (filled && FTextOutline == toOutline)
            FTextFuellung = tfFuellung;
        FFuellung->Read(Reader);
    } else {
        FFuellung->ReadV12(Reader);
        if (FFuellung->FillBG() != EmptyFill() && FTextOutline == toOutline)
            FTextFuellung = tfFuellung;
    }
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

void TSchriftInfo::CreateTextChars(TMyGraphics *Graphics, const QString &Text, const TGPRectF &TxtRect,
                                   const TGPFontInfo &FontInfo, const TTextInfo &TextInfo, float FldAngle,
                                   TGPGraphicsPath &TextPath, const TGPPointF &FldCenter,
                                   const TGPPointF &RotCenter, TGPRectF &TextBounds) const
{
    const float txtAngle = TextInfo.AktAngle();
    // Circle and path text are laid out as normal text until the text engine lays them out
    // along their curves.
    const bool vertical = TextInfo.TextRichtung() == trSenkrecht && TextInfo.OnlyOneLine(Text);
    CreateNormalTextChars(Graphics, vertical ? MakeVerticalText(Text) : Text, TxtRect, FontInfo, TextInfo,
                          FldAngle, txtAngle, TextPath, FldCenter, RotCenter, TextBounds);
    // Overlapping glyph figures merge; the multicolour modes keep one figure per character.
    if (FTextFuellung != tfMehrfarbig && FTextOutline != toMultiColor)
        TextPath.Outline(nullptr, 0.1f);
}

void TSchriftInfo::CreateTextChars(TMyGraphics *Graphics, const QString &Text, const TGPRectF &TxtRect,
                                   const TGPFontInfo &FontInfo, const TTextInfo &TextInfo, float FldAngle,
                                   float TxtRotate, TGPGraphicsPath &TextPath, const TGPPointF &FldCenter,
                                   const TGPPointF &RotCenter, TGPRectF &TextBounds) const
{
    const bool vertical = TextInfo.TextRichtung() == trSenkrecht && TextInfo.OnlyOneLine(Text);
    CreateNormalTextChars(Graphics, vertical ? MakeVerticalText(Text) : Text, TxtRect, FontInfo, TextInfo,
                          FldAngle, TxtRotate, TextPath, FldCenter, RotCenter, TextBounds);
}

void TSchriftInfo::CreateNormalTextChars(TMyGraphics *Graphics, const QString &Text, const TGPRectF &TxtRect,
                                         const TGPFontInfo &FontInfo, const TTextInfo &TextInfo,
                                         float FldAngle, float TxtAngle, TGPGraphicsPath &TextPath,
                                         const TGPPointF &FldCenter, const TGPPointF &RotCenter,
                                         TGPRectF &TextBounds) const
{
    TGPRectF layout = TxtRect;
    if (TxtAngle != 0)
        RotateGpRectFBounds(TxtRect, layout, TxtAngle * std::numbers::pi / 180.0);

    // The string layout of older layouts; the block layout of the text engine takes over the
    // new-style alignment later, and the string format already follows it.
    const float sizeMM = FontInfo.SizeMM();
    const float grow = Graphics ? sizeMM * Graphics->Faktor() / 6 : 0.0f;
    InflateGpRectF(layout, grow, grow);
    auto family = std::make_unique<TGPFontFamily>(FontInfo.Name());
    if (family->GetLastStatus() != Ok)
        family = std::make_unique<TGPFontFamily>(QStringLiteral("Arial"));
    QString text = Text;
    text.remove(QChar(0x00A6));
    TGPGraphicsPath rot;
    rot.AddString(text, family.get(), FontInfo.GPStyle(), sizeMM, layout, TextInfo.StringFormat());
    TextPath.Reset();

    if (FTextRotFuellung == trfText)
        rot.GetBounds(TextBounds);
    if (TxtAngle != 0)
        rot.RotateAt(-TxtAngle, RotCenter);
    if (FTextRotFuellung == trfFeld)
        rot.GetBounds(TextBounds);
    if (FldAngle != 0)
        rot.RotateAt(-FldAngle, FldCenter);
    TextPath.AddPath(&rot, false);
    if (FTextRotFuellung == trfKeine || FTextRotFuellung == trfZeichen)
        TextPath.GetBounds(TextBounds);
}

// ---- Painting ----

void TSchriftInfo::PaintTextChars(TMyGraphics *Graphics, TGPGraphicsPath &TextPath,
                                  const TGPRectF &TextBounds, const TGPRectF &FldRect,
                                  const TGPRectF & /*TxtRect*/, const TGPFontInfo &FontInfo,
                                  const TTextInfo &TextInfo, float FldAngle, float TxtRotate,
                                  const TGPPointF & /*TxtRotCenter*/, ARGB TextColor) const
{
    if (!Graphics)
        return;
    TGraphicsStateGuard guard(Graphics);
    const float txtAngle = TxtRotate + TextInfo.AktAngle();

    if (TextInfo.TextRichtung() != trFormFuellung) {
        TGPMatrix turn;
        Graphics->GetTransform(&turn);
        Graphics->RotateTransform(-FldAngle, MatrixOrderPrepend);
        Graphics->IntersectClip(FldRect);
        Graphics->SetTransform(&turn);
    }

    if (FDoPaintFlaeche && FTextFuellung == tfMaske) {
        TGraphicsStateGuard mask(Graphics);
        Graphics->ResetClip();
        TGPRegion glyphs(&TextPath);
        Graphics->ExcludeClip(&glyphs);
        FDoPaintFlaeche(Graphics, FldRect, FldAngle);
    }

    PaintBackground(Graphics, TextPath, FontInfo);
    PaintEffect(Graphics, TextPath);
    PaintFill(Graphics, TextPath, TextBounds, FldAngle, txtAngle,
              TextColor != 0 ? TextColor : FontInfo.Color());
    PaintTextOutline(Graphics, TextPath);
}

void TSchriftInfo::PaintBackground(TMyGraphics *Graphics, TGPGraphicsPath &TextPath,
                                   const TGPFontInfo &FontInfo) const
{
    // The glow and the plates behind the lines are drawn per character and per line; they wait
    // for the text engine's character paths.
    if (FTextHG != thOversized)
        return;
    TGraphicsStateGuard guard(Graphics);
    Graphics->ResetClip();
    if (FTextFuellung == tfMaske || FTextFuellung == tfHintergrund) {
        TGPRegion glyphs(&TextPath);
        Graphics->ExcludeClip(&glyphs);
    }
    FillWidenedPath(Graphics, &TextPath, FFarbeHGOversized, FontInfo.Size() * FRelSizeHGOversized, true,
                    false);
}

void TSchriftInfo::PaintEffect(TMyGraphics *Graphics, TGPGraphicsPath &TextPath) const
{
    if (FTextEffekt == teOhne)
        return;
    TGraphicsStateGuard guard(Graphics);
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

void TSchriftInfo::PaintFill(TMyGraphics *Graphics, TGPGraphicsPath &TextPath, const TGPRectF &TextBounds,
                             float FldAngle, float TxtAngle, ARGB Color) const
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
        default:
            // Each character turned on its own needs the character paths; until then the
            // characters share the text's turn.
            FillTextArea(Graphics, TextPath, TextBounds, FldAngle + TxtAngle);
            break;
        }
        break;
    case tfMehrfarbig:
        PaintSections(Graphics, TextPath, FMehrfarben, FMFFuellOsz, false);
        break;
    default:
        break;
    }
}

void TSchriftInfo::FillTextArea(TMyGraphics *Graphics, TGPGraphicsPath &TextPath, const TGPRectF &Bounds,
                                float Angle) const
{
    TGraphicsStateGuard guard(Graphics);
    TGPRegion glyphs(&TextPath);
    Graphics->IntersectClip(&glyphs);
    TGPRectF rect = Bounds;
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

void TSchriftInfo::PaintSections(TMyGraphics *Graphics, const TGPGraphicsPath &TextPath,
                                 const TGPColors &Colors, bool Oscillating, bool Stroke) const
{
    if (Colors.empty())
        return;
    TGPPen pen(Colors.front(), FBreiteUL1);
    SetOutlineJoins(pen, FULRounded);
    TGPGraphicsPathIterator sections(&TextPath);
    TGPGraphicsPath section;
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
