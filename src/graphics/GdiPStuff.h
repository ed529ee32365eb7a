#pragma once

// The drawing surface of every field, preview and printed sheet, the drawing objects shared
// by all drawing code, small unit and colour utilities, pixel operations on 32-bit ARGB
// bitmaps, and picture encoding into files, streams and image blocks.

#include "MyGDIPOBJ.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

class QPaintDevice;
class QPagedPaintDevice;
class QPainter;
class TGPFont;
class TGPFontFamily;
class TGPStringFormat;
class TGPFontInfo;
class TGPExtPen;
class TReader;
class TWriter;
class TStream;
class TMemoryStream;
struct IStream;

// The platform font of windows and controls.
using TFont = QFont;

enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };

class TFontStyles
{
public:
    constexpr TFontStyles() = default;
    constexpr TFontStyles(std::initializer_list<TFontStyle> styles)
    {
        for (TFontStyle s : styles)
            FBits |= Bit(s);
    }
    constexpr bool Contains(TFontStyle s) const { return (FBits & Bit(s)) != 0; }
    constexpr void Include(TFontStyle s) { FBits |= Bit(s); }
    constexpr void Exclude(TFontStyle s) { FBits &= static_cast<uint8_t>(~Bit(s)); }
    constexpr bool operator==(const TFontStyles &) const = default;

private:
    static constexpr uint8_t Bit(TFontStyle s) { return static_cast<uint8_t>(1u << s); }
    uint8_t FBits = 0;
};

// GDI+ style (0 regular, 1 bold, 2 italic, 3 bold italic) of a platform style set; underline
// and strikeout are dropped.
int32_t GpStyleFromFontStyles(TFontStyles Styles);
TFontStyles FontStylesOf(const TFont &Font);

// Logical pixels per inch of the screen; 96 when there is no screen.
int32_t ScreenPixelsPerInch();

// The surface picks the image-drawing route of the newer platform library for good.
constexpr int32_t GdiplusMajorVersion = 6;

using TTxtPos = std::vector<TGPPointF>;

class TMyGraphics : public TGPGraphics
{
public:
    // Screen canvas: any paint device, with the painter already active on it if there is one.
    TMyGraphics(QPaintDevice *Canvas, bool DoClear, bool InPixel, QPainter *Painter = nullptr);
    // Printer or PDF page: drawn as vectors; one world unit is one device pixel.
    TMyGraphics(QPagedPaintDevice *Printer, bool DoClear, QPainter *Painter = nullptr);
    explicit TMyGraphics(TGPImage *image);

    // Millimetres per device pixel; callers drawing at another scale set this and the page
    // scale to the same value.
    float Faktor() const { return FFaktor; }
    void SetFaktor(float v) { FFaktor = v; }

    // Fonts; the caller owns the result.
    std::unique_ptr<TGPFont> CreateFont(const QString &FontName, float SizeInPt, bool Bold, bool Italic);
    std::unique_ptr<TGPFont> CreateFont(const QString &FontName, float SizeInPt, TFontStyles Styles);
    std::unique_ptr<TGPFont> CreateFont(const QString &FontName, float SizeInPt, int32_t Style);
    std::unique_ptr<TGPFont> CreateFont(const TGPFontFamily *FontFamily, float SizeInMM, int32_t Style);
    std::unique_ptr<TGPFont> CreateFont(const TGPFontFamily *FontFamily, int32_t SizeInPt, int32_t Style);
    std::unique_ptr<TGPFont> CreateFontAscent(const TGPFontFamily *FontFamily, float Ascent, int32_t Style);
    std::unique_ptr<TGPFont> CreateFontAscent(const TGPFontFamily *FontFamily, float Ascent, int32_t Style,
                                              Unit Unit_);
    std::unique_ptr<TGPFont> CreateFontPx(const QString &FontName, float SizeInPx, bool Bold, bool Italic);

    void FontChangeOrCreate(std::unique_ptr<TGPFont> &GPFont, const TFont &Font);
    void FontChangeOrCreate(std::unique_ptr<TGPFont> &GPFont, const TFont &Font, const QString &Fontname);
    void FontChangeOrCreate(std::unique_ptr<TGPFont> &GPFont, const TFont &Font, int32_t NewStyle);
    void FontChangeOrCreate(std::unique_ptr<TGPFont> &GPFont, const TGPFontFamily *FontFamily, int32_t NewSize,
                            int32_t NewStyle);
    void FontChangeOrCreate(std::unique_ptr<TGPFont> &GPFont, const QString &Fontname, int32_t NewSize,
                            int32_t NewStyle);
    void FontChangeOrCreate(std::unique_ptr<TGPFont> &GPFont, const TGPFontInfo &FontInfo);
    void FontChangeOrCreate(std::unique_ptr<TGPFont> &GPFont, const TGPFontInfo &FontInfo,
                            const QString &Fontname);
    void FontChangeOrCreate(std::unique_ptr<TGPFont> &GPFont, const TGPFontInfo &FontInfo, int32_t NewStyle);

    // Images.
    using TGPGraphics::DrawImage;
    Status DrawImage(TGPBitmap *Bitmap, const TGPRect &DestRect, bool GrayScale);
    Status DrawImage(TGPBitmap *Bitmap, const TGPRectF &DestRect, bool Transparent, bool GrayScale, bool WMS);
    Status DrawImage(TGPBitmap *Bitmap, const TGPRectF &DestRect, const TGPRectF &SrcRect, Unit SrcUnit,
                     bool Transparent, bool GrayScale, bool WMS);
    Status DrawScaledImage(TGPImage *Image, const TGPRect &OutRect);
    Status DrawScaledImage(TGPImage *Image, const TGPRectF &OutRect);
    // Answers the rectangle actually covered.
    TGPRectF PaintImage(TGPImage *Image, const TGPRectF &OutRect);
    TGPRectF PaintImage(TGPImage *Image, const IRectF &OutRect);

    // Paths, shapes and transforms.
    using TGPGraphics::DrawPath;
    using TGPGraphics::FillPath;
    Status FillPath(const TGPBrush *brush, const TGPGraphicsPath *path, const TGPPointF &Pos);
    Status DrawPath(const TGPPen *pen, const TGPGraphicsPath *path, const TGPPointF &Pos);
    Status FillRoundRect(const TGPBrush *brush, const TGPRectF &Rect, float RoundW, float RoundH);
    Status FillRoundRect(const TGPBrush *brush, const IRectF &Rect, float RoundW, float RoundH);
    Status FillRoundRect(const TGPBrush *brush, const TGPRect &Rect, int32_t RoundW, int32_t RoundH);
    Status FillRoundRect(const TGPBrush *brush, const TRect &Rect, int32_t RoundW, int32_t RoundH);
    void RotateDeg(const TGPPointF &Center, float Angle);
    void RotateRad(const TGPPointF &Center, double Angle);
    void NoRotation();
    TRect GetRegionRect(const TGPRegion *Region);

    // ---- Text (GdiPStuffText.cpp) ----
    using TGPGraphics::DrawString;

    // Measuring, in world units of this surface.
    TGPSizeF TextSize(const QString &Text, const TGPFont *Font);
    TGPSizeF TextSize(const QString &Text, const TFont &Font);
    TGPSizeF TextSize(const QString &Text, const TGPFontFamily *FontFamily, float FontSize, int32_t FontStyle);
    // Rounded up to whole numbers.
    TGPSize TextSize(const QString &Text, const TGPFontFamily *FontFamily, int32_t FontSizeInPt, int32_t FontStyle);
    TGPSizeF TextSize(const QString &Text, const TGPFont *Font, float MaxWidth, const TGPStringFormat *StringFormat);
    // One box per character, centred on Center; answers the sum of their widths.
    float TextSize(const QString &Text, const TGPFont *Font, TRectFDynArray &CharRects, const TGPPointF &Center);
    TGPRectF TextRect(const QString &Text, const TGPFont *Font, bool Typographic);
    TGPRectF TextRect(const QString &Text, const TGPFont *Font, const TGPRectF &TxtRect, bool Typographic);
    TGPRectF TextRect(const QString &Text, const TGPFont *Font, const IRectF &TxtRect, bool Typographic);
    TGPRectF TextRect(const QString &Text, const TFont &Font, bool Typographic);
    TGPRectF TextRect(const QString &Text, const TGPFontFamily *FontFamily, float FontSize, int32_t FontStyle);
    TGPRectF TextRect(const QString &Text, const TGPRectF &TxtRect, const TGPFontFamily *FontFamily, float FontSize,
                      int32_t FontStyle);
    float TextWidth(const TGPFont *Font, const QString &Text);
    // Widths: one typographic width per character, a blank measured as "l".
    float TextWidth(const TGPFont *Font, const QString &Text, std::vector<float> &Widths);

    // Drawing; each answers the measured box of what it drew.
    TGPRectF DrawString(const QString &Text, const TGPFont *Font, ARGB Color, const TGPRectF &TxtRect,
                        StringAlignment HAlignment, StringAlignment VAlignment);
    TGPRectF DrawString(const QString &Text, const TGPFont *Font, ARGB Color, const IRectF &TxtRect,
                        StringAlignment HAlignment, StringAlignment VAlignment);
    TGPRectF DrawString(const QString &Text, const TGPFont *Font, ARGB Color, float X, float Y,
                        StringAlignment HAlignment, StringAlignment VAlignment);
    TGPRectF DrawString(const QString &Text, const TGPFont *Font, ARGB FontColor, ARGB BkGrColor, float X, float Y,
                        StringAlignment HAlignment, StringAlignment VAlignment);
    TGPRectF DrawString(const QString &Text, const TGPFont *Font, ARGB FontColor, ARGB BkGrColor,
                        const TGPRectF &TxtRect, StringAlignment HAlignment, StringAlignment VAlignment);
    TGPRectF DrawString(const QString &Text, const TGPFont *Font, ARGB FontColor, ARGB BkGrColor,
                        const IRectF &TxtRect, StringAlignment HAlignment, StringAlignment VAlignment);
    TGPRectF DrawString(const QString &Text, const TGPFont *Font, ARGB FontColor, ARGB BkGrColor,
                        const TGPRectF &TxtRect, const TGPStringFormat *StringFormat);
    TGPRectF DrawString(const QString &Text, const TGPFontFamily *FontFamily, float FontSizeInMM, int32_t FontStyle,
                        ARGB Color, const TGPRectF &TxtRect, StringAlignment HAlignment, StringAlignment VAlignment);
    TGPRectF DrawString(const QString &Text, const TGPFontFamily *FontFamily, float FontSizeInMM, int32_t FontStyle,
                        ARGB Color, const IRectF &TxtRect, StringAlignment HAlignment, StringAlignment VAlignment);
    TGPRectF DrawString(const QString &Text, const TGPFontFamily *FontFamily, float FontSizeInMM, int32_t FontStyle,
                        ARGB FontColor, ARGB BkGrColor, const TGPRectF &TxtRect, StringAlignment HAlignment,
                        StringAlignment VAlignment);
    TGPRectF DrawString(const QString &Text, const TGPFontFamily *FontFamily, float FontSizeInMM, int32_t FontStyle,
                        ARGB Color, const TGPRectF &TxtRect, const TGPStringFormat *Format);
    TGPRectF DrawString(const QString &Text, const TGPFontFamily *FontFamily, int32_t FontSizeInPt,
                        int32_t FontStyle, ARGB Color, const TGPRectF &TxtRect, StringAlignment HAlignment,
                        StringAlignment VAlignment);
    TGPRectF DrawString(const QString &Text, const TGPFontFamily *FontFamily, int32_t FontSizeInPt,
                        int32_t FontStyle, ARGB FontColor, ARGB BkGrColor, const TGPRectF &TxtRect,
                        StringAlignment HAlignment, StringAlignment VAlignment);
    TGPRectF DrawString(const QString &Text, const TGPFontFamily *FontFamily, int32_t FontSizeInPt,
                        int32_t FontStyle, ARGB Color, const IRectF &TxtRect, StringAlignment HAlignment,
                        StringAlignment VAlignment);
    TGPRectF DrawString(const QString &Text, const TGPFontFamily *FontFamily, int32_t FontSizeInPt,
                        int32_t FontStyle, ARGB FontColor, ARGB BkGrColor, const IRectF &TxtRect,
                        StringAlignment HAlignment, StringAlignment VAlignment);
    TGPRectF DrawString(const QString &Text, const TGPFontFamily *FontFamily, int32_t FontSizeInPt,
                        int32_t FontStyle, ARGB Color, float X, float Y, StringAlignment HAlignment,
                        StringAlignment VAlignment);
    TGPRectF DrawString(const QString &Text, const TGPFontFamily *FontFamily, int32_t FontSizeInPt,
                        int32_t FontStyle, ARGB Color, const TGPRectF &TxtRect, const TGPStringFormat *Format);

    TGPRectF DrawStringCentered(const QString &Text, const TGPFont *Font, ARGB Color, float X, float Y,
                                ARGB Background);
    TGPRectF DrawStringCentered(const QString &Text, const TGPFont *Font, ARGB Color, const TGPRectF &TxtRect,
                                ARGB Background);
    TGPRectF DrawStringCentered(const QString &Text, const TGPFont *Font, ARGB Color, const IRectF &TxtRect,
                                ARGB Background);
    TGPRectF DrawStringCentered(const QString &Text, const TGPFontInfo &FontInfo, const TGPRectF &TxtRect,
                                ARGB Background);
    // Y is the baseline; answers the text's width.
    float DrawStringOnBaseline(const QString &Text, const TGPFont *Font, ARGB Color, float X, float Y,
                               StringAlignment HAlignment);
    float DrawStringOnBaseline(const QString &Text, const TGPFontFamily *FontFamily, const TGPFont *Font, ARGB Color,
                               float X, float Y, StringAlignment HAlignment);
    float DrawStringOnBaseline(const QString &Text, const TGPFontFamily *FontFamily, float FontHeight,
                               int32_t FontStyle, ARGB Color, float X, float Y, StringAlignment HAlignment);
    // Centred both ways on an opaque white box.
    TGPRectF DrawText(const QString &Text, const TGPRectF &OutRect, const TGPFont *Font, ARGB TextColor);
    TGPRectF DrawText(const QString &Text, const TGPRectF &OutRect, ARGB TextColor);
    TGPRectF DrawText(const QString &Text, const IRectF &OutRect, ARGB TextColor);
    TGPRectF DrawText(const QString &Text, const TGPRectF &OutRect, int32_t FontSizePt, ARGB TextColor);
    // FontSize counts only on a pixel surface.
    TGPRectF DrawText(const QString &Text, const TGPRectF &OutRect, ARGB TextColor, int32_t FontSize);
    TGPRectF DrawText(const QString &Text, const IRectF &OutRect, ARGB TextColor, int32_t FontSize);
    TGPRectF DrawText(const QString &Text, const TRect &OutRect, ARGB TextColor, int32_t FontSize);
    // Angle in degrees about the centre of OutRect; answers the unrotated measured box.
    TGPRectF DrawRotateText(const TGPFont *Font, ARGB Color, const QString &Text, const TGPRectF &OutRect,
                            const TGPStringFormat *StringFormat, float Angle);
    TGPRectF DrawRotateText(const TGPFont *Font, ARGB Color, const QString &Text, const TGPRectF &OutRect,
                            StringAlignment AlignmentH, StringAlignment AlignmentV, float Angle);
    // With the layer's font made from a platform font; a TRect takes a platform colour.
    TGPRectF DrawRotateText(const TFont &Font, TColor Color, const QString &Text, const TRect &OutRect,
                            const TGPStringFormat *StringFormat, float Angle);
    TGPRectF DrawRotateText(const TFont &Font, TColor Color, const QString &Text, const TRect &OutRect,
                            StringAlignment AlignmentH, StringAlignment AlignmentV, float Angle);
    TGPRectF DrawRotateText(const TFont &Font, ARGB Color, const QString &Text, const TGPRectF &OutRect,
                            const TGPStringFormat *StringFormat, float Angle);
    TGPRectF DrawRotateText(const TFont &Font, ARGB Color, const QString &Text, const TGPRectF &OutRect,
                            StringAlignment AlignmentH, StringAlignment AlignmentV, float Angle);
    TGPRectF DrawRotateText(const TFont &Font, ARGB Color, const QString &Text, const IRectF &OutRect,
                            const TGPStringFormat *StringFormat, float Angle);
    TGPRectF DrawRotateText(const TFont &Font, ARGB Color, const QString &Text, const IRectF &OutRect,
                            StringAlignment AlignmentH, StringAlignment AlignmentV, float Angle);
    TGPRectF DrawRotateText(const QString &FontName, float FontSize, TFontStyles FontStyle, ARGB Color,
                            const QString &Text, const TGPRectF &OutRect, StringAlignment AlignmentH,
                            StringAlignment AlignmentV, float Angle);
    TGPRectF DrawRotateTextRect(const TGPFont *Font, ARGB Color, const QString &Text, const TGPRectF &OutRect,
                                const TGPStringFormat *StringFormat, float Angle);
    TGPRectF DrawRotateTextRect(const TGPFont *Font, ARGB Color, const QString &Text, const TGPRectF &OutRect,
                                StringAlignment AlignmentH, StringAlignment AlignmentV, float Angle);
    // Along the circle inscribed in OutRect from SWinkel to EWinkel (degrees, clockwise); with a
    // path the letters are added to it instead of drawn.
    void DrawCircularText(const TGPFont *Font, const TGPBrush *Brush, const TGPRectF &OutRect, const QString &Text,
                          float SWinkel, float EWinkel, StringAlignment Alignment, bool Umgekehrt, bool Umbruch,
                          TGPGraphicsPath *Path);
    void DrawCircularText(const TGPFont *Font, const TGPBrush *Brush, const IRectF &OutRect, const QString &Text,
                          float SWinkel, float EWinkel, StringAlignment Alignment, bool Umgekehrt, bool Umbruch,
                          TGPGraphicsPath *Path);
    void DrawCircularText(const TGPFont *Font, const TGPBrush *Brush, const TRect &OutRect, const QString &Text,
                          float SWinkel, float EWinkel, StringAlignment Alignment, bool Umgekehrt, bool Umbruch,
                          TGPGraphicsPath *Path);
    // A colour box before each word that has a colour (0: none).
    void DrawMultiColorText(const TGPFont *Font, ARGB FontColor, const TGPRectF &OutRect, const QStringList &Texte,
                            const TGPColors &Colors, StringAlignment HorzJustify, StringAlignment VertJustify,
                            bool Square, TGPGraphicsPath *Path);
    void DrawMultiFontText(const TGPRectF &OutRect, const QStringList &Texte, const std::vector<const TGPFont *> &Fonts,
                           const std::vector<uint32_t> &Colors, StringAlignment HorzJustify,
                           StringAlignment VertJustify);
    void GetMultiTextPos(const TGPFont *GPFont, const TGPRectF &OutRect, const QStringList &Texte,
                         StringAlignment HorzJustify, StringAlignment VertJustify, float BlockLen, float TxtHeight,
                         TTxtPos &TxtPos);
    // Rows of words; a word with a colour gets Extra before and after it.
    void LayoutMultiColorText(const TGPFont *Font, const TGPRectF &OutRect, const QStringList &Texte,
                              StringAlignment HorzJustify, StringAlignment VertJustify, float Extra,
                              float LineHeight, int32_t NewLineBefore, TTxtPos &TxtPos, const TGPColors *Colors);

private:
    void Prepare(bool DoClear);
    // Points become millimetres on a millimetre surface and screen pixels on any other.
    std::unique_ptr<TGPFont> CreatePointFont(const TGPFontFamily *FontFamily, float SizeInPt, int32_t Style);
    // Always millimetres, whatever the page unit.
    std::unique_ptr<TGPFont> CreateMMFont(const QString &FontName, float SizeInPt, int32_t Style);
    void ChangeOrCreateByName(std::unique_ptr<TGPFont> &GPFont, const QString &Fontname, float NewSize,
                              int32_t NewStyle);

    float FFaktor = 0.0f;
};

// The font size whose cell ascent is Ascent.
float AscentToEmSize(const TGPFontFamily *Family, int32_t Style, float Ascent);

// Rounded rectangle outline with corner ellipses of 2·RoundW by 2·RoundH, starting in the
// middle of the bottom edge.
void AddRoundRectPath(TGPGraphicsPath *Path, const TGPRectF &Rect, float RoundW, float RoundH);
void AddRoundRectPath(TGPGraphicsPath *Path, const TGPRect &Rect, int32_t RoundW, int32_t RoundH);

// Angle in degrees, clockwise on the y-down surface, by which a transform turns the x axis.
// Scaling does not change it.
double TransformRotationDeg(float m11, float m12);

// A new 32-bit ARGB bitmap of the size, transparent, with the image fitted and centred.
std::unique_ptr<TGPBitmap> CreateFittedBitmap(TGPImage *Image, int32_t Width, int32_t Height);

// ---- Shared drawing objects ----
//
// Every drawing thread has its own set, as callers change colours, widths and alignments
// before each use: the main thread's is made by InitGdiPStuff, another thread's the first time
// it asks, and is freed when that thread ends (or by DoneThreadGdiPStuff).

struct TGdiPStuffSet
{
    TGdiPStuffSet();
    ~TGdiPStuffSet();

    std::unique_ptr<TGPPen> GPPen;
    std::unique_ptr<TGPExtPen> GPExtPen;
    std::unique_ptr<TGPSolidBrush> GPBrush;
    std::unique_ptr<TGPSolidBrush> GPBrush2;
    std::unique_ptr<TGPSolidBrush> GPWhiteBrush;
    std::unique_ptr<TGPSolidBrush> GPBlackBrush;
    std::unique_ptr<TGPSolidBrush> GPGrayBrush;
    std::unique_ptr<TGPHatchBrush> GPCheckerBrush;
    std::unique_ptr<TGPImageAttributes> GPGrayAttributes;
    std::unique_ptr<TGPStringFormat> GPTypographicFormat;
    std::unique_ptr<TGPStringFormat> GPCenterFormat;
    std::unique_ptr<TGPStringFormat> GPWordTrimFormat;
    std::unique_ptr<TGPFontFamily> GPFamily;
    // Made on first use, so that drawing without text never loads the font configuration; its
    // status is FontFamilyNotFound where Arial is not installed.
    std::unique_ptr<TGPFontFamily> GPArialFamily;
};

// Made after GDI+ has started and freed before it stops.
void InitGdiPStuff();
void DoneGdiPStuff();
// Frees the calling thread's set early; a later use makes a new one.
void DoneThreadGdiPStuff();
// The calling thread's set.
TGdiPStuffSet &GdiPStuff();

inline TGPPen *GPPen()
{
    return GdiPStuff().GPPen.get();
}
TGPExtPen *GPExtPen();
inline TGPSolidBrush *GPBrush()
{
    return GdiPStuff().GPBrush.get();
}
inline TGPSolidBrush *GPBrush2()
{
    return GdiPStuff().GPBrush2.get();
}
inline TGPSolidBrush *GPWhiteBrush()
{
    return GdiPStuff().GPWhiteBrush.get();
}
inline TGPSolidBrush *GPBlackBrush()
{
    return GdiPStuff().GPBlackBrush.get();
}
inline TGPSolidBrush *GPGrayBrush()
{
    return GdiPStuff().GPGrayBrush.get();
}
inline TGPHatchBrush *GPCheckerBrush()
{
    return GdiPStuff().GPCheckerBrush.get();
}
inline TGPImageAttributes *GPGrayAttributes()
{
    return GdiPStuff().GPGrayAttributes.get();
}
inline TGPStringFormat *GPTypographicFormat()
{
    return GdiPStuff().GPTypographicFormat.get();
}
inline TGPStringFormat *GPCenterFormat()
{
    return GdiPStuff().GPCenterFormat.get();
}
inline TGPStringFormat *GPWordTrimFormat()
{
    return GdiPStuff().GPWordTrimFormat.get();
}
inline TGPFontFamily *GPFamily()
{
    return GdiPStuff().GPFamily.get();
}
TGPFontFamily *GPArialFamily();

// Output = [R G B A 1] × matrix; the fourth column adds the brightness to the alpha.
extern const ColorMatrix GrayColorMatrix;

void SetupSharedPen(ARGB Color, DashStyle Style, float Width);
// The platform colour, made opaque.
void SetupSharedPen(TColorValue Color, DashStyle Style, float Width);

// ---- Small utilities ----

float PointsToMM10(double x);
float PointsToPixels(double x);
int32_t ColorLuminance(ARGB Color);
// Pixel in memory as blue, green, red.
int32_t PixelLuminance(const uint8_t *Pixel);
QString FontStyleName(int32_t Style);
int32_t GetAvailableFontStyle(const TGPFontFamily *Family, int32_t Style);

void GpColorsAdd(TGPColors &Colors, ARGB Color);
void GpColorsInsert(TGPColors &Colors, ARGB Color, int32_t Index);
void GpColorsDelete(TGPColors &Colors, int32_t Index);
void GpColorsMove(TGPColors &Colors, int32_t FromIndex, int32_t ToIndex);
void WriteGpColors(TWriter &Writer, const TGPColors &Colors);
void ReadGpColors(TReader &Reader, TGPColors &Colors);

void WritePointFArray(TWriter &Writer, const TTxtPos &Points);
void ReadPointFArray(TReader &Reader, TTxtPos &Points);
// A count, then one float per entry; entries above Limit in magnitude or not finite are read errors.
void WriteSingleArray(TWriter &Writer, const std::vector<float> &A);
void ReadSingleArray(TReader &Reader, std::vector<float> &A, double Limit = std::numeric_limits<float>::max());

// ---- Pixel operations on 32-bit ARGB ----
//
// Where two bitmaps differ in size, the operations work on their common area.

// Above this many bytes the bitmaps are locked tile by tile.
constexpr int64_t AlphaMaskTileBytes = 10485760;

struct TPixelTile
{
    int32_t X, Y, Width, Height;
};
// The tiles ApplyAlphaMask locks, row of tiles by row of tiles.
std::vector<TPixelTile> AlphaMaskTiles(int32_t Width, int32_t Height);

void ApplyAlphaMask(TGPBitmap *Mask, TGPBitmap *Target);
// Where the rendering's pixel is opaque, the bitmap's pixel becomes transparent.
void ClearAlphaWhereOpaque(const QImage &Rendering, TGPBitmap *Bitmap);
void CopyColorsWhereOpaque(TGPBitmap *Source, TGPBitmap *Target);
bool SetTransparentColorRange(TGPBitmap *Bitmap, ARGB Low, ARGB High);
bool SetTransparentColorRangeGray(TGPBitmap *Bitmap, ARGB Low, ARGB High, bool Gray);

// ---- Picture encoding ----

// Picture codes, one byte wherever passed or stored.
enum : uint8_t {
    pcNone = 0,
    pcBMP = 1,
    pcJPEG = 2,
    pcGIF = 3,
    pcTIFF = 4,
    pcPNG = 5,
};

// Found once by InitGdiPStuff; all zero when the encoder is missing.
extern CLSID EncoderBMP, EncoderJPEG, EncoderGIF, EncoderTIFF, EncoderPNG, EncoderICO;

int32_t GetEncoderClsid(const QString &MimeType, CLSID &Clsid);
uint8_t RawFormatCode(TGPImage *Bitmap);
Status SaveBitmapByExt(const QString &FileName, TGPImage *Bitmap);
Status SaveBitmapAsJpeg(const QString &FileName, TGPImage *Bitmap, int32_t Quality);
Status SaveBitmapAsBmp(TGPImage *Bitmap, TStream &Stream);
Status SaveBitmapAsGif(TGPImage *Bitmap, TStream &Stream);
Status SaveBitmapAsTiff(TGPImage *Bitmap, TStream &Stream);
Status SaveBitmapAsPng(TGPImage *Bitmap, TStream &Stream);
Status SaveBitmapAsJpegStream(TGPImage *Bitmap, TStream &Stream, int32_t Quality);
Status SaveBitmapInRawFormat(TGPImage *Bitmap, TStream &Stream);

void WriteBinaryImage(TWriter &Writer, TGPImage *Bitmap, uint8_t Code, int32_t Quality);
void WriteBinaryBitmap(TWriter &Writer, TGPImage *Bitmap, uint8_t Code);
// Nil, consuming nothing, when the next value is no image block.
std::unique_ptr<TGPBitmap> ReadBinaryBitmap(TReader &Reader);
// Nil when the next byte is not 10; that byte stays consumed.
std::unique_ptr<TGPImage> ReadBinaryImage(TReader &Reader);

// Read from the stream's position to its end.
std::unique_ptr<TGPBitmap> GpBitmapFromStream(TStream &Stream);
std::unique_ptr<TGPImage> GpImageFromStream(TStream &Stream);
// A picture of the program's resources (a ":/" path); nil when there is none or it is no picture.
std::unique_ptr<TGPBitmap> LoadGpBitmapFromResource(const QString &ResName);
// The metafile that fills the whole stream (read from its start).
std::unique_ptr<TGPMetafile> GpMetafileFromStream(TStream &Stream);

// A streamable picture: the symbol picture of the message dialog.
class TMyPicture
{
public:
    TMyPicture() = default;
    TMyPicture(const TMyPicture &) = delete;
    TMyPicture &operator=(const TMyPicture &) = delete;

    TGPBitmap *Image() const { return FImage.get(); }
    void SetImage(TGPBitmap *Value);
    int32_t Height() const { return FHeight; }
    int32_t Width() const { return FWidth; }

    void Assign(const TMyPicture *Source);
    void Clear();
    std::unique_ptr<TGPBitmap> CloneImage() const;
    bool Empty() const { return !FImage; }

    // The "Data" property: stored only when an image is held.
    bool HasData() const { return !Empty(); }
    void ReadData(TStream &Stream);
    void WriteData(TStream &Stream) const;

private:
    std::unique_ptr<TGPBitmap> FImage;
    int32_t FHeight = 0;
    int32_t FWidth = 0;
};
