/*
 * Works on bitmap pixels in place: applies an alpha mask, clears or copies pixels by alpha, and
 * makes a colour range transparent with an optional change to grey. Each routine limits itself to
 * the area its images share, locks that area as 32-bit ARGB through TLockedBits and walks it row
 * by row, four bytes to a pixel. A failed lock leaves the pixels as they were. Masks are applied
 * tile by tile, so that large images are not locked in one piece.
 */
#include "GdiPStuff.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

constexpr UINT ReadWrite = ImageLockModeRead | ImageLockModeWrite;

// Holds a bitmap's pixels locked as 32-bit ARGB and unlocks them on every way out.
class TLockedBits
{
public:
    // A null bitmap or a failed lock leaves FLocked false. Callers have to test Locked before they
    // ask for a row, as FData holds no pixels then.
    TLockedBits(TGPBitmap *Bitmap, const TGPRect &Rect, UINT Mode) : FBitmap(Bitmap)
    {
        FLocked = Bitmap && Bitmap->LockBits(Rect, Mode, PixelFormat32bppARGB, FData) == Ok;
    }
    ~TLockedBits()
    {
        if (FLocked)
            FBitmap->UnlockBits(FData);
    }
    // A copy would unlock the same data a second time.
    TLockedBits(const TLockedBits &) = delete;
    TLockedBits &operator=(const TLockedBits &) = delete;

    bool Locked() const { return FLocked; }
    // Bytes blue, green, red, alpha of the row.
    uint8_t *ScanLineAddress(int32_t Row) const
    {
        // Row counts from the top of the locked rectangle, not of the bitmap. Stride is signed and
        // negative for bottom-up data, so the product is formed as a signed pointer offset.
        return static_cast<uint8_t *>(FData.Scan0) + static_cast<ptrdiff_t>(Row) * FData.Stride;
    }

private:
    TGPBitmap *FBitmap;
    BitmapData FData{};
    bool FLocked = false;
};

struct TOverlap
{
    int32_t Width = 0;
    int32_t Height = 0;
    bool Empty() const { return Width <= 0 || Height <= 0; }
};

// The area both bitmaps cover when laid on each other at the top left corner. It is empty if
// either is null.
TOverlap OverlapOf(TGPBitmap *A, TGPBitmap *B)
{
    if (!A || !B)
        return {};
    return {static_cast<int32_t>(std::min(A->GetWidth(), B->GetWidth())),
            static_cast<int32_t>(std::min(A->GetHeight(), B->GetHeight()))};
}

void ApplyAlphaMaskTile(TGPBitmap *Mask, TGPBitmap *Target, const TPixelTile &Tile)
{
    const TGPRect rect = GpRect(Tile.X, Tile.Y, Tile.Width, Tile.Height);
    TLockedBits mask(Mask, rect, ImageLockModeRead);
    TLockedBits target(Target, rect, ReadWrite);
    if (!mask.Locked() || !target.Locked())
        return;
    for (int32_t y = 0; y < Tile.Height; ++y) {
        const uint8_t *m = mask.ScanLineAddress(y);
        uint8_t *t = target.ScanLineAddress(y);
        // The mask's red byte is the limit for the target's alpha. Taking the smaller value means
        // a mask can lower alpha but not raise it: alpha 200 under red 120 becomes 120, alpha 50
        // stays 50.
        for (int32_t x = 0; x < Tile.Width; ++x, m += 4, t += 4)
            t[3] = std::min(t[3], m[2]);
    }
}

// Each share is rounded to a whole number by itself, before the caller adds them up.
uint8_t RoundedShare(double Share, uint8_t Value)
{
    return static_cast<uint8_t>(std::nearbyint(Share * Value));
}

} // namespace

// Splits an area into tiles that cover it once, row by row from the top left. An area within
// AlphaMaskTileBytes is one tile, and an empty area gives none.
std::vector<TPixelTile> AlphaMaskTiles(int32_t Width, int32_t Height)
{
    std::vector<TPixelTile> tiles;
    if (Width <= 0 || Height <= 0)
        return tiles;
    // Widened before multiplying, as the byte count of a large image does not fit in 32 bits.
    const int64_t bytes = static_cast<int64_t>(Width) * Height * 4;
    if (bytes <= AlphaMaskTileBytes) {
        tiles.push_back({0, 0, Width, Height});
        return tiles;
    }
    // Both sides shrink by the same factor. A 1000 x 1000 image of twice the limit has f = 0.5 and
    // gives four tiles of 500 x 500, each a quarter of the image and so half the limit. Rounding
    // up keeps a tile side at 1 or more, so the loops advance.
    const double f = static_cast<double>(AlphaMaskTileBytes) / static_cast<double>(bytes);
    const int32_t tileWidth = static_cast<int32_t>(std::ceil(Width * f));
    int32_t th = static_cast<int32_t>(std::ceil(Height * f));
    for (int32_t y = 0; y < Height;) {
        int32_t tw = tileWidth;
        for (int32_t x = 0; x < Width;) {
            tiles.push_back({x, y, tw, th});
            x += tw;
            // The last tile of a row is cut to what is left, and the last row likewise below.
            // Locking past the bitmap's edge would fail.
            if (x + tw > Width)
                tw = Width - x;
        }
        y += th;
        if (y + th > Height)
            th = Height - y;
    }
    return tiles;
}

void ApplyAlphaMask(TGPBitmap *Mask, TGPBitmap *Target)
{
    const TOverlap area = OverlapOf(Mask, Target);
    if (area.Empty())
        return;
    for (const TPixelTile &tile : AlphaMaskTiles(area.Width, area.Height))
        ApplyAlphaMaskTile(Mask, Target, tile);
}

// Sets alpha to 0 where Rendering is fully opaque; pixels with Rendering alpha 254 or less stay as
// they are. Renderings that are not 32 bits deep are ignored, because the rows are read as QRgb.
void ClearAlphaWhereOpaque(const QImage &Rendering, TGPBitmap *Bitmap)
{
    if (!Bitmap || Rendering.depth() != 32)
        return;
    const int32_t w = std::min(Rendering.width(), static_cast<int32_t>(Bitmap->GetWidth()));
    const int32_t h = std::min(Rendering.height(), static_cast<int32_t>(Bitmap->GetHeight()));
    if (w <= 0 || h <= 0)
        return;
    TLockedBits target(Bitmap, GpRect(0, 0, w, h), ReadWrite);
    if (!target.Locked())
        return;
    for (int32_t y = 0; y < h; ++y) {
        const QRgb *r = reinterpret_cast<const QRgb *>(Rendering.constScanLine(y));
        uint8_t *t = target.ScanLineAddress(y);
        for (int32_t x = 0; x < w; ++x, t += 4) {
            if (qAlpha(r[x]) == 255)
                t[3] = 0;
        }
    }
}

void CopyColorsWhereOpaque(TGPBitmap *Source, TGPBitmap *Target)
{
    const TOverlap area = OverlapOf(Source, Target);
    if (area.Empty())
        return;
    const TGPRect rect = GpRect(0, 0, area.Width, area.Height);
    TLockedBits source(Source, rect, ImageLockModeRead);
    TLockedBits target(Target, rect, ReadWrite);
    if (!source.Locked() || !target.Locked())
        return;
    for (int32_t y = 0; y < area.Height; ++y) {
        const uint8_t *s = source.ScanLineAddress(y);
        uint8_t *t = target.ScanLineAddress(y);
        for (int32_t x = 0; x < area.Width; ++x, s += 4, t += 4) {
            // A target alpha above 0 is enough for the copy. Blue, green and red are taken over
            // and the target keeps its own alpha.
            if (t[3] != 0)
                std::copy(s, s + 3, t);
        }
    }
}

bool SetTransparentColorRange(TGPBitmap *Bitmap, ARGB Low, ARGB High)
{
    return SetTransparentColorRangeGray(Bitmap, Low, High, false);
}

// Low and High are inclusive limits for red, green and blue separately, and their alpha is not
// looked at. If Low is above High in one channel, no pixel matches. Returns false when the bitmap
// is null or can't be locked.
bool SetTransparentColorRangeGray(TGPBitmap *Bitmap, ARGB Low, ARGB High, bool Gray)
{
    if (!Bitmap)
        return false;
    const int32_t w = static_cast<int32_t>(Bitmap->GetWidth());
    const int32_t h = static_cast<int32_t>(Bitmap->GetHeight());
    TLockedBits pixels(Bitmap, GpRect(0, 0, w, h), ReadWrite);
    if (!pixels.Locked())
        return false;
    const auto inRange = [](uint8_t v, uint8_t lo, uint8_t hi) { return v >= lo && v <= hi; };
    for (int32_t y = 0; y < h; ++y) {
        uint8_t *p = pixels.ScanLineAddress(y);
        for (int32_t x = 0; x < w; ++x, p += 4) {
            const uint8_t b = p[0], g = p[1], r = p[2];
            if (inRange(r, GpColorRed(Low), GpColorRed(High)) && inRange(g, GpColorGreen(Low), GpColorGreen(High)) &&
                inRange(b, GpColorBlue(Low), GpColorBlue(High))) {
                p[3] = 0;
            } else if (Gray) {
                // The weights add up to 1.03, so bright pixels pass 255: white gives 84 + 150 + 28
                // = 262. The sum is kept as int and capped, as a byte would wrap round to 6.
                const int sum = RoundedShare(0.33, r) + RoundedShare(0.59, g) + RoundedShare(0.11, b);
                const uint8_t grey = static_cast<uint8_t>(std::min(255, sum));
                p[0] = p[1] = p[2] = grey;
            }
        }
    }
    return true;
}
