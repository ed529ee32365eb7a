#include "GdiPlusGraphicsImpl.h"
#include "GdiPlusImagePixels.h"
#include "GdiPlusLifetime.h"

#include <cmath>
#include <cstring>
#include <new>

namespace {

bool IsBitmap(const GpImage *image) { return image && image->Type == ImageTypeBitmap; }

bool InsideImage(const GpImage &image, const GpRect &r)
{
    return r.Width > 0 && r.Height > 0 && r.X >= 0 && r.Y >= 0 && int64_t(r.X) + r.Width <= image.Pixels.width() &&
           int64_t(r.Y) + r.Height <= image.Pixels.height();
}

// Whether the storage rows are the GDI+ rows of the format, so a lock can point into them.
bool CanLockDirect(const GpImage &image, PixelFormat format, UINT flags, const GpRect &r)
{
    if (flags & ImageLockModeUserInputBuf)
        return false;
    if (format != image.Format || StorageLayoutOf(format) != format)
        return false;
    const UINT bits = GetPixelFormatSize(format);
    if (bits % 8 == 0)
        return true;
    return bits == 1 && r.X % 8 == 0;
}

void CopyStorageToLock(const GpImage &image, GpImageLock &lock)
{
    const GpRect &r = lock.Rect;
    auto *base = static_cast<uint8_t *>(lock.Scan0);
    const bool indices = IsIndexedPixelFormat(lock.Format);
    std::vector<ARGB> argb(size_t(r.Width));
    std::vector<uint8_t> idx(size_t(r.Width));
    for (int y = 0; y < r.Height; ++y) {
        uint8_t *row = base + int64_t(y) * lock.Stride;
        if (indices) {
            ReadIndices(StorageLayoutOf(image.Format), image.Pixels.constScanLine(r.Y + y), r.X, r.Width, idx.data());
            WriteIndices(lock.Format, idx.data(), r.Width, row, 0);
        } else {
            ReadStorageRow(image, r.X, r.Y + y, r.Width, argb.data());
            EncodeRow(lock.Format, argb.data(), r.Width, row, 0, {});
        }
    }
}

void CopyLockToStorage(GpImage &image, const GpImageLock &lock)
{
    const GpRect &r = lock.Rect;
    const auto *base = static_cast<const uint8_t *>(lock.Scan0);
    const bool indices = IsIndexedPixelFormat(lock.Format);
    std::vector<ARGB> argb(size_t(r.Width));
    std::vector<uint8_t> idx(size_t(r.Width));
    for (int y = 0; y < r.Height; ++y) {
        const uint8_t *row = base + int64_t(y) * lock.Stride;
        if (indices) {
            ReadIndices(lock.Format, row, 0, r.Width, idx.data());
            WriteIndices(StorageLayoutOf(image.Format), idx.data(), r.Width, image.Pixels.scanLine(r.Y + y), r.X);
        } else {
            DecodeRow(lock.Format, row, 0, r.Width, {}, argb.data());
            WriteStorageRow(image, r.X, r.Y + y, r.Width, argb.data());
        }
    }
}

// Wraps caller's rows when Qt has their layout and they run top-down, none shorter than its
// pixels; otherwise copies. Rows of a stride shorter than their pixels overlap in the caller's
// memory, which must then reach to the end of the last row.
// Caller's rows in the layout of our storage are drawn on where they are.
bool Scan0TakenAsIs(INT width, INT stride, PixelFormat format)
{
    return stride >= DefaultStride(format, width) && StorageLayoutOf(format) == format;
}

bool AdoptScan0(GpImage &image, INT width, INT height, INT stride, PixelFormat format, BYTE *scan0)
{
    const QImage::Format qf = StorageFormatOf(format);
    if (Scan0TakenAsIs(width, stride, format)) {
        image.Pixels = QImage(scan0, width, height, stride, qf);
        if (IsIndexedPixelFormat(format))
            image.Pixels.setColorTable(DefaultPalette(format));
        if (format == PixelFormat8bppIndexed)
            image.PaletteFlags = PaletteFlagsHalftone | PaletteFlagsHasAlpha;
        image.UserScan0 = scan0;
        return !image.Pixels.isNull();
    }
    GpImageLock lock;
    lock.Rect = GpRect{0, 0, width, height};
    lock.Format = format;
    lock.Scan0 = scan0;
    lock.Stride = stride;
    CopyLockToStorage(image, lock);
    return true;
}

} // namespace

extern "C" {

Status GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format, BYTE *scan0,
                                 GpBitmap **bitmap)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    if (!bitmap)
        return InvalidParameter;
    *bitmap = nullptr;
    if (width <= 0 || height <= 0)
        return InvalidParameter;
    if (!IsSupportedPixelFormat(format))
        return format == PixelFormatUndefined ? InvalidParameter : NotImplemented;
    // Rows may be given with a stride shorter than their pixels (their storage overlaps), as
    // the engine we stand in for accepts it.
    if (scan0 && (stride == 0 || stride % 4 != 0))
        return InvalidParameter;
    // Rows taken as they are need no storage of their own (nor its clearing, which touches every
    // page of a large picture).
    std::unique_ptr<GpImage> image;
    if (scan0 && Scan0TakenAsIs(width, stride, format)) {
        image = std::make_unique<GpImage>();
        image->Format = format;
    } else {
        image = MakeBitmap(width, height, format);
    }
    if (!image)
        return OutOfMemory;
    if (scan0 && !AdoptScan0(*image, width, height, stride, format, scan0))
        return OutOfMemory;
    *bitmap = image.release();
    return Ok;
}

Status GdipCreateBitmapFromGraphics(INT width, INT height, GpGraphics *target, GpBitmap **bitmap)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    if (!bitmap || !target)
        return InvalidParameter;
    *bitmap = nullptr;
    if (width <= 0 || height <= 0)
        return InvalidParameter;
    auto image = MakeBitmap(width, height, PixelFormat32bppPARGB);
    if (!image)
        return OutOfMemory;
    image->DpiX = target->dpiX;
    image->DpiY = target->dpiY;
    *bitmap = image.release();
    return Ok;
}

Status GdipCloneBitmapAreaI(INT x, INT y, INT width, INT height, PixelFormat format, GpBitmap *srcBitmap,
                            GpBitmap **dstBitmap)
{
    if (!dstBitmap || !IsBitmap(srcBitmap))
        return InvalidParameter;
    *dstBitmap = nullptr;
    if (format == PixelFormatDontCare)
        format = srcBitmap->Format;
    if (!IsSupportedPixelFormat(format))
        return InvalidParameter;
    const GpRect area{x, y, width, height};
    // An area outside the source answers OutOfMemory, as GDI+ does.
    if (!InsideImage(*srcBitmap, area))
        return OutOfMemory;
    auto copy = CopyBitmapArea(*srcBitmap, area, format);
    if (!copy)
        return OutOfMemory;
    *dstBitmap = copy.release();
    return Ok;
}

Status GdipCloneBitmapArea(REAL x, REAL y, REAL width, REAL height, PixelFormat format, GpBitmap *srcBitmap,
                           GpBitmap **dstBitmap)
{
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(width) || !std::isfinite(height) ||
        std::fabs(x) > 1e9f || std::fabs(y) > 1e9f || std::fabs(width) > 1e9f || std::fabs(height) > 1e9f)
        return InvalidParameter;
    return GdipCloneBitmapAreaI(INT(std::nearbyint(x)), INT(std::nearbyint(y)), INT(std::nearbyint(width)),
                                INT(std::nearbyint(height)), format, srcBitmap, dstBitmap);
}

Status GdipBitmapLockBits(GpBitmap *bitmap, const GpRect *rect, UINT flags, PixelFormat format,
                          BitmapData *lockedBitmapData)
{
    if (!IsBitmap(bitmap) || !lockedBitmapData)
        return InvalidParameter;
    if (bitmap->Lock.Active)
        return WrongState;
    const GpRect area = rect ? *rect : GpRect{0, 0, bitmap->Pixels.width(), bitmap->Pixels.height()};
    if (!InsideImage(*bitmap, area) || !(flags & (ImageLockModeRead | ImageLockModeWrite)))
        return InvalidParameter;
    if (!IsSupportedPixelFormat(format))
        return InvalidParameter;
    // Indices only travel between bitmaps of one indexed layout; other indexed views would
    // need a palette of their own.
    if (IsIndexedPixelFormat(format) && format != bitmap->Format)
        return InvalidParameter;

    GpImageLock lock;
    lock.Rect = area;
    lock.Flags = flags;
    lock.Format = format;
    if (CanLockDirect(*bitmap, format, flags, area)) {
        lock.Direct = true;
        lock.Stride = INT(bitmap->Pixels.bytesPerLine());
        lock.Scan0 = bitmap->Pixels.bits() + int64_t(area.Y) * lock.Stride +
                     int64_t(area.X) * GetPixelFormatSize(format) / 8;
    } else {
        if (flags & ImageLockModeUserInputBuf) {
            if (!lockedBitmapData->Scan0 || std::abs(int64_t(lockedBitmapData->Stride)) < DefaultStride(format, area.Width))
                return InvalidParameter;
            lock.Scan0 = lockedBitmapData->Scan0;
            lock.Stride = lockedBitmapData->Stride;
        } else {
            lock.Stride = DefaultStride(format, area.Width);
            try {
                lock.Buffer.assign(size_t(lock.Stride) * size_t(area.Height), 0);
            } catch (const std::bad_alloc &) {
                return OutOfMemory;
            }
            lock.Scan0 = lock.Buffer.data();
        }
        if (flags & ImageLockModeRead)
            CopyStorageToLock(*bitmap, lock);
    }
    lockedBitmapData->Width = UINT(area.Width);
    lockedBitmapData->Height = UINT(area.Height);
    lockedBitmapData->Stride = lock.Stride;
    lockedBitmapData->PixelFormat = format;
    lockedBitmapData->Scan0 = lock.Scan0;
    lockedBitmapData->Reserved = 0;
    bitmap->Lock = std::move(lock);
    bitmap->Lock.Active = true;
    return Ok;
}

Status GdipBitmapUnlockBits(GpBitmap *bitmap, BitmapData *lockedBitmapData)
{
    if (!IsBitmap(bitmap) || !lockedBitmapData)
        return InvalidParameter;
    if (!bitmap->Lock.Active)
        return WrongState;
    GpImageLock &lock = bitmap->Lock;
    if (!lock.Direct && (lock.Flags & ImageLockModeWrite))
        CopyLockToStorage(*bitmap, lock);
    bitmap->Lock = GpImageLock{};
    return Ok;
}

Status GdipBitmapGetPixel(GpBitmap *bitmap, INT x, INT y, ARGB *color)
{
    if (!IsBitmap(bitmap) || !color)
        return InvalidParameter;
    if (x < 0 || y < 0 || x >= bitmap->Pixels.width() || y >= bitmap->Pixels.height())
        return InvalidParameter;
    ReadStorageRow(*bitmap, x, y, 1, color);
    return Ok;
}

Status GdipBitmapSetPixel(GpBitmap *bitmap, INT x, INT y, ARGB color)
{
    if (!IsBitmap(bitmap))
        return InvalidParameter;
    if (x < 0 || y < 0 || x >= bitmap->Pixels.width() || y >= bitmap->Pixels.height())
        return InvalidParameter;
    // Indexed bitmaps take no colours pixel by pixel.
    if (IsIndexedPixelFormat(bitmap->Format))
        return InvalidParameter;
    WriteStorageRow(*bitmap, x, y, 1, &color);
    return Ok;
}

Status GdipBitmapSetResolution(GpBitmap *bitmap, REAL xdpi, REAL ydpi)
{
    if (!IsBitmap(bitmap) || !(xdpi > 0.0f) || !(ydpi > 0.0f) || !std::isfinite(xdpi) || !std::isfinite(ydpi))
        return InvalidParameter;
    bitmap->DpiX = xdpi;
    bitmap->DpiY = ydpi;
    return Ok;
}

Status GdipCreateCachedBitmap(GpBitmap *bitmap, GpGraphics *graphics, GpCachedBitmap **cachedBitmap)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    if (!IsBitmap(bitmap) || !graphics || !cachedBitmap)
        return InvalidParameter;
    auto cached = std::make_unique<GpCachedBitmap>();
    cached->Pixels = bitmap->Pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (cached->Pixels.isNull())
        return OutOfMemory;
    *cachedBitmap = cached.release();
    return Ok;
}

Status GdipDeleteCachedBitmap(GpCachedBitmap *cachedBitmap)
{
    if (!cachedBitmap)
        return InvalidParameter;
    delete cachedBitmap;
    return Ok;
}

} // extern "C"
