#pragma once

// String formats of the GDI+ object layer.

#include "MyGDIPOBJBase.h"

#include "GdiPlusFlatText.h"

class TGPStringFormat : public TGdiplusBase
{
public:
    explicit TGPStringFormat(INT formatFlags = 0, LANGID language = 0);
    // A copy; a nil format is passed on as absent.
    explicit TGPStringFormat(const TGPStringFormat *format);
    ~TGPStringFormat() override;
    TGPStringFormat(const TGPStringFormat &) = delete;
    TGPStringFormat &operator=(const TGPStringFormat &) = delete;

    // Made on first use, owned by the layer and freed when GDI+ stops; callers never free them.
    static TGPStringFormat *GenericDefault();
    static TGPStringFormat *GenericTypographic();

    // Nil when the copy fails; the status is stored directly.
    std::unique_ptr<TGPStringFormat> Clone();

    Status SetFormatFlags(INT flags);
    INT GetFormatFlags() const;
    Status SetAlignment(StringAlignment align);
    StringAlignment GetAlignment() const;
    Status SetLineAlignment(StringAlignment align);
    StringAlignment GetLineAlignment() const;
    Status SetHotkeyPrefix(HotkeyPrefix hotkeyPrefix);
    HotkeyPrefix GetHotkeyPrefix() const;
    Status SetTabStops(REAL firstTabOffset, INT count, const REAL *tabStops);
    INT GetTabStopCount() const;
    Status GetTabStops(INT count, REAL &firstTabOffset, REAL *tabStops) const;
    Status SetDigitSubstitution(LANGID language, StringDigitSubstitute substitute);
    LANGID GetDigitSubstitutionLanguage() const;
    StringDigitSubstitute GetDigitSubstitutionMethod() const;
    Status SetTrimming(StringTrimming trimming);
    StringTrimming GetTrimming() const;
    Status SetMeasurableCharacterRanges(INT rangeCount, const CharacterRange *ranges);
    INT GetMeasurableCharacterRangeCount() const;

    // Platform alignment (0 left, 1 right, 2 centre) and vertical layout (0 top, 1 centre,
    // 2 bottom); other values leave the setting as it is.
    void SetAlignments(int32_t Alignment, int32_t TextLayout);

    Status GetLastStatus() const;

protected:
    TGPStringFormat(GpStringFormat *nativeFormat, Status status);
    Status SetStatus(Status status) const { return KeepStatus(lastError, status); }

    GpStringFormat *nativeFormat = nullptr;
    mutable Status lastError = Ok;

    friend struct TGdiplusFriend;
    friend struct TGenericFormatMaker;
};

inline GpStringFormat *TGdiplusFriend::Handle(const TGPStringFormat *wrapper)
{
    return wrapper ? wrapper->nativeFormat : nullptr;
}

// Frees the cached generic formats; run when GDI+ stops.
void FreeGenericStringFormats();
