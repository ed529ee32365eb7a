#pragma once

// Internals of the text part of our GDI+ layer: font faces found through fontconfig and
// read with FreeType (design units, no hinting), families, fonts, string formats and the
// line layout shared by DrawString, MeasureString, MeasureCharacterRanges, AddPathString
// and the GDI font layer.
//
// Font data is immutable once made and shared between threads; everything that FreeType
// caches lives per thread (see GdiPlusFontFace.cpp), so text works on several threads at once.

#include "GdiPlusFlatText.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace zvgdip {

// One face file of a family, with the metrics GDI+ answers, in design units.
struct FontFace
{
    QByteArray file;
    int index = 0;
    int style = FontStyleRegular; // bold and italic bits this face really has
    UINT16 emHeight = 2048;
    UINT16 cellAscent = 0;
    UINT16 cellDescent = 0;
    UINT16 lineSpacing = 0;
    int underlinePosition = 0; // above the baseline, negative below
    int underlineThickness = 0;
    int strikeoutPosition = 0;
    int strikeoutThickness = 0;
    int avgCharWidth = 0;
    int maxCharWidth = 0;
    int weightClass = 400;
    bool symbolCharset = false;
    BYTE pitchAndFamily = 0; // GDI's byte: family class in the high nibble, TrueType bit 4
};

// Immutable family data shared by family handles, their clones and the fonts made of them.
struct FontFamilyData
{
    QString name;
    std::array<std::shared_ptr<const FontFace>, 4> faces; // indexed by style & 3; null when missing

    // The face drawn for a style: the exact one, else the nearest the family has (bold and
    // italic are then synthesised).
    const FontFace *faceFor(int style) const;
};

// Finds an installed family by name (letter case ignored; only the Windows core fonts get
// their metric-compatible substitutes); null when absent.
std::shared_ptr<const FontFamilyData> findFamily(const QString &name);
// Family of fontconfig's generic alias "sans-serif", "serif" or "monospace".
std::shared_ptr<const FontFamilyData> genericFamily(const char *alias);
// Names of all installed scalable families, sorted, letter case ignored.
std::vector<QString> installedFamilyNames();

// Outline of one glyph in design units, y down, origin on the baseline; advance in design units.
struct GlyphInfo
{
    unsigned glyph = 0;
    double advance = 0;
};
GlyphInfo glyphFor(const FontFace &face, char32_t ch);
QPainterPath glyphOutline(const FontFace &face, unsigned glyph);
double glyphAdvance(const FontFace &face, unsigned glyph);
// A face of another installed family that has the character, in the style asked for, as
// GDI+ falls back for characters its font lacks; null when no font has it.
const FontFace *fallbackFace(char32_t ch, int style);

// A glyph's outline as the font file stores it, in design units with y up: the points of
// each contour with their kinds (on the curve, quadratic or cubic control point).
struct NativeOutline
{
    enum PointKind : char { OnCurve, Quadratic, Cubic };
    std::vector<QPointF> points;
    std::vector<PointKind> kinds;
    std::vector<int> contourEnds; // index of each contour's last point
};
// False when the glyph cannot be loaded; a glyph without contours gives an empty outline.
bool glyphNativeOutline(const FontFace &face, unsigned glyph, NativeOutline &outline);

// One pair of the legacy kerning table, by character codes, in design units.
struct KernPair
{
    char16_t first = 0;
    char16_t second = 0;
    int amount = 0;
};
// Horizontal format-0 pairs of the face's 'kern' table (the positioning table is not read);
// empty without such a table.
std::vector<KernPair> kerningPairs(const FontFace &face);

// Size in world units of a font unit: how many world units one unit is at the given
// resolution and page setting. UnitWorld is 1.
double unitToPixels(Unit unit, double dpi);

} // namespace zvgdip

struct GpFontFamily
{
    std::shared_ptr<const zvgdip::FontFamilyData> data;
};

struct GpFontCollection
{
    std::vector<QString> names;
};

struct GpFont
{
    std::shared_ptr<const zvgdip::FontFamilyData> family;
    REAL emSize = 0;
    INT style = FontStyleRegular;
    Unit unit = UnitPoint;
    const zvgdip::FontFace &face() const { return *family->faceFor(style); }
};

struct GpStringFormat
{
    INT flags = 0;
    LANGID language = 0;
    StringAlignment align = StringAlignmentNear;
    StringAlignment lineAlign = StringAlignmentNear;
    StringTrimming trimming = StringTrimmingCharacter;
    INT hotkeyPrefix = HotkeyPrefixNone;
    REAL firstTabOffset = 0;
    std::vector<REAL> tabStops;
    LANGID digitLanguage = 0;
    StringDigitSubstitute digitSubstitute = StringDigitSubstituteUser;
    std::vector<CharacterRange> ranges;
    // The generic typographic format and its copies lay text out without the 1/6 em
    // padding at the line ends that every other format adds.
    bool typographic = false;
};

namespace zvgdip {

// One laid-out character. Positions are in the line frame: x along the line, y down
// across the lines; TextLayout::frame maps them to world units (it turns vertical text).
struct LaidChar
{
    int source = -1;     // index into the string handed to layoutText; -1 for an added ellipsis
    QRectF cell;         // advance box: x, line top, advance width, line height
    double baselineY = 0;
    unsigned glyph = 0;
    const FontFace *face = nullptr; // the face of the glyph: the font's or a fallback
    bool drawn = false;  // has a glyph to draw (not a blank or control character)
    bool hotkey = false; // underlined as the hot key
};

struct LaidLine
{
    int firstChar = 0;  // index into TextLayout::chars
    int endChar = 0;    // one past the line's last laid character
    int sourceEnd = 0;  // one past the last source index the line consumed
    double x = 0;       // left of the line's box (padding included)
    double top = 0;
    double width = 0;   // the box's width: text (trailing blanks only when measured) and padding
    double inkLeft = 0; // where the first character starts
    double inkRight = 0; // where the last measured character ends
};

struct TextLayout
{
    std::vector<LaidChar> chars;
    std::vector<LaidLine> lines;
    QRectF bounds;      // MeasureString's bounding box, in world units
    QTransform frame;   // line frame → world
    int codepointsFitted = 0;
    int linesFilled = 0;
    double emSize = 0;  // world units
    double lineHeight = 0;
    double ascent = 0;
    const FontFace *face = nullptr;
    int style = 0;
    bool underline = false;
    bool strikeout = false;
};

// Lays out a string in a layout rectangle (world units; a width or height of 0 means no
// limit) with an em size in world units. format may be null (the generic default).
TextLayout layoutText(const QString &text, const FontFamilyData &family, int style, double emSize,
                      const QRectF &layoutRect, const GpStringFormat *format);

// Glyph outlines of the laid-out text in world units, with underline and strikeout bars.
// perCharacter, when given, receives one path per drawn character in text order and, last,
// the bars when there are any.
QPainterPath layoutOutline(const TextLayout &layout, std::vector<QPainterPath> *perCharacter = nullptr);

// A laid-out text with its outline whole and per character (as layoutOutline gives them).
struct OutlinedText
{
    std::shared_ptr<const FontFamilyData> family; // keeps the faces of layout alive
    TextLayout layout;
    QPainterPath outline;
    std::vector<QPainterPath> characters;
};

// layoutText and layoutOutline, taken from the thread's living text path cache when it holds the
// same text (TGdiTextPathCache), and kept there.
std::shared_ptr<const OutlinedText> outlinedText(const QString &text,
                                                 const std::shared_ptr<const FontFamilyData> &family, int style,
                                                 double emSize, const QRectF &layoutRect,
                                                 const GpStringFormat *format);

// Em size of a font in page units: a world-unit font as it is, any other unit through the
// device resolution and the device pixels per page unit (page unit times page scale).
double fontEmInWorld(const GpFont &font, double dpi, double devicePerPageUnit);
// Device pixels per page unit of a graphics object (page unit times page scale, vertically).
double devicePerPageUnit(const GpGraphics &graphics);

} // namespace zvgdip
