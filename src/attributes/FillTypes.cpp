/*
 * Creates, reads, copies, paints and writes the fills behind TFillBasic. Load reads a type and
 * builds the matching kind, whose constructor reads the rest; Write puts the type in front again.
 * "No fill" is one shared object, so InitFillTypes has to run before Load or Clone can hand it
 * out, and TFillDeleter spares it. TFillLine owns a blend, a texture and a hatch at once and
 * passes painting to the one its type selects.
 */
#include "FillTypes.h"
#include "GraphicsStateGuard.h"

#include "Exceptions.h"
#include "Filer.h"
#include "GdiPStuff.h"
#include "LoadVersions.h"

#include <utility>

namespace {

// Made by InitFillTypes and freed by DoneFillTypes; zero-initialised, so nothing runs at load.
std::unique_ptr<TFillBasic> GEmptyFill;

// The release is needed because make_unique returns a pointer with the default deleter, while
// TFillPtr uses TFillDeleter. If the constructor raises while reading, make_unique frees the
// memory.
template <class T, class... Args> TFillPtr MakeFill(Args &&...args)
{
    return TFillPtr(std::make_unique<T>(std::forward<Args>(args)...).release());
}

// Only the low byte counts: a stored 258 gives 2, which is ftBlending.
TFillType ReadType(TReader &Reader)
{
    return static_cast<TFillType>(Reader.ReadInteger() & 0xFF);
}

} // namespace

TFillBasic *EmptyFill()
{
    return GEmptyFill.get();
}

void InitFillTypes()
{
    if (!GEmptyFill)
        GEmptyFill = std::make_unique<TFillBasic>(ftNone);
}

// Any TFillPtr that still holds the empty fill must be gone by now. Afterwards EmptyFill gives
// nullptr, so the deleter would no longer recognise the old pointer and would delete it a second
// time.
void DoneFillTypes()
{
    GEmptyFill.reset();
}

void TFillDeleter::operator()(TFillBasic *Fill) const
{
    if (Fill != EmptyFill())
        delete Fill;
}

// An old number must not be cast to TFillType: old 3 is a picture, but 3 as an ordinal is
// ftTexture. Unknown numbers become ftNone.
TFillType ConvertOldFillType(int32_t OldType)
{
    switch (OldType) {
    case 1:
        return ftBlending;
    case 2:
        return ftTexture;
    case 3:
        return ftImage;
    case 4:
        return ftHatched;
    default:
        return ftNone;
    }
}

// ---- TFillBasic ----

TFillBasic::TFillBasic(TFillType FillBGType) : FFillType(FillBGType) {}

TFillBasic::~TFillBasic() = default;

// The type is consumed here, so each constructor starts reading directly behind it.
TFillPtr TFillBasic::Load(TReader &Reader)
{
    switch (ReadType(Reader)) {
    case ftImage:
        return MakeFill<TFillImage>(Reader);
    case ftBlending:
        return MakeFill<TFillBlending>(Reader);
    case ftTexture:
        return MakeFill<TFillTexture>(Reader);
    case ftHatched:
        return MakeFill<TFillHatch>(Reader);
    default:
        return TFillPtr(EmptyFill());
    }
}

void TFillBasic::ReadFill(TReader &) {}

TFillPtr TFillBasic::Clone() const
{
    return TFillPtr(EmptyFill());
}

void TFillBasic::Copy(const TFillBasic &) {}

void TFillBasic::Fill(TMyGraphics *, const TGPRectF &, bool) {}

bool TFillBasic::SolidFill() const
{
    return false;
}

void TFillBasic::RemoveImagePathInfos() {}

void TFillBasic::Write(TWriter &Writer) const
{
    Writer.WriteInteger(static_cast<int32_t>(FFillType));
}

void TFillBasic::Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, const TGPGraphicsPath *Path)
{
    TGraphicsStateGuard guard(Graphics);
    // Intersecting keeps a clip that is already set, so painting stays inside both it and Path.
    Graphics->SetClip(Path, CombineModeIntersect);
    Fill(Graphics, FillRect, false);
}

// ---- TFillBlending ----

TFillBlending::TFillBlending() : TFillBasic(ftBlending) {}

TFillBlending::TFillBlending(TReader &Reader) : TFillBlending()
{
    ReadFill(Reader);
}

// When Source is of another kind, Copy does nothing and the new fill keeps its default paint.
TFillBlending::TFillBlending(const TFillBasic &Source) : TFillBlending()
{
    Copy(Source);
}

// The base class forbids copying, so the base part is built afresh from its type.
TFillBlending::TFillBlending(const TFillBlending &Source)
    : TFillBasic(ftBlending), FBlendInfo(Source.FBlendInfo)
{
}

TFillBlending::TFillBlending(const TColorInfo &ColorInfo) : TFillBlending()
{
    FBlendInfo.Copy(ColorInfo);
}

TFillBlending::TFillBlending(TBlendFillType FillType, ARGB Color1, ARGB Color2)
    : TFillBasic(ftBlending), FBlendInfo(FillType, Color1, Color2)
{
}

TFillBlending::TFillBlending(ARGB Color) : TFillBlending(bfColor1, Color, Color) {}

void TFillBlending::ReadFill(TReader &Reader)
{
    FBlendInfo.Read(Reader);
}

TFillPtr TFillBlending::Clone() const
{
    return MakeFill<TFillBlending>(*this);
}

void TFillBlending::Copy(const TFillBasic &Source)
{
    // The type alone is not enough: a TFillLine can also report ftBlending without being a
    // TFillBlending, and the cast then gives nullptr.
    if (Source.FillType() == ftBlending)
        if (auto *blending = dynamic_cast<const TFillBlending *>(&Source))
            FBlendInfo.Copy(blending->FBlendInfo);
}

void TFillBlending::Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, bool)
{
    GpBlendFillRect(Graphics, FillRect, FBlendInfo);
}

bool TFillBlending::SolidFill() const
{
    // Decided by the blend kind and not by the colours; a gradient between two equal colours does
    // not count as solid.
    return FBlendInfo.Fill() == bfColor1 || FBlendInfo.Fill() == bfColor2;
}

void TFillBlending::Write(TWriter &Writer) const
{
    TFillBasic::Write(Writer);
    FBlendInfo.Write(Writer);
}

void TFillBlending::SetSolidColor(ARGB Color)
{
    // Replaces the whole blend record, so settings of an earlier gradient do not survive.
    FBlendInfo = TBlendInfo(bfColor1, Color, Color);
}

void TFillBlending::ReadV2(TReader &Reader)
{
    FBlendInfo.ReadV2(Reader);
}

void TFillBlending::ReadV12(TReader &Reader)
{
    // LoadSubVersion is shared loading state and must be set before the call: 9 reads the V3 form,
    // 10 the V10 form.
    if (LoadSubVersion < 10)
        FBlendInfo.ReadV3(Reader);
    else
        FBlendInfo.ReadV10(Reader);
}

// ---- TFillHatch ----

TFillHatch::TFillHatch() : TFillBasic(ftHatched) {}

TFillHatch::TFillHatch(TReader &Reader) : TFillHatch()
{
    ReadFill(Reader);
}

TFillHatch::TFillHatch(const TFillBasic &Source) : TFillHatch()
{
    Copy(Source);
}

TFillHatch::TFillHatch(const TFillHatch &Source) : TFillBasic(ftHatched), FHatchInfo(Source.FHatchInfo) {}

// THatchInfo keeps alpha and colour apart; each pair is joined into one ARGB value.
TFillHatch::TFillHatch(const THatchInfo &HatchInfo)
    : TFillHatch(HatchInfo.hiHatchStyle, GpColorFromAlphaTColor(HatchInfo.hiForeAlpha, HatchInfo.hiForeColor),
                 GpColorFromAlphaTColor(HatchInfo.hiBackAlpha, HatchInfo.hiBackColor))
{
}

TFillHatch::TFillHatch(int32_t Style, ARGB ForeColor, ARGB BackColor)
    : TFillBasic(ftHatched), FHatchInfo(Style, ForeColor, BackColor)
{
}

void TFillHatch::ReadFill(TReader &Reader)
{
    FHatchInfo.ReadV13(Reader);
}

TFillPtr TFillHatch::Clone() const
{
    return MakeFill<TFillHatch>(*this);
}

void TFillHatch::Copy(const TFillBasic &Source)
{
    // As with the blend, a TFillLine set to ftHatched passes the type test and is turned away by
    // the cast.
    if (Source.FillType() == ftHatched)
        if (auto *hatch = dynamic_cast<const TFillHatch *>(&Source))
            FHatchInfo.Copy(hatch->FHatchInfo);
}

void TFillHatch::Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, bool)
{
    HatchFillRect(Graphics, FillRect, FHatchInfo);
}

void TFillHatch::Write(TWriter &Writer) const
{
    TFillBasic::Write(Writer);
    FHatchInfo.Write(Writer);
}

// ---- TFillLine ----

TFillLine::TFillLine() : TFillLine(bfVert, 0xFF00FFFF, 0xFF0000FF, true) {}

TFillLine::TFillLine(TReader &Reader) : TFillLine()
{
    ReadFill(Reader);
}

// Makes copies of all three fills, so the two line fills share none of these objects.
TFillLine::TFillLine(const TFillLine &Source)
    : TFillBasic(Source.FFillType), FDoFill(Source.FDoFill),
      FFillBlending(std::make_unique<TFillBlending>(*Source.FFillBlending)),
      FFillTexture(std::make_unique<TFillTexture>(*Source.FFillTexture)),
      FFillHatch(std::make_unique<TFillHatch>(*Source.FFillHatch))
{
}

// All three fills are created whatever the type, because Copy, Fill and Write use them without a
// null test.
TFillLine::TFillLine(TBlendFillType FillType, ARGB Color1, ARGB Color2, bool DoFill)
    : TFillBasic(ftBlending), FDoFill(DoFill),
      FFillBlending(std::make_unique<TFillBlending>(FillType, Color1, Color2)),
      FFillTexture(std::make_unique<TFillTexture>()), FFillHatch(std::make_unique<TFillHatch>())
{
}

TFillLine::~TFillLine() = default;

namespace {

// The three fills of a line fill stand in a fixed order; any other kind is a damaged record.
void ExpectType(TReader &Reader, TFillType Expected)
{
    if (ReadType(Reader) != Expected)
        throw EReadError(QStringLiteral("Ungültiger Eigenschaftswert"));
}

} // namespace

// Everything is read into locals first and assigned after the last read, so a damaged record
// raises and leaves this fill as it was. The old fills are then replaced, and pointers taken
// earlier from FillBlending, FillTexture or FillHatch become invalid.
void TFillLine::ReadFill(TReader &Reader)
{
    const TFillType fillType = ReadType(Reader);
    const bool doFill = Reader.ReadBoolean();
    ExpectType(Reader, ftBlending);
    auto blending = std::make_unique<TFillBlending>(Reader);
    ExpectType(Reader, ftTexture);
    auto texture = std::make_unique<TFillTexture>(Reader);
    ExpectType(Reader, ftHatched);
    auto hatch = std::make_unique<TFillHatch>(Reader);
    FFillType = fillType;
    FDoFill = doFill;
    FFillBlending = std::move(blending);
    FFillTexture = std::move(texture);
    FFillHatch = std::move(hatch);
}

// Copies into the existing fills, so pointers to them stay valid, unlike after ReadFill. A source
// that is not a line fill changes nothing.
void TFillLine::Copy(const TFillBasic &Source)
{
    auto *line = dynamic_cast<const TFillLine *>(&Source);
    if (!line || line == this)
        return;
    FFillType = line->FFillType;
    FDoFill = line->FDoFill;
    FFillBlending->Copy(*line->FFillBlending);
    FFillTexture->Copy(*line->FFillTexture);
    FFillHatch->Copy(*line->FFillHatch);
}

void TFillLine::Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, bool Streifen)
{
    if (!FDoFill)
        return;
    switch (FFillType) {
    case ftBlending:
        FFillBlending->Fill(Graphics, FillRect, Streifen);
        break;
    case ftTexture:
        FFillTexture->Fill(Graphics, FillRect, Streifen);
        break;
    case ftHatched:
        FFillHatch->Fill(Graphics, FillRect, Streifen);
        break;
    // ReadFill accepts any stored type, so ftNone or ftImage can arrive here and paints nothing.
    default:
        break;
    }
}

bool TFillLine::SolidFill() const
{
    return FFillType == ftBlending && FFillBlending->SolidFill();
}

// The selected type and the switch come first, then the three fills in the order ReadFill demands,
// including those not selected.
void TFillLine::Write(TWriter &Writer) const
{
    Writer.WriteInteger(static_cast<int32_t>(FFillType));
    Writer.WriteBoolean(FDoFill);
    FFillBlending->Write(Writer);
    FFillTexture->Write(Writer);
    FFillHatch->Write(Writer);
}
