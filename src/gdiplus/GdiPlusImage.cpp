/*
 * Implements the image calls of the flat interface: disposing, cloning, size and format queries,
 * thumbnails, frame counts, quarter turns and palettes. The calls check their pointers, then read
 * or change the GpImage and answer a Status, with results going out through pointers. Size queries
 * take their numbers from the metafile header when the image has a metafile and from Pixels
 * otherwise. Constructors and destructors keep a registry of live images under a mutex, which
 * GdipDisposeImage consults before it deletes.
 */
#include "GdiPlusGraphicsImpl.h"
#include "GdiPlusImagePixels.h"
#include "GdiPlusMetafileImpl.h"

#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <unordered_set>

namespace {

// Addresses of the images alive now, guarded by their mutex: drawing threads make images.
// Images held by statics may go after the registry at exit; they are then let go unchecked.
std::atomic<bool> liveImagesGone{false};
// The destructor raises a flag that lies outside the struct, before the mutex and the set are
// destroyed. The flag itself needs no destruction, so it can still be read later during exit.
struct LiveImages
{
    std::mutex mutex;
    std::unordered_set<const void *> images;
    ~LiveImages() { liveImagesGone = true; }
};
// Built on first use, which the language makes safe between threads. A static holder that was
// finished before the first image was made is destroyed after this registry; that is the case
// liveImagesGone covers.
LiveImages &liveImages()
{
    static LiveImages registry;
    return registry;
}

constexpr UINT DefaultThumbnailSize = 120;

// False for an empty table, so images without a palette do not count as having alpha here.
bool HasAlphaInPalette(const QList<QRgb> &palette)
{
    for (QRgb c : palette)
        if (qAlpha(c) != 255)
            return true;
    return false;
}

// Flags given with a palette win over what its colours say. A negative PaletteFlags means none
// were given, and they are then worked out from the colour table.
UINT PaletteFlagsOf(const GpImage &image)
{
    if (image.PaletteFlags >= 0)
        return UINT(image.PaletteFlags);
    const QList<QRgb> table = image.Pixels.colorTable();
    UINT flags = HasAlphaInPalette(table) ? UINT(PaletteFlagsHasAlpha) : 0u;
    // all_of answers true for an empty range, so without the isEmpty test an image with no palette
    // would be reported as grey scale.
    const bool grey = !table.isEmpty() && std::all_of(table.begin(), table.end(), [](QRgb c) {
        return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
    });
    if (grey)
        flags |= PaletteFlagsGrayScale;
    return flags;
}

// Pixel bytes per storage pixel for the byte-wise transforms; 0 for the 1-bit layout.
int StorageBytesPerPixel(const GpImage &image) { return int(GetPixelFormatSize(StorageLayoutOf(image.Format)) / 8); }

// dst(x', y') = src(x, y) for the eight rotations and flips, moving whole storage pixels.
QImage RotatedStorage(const QImage &src, int bytesPerPixel, int turns, bool flipX)
{
    const int w = src.width(), h = src.height();
    // After one or three quarter turns the width and height change places: 3 × 2 becomes 2 × 3.
    const bool swap = turns % 2 == 1;
    QImage dst(swap ? h : w, swap ? w : h, src.format());
    if (dst.isNull())
        return dst;
    // Indexed pixels are moved as indices, so the result needs the same table to show the same
    // colours.
    dst.setColorTable(src.colorTable());
    const int dw = dst.width(), dh = dst.height();
    // Walks the destination, so each of its pixels is written once and nothing has to be cleared
    // beforehand.
    for (int y = 0; y < dh; ++y) {
        uchar *drow = dst.scanLine(y);
        for (int x = 0; x < dw; ++x) {
            // Undo the flip, then the clockwise turns, to find the source pixel.
            const int fx = flipX ? dw - 1 - x : x;
            int sx = 0, sy = 0;
            // The flip was applied after the turn, so it is undone first. For one turn of a 3 × 2
            // source without flip, destination (0, 0) reads source (0, 1): the bottom left corner
            // goes to the top left, which is clockwise.
            switch (turns) {
            case 0: sx = fx; sy = y; break;
            case 1: sx = y; sy = h - 1 - fx; break;
            case 2: sx = w - 1 - fx; sy = h - 1 - y; break;
            default: sx = w - 1 - y; sy = fx; break;
            }
            // A 1-bit pixel has no byte address of its own, so its index is unpacked into a byte
            // and packed again at column x.
            if (bytesPerPixel == 0) {
                uint8_t bit;
                ReadIndices(PixelFormat1bppIndexed, src.constScanLine(sy), sx, 1, &bit);
                WriteIndices(PixelFormat1bppIndexed, &bit, 1, drow, x);
            } else {
                std::memcpy(drow + x * bytesPerPixel, src.constScanLine(sy) + sx * bytesPerPixel, size_t(bytesPerPixel));
            }
        }
    }
    return dst;
}

// Worked out anew on each call, so a palette with alpha set by GdipSetImagePalette shows up at
// once. For indexed formats the format alone does not tell; the palette decides.
UINT ComputedFlags(const GpImage &image)
{
    UINT flags = image.ExtraFlags;
    const bool alpha = IsAlphaPixelFormat(image.Format) ||
                       (IsIndexedPixelFormat(image.Format) && HasAlphaInPalette(image.Pixels.colorTable()));
    if (alpha)
        flags |= ImageFlagsHasAlpha;
    return flags;
}

} // namespace

// Enters the address while the object is being built, so clones and thumbnails are registered
// without any step of their own.
GpImage::GpImage()
{
    if (liveImagesGone)
        return;
    LiveImages &live = liveImages();
    const std::lock_guard lock(live.mutex);
    live.images.insert(this);
}

// The address must leave the registry before the memory is freed, since a later image may be given
// the same address.
GpImage::~GpImage()
{
    if (liveImagesGone)
        return;
    LiveImages &live = liveImages();
    const std::lock_guard lock(live.mutex);
    live.images.erase(this);
}

// Compares addresses only and never reads through the handle, so it can be asked about a pointer
// whose object is gone. Once the registry is destroyed it answers true, so that images held by
// statics can still be disposed of.
bool GpImage::IsLive(const void *handle)
{
    if (liveImagesGone)
        return true;
    LiveImages &live = liveImages();
    const std::lock_guard lock(live.mutex);
    return live.images.count(handle) != 0;
}

extern "C" {

Status GdipDisposeImage(GpImage *image)
{
    // IsLive releases the mutex before the delete below. Holding it across would deadlock, as the
    // destructor locks the same mutex, which is not recursive.
    if (!image || !GpImage::IsLive(image))
        return InvalidParameter;
    delete image;
    return Ok;
}

// Copies the describing fields one by one, so a new GpImage field that a clone needs must be added
// here. Lock and UserScan0 are not carried over. The caller owns the clone and ends it with
// GdipDisposeImage.
Status GdipCloneImage(GpImage *image, GpImage **cloneImage)
{
    if (!image || !cloneImage)
        return InvalidParameter;
    auto copy = std::make_unique<GpImage>();
    copy->Type = image->Type;
    copy->Pixels = SharedOrCopiedPixels(*image);
    copy->Format = image->Format;
    copy->RawFormat = image->RawFormat;
    copy->DpiX = image->DpiX;
    copy->DpiY = image->DpiY;
    copy->ExtraFlags = image->ExtraFlags;
    copy->PaletteFlags = image->PaletteFlags;
    copy->Source = image->Source;
    copy->FrameDimension = image->FrameDimension;
    copy->FrameCount = image->FrameCount;
    copy->ActiveFrame = image->ActiveFrame;
    copy->Metafile = image->Metafile;
    // Null pixels are right when the source has none either; a difference means that the pixels
    // could not be copied. The unfinished copy is then freed and the caller's pointer stays
    // untouched.
    if (copy->Pixels.isNull() != image->Pixels.isNull())
        return OutOfMemory;
    *cloneImage = copy.release();
    return Ok;
}

// The graphics object draws straight on the image's Pixels, so the image has to stay alive until
// GdipDeleteGraphics. On failure past the pointer check the result is null.
Status GdipGetImageGraphicsContext(GpImage *image, GpGraphics **graphics)
{
    if (!image || !graphics)
        return InvalidParameter;
    *graphics = nullptr;
    // No graphics on indexed or grey pixels, as GDI+ answers.
    if (IsIndexedPixelFormat(image->Format) || image->Format == PixelFormat16bppARGB1555 ||
        image->Format == PixelFormat16bppGrayScale)
        return OutOfMemory;
    GpGraphics *made = gdip::NewGraphicsOnImage(&image->Pixels, image->DpiX, image->DpiY);
    if (!made)
        return OutOfMemory;
    *graphics = made;
    return Ok;
}

Status GdipGetImageBounds(GpImage *image, GpRectF *srcRect, GpUnit *srcUnit)
{
    if (!image || !srcRect || !srcUnit)
        return InvalidParameter;
    *srcUnit = UnitPixel;
    // A metafile's bounds may start away from the origin, while a bitmap's start at (0, 0).
    if (image->Metafile) {
        const MetafileHeader &h = image->Metafile->Header;
        *srcRect = GpRectF{REAL(h.X), REAL(h.Y), REAL(h.Width), REAL(h.Height)};
        return Ok;
    }
    *srcRect = GpRectF{0.0f, 0.0f, REAL(image->Pixels.width()), REAL(image->Pixels.height())};
    return Ok;
}

// Bitmaps answer in pixels, metafiles in physical size: a header width of 96 at 96 dpi is one inch
// and gives 2540.
Status GdipGetImageDimension(GpImage *image, REAL *width, REAL *height)
{
    if (!image || !width || !height)
        return InvalidParameter;
    if (image->Metafile) {
        // Metafiles answer their size in hundredths of a millimetre.
        const MetafileHeader &h = image->Metafile->Header;
        *width = REAL(h.Width / h.DpiX * 2540.0);
        *height = REAL(h.Height / h.DpiY * 2540.0);
        return Ok;
    }
    *width = REAL(image->Pixels.width());
    *height = REAL(image->Pixels.height());
    return Ok;
}

Status GdipGetImageType(GpImage *image, ImageType *type)
{
    if (!image || !type)
        return InvalidParameter;
    *type = image->Type;
    return Ok;
}

Status GdipGetImageWidth(GpImage *image, UINT *width)
{
    if (!image || !width)
        return InvalidParameter;
    *width = image->Metafile ? UINT(image->Metafile->Header.Width) : UINT(image->Pixels.width());
    return Ok;
}

Status GdipGetImageHeight(GpImage *image, UINT *height)
{
    if (!image || !height)
        return InvalidParameter;
    *height = image->Metafile ? UINT(image->Metafile->Header.Height) : UINT(image->Pixels.height());
    return Ok;
}

Status GdipGetImageHorizontalResolution(GpImage *image, REAL *resolution)
{
    if (!image || !resolution)
        return InvalidParameter;
    *resolution = image->DpiX;
    return Ok;
}

Status GdipGetImageVerticalResolution(GpImage *image, REAL *resolution)
{
    if (!image || !resolution)
        return InvalidParameter;
    *resolution = image->DpiY;
    return Ok;
}

// Joins the stored ExtraFlags with the alpha flag found by ComputedFlags; nothing is written back
// to the image.
Status GdipGetImageFlags(GpImage *image, UINT *flags)
{
    if (!image || !flags)
        return InvalidParameter;
    *flags = ComputedFlags(*image);
    return Ok;
}

Status GdipGetImageRawFormat(GpImage *image, GUID *format)
{
    if (!image || !format)
        return InvalidParameter;
    *format = image->RawFormat;
    return Ok;
}

Status GdipGetImagePixelFormat(GpImage *image, PixelFormat *format)
{
    if (!image || !format)
        return InvalidParameter;
    *format = image->Format;
    return Ok;
}

// The picture is stretched to the size asked for, without keeping its proportions. The abort
// callback and its data are ignored, so the call runs to its end. The caller owns the thumbnail.
Status GdipGetImageThumbnail(GpImage *image, UINT thumbWidth, UINT thumbHeight, GpImage **thumbImage,
                             GetThumbnailImageAbort, void *)
{
    if (!image || !thumbImage)
        return InvalidParameter;
    *thumbImage = nullptr;
    // Only when both sizes are zero does the default of 120 × 120 apply; a single zero is refused
    // below.
    if (thumbWidth == 0 && thumbHeight == 0)
        thumbWidth = thumbHeight = DefaultThumbnailSize;
    if (thumbWidth == 0 || thumbHeight == 0 || thumbWidth > 0x7fff || thumbHeight > 0x7fff)
        return OutOfMemory;
    auto thumb = MakeBitmap(INT(thumbWidth), INT(thumbHeight), PixelFormat32bppPARGB);
    if (!thumb)
        return OutOfMemory;
    // A metafile is drawn through a graphics object of its own at the thumbnail's size, other
    // images are scaled from their pixels.
    if (image->Metafile) {
        GpGraphics *g = gdip::NewGraphicsOnImage(&thumb->Pixels, thumb->DpiX, thumb->DpiY);
        if (!g)
            return OutOfMemory;
        GdipDrawImageRect(g, image, 0.0f, 0.0f, REAL(thumbWidth), REAL(thumbHeight));
        // The graphics object refers to the thumbnail's pixels, so it has to go before the
        // thumbnail is handed out.
        GdipDeleteGraphics(g);
    } else {
        // The painter's scope ends with this block, which finishes painting before the thumbnail
        // is released to the caller.
        QPainter p(&thumb->Pixels);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(0, 0, thumbWidth, thumbHeight), ImagePixelsForDrawing(image));
    }
    *thumbImage = thumb.release();
    return Ok;
}

Status GdipImageGetFrameDimensionsCount(GpImage *image, UINT *count)
{
    if (!image || !count)
        return InvalidParameter;
    *count = 1;
    return Ok;
}

Status GdipImageGetFrameDimensionsList(GpImage *image, GUID *dimensionIDs, UINT count)
{
    // The count must match the one dimension that GdipImageGetFrameDimensionsCount reports.
    if (!image || !dimensionIDs || count != 1)
        return InvalidParameter;
    dimensionIDs[0] = image->FrameDimension;
    return Ok;
}

Status GdipImageGetFrameCount(GpImage *image, const GUID *dimensionID, UINT *count)
{
    if (!image || !dimensionID || !count)
        return InvalidParameter;
    // A bitmap without source data has a single frame, whichever dimension is asked about; the
    // identifier is not compared.
    if (image->Type == ImageTypeBitmap && image->Source.isEmpty()) {
        *count = 1;
        return Ok;
    }
    if (!IsEqualGUID(*dimensionID, image->FrameDimension))
        return InvalidParameter;
    *count = image->FrameCount;
    return Ok;
}

Status GdipImageRotateFlip(GpImage *image, RotateFlipType rfType)
{
    if (!image || rfType < RotateNoneFlipNone || rfType > Rotate270FlipX)
        return InvalidParameter;
    if (image->Metafile)
        return NotImplemented;
    // The turn replaces the whole pixel buffer, so it is refused while a lock is active, when a
    // caller may hold a pointer into the old one.
    if (image->Lock.Active || !PixelsReplaceable(*image))
        return WrongState;
    // The low two bits count clockwise quarter turns and the next bit flips left to right
    // afterwards. Vertical flips need no bit: value 6 is two turns and a flip, which equals a flip
    // top to bottom.
    const int turns = int(rfType) & 3;
    const bool flipX = (int(rfType) & 4) != 0;
    if (turns == 0 && !flipX)
        return Ok;
    // Built beside the old pixels and put in place only when complete, so running out of memory
    // leaves the image as it was.
    QImage turned = RotatedStorage(image->Pixels, StorageBytesPerPixel(*image), turns, flipX);
    if (turned.isNull())
        return OutOfMemory;
    image->Pixels = turned;
    image->UserScan0 = nullptr; // the turned pixels are our own now
    // The resolutions follow their axes: 300 × 600 dpi becomes 600 × 300, and the physical size
    // stays right after a quarter turn.
    if (turns % 2 == 1)
        std::swap(image->DpiX, image->DpiY);
    return Ok;
}

Status GdipGetImagePaletteSize(GpImage *image, INT *size)
{
    if (!image || !size)
        return InvalidParameter;
    // ColorPalette already has room for one entry, so only count - 1 are added: 256 colours take
    // 12 + 4 × 255 = 1032 bytes. Without a palette the size is that of the bare record.
    const int count = image->Pixels.colorCount();
    *size = INT(sizeof(ColorPalette) + sizeof(ARGB) * size_t(count > 0 ? count - 1 : 0));
    return Ok;
}

Status GdipGetImagePalette(GpImage *image, ColorPalette *palette, INT size)
{
    if (!image || !palette)
        return InvalidParameter;
    // The caller supplies the buffer, sized by GdipGetImagePaletteSize; one that is too small is
    // refused before anything is written.
    INT needed = 0;
    GdipGetImagePaletteSize(image, &needed);
    if (size < needed)
        return InvalidParameter;
    const QList<QRgb> table = image->Pixels.colorTable();
    palette->Flags = PaletteFlagsOf(*image);
    palette->Count = UINT(table.size());
    ARGB *entries = palette->Entries; // Count entries follow the record
    for (qsizetype i = 0; i < table.size(); ++i)
        entries[i] = table[i];
    return Ok;
}

Status GdipSetImagePalette(GpImage *image, const ColorPalette *palette)
{
    if (!image || !palette || palette->Count == 0)
        return InvalidParameter;
    // Pixels of their own colour do not look a palette up: GDI+ accepts it and nothing changes.
    if (!IsIndexedPixelFormat(image->Format))
        return Ok;
    // The palette keeps the count and flags given; indices past its end read as black.
    const UINT limit = 1u << GetPixelFormatSize(image->Format);
    // The bit depth limits the entries: 2 for 1 bit, 16 for 4 bits, 256 for 8 bits. Further
    // entries from the caller are dropped.
    const UINT count = std::min(palette->Count, limit);
    QList<QRgb> table(qsizetype(count), 0xFF000000u);
    const ARGB *entries = palette->Entries;
    for (UINT i = 0; i < count; ++i)
        table[qsizetype(i)] = entries[i];
    // setColorTable detaches a QImage that shares its data, so another image sharing these pixels
    // keeps its own palette.
    image->Pixels.setColorTable(table);
    // Clearing the top bit keeps the value from turning negative, which PaletteFlagsOf would take
    // as no flags given.
    image->PaletteFlags = int(palette->Flags & 0x7FFFFFFFu);
    return Ok;
}

} // extern "C"
