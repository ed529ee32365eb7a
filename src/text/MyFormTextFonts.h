#pragma once

// The fonts of formatted texts: one platform font at one size and style with its metrics,
// kerning pairs and glyph outlines in layout units (0.1 mm), and the program-wide cache that
// hands out one such font per family, size and style.
//
// Threads: the zoom thread lays out clones of texts while the main thread edits, so the cache
// and every font's glyph cache are guarded by one lock (FormTextFontLock). Metrics and
// kerning pairs never change once a font is made.

#include "GPEnvelopeText.h"

#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class TGPFontInfo;

class TMyFormTextFont
{
public:
    // Key object: a description only.
    TMyFormTextFont();
    explicit TMyFormTextFont(const TGPFontInfo *FontInfo);
    ~TMyFormTextFont();
    TMyFormTextFont(const TMyFormTextFont &) = delete;
    TMyFormTextFont &operator=(const TMyFormTextFont &) = delete;

    TGPFontInfo *FontInfo() const { return FFontInfo.get(); }
    const QString &Fontname() const;
    float FontSize() const;
    bool Bold() const;
    bool Italic() const;

    float Ascent() const { return FAscent; }
    float Descent() const { return FDescent; }
    float XHeight() const { return FXHeight; }
    float IntLeading() const { return FIntLeading; }
    float ExtLeading() const { return FExtLeading; }
    float Leading() const { return FLeading; }
    float LineHeight() const { return FLineHeight; }
    float SpaceWidth() const { return FSpaceWidth; }
    float HyphenWidth() const { return FHyphenWidth; }
    float UnderlinePos() const { return FUnderlinePos; }
    float UnderlineWidth() const { return FUnderlineWidth; }
    int32_t KerningCount() const { return FKerningPairs.Count(); }

    // Advance of Ch, plus the kerning of (LastCh, Ch) when LastCh is not 0.
    float GlyphWidth(char16_t LastCh, char16_t Ch);
    // Appends Ch's outline at RelPosX (moved on by the kerning of (LastCh, Ch) first); answers
    // Ch's advance without kerning.
    float AddGlyph(char16_t LastCh, char16_t Ch, TGPGraphicsPath &TextPath, float &RelPosX);
    // Whether the font itself has a glyph for Ch.
    bool HasGlyph(char16_t Ch) const;
    float Kerning(char16_t LastCh, char16_t Ch) const;

    // The description's colour changes go to the last text that subscribed (main thread).
    void SetColorSubscriber(const void *Subscriber, std::function<void(TGPFontInfo *Sender)> Handler);
    void DropColorSubscriber(const void *Subscriber);

private:
    void UpdateMetrics();
    TGlyphData *GetGlyphData(char16_t Ch);
    TGlyphData *LoadGlyph(char16_t Ch);

    std::unique_ptr<TGPFontInfo> FFontInfo;
    TETKernings FKerningPairs;
    TGPGlyphCache FGlyphCache;
    HFONT FGDIFont = nullptr;
    const void *FColorSubscriber = nullptr;
    bool FFlipY = false;
    float FAscent = 0;
    float FDescent = 0;
    float FIntLeading = 0;
    float FExtLeading = 0;
    float FLeading = 0;
    float FLineHeight = 0;
    float FXHeight = 0;
    float FSpaceWidth = 0;
    float FHyphenWidth = 0;
    float FUnderlinePos = 0;
    float FUnderlineWidth = 0;
};

// Family names compare without regard to case, then size, bold, italic.
int CompareFormTextFonts(const TMyFormTextFont *Item, const TMyFormTextFont *Key);

class TMyFormTextFonts
{
public:
    TMyFormTextFonts();
    ~TMyFormTextFonts();
    TMyFormTextFonts(const TMyFormTextFonts &) = delete;
    TMyFormTextFonts &operator=(const TMyFormTextFonts &) = delete;

    TMyFormTextFont *GetFont(const TGPFontInfo *FontInfo);
    TMyFormTextFont *GetFont(const QString &FontName, float FontSize, bool Bold, bool Italic);
    // The small-caps font: same family and style, the size of the x-height plus leading.
    TMyFormTextFont *GetSmallFont(TMyFormTextFont *TextFont);
    int32_t Count() const;

private:
    TMyFormTextFont *FindOrAdd();

    std::vector<std::unique_ptr<TMyFormTextFont>> FFonts;
    TMyFormTextFont FKey;
};

// The one lock of the cache and of every cache font's glyphs.
std::recursive_mutex &FormTextFontLock();

// Made by the formatted-text unit's start-up; null before and after.
TMyFormTextFonts *FormTextFonts();

// (v >> 16) + fraction / 65536 of a 16.16 value.
double FixedToFloat(int32_t v);
// Points to tenths of a millimetre.
double PtToMM(double v);
