#pragma once

// Symbol fonts on systems that lack them. "Wingdings", "Wingdings 2", "Wingdings 3", "Webdings"
// and "Symbol" place their pictures on the codes of ordinary letters. Where such a font is asked
// for and not installed, the pictures come from the "Symbola" face, with each code 0x20 to 0xFF
// (or its private-use form 0xF020 to 0xF0FF) mapped to the Unicode character of the same picture.
// An installed font of the name is used as it is.

#include <QString>

// True when the font layer finds a family of that name (letter case ignored).
bool FontFamilyInstalled(const QString &Name);
// The face whose glyphs are drawn for a font of that name.
QString UsedSymbolFontFace(const QString &Name);
// Text as it is to be set in UsedSymbolFontFace(Name): mapped for a substitute, else unchanged.
QString SymbolFontText(const QString &Name, const QString &Text);
// The Unicode character of a symbol font's code; 0 when the font or the code has none.
char32_t SymbolFontCodeToUnicode(const QString &Name, char32_t Code);
