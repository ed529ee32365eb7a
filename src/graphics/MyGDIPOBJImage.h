#pragma once

#include "MyGDIPOBJBase.h"

#include <QString>

class TGPImage : public TGdiplusBase
{
public:
    // Loads with embedded colour management when asked.
    explicit TGPImage(const QString &filename, bool useEmbeddedColorManagement = false);
    explicit TGPImage(IStream *stream, bool useEmbeddedColorManagement = false);
    ~TGPImage() override;
    TGPImage(const TGPImage &) = delete;
    TGPImage &operator=(const TGPImage &) = delete;

    static std::unique_ptr<TGPImage> FromFile(const QString &filename,
                                              bool useEmbeddedColorManagement = false);
    static std::unique_ptr<TGPImage> FromStream(IStream *stream, bool useEmbeddedColorManagement = false);

    // A copy starting with this image's kept status.
    std::unique_ptr<TGPImage> Clone();
    Status Save(const QString &filename, const CLSID &clsidEncoder,
                const EncoderParameters *encoderParams = nullptr);
    Status Save(IStream *stream, const CLSID &clsidEncoder, const EncoderParameters *encoderParams = nullptr);
    Status SaveAdd(const EncoderParameters *encoderParams);
    Status SaveAdd(const TGPImage *newImage, const EncoderParameters *encoderParams);
    ImageType GetType();
    Status GetPhysicalDimension(TGPSizeF &size);
    Status GetBounds(TGPRectF &srcRect, Unit &srcUnit);
    Status GetBounds(IRectF &srcRect, Unit &srcUnit);
    // 0 when the call fails.
    UINT GetWidth();
    UINT GetHeight();
    REAL GetHorizontalResolution();
    REAL GetVerticalResolution();
    UINT GetFlags();
    Status GetRawFormat(GUID &format);
    PixelFormat GetPixelFormat();
    INT GetPaletteSize();
    Status GetPalette(ColorPalette *palette, INT size);
    Status SetPalette(const ColorPalette *palette);
    // A new image owned by the caller, starting with this image's kept status.
    std::unique_ptr<TGPImage> GetThumbnailImage(UINT thumbWidth, UINT thumbHeight,
                                                GetThumbnailImageAbort callback = nullptr,
                                                void *callbackData = nullptr);
    UINT GetFrameDimensionsCount();
    Status GetFrameDimensionsList(GUID *dimensionIDs, UINT count);
    UINT GetFrameCount(const GUID &dimensionID);
    Status SelectActiveFrame(const GUID &dimensionID, UINT frameIndex);
    Status RotateFlip(RotateFlipType rotateFlipType);
    UINT GetEncoderParameterListSize(const CLSID &clsidEncoder);
    Status GetEncoderParameterList(const CLSID &clsidEncoder, UINT size, EncoderParameters *buffer);
    Status GetLastStatus();

protected:
    TGPImage() = default;
    TGPImage(GpImage *nativeImage, Status status);
    Status SetStatus(Status status);

    GpImage *nativeImage = nullptr;
    Status lastResult = Ok;

    friend struct TGdiplusFriend;
};

class TGPBitmap : public TGPImage
{
public:
    explicit TGPBitmap(const QString &filename, bool useEmbeddedColorManagement = false);
    explicit TGPBitmap(IStream *stream, bool useEmbeddedColorManagement = false);
    TGPBitmap(INT width, INT height, INT stride, PixelFormat format, BYTE *scan0);
    // The flat interface allocates the pixels.
    TGPBitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
    TGPBitmap(INT width, INT height, const TGPGraphics *target);
    // A copy of the whole source in its own pixel format; the source keeps its status.
    explicit TGPBitmap(const TGPBitmap *Bitmap);
    TGPBitmap(const TGPBitmap *Bitmap, PixelFormat Format);

    static std::unique_ptr<TGPBitmap> FromFile(const QString &filename,
                                               bool useEmbeddedColorManagement = false);
    static std::unique_ptr<TGPBitmap> FromStream(IStream *stream, bool useEmbeddedColorManagement = false);

    using TGPImage::Clone;
    // Integer areas store the clone status directly; float ones keep it by the usual rule.
    // Both answer nil when this bitmap's status is not Ok afterwards.
    std::unique_ptr<TGPBitmap> Clone(const TGPRect &rect, PixelFormat format);
    std::unique_ptr<TGPBitmap> Clone(INT x, INT y, INT width, INT height, PixelFormat format);
    std::unique_ptr<TGPBitmap> Clone(const TGPRectF &rect, PixelFormat format);
    std::unique_ptr<TGPBitmap> Clone(const IRectF &rect, PixelFormat format);
    std::unique_ptr<TGPBitmap> Clone(REAL x, REAL y, REAL width, REAL height, PixelFormat format);
    Status LockBits(const TGPRect &rect, UINT flags, PixelFormat format, BitmapData &lockedBitmapData);
    Status UnlockBits(BitmapData &lockedBitmapData);
    Status GetPixel(INT x, INT y, ARGB &color);
    Status SetPixel(INT x, INT y, ARGB color);
    Status SetResolution(REAL xdpi, REAL ydpi);

protected:
    using TGPImage::TGPImage;
    friend struct TGdiplusFriend;
};

// A Windows or enhanced metafile, drawn by DrawImage like any image.
class TGPMetafile : public TGPImage
{
public:
    // A null handle with status Ok, to receive a handle later.
    TGPMetafile() = default;
    explicit TGPMetafile(IStream *stream);

    static Status GetMetafileHeader(IStream *stream, TMetafileHeader &header);
    Status GetMetafileHeader(TMetafileHeader &header);
    // Plays a record that an enumeration of this metafile (TGPGraphics::EnumerateMetafile)
    // hands to its callback, onto that enumeration's graphics.
    Status PlayRecord(EmfPlusRecordType recordType, UINT flags, UINT dataSize, const BYTE *data);

protected:
    friend struct TGdiplusFriend;
};

// A bitmap made ready for drawing on a graphics of the kind given; drawn with
// TGPGraphics::DrawCachedBitmap.
class TGPCachedBitmap : public TGdiplusBase
{
public:
    TGPCachedBitmap(const TGPBitmap *bitmap, const TGPGraphics *graphics);
    ~TGPCachedBitmap() override;
    TGPCachedBitmap(const TGPCachedBitmap &) = delete;
    TGPCachedBitmap &operator=(const TGPCachedBitmap &) = delete;

    Status GetLastStatus();

protected:
    GpCachedBitmap *nativeCachedBitmap = nullptr;
    Status lastResult = Ok;

    friend struct TGdiplusFriend;
};

class TGPImageAttributes : public TGdiplusBase
{
public:
    TGPImageAttributes();
    ~TGPImageAttributes() override;
    TGPImageAttributes(const TGPImageAttributes &) = delete;
    TGPImageAttributes &operator=(const TGPImageAttributes &) = delete;

    std::unique_ptr<TGPImageAttributes> Clone();
    Status SetToIdentity(ColorAdjustType type = ColorAdjustTypeDefault);
    Status Reset(ColorAdjustType type = ColorAdjustTypeDefault);
    Status SetColorMatrix(const ColorMatrix &colorMatrix, ColorMatrixFlags mode = ColorMatrixFlagsDefault,
                          ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearColorMatrix(ColorAdjustType type = ColorAdjustTypeDefault);
    Status SetColorMatrices(const ColorMatrix &colorMatrix, const ColorMatrix &grayMatrix,
                            ColorMatrixFlags mode = ColorMatrixFlagsDefault,
                            ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearColorMatrices(ColorAdjustType type = ColorAdjustTypeDefault);
    Status SetThreshold(REAL threshold, ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearThreshold(ColorAdjustType type = ColorAdjustTypeDefault);
    Status SetGamma(REAL gamma, ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearGamma(ColorAdjustType type = ColorAdjustTypeDefault);
    Status SetNoOp(ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearNoOp(ColorAdjustType type = ColorAdjustTypeDefault);
    Status SetColorKey(ARGB colorLow, ARGB colorHigh, ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearColorKey(ColorAdjustType type = ColorAdjustTypeDefault);
    Status SetOutputChannel(ColorChannelFlags channelFlags, ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearOutputChannel(ColorAdjustType type = ColorAdjustTypeDefault);
    Status SetOutputChannelColorProfile(const QString &colorProfileFilename,
                                        ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearOutputChannelColorProfile(ColorAdjustType type = ColorAdjustTypeDefault);
    Status SetRemapTable(UINT mapSize, const ColorMap *map, ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearRemapTable(ColorAdjustType type = ColorAdjustTypeDefault);
    Status SetBrushRemapTable(UINT mapSize, const ColorMap *map);
    Status ClearBrushRemapTable();
    Status SetWrapMode(WrapMode wrap, ARGB color = 0xFF000000, bool clamp = false);
    Status GetAdjustedPalette(ColorPalette *colorPalette, ColorAdjustType colorAdjustType);
    Status GetLastStatus();

protected:
    TGPImageAttributes(GpImageAttributes *nativeImageAttr, Status status);
    Status SetStatus(Status status);

    GpImageAttributes *nativeImageAttr = nullptr;
    Status lastResult = Ok;

    friend struct TGdiplusFriend;
};

// The installed encoders: their number and the byte size of the array GetImageEncoders fills.
Status GetImageEncodersSize(UINT &numEncoders, UINT &size);
Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo *encoders);
