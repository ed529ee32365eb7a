/*
 * Declares the image half of a C-linkage drawing interface: pixel format codes, plain records,
 * identifying GUIDs and functions that return a Status and hand results back through pointers. An
 * image handle comes from a load, create or clone function, passes through the query, edit, draw
 * or save functions, and ends in GdipDisposeImage. Variable-sized results such as palettes, codec
 * lists and encoder parameters take two calls, one for the size and one to fill the caller's
 * buffer. Direct pixel access is bracketed by GdipBitmapLockBits and GdipBitmapUnlockBits, which
 * share one BitmapData record. Codec CLSIDs choose how to save, while format and frame GUIDs
 * describe what was loaded.
 */
#pragma once

// Images, bitmaps, image attributes, image drawing and the codecs of our flat interface.
// Values, record layouts and GUIDs are those of the published GDI+ flat interface.

#include "GdiPlusFlatTypes.h"
#include "GdiPlusStream.h"

using PixelFormat = INT;

// A pixel format packs three things into one integer: an index in the low byte, bits per pixel in
// the next byte, and these property flags from bit 16 up. New flags must stay above bit 15 or they
// would corrupt the size.
constexpr PixelFormat PixelFormatIndexed = 0x00010000;
constexpr PixelFormat PixelFormatGDI = 0x00020000;
constexpr PixelFormat PixelFormatAlpha = 0x00040000;
constexpr PixelFormat PixelFormatPAlpha = 0x00080000;
constexpr PixelFormat PixelFormatExtended = 0x00100000;
constexpr PixelFormat PixelFormatCanonical = 0x00200000;
constexpr PixelFormat PixelFormatUndefined = 0;
constexpr PixelFormat PixelFormatDontCare = 0;
// Worked value: index 1, 1 bit per pixel shifted to 0x100, plus 0x10000 and 0x20000 gives 0x30101.
constexpr PixelFormat PixelFormat1bppIndexed = 1 | (1 << 8) | PixelFormatIndexed | PixelFormatGDI;
constexpr PixelFormat PixelFormat4bppIndexed = 2 | (4 << 8) | PixelFormatIndexed | PixelFormatGDI;
constexpr PixelFormat PixelFormat8bppIndexed = 3 | (8 << 8) | PixelFormatIndexed | PixelFormatGDI;
constexpr PixelFormat PixelFormat16bppGrayScale = 4 | (16 << 8) | PixelFormatExtended;
constexpr PixelFormat PixelFormat16bppRGB555 = 5 | (16 << 8) | PixelFormatGDI;
constexpr PixelFormat PixelFormat16bppRGB565 = 6 | (16 << 8) | PixelFormatGDI;
constexpr PixelFormat PixelFormat16bppARGB1555 = 7 | (16 << 8) | PixelFormatAlpha | PixelFormatGDI;
constexpr PixelFormat PixelFormat24bppRGB = 8 | (24 << 8) | PixelFormatGDI;
constexpr PixelFormat PixelFormat32bppRGB = 9 | (32 << 8) | PixelFormatGDI;
// Evaluates to 0x26200A: index 10, 0x2000 for 32 bits, then the GDI, alpha and canonical flags.
// Unlike the PARGB variant it lacks the PAlpha flag, so its colour channels are not premultiplied
// by alpha.
constexpr PixelFormat PixelFormat32bppARGB =
    10 | (32 << 8) | PixelFormatAlpha | PixelFormatGDI | PixelFormatCanonical;
constexpr PixelFormat PixelFormat32bppPARGB = 11 | (32 << 8) | PixelFormatAlpha | PixelFormatPAlpha | PixelFormatGDI;
constexpr PixelFormat PixelFormat48bppRGB = 12 | (48 << 8) | PixelFormatExtended;
constexpr PixelFormat PixelFormat64bppARGB =
    13 | (64 << 8) | PixelFormatAlpha | PixelFormatCanonical | PixelFormatExtended;
constexpr PixelFormat PixelFormat64bppPARGB = 14 | (64 << 8) | PixelFormatAlpha | PixelFormatPAlpha | PixelFormatExtended;
constexpr PixelFormat PixelFormat32bppCMYK = 15 | (32 << 8);
// One past the highest index, 15 for CMYK. A table indexed by the low byte of a format therefore
// needs 16 slots, with slot 0 for the undefined format.
constexpr PixelFormat PixelFormatMax = 16;

// Bits, not bytes, per pixel. For 32bppARGB, 0x26200A >> 8 is 0x2620, and the mask drops the flag
// bits to leave 0x20, which is 32. The undefined format gives 0, and dividing the result by 8
// gives 0 for the 1 and 4 bit formats, so row sizes must be computed in bits first.
constexpr UINT GetPixelFormatSize(PixelFormat format) { return (static_cast<UINT>(format) >> 8) & 0xff; }
constexpr bool IsIndexedPixelFormat(PixelFormat format) { return (format & PixelFormatIndexed) != 0; }
// True for premultiplied formats as well, since they carry both alpha flags. Indexed formats give
// false even if their palette entries have alpha; that is recorded in the palette flags instead.
constexpr bool IsAlphaPixelFormat(PixelFormat format) { return (format & PixelFormatAlpha) != 0; }

enum ImageType : int32_t { ImageTypeUnknown = 0, ImageTypeBitmap = 1, ImageTypeMetafile = 2 };

// Independent bits that can occur together, so test them with & and not with ==.
enum ImageFlags : UINT {
    ImageFlagsNone = 0,
    ImageFlagsScalable = 0x0001,
    ImageFlagsHasAlpha = 0x0002,
    ImageFlagsHasTranslucent = 0x0004,
    ImageFlagsPartiallyScalable = 0x0008,
    ImageFlagsColorSpaceRGB = 0x0010,
    ImageFlagsColorSpaceCMYK = 0x0020,
    ImageFlagsColorSpaceGRAY = 0x0040,
    ImageFlagsColorSpaceYCBCR = 0x0080,
    ImageFlagsColorSpaceYCCK = 0x0100,
    ImageFlagsHasRealDPI = 0x1000,
    ImageFlagsHasRealPixelSize = 0x2000,
    ImageFlagsReadOnly = 0x00010000,
    ImageFlagsCaching = 0x00020000,
};

// Read and write combine to 3. With the user buffer bit, the caller fills in Scan0 and Stride
// before locking, and the pixels go through that memory.
enum ImageLockMode : UINT {
    ImageLockModeRead = 0x0001,
    ImageLockModeWrite = 0x0002,
    ImageLockModeUserInputBuf = 0x0004,
};

// Describes the locked pixels: row y starts at Scan0 + y * Stride. The same record has to go back
// to GdipBitmapUnlockBits, so keep its fields unchanged while the lock is held.
struct BitmapData
{
    UINT Width;
    UINT Height;
    // Bytes from one row to the next, including padding, so do not derive it from Width. It is
    // signed because bottom-up images have a negative stride, with Scan0 still at the top row.
    INT Stride;
    ::PixelFormat PixelFormat;
    void *Scan0;
    uintptr_t Reserved;
};

// The first eight values encode the whole set: the low two bits count clockwise quarter turns and
// bit 2 adds a left-right flip made after the turn. For example 7 is 4 + 3, a 270 degree turn and
// then a flip.
enum RotateFlipType : int32_t {
    RotateNoneFlipNone = 0,
    Rotate90FlipNone = 1,
    Rotate180FlipNone = 2,
    Rotate270FlipNone = 3,
    RotateNoneFlipX = 4,
    Rotate90FlipX = 5,
    Rotate180FlipX = 6,
    Rotate270FlipX = 7,
    // The remaining names are aliases, because a vertical flip equals a half turn plus a
    // horizontal flip. Rotate90FlipXY is 90 + 180 degrees, hence Rotate270FlipNone. A switch that
    // lists both a name and its alias will not compile because of the duplicate case.
    RotateNoneFlipY = Rotate180FlipX,
    Rotate90FlipY = Rotate270FlipX,
    Rotate180FlipY = RotateNoneFlipX,
    Rotate270FlipY = Rotate90FlipX,
    RotateNoneFlipXY = Rotate180FlipNone,
    Rotate90FlipXY = Rotate270FlipNone,
    Rotate180FlipXY = RotateNoneFlipNone,
    Rotate270FlipXY = Rotate90FlipNone,
};

enum PaletteFlags : UINT { PaletteFlagsHasAlpha = 0x0001, PaletteFlagsGrayScale = 0x0002, PaletteFlagsHalftone = 0x0004 };

// Variable length: Count entries follow; size it with GdipGetImagePaletteSize.
struct ColorPalette
{
    UINT Flags;
    UINT Count;
    // One entry is already counted in sizeof. With 4-byte fields, 256 colours need 12 + 255 * 4 =
    // 1032 bytes. Assigning the struct by value copies just the first entry.
    ARGB Entries[1];
};

struct ColorMatrix
{
    // Colours are row vectors (r, g, b, a, 1) multiplied by this matrix, with channels scaled to
    // 0..1. Row 4 therefore holds offsets: m[4][0] = 0.2 adds 0.2 to red, about 51 of 255. Setting
    // m[3][3] to 0.5 in an identity matrix halves alpha.
    REAL m[5][5];
};

// Decides what happens to grays, meaning colours with equal red, green and blue: they use the
// colour matrix like other colours, stay unchanged, or go through the separate gray matrix.
enum ColorMatrixFlags : int32_t {
    ColorMatrixFlagsDefault = 0,
    ColorMatrixFlagsSkipGrays = 1,
    ColorMatrixFlagsAltGray = 2,
};

enum ColorAdjustType : int32_t {
    ColorAdjustTypeDefault = 0,
    ColorAdjustTypeBitmap = 1,
    ColorAdjustTypeBrush = 2,
    ColorAdjustTypePen = 3,
    ColorAdjustTypeText = 4,
    // The number of categories before it, not a category. An array of this size has no slot for
    // ColorAdjustTypeAny, which is 6, so check for that value before indexing.
    ColorAdjustTypeCount = 5,
    ColorAdjustTypeAny = 6,
};

// Consecutive numbers despite the name, so they must not be combined: M | Y is 3, which is K.
enum ColorChannelFlags : int32_t {
    ColorChannelFlagsC = 0,
    ColorChannelFlagsM = 1,
    ColorChannelFlagsY = 2,
    ColorChannelFlagsK = 3,
    ColorChannelFlagsLast = 4,
};

struct ColorMap
{
    ARGB oldColor;
    ARGB newColor;
};

// Tells how to read the memory behind EncoderParameter::Value. Element sizes differ: a Long takes
// 4 bytes, a Rational is two of them, and a RationalRange is four.
enum EncoderParameterValueType : uint32_t {
    EncoderParameterValueTypeByte = 1,
    EncoderParameterValueTypeASCII = 2,
    EncoderParameterValueTypeShort = 3,
    EncoderParameterValueTypeLong = 4,
    EncoderParameterValueTypeRational = 5,
    EncoderParameterValueTypeLongRange = 6,
    EncoderParameterValueTypeUndefined = 7,
    EncoderParameterValueTypeRationalRange = 8,
    EncoderParameterValueTypePointer = 9,
};

struct EncoderParameter
{
    GUID Guid;
    // Counts elements, not bytes: three Long values are passed as 3 and occupy 12 bytes.
    uint32_t NumberOfValues;
    uint32_t Type;
    // Untyped, so the compiler cannot catch a mismatch with Type. Point it at 32-bit integers for
    // Long, since the C++ long is 8 bytes on some platforms. Copying the struct copies only this
    // pointer, so the data has to stay alive until the call that uses it returns.
    void *Value;
};

// Variable length: Count parameters follow.
struct EncoderParameters
{
    UINT Count;
    // Room for the first parameter is included in sizeof, so an allocation for n parameters adds n
    // - 1 further EncoderParameter records.
    EncoderParameter Parameter[1];
};

enum ImageCodecFlags : uint32_t {
    ImageCodecFlagsEncoder = 0x00000001,
    ImageCodecFlagsDecoder = 0x00000002,
    ImageCodecFlagsSupportBitmap = 0x00000004,
    ImageCodecFlagsSupportVector = 0x00000008,
    ImageCodecFlagsSeekableEncode = 0x00000010,
    ImageCodecFlagsBlockingDecode = 0x00000020,
    ImageCodecFlagsBuiltin = 0x00010000,
    ImageCodecFlagsSystem = 0x00020000,
    ImageCodecFlagsUser = 0x00040000,
};

// Pairs the CLSID that selects a codec with the GUID of the format it handles. The strings and
// signature bytes are only pointed to, so a copied record depends on the memory behind the
// original.
struct ImageCodecInfo
{
    CLSID Clsid;
    GUID FormatID;
    const WCHAR *CodecName;
    const WCHAR *DllName;
    const WCHAR *FormatDescription;
    const WCHAR *FilenameExtension;
    const WCHAR *MimeType;
    uint32_t Flags;
    uint32_t Version;
    uint32_t SigCount;
    uint32_t SigSize;
    // SigCount patterns of SigSize bytes stored back to back, with SigMask laid out the same way.
    // With 2 patterns of 4 bytes, the second starts at byte 4. A file header matches when its
    // bytes, ANDed with the mask, equal the pattern.
    const BYTE *SigPattern;
    const BYTE *SigMask;
};

using DrawImageAbort = BOOL (*)(void *callbackData);
using GetThumbnailImageAbort = DrawImageAbort;

// Compares member by member so that it can run at compile time, where memcmp is not available.
constexpr bool IsEqualGUID(const GUID &a, const GUID &b)
{
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    // Data4 is a built-in array, and == on two arrays would compare addresses, so the bytes are
    // compared one at a time.
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i])
            return false;
    return true;
}

// The format GUIDs differ only in Data1, so a typing slip there silently names another format. The
// values are not contiguous either: EXIF ends in b2 and Icon in b5. Being inline, each constant is
// one object across all source files, which suits the functions that take GUIDs by address.
inline constexpr GUID ImageFormatUndefined = {0xb96b3ca9, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
// Marks a bitmap made in memory and not decoded from a file. No codec identifier below corresponds
// to it, so code that saves in the raw format must choose another encoder for this case.
inline constexpr GUID ImageFormatMemoryBMP = {0xb96b3caa, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
inline constexpr GUID ImageFormatBMP = {0xb96b3cab, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
inline constexpr GUID ImageFormatEMF = {0xb96b3cac, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
inline constexpr GUID ImageFormatWMF = {0xb96b3cad, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
inline constexpr GUID ImageFormatJPEG = {0xb96b3cae, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
inline constexpr GUID ImageFormatPNG = {0xb96b3caf, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
inline constexpr GUID ImageFormatGIF = {0xb96b3cb0, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
inline constexpr GUID ImageFormatTIFF = {0xb96b3cb1, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
inline constexpr GUID ImageFormatEXIF = {0xb96b3cb2, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
inline constexpr GUID ImageFormatIcon = {0xb96b3cb5, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

// Names the axis along which frames are counted: time for animations, resolution for size
// variants, pages for documents such as multi-page TIFF.
inline constexpr GUID FrameDimensionTime = {0x6aedbd6d, 0x3fb5, 0x418a, {0x83, 0xa6, 0x7f, 0x45, 0x22, 0x9d, 0xc8, 0x72}};
inline constexpr GUID FrameDimensionResolution = {0x84236f7b, 0x3bd3, 0x428f, {0x8d, 0xab, 0x4e, 0xa1, 0x43, 0x9c, 0xa3, 0x15}};
inline constexpr GUID FrameDimensionPage = {0x7462dc86, 0x6180, 0x4c7e, {0x8e, 0x3f, 0xee, 0x73, 0x33, 0xa7, 0xa4, 0x83}};

// Keys for EncoderParameter::Guid. For JPEG quality, use EncoderQuality with one value of type
// Long between 0 and 100.
inline constexpr GUID EncoderCompression = {0xe09d739d, 0xccd4, 0x44ee, {0x8e, 0xba, 0x3f, 0xbf, 0x8b, 0xe4, 0xfc, 0x58}};
inline constexpr GUID EncoderColorDepth = {0x66087055, 0xad66, 0x4c7c, {0x9a, 0x18, 0x38, 0xa2, 0x31, 0x0b, 0x83, 0x37}};
inline constexpr GUID EncoderQuality = {0x1d5be4b5, 0xfa4a, 0x452d, {0x9c, 0xdd, 0x5d, 0xb3, 0x51, 0x05, 0xe7, 0xeb}};
inline constexpr GUID EncoderSaveFlag = {0x292266fc, 0xac40, 0x47bf, {0x8c, 0xfc, 0xa8, 0x5b, 0x89, 0xa6, 0x55, 0xde}};

// Class identifiers of the built-in encoders and decoders.
inline constexpr CLSID CodecClsidBMP = {0x557cf400, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
// The save functions want these identifiers, not the ImageFormat GUIDs. Both have the same
// structure, so a mix-up compiles. Neither can be computed from the other, as the two series
// number their formats differently.
inline constexpr CLSID CodecClsidJPEG = {0x557cf401, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
inline constexpr CLSID CodecClsidGIF = {0x557cf402, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
inline constexpr CLSID CodecClsidTIFF = {0x557cf405, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
inline constexpr CLSID CodecClsidPNG = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
inline constexpr CLSID CodecClsidICO = {0x557cf407, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

extern "C" {

// Loading, saving, copying.
Status GdipLoadImageFromFile(const WCHAR *filename, GpImage **image);
// The ICM variants apply colour profile information embedded in the image while loading.
Status GdipLoadImageFromFileICM(const WCHAR *filename, GpImage **image);
Status GdipLoadImageFromStream(IStream *stream, GpImage **image);
Status GdipLoadImageFromStreamICM(IStream *stream, GpImage **image);
Status GdipCloneImage(GpImage *image, GpImage **cloneImage);
// Also releases bitmaps, cloned images and thumbnails; no separate bitmap release function is
// declared here.
Status GdipDisposeImage(GpImage *image);
Status GdipSaveImageToFile(GpImage *image, const WCHAR *filename, const CLSID *clsidEncoder,
                           const EncoderParameters *encoderParams);
Status GdipSaveImageToStream(GpImage *image, IStream *stream, const CLSID *clsidEncoder,
                             const EncoderParameters *encoderParams);
// Appends a frame to a file begun by an earlier save call whose parameters carried EncoderSaveFlag
// for multi-frame output. This form adds the image's currently selected frame, while
// GdipSaveAddImage adds a different image.
Status GdipSaveAdd(GpImage *image, const EncoderParameters *encoderParams);
Status GdipSaveAddImage(GpImage *image, GpImage *newImage, const EncoderParameters *encoderParams);
Status GdipGetEncoderParameterListSize(GpImage *image, const CLSID *clsidEncoder, UINT *size);
Status GdipGetEncoderParameterList(GpImage *image, const CLSID *clsidEncoder, UINT size, EncoderParameters *buffer);

// Codecs.
Status GdipGetImageEncodersSize(UINT *numEncoders, UINT *size);
// Pass both numbers exactly as the size query returned them. The size is in bytes and covers the
// strings the records point to, so numEncoders * sizeof(ImageCodecInfo) is too small, and the
// buffer must live as long as those strings are used.
Status GdipGetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo *encoders);
Status GdipGetImageDecodersSize(UINT *numDecoders, UINT *size);
Status GdipGetImageDecoders(UINT numDecoders, UINT size, ImageCodecInfo *decoders);

// Image properties.
Status GdipGetImageGraphicsContext(GpImage *image, GpGraphics **graphics);
Status GdipGetImageBounds(GpImage *image, GpRectF *srcRect, GpUnit *srcUnit);
Status GdipGetImageDimension(GpImage *image, REAL *width, REAL *height);
Status GdipGetImageType(GpImage *image, ImageType *type);
Status GdipGetImageWidth(GpImage *image, UINT *width);
Status GdipGetImageHeight(GpImage *image, UINT *height);
Status GdipGetImageHorizontalResolution(GpImage *image, REAL *resolution);
Status GdipGetImageVerticalResolution(GpImage *image, REAL *resolution);
Status GdipGetImageFlags(GpImage *image, UINT *flags);
// Compare the result with IsEqualGUID against the ImageFormat constants.
Status GdipGetImageRawFormat(GpImage *image, GUID *format);
Status GdipGetImagePixelFormat(GpImage *image, PixelFormat *format);
Status GdipGetImageThumbnail(GpImage *image, UINT thumbWidth, UINT thumbHeight, GpImage **thumbImage,
                             GetThumbnailImageAbort callback, void *callbackData);
Status GdipImageGetFrameDimensionsCount(GpImage *image, UINT *count);
// Call after GdipImageGetFrameDimensionsCount and pass that count. A GUID from the list then goes
// to GdipImageGetFrameCount, and frame indexes run from 0 to that count minus 1.
Status GdipImageGetFrameDimensionsList(GpImage *image, GUID *dimensionIDs, UINT count);
Status GdipImageGetFrameCount(GpImage *image, const GUID *dimensionID, UINT *count);
Status GdipImageSelectActiveFrame(GpImage *image, const GUID *dimensionID, UINT frameIndex);
Status GdipImageRotateFlip(GpImage *image, RotateFlipType rfType);
Status GdipGetImagePaletteSize(GpImage *image, INT *size);
// The size is in bytes and comes from GdipGetImagePaletteSize; it is not the number of colours.
Status GdipGetImagePalette(GpImage *image, ColorPalette *palette, INT size);
Status GdipSetImagePalette(GpImage *image, const ColorPalette *palette);

// Bitmaps.
Status GdipCreateBitmapFromFile(const WCHAR *filename, GpBitmap **bitmap);
Status GdipCreateBitmapFromFileICM(const WCHAR *filename, GpBitmap **bitmap);
Status GdipCreateBitmapFromStream(IStream *stream, GpBitmap **bitmap);
Status GdipCreateBitmapFromStreamICM(IStream *stream, GpBitmap **bitmap);
// With a null scan0 the library allocates the pixels. Otherwise the bitmap works directly on the
// caller's buffer, which must outlive it. Stride has to be a multiple of 4: 5 pixels at 24 bits
// take 15 bytes, so the stride is 16.
Status GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format, BYTE *scan0,
                                 GpBitmap **bitmap);
Status GdipCreateBitmapFromGraphics(INT width, INT height, GpGraphics *target, GpBitmap **bitmap);
Status GdipCloneBitmapArea(REAL x, REAL y, REAL width, REAL height, PixelFormat format, GpBitmap *srcBitmap,
                           GpBitmap **dstBitmap);
Status GdipCloneBitmapAreaI(INT x, INT y, INT width, INT height, PixelFormat format, GpBitmap *srcBitmap,
                            GpBitmap **dstBitmap);
// A null rect locks the whole bitmap. The format may differ from the bitmap's own, in which case
// pixels are converted on locking and, for write locks, converted back on unlocking. Written data
// is therefore only certain to be in the bitmap after the unlock.
Status GdipBitmapLockBits(GpBitmap *bitmap, const GpRect *rect, UINT flags, PixelFormat format,
                          BitmapData *lockedBitmapData);
Status GdipBitmapUnlockBits(GpBitmap *bitmap, BitmapData *lockedBitmapData);
Status GdipBitmapGetPixel(GpBitmap *bitmap, INT x, INT y, ARGB *color);
Status GdipBitmapSetPixel(GpBitmap *bitmap, INT x, INT y, ARGB color);
// Changes the drawn size without touching pixels. A bitmap 300 pixels wide at 150 dpi is 2 inches,
// so drawing it without a target size covers 192 pixels on a 96 dpi surface.
Status GdipBitmapSetResolution(GpBitmap *bitmap, REAL xdpi, REAL ydpi);

// Cached bitmaps: a drawing-ready copy of a bitmap.
Status GdipCreateCachedBitmap(GpBitmap *bitmap, GpGraphics *graphics, GpCachedBitmap **cachedBitmap);
Status GdipDeleteCachedBitmap(GpCachedBitmap *cachedBitmap);
Status GdipDrawCachedBitmap(GpGraphics *graphics, GpCachedBitmap *cachedBitmap, INT x, INT y);

// Image attributes.
Status GdipCreateImageAttributes(GpImageAttributes **imageattr);
Status GdipCloneImageAttributes(const GpImageAttributes *imageattr, GpImageAttributes **cloneImageattr);
Status GdipDisposeImageAttributes(GpImageAttributes *imageattr);
Status GdipSetImageAttributesToIdentity(GpImageAttributes *imageattr, ColorAdjustType type);
Status GdipResetImageAttributes(GpImageAttributes *imageattr, ColorAdjustType type);
// Settings are kept per adjust type, and a false enableFlag switches this one off for that type.
// The gray matrix matters only with ColorMatrixFlagsAltGray.
Status GdipSetImageAttributesColorMatrix(GpImageAttributes *imageattr, ColorAdjustType type, BOOL enableFlag,
                                         const ColorMatrix *colorMatrix, const ColorMatrix *grayMatrix,
                                         ColorMatrixFlags flags);
Status GdipSetImageAttributesThreshold(GpImageAttributes *imageattr, ColorAdjustType type, BOOL enableFlag,
                                       REAL threshold);
Status GdipSetImageAttributesGamma(GpImageAttributes *imageattr, ColorAdjustType type, BOOL enableFlag, REAL gamma);
Status GdipSetImageAttributesNoOp(GpImageAttributes *imageattr, ColorAdjustType type, BOOL enableFlag);
// Makes a colour transparent when each component lies within its own low and high bound. With
// 0xFF000000 to 0xFF101010, the colour 0xFF081020 stays visible because its blue, 0x20, exceeds
// 0x10.
Status GdipSetImageAttributesColorKeys(GpImageAttributes *imageattr, ColorAdjustType type, BOOL enableFlag,
                                       ARGB colorLow, ARGB colorHigh);
Status GdipSetImageAttributesOutputChannel(GpImageAttributes *imageattr, ColorAdjustType type, BOOL enableFlag,
                                           ColorChannelFlags channelFlags);
Status GdipSetImageAttributesOutputChannelColorProfile(GpImageAttributes *imageattr, ColorAdjustType type,
                                                       BOOL enableFlag, const WCHAR *colorProfileFilename);
// The map size is the number of ColorMap pairs, not bytes.
Status GdipSetImageAttributesRemapTable(GpImageAttributes *imageattr, ColorAdjustType type, BOOL enableFlag,
                                        UINT mapSize, const ColorMap *map);
Status GdipSetImageAttributesWrapMode(GpImageAttributes *imageAttr, WrapMode wrap, ARGB argb, BOOL clamp);
Status GdipGetImageAttributesAdjustedPalette(GpImageAttributes *imageAttr, ColorPalette *colorPalette,
                                             ColorAdjustType colorAdjustType);

// Drawing images.
Status GdipDrawImage(GpGraphics *graphics, GpImage *image, REAL x, REAL y);
Status GdipDrawImageI(GpGraphics *graphics, GpImage *image, INT x, INT y);
Status GdipDrawImageRect(GpGraphics *graphics, GpImage *image, REAL x, REAL y, REAL width, REAL height);
Status GdipDrawImageRectI(GpGraphics *graphics, GpImage *image, INT x, INT y, INT width, INT height);
// Three points give the targets of the upper-left, upper-right and lower-left corners, and the
// fourth follows as p1 + p2 - p0. Points (0,0), (10,0) and (2,5) put the last corner at (12,5), so
// the image can be scaled, rotated or sheared.
Status GdipDrawImagePoints(GpGraphics *graphics, GpImage *image, const GpPointF *dstpoints, INT count);
Status GdipDrawImagePointsI(GpGraphics *graphics, GpImage *image, const GpPoint *dstpoints, INT count);
Status GdipDrawImagePointRect(GpGraphics *graphics, GpImage *image, REAL x, REAL y, REAL srcx, REAL srcy,
                              REAL srcwidth, REAL srcheight, GpUnit srcUnit);
Status GdipDrawImagePointRectI(GpGraphics *graphics, GpImage *image, INT x, INT y, INT srcx, INT srcy, INT srcwidth,
                               INT srcheight, GpUnit srcUnit);
// Scales the source rectangle, measured in srcUnit, onto the destination: 100 source pixels onto a
// width of 200 doubles them. The callback receives callbackData unchanged, and a nonzero return
// asks for the drawing to stop.
Status GdipDrawImageRectRect(GpGraphics *graphics, GpImage *image, REAL dstx, REAL dsty, REAL dstwidth,
                             REAL dstheight, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight, GpUnit srcUnit,
                             const GpImageAttributes *imageAttributes, DrawImageAbort callback, void *callbackData);
Status GdipDrawImageRectRectI(GpGraphics *graphics, GpImage *image, INT dstx, INT dsty, INT dstwidth, INT dstheight,
                              INT srcx, INT srcy, INT srcwidth, INT srcheight, GpUnit srcUnit,
                              const GpImageAttributes *imageAttributes, DrawImageAbort callback, void *callbackData);
Status GdipDrawImagePointsRect(GpGraphics *graphics, GpImage *image, const GpPointF *points, INT count, REAL srcx,
                               REAL srcy, REAL srcwidth, REAL srcheight, GpUnit srcUnit,
                               const GpImageAttributes *imageAttributes, DrawImageAbort callback, void *callbackData);
Status GdipDrawImagePointsRectI(GpGraphics *graphics, GpImage *image, const GpPoint *points, INT count, INT srcx,
                                INT srcy, INT srcwidth, INT srcheight, GpUnit srcUnit,
                                const GpImageAttributes *imageAttributes, DrawImageAbort callback,
                                void *callbackData);
}
