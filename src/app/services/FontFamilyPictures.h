#pragma once

#include <cstdint>

class TGPBitmap;

// The font classes of the font lists: 1 roman .. 6 symbol; any other number is "don't care".
enum TFontClassPicture : uint8_t {
    fcpDontCare,
    fcpRoman,
    fcpSwiss,
    fcpModern,
    fcpScript,
    fcpDecorative,
    fcpSymbol
};

// The 16 x 16 pictures shown before a font name. Made by LoadFontFamilyPictures once the
// drawing layer runs; nullptr before that and after FreeFontFamilyPictures.
TGPBitmap *FontFamilyPicture(int32_t FontClass);
void LoadFontFamilyPictures();
void FreeFontFamilyPictures();
