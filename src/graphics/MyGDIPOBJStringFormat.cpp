#include "MyGDIPOBJStringFormat.h"

#include <mutex>

namespace {

// The generic formats are made on first use by whichever thread draws first.
std::mutex GenericFormatMutex;
std::unique_ptr<TGPStringFormat> DefaultFormat, TypographicFormat;

} // namespace

struct TGenericFormatMaker
{
    using Maker = Status (*)(GpStringFormat **);
    static TGPStringFormat *Get(std::unique_ptr<TGPStringFormat> &slot, Maker make)
    {
        const std::lock_guard lock(GenericFormatMutex);
        if (!slot) {
            GpStringFormat *handle = nullptr;
            const Status status = make(&handle);
            slot.reset(new TGPStringFormat(handle, status));
        }
        return slot.get();
    }
};

TGPStringFormat::TGPStringFormat(INT formatFlags, LANGID language)
{
    lastError = GdipCreateStringFormat(formatFlags, language, &nativeFormat);
}

TGPStringFormat::TGPStringFormat(const TGPStringFormat *format)
{
    lastError = GdipCloneStringFormat(NativeOf(format), &nativeFormat);
}

TGPStringFormat::TGPStringFormat(GpStringFormat *format, Status status) : nativeFormat(format), lastError(status) {}

TGPStringFormat::~TGPStringFormat()
{
    if (nativeFormat)
        GdipDeleteStringFormat(nativeFormat);
}

TGPStringFormat *TGPStringFormat::GenericDefault()
{
    return TGenericFormatMaker::Get(DefaultFormat, GdipStringFormatGetGenericDefault);
}

TGPStringFormat *TGPStringFormat::GenericTypographic()
{
    return TGenericFormatMaker::Get(TypographicFormat, GdipStringFormatGetGenericTypographic);
}

void FreeGenericStringFormats()
{
    const std::lock_guard lock(GenericFormatMutex);
    DefaultFormat.reset();
    TypographicFormat.reset();
}

std::unique_ptr<TGPStringFormat> TGPStringFormat::Clone()
{
    GpStringFormat *copy = nullptr;
    lastError = GdipCloneStringFormat(nativeFormat, &copy);
    if (lastError != Ok) {
        if (copy)
            GdipDeleteStringFormat(copy);
        return nullptr;
    }
    return AdoptNative<TGPStringFormat>(copy, Ok, GdipDeleteStringFormat);
}

Status TGPStringFormat::SetFormatFlags(INT flags)
{
    return SetStatus(GdipSetStringFormatFlags(nativeFormat, flags));
}

INT TGPStringFormat::GetFormatFlags() const
{
    INT flags = 0;
    SetStatus(GdipGetStringFormatFlags(nativeFormat, &flags));
    return flags;
}

Status TGPStringFormat::SetAlignment(StringAlignment align)
{
    return SetStatus(GdipSetStringFormatAlign(nativeFormat, align));
}

StringAlignment TGPStringFormat::GetAlignment() const
{
    StringAlignment align = StringAlignmentNear;
    SetStatus(GdipGetStringFormatAlign(nativeFormat, &align));
    return align;
}

Status TGPStringFormat::SetLineAlignment(StringAlignment align)
{
    return SetStatus(GdipSetStringFormatLineAlign(nativeFormat, align));
}

StringAlignment TGPStringFormat::GetLineAlignment() const
{
    StringAlignment align = StringAlignmentNear;
    SetStatus(GdipGetStringFormatLineAlign(nativeFormat, &align));
    return align;
}

Status TGPStringFormat::SetHotkeyPrefix(HotkeyPrefix hotkeyPrefix)
{
    return SetStatus(GdipSetStringFormatHotkeyPrefix(nativeFormat, hotkeyPrefix));
}

HotkeyPrefix TGPStringFormat::GetHotkeyPrefix() const
{
    INT prefix = HotkeyPrefixNone;
    SetStatus(GdipGetStringFormatHotkeyPrefix(nativeFormat, &prefix));
    return static_cast<HotkeyPrefix>(prefix);
}

Status TGPStringFormat::SetTabStops(REAL firstTabOffset, INT count, const REAL *tabStops)
{
    return SetStatus(GdipSetStringFormatTabStops(nativeFormat, firstTabOffset, count, tabStops));
}

INT TGPStringFormat::GetTabStopCount() const
{
    INT count = 0;
    SetStatus(GdipGetStringFormatTabStopCount(nativeFormat, &count));
    return count;
}

Status TGPStringFormat::GetTabStops(INT count, REAL &firstTabOffset, REAL *tabStops) const
{
    return SetStatus(GdipGetStringFormatTabStops(nativeFormat, count, &firstTabOffset, tabStops));
}

Status TGPStringFormat::SetDigitSubstitution(LANGID language, StringDigitSubstitute substitute)
{
    return SetStatus(GdipSetStringFormatDigitSubstitution(nativeFormat, language, substitute));
}

LANGID TGPStringFormat::GetDigitSubstitutionLanguage() const
{
    LANGID language = 0;
    SetStatus(GdipGetStringFormatDigitSubstitution(nativeFormat, &language, nullptr));
    return language;
}

StringDigitSubstitute TGPStringFormat::GetDigitSubstitutionMethod() const
{
    StringDigitSubstitute substitute = StringDigitSubstituteUser;
    SetStatus(GdipGetStringFormatDigitSubstitution(nativeFormat, nullptr, &substitute));
    return substitute;
}

Status TGPStringFormat::SetTrimming(StringTrimming trimming)
{
    return SetStatus(GdipSetStringFormatTrimming(nativeFormat, trimming));
}

StringTrimming TGPStringFormat::GetTrimming() const
{
    StringTrimming trimming = StringTrimmingNone;
    SetStatus(GdipGetStringFormatTrimming(nativeFormat, &trimming));
    return trimming;
}

Status TGPStringFormat::SetMeasurableCharacterRanges(INT rangeCount, const CharacterRange *ranges)
{
    return SetStatus(GdipSetStringFormatMeasurableCharacterRanges(nativeFormat, rangeCount, ranges));
}

INT TGPStringFormat::GetMeasurableCharacterRangeCount() const
{
    INT count = 0;
    SetStatus(GdipGetStringFormatMeasurableCharacterRangeCount(nativeFormat, &count));
    return count;
}

void TGPStringFormat::SetAlignments(int32_t Alignment, int32_t TextLayout)
{
    static constexpr StringAlignment Horizontal[] = {StringAlignmentNear, StringAlignmentFar, StringAlignmentCenter};
    static constexpr StringAlignment Vertical[] = {StringAlignmentNear, StringAlignmentCenter, StringAlignmentFar};
    if (Alignment >= 0 && Alignment <= 2)
        SetAlignment(Horizontal[Alignment]);
    if (TextLayout >= 0 && TextLayout <= 2)
        SetLineAlignment(Vertical[TextLayout]);
}

Status TGPStringFormat::GetLastStatus() const
{
    const Status status = lastError;
    lastError = Ok;
    return status;
}
