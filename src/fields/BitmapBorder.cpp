/*
 * Turns a bitmap's visible pixels into an outline path. Each row is cut into runs of pixels with
 * alpha above 0, the runs are united as rectangles one pixel high in a region, and
 * GetRegionOutlinePath makes the path from that region.
 */
#include "BitmapBorder.h"

#include "GdiPUtils.h"

namespace {

// The bitmap's pixels locked for reading as 32-bit ARGB, unlocked on every way out.
class TReadPixels
{
public:
    TReadPixels(TGPBitmap &Bitmap, INT Width, INT Height) : FBitmap(Bitmap)
    {
        FLocked = Bitmap.LockBits(TGPRect{0, 0, Width, Height}, ImageLockModeRead, PixelFormat32bppARGB,
                                  FData) == Ok;
    }
    ~TReadPixels()
    {
        if (FLocked)
            FBitmap.UnlockBits(FData);
    }
    // A copy would unlock the same pixels a second time.
    TReadPixels(const TReadPixels &) = delete;
    TReadPixels &operator=(const TReadPixels &) = delete;

    bool Locked() const { return FLocked; }
    // Bytes blue, green, red, alpha of the row.
    const uint8_t *Row(INT Y) const
    {
        return static_cast<const uint8_t *>(FData.Scan0) + static_cast<ptrdiff_t>(Y) * FData.Stride;
    }

private:
    TGPBitmap &FBitmap;
    BitmapData FData{};
    bool FLocked = false;
};

} // namespace

void GetBitmapBorderPath(TGPBitmap &Bitmap, TGPGraphicsPath &Path)
{
    const INT Width = static_cast<INT>(Bitmap.GetWidth());
    const INT Height = static_cast<INT>(Bitmap.GetHeight());
    // Path is left as it came in, here and when the lock fails.
    if (Width <= 0 || Height <= 0 || Width > MaxBorderBitmapSide || Height > MaxBorderBitmapSide)
        return;
    TGPRegion Region;
    // A fresh GDI+ region covers the whole plane, so unions with it would change nothing.
    Region.MakeEmpty();
    {
        // The block releases the lock before GetRegionOutlinePath gets the bitmap.
        const TReadPixels Pixels(Bitmap, Width, Height);
        if (!Pixels.Locked())
            return;
        for (INT Y = 0; Y < Height; ++Y) {
            const uint8_t *Row = Pixels.Row(Y);
            INT X = 0;
            while (X < Width) {
                if (Row[4 * X + 3] == 0) {
                    ++X;
                    continue;
                }
                // Alphas 0, 255, 9, 0 give Start 1 and X 3: a rectangle at 1, two pixels wide.
                const INT Start = X;
                while (X < Width && Row[4 * X + 3] != 0)
                    ++X;
                Region.Union(TGPRectF{static_cast<REAL>(Start), static_cast<REAL>(Y),
                                      static_cast<REAL>(X - Start), 1});
            }
        }
    }
    GetRegionOutlinePath(Bitmap, Region, Path);
}
