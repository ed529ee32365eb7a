/*
 * Finds the connected area around a start point and then paints it with the brush. The search only
 * sets marks and the painting follows in a second pass, so the colour test sees untouched pixels
 * even when the brush has the colour being tested for.
 */
#include "GdiDC.h"

#include "GdiDCPaint.h"

#include <cstdint>
#include <vector>

using namespace gdi_detail;

BOOL ExtFloodFill(GdiDC &DC, int X, int Y, TColor Color, UINT Type)
{
    const QRegion Visible = VisibleArea(DC);
    const QPoint Start = DevicePoint(DC, X, Y);
    if (!Visible.contains(Start))
        return 0;
    const TColor Key = PlainColor(Color);
    const bool Surface = Type == FLOODFILLSURFACE;
    const QRect Box = Visible.boundingRect();
    const auto Index = [&Box](int PX, int PY) {
        return size_t(PY - Box.top()) * Box.width() + (PX - Box.left());
    };
    // The target's own size bounds the marks: one byte per visible pixel.
    std::vector<uint8_t> Mark(size_t(Box.width()) * Box.height(), 0);
    const auto Belongs = [&](int PX, int PY) {
        // The box test must come first, since it keeps Index within Mark.
        if (!Box.contains(PX, PY) || Mark[Index(PX, PY)] != 0 || !Visible.contains(QPoint(PX, PY)))
            return false;
        // For a surface fill a pixel belongs when it equals Key; for a border fill it belongs when
        // it differs.
        return (DC.DevicePixel(PX, PY) == Key) == Surface;
    };
    if (!Belongs(Start.x(), Start.y()))
        return 0;
    // Span by span: each popped seed fills its run of the row and seeds the rows above and below.
    std::vector<QPoint> Seeds{Start};
    while (!Seeds.empty()) {
        const QPoint S = Seeds.back();
        Seeds.pop_back();
        // The pixel may have been marked through another seed since this one was pushed.
        if (!Belongs(S.x(), S.y()))
            continue;
        int L = S.x(), R = S.x();
        while (Belongs(L - 1, S.y()))
            --L;
        while (Belongs(R + 1, S.y()))
            ++R;
        for (int PX = L; PX <= R; ++PX)
            Mark[Index(PX, S.y())] = 1;
        for (int NY : {S.y() - 1, S.y() + 1}) {
            bool InRun = false;
            for (int PX = L; PX <= R; ++PX) {
                const bool B = Belongs(PX, NY);
                // One seed per run is enough, as it spreads sideways when popped: if 3, 4 and 7
                // belong, only 3 and 7 are pushed.
                if (B && !InRun)
                    Seeds.emplace_back(PX, NY);
                InRun = B;
            }
        }
    }
    if (DC.Brush.Hollow)
        return 1;
    const int Bytes = DC.BytesPerPixel();
    for (int PY = Box.top(); PY <= Box.bottom(); ++PY) {
        uint8_t *Row = DC.DeviceRow(PY);
        for (int PX = Box.left(); PX <= Box.right(); ++PX)
            if (Mark[Index(PX, PY)] != 0)
                DC.PutPixel(Row + PX * Bytes, DC.Brush.Color);
    }
    return 1;
}

BOOL FloodFill(GdiDC &DC, int X, int Y, TColor Color)
{
    return ExtFloodFill(DC, X, Y, Color, FLOODFILLBORDER);
}
