/*
 * Implements the GDI region calls on QRegion. Rectangle corners pass through NormalizedRect,
 * curved and polygonal shapes go on to the rasterizer, and the set operations are QRegion's own.
 * Callers see right and bottom as exclusive while QRect stores them as inclusive, so the
 * coordinates shift by one on the way in and again on the way out.
 */
#include "GdiRegion.h"

#include "GdiRasterize.h"

#include <QRect>

#include <algorithm>

namespace {

// Accepts corners in either order. QRect built from two points includes the second, hence the
// minus one: 0 to 4 is stored as 0 to 3. Equal sides give an empty QRect.
QRect NormalizedRect(int Left, int Top, int Right, int Bottom)
{
    if (Right < Left)
        std::swap(Left, Right);
    if (Bottom < Top)
        std::swap(Top, Bottom);
    return QRect(QPoint(Left, Top), QPoint(Right - 1, Bottom - 1));
}

// Points is one continuous run, from which each polygon takes its PolyCounts entry in turn.
std::vector<GdiPolygonF> PolygonsOf(const TPoint *Points, const int *PolyCounts, int PolyCount)
{
    std::vector<GdiPolygonF> Polygons;
    if (Points == nullptr || PolyCounts == nullptr)
        return Polygons;
    const TPoint *P = Points;
    for (int I = 0; I < PolyCount; ++I) {
        const int Count = PolyCounts[I];
        // A negative count leaves the start of the following polygons unknown, so the whole list
        // is given up.
        if (Count < 0)
            return {};
        GdiPolygonF Poly;
        Poly.reserve(Count);
        for (int K = 0; K < Count; ++K, ++P)
            Poly.emplace_back(P->X, P->Y);
        // A lone point is left out, but P has already moved past it, so the next polygon still
        // starts at its own point.
        if (Count >= 2)
            Polygons.push_back(std::move(Poly));
    }
    return Polygons;
}

} // namespace

int GdiRegion::Kind() const
{
    if (FArea.isEmpty())
        return NULLREGION;
    return FArea.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

GdiRegion CreateRectRgn(int Left, int Top, int Right, int Bottom)
{
    GdiRegion Region;
    SetRectRgn(Region, Left, Top, Right, Bottom);
    return Region;
}

GdiRegion CreateRectRgnIndirect(const TRect &Rect)
{
    return CreateRectRgn(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
}

GdiRegion CreateEllipticRgn(int Left, int Top, int Right, int Bottom)
{
    const QRect R = NormalizedRect(Left, Top, Right, Bottom);
    // The plus one restores the exclusive sides. For an empty R it yields equal sides, which the
    // rasterizer answers with an empty area.
    return GdiRegion(RasterizeEllipse(R.left(), R.top(), R.right() + 1, R.bottom() + 1));
}

GdiRegion CreateEllipticRgnIndirect(const TRect &Rect)
{
    return CreateEllipticRgn(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
}

GdiRegion CreateRoundRectRgn(int Left, int Top, int Right, int Bottom, int EllipseWidth, int EllipseHeight)
{
    const QRect R = NormalizedRect(Left, Top, Right, Bottom);
    return GdiRegion(RasterizeRoundRect(R.left(), R.top(), R.right() + 1, R.bottom() + 1, std::abs(EllipseWidth),
                                        std::abs(EllipseHeight)));
}

GdiRegion CreatePolygonRgn(const TPoint *Points, int Count, int FillMode)
{
    // Count is a local copy, so its address serves as a list of one for the duration of the call.
    return CreatePolyPolygonRgn(Points, &Count, 1, FillMode);
}

GdiRegion CreatePolyPolygonRgn(const TPoint *Points, const int *PolyCounts, int PolyCount, int FillMode)
{
    // Tested here because RasterizePolygons treats each value other than 2 as alternate.
    if (FillMode != ALTERNATE && FillMode != WINDING)
        return {};
    return GdiRegion(RasterizePolygons(PolygonsOf(Points, PolyCounts, PolyCount), FillMode));
}

void SetRectRgn(GdiRegion &Region, int Left, int Top, int Right, int Bottom)
{
    const QRect R = NormalizedRect(Left, Top, Right, Bottom);
    Region.SetArea(R.isEmpty() ? QRegion() : QRegion(R));
}

int CombineRgn(GdiRegion &Dest, const GdiRegion &Source1, const GdiRegion &Source2, int Mode)
{
    // These may refer to Dest's own area, so each case builds its result completely before SetArea
    // replaces it.
    const QRegion &A = Source1.Area();
    const QRegion &B = Source2.Area();
    switch (Mode) {
    case RGN_AND:
        Dest.SetArea(A.intersected(B));
        break;
    case RGN_OR:
        Dest.SetArea(A.united(B));
        break;
    case RGN_XOR:
        Dest.SetArea(A.xored(B));
        break;
    case RGN_DIFF:
        Dest.SetArea(A.subtracted(B));
        break;
    case RGN_COPY:
        Dest.SetArea(A);
        break;
    default:
        // Dest keeps its former area.
        return RGN_ERROR;
    }
    return Dest.Kind();
}

int OffsetRgn(GdiRegion &Region, int DX, int DY)
{
    Region.SetArea(Region.Area().translated(DX, DY));
    return Region.Kind();
}

int GetRgnBox(const GdiRegion &Region, TRect &Box)
{
    const QRect R = Region.Area().boundingRect();
    // An area of pixels 0 to 3 answers a right side of 4.
    Box = Region.Area().isEmpty() ? TRect{} : TRect{R.left(), R.top(), R.right() + 1, R.bottom() + 1};
    return Region.Kind();
}

bool PtInRegion(const GdiRegion &Region, int X, int Y)
{
    return Region.Area().contains(QPoint(X, Y));
}

bool RectInRegion(const GdiRegion &Region, const TRect &Rect)
{
    const QRect R = NormalizedRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    return !R.isEmpty() && Region.Area().intersects(R);
}

bool EqualRgn(const GdiRegion &A, const GdiRegion &B)
{
    // No pixel may belong to just one of the two, so the answer does not depend on how either area
    // is cut into rectangles.
    return A.Area().xored(B.Area()).isEmpty();
}

TRects GetRegionRects(const GdiRegion &Region)
{
    TRects Rects;
    for (const QRect &R : Region.Area())
        Rects.push_back(TRect{R.left(), R.top(), R.right() + 1, R.bottom() + 1});
    return Rects;
}
