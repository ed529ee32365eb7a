#pragma once

// Symbol fonts on systems that lack them. "Wingdings", "Wingdings 2", "Wingdings 3", "Webdings"
// and "Symbol" place their pictures on the codes of ordinary letters. Where such a font is asked
// for and not installed, the pictures come from the "Symbola" face, with each code 0x20 to 0xFF
// (or its private-use form 0xF020 to 0xF0FF) mapped to the Unicode character of the same picture.
// An installed font of the name is used as it is.

#include <QFont>
#include <QString>
#include <QStringList>

#include <cstdint>

// True when the font layer finds a family of that name (letter case ignored).
bool FontFamilyInstalled(const QString &Name);
// The face whose glyphs are drawn for a font of that name.
QString UsedSymbolFontFace(const QString &Name);
// Text as it is to be set in UsedSymbolFontFace(Name): mapped for a substitute, else unchanged.
QString SymbolFontText(const QString &Name, const QString &Text);
// The Unicode character of a symbol font's code; 0 when the font or the code has none.
char32_t SymbolFontCodeToUnicode(const QString &Name, char32_t Code);

// Names of the installed TrueType fonts with a symbol character map, and, when the substitute
// face is installed, the missing symbol fonts drawn through it; sorted, no duplicates.
const QStringList &SymbolFonts();
// Fills the list from the font configuration; raises EOutOfResources when it cannot be read.
void EnumSymbolFonts();
void ClearSymbolFonts();

// The face UsedSymbolFontFace(Name) at that pixel height, without glyphs borrowed from other faces.
QFont SymbolGlyphFont(const QString &Name, int PixelSize);
// What draws the code (0x20 to 0xFF) of symbol font Name in SymbolGlyphFont(Name): the mapped
// character of a substitute, the code itself, or, for a symbol-encoded face without a glyph at
// the code, U+F000 plus the code; empty when the face has no glyph for it.
QString SymbolGlyphText(const QString &Name, int32_t Code);
