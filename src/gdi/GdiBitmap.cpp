#include "GdiBitmap.h"

#include "GdiRasterize.h"

#include <algorithm>
#include <cstring>

namespace {

int ValidBitCount(int BitCount)
{
    return BitCount == 32 ? 32 : 24;
}

} // namespace

GdiBitmap::GdiBitmap(int Width, int Height, int BitCount, bool TopDown)
    : FWidth(std::max(Width, 0)), FHeight(std::max(Height, 0)), FBitCount(ValidBitCount(BitCount)), FTopDown(TopDown)
{
    Allocate();
}

void GdiBitmap::Allocate()
{
    if (FWidth > GdiMaxRasterExtent || FHeight > GdiMaxRasterExtent) {
        FWidth = 0;
        FHeight = 0;
    }
    if (FWidth == 0 || FHeight == 0) {
        FStorage = QImage();
        return;
    }
    FStorage = QImage(FWidth, FHeight, FBitCount == 32 ? QImage::Format_ARGB32 : QImage::Format_BGR888);
    if (FStorage.isNull()) {
        FWidth = 0;
        FHeight = 0;
        return;
    }
    FStorage.fill(0);
}

int GdiBitmap::RowSize() const
{
    return ((FWidth * FBitCount + 31) / 32) * 4;
}

uint8_t *GdiBitmap::Bits()
{
    return FStorage.isNull() ? nullptr : FStorage.bits();
}

const uint8_t *GdiBitmap::Bits() const
{
    return FStorage.isNull() ? nullptr : FStorage.constBits();
}

uint8_t *GdiBitmap::ScanLine(int Y)
{
    if (Y < 0 || Y >= FHeight || FStorage.isNull())
        return nullptr;
    return FStorage.scanLine(FTopDown ? Y : FHeight - 1 - Y);
}

const uint8_t *GdiBitmap::ScanLine(int Y) const
{
    if (Y < 0 || Y >= FHeight || FStorage.isNull())
        return nullptr;
    return FStorage.constScanLine(FTopDown ? Y : FHeight - 1 - Y);
}

void GdiBitmap::SetSize(int Width, int Height)
{
    FWidth = std::max(Width, 0);
    FHeight = std::max(Height, 0);
    Allocate();
}

void GdiBitmap::SetBitCount(int BitCount)
{
    const int Count = ValidBitCount(BitCount);
    if (Count == FBitCount)
        return;
    FBitCount = Count;
    Allocate();
}

TColor GdiBitmap::TransparentColor() const
{
    if (FTransparentColor)
        return *FTransparentColor;
    return Pixel(0, FHeight - 1);
}

TColor GdiBitmap::Pixel(int X, int Y) const
{
    const uint8_t *Row = ScanLine(Y);
    if (Row == nullptr || X < 0 || X >= FWidth)
        return 0;
    const uint8_t *P = Row + X * (FBitCount / 8);
    return TColor(P[2]) | TColor(P[1]) << 8 | TColor(P[0]) << 16;
}

void GdiBitmap::SetPixel(int X, int Y, TColor Color)
{
    uint8_t *Row = ScanLine(Y);
    if (Row == nullptr || X < 0 || X >= FWidth)
        return;
    uint8_t *P = Row + X * (FBitCount / 8);
    P[0] = uint8_t(Color >> 16);
    P[1] = uint8_t(Color >> 8);
    P[2] = uint8_t(Color);
}

QImage GdiBitmap::ToImage() const
{
    if (FStorage.isNull())
        return {};
    QImage Image = FStorage.convertToFormat(FBitCount == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    return FTopDown ? Image : Image.mirrored(false, true);
}
