#include "MyGDIPOBJFont.h"

#include "GdiFont.h"
#include "MyGDIPOBJGraphics.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <mutex>
#include <vector>

namespace {

// The generic families are made on first use by whichever thread draws first.
std::mutex GenericFontMutex;
std::unique_ptr<TGPFontFamily> SansSerifFamily, SerifFamily, MonospaceFamily;

QString FromWide(const WCHAR *text)
{
    return QString::fromUtf16(text);
}

int ScreenDpi()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            return qRound(screen->logicalDotsPerInch());
    return 96;
}

} // namespace

struct TGenericFamilyMaker : TGPFontFamily
{
    using Maker = Status (*)(GpFontFamily **);
    static TGPFontFamily *Get(std::unique_ptr<TGPFontFamily> &slot, Maker make)
    {
        const std::lock_guard lock(GenericFontMutex);
        if (!slot) {
            GpFontFamily *handle = nullptr;
            const Status status = make(&handle);
            slot.reset(new TGenericFamilyMaker(handle, status));
        }
        return slot.get();
    }
    TGenericFamilyMaker(GpFontFamily *handle, Status status) : TGPFontFamily(handle, status) {}
};

// ---- TGPFontFamily ----

TGPFontFamily::TGPFontFamily() = default;

TGPFontFamily::TGPFontFamily(const QString &name, const TGPFontCollection *fontCollection)
{
    lastResult = GdipCreateFontFamilyFromName(reinterpret_cast<const WCHAR *>(name.utf16()),
                                              NativeOf(fontCollection), &nativeFamily);
}

TGPFontFamily::TGPFontFamily(GpFontFamily *family, Status status) : nativeFamily(family), lastResult(status) {}

TGPFontFamily::~TGPFontFamily()
{
    if (nativeFamily)
        GdipDeleteFontFamily(nativeFamily);
}

void TGPFontFamily::Adopt(GpFontFamily *handle)
{
    if (nativeFamily && nativeFamily != handle)
        GdipDeleteFontFamily(nativeFamily);
    nativeFamily = handle;
}

TGPFontFamily *TGPFontFamily::GenericSansSerif()
{
    return TGenericFamilyMaker::Get(SansSerifFamily, GdipGetGenericFontFamilySansSerif);
}

TGPFontFamily *TGPFontFamily::GenericSerif()
{
    return TGenericFamilyMaker::Get(SerifFamily, GdipGetGenericFontFamilySerif);
}

TGPFontFamily *TGPFontFamily::GenericMonospace()
{
    return TGenericFamilyMaker::Get(MonospaceFamily, GdipGetGenericFontFamilyMonospace);
}

void FreeGenericFontFamilies()
{
    const std::lock_guard lock(GenericFontMutex);
    SansSerifFamily.reset();
    SerifFamily.reset();
    MonospaceFamily.reset();
}

Status TGPFontFamily::GetFamilyName(QString &name, LANGID language) const
{
    WCHAR buffer[LF_FACESIZE] = {};
    const Status status = SetStatus(GdipGetFamilyName(nativeFamily, buffer, language));
    name = FromWide(buffer);
    return status;
}

std::unique_ptr<TGPFontFamily> TGPFontFamily::Clone() const
{
    GpFontFamily *copy = nullptr;
    SetStatus(GdipCloneFontFamily(nativeFamily, &copy));
    return AdoptNative<TGPFontFamily>(copy, lastResult, GdipDeleteFontFamily);
}

bool TGPFontFamily::IsStyleAvailable(INT style) const
{
    BOOL available = 0;
    const Status status = SetStatus(GdipIsStyleAvailable(nativeFamily, style, &available));
    return status == Ok && available != 0;
}

UINT16 TGPFontFamily::GetEmHeight(INT style) const
{
    UINT16 value = 0;
    SetStatus(GdipGetEmHeight(nativeFamily, style, &value));
    return value;
}

UINT16 TGPFontFamily::GetCellAscent(INT style) const
{
    UINT16 value = 0;
    SetStatus(GdipGetCellAscent(nativeFamily, style, &value));
    return value;
}

UINT16 TGPFontFamily::GetCellDescent(INT style) const
{
    UINT16 value = 0;
    SetStatus(GdipGetCellDescent(nativeFamily, style, &value));
    return value;
}

UINT16 TGPFontFamily::GetLineSpacing(INT style) const
{
    UINT16 value = 0;
    SetStatus(GdipGetLineSpacing(nativeFamily, style, &value));
    return value;
}

Status TGPFontFamily::GetLastStatus() const
{
    const Status status = lastResult;
    lastResult = Ok;
    return status;
}

// ---- TGPFont ----

TGPFont::TGPFont(HDC hdc)
{
    lastResult = GdipCreateFontFromDC(hdc, &nativeFont);
}

TGPFont::TGPFont(HDC hdc, const LOGFONTA *logfont)
{
    lastResult = logfont ? GdipCreateFontFromLogfontA(hdc, logfont, &nativeFont)
                         : GdipCreateFontFromDC(hdc, &nativeFont);
}

TGPFont::TGPFont(HDC hdc, const LOGFONTW *logfont)
{
    lastResult = logfont ? GdipCreateFontFromLogfontW(hdc, logfont, &nativeFont)
                         : GdipCreateFontFromDC(hdc, &nativeFont);
}

TGPFont::TGPFont(HDC hdc, HFONT hfont)
{
    LOGFONTA logfont{};
    if (hfont && GetObjectA(hfont, sizeof(LOGFONTA), &logfont) != 0)
        lastResult = GdipCreateFontFromLogfontA(hdc, &logfont, &nativeFont);
    else
        lastResult = GdipCreateFontFromDC(hdc, &nativeFont);
}

TGPFont::TGPFont(const TGPFontFamily *family, REAL emSize, INT style, Unit unit)
{
    lastResult = GdipCreateFont(NativeOf(family), emSize, style, unit, &nativeFont);
}

TGPFont::TGPFont(const QString &familyName, REAL emSize, INT style, Unit unit,
                 const TGPFontCollection *fontCollection)
{
    CreateFromFamilyName(familyName, emSize, style, unit, fontCollection);
}

TGPFont::TGPFont(const TFont &Font, float Faktor)
{
    const int dpi = ScreenDpi();
    REAL emSize = 0;
    Unit unit = UnitPixel;
    if (Faktor == 1.0f) {
        emSize = Font.pixelSize() > 0 ? static_cast<REAL>(Font.pixelSize())
                                      : static_cast<REAL>(std::round(Font.pointSizeF() * dpi / 72.0));
    } else {
        const double points = Font.pointSizeF() > 0 ? Font.pointSizeF() : Font.pixelSize() * 72.0 / dpi;
        emSize = static_cast<REAL>(points * 254.0 / 72.0 * Faktor);
        unit = UnitMillimeter;
    }
    const uint8_t styleBits = static_cast<uint8_t>((Font.bold() ? 1 : 0) | (Font.italic() ? 2 : 0));
    CreateFromFamilyName(Font.family(), emSize, GpFontStyle(styleBits), unit, nullptr);
}

TGPFont::TGPFont(GpFont *font, Status status) : nativeFont(font), lastResult(status) {}

TGPFont::~TGPFont()
{
    if (nativeFont)
        GdipDeleteFont(nativeFont);
}

void TGPFont::CreateFromFamilyName(const QString &familyName, REAL emSize, INT style, Unit unit,
                                   const TGPFontCollection *fontCollection)
{
    TGPFontFamily family(familyName, fontCollection);
    const TGPFontFamily *chosen = &family;
    lastResult = family.GetLastStatus();
    if (lastResult != Ok) {
        chosen = TGPFontFamily::GenericSansSerif();
        lastResult = chosen->lastResult;
        if (lastResult != Ok)
            return;
    }
    lastResult = GdipCreateFont(NativeOf(chosen), emSize, style, unit, &nativeFont);
    const TGPFontFamily *sans = TGPFontFamily::GenericSansSerif();
    if (lastResult != Ok && sans->lastResult == Ok)
        lastResult = GdipCreateFont(NativeOf(sans), emSize, style, unit, &nativeFont);
}

Status TGPFont::GetLogFontA(const TGPGraphics *g, LOGFONTA &logfontA) const
{
    return SetStatus(GdipGetLogFontA(nativeFont, NativeOf(g), &logfontA));
}

Status TGPFont::GetLogFontW(const TGPGraphics *g, LOGFONTW &logfontW) const
{
    return SetStatus(GdipGetLogFontW(nativeFont, NativeOf(g), &logfontW));
}

std::unique_ptr<TGPFont> TGPFont::Clone() const
{
    GpFont *copy = nullptr;
    SetStatus(GdipCloneFont(nativeFont, &copy));
    return AdoptNative<TGPFont>(copy, lastResult, GdipDeleteFont);
}

INT TGPFont::GetStyle() const
{
    INT style = 0;
    SetStatus(GdipGetFontStyle(nativeFont, &style));
    return style;
}

REAL TGPFont::GetSize() const
{
    REAL size = 0;
    SetStatus(GdipGetFontSize(nativeFont, &size));
    return size;
}

Unit TGPFont::GetUnit() const
{
    Unit unit = UnitWorld;
    SetStatus(GdipGetFontUnit(nativeFont, &unit));
    return unit;
}

REAL TGPFont::GetHeight(const TGPGraphics *graphics) const
{
    REAL height = 0;
    SetStatus(GdipGetFontHeight(nativeFont, NativeOf(graphics), &height));
    return height;
}

REAL TGPFont::GetHeight(REAL dpi) const
{
    REAL height = 0;
    SetStatus(GdipGetFontHeightGivenDPI(nativeFont, dpi, &height));
    return height;
}

Status TGPFont::GetFamily(TGPFontFamily *family) const
{
    if (!family)
        return SetStatus(InvalidParameter);
    GpFontFamily *handle = nullptr;
    const Status status = GdipGetFamily(nativeFont, &handle);
    family->Adopt(handle);
    family->SetStatus(status);
    return SetStatus(status);
}

Status TGPFont::GetLastStatus() const
{
    const Status status = lastResult;
    lastResult = Ok;
    return status;
}

// ---- TGPFontCollection ----

INT TGPFontCollection::GetFamilyCount()
{
    INT count = 0;
    lastResult = GdipGetFontCollectionFamilyCount(nativeFontCollection, &count);
    return count;
}

Status TGPFontCollection::GetFamilies(INT numSought, TGPFontFamily *const *gpfamilies, INT &numFound)
{
    numFound = 0;
    if (numSought <= 0 || !gpfamilies)
        return SetStatus(InvalidParameter);
    std::vector<GpFontFamily *> handles(static_cast<size_t>(numSought), nullptr);
    const Status status = SetStatus(
        GdipGetFontCollectionFamilyList(nativeFontCollection, numSought, handles.data(), &numFound));
    if (status != Ok)
        return status;
    for (INT i = 0; i < numFound; ++i) {
        GpFontFamily *copy = nullptr;
        gpfamilies[i]->SetStatus(GdipCloneFontFamily(handles[static_cast<size_t>(i)], &copy));
        gpfamilies[i]->Adopt(copy);
    }
    return status;
}

Status TGPFontCollection::GetLastStatus()
{
    const Status status = lastResult;
    lastResult = Ok;
    return status;
}

INT GpFontStyle(uint8_t style)
{
    return static_cast<INT>(style & 0x03);
}
