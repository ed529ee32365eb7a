#pragma once

#include "MyGDIPOBJBase.h"

#include "GdiPlusFlatText.h"

#include <QString>

class TGPGraphicsPath : public TGdiplusBase
{
public:
    explicit TGPGraphicsPath(FillMode fillMode = FillModeAlternate);
    TGPGraphicsPath(const TGPPointF *points, const BYTE *types, INT count,
                    FillMode fillMode = FillModeAlternate);
    TGPGraphicsPath(const TGPPoint *points, const BYTE *types, INT count,
                    FillMode fillMode = FillModeAlternate);
    // A copy of the given path.
    explicit TGPGraphicsPath(const TGPGraphicsPath *path);
    // One polygon of all the points.
    explicit TGPGraphicsPath(std::span<const TGPPointF> points, FillMode fillMode = FillModeAlternate);
    explicit TGPGraphicsPath(const TGPRectF &rect, FillMode fillMode = FillModeAlternate);
    ~TGPGraphicsPath() override;
    TGPGraphicsPath(const TGPGraphicsPath &) = delete;
    TGPGraphicsPath &operator=(const TGPGraphicsPath &) = delete;

    std::unique_ptr<TGPGraphicsPath> Clone();
    // Unlike every other operation, a successful reset clears an earlier kept failure.
    Status Reset();
    FillMode GetFillMode();
    Status SetFillMode(FillMode fillmode);
    Status GetPathData(TPathData &pathData);
    Status StartFigure();
    Status CloseFigure();
    Status CloseAllFigures();
    Status SetMarker();
    Status ClearMarkers();
    Status Reverse();
    Status GetLastPoint(TGPPointF &lastPoint);
    // Status neither answered nor kept; (0, 0) when the path has no point.
    TGPPointF GetLastPoint();

    Status AddLine(const TGPPointF &pt1, const TGPPointF &pt2);
    Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2);
    Status AddLine(const TGPPoint &pt1, const TGPPoint &pt2);
    Status AddLine(INT x1, INT y1, INT x2, INT y2);
    Status AddLines(const TGPPointF *points, INT count);
    Status AddLines(const TGPPoint *points, INT count);
    Status AddLinesF(std::span<const TGPPointF> points);
    Status AddLinesI(std::span<const TGPPoint> points);
    Status AddArc(const TGPRectF &rect, REAL startAngle, REAL sweepAngle);
    Status AddArc(const IRectF &rect, REAL startAngle, REAL sweepAngle);
    Status AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status AddArc(const TGPRect &rect, REAL startAngle, REAL sweepAngle);
    Status AddArc(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
    Status AddBezier(const TGPPointF &pt1, const TGPPointF &pt2, const TGPPointF &pt3, const TGPPointF &pt4);
    Status AddBezier(REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4);
    Status AddBezier(const TGPPoint &pt1, const TGPPoint &pt2, const TGPPoint &pt3, const TGPPoint &pt4);
    Status AddBezier(INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4);
    Status AddBeziers(const TGPPointF *points, INT count);
    Status AddBeziers(const TGPPoint *points, INT count);
    Status AddBeziers(std::span<const TGPPointF> points);
    Status AddCurve(const TGPPointF *points, INT count);
    Status AddCurve(const TGPPointF *points, INT count, REAL tension);
    Status AddCurve(const TGPPointF *points, INT count, INT offset, INT numberOfSegments, REAL tension);
    Status AddCurve(const TGPPoint *points, INT count);
    Status AddCurve(const TGPPoint *points, INT count, REAL tension);
    Status AddCurve(const TGPPoint *points, INT count, INT offset, INT numberOfSegments, REAL tension);
    Status AddClosedCurve(const TGPPointF *points, INT count);
    Status AddClosedCurve(const TGPPointF *points, INT count, REAL tension);
    Status AddClosedCurve(const TGPPoint *points, INT count);
    Status AddClosedCurve(const TGPPoint *points, INT count, REAL tension);
    Status AddRectangle(const TGPRectF &rect);
    Status AddRectangle(const IRectF &rect);
    Status AddRectangle(const TGPRect &rect);
    Status AddRectangle(const TRect &rect);
    Status AddRectangles(const TGPRectF *rects, INT count);
    Status AddRectangles(const TGPRect *rects, INT count);
    Status AddEllipse(const TGPRectF &rect);
    Status AddEllipse(const IRectF &rect);
    Status AddEllipse(REAL x, REAL y, REAL width, REAL height);
    Status AddEllipse(const TGPRect &rect);
    Status AddEllipse(INT x, INT y, INT width, INT height);
    Status AddPie(const TGPRectF &rect, REAL startAngle, REAL sweepAngle);
    Status AddPie(const IRectF &rect, REAL startAngle, REAL sweepAngle);
    Status AddPie(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status AddPie(const TGPRect &rect, REAL startAngle, REAL sweepAngle);
    Status AddPie(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
    Status AddPolygon(const TGPPointF *points, INT count);
    Status AddPolygon(const TGPPoint *points, INT count);
    Status AddPolygon(std::span<const TGPPointF> points);
    Status AddPolygonF(std::span<const TGPPointF> points);
    Status AddPolygonI(std::span<const TGPPoint> points);
    Status AddPath(const TGPGraphicsPath *addingPath, bool connect);
    // A copy of addingPath moved by Pos; addingPath itself stays as it is.
    Status AddPath(const TGPGraphicsPath *addingPath, const TGPPointF &Pos, bool connect);

    // Turtle segments: a figure that is to begin at a point starts with AddMoveTo after
    // StartFigure, CloseFigure or on an empty path; in an open figure the point is joined.
    Status AddMoveTo(const TGPPointF &P);
    Status AddMoveTo(REAL X, REAL Y);
    Status AddMoveTo(const TGPPoint &P);
    Status AddMoveTo(INT X, INT Y);
    Status AddLineTo(const TGPPointF &P);
    Status AddLineTo(REAL X, REAL Y);
    Status AddLineTo(const TGPPoint &P);
    Status AddLineTo(INT X, INT Y);
    Status AddBezierTo(const TGPPointF &pt2, const TGPPointF &pt3, const TGPPointF &pt4);
    // Quarter arc of the circle of radius size around (x, y), clockwise from startAngle.
    Status AddArc90(REAL x, REAL y, REAL size, REAL startAngle);
    Status AddArc90(INT x, INT y, INT size, REAL startAngle);
    // Closed, clockwise from the middle of the bottom edge; RoundW and RoundH are the corner
    // radii, not limited to half the sides.
    Status AddRoundRect(const TGPRectF &Rect, REAL RoundW, REAL RoundH);
    Status AddRoundRect(const IRectF &Rect, REAL RoundW, REAL RoundH);
    Status AddRoundRect(const TGPRect &Rect, INT RoundW, INT RoundH);
    Status AddRoundRect(const TRect &Rect, INT RoundW, INT RoundH);
    Status Translate(REAL DeltaX, REAL DeltaY);
    Status RotateAt(REAL angle, const TGPPointF &center);
    Status RotateAt(const TGPPointF &center, REAL angle);
    Status RotateAtCenter(REAL angle);

    // A nil matrix does nothing.
    Status Transform(const TGPMatrix *matrix);
    Status GetBounds(TGPRectF &bounds, const TGPMatrix *matrix = nullptr, const TGPPen *pen = nullptr);
    Status GetBounds(TGPRect &bounds, const TGPMatrix *matrix = nullptr, const TGPPen *pen = nullptr);
    Status GetBounds(IRectF &bounds, const TGPMatrix *matrix = nullptr, const TGPPen *pen = nullptr);
    Status Flatten(const TGPMatrix *matrix = nullptr, REAL flatness = FlatnessDefault);
    Status Widen(const TGPPen *pen, const TGPMatrix *matrix = nullptr, REAL flatness = FlatnessDefault);
    Status Outline(const TGPMatrix *matrix = nullptr, REAL flatness = FlatnessDefault);
    Status Warp(const TGPPointF *destPoints, INT count, const TGPRectF &srcRect,
                const TGPMatrix *matrix = nullptr, WarpMode warpMode = WarpModePerspective,
                REAL flatness = FlatnessDefault);
    Status Warp(const TGPPointF *destPoints, INT count, const IRectF &srcRect,
                const TGPMatrix *matrix = nullptr, WarpMode warpMode = WarpModePerspective,
                REAL flatness = FlatnessDefault);
    INT GetPointCount();
    Status GetPathTypes(BYTE *types, INT count);
    Status GetPathPoints(TGPPointF *points, INT count);
    Status GetPathPoints(TGPPoint *points, INT count);
    bool IsVisible(const TGPPointF &point, const TGPGraphics *g = nullptr);
    bool IsVisible(REAL x, REAL y, const TGPGraphics *g = nullptr);
    bool IsVisible(const TGPPoint &point, const TGPGraphics *g = nullptr);
    bool IsVisible(INT x, INT y, const TGPGraphics *g = nullptr);
    bool IsOutlineVisible(const TGPPointF &point, const TGPPen *pen, const TGPGraphics *g = nullptr);
    bool IsOutlineVisible(REAL x, REAL y, const TGPPen *pen, const TGPGraphics *g = nullptr);
    bool IsOutlineVisible(const TGPPoint &point, const TGPPen *pen, const TGPGraphics *g = nullptr);
    bool IsOutlineVisible(INT x, INT y, const TGPPen *pen, const TGPGraphics *g = nullptr);
    // Text outlines; a nil format is passed on as absent.
    Status AddString(const WCHAR *string, INT length, const TGPFontFamily *family, INT style, REAL emSize,
                     const TGPRectF &layoutRect, const TGPStringFormat *format);
    Status AddString(const WCHAR *string, INT length, const TGPFontFamily *family, INT style, REAL emSize,
                     const TGPPointF &origin, const TGPStringFormat *format);
    Status AddString(const WCHAR *string, INT length, const TGPFontFamily *family, INT style, REAL emSize,
                     const TGPRect &layoutRect, const TGPStringFormat *format);
    Status AddString(const WCHAR *string, INT length, const TGPFontFamily *family, INT style, REAL emSize,
                     const TGPPoint &origin, const TGPStringFormat *format);
    Status AddString(const QString &string, const TGPFontFamily *family, INT style, REAL emSize,
                     const TGPPointF &origin, const TGPStringFormat *format);
    Status AddString(const QString &string, const TGPFontFamily *family, INT style, REAL emSize,
                     const TGPRectF &layoutRect, const TGPStringFormat *format);
    Status GetLastStatus();

protected:
    TGPGraphicsPath(GpPath *nativePath, Status status);
    Status SetStatus(Status status);

    GpPath *nativePath = nullptr;
    Status lastResult = Ok;

    friend struct TGdiplusFriend;
};

class TGPGraphicsPathIterator : public TGdiplusBase
{
public:
    // A nil path is passed on as a null handle.
    explicit TGPGraphicsPathIterator(const TGPGraphicsPath *path);
    ~TGPGraphicsPathIterator() override;
    TGPGraphicsPathIterator(const TGPGraphicsPathIterator &) = delete;
    TGPGraphicsPathIterator &operator=(const TGPGraphicsPathIterator &) = delete;

    INT NextSubpath(INT &startIndex, INT &endIndex, bool &isClosed);
    INT NextSubpath(const TGPGraphicsPath *path, bool &isClosed);
    INT NextPathType(BYTE &pathType, INT &startIndex, INT &endIndex);
    INT NextMarker(INT &startIndex, INT &endIndex);
    INT NextMarker(const TGPGraphicsPath *path);
    INT GetCount();
    INT GetSubpathCount();
    bool HasCurve();
    void Rewind();
    INT Enumerate(TGPPointF *points, BYTE *types, INT count);
    INT CopyData(TGPPointF *points, BYTE *types, INT startIndex, INT endIndex);
    Status GetLastStatus();

protected:
    Status SetStatus(Status status);

    GpPathIterator *nativeIterator = nullptr;
    Status lastResult = Ok;

    friend struct TGdiplusFriend;
};
