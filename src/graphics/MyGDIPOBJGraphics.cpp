#include "MyGDIPOBJGraphics.h"

#include "MyGDIPOBJBrush.h"
#include "MyGDIPOBJImage.h"
#include "MyGDIPOBJMatrix.h"
#include "MyGDIPOBJPath.h"
#include "MyGDIPOBJPen.h"
#include "MyGDIPOBJRegion.h"

#include <vector>

namespace {

bool ValidPointCount(const void *points, INT count)
{
    return points && (count == 3 || count == 4);
}

std::vector<TGPPoint> ToGpPoints(std::span<const TPoint> points)
{
    std::vector<TGPPoint> result;
    result.reserve(points.size());
    for (const TPoint &P : points)
        result.push_back(TGPPoint{P.X, P.Y});
    return result;
}

} // namespace

TGPGraphics::TGPGraphics(QPaintDevice *device, QPainter *painter)
{
    lastResult = GdipCreateFromPaintDevice(device, painter, &nativeGraphics);
}

TGPGraphics::TGPGraphics(TGPImage *image)
{
    if (image)
        lastResult = GdipGetImageGraphicsContext(NativeOf(image), &nativeGraphics);
}

TGPGraphics::TGPGraphics(GpGraphics *nativeGraphics, Status status)
    : nativeGraphics(nativeGraphics), lastResult(status)
{
}

TGPGraphics::~TGPGraphics()
{
    if (nativeGraphics)
        GdipDeleteGraphics(nativeGraphics);
}

std::unique_ptr<TGPGraphics> TGPGraphics::FromImage(TGPImage *image)
{
    return std::unique_ptr<TGPGraphics>(new TGPGraphics(image));
}

Status TGPGraphics::SetStatus(Status status)
{
    return KeepStatus(lastResult, status);
}

Status TGPGraphics::GetLastStatus()
{
    const Status status = lastResult;
    lastResult = Ok;
    return status;
}

Status TGPGraphics::Flush(FlushIntention intention)
{
    return GdipFlush(nativeGraphics, intention);
}

Status TGPGraphics::SetRenderingOrigin(INT x, INT y)
{
    return SetStatus(GdipSetRenderingOrigin(nativeGraphics, x, y));
}

Status TGPGraphics::GetRenderingOrigin(INT &x, INT &y)
{
    return SetStatus(GdipGetRenderingOrigin(nativeGraphics, &x, &y));
}

Status TGPGraphics::SetCompositingMode(CompositingMode compositingMode)
{
    return SetStatus(GdipSetCompositingMode(nativeGraphics, compositingMode));
}

CompositingMode TGPGraphics::GetCompositingMode()
{
    CompositingMode mode = CompositingModeSourceOver;
    SetStatus(GdipGetCompositingMode(nativeGraphics, &mode));
    return mode;
}

Status TGPGraphics::SetCompositingQuality(CompositingQuality compositingQuality)
{
    return SetStatus(GdipSetCompositingQuality(nativeGraphics, compositingQuality));
}

CompositingQuality TGPGraphics::GetCompositingQuality()
{
    CompositingQuality quality = CompositingQualityInvalid;
    SetStatus(GdipGetCompositingQuality(nativeGraphics, &quality));
    return quality;
}

Status TGPGraphics::SetTextRenderingHint(TextRenderingHint newMode)
{
    return SetStatus(GdipSetTextRenderingHint(nativeGraphics, newMode));
}

TextRenderingHint TGPGraphics::GetTextRenderingHint()
{
    TextRenderingHint hint = TextRenderingHintSystemDefault;
    SetStatus(GdipGetTextRenderingHint(nativeGraphics, &hint));
    return hint;
}

Status TGPGraphics::SetTextContrast(UINT contrast)
{
    return SetStatus(GdipSetTextContrast(nativeGraphics, contrast));
}

UINT TGPGraphics::GetTextContrast()
{
    UINT contrast = 0;
    SetStatus(GdipGetTextContrast(nativeGraphics, &contrast));
    return contrast;
}

InterpolationMode TGPGraphics::GetInterpolationMode()
{
    InterpolationMode mode = InterpolationModeInvalid;
    if (SetStatus(GdipGetInterpolationMode(nativeGraphics, &mode)) != Ok)
        return InterpolationModeInvalid;
    return mode;
}

Status TGPGraphics::SetInterpolationMode(InterpolationMode interpolationMode)
{
    return SetStatus(GdipSetInterpolationMode(nativeGraphics, interpolationMode));
}

SmoothingMode TGPGraphics::GetSmoothingMode()
{
    SmoothingMode mode = SmoothingModeInvalid;
    if (SetStatus(GdipGetSmoothingMode(nativeGraphics, &mode)) != Ok)
        return SmoothingModeInvalid;
    return mode;
}

Status TGPGraphics::SetSmoothingMode(SmoothingMode smoothingMode)
{
    return SetStatus(GdipSetSmoothingMode(nativeGraphics, smoothingMode));
}

PixelOffsetMode TGPGraphics::GetPixelOffsetMode()
{
    PixelOffsetMode mode = PixelOffsetModeInvalid;
    if (SetStatus(GdipGetPixelOffsetMode(nativeGraphics, &mode)) != Ok)
        return PixelOffsetModeInvalid;
    return mode;
}

Status TGPGraphics::SetPixelOffsetMode(PixelOffsetMode pixelOffsetMode)
{
    return SetStatus(GdipSetPixelOffsetMode(nativeGraphics, pixelOffsetMode));
}

QTransform TGPGraphics::GetWorldToDevice()
{
    QTransform t;
    SetStatus(GdipGetWorldToDevice(nativeGraphics, &t));
    return t;
}

Status TGPGraphics::SetWorldToDevice(const QTransform &Value)
{
    return SetStatus(GdipSetWorldToDevice(nativeGraphics, &Value));
}

Status TGPGraphics::DrawImageOnDevice(const QImage &Image, INT x, INT y)
{
    return SetStatus(GdipDrawImageOnDevice(nativeGraphics, &Image, x, y));
}

Status TGPGraphics::SetTransform(const TGPMatrix *matrix)
{
    return SetStatus(GdipSetWorldTransform(nativeGraphics, NativeOf(matrix)));
}

Status TGPGraphics::ResetTransform()
{
    return SetStatus(GdipResetWorldTransform(nativeGraphics));
}

Status TGPGraphics::MultiplyTransform(const TGPMatrix *matrix, MatrixOrder order)
{
    return SetStatus(GdipMultiplyWorldTransform(nativeGraphics, NativeOf(matrix), order));
}

Status TGPGraphics::TranslateTransform(REAL dx, REAL dy, MatrixOrder order)
{
    return SetStatus(GdipTranslateWorldTransform(nativeGraphics, dx, dy, order));
}

Status TGPGraphics::ScaleTransform(REAL sx, REAL sy, MatrixOrder order)
{
    return SetStatus(GdipScaleWorldTransform(nativeGraphics, sx, sy, order));
}

Status TGPGraphics::RotateTransform(REAL angle, MatrixOrder order)
{
    return SetStatus(GdipRotateWorldTransform(nativeGraphics, angle, order));
}

Status TGPGraphics::GetTransform(TGPMatrix *matrix)
{
    return SetStatus(GdipGetWorldTransform(nativeGraphics, NativeOf(matrix)));
}

Status TGPGraphics::SetPageUnit(Unit unit)
{
    return SetStatus(GdipSetPageUnit(nativeGraphics, unit));
}

Status TGPGraphics::SetPageScale(REAL scale)
{
    return SetStatus(GdipSetPageScale(nativeGraphics, scale));
}

Unit TGPGraphics::GetPageUnit()
{
    Unit unit = UnitWorld;
    SetStatus(GdipGetPageUnit(nativeGraphics, &unit));
    return unit;
}

REAL TGPGraphics::GetPageScale()
{
    REAL scale = 0;
    SetStatus(GdipGetPageScale(nativeGraphics, &scale));
    return scale;
}

REAL TGPGraphics::GetDpiX()
{
    REAL dpi = 0;
    SetStatus(GdipGetDpiX(nativeGraphics, &dpi));
    return dpi;
}

REAL TGPGraphics::GetDpiY()
{
    REAL dpi = 0;
    SetStatus(GdipGetDpiY(nativeGraphics, &dpi));
    return dpi;
}

Status TGPGraphics::TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, TGPPointF *pts,
                                    INT count)
{
    return SetStatus(GdipTransformPoints(nativeGraphics, destSpace, srcSpace, pts, count));
}

Status TGPGraphics::TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, TGPPoint *pts,
                                    INT count)
{
    return SetStatus(GdipTransformPointsI(nativeGraphics, destSpace, srcSpace, pts, count));
}

Status TGPGraphics::GetNearestColor(ARGB &color)
{
    return SetStatus(GdipGetNearestColor(nativeGraphics, &color));
}

Status TGPGraphics::DrawLine(const TGPPen *pen, REAL x1, REAL y1, REAL x2, REAL y2)
{
    return SetStatus(GdipDrawLine(nativeGraphics, NativeOf(pen), x1, y1, x2, y2));
}

Status TGPGraphics::DrawLine(const TGPPen *pen, const TGPPointF &pt1, const TGPPointF &pt2)
{
    return DrawLine(pen, pt1.X, pt1.Y, pt2.X, pt2.Y);
}

Status TGPGraphics::DrawLine(const TGPPen *pen, INT x1, INT y1, INT x2, INT y2)
{
    return SetStatus(GdipDrawLineI(nativeGraphics, NativeOf(pen), x1, y1, x2, y2));
}

Status TGPGraphics::DrawLine(const TGPPen *pen, const TGPPoint &pt1, const TGPPoint &pt2)
{
    return DrawLine(pen, pt1.X, pt1.Y, pt2.X, pt2.Y);
}

Status TGPGraphics::DrawLine(const TGPPen *pen, const TPoint &pt1, const TPoint &pt2)
{
    return DrawLine(pen, pt1.X, pt1.Y, pt2.X, pt2.Y);
}

Status TGPGraphics::DrawLines(const TGPPen *pen, const TGPPointF *points, INT count)
{
    return SetStatus(GdipDrawLines(nativeGraphics, NativeOf(pen), points, count));
}

Status TGPGraphics::DrawLines(const TGPPen *pen, const TGPPoint *points, INT count)
{
    return SetStatus(GdipDrawLinesI(nativeGraphics, NativeOf(pen), points, count));
}

Status TGPGraphics::DrawLinesF(const TGPPen *pen, std::span<const TGPPointF> points)
{
    return DrawLines(pen, points.data(), static_cast<INT>(points.size()));
}

Status TGPGraphics::DrawArc(const TGPPen *pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                            REAL sweepAngle)
{
    return SetStatus(GdipDrawArc(nativeGraphics, NativeOf(pen), x, y, width, height, startAngle, sweepAngle));
}

Status TGPGraphics::DrawArc(const TGPPen *pen, const TGPRectF &rect, REAL startAngle, REAL sweepAngle)
{
    return DrawArc(pen, rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status TGPGraphics::DrawArc(const TGPPen *pen, const IRectF &rect, REAL startAngle, REAL sweepAngle)
{
    return DrawArc(pen, rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight(), startAngle,
                   sweepAngle);
}

Status TGPGraphics::DrawArc(const TGPPen *pen, INT x, INT y, INT width, INT height, REAL startAngle,
                            REAL sweepAngle)
{
    return SetStatus(
        GdipDrawArcI(nativeGraphics, NativeOf(pen), x, y, width, height, startAngle, sweepAngle));
}

Status TGPGraphics::DrawArc(const TGPPen *pen, const TGPRect &rect, REAL startAngle, REAL sweepAngle)
{
    return DrawArc(pen, rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status TGPGraphics::DrawBezier(const TGPPen *pen, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3,
                               REAL x4, REAL y4)
{
    return SetStatus(GdipDrawBezier(nativeGraphics, NativeOf(pen), x1, y1, x2, y2, x3, y3, x4, y4));
}

Status TGPGraphics::DrawBezier(const TGPPen *pen, const TGPPointF &pt1, const TGPPointF &pt2,
                               const TGPPointF &pt3, const TGPPointF &pt4)
{
    return DrawBezier(pen, pt1.X, pt1.Y, pt2.X, pt2.Y, pt3.X, pt3.Y, pt4.X, pt4.Y);
}

Status TGPGraphics::DrawBezier(const TGPPen *pen, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4,
                               INT y4)
{
    return SetStatus(GdipDrawBezierI(nativeGraphics, NativeOf(pen), x1, y1, x2, y2, x3, y3, x4, y4));
}

Status TGPGraphics::DrawBezier(const TGPPen *pen, const TGPPoint &pt1, const TGPPoint &pt2,
                               const TGPPoint &pt3, const TGPPoint &pt4)
{
    return DrawBezier(pen, pt1.X, pt1.Y, pt2.X, pt2.Y, pt3.X, pt3.Y, pt4.X, pt4.Y);
}

Status TGPGraphics::DrawBeziers(const TGPPen *pen, const TGPPointF *points, INT count)
{
    return SetStatus(GdipDrawBeziers(nativeGraphics, NativeOf(pen), points, count));
}

Status TGPGraphics::DrawBeziers(const TGPPen *pen, const TGPPoint *points, INT count)
{
    return SetStatus(GdipDrawBeziersI(nativeGraphics, NativeOf(pen), points, count));
}

Status TGPGraphics::DrawBeziers(const TGPPen *pen, std::span<const TGPPointF> points)
{
    return DrawBeziers(pen, points.data(), static_cast<INT>(points.size()));
}

Status TGPGraphics::DrawRectangle(const TGPPen *pen, const TGPRectF &rect)
{
    return DrawRectangle(pen, rect.X, rect.Y, rect.Width, rect.Height);
}

Status TGPGraphics::DrawRectangle(const TGPPen *pen, const IRectF &rect)
{
    return DrawRectangle(pen, rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight());
}

Status TGPGraphics::DrawRectangle(const TGPPen *pen, REAL x, REAL y, REAL width, REAL height)
{
    return SetStatus(GdipDrawRectangle(nativeGraphics, NativeOf(pen), x, y, width, height));
}

Status TGPGraphics::DrawRectangle(const TGPPen *pen, const TGPRect &rect)
{
    return DrawRectangle(pen, rect.X, rect.Y, rect.Width, rect.Height);
}

Status TGPGraphics::DrawRectangle(const TGPPen *pen, INT x, INT y, INT width, INT height)
{
    return SetStatus(GdipDrawRectangleI(nativeGraphics, NativeOf(pen), x, y, width, height));
}

Status TGPGraphics::DrawRectangle(const TGPPen *pen, const TRect &rect)
{
    return DrawRectangle(pen, GpRectFromTRect(rect));
}

Status TGPGraphics::DrawRectangles(const TGPPen *pen, const TGPRectF *rects, INT count)
{
    return SetStatus(GdipDrawRectangles(nativeGraphics, NativeOf(pen), rects, count));
}

Status TGPGraphics::DrawRectangles(const TGPPen *pen, const TGPRect *rects, INT count)
{
    return SetStatus(GdipDrawRectanglesI(nativeGraphics, NativeOf(pen), rects, count));
}

Status TGPGraphics::DrawEllipse(const TGPPen *pen, const TGPRectF &rect)
{
    return DrawEllipse(pen, rect.X, rect.Y, rect.Width, rect.Height);
}

Status TGPGraphics::DrawEllipse(const TGPPen *pen, const IRectF &rect)
{
    return DrawEllipse(pen, rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight());
}

Status TGPGraphics::DrawEllipse(const TGPPen *pen, REAL x, REAL y, REAL width, REAL height)
{
    return SetStatus(GdipDrawEllipse(nativeGraphics, NativeOf(pen), x, y, width, height));
}

Status TGPGraphics::DrawEllipse(const TGPPen *pen, const TGPRect &rect)
{
    return DrawEllipse(pen, rect.X, rect.Y, rect.Width, rect.Height);
}

Status TGPGraphics::DrawEllipse(const TGPPen *pen, INT x, INT y, INT width, INT height)
{
    return SetStatus(GdipDrawEllipseI(nativeGraphics, NativeOf(pen), x, y, width, height));
}

Status TGPGraphics::DrawPie(const TGPPen *pen, const TGPRectF &rect, REAL startAngle, REAL sweepAngle)
{
    return DrawPie(pen, rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status TGPGraphics::DrawPie(const TGPPen *pen, const IRectF &rect, REAL startAngle, REAL sweepAngle)
{
    return DrawPie(pen, rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight(), startAngle,
                   sweepAngle);
}

Status TGPGraphics::DrawPie(const TGPPen *pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                            REAL sweepAngle)
{
    return SetStatus(GdipDrawPie(nativeGraphics, NativeOf(pen), x, y, width, height, startAngle, sweepAngle));
}

Status TGPGraphics::DrawPie(const TGPPen *pen, const TGPRect &rect, REAL startAngle, REAL sweepAngle)
{
    return DrawPie(pen, rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status TGPGraphics::DrawPie(const TGPPen *pen, INT x, INT y, INT width, INT height, REAL startAngle,
                            REAL sweepAngle)
{
    return SetStatus(
        GdipDrawPieI(nativeGraphics, NativeOf(pen), x, y, width, height, startAngle, sweepAngle));
}

Status TGPGraphics::DrawPolygon(const TGPPen *pen, const TGPPointF *points, INT count)
{
    return SetStatus(GdipDrawPolygon(nativeGraphics, NativeOf(pen), points, count));
}

Status TGPGraphics::DrawPolygon(const TGPPen *pen, const TGPPoint *points, INT count)
{
    return SetStatus(GdipDrawPolygonI(nativeGraphics, NativeOf(pen), points, count));
}

Status TGPGraphics::DrawPolygonF(const TGPPen *pen, std::span<const TGPPointF> points)
{
    return DrawPolygon(pen, points.data(), static_cast<INT>(points.size()));
}

Status TGPGraphics::DrawPolygonI(const TGPPen *pen, std::span<const TPoint> points)
{
    const std::vector<TGPPoint> copy = ToGpPoints(points);
    return DrawPolygon(pen, copy.data(), static_cast<INT>(copy.size()));
}

Status TGPGraphics::DrawPath(const TGPPen *pen, const TGPGraphicsPath *path)
{
    return SetStatus(GdipDrawPath(nativeGraphics, NativeOf(pen), NativeOf(path)));
}

Status TGPGraphics::DrawCurve(const TGPPen *pen, const TGPPointF *points, INT count)
{
    return SetStatus(GdipDrawCurve(nativeGraphics, NativeOf(pen), points, count));
}

Status TGPGraphics::DrawCurve(const TGPPen *pen, const TGPPointF *points, INT count, REAL tension)
{
    return SetStatus(GdipDrawCurve2(nativeGraphics, NativeOf(pen), points, count, tension));
}

Status TGPGraphics::DrawCurve(const TGPPen *pen, const TGPPointF *points, INT count, INT offset,
                              INT numberOfSegments, REAL tension)
{
    return SetStatus(
        GdipDrawCurve3(nativeGraphics, NativeOf(pen), points, count, offset, numberOfSegments, tension));
}

Status TGPGraphics::DrawCurve(const TGPPen *pen, const TGPPoint *points, INT count)
{
    return SetStatus(GdipDrawCurveI(nativeGraphics, NativeOf(pen), points, count));
}

Status TGPGraphics::DrawCurve(const TGPPen *pen, const TGPPoint *points, INT count, REAL tension)
{
    return SetStatus(GdipDrawCurve2I(nativeGraphics, NativeOf(pen), points, count, tension));
}

Status TGPGraphics::DrawCurve(const TGPPen *pen, const TGPPoint *points, INT count, INT offset,
                              INT numberOfSegments, REAL tension)
{
    return SetStatus(
        GdipDrawCurve3I(nativeGraphics, NativeOf(pen), points, count, offset, numberOfSegments, tension));
}

Status TGPGraphics::DrawCurveF(const TGPPen *pen, std::span<const TGPPointF> points)
{
    return DrawCurve(pen, points.data(), static_cast<INT>(points.size()));
}

Status TGPGraphics::DrawClosedCurve(const TGPPen *pen, const TGPPointF *points, INT count)
{
    return SetStatus(GdipDrawClosedCurve(nativeGraphics, NativeOf(pen), points, count));
}

Status TGPGraphics::DrawClosedCurve(const TGPPen *pen, const TGPPointF *points, INT count, REAL tension)
{
    return SetStatus(GdipDrawClosedCurve2(nativeGraphics, NativeOf(pen), points, count, tension));
}

Status TGPGraphics::DrawClosedCurve(const TGPPen *pen, const TGPPoint *points, INT count)
{
    return SetStatus(GdipDrawClosedCurveI(nativeGraphics, NativeOf(pen), points, count));
}

Status TGPGraphics::DrawClosedCurve(const TGPPen *pen, const TGPPoint *points, INT count, REAL tension)
{
    return SetStatus(GdipDrawClosedCurve2I(nativeGraphics, NativeOf(pen), points, count, tension));
}

Status TGPGraphics::DrawRoundRect(const TGPPen *Pen, const TGPRectF &Rect, REAL RoundW, REAL RoundH)
{
    const REAL X = Rect.X;
    const REAL Y = Rect.Y;
    const REAL Right = X + Rect.Width;
    const REAL Bottom = Y + Rect.Height;
    const REAL M = ((Right - RoundW) + (X + RoundW)) / 2;
    const REAL W2 = 2 * RoundW;
    const REAL H2 = 2 * RoundH;
    DrawLine(Pen, M, Bottom, X + RoundW, Bottom);
    DrawArc(Pen, X, Bottom - H2, W2, H2, 90, 90);
    DrawLine(Pen, X, Bottom - RoundH, X, Y + RoundH);
    DrawArc(Pen, X, Y, W2, H2, 180, 90);
    DrawLine(Pen, X + RoundW, Y, Right - RoundW, Y);
    DrawArc(Pen, Right - W2, Y, W2, H2, 270, 90);
    DrawLine(Pen, Right, Y + RoundH, Right, Bottom - RoundH);
    DrawArc(Pen, Right - W2, Bottom - H2, W2, H2, 0, 90);
    return DrawLine(Pen, Right - RoundW, Bottom, M, Bottom);
}

Status TGPGraphics::DrawRoundRect(const TGPPen *Pen, const IRectF &Rect, REAL RoundW, REAL RoundH)
{
    return DrawRoundRect(Pen, Rect->GetRectF(), RoundW, RoundH);
}

Status TGPGraphics::DrawRoundRect(const TGPPen *Pen, const TGPRect &Rect, INT RoundW, INT RoundH)
{
    return DrawRoundRect(Pen, GpRectToRectF(Rect), static_cast<REAL>(RoundW), static_cast<REAL>(RoundH));
}

Status TGPGraphics::DrawRoundRect(const TGPPen *Pen, const TRect &Rect, INT RoundW, INT RoundH)
{
    return DrawRoundRect(Pen, GpRectFFromTRect(Rect), static_cast<REAL>(RoundW), static_cast<REAL>(RoundH));
}

Status TGPGraphics::Clear(ARGB color)
{
    return SetStatus(GdipGraphicsClear(nativeGraphics, color));
}

Status TGPGraphics::FillRectangle(const TGPBrush *brush, const TGPRectF &rect)
{
    return FillRectangle(brush, rect.X, rect.Y, rect.Width, rect.Height);
}

Status TGPGraphics::FillRectangle(const TGPBrush *brush, const IRectF &rect)
{
    return FillRectangle(brush, rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight());
}

Status TGPGraphics::FillRectangle(const TGPBrush *brush, REAL x, REAL y, REAL width, REAL height)
{
    return SetStatus(GdipFillRectangle(nativeGraphics, NativeOf(brush), x, y, width, height));
}

Status TGPGraphics::FillRectangle(const TGPBrush *brush, const TGPRect &rect)
{
    return FillRectangle(brush, rect.X, rect.Y, rect.Width, rect.Height);
}

Status TGPGraphics::FillRectangle(const TGPBrush *brush, INT x, INT y, INT width, INT height)
{
    return SetStatus(GdipFillRectangleI(nativeGraphics, NativeOf(brush), x, y, width, height));
}

Status TGPGraphics::FillRectangle(const TGPBrush *brush, const TRect &rect)
{
    return FillRectangle(brush, GpRectFromTRect(rect));
}

Status TGPGraphics::FillRectangles(const TGPBrush *brush, const TGPRectF *rects, INT count)
{
    return SetStatus(GdipFillRectangles(nativeGraphics, NativeOf(brush), rects, count));
}

Status TGPGraphics::FillRectangles(const TGPBrush *brush, const TGPRect *rects, INT count)
{
    return SetStatus(GdipFillRectanglesI(nativeGraphics, NativeOf(brush), rects, count));
}

Status TGPGraphics::FillPolygon(const TGPBrush *brush, const TGPPointF *points, INT count)
{
    return FillPolygon(brush, points, count, FillModeAlternate);
}

Status TGPGraphics::FillPolygon(const TGPBrush *brush, const TGPPointF *points, INT count, FillMode fillMode)
{
    return SetStatus(GdipFillPolygon(nativeGraphics, NativeOf(brush), points, count, fillMode));
}

Status TGPGraphics::FillPolygon(const TGPBrush *brush, const TGPPoint *points, INT count)
{
    return FillPolygon(brush, points, count, FillModeAlternate);
}

Status TGPGraphics::FillPolygon(const TGPBrush *brush, const TGPPoint *points, INT count, FillMode fillMode)
{
    return SetStatus(GdipFillPolygonI(nativeGraphics, NativeOf(brush), points, count, fillMode));
}

Status TGPGraphics::FillPolygonF(const TGPBrush *brush, std::span<const TGPPointF> points, FillMode fillMode)
{
    return FillPolygon(brush, points.data(), static_cast<INT>(points.size()), fillMode);
}

Status TGPGraphics::FillPolygonI(const TGPBrush *brush, std::span<const TPoint> points, FillMode fillMode)
{
    const std::vector<TGPPoint> copy = ToGpPoints(points);
    return FillPolygon(brush, copy.data(), static_cast<INT>(copy.size()), fillMode);
}

Status TGPGraphics::FillEllipse(const TGPBrush *brush, const TGPRectF &rect)
{
    return FillEllipse(brush, rect.X, rect.Y, rect.Width, rect.Height);
}

Status TGPGraphics::FillEllipse(const TGPBrush *brush, const IRectF &rect)
{
    return FillEllipse(brush, rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight());
}

Status TGPGraphics::FillEllipse(const TGPBrush *brush, REAL x, REAL y, REAL width, REAL height)
{
    return SetStatus(GdipFillEllipse(nativeGraphics, NativeOf(brush), x, y, width, height));
}

Status TGPGraphics::FillEllipse(const TGPBrush *brush, const TGPRect &rect)
{
    return FillEllipse(brush, rect.X, rect.Y, rect.Width, rect.Height);
}

Status TGPGraphics::FillEllipse(const TGPBrush *brush, INT x, INT y, INT width, INT height)
{
    return SetStatus(GdipFillEllipseI(nativeGraphics, NativeOf(brush), x, y, width, height));
}

Status TGPGraphics::FillPie(const TGPBrush *brush, const TGPRectF &rect, REAL startAngle, REAL sweepAngle)
{
    return FillPie(brush, rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status TGPGraphics::FillPie(const TGPBrush *brush, const IRectF &rect, REAL startAngle, REAL sweepAngle)
{
    return FillPie(brush, rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight(), startAngle,
                   sweepAngle);
}

Status TGPGraphics::FillPie(const TGPBrush *brush, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                            REAL sweepAngle)
{
    return SetStatus(
        GdipFillPie(nativeGraphics, NativeOf(brush), x, y, width, height, startAngle, sweepAngle));
}

Status TGPGraphics::FillPie(const TGPBrush *brush, const TGPRect &rect, REAL startAngle, REAL sweepAngle)
{
    return FillPie(brush, rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status TGPGraphics::FillPie(const TGPBrush *brush, INT x, INT y, INT width, INT height, REAL startAngle,
                            REAL sweepAngle)
{
    return SetStatus(
        GdipFillPieI(nativeGraphics, NativeOf(brush), x, y, width, height, startAngle, sweepAngle));
}

Status TGPGraphics::FillPath(const TGPBrush *brush, const TGPGraphicsPath *path)
{
    return SetStatus(GdipFillPath(nativeGraphics, NativeOf(brush), NativeOf(path)));
}

Status TGPGraphics::FillClosedCurve(const TGPBrush *brush, const TGPPointF *points, INT count)
{
    return SetStatus(GdipFillClosedCurve(nativeGraphics, NativeOf(brush), points, count));
}

Status TGPGraphics::FillClosedCurve(const TGPBrush *brush, const TGPPointF *points, INT count,
                                    FillMode fillMode, REAL tension)
{
    return SetStatus(GdipFillClosedCurve2(nativeGraphics, NativeOf(brush), points, count, tension, fillMode));
}

Status TGPGraphics::FillClosedCurve(const TGPBrush *brush, const TGPPoint *points, INT count)
{
    return SetStatus(GdipFillClosedCurveI(nativeGraphics, NativeOf(brush), points, count));
}

Status TGPGraphics::FillClosedCurve(const TGPBrush *brush, const TGPPoint *points, INT count,
                                    FillMode fillMode, REAL tension)
{
    return SetStatus(
        GdipFillClosedCurve2I(nativeGraphics, NativeOf(brush), points, count, tension, fillMode));
}

Status TGPGraphics::FillRegion(const TGPBrush *brush, const TGPRegion *region)
{
    return SetStatus(GdipFillRegion(nativeGraphics, NativeOf(brush), NativeOf(region)));
}

Status TGPGraphics::DrawImage(const TGPImage *image, const TGPPointF &point)
{
    return DrawImage(image, point.X, point.Y);
}

Status TGPGraphics::DrawImage(const TGPImage *image, REAL x, REAL y)
{
    return SetStatus(GdipDrawImage(nativeGraphics, NativeOf(image), x, y));
}

Status TGPGraphics::DrawImage(const TGPImage *image, const TGPPoint &point)
{
    return DrawImage(image, point.X, point.Y);
}

Status TGPGraphics::DrawImage(const TGPImage *image, INT x, INT y)
{
    return SetStatus(GdipDrawImageI(nativeGraphics, NativeOf(image), x, y));
}

Status TGPGraphics::DrawImage(const TGPImage *image, const TGPRectF &rect)
{
    return DrawImage(image, rect.X, rect.Y, rect.Width, rect.Height);
}

Status TGPGraphics::DrawImage(const TGPImage *image, const IRectF &rect)
{
    return DrawImage(image, rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight());
}

Status TGPGraphics::DrawImage(const TGPImage *image, REAL x, REAL y, REAL width, REAL height)
{
    return SetStatus(GdipDrawImageRect(nativeGraphics, NativeOf(image), x, y, width, height));
}

Status TGPGraphics::DrawImage(const TGPImage *image, const TGPRect &rect)
{
    return DrawImage(image, rect.X, rect.Y, rect.Width, rect.Height);
}

Status TGPGraphics::DrawImage(const TGPImage *image, INT x, INT y, INT width, INT height)
{
    return SetStatus(GdipDrawImageRectI(nativeGraphics, NativeOf(image), x, y, width, height));
}

Status TGPGraphics::DrawImage(const TGPImage *image, const TGPPointF *destPoints, INT count)
{
    if (!ValidPointCount(destPoints, count))
        return SetStatus(InvalidParameter);
    return SetStatus(GdipDrawImagePoints(nativeGraphics, NativeOf(image), destPoints, count));
}

Status TGPGraphics::DrawImage(const TGPImage *image, const TGPPoint *destPoints, INT count)
{
    if (!ValidPointCount(destPoints, count))
        return SetStatus(InvalidParameter);
    return SetStatus(GdipDrawImagePointsI(nativeGraphics, NativeOf(image), destPoints, count));
}

Status TGPGraphics::DrawImage(const TGPImage *image, REAL x, REAL y, REAL srcx, REAL srcy, REAL srcwidth,
                              REAL srcheight, Unit srcUnit)
{
    return SetStatus(GdipDrawImagePointRect(nativeGraphics, NativeOf(image), x, y, srcx, srcy, srcwidth,
                                            srcheight, srcUnit));
}

Status TGPGraphics::DrawImage(const TGPImage *image, INT x, INT y, INT srcx, INT srcy, INT srcwidth,
                              INT srcheight, Unit srcUnit)
{
    return SetStatus(GdipDrawImagePointRectI(nativeGraphics, NativeOf(image), x, y, srcx, srcy, srcwidth,
                                             srcheight, srcUnit));
}

Status TGPGraphics::DrawImage(const TGPImage *image, const TGPRectF &destRect, REAL srcx, REAL srcy,
                              REAL srcwidth, REAL srcheight, Unit srcUnit,
                              const TGPImageAttributes *imageAttributes, DrawImageAbort callback,
                              void *callbackData)
{
    return SetStatus(GdipDrawImageRectRect(nativeGraphics, NativeOf(image), destRect.X, destRect.Y,
                                           destRect.Width, destRect.Height, srcx, srcy, srcwidth, srcheight,
                                           srcUnit, NativeOf(imageAttributes), callback, callbackData));
}

Status TGPGraphics::DrawImage(const TGPImage *image, const IRectF &destRect, REAL srcx, REAL srcy,
                              REAL srcwidth, REAL srcheight, Unit srcUnit,
                              const TGPImageAttributes *imageAttributes, DrawImageAbort callback,
                              void *callbackData)
{
    const TGPRectF raw{destRect->GetX(), destRect->GetY(), destRect->GetWidth(), destRect->GetHeight()};
    return DrawImage(image, raw, srcx, srcy, srcwidth, srcheight, srcUnit, imageAttributes, callback,
                     callbackData);
}

Status TGPGraphics::DrawImage(const TGPImage *image, const TGPRect &destRect, INT srcx, INT srcy,
                              INT srcwidth, INT srcheight, Unit srcUnit,
                              const TGPImageAttributes *imageAttributes, DrawImageAbort callback,
                              void *callbackData)
{
    return SetStatus(GdipDrawImageRectRectI(nativeGraphics, NativeOf(image), destRect.X, destRect.Y,
                                            destRect.Width, destRect.Height, srcx, srcy, srcwidth, srcheight,
                                            srcUnit, NativeOf(imageAttributes), callback, callbackData));
}

Status TGPGraphics::DrawImage(const TGPImage *image, const TGPPointF *destPoints, INT count, REAL srcx,
                              REAL srcy, REAL srcwidth, REAL srcheight, Unit srcUnit,
                              const TGPImageAttributes *imageAttributes, DrawImageAbort callback,
                              void *callbackData)
{
    if (!ValidPointCount(destPoints, count))
        return SetStatus(InvalidParameter);
    return SetStatus(GdipDrawImagePointsRect(nativeGraphics, NativeOf(image), destPoints, count, srcx, srcy,
                                             srcwidth, srcheight, srcUnit, NativeOf(imageAttributes),
                                             callback, callbackData));
}

Status TGPGraphics::DrawImage(const TGPImage *image, const TGPPoint *destPoints, INT count, INT srcx,
                              INT srcy, INT srcwidth, INT srcheight, Unit srcUnit,
                              const TGPImageAttributes *imageAttributes, DrawImageAbort callback,
                              void *callbackData)
{
    if (!ValidPointCount(destPoints, count))
        return SetStatus(InvalidParameter);
    return SetStatus(GdipDrawImagePointsRectI(nativeGraphics, NativeOf(image), destPoints, count, srcx, srcy,
                                              srcwidth, srcheight, srcUnit, NativeOf(imageAttributes),
                                              callback, callbackData));
}

Status TGPGraphics::DrawCachedBitmap(const TGPCachedBitmap *cb, INT x, INT y)
{
    return SetStatus(GdipDrawCachedBitmap(nativeGraphics, NativeOf(cb), x, y));
}

Status TGPGraphics::SetClip(const TGPGraphics *g, CombineMode combineMode)
{
    return SetStatus(GdipSetClipGraphics(nativeGraphics, NativeOf(g), combineMode));
}

Status TGPGraphics::SetClip(const TGPRectF &rect, CombineMode combineMode)
{
    return SetStatus(GdipSetClipRect(nativeGraphics, rect.X, rect.Y, rect.Width, rect.Height, combineMode));
}

Status TGPGraphics::SetClip(const IRectF &rect, CombineMode combineMode)
{
    return SetStatus(GdipSetClipRect(nativeGraphics, rect->GetX(), rect->GetY(), rect->GetWidth(),
                                     rect->GetHeight(), combineMode));
}

Status TGPGraphics::SetClip(const TGPRect &rect, CombineMode combineMode)
{
    return SetStatus(GdipSetClipRectI(nativeGraphics, rect.X, rect.Y, rect.Width, rect.Height, combineMode));
}

Status TGPGraphics::SetClip(const TGPGraphicsPath *path, CombineMode combineMode)
{
    return SetStatus(GdipSetClipPath(nativeGraphics, NativeOf(path), combineMode));
}

Status TGPGraphics::SetClip(const TGPRegion *region, CombineMode combineMode)
{
    return SetStatus(GdipSetClipRegion(nativeGraphics, NativeOf(region), combineMode));
}

Status TGPGraphics::IntersectClip(const TGPRectF &rect)
{
    return SetClip(rect, CombineModeIntersect);
}

Status TGPGraphics::IntersectClip(const IRectF &rect)
{
    return SetClip(rect, CombineModeIntersect);
}

Status TGPGraphics::IntersectClip(const TGPRect &rect)
{
    return SetClip(rect, CombineModeIntersect);
}

Status TGPGraphics::IntersectClip(const TGPRegion *region)
{
    return SetClip(region, CombineModeIntersect);
}

Status TGPGraphics::ExcludeClip(const TGPRectF &rect)
{
    return SetClip(rect, CombineModeExclude);
}

Status TGPGraphics::ExcludeClip(const IRectF &rect)
{
    return SetClip(rect, CombineModeExclude);
}

Status TGPGraphics::ExcludeClip(const TGPRect &rect)
{
    return SetClip(rect, CombineModeExclude);
}

Status TGPGraphics::ExcludeClip(const TGPRegion *region)
{
    return SetClip(region, CombineModeExclude);
}

Status TGPGraphics::ResetClip()
{
    return SetStatus(GdipResetClip(nativeGraphics));
}

Status TGPGraphics::TranslateClip(REAL dx, REAL dy)
{
    return SetStatus(GdipTranslateClip(nativeGraphics, dx, dy));
}

Status TGPGraphics::TranslateClip(INT dx, INT dy)
{
    return SetStatus(GdipTranslateClipI(nativeGraphics, dx, dy));
}

Status TGPGraphics::GetClip(TGPRegion *region)
{
    return SetStatus(GdipGetClip(nativeGraphics, NativeOf(region)));
}

Status TGPGraphics::GetClipBounds(TGPRectF &rect)
{
    return SetStatus(GdipGetClipBounds(nativeGraphics, &rect));
}

Status TGPGraphics::GetClipBounds(TGPRect &rect)
{
    return SetStatus(GdipGetClipBoundsI(nativeGraphics, &rect));
}

Status TGPGraphics::GetClipBounds(IRectF &rect)
{
    rect.reset();
    TGPRectF bounds{0, 0, 0, 0};
    const Status status = GetClipBounds(bounds);
    if (status == Ok)
        rect = std::make_shared<TRectF>(bounds);
    return status;
}

bool TGPGraphics::IsClipEmpty()
{
    BOOL result = 0;
    SetStatus(GdipIsClipEmpty(nativeGraphics, &result));
    return result != 0;
}

Status TGPGraphics::GetVisibleClipBounds(TGPRectF &rect)
{
    return SetStatus(GdipGetVisibleClipBounds(nativeGraphics, &rect));
}

Status TGPGraphics::GetVisibleClipBounds(TGPRect &rect)
{
    return SetStatus(GdipGetVisibleClipBoundsI(nativeGraphics, &rect));
}

Status TGPGraphics::GetVisibleClipBounds(IRectF &rect)
{
    rect.reset();
    TGPRectF bounds{0, 0, 0, 0};
    const Status status = GetVisibleClipBounds(bounds);
    if (status == Ok)
        rect = std::make_shared<TRectF>(bounds);
    return status;
}

Status TGPGraphics::GetVisibleClipBounds(TRect &rect)
{
    TGPRect bounds{0, 0, 0, 0};
    const Status status = GetVisibleClipBounds(bounds);
    rect = GpRectToTRect(bounds);
    return status;
}

bool TGPGraphics::IsVisibleClipEmpty()
{
    BOOL result = 0;
    SetStatus(GdipIsVisibleClipEmpty(nativeGraphics, &result));
    return result != 0;
}

bool TGPGraphics::IsVisible(INT x, INT y)
{
    BOOL result = 0;
    if (SetStatus(GdipIsVisiblePointI(nativeGraphics, x, y, &result)) != Ok)
        return false;
    return result != 0;
}

bool TGPGraphics::IsVisible(const TGPPoint &point)
{
    return IsVisible(point.X, point.Y);
}

bool TGPGraphics::IsVisible(REAL x, REAL y)
{
    BOOL result = 0;
    if (SetStatus(GdipIsVisiblePoint(nativeGraphics, x, y, &result)) != Ok)
        return false;
    return result != 0;
}

bool TGPGraphics::IsVisible(const TGPPointF &point)
{
    return IsVisible(point.X, point.Y);
}

bool TGPGraphics::IsVisible(INT x, INT y, INT width, INT height)
{
    BOOL result = 1;
    if (SetStatus(GdipIsVisibleRectI(nativeGraphics, x, y, width, height, &result)) != Ok)
        return true;
    return result != 0;
}

bool TGPGraphics::IsVisible(const TGPRect &rect)
{
    return IsVisible(rect.X, rect.Y, rect.Width, rect.Height);
}

bool TGPGraphics::IsVisible(REAL x, REAL y, REAL width, REAL height)
{
    BOOL result = 1;
    if (SetStatus(GdipIsVisibleRect(nativeGraphics, x, y, width, height, &result)) != Ok)
        return true;
    return result != 0;
}

bool TGPGraphics::IsVisible(const TGPRectF &rect)
{
    return IsVisible(rect.X, rect.Y, rect.Width, rect.Height);
}

bool TGPGraphics::IsVisible(const IRectF &rect)
{
    return IsVisible(rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight());
}

GraphicsState TGPGraphics::Save()
{
    GraphicsState state = 0;
    SetStatus(GdipSaveGraphics(nativeGraphics, &state));
    return state;
}

Status TGPGraphics::Restore(GraphicsState gstate)
{
    return SetStatus(GdipRestoreGraphics(nativeGraphics, gstate));
}

GraphicsContainer TGPGraphics::BeginContainer(const TGPRectF &dstrect, const TGPRectF &srcrect, Unit unit)
{
    GraphicsContainer state = 0;
    SetStatus(GdipBeginContainer(nativeGraphics, &dstrect, &srcrect, unit, &state));
    return state;
}

GraphicsContainer TGPGraphics::BeginContainer(const IRectF &dstrect, const IRectF &srcrect, Unit unit)
{
    return BeginContainer(dstrect->GetRectF(), srcrect->GetRectF(), unit);
}

GraphicsContainer TGPGraphics::BeginContainer(const TGPRect &dstrect, const TGPRect &srcrect, Unit unit)
{
    GraphicsContainer state = 0;
    SetStatus(GdipBeginContainerI(nativeGraphics, &dstrect, &srcrect, unit, &state));
    return state;
}

GraphicsContainer TGPGraphics::BeginContainer()
{
    GraphicsContainer state = 0;
    SetStatus(GdipBeginContainer2(nativeGraphics, &state));
    return state;
}

Status TGPGraphics::EndContainer(GraphicsContainer state)
{
    return SetStatus(GdipEndContainer(nativeGraphics, state));
}

Status TGPGraphics::AddMetafileComment(const BYTE *data, UINT sizeData)
{
    return SetStatus(GdipComment(nativeGraphics, sizeData, data));
}
