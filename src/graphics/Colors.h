#pragma once

// Plain colour routines: German colour names, RGB/HSV in the colour dialog's byte scale and in
// the drawing layer's degree/percent scale, brightness, blending and random colours of a
// brightness class.

#include "MyGDIPAPI.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>

// The automatic (default) colour; clNone is the graphics layer's no-colour value.
constexpr TColor clDefault = 0x20000000;

struct TNamedColor
{
    const char16_t *Name;
    TColor Color;
};

// The 144 named colours in the order the colour dialog lists them.
std::span<const TNamedColor> ColorNames();

// "(keine)" for clNone, "Automatisch" for clDefault, "<Ohne Namen>" for an unlisted colour;
// system colours are looked up by their current RGB value.
QString ColorToName(TColor Color);

// 0 .. 255, weighted as the eye sees it.
int32_t ColorBrightness(TColor Color);
// The largest of red, green and blue.
int32_t ColorValue(TColor Color);
TColor RGBToColor(uint8_t Red, uint8_t Green, uint8_t Blue);

// Hue in degrees, saturation and value in percent.
void RGBToHSV(uint8_t Red, uint8_t Green, uint8_t Blue, int32_t &Hue, uint8_t &Saturation, uint8_t &Value);
// All three in 0 .. 255 (the colour dialog's scale).
TColor HSVToColor(uint8_t Hue, uint8_t Saturation, uint8_t Value);
void HSVToRGBBytes(uint8_t Hue, uint8_t Saturation, uint8_t Value, uint8_t &Red, uint8_t &Green, uint8_t &Blue);
// Hue in degrees (taken modulo 360), saturation and value in percent; results in 0 .. 1.
void HSVToRGB(int32_t Hue, uint8_t Saturation, uint8_t Value, float &Red, float &Green, float &Blue);

// Percent of the way from A to B, per channel; the result's top byte is 0.
TColor BlendColor(TColor A, TColor B, int32_t Percent);

// Brightness classes: 0 all colours, 1 very light, 2 light, 3 medium, 4 dark, 5 very dark.
enum TRandomColorRange : uint8_t { rcrAll, rcrVeryBright, rcrBright, rcrMiddle, rcrDark, rcrVeryDark };
// Without Grey, the three channels differ pairwise by more than 32.
TColor RandomColor(int32_t BrightnessClass, bool Grey);
// Each thread draws from its own generator, seeded from the clock on its first draw.
void SeedRandomColor(uint32_t Seed);

// The six class names; a name's position is its class number.
void FillBrightnessClasses(QStringList &List);
