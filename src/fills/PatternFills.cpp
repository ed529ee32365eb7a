#include "PatternFills.h"

#include "Exceptions.h"
#include "Filer.h"
#include "GPTextureStuff.h"
#include "GdiPStuff.h"
#include "LoadVersions.h"
#include "PatternRandom.h"

#include <algorithm>

namespace {

// The first sub-version whose element fills carry the brightness class and the grey flag.
constexpr int32_t SubVersionRandomColors = 29;
// Each stored colour takes a tag and one byte at least.
constexpr int64_t MinColorBytes = 2;

bool InList(int32_t Index, size_t Count)
{
    return Index >= 0 && static_cast<size_t>(Index) < Count;
}

TGPTexture *TextureOrNone(TGPTexture *Texture)
{
    return Texture ? Texture : NoTexture();
}

// Without a library (a tool that reads layouts without starting it) the reference is skipped.
TGPTexture *ReadTexture(TReader &Reader)
{
    if (TGPTextures *library = TextureLibrary())
        return library->GetItem(Reader);
    Reader.ReadInt64();
    Reader.ReadInt64();
    return NoTexture();
}

template <typename T> void MoveEntry(std::vector<T> &List, int32_t FromIndex, int32_t ToIndex)
{
    T entry = std::move(List[static_cast<size_t>(FromIndex)]);
    List.erase(List.begin() + FromIndex);
    List.insert(List.begin() + ToIndex, std::move(entry));
}

} // namespace

TPatternFill::TPatternFill() : FTexture(NoTexture()), FFillColors{0xFFBA55D3, 0xFFFFE4E1}
{
    RebuildBrushes();
}

TPatternFill::TPatternFill(ARGB Color) : FFillType(pftMultiColor), FTexture(NoTexture()), FFillColors{Color}
{
    RebuildBrushes();
}

TPatternFill::TPatternFill(TBlendFillType Fill, ARGB Color1, ARGB Color2) : TPatternFill()
{
    FBlendInfo = TBlendInfo(Fill, Color1, Color2);
}

TPatternFill::TPatternFill(const TPatternFill &Source)
    : FFillType(Source.FFillType), FBlendInfo(Source.FBlendInfo), FTexture(Source.FTexture),
      FHatchInfo(Source.FHatchInfo), FFillColors(Source.FFillColors), FRandomColors(Source.FRandomColors),
      FLineByLine(Source.FLineByLine), FTilt(Source.FTilt), FColorRange(Source.FColorRange),
      FGrayAllowed(Source.FGrayAllowed)
{
    RebuildBrushes();
}

TPatternFill::TPatternFill(TReader &Reader)
{
    const int32_t fillType = Reader.ReadInteger();
    if (fillType < 0 || fillType >= PatternFillTypeCount)
        throw EReadError(SInvalidPropertyValue());
    FFillType = static_cast<TPatternFillType>(fillType);
    FBlendInfo.Read(Reader);
    FTexture = ReadTexture(Reader);
    FHatchInfo.ReadV13(Reader);
    const int32_t count = Reader.ReadInteger();
    Reader.CheckCount(count, MinColorBytes);
    FFillColors.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        FFillColors.push_back(static_cast<ARGB>(Reader.ReadInt64()));
    FRandomColors = Reader.ReadBoolean();
    FLineByLine = Reader.ReadBoolean();
    FTilt = Reader.ReadBoolean();
    if (LoadSubVersion >= SubVersionRandomColors) {
        const int32_t range = Reader.ReadInteger();
        if (range < rcrAll || range > rcrVeryDark)
            throw EReadError(SInvalidPropertyValue());
        FColorRange = static_cast<TRandomColorRange>(range);
        FGrayAllowed = Reader.ReadBoolean();
    }
    RebuildBrushes();
}

TPatternFill::~TPatternFill() = default;

void TPatternFill::SetTexture(TGPTexture *Value)
{
    FTexture = TextureOrNone(Value);
}

void TPatternFill::RebuildBrushes()
{
    FFillBrushes.clear();
    FFillBrushes.reserve(FFillColors.size());
    for (ARGB color : FFillColors)
        FFillBrushes.push_back(std::make_unique<TGPSolidBrush>(color));
}

// ---- colour list ----

void TPatternFill::AddColor(ARGB Color)
{
    FFillColors.push_back(Color);
    FFillBrushes.push_back(std::make_unique<TGPSolidBrush>(Color));
}

void TPatternFill::InsertColor(int32_t Index, ARGB Color)
{
    if (Index < 0 || static_cast<size_t>(Index) > FFillColors.size())
        return;
    FFillColors.insert(FFillColors.begin() + Index, Color);
    FFillBrushes.insert(FFillBrushes.begin() + Index, std::make_unique<TGPSolidBrush>(Color));
}

void TPatternFill::DeleteColor(int32_t Index)
{
    if (!InList(Index, FFillColors.size()))
        return;
    FFillColors.erase(FFillColors.begin() + Index);
    FFillBrushes.erase(FFillBrushes.begin() + Index);
    FColorIdx = 0;
    FLineIdx = 0;
}

void TPatternFill::MoveColor(int32_t FromIndex, int32_t ToIndex)
{
    if (!InList(FromIndex, FFillColors.size()) || !InList(ToIndex, FFillColors.size()) ||
        FromIndex == ToIndex)
        return;
    MoveEntry(FFillColors, FromIndex, ToIndex);
    MoveEntry(FFillBrushes, FromIndex, ToIndex);
}

ARGB TPatternFill::GetFillColors(int32_t Index) const
{
    return InList(Index, FFillColors.size()) ? FFillColors[static_cast<size_t>(Index)] : NoListColor;
}

void TPatternFill::SetFillColors(int32_t Index, ARGB Value)
{
    if (!InList(Index, FFillColors.size()) || FFillColors[static_cast<size_t>(Index)] == Value)
        return;
    FFillColors[static_cast<size_t>(Index)] = Value;
    FFillBrushes[static_cast<size_t>(Index)]->SetColor(Value);
}

bool TPatternFill::IsSolidFill() const
{
    switch (FFillType) {
    case pftNone:
        return false;
    case pftBlending:
        return FBlendInfo.IsSolidFill();
    case pftHatched:
        return FHatchInfo.IsSolidFill();
    default:
        return true;
    }
}

int32_t TPatternFill::Repeats() const
{
    return FFillType == pftMultiColor ? ColorCount() : 1;
}

// ---- colour choice ----

int32_t TPatternFill::NextChoice()
{
    const int32_t count = ColorCount();
    if (count == 0)
        return -1;
    if (FRandomColors)
        return PatternRandom(count);
    // A counter set from outside may lie beyond a list that has shrunk since.
    if (!InList(FColorIdx, FFillColors.size()))
        FColorIdx = 0;
    const int32_t choice = FColorIdx;
    if (!FLineByLine)
        FColorIdx = (FColorIdx + 1) % count;
    return choice;
}

TGPSolidBrush *TPatternFill::CurrentBrush()
{
    const int32_t choice = NextChoice();
    return choice < 0 ? nullptr : FFillBrushes[static_cast<size_t>(choice)].get();
}

ARGB TPatternFill::CurrentColor()
{
    const int32_t choice = NextChoice();
    return choice < 0 ? NoListColor : FFillColors[static_cast<size_t>(choice)];
}

void TPatternFill::ResetColorIdx(int32_t StartIdx)
{
    FColorIdx = std::clamp(StartIdx, 0, std::max(0, ColorCount() - 1));
}

void TPatternFill::ResetLineIdx()
{
    FLineIdx = 0;
    FColorIdx = 0;
}

void TPatternFill::NextLineIdx(int32_t Delta)
{
    const int32_t last = ColorCount() - 1;
    if (last < 0) {
        FLineIdx = 0;
        FColorIdx = 0;
        return;
    }
    FLineIdx += Delta;
    if (Delta > 0 && FLineIdx > last)
        FLineIdx = 0;
    else if (Delta <= 0 && FLineIdx < 0)
        FLineIdx = last;
    // A large step lands outside the list either way; it starts over.
    if (FLineIdx < 0 || FLineIdx > last)
        FLineIdx = 0;
    FColorIdx = FLineIdx;
}

void TPatternFill::SameLineIdx()
{
    FColorIdx = FLineIdx;
}

// ---- filling ----

void TPatternFill::Fill(TGPGraphics *Graphics, const TGPRectF &OutRect, bool CanRotate,
                        const TGPBrush *FillBrush)
{
    switch (FFillType) {
    case pftNone:
        return;
    case pftBlending:
        GpBlendFillRect(Graphics, OutRect, FBlendInfo);
        return;
    case pftTexture:
        if (TGPTexture *texture = TextureOrNone(FTexture))
            texture->Fill(Graphics, OutRect, FTilt);
        return;
    case pftHatched:
        HatchFillRect(Graphics, OutRect, FHatchInfo, CanRotate, FTilt);
        return;
    case pftMultiColor:
        if (const TGPBrush *brush = FillBrush ? FillBrush : CurrentBrush())
            Graphics->FillRectangle(brush, OutRect);
        return;
    case pftRandomColors:
        GPBrush()->SetColor(GpColorFromTColor(RandomColor(FColorRange, FGrayAllowed)));
        Graphics->FillRectangle(GPBrush(), OutRect);
        return;
    }
}

void TPatternFill::Fill(TGPGraphics *Graphics, const TGPRectF &OutRect, const TGPGraphicsPath *Path,
                        bool CanRotate, const TGPBrush *FillBrush)
{
    switch (FFillType) {
    case pftNone:
        return;
    case pftBlending:
        GpBlendFillPath(Graphics, Path, OutRect, FBlendInfo);
        return;
    case pftTexture:
        if (TGPTexture *texture = TextureOrNone(FTexture))
            texture->Fill(Graphics, Path, FTilt);
        return;
    case pftHatched:
        HatchFillPath(Graphics, Path, FHatchInfo, CanRotate, FTilt);
        return;
    case pftMultiColor:
        if (const TGPBrush *brush = FillBrush ? FillBrush : CurrentBrush())
            Graphics->FillPath(brush, Path);
        return;
    case pftRandomColors:
        GPBrush()->SetColor(GpColorFromTColor(RandomColor(FColorRange, FGrayAllowed)));
        Graphics->FillPath(GPBrush(), Path);
        return;
    }
}

void TPatternFill::Fill(TGPGraphics *Graphics, const TGPGraphicsPath *Path, bool CanRotate,
                        const TGPBrush *FillBrush)
{
    TGPRectF bounds{0, 0, 0, 0};
    const_cast<TGPGraphicsPath *>(Path)->GetBounds(bounds);
    Fill(Graphics, bounds, Path, CanRotate, FillBrush);
}

void TPatternFill::Fill(TGPGraphics *Graphics, const TGPGraphicsPath *Path, bool CanRotate,
                        const TGPBrush *FillBrush, const TGPPointF &Pos)
{
    TGPGraphicsPath moved(Path);
    moved.Translate(Pos.X, Pos.Y);
    Fill(Graphics, &moved, CanRotate, FillBrush);
}

// ---- record ----

void TPatternFill::Write(TWriter &Writer) const
{
    Writer.WriteInteger(static_cast<int32_t>(FFillType));
    FBlendInfo.Write(Writer);
    if (TGPTexture *texture = TextureOrNone(FTexture)) {
        texture->WriteIdent(Writer);
    } else {
        Writer.WriteInteger(0);
        Writer.WriteInteger(0);
    }
    FHatchInfo.Write(Writer);
    Writer.WriteInteger(ColorCount());
    for (ARGB color : FFillColors)
        Writer.WriteInteger(static_cast<int64_t>(color));
    Writer.WriteBoolean(FRandomColors);
    Writer.WriteBoolean(FLineByLine);
    Writer.WriteBoolean(FTilt);
    Writer.WriteInteger(static_cast<int32_t>(FColorRange));
    Writer.WriteBoolean(FGrayAllowed);
}
