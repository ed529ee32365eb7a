/*
 * Sets fonts and writes and measures text on two levels. TMyCanvas works in the coordinates of its
 * device context and owns the font handle it has made; TZovCanvas converts units to pixels, passes
 * the work on and converts measured sizes back. Font sizes go through FontPixelHeight, so they
 * follow the output's resolution. Text backgrounds follow the brush, which UseBrushForText carries
 * over before text is written. SetRotationFont and RestoreNormalFont belong together as a pair.
 */
#include "ZovCanvas.h"

#include "FontStuff.h"
#include "IntRange.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The pointer leads into the string's own buffer, so it is valid only while Text lives and stays
// unchanged.
const WCHAR *Chars(const QString &Text)
{
    return reinterpret_cast<const WCHAR *>(Text.utf16());
}

} // namespace

// ---- TMyCanvas ----

TMyCanvas::~TMyCanvas()
{
    // The canvas's own font is let go of before it is deleted.
    if (FFontHandle)
        SelectObject(static_cast<HDC>(this), &defaultFont);
}

void TMyCanvas::SetFont(const TFont &Font, TColor Color, int PixelHeight)
{
    LOGFONTW lf{};
    FontToLogFont(&Font, lf);
    // This replaces whatever height FontToLogFont worked out. A negative value asks GDI for the
    // character height, without the internal leading.
    lf.lfHeight = PixelHeight;
    std::unique_ptr<GdiFontObject, FontDeleter> Made(CreateFontIndirectW(&lf));
    if (Made) {
        // The new font is selected before the assignment below deletes the old one, because a font
        // must not be deleted while a device context still uses it. If creation fails, the former
        // font stays selected and owned.
        SelectObject(static_cast<HDC>(this), Made.get());
        FFontHandle = std::move(Made);
    }
    FFont = Font;
    FFontColor = Color;
    ::SetTextColor(*this, Color);
}

// Background mode and colour are state of the device context, so they are set again before each
// output in case the brush has changed. A hollow brush leaves the ground behind the letters
// visible.
void TMyCanvas::UseBrushForText()
{
    SetBkMode(*this, Brush.Hollow ? TRANSPARENT : OPAQUE);
    SetBkColor(*this, Brush.Color);
}

void TMyCanvas::TextOut(int X, int Y, const QString &Text)
{
    UseBrushForText();
    ExtTextOutW(*this, X, Y, TextFlags, nullptr, Chars(Text), int(Text.size()), nullptr);
}

void TMyCanvas::TextRect(const TRect &Rect, int X, int Y, const QString &Text)
{
    UseBrushForText();
    // ETO_OPAQUE fills the whole rectangle with the background colour, also where no letter
    // stands; with a hollow brush the rectangle merely clips.
    const UINT Options = ETO_CLIPPED | (Brush.Hollow ? 0 : ETO_OPAQUE) | TextFlags;
    ExtTextOutW(*this, X, Y, Options, &Rect, Chars(Text), int(Text.size()), nullptr);
}

SIZE TMyCanvas::TextExtent(const QString &Text)
{
    // The zero start value is what the caller gets if measuring fails.
    SIZE Size{0, 0};
    GetTextExtentPoint32W(static_cast<HDC>(this), Chars(Text), int(Text.size()), &Size);
    return Size;
}

void TMyCanvas::Draw(int X, int Y, const GdiBitmap &Bitmap)
{
    if (Bitmap.Empty())
        return;
    // The cast is needed because GdiDC takes a bitmap that is not const; here the bitmap is only
    // read from.
    GdiBitmap &Source = const_cast<GdiBitmap &>(Bitmap);
    const GdiDC From(Source);
    BitBlt(*this, X, Y, Bitmap.Width(), Bitmap.Height(), From, 0, 0, CopyMode);
}

void TMyCanvas::StretchDraw(const TRect &Rect, const GdiBitmap &Bitmap)
{
    if (Bitmap.Empty())
        return;
    GdiBitmap &Source = const_cast<GdiBitmap &>(Bitmap);
    const GdiDC From(Source);
    ::StretchBlt(*this, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), From, 0, 0, Bitmap.Width(),
                 Bitmap.Height(), CopyMode);
}

void TMyCanvas::BrushCopy(const TRect &Dest, const GdiBitmap &Source, const TRect &SourceRect, TColor Color)
{
    if (Source.Empty())
        return;
    ::FillRect(*this, Dest, Brush);
    // The brush has already filled Dest, and TransparentBlt leaves out pixels of the given colour,
    // so the brush remains visible there.
    const GdiDC From(const_cast<GdiBitmap &>(Source));
    TransparentBlt(*this, Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), From, SourceRect.Left,
                   SourceRect.Top, SourceRect.Width(), SourceRect.Height(), Color);
}

void TMyCanvas::FloodFill(int X, int Y, TColor Color, TFillStyle FillStyle)
{
    // With fsSurface the fill spreads as long as it meets Color; otherwise it spreads until it
    // meets Color as a border.
    ExtFloodFill(*this, X, Y, Color, FillStyle == fsSurface ? FLOODFILLSURFACE : FLOODFILLBORDER);
}

// ---- TZovCanvas: text and fonts ----

int32_t TZovCanvas::FontPixelHeight(const TFont &Font) const
{
    // Qt reports a point size of -1 for a font set in pixels. Such a size is converted at 96
    // pixels per inch: 16 pixels become 12 points.
    const double Points = Font.pointSizeF() > 0 ? Font.pointSizeF() : Font.pixelSize() * 72.0 / 96.0;
    // The result is never positive, whatever the sign of the scale, as GDI expects for a character
    // height. With 12 points and a scale of 2 it is -24.
    return SaturateToInt32(-std::abs(std::nearbyint(Points * FFSToPx)));
}

void TZovCanvas::SetFont(const TFont &Font, TColor Color)
{
    if (FOutCanvas)
        FOutCanvas->SetFont(Font, Color, FontPixelHeight(Font));
}

const TFont *TZovCanvas::Font() const
{
    // The result is null without an output canvas, so callers have to check it.
    return FOutCanvas ? &FOutCanvas->Font() : nullptr;
}

void TZovCanvas::ResizeFont(double NewSize)
{
    // A size of nothing keeps the font as it is.
    if (!FOutCanvas || !(NewSize > 0) || NewSize > 16384)
        return;
    TFont Resized = FOutCanvas->Font();
    Resized.setPointSizeF(NewSize);
    // Going through SetFont works out the pixel height anew and keeps the colour.
    SetFont(Resized, FOutCanvas->FontColor());
}

void TZovCanvas::TextRect(const TRect &R, int32_t X, int32_t Y, const QString &Text)
{
    if (FOutCanvas)
        FOutCanvas->TextRect(GetR(R), GetX(X), GetY(Y), Text);
}

BOOL TZovCanvas::ExtTextOut(int32_t X, int32_t Y, UINT Options, const TRect *R, const QString &Text)
{
    if (!FOutCanvas)
        return 0;
    FOutCanvas->UseBrushForText();
    // Box holds the converted rectangle until the call is over; a null R stays null, so the text
    // is written without a rectangle.
    const std::optional<TRect> Box = R ? std::optional<TRect>(GetR(*R)) : std::nullopt;
    return ExtTextOutW(*FOutCanvas, GetX(X), GetY(Y), Options, Box ? &*Box : nullptr, Chars(Text),
                       int(Text.size()), nullptr);
}

int32_t TZovCanvas::TextHeight(const QString &Text)
{
    return TextExtent(Text).cy;
}

int32_t TZovCanvas::TextWidth(const QString &Text)
{
    return TextExtent(Text).cx;
}

int32_t TZovCanvas::DrawText(const QString &Text, TRect &TxtRect, UINT Format)
{
    if (!FOutCanvas)
        return 0;
    // DrawTextW may change the rectangle, for instance with DT_CALCRECT, so it works on a pixel
    // copy that is converted back into TxtRect. The returned height is in units as well.
    TRect R = GetR(TxtRect);
    FOutCanvas->UseBrushForText();
    const int Height = DrawTextW(*FOutCanvas, Chars(Text), int(Text.size()), &R, Format);
    TxtRect = GetLRect(R);
    return PxToUnit(Height);
}

void TZovCanvas::TextOut(int32_t X, int32_t Y, const QString &Text)
{
    if (FOutCanvas)
        FOutCanvas->TextOut(GetX(X), GetY(Y), Text);
}

SIZE TZovCanvas::TextExtent(const QString &Text)
{
    if (!FOutCanvas)
        return {0, 0};
    const SIZE s = FOutCanvas->TextExtent(Text);
    return {PxToUnit(s.cx), PxToUnit(s.cy)};
}

// Writes the texts side by side as one line, each in the font with the same index. A first pass
// measures them to get the total width and greatest height, and a second pass draws them from the
// justified start.
void TZovCanvas::DrawMultiFontText(const TRect &OutRect, const std::vector<QString> &Texte,
                                   const std::vector<TFont> &Fonts, int HorzJustify, int VertJustify)
{
    if (!FOutCanvas)
        return;
    const TRect R = GetR(OutRect);
    const HDC dc = static_cast<HDC>(FOutCanvas);
    // The fonts at the output's resolution, made once and deleted at the end.
    std::vector<HFONT> Made;
    for (const TFont &f : Fonts) {
        LOGFONTW lf{};
        FontToLogFont(&f, lf);
        lf.lfHeight = FontPixelHeight(f);
        Made.push_back(CreateFontIndirectW(&lf));
    }
    const HFONT Old = GetCurrentFont(dc);
    auto Select = [&](size_t i) {
        // A missing font, or one that could not be made, leaves the previous one selected: with
        // three texts and two fonts, the third text uses the second font.
        if (i < Made.size() && Made[i])
            SelectObject(dc, Made[i]);
    };
    std::vector<SIZE> Sizes;
    int64_t W = 0, H = 0;
    for (size_t i = 0; i < Texte.size(); ++i) {
        Select(i);
        Sizes.push_back(FOutCanvas->TextExtent(Texte[i]));
        W += Sizes.back().cx;
        H = std::max<int64_t>(H, Sizes.back().cy);
    }
    const int64_t Top = VertJustify == 0   ? R.Top
                        : VertJustify == 1 ? (int64_t(R.Top) + R.Bottom - H) / 2
                                           : R.Bottom - H;
    // Here 1 means right and other values except 0 mean centred, unlike the vertical case, where 1
    // is centred. For a rectangle from 0 to 100 and widths of 30 and 20, the line starts at 0, 50
    // or 25 for the values 0, 1 and 2.
    int64_t x = HorzJustify == 0   ? R.Left
                : HorzJustify == 1 ? R.Right - W
                                   : (int64_t(R.Left) + R.Right - W) / 2;
    FOutCanvas->UseBrushForText();
    for (size_t i = 0; i < Texte.size(); ++i) {
        Select(i);
        // The cells share the height of the tallest text, so DT_VCENTER centres smaller ones in
        // the line. Each reaches to the rectangle's right edge, where DrawTextW cuts the text off.
        TRect Cell{SaturateToInt32(double(x)), SaturateToInt32(double(Top)), R.Right,
                   SaturateToInt32(double(Top + H))};
        DrawTextW(*FOutCanvas, reinterpret_cast<const WCHAR *>(Texte[i].utf16()), int(Texte[i].size()), &Cell,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        x += Sizes[i].cx;
    }
    // The former font goes back in first, because the fonts made here can only be deleted once
    // none of them is selected.
    SelectObject(dc, Old);
    for (HFONT f : Made)
        if (f)
            DeleteObject(f);
}

// Selects a turned font and returns the one selected before, which the caller must pass to
// RestoreNormalFont. No SetFont may come between the two, since RestoreNormalFont deletes the font
// it finds selected.
HFONT TZovCanvas::SetRotationFont(const TFont &Font, TColor FontColor, int32_t Angle)
{
    if (!FOutCanvas)
        return nullptr;
    // Two negative extents mirror both axes, which amounts to half a turn. Angles count in tenths
    // of a degree, so 900 becomes 2700, and 2700 becomes 4500 % 3600 = 900.
    if (FOutCanvas->ViewportExt.cx < 0 && FOutCanvas->ViewportExt.cy < 0)
        Angle = (Angle + 1800) % 3600;
    // Sized for the output's resolution, as the canvas's own font is.
    TFont Sized = Font;
    // FontPixelHeight gives a negative height, but Qt needs a pixel size above zero.
    Sized.setPixelSize(std::max(1, std::abs(FontPixelHeight(Font))));
    HFONT Old = nullptr;
    if (HFONT Turned = CreateRotatedFont(&Sized, Angle))
        Old = SelectObject(static_cast<HDC>(FOutCanvas), Turned);
    else
        Old = GetCurrentFont(static_cast<HDC>(FOutCanvas));
    FOutCanvas->TextColor = FontColor;
    return Old;
}

void TZovCanvas::RestoreNormalFont(HFONT OldFont)
{
    if (!FOutCanvas)
        return;
    if (OldFont) {
        HFONT Turned = SelectObject(static_cast<HDC>(FOutCanvas), OldFont);
        // If SetRotationFont could not make a font, it returned the current one. Both handles are
        // then equal, and deleting would destroy the normal font.
        if (Turned && Turned != OldFont)
            DeleteObject(Turned);
    }
    FOutCanvas->TextColor = FOutCanvas->FontColor();
}
