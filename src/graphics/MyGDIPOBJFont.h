#pragma once

// Font families, fonts and font collections of the GDI+ object layer.

#include "MyGDIPOBJBase.h"

#include "GdiPlusFlatText.h"

#include <QFont>
#include <QString>

class TGPFontCollection;

// The platform font of windows and controls.
using TFont = QFont;

class TGPFontFamily : public TGdiplusBase
{
public:
    // Null handle, status Ok: receives a handle later (TGPFont::GetFamily).
    TGPFontFamily();
    // A nil collection means the installed fonts.
    explicit TGPFontFamily(const QString &name, const TGPFontCollection *fontCollection = nullptr);
    ~TGPFontFamily() override;
    TGPFontFamily(const TGPFontFamily &) = delete;
    TGPFontFamily &operator=(const TGPFontFamily &) = delete;

    // Made on first use, owned by the layer and freed when GDI+ stops; callers never free them.
    static TGPFontFamily *GenericSansSerif();
    static TGPFontFamily *GenericSerif();
    static TGPFontFamily *GenericMonospace();

    Status GetFamilyName(QString &name, LANGID language = 0) const;
    std::unique_ptr<TGPFontFamily> Clone() const;
    bool IsAvailable() const { return nativeFamily != nullptr; }
    // False when the call fails.
    bool IsStyleAvailable(INT style) const;
    UINT16 GetEmHeight(INT style) const;
    UINT16 GetCellAscent(INT style) const;
    UINT16 GetCellDescent(INT style) const;
    UINT16 GetLineSpacing(INT style) const;

    Status GetLastStatus() const;

protected:
    TGPFontFamily(GpFontFamily *nativeFamily, Status status);
    Status SetStatus(Status status) const { return KeepStatus(lastResult, status); }
    // Takes the handle, releasing the one it held.
    void Adopt(GpFontFamily *handle);

    GpFontFamily *nativeFamily = nullptr;
    mutable Status lastResult = Ok;

    friend struct TGdiplusFriend;
    friend class TGPFont;
    friend class TGPFontCollection;
};

class TGPFont : public TGdiplusBase
{
public:
    // The context's selected font.
    explicit TGPFont(HDC hdc);
    // A nil logical font makes the context's font.
    TGPFont(HDC hdc, const LOGFONTA *logfont);
    TGPFont(HDC hdc, const LOGFONTW *logfont);
    // The font handle's logical font when it can be read, else the context's font.
    TGPFont(HDC hdc, HFONT hfont);
    TGPFont(const TGPFontFamily *family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
    // A family that is not installed, or lacks the style, gives a sans-serif font.
    TGPFont(const QString &familyName, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint,
            const TGPFontCollection *fontCollection = nullptr);
    // Faktor 1: the platform font's pixel height in pixels; otherwise its point size as
    // millimetres × Faktor. Bold and italic only.
    TGPFont(const TFont &Font, float Faktor);
    ~TGPFont() override;
    TGPFont(const TGPFont &) = delete;
    TGPFont &operator=(const TGPFont &) = delete;

    Status GetLogFontA(const TGPGraphics *g, LOGFONTA &logfontA) const;
    Status GetLogFontW(const TGPGraphics *g, LOGFONTW &logfontW) const;
    std::unique_ptr<TGPFont> Clone() const;
    bool IsAvailable() const { return nativeFont != nullptr; }
    INT GetStyle() const;
    REAL GetSize() const;
    Unit GetUnit() const;
    REAL GetHeight(const TGPGraphics *graphics) const;
    REAL GetHeight(REAL dpi) const;
    // Writes the font's family handle into family; the status goes to both.
    Status GetFamily(TGPFontFamily *family) const;

    Status GetLastStatus() const;

protected:
    TGPFont(GpFont *nativeFont, Status status);
    Status SetStatus(Status status) const { return KeepStatus(lastResult, status); }
    void CreateFromFamilyName(const QString &familyName, REAL emSize, INT style, Unit unit,
                              const TGPFontCollection *fontCollection);

    GpFont *nativeFont = nullptr;
    mutable Status lastResult = Ok;

    friend struct TGdiplusFriend;
};

// No collection handle is ever made: both calls answer GDI+'s failure for a null collection.
class TGPFontCollection : public TGdiplusBase
{
public:
    TGPFontCollection() = default;
    ~TGPFontCollection() override = default;
    TGPFontCollection(const TGPFontCollection &) = delete;
    TGPFontCollection &operator=(const TGPFontCollection &) = delete;

    INT GetFamilyCount();
    // Each found family is cloned into the given family object.
    Status GetFamilies(INT numSought, TGPFontFamily *const *gpfamilies, INT &numFound);

    Status GetLastStatus();

protected:
    Status SetStatus(Status status) { return KeepStatus(lastResult, status); }

    GpFontCollection *nativeFontCollection = nullptr;
    Status lastResult = Ok;

    friend struct TGdiplusFriend;
};

inline GpFontFamily *TGdiplusFriend::Handle(const TGPFontFamily *wrapper)
{
    return wrapper ? wrapper->nativeFamily : nullptr;
}

inline GpFont *TGdiplusFriend::Handle(const TGPFont *wrapper)
{
    return wrapper ? wrapper->nativeFont : nullptr;
}

inline GpFontCollection *TGdiplusFriend::Handle(const TGPFontCollection *wrapper)
{
    return wrapper ? wrapper->nativeFontCollection : nullptr;
}

// GDI+ style of a platform style byte: bold (bit 0) and italic (bit 1) only.
INT GpFontStyle(uint8_t style);

// Frees the cached generic families; run when GDI+ stops.
void FreeGenericFontFamilies();
