// String formats of the flat interface.
//
// The generic formats are handed out as new objects on every call, so that no format is
// shared between threads; the object layer keeps the one it asked for and frees it.

#include "GdiPlusLifetime.h"
#include "GdiPlusTextImpl.h"

#include <new>

namespace {

// Every function here that hands out a format ends in this one, which copies source to the heap,
// so callers can pass a local object. The caller owns the result and releases it with
// GdipDeleteStringFormat. On failure the out pointer is not written.
Status newFormat(const GpStringFormat &source, GpStringFormat **out)
{
    if (!out)
        return InvalidParameter;
    auto *format = new (std::nothrow) GpStringFormat(source);
    if (!format)
        return OutOfMemory;
    *out = format;
    return Ok;
}

// Compares against the first and last enumerators, because a caller of the flat interface can pass
// any number as the enum.
bool validAlignment(StringAlignment align)
{
    return align >= StringAlignmentNear && align <= StringAlignmentFar;
}

} // namespace

extern "C" {

Status GdipCreateStringFormat(INT formatAttributes, LANGID language, GpStringFormat **format)
{
    // Refuses only once every start-up has been matched by a shut-down. Before the first start-up
    // IsShutDown is false, so creation goes ahead.
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    // Members not set here keep the defaults of GpStringFormat.
    GpStringFormat made;
    made.flags = formatAttributes;
    made.language = language;
    return newFormat(made, format);
}

Status GdipStringFormatGetGenericDefault(GpStringFormat **format)
{
    return newFormat(GpStringFormat{}, format);
}

Status GdipStringFormatGetGenericTypographic(GpStringFormat **format)
{
    // Built afresh from the defaults on each call, so a caller changing its copy cannot alter what
    // the next caller receives.
    GpStringFormat made;
    made.flags = StringFormatFlagsLineLimit | StringFormatFlagsNoClip | StringFormatFlagsNoFitBlackBox;
    made.trimming = StringTrimmingNone;
    made.typographic = true;
    return newFormat(made, format);
}

Status GdipDeleteStringFormat(GpStringFormat *format)
{
    if (!format)
        return InvalidParameter;
    delete format;
    return Ok;
}

Status GdipCloneStringFormat(const GpStringFormat *format, GpStringFormat **newFormatOut)
{
    if (!format)
        return InvalidParameter;
    // newFormat checks the out pointer, so only the source needs checking before it is
    // dereferenced.
    return newFormat(*format, newFormatOut);
}

Status GdipSetStringFormatFlags(GpStringFormat *format, INT flags)
{
    if (!format)
        return InvalidParameter;
    // Replaces the whole set of flags and stores it unchecked; to add one flag, a caller reads the
    // current value first and combines them.
    format->flags = flags;
    return Ok;
}

Status GdipGetStringFormatFlags(const GpStringFormat *format, INT *flags)
{
    if (!format || !flags)
        return InvalidParameter;
    *flags = format->flags;
    return Ok;
}

Status GdipSetStringFormatAlign(GpStringFormat *format, StringAlignment align)
{
    if (!format || !validAlignment(align))
        return InvalidParameter;
    format->align = align;
    return Ok;
}

Status GdipGetStringFormatAlign(const GpStringFormat *format, StringAlignment *align)
{
    if (!format || !align)
        return InvalidParameter;
    *align = format->align;
    return Ok;
}

Status GdipSetStringFormatLineAlign(GpStringFormat *format, StringAlignment align)
{
    // Applies the same range check as GdipSetStringFormatAlign but stores into a separate field,
    // so the two alignments are independent.
    if (!format || !validAlignment(align))
        return InvalidParameter;
    format->lineAlign = align;
    return Ok;
}

Status GdipGetStringFormatLineAlign(const GpStringFormat *format, StringAlignment *align)
{
    if (!format || !align)
        return InvalidParameter;
    *align = format->lineAlign;
    return Ok;
}

Status GdipSetStringFormatTrimming(GpStringFormat *format, StringTrimming trimming)
{
    // The range test relies on the trimming values lying between None and EllipsisPath; a value
    // outside leaves the old setting in place.
    if (!format || trimming < StringTrimmingNone || trimming > StringTrimmingEllipsisPath)
        return InvalidParameter;
    format->trimming = trimming;
    return Ok;
}

Status GdipGetStringFormatTrimming(const GpStringFormat *format, StringTrimming *trimming)
{
    if (!format || !trimming)
        return InvalidParameter;
    *trimming = format->trimming;
    return Ok;
}

Status GdipSetStringFormatHotkeyPrefix(GpStringFormat *format, INT hotkeyPrefix)
{
    // The prefix arrives as a plain INT, so it is checked against the first and last known values
    // before being stored.
    if (!format || hotkeyPrefix < HotkeyPrefixNone || hotkeyPrefix > HotkeyPrefixHide)
        return InvalidParameter;
    format->hotkeyPrefix = hotkeyPrefix;
    return Ok;
}

Status GdipGetStringFormatHotkeyPrefix(const GpStringFormat *format, INT *hotkeyPrefix)
{
    if (!format || !hotkeyPrefix)
        return InvalidParameter;
    *hotkeyPrefix = format->hotkeyPrefix;
    return Ok;
}

Status GdipSetStringFormatTabStops(GpStringFormat *format, REAL firstTabOffset, INT count, const REAL *tabStops)
{
    if (!format || !tabStops)
        return InvalidParameter;
    // No stops given, or a negative count, leaves the stops as they are.
    if (count < 0)
        return Ok;
    // The order of these checks decides the result. A negative count returns Ok even with a
    // negative offset, while a count of 0 with a negative offset returns NotImplemented.
    if (firstTabOffset < 0)
        return NotImplemented;
    if (count == 0)
        return Ok;
    // All stops are checked before anything is stored, so one negative entry leaves both the
    // former offset and the former stops intact.
    for (INT i = 0; i < count; ++i)
        if (tabStops[i] < 0)
            return InvalidParameter;
    format->firstTabOffset = firstTabOffset;
    format->tabStops.assign(tabStops, tabStops + count);
    return Ok;
}

Status GdipGetStringFormatTabStops(const GpStringFormat *format, INT count, REAL *firstTabOffset, REAL *tabStops)
{
    if (!format || !firstTabOffset || count < 0 || (count > 0 && !tabStops))
        return InvalidParameter;
    *firstTabOffset = format->firstTabOffset;
    const INT available = static_cast<INT>(format->tabStops.size());
    // Copies the smaller of count and the stored number. With 3 stops and a count of 5, entries 3
    // and 4 of the caller's array are not touched. A count of 0 still delivers the first offset
    // and allows a null array.
    for (INT i = 0; i < count && i < available; ++i)
        tabStops[i] = format->tabStops[i];
    return Ok;
}

// Gives the array size to allocate before calling GdipGetStringFormatTabStops.
Status GdipGetStringFormatTabStopCount(const GpStringFormat *format, INT *count)
{
    if (!format || !count)
        return InvalidParameter;
    *count = static_cast<INT>(format->tabStops.size());
    return Ok;
}

Status GdipSetStringFormatDigitSubstitution(GpStringFormat *format, LANGID language, StringDigitSubstitute substitute)
{
    if (!format || substitute < StringDigitSubstituteUser || substitute > StringDigitSubstituteTraditional)
        return InvalidParameter;
    // Language and substitution mode are set together, after the mode has passed its range check,
    // so a refused call changes neither.
    format->digitLanguage = language;
    format->digitSubstitute = substitute;
    return Ok;
}

Status GdipGetStringFormatDigitSubstitution(const GpStringFormat *format, LANGID *language,
                                            StringDigitSubstitute *substitute)
{
    if (!format)
        return InvalidParameter;
    // Unlike in the other getters, each output is optional, and a caller may ask for just one of
    // the two values.
    if (language)
        *language = format->digitLanguage;
    if (substitute)
        *substitute = format->digitSubstitute;
    return Ok;
}

Status GdipSetStringFormatMeasurableCharacterRanges(GpStringFormat *format, INT rangeCount,
                                                    const CharacterRange *ranges)
{
    // GDI+ takes at most 32 ranges.
    if (!format || rangeCount < 0 || rangeCount > 32 || (rangeCount > 0 && !ranges))
        return rangeCount > 32 ? ValueOverflow : InvalidParameter;
    // Replaces the earlier ranges as a whole. A count of 0 clears them and permits a null pointer,
    // whereas a count of 0 for tab stops keeps the old ones. More than 32 yields ValueOverflow
    // even if the format is null, as the count is looked at first when choosing the error.
    format->ranges.assign(ranges, ranges + rangeCount);
    return Ok;
}

Status GdipGetStringFormatMeasurableCharacterRangeCount(const GpStringFormat *format, INT *count)
{
    if (!format || !count)
        return InvalidParameter;
    *count = static_cast<INT>(format->ranges.size());
    return Ok;
}

} // extern "C"
