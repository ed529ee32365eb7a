/*
 * Keeps colour adjustments per category and runs colours through them, for drawing and for
 * palettes. The setters of a category check their own arguments and then go through Change, which
 * finds the category and marks it as used. EffectiveColorAdjust later chooses between that
 * category and the default one, and AdjustColor takes a single colour through the chosen settings.
 * ImagePixelsAdjusted does this for a whole image, row by row, into a new picture, so the source
 * keeps its pixels.
 */
#include "GdiPlusImagePixels.h"
#include "GdiPlusLifetime.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace {

// Guards the use of a type as an index into Adjust, which has ColorAdjustTypeCount elements.
bool ValidType(ColorAdjustType type) { return type >= ColorAdjustTypeDefault && type < ColorAdjustTypeCount; }

// Runs a change on one category and marks it as having settings of its own.
template <typename F>
Status Change(GpImageAttributes *attributes, ColorAdjustType type, F &&change)
{
    // Null attributes and bad types are refused here, before the array is indexed, so callers need
    // not test them.
    if (!attributes || !ValidType(type))
        return InvalidParameter;
    GpColorAdjust &adjust = attributes->Adjust[size_t(type)];
    // Set even when the call switches something off: disabling gamma for brushes also stops
    // brushes from following the default category.
    adjust.Used = true;
    return change(adjust);
}

inline uint8_t Channel(ARGB c, int shift) { return uint8_t((c >> shift) & 0xff); }

// Alpha plays no part, so a half-transparent grey is still grey.
bool IsGray(ARGB c) { return Channel(c, 16) == Channel(c, 8) && Channel(c, 8) == Channel(c, 0); }

// Multiplies the row vector (r, g, b, a, 1) by the matrix. The constant 1 makes row 4 an offset,
// and column 4 is not read. With m[0][0] = 2, m[4][0] = 0.2 and the rest of column 0 zero, red 51
// (0.2) gives 0.6, which is 153.
ARGB ApplyMatrix(const ColorMatrix &m, ARGB c)
{
    const float in[5] = {Channel(c, 16) / 255.0f, Channel(c, 8) / 255.0f, Channel(c, 0) / 255.0f,
                         Channel(c, 24) / 255.0f, 1.0f};
    uint32_t out[4];
    for (int col = 0; col < 4; ++col) {
        float v = 0.0f;
        for (int row = 0; row < 5; ++row)
            v += in[row] * m.m[row][col];
        // Clamping comes before the conversion, since a negative or too large sum would spill into
        // the neighbouring channels when packed.
        out[col] = uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    }
    return (out[3] << 24) | (out[0] << 16) | (out[1] << 8) | out[2];
}

// Applies f to red, green and blue as values from 0 to 1 and carries alpha over unchanged.
ARGB MapChannels(ARGB c, float (*f)(float, float), float parameter)
{
    ARGB result = c & 0xFF000000u;
    for (int shift : {16, 8, 0}) {
        const float v = f(Channel(c, shift) / 255.0f, parameter);
        result |= uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)) << shift;
    }
    return result;
}

// Both ends of the range count as inside and alpha is ignored. If low exceeds high in one channel,
// nothing matches.
bool InsideKey(ARGB c, ARGB low, ARGB high)
{
    for (int shift : {16, 8, 0}) {
        const uint8_t v = Channel(c, shift);
        if (v < Channel(low, shift) || v > Channel(high, shift))
            return false;
    }
    return true;
}

// One CMYK plate as a grey value: dark where the plate carries ink.
ARGB OutputChannel(ARGB c, ColorChannelFlags channel)
{
    const int r = Channel(c, 16), g = Channel(c, 8), b = Channel(c, 0);
    // Black is what the brightest channel lacks, and the other inks are scaled to the remaining
    // 255 - k. For (200, 100, 50) k is 55 and magenta is (255 - 100 - 55) * 255 / 200 = 127, drawn
    // as grey 128. Pure black has k = 255 and would divide by zero, hence the test in each case.
    const int k = 255 - std::max({r, g, b});
    int ink = 0;
    switch (channel) {
    case ColorChannelFlagsC: ink = k == 255 ? 0 : (255 - r - k) * 255 / (255 - k); break;
    case ColorChannelFlagsM: ink = k == 255 ? 0 : (255 - g - k) * 255 / (255 - k); break;
    case ColorChannelFlagsY: ink = k == 255 ? 0 : (255 - b - k) * 255 / (255 - k); break;
    case ColorChannelFlagsK: ink = k; break;
    default: return c;
    }
    const uint32_t v = uint32_t(255 - std::clamp(ink, 0, 255));
    return (c & 0xFF000000u) | (v << 16) | (v << 8) | v;
}

} // namespace

// The result points into attributes, so it must not outlive them. It is null only for null
// attributes; a type out of range falls back to the default category.
const GpColorAdjust *EffectiveColorAdjust(const GpImageAttributes *attributes, ColorAdjustType type)
{
    if (!attributes)
        return nullptr;
    if (ValidType(type) && attributes->Adjust[size_t(type)].Used)
        return &attributes->Adjust[size_t(type)];
    return &attributes->Adjust[size_t(ColorAdjustTypeDefault)];
}

ARGB AdjustColor(const GpColorAdjust &adjust, ARGB color)
{
    if (adjust.NoOp)
        return color;
    // The match is exact, alpha included, and the first entry wins. Stopping there keeps a table
    // with A to B and B to C from turning A into C.
    if (adjust.RemapEnabled)
        for (const ColorMap &entry : adjust.Remap)
            if (entry.oldColor == color) {
                color = entry.newColor;
                break;
            }
    // The key sees the colour after remapping. Returning at once keeps a later matrix with an
    // alpha offset from making the pixel visible again.
    if (adjust.KeyEnabled && InsideKey(color, adjust.KeyLow, adjust.KeyHigh))
        return 0;
    if (adjust.MatrixEnabled) {
        // Greyness is judged after remapping. Other colours take the main matrix whatever the
        // flags; greys take it only with the default flag, take GrayMatrix with AltGray, and
        // otherwise pass unchanged.
        const bool gray = IsGray(color);
        if (!gray || adjust.MatrixFlags == ColorMatrixFlagsDefault)
            color = ApplyMatrix(adjust.Matrix, color);
        else if (adjust.MatrixFlags == ColorMatrixFlagsAltGray)
            color = ApplyMatrix(adjust.GrayMatrix, color);
    }
    if (adjust.GammaEnabled)
        color = MapChannels(color, [](float v, float g) { return std::pow(v, g); }, adjust.Gamma);
    // The comparison is strict and made per channel: at 0.5, a value of 127 becomes 0 and 128
    // becomes 255.
    if (adjust.ThresholdEnabled)
        color = MapChannels(color, [](float v, float t) { return v > t ? 1.0f : 0.0f; }, adjust.Threshold);
    if (adjust.ChannelEnabled)
        color = OutputChannel(color, adjust.Channel);
    return color;
}

namespace {

// Looks at the switches, not at the values, so an enabled identity matrix still counts as a
// change.
bool ChangesColors(const GpColorAdjust &a)
{
    return !a.NoOp && (a.RemapEnabled || a.KeyEnabled || a.MatrixEnabled || a.GammaEnabled || a.ThresholdEnabled ||
                       a.ChannelEnabled);
}

} // namespace

QImage ImagePixelsAdjusted(const GpImage *image, const GpImageAttributes *attributes, ColorAdjustType type)
{
    const GpColorAdjust *adjust = EffectiveColorAdjust(attributes, type);
    // Without effective changes the pixels are handed on in their own storage format, which saves
    // the pass over every pixel.
    if (!image || !adjust || !ChangesColors(*adjust))
        return ImagePixelsForDrawing(image);
    const int w = image->Pixels.width(), h = image->Pixels.height();
    QImage out(w, h, QImage::Format_ARGB32);
    // Also reached for an image without pixels, whose width and height are 0.
    if (out.isNull())
        return out;
    std::vector<ARGB> row(static_cast<size_t>(w));
    // Pictures repeat few colours in a row; remember the last one.
    ARGB lastIn = 0, lastOut = AdjustColor(*adjust, 0);
    // The remembered pair starts as a true result for colour 0; otherwise a first pixel of value 0
    // would be written unadjusted.
    for (int y = 0; y < h; ++y) {
        ReadStorageRow(*image, 0, y, w, row.data());
        auto *dst = reinterpret_cast<ARGB *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const ARGB c = row[size_t(x)];
            if (c != lastIn) {
                lastIn = c;
                lastOut = AdjustColor(*adjust, c);
            }
            dst[x] = lastOut;
        }
    }
    // A new QImage has its own default resolution, so the source's is carried over.
    out.setDotsPerMeterX(image->Pixels.dotsPerMeterX());
    out.setDotsPerMeterY(image->Pixels.dotsPerMeterY());
    return out;
}

extern "C" {

Status GdipCreateImageAttributes(GpImageAttributes **imageattr)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    if (!imageattr)
        return InvalidParameter;
    *imageattr = new (std::nothrow) GpImageAttributes;
    return *imageattr ? Ok : OutOfMemory;
}

// The copy takes the remap tables along, so later changes to either object leave the other alone.
Status GdipCloneImageAttributes(const GpImageAttributes *imageattr, GpImageAttributes **cloneImageattr)
{
    if (!imageattr || !cloneImageattr)
        return InvalidParameter;
    *cloneImageattr = new (std::nothrow) GpImageAttributes(*imageattr);
    return *cloneImageattr ? Ok : OutOfMemory;
}

Status GdipDisposeImageAttributes(GpImageAttributes *imageattr)
{
    if (!imageattr)
        return InvalidParameter;
    delete imageattr;
    return Ok;
}

// Switches off only the matrix. Gamma, keys and the other settings stay, and the category remains
// marked as used.
Status GdipSetImageAttributesToIdentity(GpImageAttributes *imageattr, ColorAdjustType type)
{
    return Change(imageattr, type, [](GpColorAdjust &a) {
        a.MatrixEnabled = false;
        return Ok;
    });
}

Status GdipResetImageAttributes(GpImageAttributes *imageattr, ColorAdjustType type)
{
    if (!imageattr || !ValidType(type))
        return InvalidParameter;
    // A fresh record also clears Used, so the category follows the default again. Going through
    // Change would set the mark.
    imageattr->Adjust[size_t(type)] = GpColorAdjust{};
    return Ok;
}

Status GdipSetImageAttributesColorMatrix(GpImageAttributes *imageattr, ColorAdjustType type, BOOL enableFlag,
                                         const ColorMatrix *colorMatrix, const ColorMatrix *grayMatrix,
                                         ColorMatrixFlags flags)
{
    // Arguments are checked only when enabling; a disabling call may pass null matrices and any
    // flags.
    if (enableFlag && (!colorMatrix || flags < ColorMatrixFlagsDefault || flags > ColorMatrixFlagsAltGray ||
                       (flags == ColorMatrixFlagsAltGray && !grayMatrix)))
        return InvalidParameter;
    return Change(imageattr, type, [&](GpColorAdjust &a) {
        a.MatrixEnabled = enableFlag != 0;
        if (enableFlag) {
            a.Matrix = *colorMatrix;
            // A missing grey matrix is harmless to store, because only AltGray reads it and the
            // check above demands one for that flag.
            a.GrayMatrix = grayMatrix ? *grayMatrix : ColorMatrix{};
            a.MatrixFlags = flags;
        }
        return Ok;
    });
}

Status GdipSetImageAttributesThreshold(GpImageAttributes *imageattr, ColorAdjustType type, BOOL enableFlag,
                                       REAL threshold)
{
    // The threshold is stored as given. Channels run from 0 to 1, so 1 or more turns them all to 0
    // and a negative value turns them all to 255.
    return Change(imageattr, type, [&](GpColorAdjust &a) {
        a.ThresholdEnabled = enableFlag != 0;
        a.Threshold = threshold;
        return Ok;
    });
}

Status GdipSetImageAttributesGamma(GpImageAttributes *imageattr, ColorAdjustType type, BOOL enableFlag, REAL gamma)
{
    // Written as a negated comparison so that NaN is refused too.
    if (enableFlag && !(gamma > 0.0f && std::isfinite(gamma)))
        return InvalidParameter;
    return Change(imageattr, type, [&](GpColorAdjust &a) {
        a.GammaEnabled = enableFlag != 0;
        a.Gamma = gamma;
        return Ok;
    });
}

Status GdipSetImageAttributesNoOp(GpImageAttributes *imageattr, ColorAdjustType type, BOOL enableFlag)
{
    // Masks the other settings without clearing them, so switching it off brings them back.
    return Change(imageattr, type, [&](GpColorAdjust &a) {
        a.NoOp = enableFlag != 0;
        return Ok;
    });
}

Status GdipSetImageAttributesColorKeys(GpImageAttributes *imageattr, ColorAdjustType type, BOOL enableFlag,
                                       ARGB colorLow, ARGB colorHigh)
{
    return Change(imageattr, type, [&](GpColorAdjust &a) {
        a.KeyEnabled = enableFlag != 0;
        a.KeyLow = colorLow;
        a.KeyHigh = colorHigh;
        return Ok;
    });
}

Status GdipSetImageAttributesOutputChannel(GpImageAttributes *imageattr, ColorAdjustType type, BOOL enableFlag,
                                           ColorChannelFlags channelFlags)
{
    // ColorChannelFlagsLast marks the end of the range and is not a channel itself.
    if (enableFlag && (channelFlags < ColorChannelFlagsC || channelFlags >= ColorChannelFlagsLast))
        return InvalidParameter;
    return Change(imageattr, type, [&](GpColorAdjust &a) {
        a.ChannelEnabled = enableFlag != 0;
        a.Channel = channelFlags;
        return Ok;
    });
}

// Colour profiles need a colour-management engine we do not have; a named profile that
// exists is accepted and left without effect.
Status GdipSetImageAttributesOutputChannelColorProfile(GpImageAttributes *imageattr, ColorAdjustType type,
                                                       BOOL enableFlag, const WCHAR *colorProfileFilename)
{
    // Disabling needs no file name, so both checks apply only when enabling.
    if (enableFlag && !colorProfileFilename)
        return InvalidParameter;
    if (enableFlag && !QFile::exists(QString::fromUtf16(colorProfileFilename)))
        return FileNotFound;
    return Change(imageattr, type, [](GpColorAdjust &) { return Ok; });
}

Status GdipSetImageAttributesRemapTable(GpImageAttributes *imageattr, ColorAdjustType type, BOOL enableFlag,
                                        UINT mapSize, const ColorMap *map)
{
    if (enableFlag && (mapSize == 0 || !map))
        return InvalidParameter;
    // The table is copied, so the caller may free or change map afterwards; disabling drops the
    // copy.
    return Change(imageattr, type, [&](GpColorAdjust &a) {
        a.RemapEnabled = enableFlag != 0;
        if (enableFlag)
            a.Remap.assign(map, map + mapSize);
        else
            a.Remap.clear();
        return Ok;
    });
}

Status GdipSetImageAttributesWrapMode(GpImageAttributes *imageAttr, WrapMode wrap, ARGB argb, BOOL clamp)
{
    if (!imageAttr || wrap < WrapModeTile || wrap > WrapModeClamp)
        return InvalidParameter;
    // Wrap settings belong to the whole object, not to a category, so Change is not involved.
    imageAttr->Wrap = wrap;
    imageAttr->ClampColor = argb;
    imageAttr->Clamp = clamp;
    return Ok;
}

Status GdipGetImageAttributesAdjustedPalette(GpImageAttributes *imageAttr, ColorPalette *colorPalette,
                                             ColorAdjustType colorAdjustType)
{
    if (!imageAttr || !colorPalette || !ValidType(colorAdjustType) || colorPalette->Count == 0)
        return InvalidParameter;
    // Cannot be null here, since imageAttr was checked. The entries are overwritten in place, so a
    // second call adjusts the already adjusted colours.
    const GpColorAdjust *adjust = EffectiveColorAdjust(imageAttr, colorAdjustType);
    ARGB *entries = colorPalette->Entries; // Count entries follow the record
    for (UINT i = 0; i < colorPalette->Count; ++i)
        entries[i] = AdjustColor(*adjust, entries[i]);
    return Ok;
}

} // extern "C"
