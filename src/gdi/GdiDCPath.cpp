/*
 * Keeps the path state of the DC and turns a finished path into a region, a fill or a stroke.
 * BeginPath sets PathOpen, drawing calls then add to DC.Path, and EndPath swaps PathOpen for
 * PathDone, which the consuming calls require. Those calls clear the path, so it can be used once.
 * The curve and line calls here also work with no path open, in which case they stroke at once.
 */
#include "GdiDC.h"

#include "GdiDCPaint.h"
#include "GdiRasterize.h"

using namespace gdi_detail;

namespace {

std::vector<GdiPolygonF> PathPolygons(const QPainterPath &Path)
{
    std::vector<GdiPolygonF> Polygons;
    // Curves come out flattened into points, and a subpath with a single point is dropped.
    for (const QPolygonF &Poly : Path.toSubpathPolygons())
        if (Poly.size() >= 2)
            Polygons.emplace_back(Poly.begin(), Poly.end());
    return Polygons;
}

void ClearPath(GdiDC &DC)
{
    DC.PathOpen = false;
    DC.PathDone = false;
    DC.Path = QPainterPath();
}

} // namespace

// An earlier path is discarded, whether or not it was finished.
BOOL BeginPath(GdiDC &DC)
{
    ClearPath(DC);
    DC.PathOpen = true;
    return 1;
}

BOOL EndPath(GdiDC &DC)
{
    if (!DC.PathOpen)
        return 0;
    DC.PathOpen = false;
    DC.PathDone = true;
    return 1;
}

BOOL AbortPath(GdiDC &DC)
{
    ClearPath(DC);
    return 1;
}

BOOL CloseFigure(GdiDC &DC)
{
    if (!DC.PathOpen || DC.Path.elementCount() == 0)
        return 0;
    DC.Path.closeSubpath();
    return 1;
}

BOOL PolyBezierTo(GdiDC &DC, const TPoint *Points, int Count)
{
    // Each curve takes two control points and an end point, so a count of 6 means two curves.
    if (Points == nullptr || Count <= 0 || Count % 3 != 0)
        return 0;
    if (!DC.PathOpen) {
        // Drawn outside a path: flatten into lines from the current position.
        QPainterPath Curve;
        Curve.moveTo(DevicePoint(DC, DC.CurrentPos.X, DC.CurrentPos.Y));
        for (int I = 0; I < Count; I += 3)
            Curve.cubicTo(DevicePoint(DC, Points[I].X, Points[I].Y),
                          DevicePoint(DC, Points[I + 1].X, Points[I + 1].Y),
                          DevicePoint(DC, Points[I + 2].X, Points[I + 2].Y));
        std::vector<QPoint> Line;
        for (const QPolygonF &Poly : Curve.toSubpathPolygons())
            for (const QPointF &P : Poly)
                Line.push_back(P.toPoint());
        StrokePolyline(DC, Line, false);
        DC.CurrentPos = Points[Count - 1];
        return 1;
    }
    // A path that already has elements continues from its own last point, not from CurrentPos.
    if (DC.Path.elementCount() == 0)
        DC.Path.moveTo(DevicePoint(DC, DC.CurrentPos.X, DC.CurrentPos.Y));
    for (int I = 0; I < Count; I += 3)
        DC.Path.cubicTo(DevicePoint(DC, Points[I].X, Points[I].Y),
                        DevicePoint(DC, Points[I + 1].X, Points[I + 1].Y),
                        DevicePoint(DC, Points[I + 2].X, Points[I + 2].Y));
    DC.CurrentPos = Points[Count - 1];
    return 1;
}

// Without a finished path the region is emptied and nothing else changes. On success the path is
// used up, which FillPath inherits by calling this.
bool PathToRegion(GdiDC &DC, GdiRegion &Region)
{
    if (!DC.PathDone) {
        Region = GdiRegion();
        return false;
    }
    Region.SetArea(RasterizePolygons(PathPolygons(DC.Path), DC.PolyFillMode));
    ClearPath(DC);
    return true;
}

BOOL FillPath(GdiDC &DC)
{
    GdiRegion Area;
    if (!PathToRegion(DC, Area))
        return 0;
    FillArea(DC, Area.Area(), DC.Brush);
    return 1;
}

BOOL StrokePath(GdiDC &DC)
{
    if (!DC.PathDone)
        return 0;
    for (const QPolygonF &Poly : DC.Path.toSubpathPolygons()) {
        std::vector<QPoint> Line;
        for (const QPointF &P : Poly)
            Line.push_back(P.toPoint());
        // Passing false still draws the last edge of a closed figure, because closeSubpath has
        // already put a line back to its start in the path.
        StrokePolyline(DC, Line, false);
    }
    ClearPath(DC);
    return 1;
}

BOOL StrokeAndFillPath(GdiDC &DC)
{
    if (!DC.PathDone)
        return 0;
    // FillPath clears the path, so a copy is put back, with PathDone set again, for StrokePath to
    // accept. Filling goes first so that the outline ends up on top.
    const QPainterPath Path = DC.Path;
    FillPath(DC);
    DC.Path = Path;
    DC.PathDone = true;
    return StrokePath(DC);
}

BOOL PolyBezier(GdiDC &DC, const TPoint *Points, int Count)
{
    // One start point plus three for each curve: 4, 7, 10 and so on.
    if (Points == nullptr || Count < 4 || (Count - 1) % 3 != 0)
        return 0;
    // Drawn from the first point; the current position stays where it was.
    const TPoint Kept = DC.CurrentPos;
    // PolyBezierTo would otherwise join the curve to whatever the path already holds.
    if (DC.PathOpen)
        DC.Path.moveTo(DevicePoint(DC, Points[0].X, Points[0].Y));
    // Outside a path PolyBezierTo starts from CurrentPos, so the first point is lent to it for the
    // call.
    DC.CurrentPos = Points[0];
    const BOOL Done = PolyBezierTo(DC, Points + 1, Count - 1);
    DC.CurrentPos = Kept;
    return Done;
}

BOOL PolylineTo(GdiDC &DC, const TPoint *Points, int Count)
{
    if (Points == nullptr || Count <= 0)
        return 0;
    if (DC.PathOpen) {
        if (DC.Path.elementCount() == 0)
            DC.Path.moveTo(DevicePoint(DC, DC.CurrentPos.X, DC.CurrentPos.Y));
        for (int I = 0; I < Count; ++I)
            DC.Path.lineTo(DevicePoint(DC, Points[I].X, Points[I].Y));
    } else {
        std::vector<QPoint> Line{DevicePoint(DC, DC.CurrentPos.X, DC.CurrentPos.Y)};
        for (int I = 0; I < Count; ++I)
            Line.push_back(DevicePoint(DC, Points[I].X, Points[I].Y));
        StrokePolyline(DC, Line, false);
    }
    // Later calls continue from the last point, both when drawing and when recording a path.
    DC.CurrentPos = Points[Count - 1];
    return 1;
}
