/*
 * Draws coloured bands within the width of a line. Every stripe owns a pen whose compound array
 * limits painting to its band, and takes width and dashes from the line's pen at each stroke. The
 * list owns its stripes, and both classes read and write their records in the same order.
 */
#include "MultiLineStuff.h"

#include "Filer.h"
#include "LoadVersions.h"
#include "MyGDIPAPI.h"
#include "MyGDIPOBJ.h"

#include <algorithm>
#include <array>
#include <utility>

// ---- TMultiLineInfo ----

TMultiLineInfo::TMultiLineInfo(ARGB Color, float RelPos, float RelWidth)
    : FColor(Color), FRelPos(RelPos), FRelWidth(RelWidth), FPen(std::make_unique<TGPExtPen>(Color, 1.0f))
{
    UpdateCompound();
}

TMultiLineInfo::TMultiLineInfo(TReader &Reader) : FPen(std::make_unique<TGPExtPen>(0u, 1.0f))
{
    // Layouts before sub-version 13 kept platform colours.
    if (LoadSubVersion < 13)
        FColor = GpColorFromTColor(static_cast<TColor>(Reader.ReadInteger()));
    else
        FColor = static_cast<ARGB>(Reader.ReadInt64());
    FRelPos = Reader.ReadSingle(MaxStoredExtent);
    FRelWidth = Reader.ReadSingle(MaxStoredExtent);
    FPen->SetColor(FColor);
    UpdateCompound();
}

// Builds a pen and a lock of its own from the three values, since neither a mutex nor the owning
// pointer can be copied.
TMultiLineInfo::TMultiLineInfo(const TMultiLineInfo &Source)
    : TMultiLineInfo(Source.FColor, Source.FRelPos, Source.FRelWidth)
{
}

TMultiLineInfo::~TMultiLineInfo() = default;

void TMultiLineInfo::SetColor(ARGB Value)
{
    if (Value == FColor)
        return;
    FColor = Value;
    std::lock_guard lock(FPenLock);
    FPen->SetColor(Value);
}

void TMultiLineInfo::SetRelPos(float Value)
{
    if (Value == FRelPos)
        return;
    FRelPos = Value;
    UpdateCompound();
}

void TMultiLineInfo::SetRelWidth(float Value)
{
    if (Value == FRelWidth)
        return;
    FRelWidth = Value;
    UpdateCompound();
}

void TMultiLineInfo::UpdateCompound()
{
    // The band is given as start and end fractions, and GDI+ accepts none above 1. Position 0.4
    // and width 0.2 give 0.4 to 0.6; position 0.9 and width 0.3 end at 1 instead of 1.2.
    const std::array<REAL, 2> band{FRelPos, std::min(FRelPos + FRelWidth, 1.0f)};
    std::lock_guard lock(FPenLock);
    FPen->SetCompoundArray(band.data(), static_cast<INT>(band.size()));
}

void TMultiLineInfo::DrawPath(TGPGraphics *Graphics, const TGPGraphicsPath *Path, TGPExtPen *Pen)
{
    // The lock is held until the stroke is done, otherwise another thread could change width or
    // dashes between setting and drawing.
    std::lock_guard lock(FPenLock);
    FPen->SetWidth(Pen->GetWidth());
    FPen->SetExtDashStyle(Pen->ExtDashStyle());
    Graphics->DrawPath(FPen.get(), Path);
}

void TMultiLineInfo::Write(TWriter &Writer) const
{
    Writer.WriteInteger(FColor);
    Writer.WriteFloat(FRelPos);
    Writer.WriteFloat(FRelWidth);
}

// ---- TMultiLineInfos ----

TMultiLineInfos::TMultiLineInfos()
{
    Add(std::make_unique<TMultiLineInfo>(0xFF0000FFu, 0.4f, 0.2f));
}

TMultiLineInfos::TMultiLineInfos(TReader &Reader)
{
    // A count of zero gives an empty list; the blue default stripe belongs to the default
    // constructor alone.
    const int32_t count = Reader.ReadInteger();
    // A stripe takes at least three two-byte values.
    Reader.CheckCount(count, 6);
    for (int32_t i = 0; i < count; ++i)
        Add(std::make_unique<TMultiLineInfo>(Reader));
}

TMultiLineInfos::TMultiLineInfos(const TMultiLineInfos &Source)
{
    Copy(Source);
}

TMultiLineInfos::~TMultiLineInfos() = default;

void TMultiLineInfos::Copy(const TMultiLineInfos &Source)
{
    if (&Source == this)
        return;
    // Clearing comes first, so the self-check above is what keeps a list from emptying its own
    // source.
    FLines.Clear();
    for (TMultiLineInfo *line : Source.FLines.List())
        Add(std::make_unique<TMultiLineInfo>(*line));
}

void TMultiLineInfos::SetLine(int32_t Index, std::unique_ptr<TMultiLineInfo> Value)
{
    TMultiLineInfo *old = FLines.Items(Index);
    FLines.SetItems(Index, Value.release());
    // Putting the same stripe back must not free it, hence the comparison with what now stands at
    // Index.
    if (old != FLines.Items(Index))
        delete old;
}

void TMultiLineInfos::Add(std::unique_ptr<TMultiLineInfo> Info)
{
    FLines.Add(Info.get());
    // Ownership is given up only after the pool has taken the pointer, so the stripe is still
    // freed if adding throws.
    Info.release();
}

void TMultiLineInfos::Delete(int32_t Index)
{
    FLines.Delete(Index);
}

void TMultiLineInfos::Exchange(int32_t Index1, int32_t Index2)
{
    FLines.Exchange(Index1, Index2);
}

void TMultiLineInfos::DrawPath(TGPGraphics *Graphics, const TGPGraphicsPath *Path, TGPExtPen *Pen)
{
    for (TMultiLineInfo *line : FLines.List())
        line->DrawPath(Graphics, Path, Pen);
}

void TMultiLineInfos::Write(TWriter &Writer) const
{
    Writer.WriteInteger(FLines.Count());
    for (const TMultiLineInfo *line : FLines.List())
        line->Write(Writer);
}
