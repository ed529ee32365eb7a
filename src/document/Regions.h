#pragma once

// A region of the GDI layer with makers for the usual shapes, set operations, painting on a
// device context and hit tests. Each TRegion owns its region; whoever holds the object frees it,
// so nothing has to be collected at shut-down.

#include "GdiDC.h"
#include "GdiRegion.h"

#include <cstdint>
#include <memory>
#include <vector>

class TRegion
{
public:
    TRegion(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
    explicit TRegion(const TRect &RgnRect);
    // A copy of Region; empty without one.
    explicit TRegion(const TRegion *Region);
    TRegion(const TRegion &) = delete;
    TRegion &operator=(const TRegion &) = delete;

    // The context's clip in device pixels; empty when it has none.
    static std::unique_ptr<TRegion> CreateCurrentClipRgn(const GdiDC &DC);
    static std::unique_ptr<TRegion> CreateElliptic(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
    static std::unique_ptr<TRegion> CreateElliptic(const TRect &RgnRect);
    // The path ended on the context (it is used up); empty without one.
    static std::unique_ptr<TRegion> CreateFormPath(GdiDC &Canvas);
    static std::unique_ptr<TRegion> CreatePolygon(const std::vector<TPoint> &Points, int FillMode);
    // As many polygons as PolyCounts has elements, taking their points one after another.
    static std::unique_ptr<TRegion> CreatePolyPolygon(const std::vector<TPoint> &Points,
                                                      const std::vector<int> &PolyCounts, int FillMode);
    // The rectangle's corners turned about CenterPos by Angle tenths of a degree.
    static std::unique_ptr<TRegion> CreateRotateRect(const TRect &Rect, TPoint CenterPos, int32_t Angle);
    static std::unique_ptr<TRegion> CreateRoundRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                                                    int32_t EllipseWidth, int32_t EllipseHeight);
    static std::unique_ptr<TRegion> CreateRoundRect(const TRect &RgnRect, int32_t EllipseWidth,
                                                    int32_t EllipseHeight);

    const GdiRegion &Handle() const { return FHandle; }
    TRect Bounds() const;

    // Set operations answer the region kind of the result; a missing Region changes nothing
    // and answers 0.
    int Assign(const TRegion *Region);
    int CombineAnd(const TRegion *Region);
    int CombineOr(const TRegion *Region);
    int CombineDiff(const TRegion *Region);
    int CombineXor(const TRegion *Region);
    int CombineAnd(const TRect &Rect);
    int CombineOr(const TRect &Rect);
    int CombineDiff(const TRect &Rect);
    int CombineXor(const TRect &Rect);
    void Offset(int32_t X, int32_t Y);

    // Painting takes the region in the context's logical units.
    void Fill(GdiDC &Canvas);
    void Fill(GdiDC &Canvas, const GdiBrush &Brush);
    void Frame(GdiDC &Canvas, int32_t Width, int32_t Height);
    void Frame(GdiDC &Canvas, const GdiBrush &Brush, int32_t Width, int32_t Height);
    void Invert(GdiDC &Canvas);
    void Paint(GdiDC &Canvas);
    // Filled with the context's brush, framed in the pen's colour and width.
    void StrokeAndFill(GdiDC &Canvas);

    bool IsEqual(const TRegion *Region) const;
    // Region lies inside this one.
    bool IsInner(const TRegion *Region) const;
    // Region and this one share no pixel.
    bool IsOuter(const TRegion *Region) const;
    bool PointIsInside(TPoint Point) const;
    bool PointIsInside(int32_t X, int32_t Y) const;
    // Any pixel of Rect lies in the region.
    bool RectIsInside(const TRect &Rect) const;
    // The rectangles in banded order.
    void GetRects(TRects &Rects) const;

private:
    explicit TRegion(GdiRegion Handle) : FHandle(std::move(Handle)) {}
    int Combine(const GdiRegion &Other, int Mode);

    GdiRegion FHandle;
};
