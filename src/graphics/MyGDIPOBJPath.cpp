#include "MyGDIPOBJPath.h"

#include "MyGDIPOBJGraphics.h"
#include "MyGDIPOBJMatrix.h"
#include "MyGDIPOBJPen.h"

#include <new>

namespace {

struct PathDeleter
{
    void operator()(GpPath *path) const { GdipDeletePath(path); }
};

struct MatrixDeleter
{
    void operator()(GpMatrix *matrix) const { GdipDeleteMatrix(matrix); }
};

} // namespace

TGPGraphicsPath::TGPGraphicsPath(FillMode fillMode)
{
    lastResult = GdipCreatePath(fillMode, &nativePath);
}

TGPGraphicsPath::TGPGraphicsPath(const TGPPointF *points, const BYTE *types, INT count, FillMode fillMode)
{
    lastResult = GdipCreatePath2(points, types, count, fillMode, &nativePath);
}

TGPGraphicsPath::TGPGraphicsPath(const TGPPoint *points, const BYTE *types, INT count, FillMode fillMode)
{
    lastResult = GdipCreatePath2I(points, types, count, fillMode, &nativePath);
}

TGPGraphicsPath::TGPGraphicsPath(const TGPGraphicsPath *path)
{
    lastResult = GdipClonePath(NativeOf(path), &nativePath);
}

TGPGraphicsPath::TGPGraphicsPath(std::span<const TGPPointF> points, FillMode fillMode)
{
    lastResult = GdipCreatePath(fillMode, &nativePath);
    if (lastResult == Ok)
        lastResult = AddPolygonF(points);
}

TGPGraphicsPath::TGPGraphicsPath(const TGPRectF &rect, FillMode fillMode)
{
    lastResult = GdipCreatePath(fillMode, &nativePath);
    if (lastResult == Ok)
        lastResult = AddRectangle(rect);
}

TGPGraphicsPath::TGPGraphicsPath(GpPath *nativePath, Status status)
    : nativePath(nativePath), lastResult(status)
{
}

TGPGraphicsPath::~TGPGraphicsPath()
{
    if (nativePath)
        GdipDeletePath(nativePath);
}

Status TGPGraphicsPath::SetStatus(Status status)
{
    return KeepStatus(lastResult, status);
}

Status TGPGraphicsPath::GetLastStatus()
{
    const Status status = lastResult;
    lastResult = Ok;
    return status;
}

std::unique_ptr<TGPGraphicsPath> TGPGraphicsPath::Clone()
{
    GpPath *clonePath = nullptr;
    SetStatus(GdipClonePath(nativePath, &clonePath));
    return AdoptNative<TGPGraphicsPath>(clonePath, Ok, GdipDeletePath);
}

Status TGPGraphicsPath::Reset()
{
    lastResult = GdipResetPath(nativePath);
    return lastResult;
}

FillMode TGPGraphicsPath::GetFillMode()
{
    FillMode fillmode = FillModeAlternate;
    SetStatus(GdipGetPathFillMode(nativePath, &fillmode));
    return fillmode;
}

Status TGPGraphicsPath::SetFillMode(FillMode fillmode)
{
    return SetStatus(GdipSetPathFillMode(nativePath, fillmode));
}

// Arrays already large enough are reused; smaller ones are given up first.
Status TGPGraphicsPath::GetPathData(TPathData &pathData)
{
    const INT count = GetPointCount();
    if (count <= 0 || (pathData.Count > 0 && pathData.Count < count)) {
        pathData.Points.reset();
        pathData.Types.reset();
        pathData.Count = 0;
        if (count <= 0)
            return lastResult;
    }
    if (pathData.Count == 0) {
        pathData.Points.reset(new (std::nothrow) TGPPointF[count]);
        pathData.Types.reset(new (std::nothrow) uint8_t[count]);
        if (!pathData.Points || !pathData.Types) {
            pathData.Points.reset();
            pathData.Types.reset();
            return SetStatus(OutOfMemory);
        }
        pathData.Count = count;
    }
    GpPathData data{pathData.Count, pathData.Points.get(), pathData.Types.get()};
    const Status status = SetStatus(GdipGetPathData(nativePath, &data));
    if (status == Ok)
        pathData.Count = data.Count;
    return status;
}

Status TGPGraphicsPath::StartFigure()
{
    return SetStatus(GdipStartPathFigure(nativePath));
}

Status TGPGraphicsPath::CloseFigure()
{
    return SetStatus(GdipClosePathFigure(nativePath));
}

Status TGPGraphicsPath::CloseAllFigures()
{
    return SetStatus(GdipClosePathFigures(nativePath));
}

Status TGPGraphicsPath::SetMarker()
{
    return SetStatus(GdipSetPathMarker(nativePath));
}

Status TGPGraphicsPath::ClearMarkers()
{
    return SetStatus(GdipClearPathMarkers(nativePath));
}

Status TGPGraphicsPath::Reverse()
{
    return SetStatus(GdipReversePath(nativePath));
}

Status TGPGraphicsPath::GetLastPoint(TGPPointF &lastPoint)
{
    return SetStatus(GdipGetPathLastPoint(nativePath, &lastPoint));
}

TGPPointF TGPGraphicsPath::GetLastPoint()
{
    TGPPointF lastPoint{0, 0};
    if (GdipGetPathLastPoint(nativePath, &lastPoint) != Ok)
        return TGPPointF{0, 0};
    return lastPoint;
}

Status TGPGraphicsPath::AddLine(const TGPPointF &pt1, const TGPPointF &pt2)
{
    return AddLine(pt1.X, pt1.Y, pt2.X, pt2.Y);
}

Status TGPGraphicsPath::AddLine(REAL x1, REAL y1, REAL x2, REAL y2)
{
    return SetStatus(GdipAddPathLine(nativePath, x1, y1, x2, y2));
}

Status TGPGraphicsPath::AddLine(const TGPPoint &pt1, const TGPPoint &pt2)
{
    return AddLine(pt1.X, pt1.Y, pt2.X, pt2.Y);
}

Status TGPGraphicsPath::AddLine(INT x1, INT y1, INT x2, INT y2)
{
    return SetStatus(GdipAddPathLineI(nativePath, x1, y1, x2, y2));
}

Status TGPGraphicsPath::AddLines(const TGPPointF *points, INT count)
{
    return SetStatus(GdipAddPathLine2(nativePath, points, count));
}

Status TGPGraphicsPath::AddLines(const TGPPoint *points, INT count)
{
    return SetStatus(GdipAddPathLine2I(nativePath, points, count));
}

Status TGPGraphicsPath::AddLinesF(std::span<const TGPPointF> points)
{
    return AddLines(points.data(), static_cast<INT>(points.size()));
}

Status TGPGraphicsPath::AddLinesI(std::span<const TGPPoint> points)
{
    return AddLines(points.data(), static_cast<INT>(points.size()));
}

Status TGPGraphicsPath::AddArc(const TGPRectF &rect, REAL startAngle, REAL sweepAngle)
{
    return AddArc(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status TGPGraphicsPath::AddArc(const IRectF &rect, REAL startAngle, REAL sweepAngle)
{
    return AddArc(rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight(), startAngle, sweepAngle);
}

Status TGPGraphicsPath::AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    return SetStatus(GdipAddPathArc(nativePath, x, y, width, height, startAngle, sweepAngle));
}

Status TGPGraphicsPath::AddArc(const TGPRect &rect, REAL startAngle, REAL sweepAngle)
{
    return AddArc(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status TGPGraphicsPath::AddArc(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle)
{
    return SetStatus(GdipAddPathArcI(nativePath, x, y, width, height, startAngle, sweepAngle));
}

Status TGPGraphicsPath::AddBezier(const TGPPointF &pt1, const TGPPointF &pt2, const TGPPointF &pt3,
                                  const TGPPointF &pt4)
{
    return AddBezier(pt1.X, pt1.Y, pt2.X, pt2.Y, pt3.X, pt3.Y, pt4.X, pt4.Y);
}

Status TGPGraphicsPath::AddBezier(REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4)
{
    return SetStatus(GdipAddPathBezier(nativePath, x1, y1, x2, y2, x3, y3, x4, y4));
}

Status TGPGraphicsPath::AddBezier(const TGPPoint &pt1, const TGPPoint &pt2, const TGPPoint &pt3,
                                  const TGPPoint &pt4)
{
    return AddBezier(pt1.X, pt1.Y, pt2.X, pt2.Y, pt3.X, pt3.Y, pt4.X, pt4.Y);
}

Status TGPGraphicsPath::AddBezier(INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4)
{
    return SetStatus(GdipAddPathBezierI(nativePath, x1, y1, x2, y2, x3, y3, x4, y4));
}

Status TGPGraphicsPath::AddBeziers(const TGPPointF *points, INT count)
{
    return SetStatus(GdipAddPathBeziers(nativePath, points, count));
}

Status TGPGraphicsPath::AddBeziers(const TGPPoint *points, INT count)
{
    return SetStatus(GdipAddPathBeziersI(nativePath, points, count));
}

Status TGPGraphicsPath::AddBeziers(std::span<const TGPPointF> points)
{
    return AddBeziers(points.data(), static_cast<INT>(points.size()));
}

Status TGPGraphicsPath::AddCurve(const TGPPointF *points, INT count)
{
    return SetStatus(GdipAddPathCurve(nativePath, points, count));
}

Status TGPGraphicsPath::AddCurve(const TGPPointF *points, INT count, REAL tension)
{
    return SetStatus(GdipAddPathCurve2(nativePath, points, count, tension));
}

Status TGPGraphicsPath::AddCurve(const TGPPointF *points, INT count, INT offset, INT numberOfSegments,
                                 REAL tension)
{
    return SetStatus(GdipAddPathCurve3(nativePath, points, count, offset, numberOfSegments, tension));
}

Status TGPGraphicsPath::AddCurve(const TGPPoint *points, INT count)
{
    return SetStatus(GdipAddPathCurveI(nativePath, points, count));
}

Status TGPGraphicsPath::AddCurve(const TGPPoint *points, INT count, REAL tension)
{
    return SetStatus(GdipAddPathCurve2I(nativePath, points, count, tension));
}

Status TGPGraphicsPath::AddCurve(const TGPPoint *points, INT count, INT offset, INT numberOfSegments,
                                 REAL tension)
{
    return SetStatus(GdipAddPathCurve3I(nativePath, points, count, offset, numberOfSegments, tension));
}

Status TGPGraphicsPath::AddClosedCurve(const TGPPointF *points, INT count)
{
    return SetStatus(GdipAddPathClosedCurve(nativePath, points, count));
}

Status TGPGraphicsPath::AddClosedCurve(const TGPPointF *points, INT count, REAL tension)
{
    return SetStatus(GdipAddPathClosedCurve2(nativePath, points, count, tension));
}

Status TGPGraphicsPath::AddClosedCurve(const TGPPoint *points, INT count)
{
    return SetStatus(GdipAddPathClosedCurveI(nativePath, points, count));
}

Status TGPGraphicsPath::AddClosedCurve(const TGPPoint *points, INT count, REAL tension)
{
    return SetStatus(GdipAddPathClosedCurve2I(nativePath, points, count, tension));
}

Status TGPGraphicsPath::AddRectangle(const TGPRectF &rect)
{
    return SetStatus(GdipAddPathRectangle(nativePath, rect.X, rect.Y, rect.Width, rect.Height));
}

Status TGPGraphicsPath::AddRectangle(const IRectF &rect)
{
    return SetStatus(
        GdipAddPathRectangle(nativePath, rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight()));
}

Status TGPGraphicsPath::AddRectangle(const TGPRect &rect)
{
    return SetStatus(GdipAddPathRectangleI(nativePath, rect.X, rect.Y, rect.Width, rect.Height));
}

Status TGPGraphicsPath::AddRectangle(const TRect &rect)
{
    return AddRectangle(GpRectFromTRect(rect));
}

Status TGPGraphicsPath::AddRectangles(const TGPRectF *rects, INT count)
{
    return SetStatus(GdipAddPathRectangles(nativePath, rects, count));
}

Status TGPGraphicsPath::AddRectangles(const TGPRect *rects, INT count)
{
    return SetStatus(GdipAddPathRectanglesI(nativePath, rects, count));
}

Status TGPGraphicsPath::AddEllipse(const TGPRectF &rect)
{
    return AddEllipse(rect.X, rect.Y, rect.Width, rect.Height);
}

Status TGPGraphicsPath::AddEllipse(const IRectF &rect)
{
    return AddEllipse(rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight());
}

Status TGPGraphicsPath::AddEllipse(REAL x, REAL y, REAL width, REAL height)
{
    return SetStatus(GdipAddPathEllipse(nativePath, x, y, width, height));
}

Status TGPGraphicsPath::AddEllipse(const TGPRect &rect)
{
    return AddEllipse(rect.X, rect.Y, rect.Width, rect.Height);
}

Status TGPGraphicsPath::AddEllipse(INT x, INT y, INT width, INT height)
{
    return SetStatus(GdipAddPathEllipseI(nativePath, x, y, width, height));
}

Status TGPGraphicsPath::AddPie(const TGPRectF &rect, REAL startAngle, REAL sweepAngle)
{
    return AddPie(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status TGPGraphicsPath::AddPie(const IRectF &rect, REAL startAngle, REAL sweepAngle)
{
    return AddPie(rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight(), startAngle, sweepAngle);
}

Status TGPGraphicsPath::AddPie(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    return SetStatus(GdipAddPathPie(nativePath, x, y, width, height, startAngle, sweepAngle));
}

Status TGPGraphicsPath::AddPie(const TGPRect &rect, REAL startAngle, REAL sweepAngle)
{
    return AddPie(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status TGPGraphicsPath::AddPie(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle)
{
    return SetStatus(GdipAddPathPieI(nativePath, x, y, width, height, startAngle, sweepAngle));
}

Status TGPGraphicsPath::AddPolygon(const TGPPointF *points, INT count)
{
    return SetStatus(GdipAddPathPolygon(nativePath, points, count));
}

Status TGPGraphicsPath::AddPolygon(const TGPPoint *points, INT count)
{
    return SetStatus(GdipAddPathPolygonI(nativePath, points, count));
}

Status TGPGraphicsPath::AddPolygon(std::span<const TGPPointF> points)
{
    return AddPolygon(points.data(), static_cast<INT>(points.size()));
}

Status TGPGraphicsPath::AddPolygonF(std::span<const TGPPointF> points)
{
    return AddPolygon(points.data(), static_cast<INT>(points.size()));
}

Status TGPGraphicsPath::AddPolygonI(std::span<const TGPPoint> points)
{
    return AddPolygon(points.data(), static_cast<INT>(points.size()));
}

Status TGPGraphicsPath::AddPath(const TGPGraphicsPath *addingPath, bool connect)
{
    return SetStatus(GdipAddPathPath(nativePath, NativeOf(addingPath), connect ? 1 : 0));
}

Status TGPGraphicsPath::AddPath(const TGPGraphicsPath *addingPath, const TGPPointF &Pos, bool connect)
{
    GpMatrix *rawMatrix = nullptr;
    SetStatus(GdipCreateMatrix(&rawMatrix));
    std::unique_ptr<GpMatrix, MatrixDeleter> matrix(rawMatrix);
    SetStatus(GdipTranslateMatrix(matrix.get(), Pos.X, Pos.Y, MatrixOrderPrepend));
    GpPath *rawCopy = nullptr;
    SetStatus(GdipClonePath(NativeOf(addingPath), &rawCopy));
    std::unique_ptr<GpPath, PathDeleter> copy(rawCopy);
    SetStatus(GdipTransformPath(copy.get(), matrix.get()));
    return SetStatus(GdipAddPathPath(nativePath, copy.get(), connect ? 1 : 0));
}

// A zero-length line: it joins an open figure's last point, and begins a figure otherwise.
Status TGPGraphicsPath::AddMoveTo(const TGPPointF &P)
{
    return AddLine(P.X, P.Y, P.X, P.Y);
}

Status TGPGraphicsPath::AddMoveTo(REAL X, REAL Y)
{
    return AddLine(X, Y, X, Y);
}

Status TGPGraphicsPath::AddMoveTo(const TGPPoint &P)
{
    return AddLine(P.X, P.Y, P.X, P.Y);
}

Status TGPGraphicsPath::AddMoveTo(INT X, INT Y)
{
    return AddLine(X, Y, X, Y);
}

// On a path without points the query fails (kept) and the line starts at its own end point,
// so nothing is drawn from an undefined place.
Status TGPGraphicsPath::AddLineTo(const TGPPointF &P)
{
    TGPPointF last = P;
    if (GetLastPoint(last) != Ok)
        last = P;
    return AddLine(last.X, last.Y, P.X, P.Y);
}

Status TGPGraphicsPath::AddLineTo(REAL X, REAL Y)
{
    return AddLineTo(TGPPointF{X, Y});
}

Status TGPGraphicsPath::AddLineTo(const TGPPoint &P)
{
    return AddLineTo(GpPointToPointF(P));
}

Status TGPGraphicsPath::AddLineTo(INT X, INT Y)
{
    return AddLineTo(GpPointFInt(X, Y));
}

// Without a last point the curve starts at its first control point.
Status TGPGraphicsPath::AddBezierTo(const TGPPointF &pt2, const TGPPointF &pt3, const TGPPointF &pt4)
{
    TGPPointF p1 = pt2;
    if (GetLastPoint(p1) != Ok)
        p1 = pt2;
    return AddBezier(p1, pt2, pt3, pt4);
}

Status TGPGraphicsPath::AddArc90(REAL x, REAL y, REAL size, REAL startAngle)
{
    return AddArc(x - size, y - size, 2 * size, 2 * size, startAngle, 90);
}

Status TGPGraphicsPath::AddArc90(INT x, INT y, INT size, REAL startAngle)
{
    return AddArc90(static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(size), startAngle);
}

Status TGPGraphicsPath::AddRoundRect(const TGPRectF &Rect, REAL RoundW, REAL RoundH)
{
    const REAL X = Rect.X;
    const REAL Y = Rect.Y;
    const REAL Right = X + Rect.Width;
    const REAL Bottom = Y + Rect.Height;
    const REAL M = ((Right - RoundW) + (X + RoundW)) / 2;
    const REAL W2 = 2 * RoundW;
    const REAL H2 = 2 * RoundH;
    AddLine(M, Bottom, X + RoundW, Bottom);
    AddArc(X, Bottom - H2, W2, H2, 90, 90);
    AddLine(X, Bottom - RoundH, X, Y + RoundH);
    AddArc(X, Y, W2, H2, 180, 90);
    AddLine(X + RoundW, Y, Right - RoundW, Y);
    AddArc(Right - W2, Y, W2, H2, 270, 90);
    AddLine(Right, Y + RoundH, Right, Bottom - RoundH);
    AddArc(Right - W2, Bottom - H2, W2, H2, 0, 90);
    const Status status = AddLine(Right - RoundW, Bottom, M, Bottom);
    CloseFigure();
    return status;
}

Status TGPGraphicsPath::AddRoundRect(const IRectF &Rect, REAL RoundW, REAL RoundH)
{
    return AddRoundRect(Rect->GetRectF(), RoundW, RoundH);
}

Status TGPGraphicsPath::AddRoundRect(const TGPRect &Rect, INT RoundW, INT RoundH)
{
    return AddRoundRect(GpRectToRectF(Rect), static_cast<REAL>(RoundW), static_cast<REAL>(RoundH));
}

Status TGPGraphicsPath::AddRoundRect(const TRect &Rect, INT RoundW, INT RoundH)
{
    return AddRoundRect(GpRectFFromTRect(Rect), static_cast<REAL>(RoundW), static_cast<REAL>(RoundH));
}

Status TGPGraphicsPath::Translate(REAL DeltaX, REAL DeltaY)
{
    TGPMatrix matrix;
    matrix.Translate(DeltaX, DeltaY, MatrixOrderPrepend);
    return Transform(&matrix);
}

Status TGPGraphicsPath::RotateAt(REAL angle, const TGPPointF &center)
{
    TGPMatrix matrix;
    matrix.RotateAt(angle, center, MatrixOrderPrepend);
    return Transform(&matrix);
}

Status TGPGraphicsPath::RotateAt(const TGPPointF &center, REAL angle)
{
    return RotateAt(angle, center);
}

Status TGPGraphicsPath::RotateAtCenter(REAL angle)
{
    TGPRectF bounds{0, 0, 0, 0};
    GetBounds(bounds);
    return RotateAt(angle, TGPPointF{bounds.X + bounds.Width / 2, bounds.Y + bounds.Height / 2});
}

Status TGPGraphicsPath::Transform(const TGPMatrix *matrix)
{
    if (!matrix)
        return Ok;
    return SetStatus(GdipTransformPath(nativePath, NativeOf(matrix)));
}

Status TGPGraphicsPath::GetBounds(TGPRectF &bounds, const TGPMatrix *matrix, const TGPPen *pen)
{
    return SetStatus(GdipGetPathWorldBounds(nativePath, &bounds, NativeOf(matrix), NativeOf(pen)));
}

Status TGPGraphicsPath::GetBounds(TGPRect &bounds, const TGPMatrix *matrix, const TGPPen *pen)
{
    return SetStatus(GdipGetPathWorldBoundsI(nativePath, &bounds, NativeOf(matrix), NativeOf(pen)));
}

Status TGPGraphicsPath::GetBounds(IRectF &bounds, const TGPMatrix *matrix, const TGPPen *pen)
{
    bounds.reset();
    TGPRectF rect{0, 0, 0, 0};
    const Status status = GetBounds(rect, matrix, pen);
    if (status == Ok)
        bounds = std::make_shared<TRectF>(rect);
    return status;
}

Status TGPGraphicsPath::Flatten(const TGPMatrix *matrix, REAL flatness)
{
    return SetStatus(GdipFlattenPath(nativePath, NativeOf(matrix), flatness));
}

Status TGPGraphicsPath::Widen(const TGPPen *pen, const TGPMatrix *matrix, REAL flatness)
{
    return SetStatus(GdipWidenPath(nativePath, NativeOf(pen), NativeOf(matrix), flatness));
}

Status TGPGraphicsPath::Outline(const TGPMatrix *matrix, REAL flatness)
{
    return SetStatus(GdipWindingModeOutline(nativePath, NativeOf(matrix), flatness));
}

Status TGPGraphicsPath::Warp(const TGPPointF *destPoints, INT count, const TGPRectF &srcRect,
                             const TGPMatrix *matrix, WarpMode warpMode, REAL flatness)
{
    return SetStatus(GdipWarpPath(nativePath, NativeOf(matrix), destPoints, count, srcRect.X, srcRect.Y,
                                  srcRect.Width, srcRect.Height, warpMode, flatness));
}

Status TGPGraphicsPath::Warp(const TGPPointF *destPoints, INT count, const IRectF &srcRect,
                             const TGPMatrix *matrix, WarpMode warpMode, REAL flatness)
{
    const TGPRectF raw{srcRect->GetX(), srcRect->GetY(), srcRect->GetWidth(), srcRect->GetHeight()};
    return Warp(destPoints, count, raw, matrix, warpMode, flatness);
}

INT TGPGraphicsPath::GetPointCount()
{
    INT count = 0;
    SetStatus(GdipGetPointCount(nativePath, &count));
    return count;
}

Status TGPGraphicsPath::GetPathTypes(BYTE *types, INT count)
{
    return SetStatus(GdipGetPathTypes(nativePath, types, count));
}

Status TGPGraphicsPath::GetPathPoints(TGPPointF *points, INT count)
{
    return SetStatus(GdipGetPathPoints(nativePath, points, count));
}

Status TGPGraphicsPath::GetPathPoints(TGPPoint *points, INT count)
{
    return SetStatus(GdipGetPathPointsI(nativePath, points, count));
}

bool TGPGraphicsPath::IsVisible(const TGPPointF &point, const TGPGraphics *g)
{
    return IsVisible(point.X, point.Y, g);
}

bool TGPGraphicsPath::IsVisible(REAL x, REAL y, const TGPGraphics *g)
{
    BOOL result = 0;
    SetStatus(GdipIsVisiblePathPoint(nativePath, x, y, NativeOf(g), &result));
    return result != 0;
}

bool TGPGraphicsPath::IsVisible(const TGPPoint &point, const TGPGraphics *g)
{
    return IsVisible(point.X, point.Y, g);
}

bool TGPGraphicsPath::IsVisible(INT x, INT y, const TGPGraphics *g)
{
    BOOL result = 0;
    SetStatus(GdipIsVisiblePathPointI(nativePath, x, y, NativeOf(g), &result));
    return result != 0;
}

bool TGPGraphicsPath::IsOutlineVisible(const TGPPointF &point, const TGPPen *pen, const TGPGraphics *g)
{
    return IsOutlineVisible(point.X, point.Y, pen, g);
}

bool TGPGraphicsPath::IsOutlineVisible(REAL x, REAL y, const TGPPen *pen, const TGPGraphics *g)
{
    BOOL result = 0;
    SetStatus(GdipIsOutlineVisiblePathPoint(nativePath, x, y, NativeOf(pen), NativeOf(g), &result));
    return result != 0;
}

bool TGPGraphicsPath::IsOutlineVisible(const TGPPoint &point, const TGPPen *pen, const TGPGraphics *g)
{
    return IsOutlineVisible(point.X, point.Y, pen, g);
}

bool TGPGraphicsPath::IsOutlineVisible(INT x, INT y, const TGPPen *pen, const TGPGraphics *g)
{
    BOOL result = 0;
    SetStatus(GdipIsOutlineVisiblePathPointI(nativePath, x, y, NativeOf(pen), NativeOf(g), &result));
    return result != 0;
}

TGPGraphicsPathIterator::TGPGraphicsPathIterator(const TGPGraphicsPath *path)
{
    lastResult = GdipCreatePathIter(&nativeIterator, NativeOf(path));
}

TGPGraphicsPathIterator::~TGPGraphicsPathIterator()
{
    if (nativeIterator)
        GdipDeletePathIter(nativeIterator);
}

Status TGPGraphicsPathIterator::SetStatus(Status status)
{
    return KeepStatus(lastResult, status);
}

Status TGPGraphicsPathIterator::GetLastStatus()
{
    const Status status = lastResult;
    lastResult = Ok;
    return status;
}

INT TGPGraphicsPathIterator::NextSubpath(INT &startIndex, INT &endIndex, bool &isClosed)
{
    INT resultCount = 0;
    BOOL closed = 0;
    SetStatus(GdipPathIterNextSubpath(nativeIterator, &resultCount, &startIndex, &endIndex, &closed));
    isClosed = closed != 0;
    return resultCount;
}

INT TGPGraphicsPathIterator::NextSubpath(const TGPGraphicsPath *path, bool &isClosed)
{
    INT resultCount = 0;
    BOOL closed = 0;
    SetStatus(GdipPathIterNextSubpathPath(nativeIterator, &resultCount, NativeOf(path), &closed));
    isClosed = closed != 0;
    return resultCount;
}

INT TGPGraphicsPathIterator::NextPathType(BYTE &pathType, INT &startIndex, INT &endIndex)
{
    INT resultCount = 0;
    SetStatus(GdipPathIterNextPathType(nativeIterator, &resultCount, &pathType, &startIndex, &endIndex));
    return resultCount;
}

INT TGPGraphicsPathIterator::NextMarker(INT &startIndex, INT &endIndex)
{
    INT resultCount = 0;
    SetStatus(GdipPathIterNextMarker(nativeIterator, &resultCount, &startIndex, &endIndex));
    return resultCount;
}

INT TGPGraphicsPathIterator::NextMarker(const TGPGraphicsPath *path)
{
    INT resultCount = 0;
    SetStatus(GdipPathIterNextMarkerPath(nativeIterator, &resultCount, NativeOf(path)));
    return resultCount;
}

INT TGPGraphicsPathIterator::GetCount()
{
    INT count = 0;
    SetStatus(GdipPathIterGetCount(nativeIterator, &count));
    return count;
}

INT TGPGraphicsPathIterator::GetSubpathCount()
{
    INT count = 0;
    SetStatus(GdipPathIterGetSubpathCount(nativeIterator, &count));
    return count;
}

bool TGPGraphicsPathIterator::HasCurve()
{
    BOOL hasCurve = 0;
    SetStatus(GdipPathIterHasCurve(nativeIterator, &hasCurve));
    return hasCurve != 0;
}

void TGPGraphicsPathIterator::Rewind()
{
    SetStatus(GdipPathIterRewind(nativeIterator));
}

INT TGPGraphicsPathIterator::Enumerate(TGPPointF *points, BYTE *types, INT count)
{
    INT resultCount = 0;
    SetStatus(GdipPathIterEnumerate(nativeIterator, &resultCount, points, types, count));
    return resultCount;
}

INT TGPGraphicsPathIterator::CopyData(TGPPointF *points, BYTE *types, INT startIndex, INT endIndex)
{
    INT resultCount = 0;
    SetStatus(GdipPathIterCopyData(nativeIterator, &resultCount, points, types, startIndex, endIndex));
    return resultCount;
}
