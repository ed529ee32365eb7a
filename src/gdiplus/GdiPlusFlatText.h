/*
 * Lets callers choose a font family, make a font from it, describe layout with a string format,
 * and then draw or measure text or turn it into path outlines. Fonts can also come from a device
 * context or a GDI logical font. Results come back through pointer parameters beside a Status, and
 * several lists are read in two calls, first the count and then the entries. Created and cloned
 * fonts, families and formats are released through their matching delete calls.
 */
#pragma once

// Fonts, font families, string formats and text of our GDI+-compatible flat interface.
// Names, parameter lists and values are those of the published GDI+ flat interface.

#include "GdiPlusFlatTypes.h"

using LANGID = WORD;
using UINT16 = uint16_t;
using LONG = int32_t;
using CHAR = char;

// Counts the terminating null, so a face name has at most 31 characters.
constexpr int LF_FACESIZE = 32;

// Bits that combine: bold, italic and underline together make 7, which has no enumerator. The font
// calls take the style as INT for such sums.
enum FontStyle : int32_t {
    FontStyleRegular = 0,
    FontStyleBold = 1,
    FontStyleItalic = 2,
    FontStyleBoldItalic = 3,
    FontStyleUnderline = 4,
    FontStyleStrikeout = 8,
};

// Near and far follow the reading direction: near is the left edge for left-to-right text and the
// right edge for right-to-left text.
enum StringAlignment : int32_t {
    StringAlignmentNear = 0,
    StringAlignmentCenter = 1,
    StringAlignmentFar = 2,
};

enum StringFormatFlags : int32_t {
    StringFormatFlagsDirectionRightToLeft = 0x00000001,
    StringFormatFlagsDirectionVertical = 0x00000002,
    StringFormatFlagsNoFitBlackBox = 0x00000004,
    StringFormatFlagsDisplayFormatControl = 0x00000020,
    StringFormatFlagsNoFontFallback = 0x00000400,
    // Without this flag, spaces at the end of a line are left out of the measured width.
    StringFormatFlagsMeasureTrailingSpaces = 0x00000800,
    StringFormatFlagsNoWrap = 0x00001000,
    // Lays out whole lines only; otherwise a last line that fits partly into the rectangle's
    // height is still shown, clipped.
    StringFormatFlagsLineLimit = 0x00002000,
    StringFormatFlagsNoClip = 0x00004000,
};

enum StringTrimming : int32_t {
    StringTrimmingNone = 0,
    StringTrimmingCharacter = 1,
    StringTrimmingWord = 2,
    StringTrimmingEllipsisCharacter = 3,
    StringTrimmingEllipsisWord = 4,
    StringTrimmingEllipsisPath = 5,
};

// Concerns the ampersand: for "&File", None keeps it as text, Show drops it and underlines the F,
// and Hide drops it without an underline.
enum HotkeyPrefix : int32_t {
    HotkeyPrefixNone = 0,
    HotkeyPrefixShow = 1,
    HotkeyPrefixHide = 2,
};

enum StringDigitSubstitute : int32_t {
    StringDigitSubstituteUser = 0,
    StringDigitSubstituteNone = 1,
    StringDigitSubstituteNational = 2,
    StringDigitSubstituteTraditional = 3,
};

enum DriverStringOptions : int32_t {
    // With this bit the text holds characters to be mapped to glyphs; without it the 16-bit values
    // are glyph indices already.
    DriverStringOptionsCmapLookup = 1,
    DriverStringOptionsVertical = 2,
    // With this bit, positions holds just the origin of the first glyph and the rest follow from
    // the font's advances; without it, each glyph needs its own position.
    DriverStringOptionsRealizedAdvance = 4,
    DriverStringOptionsLimitSubpixel = 8,
};

// Counted in WCHAR units: First 2 with Length 3 covers the characters at indices 2, 3 and 4.
struct CharacterRange
{
    INT First;
    INT Length;
};

// GDI's logical font description, in both character forms.
struct LOGFONTA
{
    // A negative height asks for the em height and a positive one for the cell height, which
    // includes internal leading; -16 means an em of 16 units.
    LONG lfHeight;
    LONG lfWidth;
    // In tenths of a degree, so 900 is a quarter turn.
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
};

// Matches LOGFONTA up to the face name, so the 28 bytes before it (five LONGs and eight BYTEs)
// have the same offsets in both.
struct LOGFONTW
{
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    // The size assertion relies on a two-byte WCHAR: 28 + 32 * 2 = 92. Where WCHAR has four bytes
    // the struct would take 156 and the build stops.
    WCHAR lfFaceName[LF_FACESIZE];
};

// The documented record sizes, which callers pass to GetObject.
static_assert(sizeof(LOGFONTA) == 60 && sizeof(LOGFONTW) == 92);

extern "C" {

// Font collections and families.
Status GdipNewInstalledFontCollection(GpFontCollection **fontCollection);
Status GdipGetFontCollectionFamilyCount(GpFontCollection *fontCollection, INT *numFound);
// numSought is the capacity of gpfamilies and numFound the number stored; get the capacity from
// GdipGetFontCollectionFamilyCount.
Status GdipGetFontCollectionFamilyList(GpFontCollection *fontCollection, INT numSought, GpFontFamily *gpfamilies[],
                                       INT *numFound);
Status GdipCreateFontFamilyFromName(const WCHAR *name, GpFontCollection *fontCollection, GpFontFamily **fontFamily);
Status GdipDeleteFontFamily(GpFontFamily *fontFamily);
Status GdipCloneFontFamily(GpFontFamily *fontFamily, GpFontFamily **clonedFontFamily);
Status GdipGetGenericFontFamilySansSerif(GpFontFamily **nativeFamily);
Status GdipGetGenericFontFamilySerif(GpFontFamily **nativeFamily);
Status GdipGetGenericFontFamilyMonospace(GpFontFamily **nativeFamily);
// The array bound in the parameter is not enforced, as the language turns it into a plain pointer;
// the caller must supply 32 WCHARs.
Status GdipGetFamilyName(const GpFontFamily *family, WCHAR name[LF_FACESIZE], LANGID language);
Status GdipIsStyleAvailable(const GpFontFamily *family, INT style, BOOL *isStyleAvailable);
// This and the three metrics below are in font design units. To scale one, multiply by the font
// size and divide by the em height: a line spacing of 2355 with an em of 2048 is about 13.8 at
// size 12.
Status GdipGetEmHeight(const GpFontFamily *family, INT style, UINT16 *emHeight);
Status GdipGetCellAscent(const GpFontFamily *family, INT style, UINT16 *cellAscent);
Status GdipGetCellDescent(const GpFontFamily *family, INT style, UINT16 *cellDescent);
Status GdipGetLineSpacing(const GpFontFamily *family, INT style, UINT16 *lineSpacing);

// Fonts.
Status GdipCreateFont(const GpFontFamily *fontFamily, REAL emSize, INT style, INT unit, GpFont **font);
Status GdipCreateFontFromDC(HDC hdc, GpFont **font);
Status GdipCreateFontFromLogfontA(HDC hdc, const LOGFONTA *logfont, GpFont **font);
Status GdipCreateFontFromLogfontW(HDC hdc, const LOGFONTW *logfont, GpFont **font);
Status GdipCloneFont(GpFont *font, GpFont **cloneFont);
Status GdipDeleteFont(GpFont *font);
Status GdipGetFamily(GpFont *font, GpFontFamily **family);
Status GdipGetFontStyle(GpFont *font, INT *style);
Status GdipGetFontSize(GpFont *font, REAL *size);
Status GdipGetFontUnit(GpFont *font, Unit *unit);
Status GdipGetFontHeight(const GpFont *font, const GpGraphics *graphics, REAL *height);
// The dpi matters for sizes in physical units: 12 points at 96 dpi are an em of 12 * 96 / 72 = 16
// pixels, which line spacing then scales.
Status GdipGetFontHeightGivenDPI(const GpFont *font, REAL dpi, REAL *height);
Status GdipGetLogFontA(GpFont *font, GpGraphics *graphics, LOGFONTA *logfontA);
Status GdipGetLogFontW(GpFont *font, GpGraphics *graphics, LOGFONTW *logfontW);

// String formats.
Status GdipCreateStringFormat(INT formatAttributes, LANGID language, GpStringFormat **format);
Status GdipStringFormatGetGenericDefault(GpStringFormat **format);
Status GdipStringFormatGetGenericTypographic(GpStringFormat **format);
Status GdipDeleteStringFormat(GpStringFormat *format);
Status GdipCloneStringFormat(const GpStringFormat *format, GpStringFormat **newFormat);
Status GdipSetStringFormatFlags(GpStringFormat *format, INT flags);
Status GdipGetStringFormatFlags(const GpStringFormat *format, INT *flags);
Status GdipSetStringFormatAlign(GpStringFormat *format, StringAlignment align);
Status GdipGetStringFormatAlign(const GpStringFormat *format, StringAlignment *align);
Status GdipSetStringFormatLineAlign(GpStringFormat *format, StringAlignment align);
Status GdipGetStringFormatLineAlign(const GpStringFormat *format, StringAlignment *align);
Status GdipSetStringFormatTrimming(GpStringFormat *format, StringTrimming trimming);
Status GdipGetStringFormatTrimming(const GpStringFormat *format, StringTrimming *trimming);
Status GdipSetStringFormatHotkeyPrefix(GpStringFormat *format, INT hotkeyPrefix);
Status GdipGetStringFormatHotkeyPrefix(const GpStringFormat *format, INT *hotkeyPrefix);
// Each stop is relative to the one before, and the first to firstTabOffset: an offset of 0 with
// stops 50 and 100 puts tabs at 50 and 150.
Status GdipSetStringFormatTabStops(GpStringFormat *format, REAL firstTabOffset, INT count, const REAL *tabStops);
// Here count comes before firstTabOffset, the reverse of the setter. It is the capacity of
// tabStops, taken from GdipGetStringFormatTabStopCount.
Status GdipGetStringFormatTabStops(const GpStringFormat *format, INT count, REAL *firstTabOffset, REAL *tabStops);
Status GdipGetStringFormatTabStopCount(const GpStringFormat *format, INT *count);
Status GdipSetStringFormatDigitSubstitution(GpStringFormat *format, LANGID language,
                                            StringDigitSubstitute substitute);
Status GdipGetStringFormatDigitSubstitution(const GpStringFormat *format, LANGID *language,
                                            StringDigitSubstitute *substitute);
Status GdipSetStringFormatMeasurableCharacterRanges(GpStringFormat *format, INT rangeCount,
                                                    const CharacterRange *ranges);
Status GdipGetStringFormatMeasurableCharacterRangeCount(const GpStringFormat *format, INT *count);

// Text.
Status GdipDrawString(GpGraphics *graphics, const WCHAR *string, INT length, const GpFont *font,
                      const GpRectF *layoutRect, const GpStringFormat *stringFormat, const GpBrush *brush);
// A length of -1 means the string is null-terminated. codepointsFitted and linesFilled tell how
// much of the text the layout rectangle held.
Status GdipMeasureString(GpGraphics *graphics, const WCHAR *string, INT length, const GpFont *font,
                         const GpRectF *layoutRect, const GpStringFormat *stringFormat, GpRectF *boundingBox,
                         INT *codepointsFitted, INT *linesFilled);
// Fills one region per range set on stringFormat. The regions must already exist, and regionCount
// should come from GdipGetStringFormatMeasurableCharacterRangeCount.
Status GdipMeasureCharacterRanges(GpGraphics *graphics, const WCHAR *string, INT length, const GpFont *font,
                                  const GpRectF *layoutRect, const GpStringFormat *stringFormat, INT regionCount,
                                  GpRegion **regions);
Status GdipDrawDriverString(GpGraphics *graphics, const UINT16 *text, INT length, const GpFont *font,
                            const GpBrush *brush, const GpPointF *positions, INT flags, const GpMatrix *matrix);
Status GdipMeasureDriverString(GpGraphics *graphics, const UINT16 *text, INT length, const GpFont *font,
                               const GpPointF *positions, INT flags, const GpMatrix *matrix, GpRectF *boundingBox);
// Takes family, style and size instead of a font, with emSize in the path's own units rather than
// points. The glyph outlines become ordinary figures, so warping, widening and filling work on
// them.
Status GdipAddPathString(GpPath *path, const WCHAR *string, INT length, const GpFontFamily *family, INT style,
                         REAL emSize, const GpRectF *layoutRect, const GpStringFormat *format);
Status GdipAddPathStringI(GpPath *path, const WCHAR *string, INT length, const GpFontFamily *family, INT style,
                          REAL emSize, const GpRect *layoutRect, const GpStringFormat *format);
}
