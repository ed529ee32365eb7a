/*
 * Wraps GDI+ images, bitmaps, metafiles, cached bitmaps and image attributes in owning C++ objects
 * over the flat Gdip* functions. Constructors fill a native handle and lastResult instead of
 * throwing, so a caller has to ask GetLastStatus whether construction worked. Later calls pass the
 * handle to GDI+, and most record the result through SetStatus; GetLastStatus hands the kept
 * status out and resets it to Ok. Bitmaps and metafiles use the same nativeImage and lastResult
 * members as plain images. Handles are released in the destructors, so GDI+ must be started before
 * the first object is made and stay up until the last one is gone.
 */
#include "MyGDIPOBJImage.h"

#include "MyGDIPOBJGraphics.h"

namespace {

const WCHAR *Wide(const QString &text)
{
    // utf16() points into the QString's own zero-terminated buffer, so the pointer is good only
    // while that string lives unchanged. Use it within the call that needs it and do not store it.
    // The cast relies on WCHAR being 16 bits wide, as on Windows.
    return reinterpret_cast<const WCHAR *>(text.utf16());
}

PixelFormat FormatOf(GpImage *image)
{
    // Stays PixelFormatUndefined if the query fails, because the status of the call is dropped.
    // Working on a bare handle lets a constructor use this before its own members exist.
    PixelFormat format = PixelFormatUndefined;
    GdipGetImagePixelFormat(image, &format);
    return format;
}

} // namespace

TGPImage::TGPImage(const QString &filename, bool useEmbeddedColorManagement)
{
    // The ICM variant applies colour profile information embedded in the file. GDI+ keeps the file
    // locked until the image is disposed, so it cannot be replaced or deleted while this object
    // lives.
    lastResult = useEmbeddedColorManagement ? GdipLoadImageFromFileICM(Wide(filename), &nativeImage)
                                            : GdipLoadImageFromFile(Wide(filename), &nativeImage);
}

TGPImage::TGPImage(IStream *stream, bool useEmbeddedColorManagement)
{
    // GDI+ can go back to the stream after loading, so its content must remain available for the
    // life of the image.
    lastResult = useEmbeddedColorManagement ? GdipLoadImageFromStreamICM(stream, &nativeImage)
                                            : GdipLoadImageFromStream(stream, &nativeImage);
}

// Takes ownership of the handle: the destructor disposes it, so the caller must not. In the
// initialiser list the name inside the brackets is the parameter, not the member.
TGPImage::TGPImage(GpImage *nativeImage, Status status) : nativeImage(nativeImage), lastResult(status) {}

TGPImage::~TGPImage()
{
    // The handle is null when construction failed without producing an image, and then there is
    // nothing to dispose.
    if (nativeImage)
        GdipDisposeImage(nativeImage);
}

// The returned pointer is not null even when loading fails. Check GetLastStatus on the result
// rather than the pointer.
std::unique_ptr<TGPImage> TGPImage::FromFile(const QString &filename, bool useEmbeddedColorManagement)
{
    return std::unique_ptr<TGPImage>(new TGPImage(filename, useEmbeddedColorManagement));
}

std::unique_ptr<TGPImage> TGPImage::FromStream(IStream *stream, bool useEmbeddedColorManagement)
{
    return std::unique_ptr<TGPImage>(new TGPImage(stream, useEmbeddedColorManagement));
}

Status TGPImage::SetStatus(Status status)
{
    // Constructors bypass this step and assign lastResult directly, since a new object has no
    // earlier status to take into account.
    return KeepStatus(lastResult, status);
}

Status TGPImage::GetLastStatus()
{
    const Status status = lastResult;
    // Reading clears the status. After a failed call the first read returns the error and a second
    // read returns Ok, so store the value if it is needed twice.
    lastResult = Ok;
    return status;
}

std::unique_ptr<TGPImage> TGPImage::Clone()
{
    GpImage *cloneImage = nullptr;
    SetStatus(GdipCloneImage(nativeImage, &cloneImage));
    // The new handle is handed over together with the function that frees its kind, so ownership
    // moves to AdoptNative and this method must not dispose it.
    return AdoptNative<TGPImage>(cloneImage, lastResult, GdipDisposeImage);
}

Status TGPImage::Save(const QString &filename, const CLSID &clsidEncoder,
                      const EncoderParameters *encoderParams)
{
    // GDI+ refuses to save over the file the image was loaded from, because that file is still
    // locked. encoderParams may be null when the encoder's defaults will do.
    return SetStatus(GdipSaveImageToFile(nativeImage, Wide(filename), &clsidEncoder, encoderParams));
}

Status TGPImage::Save(IStream *stream, const CLSID &clsidEncoder, const EncoderParameters *encoderParams)
{
    return SetStatus(GdipSaveImageToStream(nativeImage, stream, &clsidEncoder, encoderParams));
}

Status TGPImage::SaveAdd(const EncoderParameters *encoderParams)
{
    // Continues a multi-frame file begun by an earlier Save whose parameters asked for
    // EncoderValueMultiFrame. This overload adds the currently selected frame of this image, or
    // closes the file when the parameters carry EncoderValueFlush.
    return SetStatus(GdipSaveAdd(nativeImage, encoderParams));
}

Status TGPImage::SaveAdd(const TGPImage *newImage, const EncoderParameters *encoderParams)
{
    // Checked first because the handle is taken from newImage below. The error is recorded like a
    // GDI+ failure, and no frame is added.
    if (!newImage)
        return SetStatus(InvalidParameter);
    return SetStatus(GdipSaveAddImage(nativeImage, NativeOf(newImage), encoderParams));
}

ImageType TGPImage::GetType()
{
    ImageType type = ImageTypeUnknown;
    SetStatus(GdipGetImageType(nativeImage, &type));
    return type;
}

Status TGPImage::GetPhysicalDimension(TGPSizeF &size)
{
    REAL width = 0;
    REAL height = 0;
    const Status status = SetStatus(GdipGetImageDimension(nativeImage, &width, &height));
    // size is overwritten on failure too, so callers should look at the returned status before
    // using it.
    size = TGPSizeF{width, height};
    return status;
}

Status TGPImage::GetBounds(TGPRectF &srcRect, Unit &srcUnit)
{
    return SetStatus(GdipGetImageBounds(nativeImage, &srcRect, &srcUnit));
}

Status TGPImage::GetBounds(IRectF &srcRect, Unit &srcUnit)
{
    // Cleared before the query so that a failure leaves srcRect empty instead of holding the
    // rectangle from an earlier call.
    srcRect.reset();
    TGPRectF bounds{0, 0, 0, 0};
    const Status status = GetBounds(bounds, srcUnit);
    if (status == Ok)
        srcRect = std::make_shared<TRectF>(bounds);
    return status;
}

UINT TGPImage::GetWidth()
{
    UINT width = 0;
    // A failure is reported as width 0, whatever the call may have written. GetLastStatus tells
    // the cause.
    if (SetStatus(GdipGetImageWidth(nativeImage, &width)) != Ok)
        return 0;
    return width;
}

UINT TGPImage::GetHeight()
{
    UINT height = 0;
    if (SetStatus(GdipGetImageHeight(nativeImage, &height)) != Ok)
        return 0;
    return height;
}

REAL TGPImage::GetHorizontalResolution()
{
    REAL resolution = 0;
    SetStatus(GdipGetImageHorizontalResolution(nativeImage, &resolution));
    return resolution;
}

REAL TGPImage::GetVerticalResolution()
{
    REAL resolution = 0;
    SetStatus(GdipGetImageVerticalResolution(nativeImage, &resolution));
    return resolution;
}

UINT TGPImage::GetFlags()
{
    UINT flags = 0;
    SetStatus(GdipGetImageFlags(nativeImage, &flags));
    return flags;
}

Status TGPImage::GetRawFormat(GUID &format)
{
    return SetStatus(GdipGetImageRawFormat(nativeImage, &format));
}

PixelFormat TGPImage::GetPixelFormat()
{
    PixelFormat format = PixelFormatUndefined;
    SetStatus(GdipGetImagePixelFormat(nativeImage, &format));
    return format;
}

// The result is a size in bytes, not a number of colours. Allocate that many bytes and pass the
// same size to GetPalette. A palette of 256 colours needs 8 bytes for flags and count plus 256 * 4
// for the entries, 1032 in all.
INT TGPImage::GetPaletteSize()
{
    INT size = 0;
    SetStatus(GdipGetImagePaletteSize(nativeImage, &size));
    return size;
}

Status TGPImage::GetPalette(ColorPalette *palette, INT size)
{
    return SetStatus(GdipGetImagePalette(nativeImage, palette, size));
}

Status TGPImage::SetPalette(const ColorPalette *palette)
{
    return SetStatus(GdipSetImagePalette(nativeImage, palette));
}

// GDI+ may return a thumbnail stored in the image file instead of scaling the full picture, so a
// large request can come out blurred.
std::unique_ptr<TGPImage> TGPImage::GetThumbnailImage(UINT thumbWidth, UINT thumbHeight,
                                                      GetThumbnailImageAbort callback, void *callbackData)
{
    GpImage *thumbImage = nullptr;
    SetStatus(
        GdipGetImageThumbnail(nativeImage, thumbWidth, thumbHeight, &thumbImage, callback, callbackData));
    return AdoptNative<TGPImage>(thumbImage, lastResult, GdipDisposeImage);
}

// Start of the frame queries: allocate this many GUIDs, fill them with GetFrameDimensionsList,
// pass one to GetFrameCount, then choose a frame with SelectActiveFrame.
UINT TGPImage::GetFrameDimensionsCount()
{
    UINT count = 0;
    SetStatus(GdipImageGetFrameDimensionsCount(nativeImage, &count));
    return count;
}

Status TGPImage::GetFrameDimensionsList(GUID *dimensionIDs, UINT count)
{
    return SetStatus(GdipImageGetFrameDimensionsList(nativeImage, dimensionIDs, count));
}

UINT TGPImage::GetFrameCount(const GUID &dimensionID)
{
    UINT count = 0;
    SetStatus(GdipImageGetFrameCount(nativeImage, &dimensionID, &count));
    return count;
}

Status TGPImage::SelectActiveFrame(const GUID &dimensionID, UINT frameIndex)
{
    // frameIndex counts from 0, so with a frame count of 3 the valid values are 0 to 2. The choice
    // sticks to the image, and later size queries, drawing and saving work on that frame.
    return SetStatus(GdipImageSelectActiveFrame(nativeImage, &dimensionID, frameIndex));
}

Status TGPImage::RotateFlip(RotateFlipType rotateFlipType)
{
    // Changes this image in place. A quarter turn swaps the sides, so 640 by 480 becomes 480 by
    // 640 and sizes read earlier no longer hold.
    return SetStatus(GdipImageRotateFlip(nativeImage, rotateFlipType));
}

// Gives the byte size of the buffer for GetEncoderParameterList. Call it first, with the same
// encoder, and pass the result on as size.
UINT TGPImage::GetEncoderParameterListSize(const CLSID &clsidEncoder)
{
    UINT size = 0;
    SetStatus(GdipGetEncoderParameterListSize(nativeImage, &clsidEncoder, &size));
    return size;
}

Status TGPImage::GetEncoderParameterList(const CLSID &clsidEncoder, UINT size, EncoderParameters *buffer)
{
    return SetStatus(GdipGetEncoderParameterList(nativeImage, &clsidEncoder, size, buffer));
}

TGPBitmap::TGPBitmap(const QString &filename, bool useEmbeddedColorManagement)
{
    lastResult = useEmbeddedColorManagement ? GdipCreateBitmapFromFileICM(Wide(filename), &nativeImage)
                                            : GdipCreateBitmapFromFile(Wide(filename), &nativeImage);
}

TGPBitmap::TGPBitmap(IStream *stream, bool useEmbeddedColorManagement)
{
    lastResult = useEmbeddedColorManagement ? GdipCreateBitmapFromStreamICM(stream, &nativeImage)
                                            : GdipCreateBitmapFromStream(stream, &nativeImage);
}

TGPBitmap::TGPBitmap(INT width, INT height, INT stride, PixelFormat format, BYTE *scan0)
{
    // GDI+ uses the scan0 memory without copying it, so the caller must keep the buffer alive
    // until the bitmap is destroyed and free it afterwards. stride is the byte distance between
    // rows and must be a multiple of 4: a row of 10 pixels at 24 bits takes 30 bytes, so its
    // stride is 32.
    lastResult = GdipCreateBitmapFromScan0(width, height, stride, format, scan0, &nativeImage);
}

TGPBitmap::TGPBitmap(INT width, INT height, PixelFormat format)
{
    // With a null scan0 and stride 0, GDI+ allocates and owns the pixel memory itself.
    lastResult = GdipCreateBitmapFromScan0(width, height, 0, format, nullptr, &nativeImage);
}

TGPBitmap::TGPBitmap(INT width, INT height, const TGPGraphics *target)
{
    // The target supplies the resolution of the new bitmap; its drawn content is not copied.
    lastResult = GdipCreateBitmapFromGraphics(width, height, NativeOf(target), &nativeImage);
}

// Keeps the source's pixel format by looking it up first and delegating to the constructor that
// takes one.
TGPBitmap::TGPBitmap(const TGPBitmap *Bitmap) : TGPBitmap(Bitmap, FormatOf(NativeOf(Bitmap))) {}

// Read through the flat interface directly, so the source's kept status stays as it was.
TGPBitmap::TGPBitmap(const TGPBitmap *Bitmap, PixelFormat Format)
{
    UINT width = 0;
    UINT height = 0;
    GdipGetImageWidth(NativeOf(Bitmap), &width);
    GdipGetImageHeight(NativeOf(Bitmap), &height);
    // Copies the full area of the source, from 0, 0 to its width and height, converting to Format
    // where it differs. Only the status of this call is kept; those of the two size queries are
    // not.
    lastResult = GdipCloneBitmapAreaI(0, 0, static_cast<INT>(width), static_cast<INT>(height), Format,
                                      NativeOf(Bitmap), &nativeImage);
}

std::unique_ptr<TGPBitmap> TGPBitmap::FromFile(const QString &filename, bool useEmbeddedColorManagement)
{
    return std::unique_ptr<TGPBitmap>(new TGPBitmap(filename, useEmbeddedColorManagement));
}

std::unique_ptr<TGPBitmap> TGPBitmap::FromStream(IStream *stream, bool useEmbeddedColorManagement)
{
    return std::unique_ptr<TGPBitmap>(new TGPBitmap(stream, useEmbeddedColorManagement));
}

std::unique_ptr<TGPBitmap> TGPBitmap::Clone(const TGPRect &rect, PixelFormat format)
{
    // Integer arguments select the INT overload, which calls the integer GDI+ function.
    return Clone(rect.X, rect.Y, rect.Width, rect.Height, format);
}

std::unique_ptr<TGPBitmap> TGPBitmap::Clone(INT x, INT y, INT width, INT height, PixelFormat format)
{
    GpBitmap *dstBitmap = nullptr;
    // Assigned directly, so the test below sees the result of this very call; any status kept from
    // before is replaced.
    lastResult = GdipCloneBitmapAreaI(x, y, width, height, format, nativeImage, &dstBitmap);
    if (lastResult != Ok) {
        // No wrapper will own a handle left behind by a failed call, so it has to be freed here
        // before returning null.
        if (dstBitmap)
            GdipDisposeImage(dstBitmap);
        return nullptr;
    }
    // Failures have already returned, so the copy can start out with Ok.
    return AdoptNative<TGPBitmap>(dstBitmap, Ok, GdipDisposeImage);
}

std::unique_ptr<TGPBitmap> TGPBitmap::Clone(const TGPRectF &rect, PixelFormat format)
{
    return Clone(rect.X, rect.Y, rect.Width, rect.Height, format);
}

std::unique_ptr<TGPBitmap> TGPBitmap::Clone(const IRectF &rect, PixelFormat format)
{
    // rect must hold a rectangle, because it is dereferenced here.
    return Clone(rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight(), format);
}

std::unique_ptr<TGPBitmap> TGPBitmap::Clone(REAL x, REAL y, REAL width, REAL height, PixelFormat format)
{
    GpBitmap *dstBitmap = nullptr;
    SetStatus(GdipCloneBitmapArea(x, y, width, height, format, nativeImage, &dstBitmap));
    if (lastResult != Ok) {
        if (dstBitmap)
            GdipDisposeImage(dstBitmap);
        return nullptr;
    }
    return AdoptNative<TGPBitmap>(dstBitmap, Ok, GdipDisposeImage);
}

Status TGPBitmap::LockBits(const TGPRect &rect, UINT flags, PixelFormat format, BitmapData &lockedBitmapData)
{
    // Pair each successful lock with UnlockBits, passing the same BitmapData. That structure is
    // also an input when flags include ImageLockModeUserInputBuf: the caller then sets Scan0 and
    // Stride to its own buffer beforehand.
    return SetStatus(GdipBitmapLockBits(nativeImage, &rect, flags, format, &lockedBitmapData));
}

Status TGPBitmap::UnlockBits(BitmapData &lockedBitmapData)
{
    // For a lock taken for writing, changes made in a temporary buffer reach the bitmap only at
    // this point. Scan0 must not be used afterwards.
    return SetStatus(GdipBitmapUnlockBits(nativeImage, &lockedBitmapData));
}

Status TGPBitmap::GetPixel(INT x, INT y, ARGB &color)
{
    return SetStatus(GdipBitmapGetPixel(nativeImage, x, y, &color));
}

Status TGPBitmap::SetPixel(INT x, INT y, ARGB color)
{
    return SetStatus(GdipBitmapSetPixel(nativeImage, x, y, color));
}

Status TGPBitmap::SetResolution(REAL xdpi, REAL ydpi)
{
    // Changes only the stored dots per inch, not the pixels. It affects the physical size at which
    // the bitmap is drawn: 300 pixels are 3 inches at 100 dpi and 1 inch at 300 dpi.
    return SetStatus(GdipBitmapSetResolution(nativeImage, xdpi, ydpi));
}

TGPImageAttributes::TGPImageAttributes()
{
    lastResult = GdipCreateImageAttributes(&nativeImageAttr);
}

// Takes over the handle, which the destructor will free.
TGPImageAttributes::TGPImageAttributes(GpImageAttributes *nativeImageAttr, Status status)
    : nativeImageAttr(nativeImageAttr), lastResult(status)
{
}

TGPImageAttributes::~TGPImageAttributes()
{
    if (nativeImageAttr)
        GdipDisposeImageAttributes(nativeImageAttr);
}

Status TGPImageAttributes::SetStatus(Status status)
{
    return KeepStatus(lastResult, status);
}

Status TGPImageAttributes::GetLastStatus()
{
    const Status status = lastResult;
    // As with images, reading resets the status, so an error can be fetched once only.
    lastResult = Ok;
    return status;
}

std::unique_ptr<TGPImageAttributes> TGPImageAttributes::Clone()
{
    GpImageAttributes *clone = nullptr;
    SetStatus(GdipCloneImageAttributes(nativeImageAttr, &clone));
    return AdoptNative<TGPImageAttributes>(clone, lastResult, GdipDisposeImageAttributes);
}

Status TGPImageAttributes::SetToIdentity(ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesToIdentity(nativeImageAttr, type));
}

Status TGPImageAttributes::Reset(ColorAdjustType type)
{
    return SetStatus(GdipResetImageAttributes(nativeImageAttr, type));
}

Status TGPImageAttributes::SetColorMatrix(const ColorMatrix &colorMatrix, ColorMatrixFlags mode,
                                          ColorAdjustType type)
{
    // The 1 switches the setting on; the matching Clear methods pass 0 for the same setting. The
    // null stands for the grey matrix, so no separate one is supplied for grey shades.
    return SetStatus(
        GdipSetImageAttributesColorMatrix(nativeImageAttr, type, 1, &colorMatrix, nullptr, mode));
}

Status TGPImageAttributes::ClearColorMatrix(ColorAdjustType type)
{
    // With the enable flag at 0 the matrices are not needed, which is why both can be null.
    return SetStatus(GdipSetImageAttributesColorMatrix(nativeImageAttr, type, 0, nullptr, nullptr,
                                                       ColorMatrixFlagsDefault));
}

Status TGPImageAttributes::SetColorMatrices(const ColorMatrix &colorMatrix, const ColorMatrix &grayMatrix,
                                            ColorMatrixFlags mode, ColorAdjustType type)
{
    return SetStatus(
        GdipSetImageAttributesColorMatrix(nativeImageAttr, type, 1, &colorMatrix, &grayMatrix, mode));
}

Status TGPImageAttributes::ClearColorMatrices(ColorAdjustType type)
{
    // Colour and grey matrix are set by one GDI+ call and belong to one setting, so switching it
    // off once removes both.
    return ClearColorMatrix(type);
}

Status TGPImageAttributes::SetThreshold(REAL threshold, ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesThreshold(nativeImageAttr, type, 1, threshold));
}

Status TGPImageAttributes::ClearThreshold(ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesThreshold(nativeImageAttr, type, 0, 0));
}

Status TGPImageAttributes::SetGamma(REAL gamma, ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesGamma(nativeImageAttr, type, 1, gamma));
}

Status TGPImageAttributes::ClearGamma(ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesGamma(nativeImageAttr, type, 0, 0));
}

Status TGPImageAttributes::SetNoOp(ColorAdjustType type)
{
    // Suspends colour adjustment for the category without discarding its settings; ClearNoOp
    // brings them back into effect.
    return SetStatus(GdipSetImageAttributesNoOp(nativeImageAttr, type, 1));
}

Status TGPImageAttributes::ClearNoOp(ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesNoOp(nativeImageAttr, type, 0));
}

Status TGPImageAttributes::SetColorKey(ARGB colorLow, ARGB colorHigh, ColorAdjustType type)
{
    // Pixels whose components all lie within the low and high bounds become transparent. The test
    // is made per component: from 0xFFF00000 to 0xFFFF1010, red must be F0 to FF and green and
    // blue 00 to 10.
    return SetStatus(GdipSetImageAttributesColorKeys(nativeImageAttr, type, 1, colorLow, colorHigh));
}

Status TGPImageAttributes::ClearColorKey(ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesColorKeys(nativeImageAttr, type, 0, 0, 0));
}

Status TGPImageAttributes::SetOutputChannel(ColorChannelFlags channelFlags, ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesOutputChannel(nativeImageAttr, type, 1, channelFlags));
}

Status TGPImageAttributes::ClearOutputChannel(ColorAdjustType type)
{
    // The channel value is only a filler here, because the enable flag is 0.
    return SetStatus(GdipSetImageAttributesOutputChannel(nativeImageAttr, type, 0, ColorChannelFlagsLast));
}

Status TGPImageAttributes::SetOutputChannelColorProfile(const QString &colorProfileFilename,
                                                        ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesOutputChannelColorProfile(nativeImageAttr, type, 1,
                                                                     Wide(colorProfileFilename)));
}

Status TGPImageAttributes::ClearOutputChannelColorProfile(ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesOutputChannelColorProfile(nativeImageAttr, type, 0, nullptr));
}

Status TGPImageAttributes::SetRemapTable(UINT mapSize, const ColorMap *map, ColorAdjustType type)
{
    // mapSize counts ColorMap entries, not bytes.
    return SetStatus(GdipSetImageAttributesRemapTable(nativeImageAttr, type, 1, mapSize, map));
}

Status TGPImageAttributes::ClearRemapTable(ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesRemapTable(nativeImageAttr, type, 0, 0, nullptr));
}

Status TGPImageAttributes::SetBrushRemapTable(UINT mapSize, const ColorMap *map)
{
    // Shares the remap setting of the brush category, so it replaces a table set through
    // SetRemapTable with ColorAdjustTypeBrush.
    return SetRemapTable(mapSize, map, ColorAdjustTypeBrush);
}

Status TGPImageAttributes::ClearBrushRemapTable()
{
    return ClearRemapTable(ColorAdjustTypeBrush);
}

Status TGPImageAttributes::SetWrapMode(WrapMode wrap, ARGB color, bool clamp)
{
    // Applies to the whole object rather than to one adjustment category. color fills the area
    // outside the image when wrap is WrapModeClamp.
    return SetStatus(GdipSetImageAttributesWrapMode(nativeImageAttr, wrap, color, clamp ? 1 : 0));
}

Status TGPImageAttributes::GetAdjustedPalette(ColorPalette *colorPalette, ColorAdjustType colorAdjustType)
{
    // colorPalette is both input and output: the caller fills it, and the adjusted colours
    // overwrite the entries.
    return SetStatus(GdipGetImageAttributesAdjustedPalette(nativeImageAttr, colorPalette, colorAdjustType));
}

Status GetImageEncodersSize(UINT &numEncoders, UINT &size)
{
    // size is in bytes and exceeds numEncoders * sizeof(ImageCodecInfo), because the names the
    // entries point to are stored in the same block. Allocate size bytes, pass both values
    // unchanged to GetImageEncoders, and keep the block while those names are in use.
    return GdipGetImageEncodersSize(&numEncoders, &size);
}

Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo *encoders)
{
    return GdipGetImageEncoders(numEncoders, size, encoders);
}

TGPMetafile::TGPMetafile(IStream *stream)
{
    lastResult = GdipCreateMetafileFromStream(stream, &nativeImage);
}

Status TGPMetafile::GetMetafileHeader(IStream *stream, TMetafileHeader &header)
{
    MetafileHeader raw{};
    // The status is returned but not recorded on an object, unlike in the overload below. header
    // is left untouched unless the read succeeds.
    const Status status = GdipGetMetafileHeaderFromStream(stream, &raw);
    if (status == Ok)
        header.Assign(raw);
    return status;
}

Status TGPMetafile::GetMetafileHeader(TMetafileHeader &header)
{
    MetafileHeader raw{};
    const Status status = SetStatus(GdipGetMetafileHeaderFromMetafile(nativeImage, &raw));
    if (status == Ok)
        header.Assign(raw);
    return status;
}

Status TGPMetafile::PlayRecord(EmfPlusRecordType recordType, UINT flags, UINT dataSize, const BYTE *data)
{
    // Meant for use inside a metafile enumeration callback, which receives the record type, flags,
    // size and data that are passed on here.
    return SetStatus(GdipPlayMetafileRecord(nativeImage, recordType, flags, dataSize, data));
}

TGPCachedBitmap::TGPCachedBitmap(const TGPBitmap *bitmap, const TGPGraphics *graphics)
{
    // Stores the pixels in a form suited to the device behind graphics, which makes repeated
    // drawing fast. If the display's colour depth changes, the cached bitmap no longer fits and
    // has to be built again from the source bitmap.
    lastResult = GdipCreateCachedBitmap(NativeOf(bitmap), NativeOf(graphics), &nativeCachedBitmap);
}

TGPCachedBitmap::~TGPCachedBitmap()
{
    // Cached bitmaps are not GDI+ images, so they need their own delete function instead of
    // GdipDisposeImage.
    if (nativeCachedBitmap)
        GdipDeleteCachedBitmap(nativeCachedBitmap);
}

Status TGPCachedBitmap::GetLastStatus()
{
    const Status status = lastResult;
    lastResult = Ok;
    return status;
}
