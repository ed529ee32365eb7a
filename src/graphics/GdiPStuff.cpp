#include "GdiPStuff.h"

#include "GdiPStuffGeometry.h"

#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QScreen>

#include <cmath>
#include <numbers>

namespace {

constexpr ARGB OpaqueWhite = 0xFFFFFFFF;
constexpr ARGB NearWhite = 0xFFF0F0F0;

float FaktorForDpi(double dpi)
{
    return static_cast<float>(25.4 / (dpi > 0 ? dpi : 96.0));
}

TGPRectF FittedRect(TGPImage *Image, const TGPRectF &Out)
{
    const TGPRectF item = GpRectF(0, 0, static_cast<REAL>(Image->GetWidth()), static_cast<REAL>(Image->GetHeight()));
    return FitGpRectFProportional(item, Out);
}

} // namespace

int32_t ScreenPixelsPerInch()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            return static_cast<int32_t>(std::lround(screen->logicalDotsPerInchX()));
    }
    return 96;
}

int32_t GpStyleFromFontStyles(TFontStyles Styles)
{
    return (Styles.Contains(fsBold) ? 1 : 0) | (Styles.Contains(fsItalic) ? 2 : 0);
}

TFontStyles FontStylesOf(const TFont &Font)
{
    TFontStyles styles;
    if (Font.bold())
        styles.Include(fsBold);
    if (Font.italic())
        styles.Include(fsItalic);
    if (Font.underline())
        styles.Include(fsUnderline);
    if (Font.strikeOut())
        styles.Include(fsStrikeOut);
    return styles;
}

TMyGraphics::TMyGraphics(QPaintDevice *Canvas, bool DoClear, bool InPixel, QPainter *Painter)
    : TGPGraphics(Canvas, Painter), FFaktor(FaktorForDpi(ScreenPixelsPerInch()))
{
    if (InPixel) {
        SetPageUnit(UnitPixel);
    } else {
        SetPageUnit(UnitMillimeter);
        SetPageScale(FFaktor);
    }
    Prepare(DoClear);
}

TMyGraphics::TMyGraphics(QPagedPaintDevice *Printer, bool DoClear, QPainter *Painter)
    : TGPGraphics(Printer, Painter), FFaktor(FaktorForDpi(Printer ? Printer->logicalDpiX() : 0))
{
    SetPageUnit(UnitMillimeter);
    SetPageScale(FFaktor);
    Prepare(DoClear);
}

TMyGraphics::TMyGraphics(TGPImage *image)
    : TGPGraphics(image), FFaktor(FaktorForDpi(ScreenPixelsPerInch()))
{
    SetPageUnit(UnitPixel);
}

void TMyGraphics::Prepare(bool DoClear)
{
    SetTextRenderingHint(TextRenderingHintAntiAlias);
    SetSmoothingMode(SmoothingModeAntiAlias);
    if (DoClear)
        Clear(OpaqueWhite);
}

Status TMyGraphics::DrawImage(TGPBitmap *Bitmap, const TGPRect &DestRect, bool GrayScale)
{
    if (!Bitmap)
        return SetStatus(InvalidParameter);
    if (!GrayScale)
        return TGPGraphics::DrawImage(Bitmap, DestRect);
    return TGPGraphics::DrawImage(Bitmap, DestRect, 0, 0, static_cast<INT>(Bitmap->GetWidth()),
                                  static_cast<INT>(Bitmap->GetHeight()), UnitPixel, GPGrayAttributes());
}

Status TMyGraphics::DrawImage(TGPBitmap *Bitmap, const TGPRectF &DestRect, bool Transparent, bool GrayScale,
                              bool WMS)
{
    if (!Bitmap)
        return SetStatus(InvalidParameter);
    const TGPRectF whole = GpRectF(0, 0, static_cast<REAL>(Bitmap->GetWidth()),
                                   static_cast<REAL>(Bitmap->GetHeight()));
    if (WMS) {
        if (Transparent)
            SetTransparentColorRangeGray(Bitmap, NearWhite, OpaqueWhite, false);
        return TGPGraphics::DrawImage(Bitmap, DestRect, whole.X, whole.Y, whole.Width, whole.Height, UnitPixel,
                                      GrayScale ? GPGrayAttributes() : nullptr);
    }
    std::unique_ptr<TGPImageAttributes> attributes;
    if (Transparent || GrayScale)
        attributes = std::make_unique<TGPImageAttributes>();
    if (Transparent)
        attributes->SetColorKey(NearWhite, OpaqueWhite, ColorAdjustTypeBitmap);
    if (GrayScale)
        attributes->SetColorMatrix(GrayColorMatrix, ColorMatrixFlagsSkipGrays, ColorAdjustTypeBitmap);
    return TGPGraphics::DrawImage(Bitmap, DestRect, whole.X, whole.Y, whole.Width, whole.Height, UnitPixel,
                                  attributes.get());
}

Status TMyGraphics::DrawImage(TGPBitmap *Bitmap, const TGPRectF &DestRect, const TGPRectF &SrcRect,
                              Unit SrcUnit, bool Transparent, bool GrayScale, bool WMS)
{
    if (!Bitmap)
        return SetStatus(InvalidParameter);
    if (WMS && GdiplusMajorVersion < 6) {
        if (Transparent)
            SetTransparentColorRangeGray(Bitmap, NearWhite, OpaqueWhite, false);
        return TGPGraphics::DrawImage(Bitmap, DestRect, SrcRect.X, SrcRect.Y, SrcRect.Width, SrcRect.Height,
                                      SrcUnit, GrayScale ? GPGrayAttributes() : nullptr);
    }
    std::unique_ptr<TGPImageAttributes> attributes;
    if (Transparent || GrayScale)
        attributes = std::make_unique<TGPImageAttributes>();
    if (Transparent)
        attributes->SetColorKey(NearWhite, OpaqueWhite, ColorAdjustTypeDefault);
    if (GrayScale)
        attributes->SetColorMatrix(GrayColorMatrix, ColorMatrixFlagsDefault, ColorAdjustTypeDefault);
    return TGPGraphics::DrawImage(Bitmap, DestRect, SrcRect.X, SrcRect.Y, SrcRect.Width, SrcRect.Height, SrcUnit,
                                  attributes.get());
}

Status TMyGraphics::DrawScaledImage(TGPImage *Image, const TGPRect &OutRect)
{
    if (!Image)
        return SetStatus(InvalidParameter);
    const TGPRect item = GpRect(0, 0, static_cast<INT>(Image->GetWidth()), static_cast<INT>(Image->GetHeight()));
    return TGPGraphics::DrawImage(Image, FitGpRectProportional(item, OutRect));
}

Status TMyGraphics::DrawScaledImage(TGPImage *Image, const TGPRectF &OutRect)
{
    if (!Image)
        return SetStatus(InvalidParameter);
    return TGPGraphics::DrawImage(Image, FittedRect(Image, OutRect));
}

TGPRectF TMyGraphics::PaintImage(TGPImage *Image, const TGPRectF &OutRect)
{
    if (!Image) {
        SetStatus(InvalidParameter);
        return OutRect;
    }
    const TGPRectF fitted = FittedRect(Image, OutRect);
    TGPGraphics::DrawImage(Image, fitted);
    return fitted;
}

TGPRectF TMyGraphics::PaintImage(TGPImage *Image, const IRectF &OutRect)
{
    return PaintImage(Image, OutRect->GetRectF());
}

Status TMyGraphics::FillPath(const TGPBrush *brush, const TGPGraphicsPath *path, const TGPPointF &Pos)
{
    TGPGraphicsPath moved(path);
    TGPMatrix shift(1, 0, 0, 1, Pos.X, Pos.Y);
    moved.Transform(&shift);
    return TGPGraphics::FillPath(brush, &moved);
}

Status TMyGraphics::DrawPath(const TGPPen *pen, const TGPGraphicsPath *path, const TGPPointF &Pos)
{
    TGPGraphicsPath moved(path);
    TGPMatrix shift(1, 0, 0, 1, Pos.X, Pos.Y);
    moved.Transform(&shift);
    return TGPGraphics::DrawPath(pen, &moved);
}

Status TMyGraphics::FillRoundRect(const TGPBrush *brush, const TGPRectF &Rect, float RoundW, float RoundH)
{
    TGPGraphicsPath path(FillModeAlternate);
    AddRoundRectPath(&path, Rect, RoundW, RoundH);
    return TGPGraphics::FillPath(brush, &path);
}

Status TMyGraphics::FillRoundRect(const TGPBrush *brush, const IRectF &Rect, float RoundW, float RoundH)
{
    return FillRoundRect(brush, Rect->GetRectF(), RoundW, RoundH);
}

Status TMyGraphics::FillRoundRect(const TGPBrush *brush, const TGPRect &Rect, int32_t RoundW, int32_t RoundH)
{
    TGPGraphicsPath path(FillModeAlternate);
    AddRoundRectPath(&path, Rect, RoundW, RoundH);
    return TGPGraphics::FillPath(brush, &path);
}

Status TMyGraphics::FillRoundRect(const TGPBrush *brush, const TRect &Rect, int32_t RoundW, int32_t RoundH)
{
    return FillRoundRect(brush, GpRect(Rect.Left, Rect.Top, Rect.Width(), Rect.Height()), RoundW, RoundH);
}

void TMyGraphics::RotateDeg(const TGPPointF &Center, float Angle)
{
    if (Angle == 0)
        return;
    TranslateTransform(Center.X, Center.Y);
    RotateTransform(Angle);
    TranslateTransform(-Center.X, -Center.Y);
}

void TMyGraphics::RotateRad(const TGPPointF &Center, double Angle)
{
    RotateDeg(Center, static_cast<float>(Angle * 180.0 / std::numbers::pi));
}

double TransformRotationDeg(float m11, float m12)
{
    return std::atan2(static_cast<double>(m12), static_cast<double>(m11)) * 180.0 / std::numbers::pi;
}

void TMyGraphics::NoRotation()
{
    TGPMatrix matrix;
    if (GetTransform(&matrix) != Ok)
        return;
    REAL m[6] = {};
    matrix.GetElements(m);
    const double angle = TransformRotationDeg(m[0], m[1]);
    if (angle != 0)
        RotateTransform(static_cast<REAL>(-angle));
}

TRect TMyGraphics::GetRegionRect(const TGPRegion *Region)
{
    TGPRect bounds{};
    if (Region)
        const_cast<TGPRegion *>(Region)->GetBounds(bounds, this);
    return TRect{bounds.X, bounds.Y, bounds.X + bounds.Width, bounds.Y + bounds.Height};
}

void AddRoundRectPath(TGPGraphicsPath *Path, const TGPRectF &Rect, float RoundW, float RoundH)
{
    const float L = Rect.X;
    const float T = Rect.Y;
    const float R = Rect.X + Rect.Width;
    const float B = Rect.Y + Rect.Height;
    const float W2 = 2 * RoundW;
    const float H2 = 2 * RoundH;
    Path->AddLine((L + R) / 2, B, L + RoundW, B);
    Path->AddArc(L, B - H2, W2, H2, 90, 90);
    Path->AddLine(L, B - RoundH, L, T + RoundH);
    Path->AddArc(L, T, W2, H2, 180, 90);
    Path->AddLine(L + RoundW, T, R - RoundW, T);
    Path->AddArc(R - W2, T, W2, H2, 270, 90);
    Path->AddLine(R, T + RoundH, R, B - RoundH);
    Path->AddArc(R - W2, B - H2, W2, H2, 0, 90);
    Path->CloseFigure();
}

void AddRoundRectPath(TGPGraphicsPath *Path, const TGPRect &Rect, int32_t RoundW, int32_t RoundH)
{
    AddRoundRectPath(Path, GpRectToRectF(Rect), static_cast<float>(RoundW), static_cast<float>(RoundH));
}

std::unique_ptr<TGPBitmap> CreateFittedBitmap(TGPImage *Image, int32_t Width, int32_t Height)
{
    auto bitmap = std::make_unique<TGPBitmap>(Width, Height, PixelFormat32bppARGB);
    TGPGraphics graphics(bitmap.get());
    graphics.Clear(0x00FFFFFF);
    if (Image) {
        graphics.SetSmoothingMode(SmoothingModeAntiAlias);
        graphics.SetPageUnit(UnitPixel);
        graphics.DrawImage(Image, FittedRect(Image, GpRectF(0, 0, static_cast<REAL>(Width),
                                                              static_cast<REAL>(Height))));
    }
    return bitmap;
}
