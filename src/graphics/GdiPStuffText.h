#pragma once

// Free text routines of the drawing surface: text bounds, ascent, and breaking text into the
// rings of circular text.

#include "GdiPStuff.h"

#include <QString>

#include <vector>

using TSingleDynArray = std::vector<float>;

// One ring of circular text. tlWidths may hold more entries than tlText has characters; only
// the first ones count.
struct TTextLine
{
    QString tlText;
    float tlLength = 0;
    TSingleDynArray tlWidths;
};

// The layout boxes (not the ink) of the whole text inside LayoutRect, measured without rotation.
void MeasureTextBounds(TMyGraphics &Graphics, const QString &Text, const TGPFont *Font, TGPRectF &Bounds,
                       const TGPRectF &LayoutRect);
void MeasureTextBounds(TMyGraphics &Graphics, const QString &Text, const TGPFont *Font, TGPRectF &Bounds);
// The font's ascent in world units; the font height when the family has no line spacing.
float FontAscentHeight(TMyGraphics &Graphics, const TGPFont *Font, const TGPFontFamily *Family);

// Number of characters of S to keep on a ring when breaking at its last break sign: a blank
// or an opening sign goes to the next ring, any other sign stays; 0 when S has none.
int32_t FindLastBreakPos(const QString &S);
// Degrees of the arc from SWinkel clockwise back to EWinkel; an end above 0 counts a turn lower.
float CircularArcDegrees(float SWinkel, float EWinkel);
// Fills one ring line of at most MaxLength from Index (0-based, the next character) on.
void FillRingLine(TMyGraphics &Graphics, const TGPFont *Font, const TGPStringFormat *Format,
                  std::vector<TTextLine> &Lines, bool Wrap, float MaxLength, int32_t &Index, const QString &Text);
// The ring lines of circular text from the outer radius inwards, one line height apart.
std::vector<TTextLine> BreakCircularText(TMyGraphics &Graphics, const TGPFont *Font, const TGPStringFormat *Format,
                                         const QString &Text, float Radius, float LineHeight, float SWinkel,
                                         float EWinkel, bool Wrap);

// Words with a hatch box before every word, in the word's colour on transparent black;
// NewLineBefore is the first word of the second row (-1: none).
void DrawMultiColorText(TMyGraphics &Graphics, const TGPFont *Font, ARGB FontColor, const TGPRectF &OutRect,
                        const QStringList &Texte, const TGPColors &Colors, const std::vector<int32_t> &Muster,
                        StringAlignment HorzJustify, StringAlignment VertJustify, int32_t NewLineBefore, bool Square,
                        TGPGraphicsPath *Path);
