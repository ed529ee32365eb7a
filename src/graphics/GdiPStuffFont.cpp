#include "GdiPStuff.h"

#include "FontInfo.h"

namespace {

int32_t StyleOf(bool Bold, bool Italic)
{
    return (Bold ? FontStyleBold : 0) | (Italic ? FontStyleItalic : 0);
}

int32_t StyleOf(const TFont &Font)
{
    return GpStyleFromFontStyles(FontStylesOf(Font));
}

bool StyleDiffers(const std::unique_ptr<TGPFont> &GPFont, int32_t NewStyle)
{
    return GPFont->GetStyle() != NewStyle;
}

} // namespace

float AscentToEmSize(const TGPFontFamily *Family, int32_t Style, float Ascent)
{
    if (!Family)
        return Ascent;
    const float a = Family->GetCellAscent(Style);
    if (a == 0 || Family->GetLastStatus() != Ok)
        return Ascent;
    const float descent = Family->GetCellDescent(Style);
    if (Family->GetLastStatus() != Ok)
        return Ascent;
    const float q = (a - descent) / a;
    return q != 0 ? Ascent / q : Ascent;
}

int32_t GetAvailableFontStyle(const TGPFontFamily *Family, int32_t Style)
{
    struct TFallback
    {
        int32_t First, Second, LastResort;
    };
    static constexpr TFallback Fallbacks[] = {
        {FontStyleBold, FontStyleItalic, FontStyleBoldItalic},
        {FontStyleRegular, FontStyleBoldItalic, FontStyleItalic},
        {FontStyleRegular, FontStyleBoldItalic, FontStyleBold},
        {FontStyleBold, FontStyleItalic, FontStyleRegular},
    };
    if (Style < 0 || Style > 3)
        return FontStyleRegular;
    if (Family && Family->IsStyleAvailable(Style))
        return Style;
    const TFallback &f = Fallbacks[Style];
    if (Family && Family->IsStyleAvailable(f.First))
        return f.First;
    if (Family && Family->IsStyleAvailable(f.Second))
        return f.Second;
    return f.LastResort;
}

std::unique_ptr<TGPFont> TMyGraphics::CreateFont(const QString &FontName, float SizeInPt, bool Bold, bool Italic)
{
    return CreateFont(FontName, SizeInPt, StyleOf(Bold, Italic));
}

std::unique_ptr<TGPFont> TMyGraphics::CreateFont(const QString &FontName, float SizeInPt, TFontStyles Styles)
{
    return CreateFont(FontName, SizeInPt, GpStyleFromFontStyles(Styles));
}

std::unique_ptr<TGPFont> TMyGraphics::CreateFont(const QString &FontName, float SizeInPt, int32_t Style)
{
    const TGPFontFamily family(FontName);
    return CreatePointFont(&family, SizeInPt, Style);
}

std::unique_ptr<TGPFont> TMyGraphics::CreateFont(const TGPFontFamily *FontFamily, float SizeInMM, int32_t Style)
{
    return std::make_unique<TGPFont>(FontFamily, SizeInMM * FFaktor, Style, UnitMillimeter);
}

std::unique_ptr<TGPFont> TMyGraphics::CreateFont(const TGPFontFamily *FontFamily, int32_t SizeInPt, int32_t Style)
{
    return CreatePointFont(FontFamily, static_cast<float>(SizeInPt), Style);
}

std::unique_ptr<TGPFont> TMyGraphics::CreatePointFont(const TGPFontFamily *FontFamily, float SizeInPt,
                                                      int32_t Style)
{
    if (GetPageUnit() == UnitMillimeter)
        return std::make_unique<TGPFont>(FontFamily, PointsToMM10(SizeInPt) * FFaktor, Style, UnitMillimeter);
    return std::make_unique<TGPFont>(FontFamily, PointsToPixels(SizeInPt), Style, UnitPixel);
}

std::unique_ptr<TGPFont> TMyGraphics::CreateFontAscent(const TGPFontFamily *FontFamily, float Ascent, int32_t Style)
{
    return std::make_unique<TGPFont>(FontFamily, AscentToEmSize(FontFamily, Style, Ascent) * FFaktor, Style,
                                     UnitMillimeter);
}

std::unique_ptr<TGPFont> TMyGraphics::CreateFontAscent(const TGPFontFamily *FontFamily, float Ascent, int32_t Style,
                                                       Unit Unit_)
{
    return std::make_unique<TGPFont>(FontFamily, AscentToEmSize(FontFamily, Style, Ascent), Style, Unit_);
}

std::unique_ptr<TGPFont> TMyGraphics::CreateFontPx(const QString &FontName, float SizeInPx, bool Bold, bool Italic)
{
    const TGPFontFamily family(FontName);
    const int32_t candidates[] = {StyleOf(Bold, Italic), Italic ? FontStyleBoldItalic : FontStyleBold,
                                  Bold ? FontStyleBoldItalic : FontStyleItalic, FontStyleRegular, FontStyleBold};
    int32_t style = FontStyleItalic;
    for (int32_t candidate : candidates) {
        if (family.IsStyleAvailable(candidate)) {
            style = candidate;
            break;
        }
    }
    return std::make_unique<TGPFont>(&family, SizeInPx, style, UnitPixel);
}

std::unique_ptr<TGPFont> TMyGraphics::CreateMMFont(const QString &FontName, float SizeInPt, int32_t Style)
{
    const TGPFontFamily family(FontName);
    return std::make_unique<TGPFont>(&family, PointsToMM10(SizeInPt) * FFaktor, Style, UnitMillimeter);
}

void TMyGraphics::FontChangeOrCreate(std::unique_ptr<TGPFont> &GPFont, const TFont &Font)
{
    FontChangeOrCreate(GPFont, Font, StyleOf(Font));
}

void TMyGraphics::FontChangeOrCreate(std::unique_ptr<TGPFont> &GPFont, const TFont &Font, const QString &Fontname)
{
    GPFont = CreateMMFont(Fontname, static_cast<float>(Font.pointSizeF()), StyleOf(Font));
}

void TMyGraphics::FontChangeOrCreate(std::unique_ptr<TGPFont> &GPFont, const TFont &Font, int32_t NewStyle)
{
    if (GPFont && StyleDiffers(GPFont, NewStyle))
        GPFont.reset();
    if (!GPFont)
        GPFont = CreateMMFont(Font.family(), static_cast<float>(Font.pointSizeF()), NewStyle);
}

void TMyGraphics::FontChangeOrCreate(std::unique_ptr<TGPFont> &GPFont, const TGPFontFamily *FontFamily,
                                     int32_t NewSize, int32_t NewStyle)
{
    if (GPFont && (StyleDiffers(GPFont, NewStyle) || GPFont->GetSize() != NewSize * FFaktor))
        GPFont.reset();
    if (!GPFont)
        GPFont = CreateFont(FontFamily, NewSize, NewStyle);
}

void TMyGraphics::FontChangeOrCreate(std::unique_ptr<TGPFont> &GPFont, const QString &Fontname, int32_t NewSize,
                                     int32_t NewStyle)
{
    ChangeOrCreateByName(GPFont, Fontname, static_cast<float>(NewSize), NewStyle);
}

void TMyGraphics::ChangeOrCreateByName(std::unique_ptr<TGPFont> &GPFont, const QString &Fontname, float NewSize,
                                       int32_t NewStyle)
{
    if (GPFont) {
        bool differs = StyleDiffers(GPFont, NewStyle) || GPFont->GetSize() != PointsToMM10(NewSize) * FFaktor;
        if (!differs) {
            TGPFontFamily family;
            QString name;
            GPFont->GetFamily(&family);
            family.GetFamilyName(name);
            differs = name != Fontname;
        }
        if (differs)
            GPFont.reset();
    }
    if (!GPFont)
        GPFont = CreateMMFont(Fontname, NewSize, NewStyle);
}

void TMyGraphics::FontChangeOrCreate(std::unique_ptr<TGPFont> &GPFont, const TGPFontInfo &FontInfo)
{
    ChangeOrCreateByName(GPFont, FontInfo.Name(), FontInfo.Size(), FontInfo.GPStyle());
}

void TMyGraphics::FontChangeOrCreate(std::unique_ptr<TGPFont> &GPFont, const TGPFontInfo &FontInfo,
                                     const QString &Fontname)
{
    GPFont = FontInfo.CreateFont(*this, Fontname);
}

void TMyGraphics::FontChangeOrCreate(std::unique_ptr<TGPFont> &GPFont, const TGPFontInfo &FontInfo,
                                     int32_t NewStyle)
{
    if (GPFont && StyleDiffers(GPFont, NewStyle))
        GPFont.reset();
    if (!GPFont)
        GPFont = FontInfo.CreateFont(*this);
}
