/*
 * Computes small seamless pictures from noise and sine waves and writes them to a folder.
 * WriteTile asks a tile's pixel function for the colour at every pixel centre, encodes the result
 * and saves it. Structures are black or white with varying opacity and go out as PNG, while
 * textures are opaque colours and go out as JPEG. Each pixel function must repeat at the tile's
 * edges, so noise uses whole cell counts and waves whole cycles per tile. The seeds are fixed and
 * nothing is kept between calls, so every run computes the same picture.
 */
#include "TilePictures.h"

#include "Exceptions.h"
#include "GdiPStuff.h"
#include "MyGDIPOBJ.h"
#include "Stream.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

namespace {

constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;

uint32_t Mix(uint32_t Seed, int32_t X, int32_t Y)
{
    // Unsigned arithmetic wraps by definition, so overflow here is harmless and negative
    // coordinates are allowed. The same seed and cell give the same value, which lets neighbouring
    // pixels agree on their shared lattice points.
    uint32_t h = Seed * 0x9E3779B1u ^ static_cast<uint32_t>(X) * 0x85EBCA77u ^ static_cast<uint32_t>(Y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// -1 .. 1
float Lattice(uint32_t Seed, int32_t X, int32_t Y)
{
    // 24 bits are as many as a float holds exactly; 0 becomes -1 and 0xFFFFFF becomes 1.
    return static_cast<float>(Mix(Seed, X, Y) & 0xFFFFFF) / float(0xFFFFFF) * 2.0f - 1.0f;
}

int32_t Wrapped(int32_t I, int32_t N)
{
    // In C++ the remainder takes the sign of I, so N is added and the remainder taken again: for N
    // = 8, -1 gives 7 and 8 gives 0. N must be positive.
    return ((I % N) + N) % N;
}

float Smooth(float T)
{
    // The slope is zero at 0 and 1, so neighbouring cells join without a visible crease.
    return T * T * (3.0f - 2.0f * T);
}

// Value noise over the unit tile on a lattice of CellsX by CellsY that wraps at the tile's edges,
// so the picture repeats without a seam. -1 .. 1.
float TileNoise(uint32_t Seed, float U, float V, int32_t CellsX, int32_t CellsY)
{
    const float x = U * static_cast<float>(CellsX);
    const float y = V * static_cast<float>(CellsY);
    // floor and not a plain cast, because U and V may lie slightly below 0, as in WoodchipPixel:
    // -0.05 must fall in cell -1, which wraps to the last one.
    const auto x0 = static_cast<int32_t>(std::floor(x));
    const auto y0 = static_cast<int32_t>(std::floor(y));
    const float fx = Smooth(x - static_cast<float>(x0));
    const float fy = Smooth(y - static_cast<float>(y0));
    const auto at = [&](int32_t I, int32_t J) { return Lattice(Seed, Wrapped(I, CellsX), Wrapped(J, CellsY)); };
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return top + (bottom - top) * fy;
}

// Octaves of TileNoise, each with twice the cells and half the weight. -1 .. 1.
float Fractal(uint32_t Seed, float U, float V, int32_t CellsX, int32_t CellsY, int32_t Octaves)
{
    float sum = 0, weight = 1, total = 0;
    for (int32_t o = 0; o < Octaves; ++o) {
        // Shifting doubles the cells and keeps them whole, so each octave still repeats at the
        // edge. The changed seed gives every octave its own lattice.
        sum += weight * TileNoise(Seed + static_cast<uint32_t>(o), U, V, CellsX << o, CellsY << o);
        total += weight;
        weight *= 0.5f;
    }
    // Dividing by the weights used keeps the range: three octaves weigh 1 + 0.5 + 0.25 = 1.75.
    // Octaves must be at least 1, or this divides zero by zero.
    return sum / total;
}

float Clamped(float V, float Lo = -1.0f, float Hi = 1.0f)
{
    return std::clamp(V, Lo, Hi);
}

uint8_t Byte(float V)
{
    // Clamping comes before the conversion, so an overshoot such as 262.5 becomes 255 instead of
    // wrapping round.
    return static_cast<uint8_t>(std::lround(std::clamp(V, 0.0f, 255.0f)));
}

ARGB Rgb(float R, float G, float B, float A = 255.0f)
{
    // Each byte is widened to ARGB before the shift; as an int, a shift by 24 would reach the sign
    // bit.
    return (ARGB(Byte(A)) << 24) | (ARGB(Byte(R)) << 16) | (ARGB(Byte(G)) << 8) | ARGB(Byte(B));
}

// A structure pixel: light above 0, dark below, the more opaque the further from 0.
ARGB Relief(float S, float Strength)
{
    const float s = Clamped(S);
    const float level = s > 0 ? 255.0f : 0.0f;
    // Strength is the highest opacity reached. With 110, S = 0.5 gives white at alpha 55, and S =
    // -2 is clamped to -1 and gives black at alpha 110.
    return Rgb(level, level, level, std::abs(s) * Strength);
}

// A texture pixel: Base scaled by the brightness B (1 = as given).
ARGB Tinted(const float (&Base)[3], float B)
{
    return Rgb(Base[0] * B, Base[1] * B, Base[2] * B);
}

using TPixel = std::function<ARGB(float U, float V)>;

// One picture to write. The extension in Name has to suit the Jpeg flag its list is written with,
// since WriteTile does not derive the format from it.
struct TTile
{
    const char16_t *Name;
    int32_t Size;
    TPixel Pixel;
};

// ---- structures ----

ARGB PaperPixel(float U, float V)
{
    const float fibres = Fractal(11, U, V, 8, 8, 5);
    // The factor 128 equals this tile's size in Structures, so each pixel gets its own grain
    // value; at a larger size the grain would turn into blocks.
    const float grain = Lattice(12, static_cast<int32_t>(U * 128), static_cast<int32_t>(V * 128));
    return Relief(fibres * 0.9f + grain * 0.25f, 110);
}

ARGB LinenPixel(float U, float V)
{
    // Threads of uneven thickness run both ways; the slubs are the noise along each thread.
    const float warp = std::sin(TwoPi * (32.0f * U + 0.15f * Fractal(21, U, V, 4, 16, 2)));
    // 32 threads on 128 pixels make four pixels per thread. The noise shifts the wave's phase, so
    // the threads waver but still meet at the edge.
    const float weft = std::sin(TwoPi * (32.0f * V + 0.15f * Fractal(22, U, V, 16, 4, 2)));
    const float slubs = Fractal(23, U, V, 8, 8, 3);
    return Relief(0.45f * warp + 0.45f * weft + 0.35f * slubs, 120);
}

ARGB CanvasPixel(float U, float V)
{
    // A plain weave: in every cell one thread lies on top, round across its width.
    constexpr int32_t cells = 16;
    const float x = U * cells, y = V * cells;
    const auto i = static_cast<int32_t>(x), j = static_cast<int32_t>(y);
    const float fx = x - static_cast<float>(i), fy = y - static_cast<float>(j);
    // Cells alternate like a chessboard. Their number must be even, so that cell 15 still differs
    // from cell 0 of the next tile.
    const bool warpOnTop = (i + j) % 2 == 0;
    const float across = warpOnTop ? fx : fy;
    const float along = warpOnTop ? fy : fx;
    // The sine makes the thread round: 1.1 - 0.45 = 0.65 in the cell's middle, down to -0.45 -
    // 0.175 = -0.625 at its corners, where the thread dips under the next.
    const float shade = std::sin(std::numbers::pi_v<float> * across) * 1.1f - 0.45f - 0.35f * std::abs(along - 0.5f);
    return Relief(shade + 0.25f * Fractal(31, U, V, 32, 32, 2), 130);
}

ARGB WoodPixel(float U, float V)
{
    // Year rings run along the tile; the warp bends them as a trunk's grain bends.
    const float warp = Fractal(41, U, V, 2, 4, 3);
    const float rings = std::sin(TwoPi * (7.0f * V + 0.9f * warp));
    const float fibres = Fractal(42, U, V, 4, 96, 2);
    // Multiplying by the absolute value squares the wave but keeps its sign (-0.5 becomes -0.25),
    // which narrows the light and dark bands.
    return Relief(0.75f * rings * std::abs(rings) + 0.35f * fibres, 120);
}

ARGB StonePixel(float U, float V)
{
    const float body = Fractal(51, U, V, 4, 4, 5);
    // Cracks where a second noise passes zero.
    const float crack = 1.0f - std::min(1.0f, std::abs(Fractal(52, U, V, 3, 3, 4)) * 9.0f);
    const float grain = Lattice(53, static_cast<int32_t>(U * 256), static_cast<int32_t>(V * 256));
    // The crack value is 1 where its noise is zero and reaches 0 once the noise is 1/9 away, so
    // subtracting it draws thin dark lines.
    return Relief(0.8f * body - 0.9f * crack + 0.2f * grain, 120);
}

ARGB BrushedPixel(float U, float V)
{
    // Few cells along U and many along V stretch the noise into streaks; the second noise adds
    // broader bands.
    return Relief(0.9f * Fractal(61, U, V, 2, 128, 2) + 0.2f * Fractal(62, U, V, 1, 32, 2), 90);
}

ARGB WoodchipPixel(float U, float V)
{
    // Chips are the peaks of a fine noise, lit from the top left.
    const float h = Fractal(71, U, V, 24, 24, 2);
    const float d = 1.0f / 256.0f;
    // d is one pixel of the 256 pixel tile, so this is the rise from the neighbour at the upper
    // left: positive slopes turn light, negative ones dark.
    const float slope = h - Fractal(71, U - d, V - d, 24, 24, 2);
    const float chip = std::max(0.0f, h - 0.15f);
    // Below a height of 0.15 the slope counts with a factor of 0.3; at 0.65 the factor has grown
    // to 0.3 + 0.5 * 3 = 1.8, so the chips stand out from a calmer ground.
    return Relief(slope * 14.0f * (0.3f + chip * 3.0f), 130);
}

const std::vector<TTile> &Structures()
{
    static const std::vector<TTile> tiles = {
        {u"Papier.png", 128, PaperPixel},        {u"Leinen.png", 128, LinenPixel},
        {u"Leinwand.png", 128, CanvasPixel},     {u"Holz.png", 256, WoodPixel},
        {u"Stein.png", 256, StonePixel},         {u"Gebürstetes Metall.png", 256, BrushedPixel},
        {u"Raufaser.png", 256, WoodchipPixel},
    };
    return tiles;
}

// ---- textures ----

ARGB DrapePixel(float U, float V)
{
    // Soft folds falling from the top; their lit sides are broad, their shadows narrow.
    constexpr float ivory[3] = {250, 246, 238};
    const float bend = Fractal(111, U, V, 3, 2, 3);
    // Whole cycles per tile only: a part cycle along V would break every tile's bottom edge away
    // from the next tile's top.
    const float fold = std::sin(TwoPi * (5.0f * U + 0.7f * bend));
    // A full crest brightens by 0.05, a full trough darkens by 0.22.
    const float lit = fold > 0 ? fold * 0.05f : fold * 0.22f;
    return Tinted(ivory, 0.95f + lit + 0.02f * Fractal(112, U, V, 16, 16, 2));
}

ARGB LightWoodPixel(float U, float V)
{
    constexpr float wood[3] = {226, 188, 140};
    const float warp = Fractal(121, U, V, 2, 4, 3);
    const float rings = std::sin(TwoPi * (9.0f * V + 1.1f * warp));
    const float fibres = Fractal(122, U, V, 4, 128, 2);
    return Tinted(wood, 0.9f + 0.08f * rings + 0.05f * fibres);
}

ARGB MarblePixel(float U, float V)
{
    constexpr float white[3] = {244, 242, 238};
    const float turbulence = Fractal(131, U, V, 4, 4, 5);
    const float vein = std::abs(std::sin(TwoPi * (2.0f * U + 1.0f * V) + 5.0f * turbulence));
    // The sixth power keeps the veins thin: 1 where the wave crosses zero, but about 0.016 when
    // vein is 0.5.
    const float dark = std::pow(1.0f - vein, 6.0f);
    return Tinted(white, 0.97f - 0.35f * dark + 0.03f * turbulence);
}

ARGB GranitePixel(float U, float V)
{
    const auto x = static_cast<int32_t>(U * 256), y = static_cast<int32_t>(V * 256);
    const float speck = Fractal(141, U, V, 64, 64, 2);
    const float tone = 150.0f + 60.0f * speck + 18.0f * Lattice(142, x, y);
    // The extremes of the noise become fixed dark and pinkish grains; values between them keep the
    // grey tone.
    if (speck > 0.45f)
        return Rgb(70, 60, 60);
    if (speck < -0.5f)
        return Rgb(205, 180, 170);
    return Rgb(tone, tone, tone * 1.02f);
}

ARGB CorkPixel(float U, float V)
{
    constexpr float cork[3] = {196, 150, 100};
    const float grain = Fractal(151, U, V, 48, 48, 2);
    // Peaks of the grain above 0.5 are darkened to 55 percent and read as pores.
    const float holes = grain > 0.5f ? 0.55f : 1.0f;
    return Tinted(cork, holes * (0.92f + 0.12f * grain + 0.06f * Fractal(152, U, V, 6, 6, 2)));
}

ARGB SandPixel(float U, float V)
{
    constexpr float sand[3] = {232, 212, 168};
    const auto x = static_cast<int32_t>(U * 256), y = static_cast<int32_t>(V * 256);
    // Six cycles along V and one along U tilt the ripples, and both being whole keeps the edges
    // matching.
    const float ripples = std::sin(TwoPi * (6.0f * V + 1.0f * U + 0.5f * Fractal(161, U, V, 3, 3, 2)));
    return Tinted(sand, 0.95f + 0.04f * ripples + 0.05f * Lattice(162, x, y));
}

ARGB DenimPixel(float U, float V)
{
    // A twill: the blue warp climbs one thread per row, the white weft shows between.
    constexpr float indigo[3] = {70, 98, 150};
    const float twill = std::sin(TwoPi * 48.0f * (U + V));
    const float fade = Fractal(171, U, V, 4, 16, 3);
    // Just the crest of each wave passes 0.7, which leaves narrow weft lines. There the colour
    // gains 30, 27.5 and 22.5 in red, green and blue.
    const float weft = std::sin(TwoPi * 96.0f * V) > 0.7f ? 0.25f : 0.0f;
    const float b = 0.85f + 0.1f * twill + 0.12f * fade;
    return Rgb(indigo[0] * b + 120.0f * weft, indigo[1] * b + 110.0f * weft, indigo[2] * b + 90.0f * weft);
}

ARGB HandmadePaperPixel(float U, float V)
{
    constexpr float cream[3] = {247, 240, 222};
    const float cloud = Fractal(181, U, V, 6, 6, 4);
    const float fibre = std::abs(Fractal(182, U, V, 20, 20, 2));
    // A fibre appears where its noise is close to zero, which traces fine winding lines a little
    // darker than the sheet.
    return Tinted(cream, 0.96f + 0.035f * cloud - (fibre < 0.02f ? 0.05f : 0.0f));
}

ARGB SlatePixel(float U, float V)
{
    constexpr float slate[3] = {92, 98, 108};
    const float layers = Fractal(191, U, V, 2, 24, 4);
    const float cleft = Fractal(192, U, V, 6, 6, 3);
    return Tinted(slate, 0.92f + 0.16f * layers + 0.08f * cleft);
}

ARGB NaturalLinenPixel(float U, float V)
{
    constexpr float linen[3] = {222, 208, 180};
    const float warp = std::sin(TwoPi * (64.0f * U + 0.2f * Fractal(201, U, V, 4, 16, 2)));
    const float weft = std::sin(TwoPi * (64.0f * V + 0.2f * Fractal(202, U, V, 16, 4, 2)));
    const float slubs = Fractal(203, U, V, 12, 12, 2);
    return Tinted(linen, 0.93f + 0.035f * warp + 0.035f * weft + 0.05f * slubs);
}

// The list is built on the first call and then shared. The sizes are tied to the pixel functions:
// GranitePixel and SandPixel scale by 256 to get one grain per pixel.
const std::vector<TTile> &Textures()
{
    static const std::vector<TTile> tiles = {
        {u"Faltenwurf hell.jpg", 256, DrapePixel},   {u"Holz hell.jpg", 256, LightWoodPixel},
        {u"Marmor.jpg", 256, MarblePixel},           {u"Granit.jpg", 256, GranitePixel},
        {u"Kork.jpg", 256, CorkPixel},               {u"Sand.jpg", 256, SandPixel},
        {u"Jeans.jpg", 256, DenimPixel},             {u"Büttenpapier.jpg", 256, HandmadePaperPixel},
        {u"Schiefer.jpg", 256, SlatePixel},          {u"Leinen natur.jpg", 256, NaturalLinenPixel},
    };
    return tiles;
}

QStringList NamesOf(const std::vector<TTile> &Tiles)
{
    QStringList names;
    for (const TTile &tile : Tiles)
        names << QString::fromUtf16(tile.Name);
    return names;
}

// Pixel centres sample the unit tile, so the last column meets the first one again.
void WriteTile(const QString &Folder, const TTile &Tile, bool Jpeg)
{
    const int32_t n = Tile.Size;
    std::vector<ARGB> pixels(static_cast<size_t>(n) * static_cast<size_t>(n));
    for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x)
            pixels[static_cast<size_t>(y) * static_cast<size_t>(n) + static_cast<size_t>(x)] =
                Tile.Pixel((static_cast<float>(x) + 0.5f) / static_cast<float>(n),
                           (static_cast<float>(y) + 0.5f) / static_cast<float>(n));
    // The bitmap works on the memory of pixels, with rows of n * 4 bytes, so the vector has to
    // outlive it; being declared earlier, it is destroyed later.
    TGPBitmap bitmap(n, n, n * 4, PixelFormat32bppARGB, reinterpret_cast<BYTE *>(pixels.data()));
    TMemoryStream encoded;
    // JPEG stores no opacity, so tiles that rely on it must take the PNG branch.
    const Status status = Jpeg ? SaveBitmapAsJpegStream(&bitmap, encoded, 92) : SaveBitmapAsPng(&bitmap, encoded);
    if (status != Ok)
        throw EWriteError(QStringLiteral("Das Bild \"%1\" konnte nicht geschrieben werden.")
                              .arg(QString::fromUtf16(Tile.Name)));
    // Encoding happens in memory first, so a failed encoding throws before the target file is
    // touched.
    encoded.SaveToFile(Folder + u'/' + QString::fromUtf16(Tile.Name));
}

} // namespace

QStringList ShippedStructureNames()
{
    return NamesOf(Structures());
}

QStringList ShippedTextureNames()
{
    return NamesOf(Textures());
}

void WriteStructures(const QString &Folder)
{
    for (const TTile &tile : Structures())
        WriteTile(Folder, tile, false);
}

void WriteTextures(const QString &Folder)
{
    for (const TTile &tile : Textures())
        WriteTile(Folder, tile, true);
}
