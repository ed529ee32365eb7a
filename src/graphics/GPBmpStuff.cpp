#include "GPBmpStuff.h"

#include "Colors.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>

namespace {

ColorMatrix Identity()
{
    ColorMatrix m{};
    for (int i = 0; i < 5; ++i)
        m.m[i][i] = 1.0f;
    return m;
}

ColorMatrix InitialContrast()
{
    ColorMatrix m = Identity();
    m.m[4][0] = m.m[4][1] = m.m[4][2] = 0.001f;
    return m;
}

ColorMatrix InitialGray()
{
    ColorMatrix m{};
    for (int c = 0; c < 3; ++c) {
        m.m[0][c] = 0.3f;
        m.m[1][c] = 0.59f;
        m.m[2][c] = 0.11f;
    }
    m.m[3][3] = m.m[4][4] = 1.0f;
    return m;
}

ColorMatrix Multiply(const ColorMatrix &a, const ColorMatrix &b)
{
    ColorMatrix r{};
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            float sum = 0;
            for (int k = 0; k < 5; ++k)
                sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

std::mt19937 &Generator()
{
    thread_local std::mt19937 generator(
        static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

// 0 .. n - 1; 0 for n below 1.
int32_t Random(int32_t n)
{
    if (n <= 0)
        return 0;
    return std::uniform_int_distribution<int32_t>(0, n - 1)(Generator());
}

uint8_t Clamp(int64_t v)
{
    return static_cast<uint8_t>(std::clamp<int64_t>(v, 0, 255));
}

uint8_t Gray(const uint8_t *p)
{
    return Clamp(RoundHalfEven(0.3 * p[2] + 0.59 * p[1] + 0.11 * p[0]));
}

// The whole bitmap locked for reading and writing; the pixels go back when it ends.
class TLockedPixels
{
public:
    explicit TLockedPixels(TGPBitmap &Bitmap) : FBitmap(Bitmap)
    {
        const TGPRect rect{0, 0, static_cast<INT>(Bitmap.GetWidth()), static_cast<INT>(Bitmap.GetHeight())};
        if (rect.Width <= 0 || rect.Height <= 0)
            return;
        FLocked = Bitmap.LockBits(rect, ImageLockModeRead | ImageLockModeWrite, PixelFormat32bppARGB, FData) == Ok;
    }
    ~TLockedPixels()
    {
        if (FLocked)
            FBitmap.UnlockBits(FData);
    }
    TLockedPixels(const TLockedPixels &) = delete;
    TLockedPixels &operator=(const TLockedPixels &) = delete;

    bool Locked() const { return FLocked; }
    int32_t Width() const { return static_cast<int32_t>(FData.Width); }
    int32_t Height() const { return static_cast<int32_t>(FData.Height); }
    // Four bytes per pixel: blue, green, red, alpha.
    uint8_t *Pixel(int32_t x, int32_t y) const
    {
        return static_cast<uint8_t *>(FData.Scan0) + static_cast<ptrdiff_t>(y) * FData.Stride + 4 * x;
    }

private:
    TGPBitmap &FBitmap;
    BitmapData FData{};
    bool FLocked = false;
};

template <typename F>
void ForEachPixel(TGPBitmap &Bitmap, F &&f)
{
    TLockedPixels pixels(Bitmap);
    if (!pixels.Locked())
        return;
    for (int32_t y = 0; y < pixels.Height(); ++y)
        for (int32_t x = 0; x < pixels.Width(); ++x)
            f(pixels.Pixel(x, y));
}

void CopyColor(const uint8_t *from, uint8_t *to)
{
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}

// Rows from the bottom up, so each row lands below itself before it is read.
template <typename Next>
void Ripple(TGPBitmap &Bitmap, int32_t Amplitude, Next &&next)
{
    TLockedPixels pixels(Bitmap);
    if (!pixels.Locked())
        return;
    const int32_t a = std::min(Amplitude, pixels.Height() / 2);
    if (a <= 0)
        return;
    for (int32_t y = pixels.Height() - a - 1; y >= 0; --y) {
        int32_t r = 0;
        int32_t step = 1;
        for (int32_t x = 0; x < pixels.Width(); ++x) {
            CopyColor(pixels.Pixel(x, y), pixels.Pixel(x, y + r));
            r = next(r, step, a);
        }
    }
}

} // namespace

TGPColorMatrix::TGPColorMatrix()
    : FMatrix(Identity()), FGrayMatrix(InitialGray()), FColorMatrix(Identity()),
      FContrastMatrix(InitialContrast()), FBrightnessMatrix(Identity()), FSaturationMatrix(Identity())
{
}

void TGPColorMatrix::Update()
{
    FMatrix = FUseGray ? FGrayMatrix : FColorMatrix;
    if (FUseContrast)
        FMatrix = Multiply(FContrastMatrix, FMatrix);
    if (FUseBrightness)
        FMatrix = Multiply(FBrightnessMatrix, FMatrix);
    if (FUseSaturation)
        FMatrix = Multiply(FSaturationMatrix, FMatrix);
}

void TGPColorMatrix::GrayScale(bool Value)
{
    FUseGray = Value;
    Update();
}

void TGPColorMatrix::Brightness(float Value)
{
    FUseBrightness = Value != 0;
    for (int c = 0; c < 3; ++c)
        FBrightnessMatrix.m[4][c] = Value;
    Update();
}

void TGPColorMatrix::Contrast(float Value)
{
    FUseContrast = Value != 1;
    for (int c = 0; c < 3; ++c)
        FContrastMatrix.m[c][c] = Value;
    Update();
}

void TGPColorMatrix::Saturation(float Value)
{
    FUseSaturation = Value != 1;
    const float a = 1 - Value;
    const float shares[3] = {0.3086f * a, 0.6094f * a, 0.082f * a};
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 3; ++c)
            FSaturationMatrix.m[row][c] = shares[row] + (row == c ? Value : 0.0f);
    Update();
}

void TGPColorMatrix::Coloring(int32_t Hue, uint8_t Saturation, uint8_t Value)
{
    if (FUseColor)
        FColorMatrix = Identity();
    FUseColor = true;
    float r = 0, g = 0, b = 0;
    HSVToRGB(Hue, Saturation, Value, r, g, b);
    FColorMatrix.m[0][0] = r;
    FColorMatrix.m[1][1] = g;
    FColorMatrix.m[2][2] = b;
    Update();
}

void TGPColorMatrix::SetColors(float Red, float Green, float Blue)
{
    if (FUseColor)
        FColorMatrix = Identity();
    if (Red != 0 || Green != 0 || Blue != 0) {
        FUseColor = true;
        FColorMatrix.m[4][0] = Red;
        FColorMatrix.m[4][1] = Green;
        FColorMatrix.m[4][2] = Blue;
    }
    Update();
}

void TGPColorMatrix::SetColor(ARGB Color)
{
    SetColors(((Color >> 16) & 0xFF) / 255.0f, ((Color >> 8) & 0xFF) / 255.0f, (Color & 0xFF) / 255.0f);
}

void TGPColorMatrix::SetColorRed(float Value)
{
    FUseColor = true;
    FColorMatrix.m[4][0] = Value;
    Update();
}

void TGPColorMatrix::SetColorGreen(float Value)
{
    FUseColor = true;
    FColorMatrix.m[4][1] = Value;
    Update();
}

void TGPColorMatrix::SetColorBlue(float Value)
{
    FUseColor = true;
    FColorMatrix.m[4][2] = Value;
    Update();
}

void TGPColorMatrix::Reset()
{
    FMatrix = Identity();
    if (FUseColor)
        FColorMatrix = Identity();
    if (FUseContrast)
        FContrastMatrix = InitialContrast();
    if (FUseBrightness)
        FBrightnessMatrix = Identity();
    if (FUseSaturation)
        FSaturationMatrix = Identity();
    FUseGray = FUseColor = FUseContrast = FUseBrightness = FUseSaturation = false;
}

Status TGPColorMatrix::SetColorMatrix(TGPImageAttributes &ImageAttributes) const
{
    return ImageAttributes.SetColorMatrix(FMatrix);
}

std::unique_ptr<TGPBitmap> TGPColorMatrix::CreateBitmap(TGPBitmap &Bitmap, PixelFormat Format) const
{
    const TGPRect whole{0, 0, static_cast<INT>(Bitmap.GetWidth()), static_cast<INT>(Bitmap.GetHeight())};
    return CreateBitmap(Bitmap, whole, Format);
}

std::unique_ptr<TGPBitmap> TGPColorMatrix::CreateBitmap(TGPBitmap &Bitmap, const TGPRect &SrcRect,
                                                        PixelFormat Format) const
{
    if (SrcRect.Width <= 0 || SrcRect.Height <= 0)
        return nullptr;
    auto result = std::make_unique<TGPBitmap>(SrcRect.Width, SrcRect.Height, Format);
    TGPGraphics surface(result.get());
    TGPImageAttributes attributes;
    SetColorMatrix(attributes);
    surface.DrawImage(&Bitmap, TGPRect{0, 0, SrcRect.Width, SrcRect.Height}, SrcRect.X, SrcRect.Y, SrcRect.Width,
                      SrcRect.Height, UnitPixel, &attributes);
    return result;
}

std::unique_ptr<TGPBitmap> TGPColorMatrix::CreateBitmap(TGPBitmap &Bitmap, int32_t DestWidth, int32_t DestHeight,
                                                        PixelFormat Format) const
{
    const INT width = static_cast<INT>(Bitmap.GetWidth());
    const INT height = static_cast<INT>(Bitmap.GetHeight());
    if (DestWidth <= 0 || DestHeight <= 0 || width <= 0 || height <= 0)
        return nullptr;
    auto result = std::make_unique<TGPBitmap>(DestWidth, DestHeight, Format);
    TGPGraphics surface(result.get());
    TGPImageAttributes attributes;
    SetColorMatrix(attributes);
    // One pixel more on uneven scales, so the right and bottom edges are not left half covered.
    const INT extra = DestWidth % width != 0 ? 1 : 0;
    surface.DrawImage(&Bitmap, TGPRect{0, 0, DestWidth + extra, DestHeight + extra}, 0, 0, width, height,
                      UnitPixel, &attributes);
    return result;
}

void TGPColorMatrix::Dump(QStringList &Strings) const
{
    Strings.clear();
    for (const auto &row : FMatrix.m)
        Strings.append(QString::asprintf("%.03f   %.03f   %.03f   %.03f   %.03f", row[0], row[1], row[2], row[3],
                                         row[4]));
}

void AdjustBitmapContrast(TGPBitmap &Bitmap, int32_t Amount)
{
    uint8_t table[256];
    for (int32_t v = 0; v < 256; ++v) {
        const int64_t c = (static_cast<int64_t>(std::abs(128 - v)) * Amount) / 256;
        table[v] = Clamp(v <= 126 ? v - c : v + c);
    }
    ForEachPixel(Bitmap, [&](uint8_t *p) {
        for (int i = 0; i < 3; ++i)
            p[i] = table[p[i]];
    });
}

void MakeBitmapGray(TGPBitmap &Bitmap, uint8_t MaxAlpha)
{
    ForEachPixel(Bitmap, [&](uint8_t *p) {
        p[0] = p[1] = p[2] = Gray(p);
        p[3] = std::min(p[3], MaxAlpha);
    });
}

void LimitBitmapAlpha(TGPBitmap &Bitmap, uint8_t MaxAlpha)
{
    ForEachPixel(Bitmap, [&](uint8_t *p) { p[3] = std::min(p[3], MaxAlpha); });
}

void ClearBitmapToColor(TGPBitmap &Bitmap, ARGB Color)
{
    ForEachPixel(Bitmap, [&](uint8_t *p) {
        p[0] = static_cast<uint8_t>(Color);
        p[1] = static_cast<uint8_t>(Color >> 8);
        p[2] = static_cast<uint8_t>(Color >> 16);
        p[3] = 0;
    });
}

void SepiaBitmap(TGPBitmap &Bitmap, int32_t Depth, bool Mono)
{
    ForEachPixel(Bitmap, [&](uint8_t *p) {
        int64_t r = p[2];
        int64_t g = p[1];
        if (Mono) {
            const uint8_t grey = Gray(p);
            p[0] = grey;
            r = g = grey;
        }
        p[2] = Clamp(std::min<int64_t>(r + 2 * static_cast<int64_t>(Depth), 255));
        p[1] = Clamp(std::min<int64_t>(g + Depth, 255));
    });
}

void ColorNoiseBitmap(TGPBitmap &Bitmap, int32_t Range)
{
    if (Range <= 0)
        return;
    ForEachPixel(Bitmap, [&](uint8_t *p) {
        for (int i = 2; i >= 0; --i)
            p[i] = Clamp(p[i] + Random(Range) - Range / 2);
    });
}

void MonoNoiseBitmap(TGPBitmap &Bitmap, int32_t Range)
{
    if (Range <= 0)
        return;
    ForEachPixel(Bitmap, [&](uint8_t *p) {
        const int32_t n = Random(Range) - Range / 2;
        for (int i = 0; i < 3; ++i)
            p[i] = Clamp(p[i] + n);
    });
}

void EmbossBitmap(TGPBitmap &Bitmap)
{
    TLockedPixels pixels(Bitmap);
    if (!pixels.Locked())
        return;
    for (int32_t y = 0; y <= pixels.Height() - 2; ++y)
        for (int32_t x = 0; x <= pixels.Width() - 4; ++x) {
            uint8_t *p = pixels.Pixel(x, y);
            const uint8_t *q = pixels.Pixel(x + 3, y + 1);
            for (int i = 0; i < 3; ++i)
                p[i] = static_cast<uint8_t>(((255 - q[i]) + p[i]) / 2);
        }
}

void SplitBlurBitmap(TGPBitmap &Bitmap, int32_t Distance)
{
    if (Distance <= 0)
        return;
    TLockedPixels pixels(Bitmap);
    if (!pixels.Locked())
        return;
    const int32_t d = Distance;
    const int32_t h = pixels.Height();
    for (int32_t y = 0; y < h; ++y) {
        const int32_t upper = y - d < 0 ? y : y - d;
        const int32_t lower = y >= h - d ? y : y + d;
        for (int32_t x = 0; x < pixels.Width() - d; ++x) {
            const int32_t left = x - d < 0 ? x : x - d;
            const uint8_t *ul = pixels.Pixel(left, upper);
            const uint8_t *ll = pixels.Pixel(left, lower);
            const uint8_t *ur = pixels.Pixel(x + d, upper);
            const uint8_t *lr = pixels.Pixel(x + d, lower);
            uint8_t *p = pixels.Pixel(x, y);
            for (int i = 0; i < 4; ++i)
                p[i] = static_cast<uint8_t>((ul[i] + ll[i] + ur[i] + lr[i]) / 4);
        }
    }
}

void BlurBitmap(TGPBitmap &Bitmap, int32_t Count)
{
    for (int32_t i = 0; i <= Count; ++i)
        SplitBlurBitmap(Bitmap, 3);
}

void MosaicBitmap(TGPBitmap &Bitmap, int32_t Size)
{
    // Blocks of one pixel (or none) change nothing.
    if (Size <= 1)
        return;
    TLockedPixels pixels(Bitmap);
    if (!pixels.Locked())
        return;
    for (int32_t y = 0; y < pixels.Height(); ++y) {
        const int32_t top = y - y % Size;
        for (int32_t x = 0; x < pixels.Width(); ++x)
            CopyColor(pixels.Pixel(x - x % Size, top), pixels.Pixel(x, y));
    }
}

void TriangleBitmap(TGPBitmap &Bitmap, int32_t Size)
{
    TLockedPixels pixels(Bitmap);
    if (!pixels.Locked())
        return;
    const int32_t s = 2 * (std::max(Size, 5) / 2) + 1;
    const int32_t h = s / 2;
    for (int32_t y = 0; y < pixels.Height(); ++y) {
        int32_t d = y % (s - 1);
        if (d > h)
            d = 2 * h - d;
        if (d == 0)
            d = s;
        const int32_t e = h + std::abs(h - y % s);
        uint8_t held[4];
        std::copy_n(pixels.Pixel(0, y), 4, held);
        for (int32_t x = 0; x < pixels.Width(); ++x) {
            uint8_t *p = pixels.Pixel(x, y);
            if (x % d == 0 || x % e == 1)
                std::copy_n(p, 4, held);
            std::copy_n(held, 4, p);
        }
    }
}

void TriangleRippleBitmap(TGPBitmap &Bitmap, int32_t Amplitude)
{
    Ripple(Bitmap, Amplitude, [](int32_t r, int32_t &step, int32_t a) {
        if (r + step > a || r + step < 0)
            step = -step;
        return r + step;
    });
}

void SawToothRippleBitmap(TGPBitmap &Bitmap, int32_t Amplitude)
{
    Ripple(Bitmap, Amplitude, [](int32_t r, int32_t &, int32_t a) { return r >= a ? 0 : r + 1; });
}

void RandomRippleBitmap(TGPBitmap &Bitmap, int32_t Amplitude)
{
    Ripple(Bitmap, Amplitude, [](int32_t, int32_t &, int32_t a) { return Random(a); });
}

void PosterizeBitmap(TGPBitmap &Bitmap, int32_t Level)
{
    if (Level <= 1)
        return;
    ForEachPixel(Bitmap, [&](uint8_t *p) {
        for (int i = 0; i < 3; ++i)
            p[i] = Clamp(std::min<int64_t>(static_cast<int64_t>(Level) * RoundHalfEven(p[i] / double(Level)), 255));
    });
}

void SolarizeBitmap(TGPBitmap &Bitmap, int32_t Threshold)
{
    ForEachPixel(Bitmap, [&](uint8_t *p) {
        if ((p[0] + p[1] + p[2]) / 3 > Threshold)
            for (int i = 0; i < 3; ++i)
                p[i] = static_cast<uint8_t>(255 - p[i]);
    });
}

void SeedBitmapFilters(uint32_t Seed)
{
    Generator().seed(Seed);
}
