#include "Colors.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

namespace {

constexpr TNamedColor NameTable[] = {
    {u"Schwarz", 0x000000},
    {u"Dunkles Schiefergrau", 0x4F4F2F},
    {u"Mattes Grau", 0x696969},
    {u"Grau", 0x808080},
    {u"Schiefergrau", 0x908070},
    {u"Helles Schiefergrau", 0x998877},
    {u"Dunkelgrau", 0x555555},
    {u"Silbern", 0xC0C0C0},
    {u"Gainsboro", 0xDCDCDC},
    {u"Hellgrau", 0xD3D3D3},
    {u"Weißer Rauch", 0xF5F5F5},
    {u"Weiß", 0xFFFFFF},
    {u"Blütenweiß", 0xF0FAFF},
    {u"Elfenbein", 0xF0FFFF},
    {u"Schneeweiß", 0xFAFAFF},
    {u"Gespenster-Weiß", 0xFFF8F8},
    {u"Mittleres Grau", 0xA9A9A9},
    {u"Dreckiges Weiß", 0xEEEEEE},
    {u"Kastanienbraun", 0x000080},
    {u"Dunkelrot", 0x00008B},
    {u"Rot", 0x0000FF},
    {u"Orangerot", 0x0045FF},
    {u"Schamotte", 0x2222B2},
    {u"Karmesinrot", 0x3C14DC},
    {u"Tomatenrot", 0x4763FF},
    {u"Korallenrot", 0x507FFF},
    {u"Indian-Red", 0x5C5CCD},
    {u"Salmrot", 0x7280FA},
    {u"Dunkeles Salmrot", 0x7A96E9},
    {u"Helles Salmrot", 0x7AA0FF},
    {u"Helles Korallenrot", 0x8080F0},
    {u"Rostbraun", 0x8F8FBC},
    {u"Leichtrosa", 0xE1E4FF},
    {u"Blassrosa", 0xF5F0FF},
    {u"Sattelbraun", 0x13458B},
    {u"Sienna", 0x2D52A0},
    {u"Braun", 0x2A2AA5},
    {u"Schokoladenbraun", 0x1E69D2},
    {u"Dunkles Goldgelb", 0x0B86B8},
    {u"Peru", 0x3F85CD},
    {u"Goldgelb", 0x20A5DA},
    {u"Gelbbraun", 0x8CB4D2},
    {u"Navajo-Weiß", 0xADDEFF},
    {u"Weizen-Gelb", 0xB3DEF5},
    {u"Mokasin-Braun", 0xB5E4FF},
    {u"Bisque", 0xC4E4FF},
    {u"Mandelfarben", 0xCDEBFF},
    {u"Altweiß", 0xD7EBFA},
    {u"Beige", 0xDCF5F5},
    {u"Leinen", 0xE6F0FA},
    {u"Orange", 0x0080FF},
    {u"Dunkelorange", 0x008CFF},
    {u"Hellorange", 0x00A5FF},
    {u"Sandbraun", 0x60A4F4},
    {u"Gold", 0x00D7FF},
    {u"Khaki", 0x8CE6F0},
    {u"Gelb", 0x00FFFF},
    {u"Blasses Goldgelb", 0xAAE8EE},
    {u"Zitronen-Chiffon", 0xCDFAFF},
    {u"Helles Goldgelb", 0xD2FAFA},
    {u"Papaya", 0xD5EFFF},
    {u"Zartpfirsich", 0xB9DAFF},
    {u"Maisgelb", 0xDCF8FF},
    {u"Hellgelb", 0xE0FFFF},
    {u"Altrosa", 0xEEF5FF},
    {u"Hellbeige", 0xE6F5FD},
    {u"Burlywood", 0x87D8DE},
    {u"Dunkelkhaki", 0x6BB7BD},
    {u"Dunkelgelb", 0x00BFBF},
    {u"Olive", 0x008080},
    {u"Dunkelgrün", 0x006400},
    {u"Olivgrün", 0x238E6B},
    {u"Dunkles Olivgrün", 0x2F6B55},
    {u"Grün", 0x008000},
    {u"Waldgrün", 0x228B22},
    {u"Meeresgrün", 0x578B2E},
    {u"Mittleres Meeresgrün", 0x71B33C},
    {u"Dunkeles Lindgrün", 0x32CD32},
    {u"Gelbgrün", 0x32CD9A},
    {u"Hellgrün", 0x90EE90},
    {u"Mittleres Frühlingsgrün", 0x9AFA00},
    {u"Blassgrün", 0x98FB98},
    {u"Rasengrün", 0x00FC7C},
    {u"Lindgrün", 0x00FF00},
    {u"Grüngelb", 0x2FFFAD},
    {u"Chartreuse", 0x00FF7F},
    {u"Frühlingsgrün", 0x7FFF00},
    {u"Helles Lindgrün", 0x7FFF7F},
    {u"Dunkles Meeresgrün", 0x8BBC8F},
    {u"Honigtau", 0xF0FFF0},
    {u"Blasslila", 0xFAE6E6},
    {u"Helles Minzgrün", 0xFAFFF5},
    {u"Blassblau", 0xFFF8F0},
    {u"Blaugrün", 0x808000},
    {u"Dunkles Cyan", 0x8B8B00},
    {u"Kadetten Blau", 0xA09E5F},
    {u"Helles Meeresgrün", 0xAAB220},
    {u"Mittleres Aquamarin", 0xAACD66},
    {u"Mittleres Türkis", 0xCCD148},
    {u"Türkis", 0xD0E040},
    {u"Dunkles Türkis", 0xD1CE00},
    {u"Helles Himmelblau", 0xFACE87},
    {u"Himmelblau", 0xEBCE87},
    {u"Aquamarin", 0xD4FF7F},
    {u"Cyan", 0xFFFF00},
    {u"Mittleres Cyan", 0xF0F000},
    {u"Blasstürkis", 0xEEEEAF},
    {u"Helles Cyan", 0xFFFFE0},
    {u"Azurblau", 0xFFFFF0},
    {u"Mitternachtsblau", 0x701919},
    {u"Marineblau", 0x800000},
    {u"Dunkelblau", 0x8B0000},
    {u"Dunkles Schieferblau", 0x8B3D48},
    {u"Mittleres Blau", 0xCD0000},
    {u"Schieferblau", 0xCD5A6A},
    {u"Stahlblau", 0xB48246},
    {u"Blau", 0xFF0000},
    {u"Königsblau", 0xE16941},
    {u"Mittleres Schieferblau", 0xEE687B},
    {u"Kornblumenblau", 0xED9564},
    {u"Hellblau", 0xE6D8AD},
    {u"Dodger Blau", 0xFF901E},
    {u"Dunkles Himmelblau", 0xFFBF00},
    {u"Helles Stahlblau", 0xDEC4B0},
    {u"Puderblau", 0xE6E0B0},
    {u"Mittleres Purpurrot", 0xDB7093},
    {u"Blauviolett", 0xE22B8A},
    {u"Inidigo", 0x82004B},
    {u"Purpurrot", 0x800080},
    {u"Dunkles Magenta", 0x8B008B},
    {u"Orchidee (dunkel)", 0xCC3299},
    {u"Dunkles Violett", 0xD30094},
    {u"Orchidee (mittel)", 0xD355BA},
    {u"Fuchsie", 0xFF00FF},
    {u"Orchidee", 0xD670DA},
    {u"Violett", 0xEE82EE},
    {u"Pflaume", 0xDDA0DD},
    {u"Hellviolett", 0xD8BFD8},
    {u"Hellrosa", 0xC1B6FF},
    {u"Rosa", 0xCBC0FF},
    {u"Intensivrosa", 0xB469FF},
    {u"Blasses Violettrot", 0x9370DB},
    {u"Dunkelrosa", 0x9314FF},
    {u"Mittleres Violettrot", 0x8515C7},
};

struct TRGB
{
    int32_t R, G, B;
};

TRGB Channels(TColor Color)
{
    const TColor c = ColorToRGB(Color);
    return {int32_t(c & 0xFF), int32_t((c >> 8) & 0xFF), int32_t((c >> 16) & 0xFF)};
}

uint8_t ToByte(double Fraction)
{
    return static_cast<uint8_t>(std::clamp(RoundHalfEven(Fraction * 255), 0, 255));
}

// The row of the sector table: which of v, p, q, t goes to red, green and blue.
template <class T> void PickSector(int32_t i, T v, T p, T q, T t, T &Red, T &Green, T &Blue)
{
    switch (i) {
    case 0:
        Red = v, Green = t, Blue = p;
        break;
    case 1:
        Red = q, Green = v, Blue = p;
        break;
    case 2:
        Red = p, Green = v, Blue = t;
        break;
    case 3:
        Red = p, Green = q, Blue = v;
        break;
    case 4:
        Red = t, Green = p, Blue = v;
        break;
    default:
        Red = v, Green = p, Blue = q;
        break;
    }
}

struct TSector
{
    int32_t i;
    double p, q, t;
};

// h in degrees, 0 <= h < 360.
TSector Sector(double h, double s, double v)
{
    h /= 60;
    const int32_t i = std::clamp(static_cast<int32_t>(std::floor(h)), 0, 5);
    const double f = h - i;
    return {i, v * (1 - s), v * (1 - s * f), v * (1 - s * (1 - f))};
}

std::mt19937 &RandomGenerator()
{
    thread_local std::mt19937 generator(
        static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

} // namespace

std::span<const TNamedColor> ColorNames()
{
    return NameTable;
}

QString ColorToName(TColor Color)
{
    if (Color == clNone)
        return QStringLiteral("(keine)");
    if (Color == clDefault)
        return QStringLiteral("Automatisch");
    const TColor rgb = ColorToRGB(Color);
    for (const TNamedColor &entry : NameTable)
        if (entry.Color == rgb)
            return QString::fromUtf16(entry.Name);
    return QStringLiteral("<Ohne Namen>");
}

int32_t ColorBrightness(TColor Color)
{
    const TRGB c = Channels(Color);
    return (77 * c.R + 151 * c.G + 28 * c.B) >> 8;
}

int32_t ColorValue(TColor Color)
{
    const TRGB c = Channels(Color);
    return std::max({c.R, c.G, c.B});
}

TColor RGBToColor(uint8_t Red, uint8_t Green, uint8_t Blue)
{
    return TColor(Red) | (TColor(Green) << 8) | (TColor(Blue) << 16);
}

void RGBToHSV(uint8_t Red, uint8_t Green, uint8_t Blue, int32_t &Hue, uint8_t &Saturation, uint8_t &Value)
{
    const double r = Red / 255.0, g = Green / 255.0, b = Blue / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    Value = static_cast<uint8_t>(RoundHalfEven(max * 100));
    Saturation = max == 0 ? 0 : static_cast<uint8_t>(RoundHalfEven((max - min) / max * 100));
    Hue = 0;
    if (Saturation == 0)
        return;
    const double d = max - min;
    double h;
    if (r == max)
        h = (g - b) / d;
    else if (g == max)
        h = (b - r) / d + 2;
    else
        h = (r - g) / d + 4;
    h *= 60;
    if (h < 0)
        h += 360;
    Hue = RoundHalfEven(h);
}

void HSVToRGBBytes(uint8_t Hue, uint8_t Saturation, uint8_t Value, uint8_t &Red, uint8_t &Green, uint8_t &Blue)
{
    if (Saturation == 0) {
        Red = Green = Blue = Value;
        return;
    }
    double h = Hue / 255.0 * 360;
    if (h == 360)
        h = 0;
    const TSector s = Sector(h, Saturation / 255.0, Value / 255.0);
    PickSector<uint8_t>(s.i, Value, ToByte(s.p), ToByte(s.q), ToByte(s.t), Red, Green, Blue);
}

TColor HSVToColor(uint8_t Hue, uint8_t Saturation, uint8_t Value)
{
    uint8_t r, g, b;
    HSVToRGBBytes(Hue, Saturation, Value, r, g, b);
    return RGBToColor(r, g, b);
}

void HSVToRGB(int32_t Hue, uint8_t Saturation, uint8_t Value, float &Red, float &Green, float &Blue)
{
    const double v = Value / 100.0;
    if (Saturation == 0) {
        Red = Green = Blue = static_cast<float>(v);
        return;
    }
    // Any other hue would pick no row of the sector table.
    Hue %= 360;
    if (Hue < 0)
        Hue += 360;
    const TSector s = Sector(Hue, Saturation / 100.0, v);
    PickSector<float>(s.i, float(v), float(s.p), float(s.q), float(s.t), Red, Green, Blue);
}

TColor BlendColor(TColor A, TColor B, int32_t Percent)
{
    TColor result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int32_t a = int32_t((A >> shift) & 0xFF);
        const int32_t b = int32_t((B >> shift) & 0xFF);
        // The step is kept as a single float; 2.55 then lies just below, so halves lean.
        const float step = static_cast<float>((b - a) / 100.0);
        const int32_t c = RoundHalfEven(a + double(Percent) * double(step));
        result |= TColor(c & 0xFF) << shift;
    }
    return result;
}

TColor RandomColor(int32_t BrightnessClass, bool Grey)
{
    int32_t low = 0, high = 255;
    switch (BrightnessClass) {
    case 1:
        low = 192;
        break;
    case 2:
        low = 128;
        break;
    case 3:
        low = 64, high = 192;
        break;
    case 4:
        high = 128;
        break;
    case 5:
        high = 64;
        break;
    default:
        break;
    }
    std::uniform_int_distribution<int32_t> draw(0, 254);
    std::mt19937 &generator = RandomGenerator();
    for (;;) {
        const int32_t c = draw(generator);
        const int32_t d = draw(generator);
        const int32_t e = draw(generator);
        if (!Grey && (std::abs(c - d) <= 32 || std::abs(d - e) <= 32 || std::abs(c - e) <= 32))
            continue;
        const TColor color = RGBToColor(uint8_t(e), uint8_t(d), uint8_t(c));
        const int32_t brightness = ColorBrightness(color);
        if (brightness >= low && brightness <= high)
            return color;
    }
}

void SeedRandomColor(uint32_t Seed)
{
    RandomGenerator().seed(Seed);
}

void FillBrightnessClasses(QStringList &List)
{
    List = {QStringLiteral("Alle möglichen Farben"), QStringLiteral("nur sehr helle Farben"),
            QStringLiteral("nur helle Farben"), QStringLiteral("nur Farben mit mittlerer Helligkeit"),
            QStringLiteral("nur dunkle Farben"), QStringLiteral("nur sehr dunkle Farben")};
}
