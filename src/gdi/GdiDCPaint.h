#pragma once

// Helpers the GDI context's calls share: device areas, painting pixels through the clip, and
// the outline of lines. Not for use outside the GDI layer's own files.

#include "GdiDC.h"

#include <QRect>
#include <QRegion>

#include <cstdlib>
#include <vector>

namespace gdi_detail {

// The target's rectangle intersected with the clip.
QRegion VisibleArea(const GdiDC &DC);
// Raster operation of a destination-only blit, with the pattern colour where one is used.
void PaintArea(GdiDC &DC, const QRegion &DeviceArea, TColor Color, DWORD Rop);
void FillArea(GdiDC &DC, const QRegion &DeviceArea, const GdiBrush &Brush);
// A device coordinate rounded from a computed one, kept where sums and differences of two of
// them cannot overflow.
int DeviceCoordinate(double Value);
// The device pixels of a logical rectangle, normalised.
QRect DeviceRect(const GdiDC &DC, double Left, double Top, double Right, double Bottom);
QRegion LogicalAreaToDevice(const GdiDC &DC, const QRegion &Area);
QPoint DevicePoint(const GdiDC &DC, int X, int Y);
int DevicePenWidth(const GdiDC &DC);
// Outline of the points with the selected pen; the last point of an open line is left out.
void StrokePolyline(GdiDC &DC, const std::vector<QPoint> &Points, bool Closed);
// Bresenham's line from A towards B: Visit(x, y) for every pixel, A included, B left out.
template <typename F> void WalkLine(QPoint A, QPoint B, F &&Visit)
{
    int X = A.x();
    int Y = A.y();
    const int DX = std::abs(B.x() - X);
    const int DY = -std::abs(B.y() - Y);
    const int SX = X < B.x() ? 1 : -1;
    const int SY = Y < B.y() ? 1 : -1;
    int Err = DX + DY;
    while (X != B.x() || Y != B.y()) {
        Visit(X, Y);
        const int E2 = 2 * Err;
        if (E2 >= DY) {
            Err += DY;
            X += SX;
        }
        if (E2 <= DX) {
            Err += DX;
            Y += SY;
        }
    }
}

// RGB of a colour with system colours resolved.
TColor PlainColor(TColor Color);

} // namespace gdi_detail
