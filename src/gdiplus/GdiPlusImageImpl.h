#pragma once

// Inside of the image objects of our flat interface, shared with the graphics and text
// parts of the interface (texture brushes, graphics on a bitmap). Not for callers of the
// flat interface.

#include "GdiPlusFlatImage.h"

#include <QByteArray>
#include <QImage>

#include <array>
#include <memory>
#include <vector>

struct GpMetafileData;

// Pixels live in a QImage whose layout is the GDI+ layout of the bitmap's pixel format
// wherever Qt has one, so locked rows can point straight into it:
//   32bppARGB  -> Format_ARGB32 (not premultiplied: transparent pixels keep their colour)
//   32bppPARGB -> Format_ARGB32_Premultiplied, 32bppRGB -> Format_RGB32,
//   24bppRGB   -> Format_BGR888 (bytes blue, green, red as GDI+ stores them),
//   16bppRGB565 -> Format_RGB16, 16bppRGB555 -> Format_RGB555,
//   8bppIndexed -> Format_Indexed8, 1bppIndexed -> Format_Mono (most significant bit first),
//   4bppIndexed -> Format_Indexed8 with 16 palette entries (Qt has no 4-bit layout; locking
//   packs and unpacks the nibbles).
struct GpImageLock
{
    bool Active = false;
    GpRect Rect{};
    UINT Flags = 0;
    PixelFormat Format = PixelFormatUndefined;
    bool Direct = false;             // Scan0 points into Pixels
    std::vector<uint8_t> Buffer;     // converted rows when not direct
    void *Scan0 = nullptr;
    INT Stride = 0;
};

struct GpImage
{
    // Every image registers itself while it lives, so that a handle of another kind handed
    // to an image call is refused instead of being used as an image.
    GpImage();
    ~GpImage();
    GpImage(const GpImage &) = delete;
    GpImage &operator=(const GpImage &) = delete;
    static bool IsLive(const void *handle);

    ImageType Type = ImageTypeBitmap;
    QImage Pixels;
    PixelFormat Format = PixelFormat32bppARGB;
    GUID RawFormat = ImageFormatMemoryBMP;
    REAL DpiX = 96.0f;
    REAL DpiY = 96.0f;
    UINT ExtraFlags = 0;             // ImageFlagsHasRealDPI, ImageFlagsHasRealPixelSize, colour space
    // PaletteFlags of the palette as made or set; -1 when they follow from its entries.
    int PaletteFlags = -1;
    // Caller's memory of GdipCreateBitmapFromScan0; Pixels then wraps it without copying.
    BYTE *UserScan0 = nullptr;
    // The encoded file of a decoded image, kept so that other frames can be selected.
    QByteArray Source;
    GUID FrameDimension = FrameDimensionPage;
    UINT FrameCount = 1;
    UINT ActiveFrame = 0;
    GpImageLock Lock;
    // Metafile images: the loaded file; Pixels stays null for them.
    std::shared_ptr<const GpMetafileData> Metafile;
};

struct GpCachedBitmap
{
    QImage Pixels;                   // premultiplied, ready to draw
};

// One category of colour adjustments (default, bitmap, brush, pen, text).
struct GpColorAdjust
{
    bool Used = false;               // set by any call for this category until reset
    bool NoOp = false;
    bool MatrixEnabled = false;
    ColorMatrix Matrix{};
    ColorMatrix GrayMatrix{};
    ColorMatrixFlags MatrixFlags = ColorMatrixFlagsDefault;
    bool ThresholdEnabled = false;
    REAL Threshold = 0.0f;
    bool GammaEnabled = false;
    REAL Gamma = 1.0f;
    bool KeyEnabled = false;
    ARGB KeyLow = 0;
    ARGB KeyHigh = 0;
    bool ChannelEnabled = false;
    ColorChannelFlags Channel = ColorChannelFlagsLast;
    bool RemapEnabled = false;
    std::vector<ColorMap> Remap;
};

struct GpImageAttributes
{
    std::array<GpColorAdjust, ColorAdjustTypeCount> Adjust;
    WrapMode Wrap = WrapModeClamp;
    ARGB ClampColor = 0;
    BOOL Clamp = 0;
};

// The adjustments that apply to one category: its own when any were set, else the default.
const GpColorAdjust *EffectiveColorAdjust(const GpImageAttributes *attributes, ColorAdjustType type);

// One colour through the adjustments of one category (remap, key, matrix, gamma, threshold,
// output channel, in this order). A colour inside the colour key comes out as 0.
ARGB AdjustColor(const GpColorAdjust &adjust, ARGB color);

// The image's pixels for drawing, as a QImage that stays valid after the image changes or
// goes (pixels in caller's memory are copied; owned pixels are shared copy-on-write).
QImage ImagePixelsForDrawing(const GpImage *image);

// The image's pixels with the attributes of one category applied, non-premultiplied ARGB32;
// plain ImagePixelsForDrawing when attributes is null or changes nothing. For texture brushes
// made with image attributes.
QImage ImagePixelsAdjusted(const GpImage *image, const GpImageAttributes *attributes, ColorAdjustType type);

// A new bitmap that takes the QImage (converted to the given format's storage); the bitmap
// keeps DpiX/DpiY at 96 unless set. Null when the format is not supported.
GpImage *NewBitmapFromQImage(const QImage &pixels, PixelFormat format);

// A metafile image of the bytes (Windows metafile, placeable or plain, or enhanced
// metafile); null when they are none.
std::unique_ptr<GpImage> NewMetafileImage(const QByteArray &bytes);

// The QImage storage format of a GDI+ pixel format; Format_Invalid when unsupported.
QImage::Format StorageFormatOf(PixelFormat format);
