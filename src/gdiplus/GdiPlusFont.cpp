// Fonts of the flat interface: em size in any unit, the four styles with underline and
// strikeout, creation from GDI's logical fonts and back.

#include "GdiFont.h"
#include "GdiPlusGraphicsImpl.h"
#include "GdiPlusLifetime.h"
#include "GdiPlusTextImpl.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// World and everything from pixel to millimetre pass; UnitDisplay (1) is refused, and so is a
// value outside the enum such as 7, which lets GdipCreateFont cast the integer to Unit afterwards.
bool validFontUnit(INT unit)
{
    return unit == UnitWorld || (unit >= UnitPixel && unit <= UnitMillimeter);
}

// Every creation and cloning call ends here. The arguments are taken as already checked, and *out
// is written only on success, so a caller that cleared it beforehand hands back null when memory
// runs out.
Status newFont(std::shared_ptr<const zvgdip::FontFamilyData> family, REAL emSize, INT style, Unit unit, GpFont **out)
{
    auto *font = new (std::nothrow) GpFont;
    if (!font)
        return OutOfMemory;
    font->family = std::move(family);
    font->emSize = emSize;
    // Bits outside the four known styles are dropped, so GdipGetFontStyle may return less than the
    // caller passed in.
    font->style = style & (FontStyleBoldItalic | FontStyleUnderline | FontStyleStrikeout);
    font->unit = unit;
    *out = font;
    return Ok;
}

// The mapped size is already in pixels, so the font is stored with UnitWorld and fontEmInWorld
// later returns it without any dpi conversion. A family that is not found gives way to the generic
// sans serif; FontFamilyNotFound is left for a system where that fails too.
Status createFromLogFont(HDC hdc, const LOGFONTW &logFont, GpFont **font)
{
    const GdiMappedFont mapped = MapLogFont(hdc, logFont);
    auto family = zvgdip::findFamily(mapped.family);
    if (!family)
        family = zvgdip::genericFamily("sans-serif");
    if (!family)
        return FontFamilyNotFound;
    return newFont(std::move(family), static_cast<REAL>(mapped.emPixels), mapped.style, UnitWorld, font);
}

// Device pixels per page unit as the logical font takes them: the screen units count
// along the horizontal resolution.
double logFontPerPageUnit(const GpGraphics &graphics)
{
    const gdip::GraphicsState &state = graphics.state;
    double perUnit = 1.0;
    if (state.pageUnit == UnitDisplay)
        perUnit = graphics.printer ? graphics.dpiX / 100.0 : 1.0;
    else if (state.pageUnit != UnitWorld && state.pageUnit != UnitPixel)
        perUnit = zvgdip::unitToPixels(state.pageUnit, graphics.dpiY);
    return perUnit * state.pageScale;
}

void fillLogFont(const GpFont &font, const GpGraphics &graphics, LOGFONTW &logFont)
{
    // Clearing the whole record first also gives the face name its terminating zero, since the
    // copy below fills at most LF_FACESIZE - 1 characters.
    logFont = LOGFONTW{};
    const gdip::GraphicsState &state = graphics.state;
    // World and pixel fonts are sized in page units; the others in their own measure, at
    // the horizontal resolution where the page counts screen units.
    const bool screenPage = state.pageUnit == UnitDisplay || state.pageUnit == UnitPixel;
    // A 12 point font at 96 dpi comes to 12 * 96 / 72 = 16 pixels, which an untransformed world
    // turns into an lfHeight of -16.
    double em = font.emSize;
    if (font.unit == UnitWorld || font.unit == UnitPixel)
        em *= logFontPerPageUnit(graphics);
    else
        em *= zvgdip::unitToPixels(font.unit, screenPage ? graphics.dpiX : graphics.dpiY);
    // The world transform stretches the em as it stretches the vertical, and turns the
    // baseline; GDI counts angles in tenths of a degree, anticlockwise with y upwards.
    const QTransform world = state.world * state.containerToWorld;
    em *= std::hypot(world.m21(), world.m22());
    // A negative height asks GDI for the em height; a positive one would mean the cell height,
    // which includes internal leading. The clamp keeps the rounded value within LONG.
    logFont.lfHeight = -static_cast<LONG>(std::nearbyint(std::clamp(em, 0.0, 1e9)));
    const double turn = std::atan2(-world.m12(), world.m11()) * 1800.0 / M_PI;
    if (std::isfinite(turn)) {
        // atan2 yields -1800 to 1800 tenths, so adding a full turn before the remainder leaves 0
        // to 3599. A world turned a quarter clockwise on screen has m11 = 0 and m12 = 1, giving
        // -900 and so 2700.
        const LONG tenths = static_cast<LONG>(std::nearbyint(turn + 3600.0)) % 3600;
        logFont.lfEscapement = tenths;
        logFont.lfOrientation = tenths;
    }
    logFont.lfWeight = (font.style & FontStyleBold) ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = (font.style & FontStyleItalic) ? 1 : 0;
    logFont.lfUnderline = (font.style & FontStyleUnderline) ? 1 : 0;
    logFont.lfStrikeOut = (font.style & FontStyleStrikeout) ? 1 : 0;
    logFont.lfCharSet = font.face().symbolCharset ? SYMBOL_CHARSET : DEFAULT_CHARSET;
    logFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
    logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    logFont.lfQuality = DEFAULT_QUALITY;
    logFont.lfPitchAndFamily = DEFAULT_PITCH;
    const QString &name = font.family->name;
    const qsizetype count = std::min<qsizetype>(name.size(), LF_FACESIZE - 1);
    for (qsizetype i = 0; i < count; ++i)
        logFont.lfFaceName[i] = static_cast<WCHAR>(name.at(i).unicode());
}

} // namespace

namespace zvgdip {

// Vertical counterpart of logFontPerPageUnit: display units on a printer count along dpiY here, so
// the two differ on devices with unequal resolutions.
double devicePerPageUnit(const GpGraphics &graphics)
{
    const gdip::GraphicsState &state = graphics.state;
    double perUnit = 1.0;
    switch (state.pageUnit) {
    case UnitDisplay:
        perUnit = graphics.printer ? graphics.dpiY / 100.0 : 1.0;
        break;
    case UnitWorld:
    case UnitPixel:
        perUnit = 1.0;
        break;
    default:
        perUnit = unitToPixels(state.pageUnit, graphics.dpiY);
        break;
    }
    return perUnit * state.pageScale;
}

// The em goes to device pixels first and is then divided by the pixels per page unit: 12 points at
// 96 dpi are 16 pixels, or 1/6 on a page measured in inches. A scale of zero or less cannot be
// divided by, so the pixel size is returned as it is.
double fontEmInWorld(const GpFont &font, double dpi, double devicePerPageUnit)
{
    if (font.unit == UnitWorld)
        return font.emSize;
    const double pixels = font.emSize * unitToPixels(font.unit, dpi);
    return devicePerPageUnit > 0 ? pixels / devicePerPageUnit : pixels;
}

} // namespace zvgdip

extern "C" {

Status GdipCreateFont(const GpFontFamily *fontFamily, REAL emSize, INT style, INT unit, GpFont **font)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    // Written as !(emSize > 0) so that NaN is refused along with zero and negative sizes; infinity
    // needs the separate isfinite test.
    if (!fontFamily || !fontFamily->data || !font || !(emSize > 0) || !std::isfinite(emSize) || !validFontUnit(unit))
        return InvalidParameter;
    *font = nullptr;
    // A style without a face of its own is made up from the regular face; a family
    // without a regular face offers only the styles it has.
    const auto &faces = fontFamily->data->faces;
    if (!faces[style & FontStyleBoldItalic] && !faces[FontStyleRegular])
        return FontStyleNotFound;
    return newFont(fontFamily->data, emSize, style, static_cast<Unit>(unit), font);
}

Status GdipCreateFontFromDC(HDC hdc, GpFont **font)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    if (!font)
        return InvalidParameter;
    *font = nullptr;
    LOGFONTW logFont{};
    if (GetObjectW(GetCurrentFont(hdc), sizeof(logFont), &logFont) == 0)
        return InvalidParameter;
    return createFromLogFont(hdc, logFont, font);
}

Status GdipCreateFontFromLogfontA(HDC hdc, const LOGFONTA *logfont, GpFont **font)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    if (!logfont || !font)
        return InvalidParameter;
    *font = nullptr;
    LOGFONTW wide{};
    LogFontAToW(*logfont, wide);
    return createFromLogFont(hdc, wide, font);
}

Status GdipCreateFontFromLogfontW(HDC hdc, const LOGFONTW *logfont, GpFont **font)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    if (!logfont || !font)
        return InvalidParameter;
    *font = nullptr;
    return createFromLogFont(hdc, *logfont, font);
}

Status GdipCloneFont(GpFont *font, GpFont **cloneFont)
{
    if (!font || !cloneFont)
        return InvalidParameter;
    return newFont(font->family, font->emSize, font->style, font->unit, cloneFont);
}

Status GdipDeleteFont(GpFont *font)
{
    if (!font)
        return InvalidParameter;
    delete font;
    return Ok;
}

// The caller receives a new family object that it owns; it holds its own reference to the family
// data and stays valid after the font is deleted.
Status GdipGetFamily(GpFont *font, GpFontFamily **family)
{
    if (!font || !family)
        return InvalidParameter;
    auto *made = new (std::nothrow) GpFontFamily{font->family};
    if (!made)
        return OutOfMemory;
    *family = made;
    return Ok;
}

Status GdipGetFontStyle(GpFont *font, INT *style)
{
    if (!font || !style)
        return InvalidParameter;
    *style = font->style;
    return Ok;
}

Status GdipGetFontSize(GpFont *font, REAL *size)
{
    if (!font || !size)
        return InvalidParameter;
    *size = font->emSize;
    return Ok;
}

Status GdipGetFontUnit(GpFont *font, Unit *unit)
{
    if (!font || !unit)
        return InvalidParameter;
    *unit = font->unit;
    return Ok;
}

Status GdipGetFontHeight(const GpFont *font, const GpGraphics *graphics, REAL *height)
{
    if (!font || !height)
        return InvalidParameter;
    const zvgdip::FontFace &face = font->face();
    // Line spacing and em height are both in design units, so their ratio does not depend on the
    // size: 2560 over 2048 is 1.25, and a 16 pixel em gets 20 pixel lines.
    const double ratio = double(face.lineSpacing) / face.emHeight;
    // Without a graphics there is no resolution to convert with, so the height stays in the font's
    // own unit.
    if (!graphics) {
        *height = static_cast<REAL>(font->emSize * ratio);
        return Ok;
    }
    *height = static_cast<REAL>(zvgdip::fontEmInWorld(*font, graphics->dpiY, zvgdip::devicePerPageUnit(*graphics)) * ratio);
    return Ok;
}

// The result is in pixels at the given dpi. World and pixel fonts convert at 1.0, so dpi has no
// effect on them.
Status GdipGetFontHeightGivenDPI(const GpFont *font, REAL dpi, REAL *height)
{
    if (!font || !height)
        return InvalidParameter;
    const zvgdip::FontFace &face = font->face();
    const double ratio = double(face.lineSpacing) / face.emHeight;
    *height = static_cast<REAL>(font->emSize * zvgdip::unitToPixels(font->unit, dpi) * ratio);
    return Ok;
}

Status GdipGetLogFontW(GpFont *font, GpGraphics *graphics, LOGFONTW *logfontW)
{
    if (!font || !graphics || !logfontW)
        return InvalidParameter;
    fillLogFont(*font, *graphics, *logfontW);
    return Ok;
}

Status GdipGetLogFontA(GpFont *font, GpGraphics *graphics, LOGFONTA *logfontA)
{
    if (!font || !graphics || !logfontA)
        return InvalidParameter;
    LOGFONTW wide{};
    fillLogFont(*font, *graphics, wide);
    LogFontWToA(wide, *logfontA);
    return Ok;
}

} // extern "C"
