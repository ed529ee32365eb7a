#pragma once

// Our small GDI font layer: device contexts with a selected font, logical fonts (also
// rotated by escapement), text metrics and the enumeration of installed font families.
// Names, records and values are those of the documented GDI calls; the answers come from
// the same font data as the GDI+ text of GdiPlusFlatText.h.

#include "GdiPlusFlatText.h"

#include <QPainterPath>
#include <QString>

#include <cmath>

using DWORD = uint32_t;
using LPARAM = intptr_t;

constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE OUT_TT_PRECIS = 4;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE PROOF_QUALITY = 2;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
constexpr BYTE FF_SCRIPT = 0x40;
constexpr BYTE FF_DECORATIVE = 0x50;
constexpr BYTE TMPF_FIXED_PITCH = 0x01; // set for variable-pitch fonts, as GDI has it
constexpr BYTE TMPF_VECTOR = 0x02;
constexpr BYTE TMPF_TRUETYPE = 0x04;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;
constexpr DWORD TRUETYPE_FONTTYPE = 4;

struct TEXTMETRICW
{
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};

// A GDI font: its logical description (escapement and orientation included).
struct GdiFontObject
{
    LOGFONTW logFont{};
};

// A device context as far as fonts go: its resolution and the selected font. The font
// selected at creation is the context's own default font.
struct GdiDeviceContext
{
    int dpiX = 96;
    int dpiY = 96;
    HFONT selected = nullptr;
    GdiFontObject defaultFont;
};

using FONTENUMPROCW = int (*)(const LOGFONTW *logFont, const TEXTMETRICW *metrics, DWORD fontType, LPARAM lParam);

// Device contexts. A null HDC passed to the calls below is the screen.
HDC CreateCompatibleDC(HDC hdc);
HDC GetDC(void *window);
int ReleaseDC(void *window, HDC hdc);
BOOL DeleteDC(HDC hdc);
int GetDeviceCaps(HDC hdc, int index);
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// Fonts.
HFONT CreateFontIndirectW(const LOGFONTW *logFont);
HFONT CreateFontIndirectA(const LOGFONTA *logFont);
BOOL DeleteObject(HFONT font);
HFONT SelectObject(HDC hdc, HFONT font);
HFONT GetCurrentFont(HDC hdc);
int GetObjectW(HFONT font, int size, LOGFONTW *logFont);
int GetObjectA(HFONT font, int size, LOGFONTA *logFont);
BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW *metrics);
int GetTextFaceW(HDC hdc, int count, WCHAR *faceName);

// Calls proc once per installed family and character set (DEFAULT_CHARSET: every set,
// else the one asked for; a face name limits the listing to that family). Stops when
// proc answers 0 and answers the last value proc gave (1 when it was never called).
int EnumFontFamiliesExW(HDC hdc, const LOGFONTW *logFont, FONTENUMPROCW proc, LPARAM lParam, DWORD flags);

struct SIZE
{
    LONG cx;
    LONG cy;
};

// Width of a text in the selected font (unrounded advances, the sum rounded to whole
// pixels) and the font's cell height.
BOOL GetTextExtentPoint32W(HDC hdc, const WCHAR *text, int length, SIZE *size);
// The glyph outlines that TextOut would fill: the text's cell starting at (x, y) (top and
// left alignment), turned about that point by the font's escapement (tenths of a degree,
// counter-clockwise), with underline and strikeout of the logical font.
QPainterPath TextOutPath(HDC hdc, double x, double y, const WCHAR *text, int length);

// Glyph outlines and metrics. Values are in device units of the selected font, y up as GDI
// has it; the 2x2 transform (eM22 = -1 flips the outline so that y grows downwards) is applied
// to outlines, black box and cell increment. Only the native outline is offered, always
// unhinted: TrueType quadratics stay quadratic, fonts with cubic outlines give cubic records.
struct FIXED
{
    WORD fract;
    int16_t value;
};
struct MAT2
{
    FIXED eM11;
    FIXED eM12;
    FIXED eM21;
    FIXED eM22;
};
struct POINTFX
{
    FIXED x;
    FIXED y;
};
struct GLYPHMETRICS
{
    UINT gmBlackBoxX;
    UINT gmBlackBoxY;
    LONG gmptGlyphOriginX;
    LONG gmptGlyphOriginY;
    int16_t gmCellIncX;
    int16_t gmCellIncY;
};
struct TTPOLYGONHEADER
{
    DWORD cb; // bytes of this polygon, header included
    DWORD dwType;
    POINTFX pfxStart;
};
struct TTPOLYCURVE
{
    WORD wType;
    WORD cpfx;
    POINTFX apfx[1];
};
static_assert(sizeof(TTPOLYGONHEADER) == 16 && sizeof(TTPOLYCURVE) == 12 && sizeof(GLYPHMETRICS) == 20);

constexpr UINT GGO_METRICS = 0;
constexpr UINT GGO_NATIVE = 2;
constexpr UINT GGO_UNHINTED = 0x0100;
constexpr DWORD TT_POLYGON_TYPE = 24;
constexpr WORD TT_PRIM_LINE = 1;
constexpr WORD TT_PRIM_QSPLINE = 2;
constexpr WORD TT_PRIM_CSPLINE = 3;
constexpr DWORD GDI_ERROR = 0xFFFFFFFF;

inline FIXED FixedFromDouble(double v)
{
    const auto raw = static_cast<int32_t>(std::lround(v * 65536.0));
    return {static_cast<WORD>(raw & 0xFFFF), static_cast<int16_t>(raw >> 16)};
}
inline double FixedToDouble(FIXED f)
{
    return f.value + f.fract / 65536.0;
}

// With a null buffer or a size of 0: the bytes the outline needs (0 for a glyph without
// outline, as a blank). Otherwise fills the buffer and answers the bytes written; GDI_ERROR
// for a buffer too small, a format other than metrics or native, or no font. Any thread.
DWORD GetGlyphOutlineW(HDC hdc, UINT uChar, UINT fuFormat, GLYPHMETRICS *lpgm, DWORD cjBuffer, void *pvBuffer,
                       const MAT2 *lpmat2);

struct KERNINGPAIR
{
    WORD wFirst;
    WORD wSecond;
    int iKernAmount;
};
// The selected font's kerning pairs from its legacy kerning table, scaled to the font's
// height and rounded. A null array answers the count; else copies up to nPairs pairs and
// answers how many. Any thread.
DWORD GetKerningPairsW(HDC hdc, DWORD nPairs, KERNINGPAIR *lpkrnpair);

constexpr DWORD GGI_MARK_NONEXISTING_GLYPHS = 1;
// Glyph indices of the selected font for count characters; with GGI_MARK_NONEXISTING_GLYPHS
// a character the font lacks gets 0xFFFF, else the missing glyph 0. Answers count, or
// GDI_ERROR without a font. Any thread.
DWORD GetGlyphIndicesW(HDC hdc, const WCHAR *text, int count, WORD *indices, DWORD flags);

// The logical font's description copied between the two character forms.
void LogFontAToW(const LOGFONTA &from, LOGFONTW &to);
void LogFontWToA(const LOGFONTW &from, LOGFONTA &to);

// Em size in device pixels and GDI+ style bits of a logical font on a context, with the
// face it maps to (the family asked for, or the screen's sans-serif family when that is
// not installed, as GDI's font mapper substitutes).
struct GdiMappedFont
{
    QString family;
    double emPixels = 0;
    INT style = FontStyleRegular;
};
GdiMappedFont MapLogFont(HDC hdc, const LOGFONTW &logFont);
