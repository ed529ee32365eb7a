#pragma once

// The installed TrueType families, listed once on first use, with their classes; and small
// GDI font utilities for platform fonts.

#include "FontInfo.h"
#include "GdiFont.h"

#include <QString>

#include <vector>

class QPainter;

// Logical unit of a canvas or printer.
enum TCanvasScaling : uint8_t { cscDot, cscMil, cscMM10, cscMM100 };

class TFontClasses
{
public:
    constexpr TFontClasses() = default;
    constexpr TFontClasses(std::initializer_list<TFontClass> classes)
    {
        for (TFontClass c : classes)
            FBits |= Bit(c);
    }
    constexpr bool Contains(TFontClass c) const { return (FBits & Bit(c)) != 0; }
    constexpr void Include(TFontClass c) { FBits |= Bit(c); }
    constexpr void Exclude(TFontClass c) { FBits &= static_cast<uint8_t>(~Bit(c)); }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr bool operator==(const TFontClasses &) const = default;

private:
    static constexpr uint8_t Bit(TFontClass c) { return static_cast<uint8_t>(1u << c); }
    uint8_t FBits = 0;
};

struct TFontClassEntry
{
    QString Name;
    TFontClass Class = fcDontCare;
};

// Sorted with letter case ignored; built on first use, freed by DoneFontStuff.
const QStringList &TrueTypeFontNames();
const std::vector<TFontClassEntry> &FontClassList();
void DoneFontStuff();

// The families of the class list whose class is in Classes, in its order, and the one named
// ExtraName (exact) whatever its class.
void FillFontNamesByClass(std::vector<TFontClassEntry> &Strings, TFontClasses Classes, const QString &ExtraName);
// fcDontCare for a family not in the list; letter case ignored.
TFontClass GetFontClassOf(const QString &Name);

// One face of a family: its style name and its code, italic 1 plus bold 2.
struct TFontFaceEntry
{
    QString Name;
    int Code = 0;
};

// The installed faces of Family as the font configuration lists them: each style name once, in
// German where the font names its style in German, sorted by code (equal codes in the order
// found). Bold means a weight above 400 on the OpenType scale. A family without fonts of its own
// lists the faces of the family the configuration draws for it ("Arial" those of its stand-in);
// empty when there is none.
std::vector<TFontFaceEntry> FontFaceList(const QString &Family);
// The family of TrueTypeFontNames that draws Name: Name itself as the list spells it when it is
// installed, else the listed family the font configuration draws in its place ("Arial" is drawn
// in its metric-compatible stand-in); empty when there is neither. The stored name stays Name.
QString DrawnFontFamily(const QString &Name);

// The platform font's height as GDI has it: minus the em height in pixels.
int32_t FontHeight(const TFont &Font);
// A missing font leaves LogFont as it is.
void FontToLogFont(const TFont *Font, LOGFONTW &LogFont);
// Angle in tenths of a degree; nil for a missing font. The caller deletes the font.
HFONT CreateRotatedFont(const TFont *Font, int32_t Angle);
// Keeps the point size on a canvas whose unit is a tenth or a hundredth of a millimetre.
void SetFontHeightForScaling(TFont &Font, TCanvasScaling Scaling);
void SetCanvasFont(QPainter &Canvas, const TFont &Font, TCanvasScaling Scaling);
void SetCanvasFontHiMetric(QPainter &Canvas, const TFont &Font);
