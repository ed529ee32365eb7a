#pragma once

// Helpers the GDI context's calls share: device areas, painting pixels through the clip, and
// the outline of lines. Not for use outside the GDI layer's own files.

#include "GdiDC.h"

#include <QRect>
#include <QRegion>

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
// RGB of a colour with system colours resolved.
TColor PlainColor(TColor Color);

} // namespace gdi_detail
