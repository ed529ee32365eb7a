#include "HatchFill.h"

#include "Exceptions.h"
#include "Filer.h"

#include <QPainter>

namespace {

// The tile of a texture hatch, in pixels.
constexpr INT HatchTileSize = 8;

// Transparent white: the colour the pattern fills pass for "left out".
constexpr ARGB LeftOutColor = 0x00FFFFFF;

int32_t CheckedStyle(int32_t Style)
{
    if (!IsValidHatchStyle(Style))
        throw EReadError(SInvalidPropertyValue());
    return Style;
}

std::unique_ptr<TGPBrush> MakeTextureHatch(int32_t Style, ARGB ForeColor, ARGB BackColor, bool Rotate90)
{
    TGPBitmap tile(HatchTileSize, HatchTileSize, PixelFormat32bppARGB);
    {
        TGPGraphics graphics(&tile);
        TGPHatchBrush hatch(static_cast<HatchStyle>(Style), ForeColor, BackColor);
        graphics.FillRectangle(&hatch, 0, 0, HatchTileSize, HatchTileSize);
    }
    auto texture = std::make_unique<TGPTextureBrush>(&tile, WrapModeTile);
    if (Rotate90)
        texture->RotateTransform(90, MatrixOrderPrepend);
    return texture;
}

// For style 53 the caller has chosen the colour.
std::unique_ptr<TGPBrush> MakeHatchBrush(int32_t Style, ARGB ForeColor, ARGB BackColor, bool UseTexture,
                                         bool Rotate90)
{
    if (Style == HatchStyleSolidFill)
        return std::make_unique<TGPSolidBrush>(ForeColor);
    if (!UseTexture)
        return std::make_unique<TGPHatchBrush>(static_cast<HatchStyle>(Style), ForeColor, BackColor);
    return MakeTextureHatch(Style, ForeColor, BackColor, Rotate90);
}

ARGB ReadAlphaColor(TReader &Reader)
{
    const auto color = static_cast<TColor>(Reader.ReadInteger());
    const auto alpha = static_cast<uint8_t>(Reader.ReadInteger());
    return GpColorFromAlphaTColor(alpha, color);
}

} // namespace

bool IsValidHatchStyle(int32_t Style)
{
    return Style >= HatchStyleMin && Style <= HatchStyleSolidFill;
}

TGPHatchInfo::TGPHatchInfo(int32_t Style, ARGB ForeColor, ARGB BackColor)
    : FHatchStyle(Style), FForeColor(ForeColor), FBackColor(BackColor)
{
}

bool TGPHatchInfo::IsSolidFill() const
{
    return GpColorAlpha(FForeColor) == 255 && GpColorAlpha(FBackColor) == 255;
}

void TGPHatchInfo::ReadV10(TReader &Reader)
{
    const int32_t style = CheckedStyle(Reader.ReadInteger());
    const ARGB fore = ReadAlphaColor(Reader);
    const ARGB back = ReadAlphaColor(Reader);
    *this = TGPHatchInfo(style, fore, back);
}

void TGPHatchInfo::ReadV13(TReader &Reader)
{
    const int32_t style = CheckedStyle(Reader.ReadInteger());
    const auto fore = static_cast<ARGB>(Reader.ReadInt64());
    const auto back = static_cast<ARGB>(Reader.ReadInt64());
    *this = TGPHatchInfo(style, fore, back);
}

void TGPHatchInfo::Write(TWriter &Writer) const
{
    Writer.WriteInteger(static_cast<int32_t>(static_cast<int8_t>(FHatchStyle & 0xFF)));
    Writer.WriteInteger(FForeColor);
    Writer.WriteInteger(FBackColor);
}

void ReadHatchInfo(TReader &Reader, THatchInfo &HatchInfo)
{
    THatchInfo info;
    info.hiHatchStyle = CheckedStyle(Reader.ReadInteger());
    info.hiForeColor = static_cast<TColor>(Reader.ReadInteger());
    info.hiForeAlpha = static_cast<uint8_t>(Reader.ReadInteger());
    info.hiBackColor = static_cast<TColor>(Reader.ReadInteger());
    info.hiBackAlpha = static_cast<uint8_t>(Reader.ReadInteger());
    HatchInfo = info;
}

void HatchFillPath(TGPGraphics *Graphics, const TGPGraphicsPath *Path, const TGPHatchInfo &HatchInfo,
                   bool UseTexture, bool Rotate90)
{
    const auto brush = MakeHatchBrush(HatchInfo.HatchStyle(), HatchInfo.ForeColor(), HatchInfo.BackColor(),
                                      UseTexture, Rotate90);
    Graphics->FillPath(brush.get(), Path);
}

void HatchFillRect(TGPGraphics *Graphics, const TGPRectF &Rect, const TGPHatchInfo &HatchInfo,
                   bool UseTexture, bool Rotate90)
{
    HatchFillRect(Graphics, Rect, HatchInfo.HatchStyle(), HatchInfo.ForeColor(), HatchInfo.BackColor(),
                  UseTexture, Rotate90);
}

void HatchFillRect(TGPGraphics *Graphics, const TGPRectF &Rect, int32_t Style, ARGB ForeColor, ARGB BackColor,
                   bool UseTexture, bool Rotate90)
{
    if (Style == HatchStyleSolidFill && ForeColor == LeftOutColor)
        ForeColor = BackColor;
    const auto brush = MakeHatchBrush(Style, ForeColor, BackColor, UseTexture, Rotate90);
    Graphics->FillRectangle(brush.get(), Rect);
}

void HatchFillCanvasRect(QPainter &Canvas, const TRect &Rect, int32_t Style, ARGB ForeColor, ARGB BackColor)
{
    TGPGraphics graphics(Canvas.device(), &Canvas);
    graphics.SetPageUnit(UnitPixel);
    HatchFillRect(&graphics, GpRectFFromTRect(Rect), Style, ForeColor, BackColor, false, false);
}
