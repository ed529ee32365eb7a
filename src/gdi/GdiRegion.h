#pragma once

// Regions of our small GDI layer: pixel areas held as banded rectangles, with the makers and
// set operations under their documented GDI names. A region is a plain value; where GDI hands
// out a handle, the caller owns a GdiRegion (or a std::unique_ptr to one) and nothing is kept
// in any global table. Shapes cover the pixels whose centres lie inside them (GdiRasterize.h).

#include "Basics.h"
#include "GdiPlusFlat.h"

#include <QRegion>

#include <cstdint>

// Region kinds answered by the makers, CombineRgn, OffsetRgn and GetRgnBox.
constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

// Polygon fill modes.
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

class GdiRegion
{
public:
    GdiRegion() = default;
    explicit GdiRegion(const QRegion &Area) : FArea(Area) {}

    const QRegion &Area() const { return FArea; }
    void SetArea(const QRegion &Area) { FArea = Area; }
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int Kind() const;

private:
    QRegion FArea;
};

GdiRegion CreateRectRgn(int Left, int Top, int Right, int Bottom);
GdiRegion CreateRectRgnIndirect(const TRect &Rect);
GdiRegion CreateEllipticRgn(int Left, int Top, int Right, int Bottom);
GdiRegion CreateEllipticRgnIndirect(const TRect &Rect);
GdiRegion CreateRoundRectRgn(int Left, int Top, int Right, int Bottom, int EllipseWidth, int EllipseHeight);
GdiRegion CreatePolygonRgn(const TPoint *Points, int Count, int FillMode);
GdiRegion CreatePolyPolygonRgn(const TPoint *Points, const int *PolyCounts, int PolyCount, int FillMode);

void SetRectRgn(GdiRegion &Region, int Left, int Top, int Right, int Bottom);
// Dest may be one of the sources. RGN_COPY takes Source1 and ignores Source2.
int CombineRgn(GdiRegion &Dest, const GdiRegion &Source1, const GdiRegion &Source2, int Mode);
int OffsetRgn(GdiRegion &Region, int DX, int DY);
// An empty region answers NULLREGION and the box (0, 0, 0, 0).
int GetRgnBox(const GdiRegion &Region, TRect &Box);
bool PtInRegion(const GdiRegion &Region, int X, int Y);
// True when any pixel of Rect (right and bottom exclusive) lies in the region.
bool RectInRegion(const GdiRegion &Region, const TRect &Rect);
bool EqualRgn(const GdiRegion &A, const GdiRegion &B);
// The region's rectangles in banded order: top to bottom, and left to right within a band.
TRects GetRegionRects(const GdiRegion &Region);
