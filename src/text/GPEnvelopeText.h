#pragma once

// Text placed glyph by glyph with the font's own outlines, advances and kerning pairs:
// block text that breaks and justifies its lines itself, and text poured into an outline.
// Units are those of the platform font; fonts made with a height of minus the size in tenths
// of a millimetre give layout units.

#include "GdiFont.h"
#include "MyGDIPOBJ.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// Horizontal justification of block text, of text inside an envelope and of formatted-text
// paragraphs. btjustHard fills every line, the last one too; on paragraphs it only marks a
// selection of mixed justifications.
enum TBTJustification : uint8_t { btjustLeft, btjustCenter, btjustRight, btjustFull, btjustHard };

class TETKernings
{
public:
    void Clear();
    // Replaces the table by Cnt pairs of the platform's array.
    void Fill(const KERNINGPAIR *KerningPairs, int32_t Cnt);
    // 0 for a pair the font does not kern.
    int32_t GetAmount(char16_t Char1, char16_t Char2) const;
    int32_t Count() const { return static_cast<int32_t>(FPairs.size()); }

private:
    // Key: first character in the low half, second in the high half, compared signed.
    std::vector<std::pair<int32_t, int32_t>> FPairs;
};

class TGlyphData
{
public:
    TGlyphData();
    TGlyphData(uint16_t Glyph, const TGPGraphicsPath *Path, const TGPPointF &BlackBox,
               const TGPPointF &CellInc);
    uint16_t Glyph() const { return FGlyph; }
    TGPGraphicsPath *Path() const { return FPath.get(); }
    const TGPPointF &BlackBox() const { return FBlackBox; }
    const TGPPointF &CellInc() const { return FCellInc; }

private:
    uint16_t FGlyph = 0;
    std::unique_ptr<TGPGraphicsPath> FPath;
    TGPPointF FBlackBox;
    TGPPointF FCellInc;
};

class TGPGlyphCache
{
public:
    TGlyphData *AddGlyph(uint16_t Glyph, const TGPGraphicsPath *Path, const TGPPointF &BlackBox,
                         const TGPPointF &CellInc);
    void Clear();
    TGlyphData *Find(uint16_t Glyph) const;
    int32_t Count() const { return static_cast<int32_t>(FGlyphs.size()); }

private:
    std::map<uint16_t, std::unique_ptr<TGlyphData>> FGlyphs;
};

// Appends the polygons of a native glyph outline buffer to Path as closed figures of lines
// and cubic Beziers (quadratic splines converted exactly). Stops at the first polygon that is
// not a TrueType polygon, at a record that would run past the buffer, and when the path
// reports an error.
void AddGlyphOutlineBuffer(TGPGraphicsPath &Path, const uint8_t *Buffer, size_t Size);

class TGPGraphicsText
{
public:
    TGPGraphicsText();
    virtual ~TGPGraphicsText();
    TGPGraphicsText(const TGPGraphicsText &) = delete;
    TGPGraphicsText &operator=(const TGPGraphicsText &) = delete;

    // Empties the cache and reads the font's kerning pairs. FlipY mirrors the outlines so that
    // y grows downwards.
    void SetFont(const LOGFONTW &LogFont, bool FlipY);
    void SetFont(const LOGFONTA &LogFont, bool FlipY);
    // The font of a GDI+ font on Graphics, its height as the graphics' device sees it.
    void SetFont(const TGPGraphics &Graphics, const TGPFont &Font, bool FlipY);
    // Text's outlines, read afresh (not from the cache, no kerning), appended to Path from Origin
    // on, each character moved on by its advance. Answers the number of characters with an
    // outline.
    int32_t GetGraphicsText(TGPGraphicsPath &Path, const QString &Text, const TGPPointF &Origin);
    int32_t GetGraphicsText(TGPGraphicsPath &Path, const QString &Text, const TGPPoint &Origin);
    // Kerning of (Char1, Char2) plus the advance of Char2; Char1 = 0 gives the plain advance.
    float CharAdvance(char16_t Char1, char16_t Char2);
    // Char1's outline moved by Pos into Path; Pos moves on by the advance and the kerning of
    // (Char1, Char2).
    void AddCharGlyph(char16_t Char1, char16_t Char2, TGPGraphicsPath &Path, TGPPointF &Pos);

    const TETKernings &KerningPairs() const { return FKerningPairs; }
    const TGPGlyphCache &GlyphCache() const { return FGlyphCache; }
    bool FlipY() const { return FFlipY; }

protected:
    TGlyphData *Glyph(char16_t Char);
    // The selected font's metrics; zero without a font.
    TEXTMETRICW TextMetrics() const;

private:
    TGlyphData *ReadGlyphOutline(char16_t Char);
    // Char's outline into Path at the origin; false when the platform has none.
    bool ReadOutline(char16_t Char, TGPGraphicsPath &Path, GLYPHMETRICS &Metrics) const;
    void ReleaseFont();

    TETKernings FKerningPairs;
    TGPGlyphCache FGlyphCache;
    HFONT FFont = nullptr;
    // The screen context the font is selected into while the object has it.
    HDC FDC = nullptr;
    HFONT FOldFont = nullptr;
    bool FFlipY = true;
};

class TGPBlockText : public TGPGraphicsText
{
public:
    TGPBlockText() = default;

    // Lays Text out into OutRect, appending the outlines to pathOutput. LineHeight goes in as a
    // factor of the font's line height and comes back as the line step; VertAlignment is
    // 0 top, 1 centre, 2 bottom. Answers the index in the text at which layout ended.
    int32_t GetBlockText(TGPGraphicsPath &pathOutput, const QString &Text, const TGPRectF &OutRect,
                         TBTJustification Justification, int32_t VertAlignment, bool AddDescent, bool DoScale,
                         bool TextFill, const QString &LFExChars, TGPRectF &TextBounds, float &LineHeight);

    TBTJustification Justification() const { return FJustification; }
    void SetJustification(TBTJustification Value) { FJustification = Value; }
    char16_t Hyphen() const { return FHyphen; }
    void SetHyphen(char16_t Value) { FHyphen = Value; }

    // Break classes, bits: 1 a line may end here, 2 it may be justified, 4 skipped at a line
    // start, 8 a hyphen is drawn at a break here.
    virtual int32_t BreakClass(char16_t Prev, char16_t Cur) const;
    // Index is 0-based.
    virtual int32_t BreakClassAt(const QString &Text, int32_t Index) const;

protected:
    // Where a line goes: its width and the start of its glyphs; the block text gives lines
    // one step apart, the envelope text its strips.
    struct TLineSlot
    {
        float X = 0;
        float Y = 0;
        float Width = 0;
    };
    struct TLayoutParams
    {
        bool Strips = false; // lines are the given slots, no height limit
        std::vector<TLineSlot> Slots;
        float W = 0;
        float H = 0;
        float FirstBaseline = 0;
        float Step = 1;
        bool DoScale = false;
        bool TextFill = false;
        QString LFExChars;
    };
    // Answers the index at which the last line ended; sets Descender for the last line.
    int32_t LayoutLines(TGPGraphicsPath &pathOutput, const QString &Text, const TLayoutParams &Params,
                        bool &Descender);

    float FScaleMin = 0.99f;
    float FScaleMax = 1.02f;
    char16_t FHyphen = u'-';
    TBTJustification FJustification = btjustFull;

private:
    struct TCandidate
    {
        bool Set = false;
        int32_t Pos = 0;
        int32_t Class = 0;
        float Width = 0;
        QString Text;
    };
    // 1 for candidate 1, 2 for candidate 2, 0 for neither.
    int ChooseBreak(const TCandidate &C1, const TCandidate &C2, float W, float Hy) const;
    void PlaceLine(TGPGraphicsPath &pathOutput, const QString &Line, int32_t Class, const TLineSlot &Slot,
                   float Indent, bool DoScale, float Blank, bool &Descender);
    bool HasAdvancingChar(const QString &Text);
};

// One crossing of a scan line with the envelope.
enum TETLineType : uint8_t { lineNone, lineTop, lineBottom, lineBoth };
struct THorScan
{
    float hcPosX = 0;
    TETLineType hcType = lineNone;
};
// Crossings in order of their rounded X; equal keys keep the order they came in.
class TPointsX
{
public:
    void Add(float PosX, TETLineType LineType);
    int32_t Count() const { return static_cast<int32_t>(FScans.size()); }
    const THorScan &Items(int32_t Index) const { return FScans[static_cast<size_t>(Index)]; }

private:
    std::vector<THorScan> FScans;
};

struct TBTStrip
{
    float m_x = 0;
    float m_y = 0;
    float m_len = 0;
};
using TBTStrips = std::vector<TBTStrip>;

class TGPEnvelopeText : public TGPBlockText
{
public:
    TGPEnvelopeText(const TGPGraphicsPath *pathEnvelope, float flatness);

    // The text laid line by line into the envelope; always justified (hard with HardBreaks).
    int32_t GetEnvelopeText(TGPGraphicsPath &pathOutput, const QString &Text, bool HardBreaks, bool DoScale,
                            bool TextFill, const QString &LFExChars, float &LineHeight);
    // The strips of the lines; LineHeight as for GetEnvelopeText.
    TBTStrips GetStrips(float &LineHeight, bool HardBreaks = false);

private:
    void ScanEnvelope(TPointsX &Points, float Y, TETLineType LineType) const;

    std::unique_ptr<TGPGraphicsPath> FEnvelope;
};
