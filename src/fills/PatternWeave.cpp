#include "PatternWeave.h"

#include "Filer.h"
#include "GdiPStuffGeometry.h"
#include "GraphicsStateGuard.h"
#include "HatchFill.h"
#include "PatternKindHelpers.h"

#include <cmath>
#include <numbers>

int32_t ReadWovenHatchStyle(TReader &Reader)
{
    return Reader.ReadOrdinal<int32_t>(SolidHatchStyle + 1);
}

void DrawWovenStripe(TGPGraphics *Graphics, const TGPRectF &Rect, ARGB Color, int32_t HatchStyle, bool Opaque,
                     bool Vertical)
{
    const ARGB c = Opaque ? (Color | 0xFF000000) : Color;
    if (HatchStyle == SolidHatchStyle) {
        TGPSolidBrush brush(c);
        Graphics->FillRectangle(&brush, Rect);
        return;
    }
    if (Vertical)
        HatchFillRect(Graphics, Rect, HatchStyle, c, 0x00FFFFFF, true);
    else
        HatchFillRect(Graphics, Rect, HatchStyle, 0x00FFFFFF, c, true);
}

std::unique_ptr<TGPTextureBrush> MakeWovenBrush(float Width, float Height,
                                                const std::function<void(TMyGraphics &)> &Paint)
{
    if (!AllFinite({Width, Height}) || !(Width > 0) || !(Height > 0))
        return nullptr;
    const double w = std::ceil(Width);
    const double h = std::ceil(Height);
    if (w * h > static_cast<double>(MaxTilePixels))
        return nullptr;
    TGPBitmap tile(static_cast<INT>(w), static_cast<INT>(h), PixelFormat32bppARGB);
    if (tile.GetLastStatus() != Ok)
        return nullptr;
    {
        TMyGraphics graphics(&tile);
        graphics.Clear(0x00FFFFFF);
        graphics.SetSmoothingMode(SmoothingModeAntiAlias);
        Paint(graphics);
    }
    return std::make_unique<TGPTextureBrush>(&tile, WrapModeTile);
}

void FillWovenRect(TMyGraphics *Graphics, const TGPRectF &OutRect, TGPTextureBrush *Brush, float Angle)
{
    if (!Brush || !AllFinite({Angle, OutRect.X, OutRect.Y, OutRect.Width, OutRect.Height}))
        return;
    TGraphicsStateGuard guard(Graphics);
    TGPRectF area = OutRect;
    if (Angle != 0) {
        const TGPPointF center{OutRect.X + OutRect.Width / 2, OutRect.Y + OutRect.Height / 2};
        RotateGpRectFBoundsAt(center, OutRect, area, Angle * std::numbers::pi / 180.0);
        Graphics->RotateDeg(center, -Angle);
    }
    Brush->ResetTransform();
    Brush->TranslateTransform(OutRect.X, OutRect.Y);
    Graphics->FillRectangle(Brush, area);
}
