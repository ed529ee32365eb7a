/*
 * Flattens painter paths into polygon edges and reads them one horizontal line at a time, either
 * to sum a filled area or to find the pixels inside. Edges prepares the input and Spans evaluates
 * a single line. PathArea samples the middle of strips, while ScanRects and AnyPixelIn sample
 * pixel row centres with the same rounding, so they agree on which pixels belong. The flat
 * functions answer an infinite region with one fixed rectangle and send all others through
 * ScanRects. No scan is kept between calls, so a count matches a later fetch only if region and
 * matrix stay unchanged.
 */
#include "GdiPlusRegionScans.h"
#include "GdiPlusPathImpl.h"

#include <algorithm>
#include <cmath>

namespace {

// Edges stores these with y0 < y1 whichever way the outline ran, so divisions by y1 - y0 never
// meet zero. The original sense survives only in direction, which the winding rule needs.
struct Edge
{
    double x0, y0, x1, y1;
    int direction; // +1 downwards, -1 upwards
};

// Keeps coordinates where pixel numbers stay integers; NaN becomes 0.
QPointF Limited(const QPointF &p)
{
    // 2^30 leaves headroom in a 32-bit int, so the later casts after ceil and the steps of one row
    // or column cannot overflow.
    static constexpr double Limit = 1 << 30;
    auto limit = [](double v) { return std::isnan(v) ? 0.0 : std::clamp(v, -Limit, Limit); };
    return QPointF(limit(p.x()), limit(p.y()));
}

// Treats each polygon as closed: the index wraps modulo n, so the last point connects to the
// first. If the polygon already repeats its first point, that extra edge has no height and is
// dropped like any other horizontal one. Horizontal edges can go because a scan line's crossings
// come from the edges beside them.
std::vector<Edge> Edges(const QList<QPolygonF> &polygons)
{
    std::vector<Edge> edges;
    for (const QPolygonF &polygon : polygons) {
        const int n = polygon.size();
        for (int i = 0; i < n; ++i) {
            const QPointF a = Limited(polygon[i]);
            const QPointF b = Limited(polygon[(i + 1) % n]);
            if (a.y() == b.y())
                continue;
            if (a.y() < b.y())
                edges.push_back(Edge{a.x(), a.y(), b.x(), b.y(), 1});
            else
                edges.push_back(Edge{b.x(), b.y(), a.x(), a.y(), -1});
        }
    }
    return edges;
}

// Inside spans [from, to) of the horizontal line at y under the fill rule.
std::vector<std::pair<double, double>> Spans(const std::vector<Edge> &edges, double y, Qt::FillRule rule)
{
    std::vector<std::pair<double, int>> crossings;
    for (const Edge &e : edges) {
        // The upper end counts and the lower end does not, so a vertex shared by two stacked edges
        // is crossed once. With edges covering 0 to 5 and 5 to 9, the line y = 5 meets only the
        // second.
        if (y >= e.y0 && y < e.y1)
            crossings.emplace_back(e.x0 + (y - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.direction);
    }
    std::sort(crossings.begin(), crossings.end());
    std::vector<std::pair<double, double>> spans;
    int winding = 0;
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
        // Crossings at 0, 2, 4, 6 with directions +1, +1, -1, -1 give windings 1, 2, 1, so the
        // winding rule yields 0 to 6. The odd-even rule counts 1, 2, 3 and yields 0 to 2 and 4 to
        // 6.
        winding += rule == Qt::WindingFill ? crossings[i].second : 1;
        const bool inside = rule == Qt::WindingFill ? winding != 0 : (winding % 2) != 0;
        // Coincident crossings would make an empty span and are passed over. A span starting
        // exactly where the last one ended extends it, so callers get separate spans from left to
        // right.
        if (inside && crossings[i + 1].first > crossings[i].first) {
            if (!spans.empty() && spans.back().second == crossings[i].first)
                spans.back().second = crossings[i + 1].first;
            else
                spans.emplace_back(crossings[i].first, crossings[i + 1].first);
        }
    }
    return spans;
}

} // namespace

namespace gdip {

double PathArea(const QPainterPath &path)
{
    // Between two consecutive vertex or crossing heights every span changes linearly,
    // so the span widths at the middle height times the strip height are exact.
    const QList<QPolygonF> polygons = path.toSubpathPolygons();
    const std::vector<Edge> edges = Edges(polygons);
    std::vector<double> heights;
    for (const Edge &e : edges) {
        heights.push_back(e.y0);
        heights.push_back(e.y1);
    }
    std::vector<Edge> sorted = edges;
    // Ordering by upper end lets the inner loop stop at the first edge that starts at or below the
    // end of edge i, since the edges after it start no higher.
    std::sort(sorted.begin(), sorted.end(), [](const Edge &a, const Edge &b) { return a.y0 < b.y0; });
    for (size_t i = 0; i < sorted.size(); ++i) {
        for (size_t j = i + 1; j < sorted.size() && sorted[j].y0 < sorted[i].y1; ++j) {
            const Edge &a = sorted[i];
            const Edge &b = sorted[j];
            const double top = std::max(a.y0, b.y0), bottom = std::min(a.y1, b.y1);
            if (top >= bottom)
                continue;
            auto xAt = [](const Edge &e, double y) {
                return e.x0 + (y - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
            };
            const double d0 = xAt(a, top) - xAt(b, top);
            const double d1 = xAt(a, bottom) - xAt(b, bottom);
            // Opposite signs mean the two edges swap sides inside their shared height, and the
            // crossing is found by linear interpolation. For top 0, bottom 10, d0 = -4 and d1 = 4
            // the height is 0 + 10 * -4 / -8 = 5. Edges that merely touch at an end need no extra
            // height, as that end is already listed.
            if ((d0 < 0.0 && d1 > 0.0) || (d0 > 0.0 && d1 < 0.0))
                heights.push_back(top + (bottom - top) * d0 / (d0 - d1));
        }
    }
    std::sort(heights.begin(), heights.end());
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    double area = 0.0;
    // A triangle with its apex at y = 0 and a base 4 wide at y = 2 forms one strip: the width at y
    // = 1 is 2, times height 2 gives 4.
    for (size_t i = 0; i + 1 < heights.size(); ++i) {
        const double mid = (heights[i] + heights[i + 1]) / 2.0;
        double width = 0.0;
        for (const auto &[from, to] : Spans(edges, mid, path.fillRule()))
            width += to - from;
        area += width * (heights[i + 1] - heights[i]);
    }
    return area;
}

// Walks the pixel rows from top to bottom, rounds the spans of each row to whole columns, and
// either stretches the current band or starts a new one. Coordinates are limited after the
// transform, so the bounds hold in device space.
std::vector<QRect> ScanRects(const QPainterPath &area, const QTransform &transform)
{
    const QList<QPolygonF> polygons = area.toSubpathPolygons(transform);
    const std::vector<Edge> edges = Edges(polygons);
    std::vector<QRect> rects;
    if (edges.empty())
        return rects;
    std::vector<double> breaks;
    for (const Edge &e : edges) {
        breaks.push_back(e.y0);
        breaks.push_back(e.y1);
    }
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());

    // Pixel row y holds the pixels whose centres (x + 0.5, y + 0.5) lie inside.
    const int firstRow = static_cast<int>(std::ceil(breaks.front() - 0.5));
    const int endRow = static_cast<int>(std::ceil(breaks.back() - 0.5));
    std::vector<std::pair<int, int>> previous;
    size_t bandStart = 0;
    int bandEnd = firstRow;
    for (int row = firstRow; row < endRow;) {
        const double centre = row + 0.5;
        std::vector<std::pair<int, int>> columns;
        for (const auto &[from, to] : Spans(edges, centre, area.fillRule())) {
            const int left = static_cast<int>(std::ceil(from - 0.5));
            const int right = static_cast<int>(std::ceil(to - 0.5));
            if (right > left) {
                // Spans that are apart can touch once rounded: 0.2 to 1.4 and 1.45 to 3 become
                // columns 0 to 1 and 1 to 3, joined here as 0 to 3. Without this a band would hold
                // adjoining rectangles.
                if (!columns.empty() && columns.back().second >= left)
                    columns.back().second = std::max(columns.back().second, right);
                else
                    columns.emplace_back(left, right);
            }
        }
        // Up to the next vertex height, rows crossed only by vertical edges are alike:
        // large areas (an infinite region with a hole) take one step.
        int next = row + 1;
        const bool vertical = std::all_of(edges.begin(), edges.end(), [centre](const Edge &e) {
            return !(centre >= e.y0 && centre < e.y1) || e.x0 == e.x1;
        });
        if (vertical) {
            // No edge begins or ends between the centre and the next break, so the columns hold
            // until the first row whose centre reaches it. From row 2 with a break at 10, next is
            // ceil(9.5) = 10 and rows 2 to 9 are done together.
            const auto nextBreak = std::upper_bound(breaks.begin(), breaks.end(), centre);
            if (nextBreak != breaks.end())
                next = std::max(next, static_cast<int>(std::ceil(*nextBreak - 0.5)));
        }
        next = std::min(next, endRow);
        // Equal columns directly below the band only lengthen its rectangles, which run from
        // bandStart to the end of the list. An empty row clears previous, so equal shapes on
        // either side of a gap stay separate bands.
        if (!columns.empty() && columns == previous && bandEnd == row) {
            for (size_t i = bandStart; i < rects.size(); ++i)
                rects[i].setBottom(next - 1);
        } else {
            bandStart = rects.size();
            // QRect corners are inclusive, hence the minus one on the half-open right and next.
            for (const auto &[left, right] : columns)
                rects.emplace_back(QPoint(left, row), QPoint(right - 1, next - 1));
            previous = std::move(columns);
        }
        bandEnd = next;
        row = next;
    }
    return rects;
}

bool AnyPixelIn(const QPainterPath &area, const QTransform &transform, const QRect &Pixels)
{
    if (Pixels.isEmpty())
        return false;
    const std::vector<Edge> edges = Edges(area.toSubpathPolygons(transform));
    if (edges.empty())
        return false;
    double top = edges.front().y0, bottom = edges.front().y1;
    for (const Edge &e : edges) {
        top = std::min(top, e.y0);
        bottom = std::max(bottom, e.y1);
    }
    // Rows are cut to those shared by the area and Pixels. QRect's bottom and right are inclusive,
    // so one is added to compare them with half-open ranges.
    const int firstRow = std::max(Pixels.top(), static_cast<int>(std::ceil(top - 0.5)));
    const int endRow = std::min(Pixels.bottom() + 1, static_cast<int>(std::ceil(bottom - 0.5)));
    for (int row = firstRow; row < endRow; ++row) {
        for (const auto &[from, to] : Spans(edges, row + 0.5, area.fillRule())) {
            const int left = static_cast<int>(std::ceil(from - 0.5));
            const int right = static_cast<int>(std::ceil(to - 0.5));
            if (std::max(left, Pixels.left()) < std::min(right, Pixels.right() + 1))
                return true;
        }
    }
    return false;
}

QRegion RegionToQRegion(const GpRegion &region, const QTransform &worldToDevice)
{
    QRegion result;
    if (region.infinite) {
        result = QRegion(QRect(int(InfiniteRegionOrigin), int(InfiniteRegionOrigin), int(InfiniteRegionSize),
                               int(InfiniteRegionSize)));
        return result;
    }
    // QRegion::setRects demands sorted, non-overlapping rectangles in bands, so it depends on the
    // order and merging done in ScanRects.
    const std::vector<QRect> rects = ScanRects(RegionToQPainterPath(region), worldToDevice);
    if (!rects.empty())
        result.setRects(rects.data(), static_cast<int>(rects.size()));
    return result;
}

} // namespace gdip

extern "C" {

// A null matrix means no transform here, whereas both fetching functions reject one.
Status GdipGetRegionScansCount(GpRegion *region, UINT *count, GpMatrix *matrix)
{
    if (!region || !count)
        return InvalidParameter;
    if (region->infinite) {
        *count = 1;
        return Ok;
    }
    const QTransform t = matrix ? gdip::ToQTransform(*matrix) : QTransform();
    *count = static_cast<UINT>(gdip::ScanRects(region->area, t).size());
    return Ok;
}

// count is only written, never read as a capacity, so rects must have room for the full number of
// scans under the same matrix.
Status GdipGetRegionScans(GpRegion *region, GpRectF *rects, INT *count, GpMatrix *matrix)
{
    // Without room for rectangles only the count is answered.
    if (!region || !count || !matrix)
        return InvalidParameter;
    if (region->infinite) {
        if (rects)
            rects[0] = GpRectF{gdip::InfiniteRegionOrigin, gdip::InfiniteRegionOrigin,
                               gdip::InfiniteRegionSize, gdip::InfiniteRegionSize};
        *count = 1;
        return Ok;
    }
    const QTransform t = gdip::ToQTransform(*matrix);
    const std::vector<QRect> scans = gdip::ScanRects(region->area, t);
    for (size_t i = 0; rects && i < scans.size(); ++i) {
        const QRect &r = scans[i];
        rects[i] = GpRectF{REAL(r.x()), REAL(r.y()), REAL(r.width()), REAL(r.height())};
    }
    *count = static_cast<INT>(scans.size());
    return Ok;
}

Status GdipGetRegionScansI(GpRegion *region, GpRect *rects, INT *count, GpMatrix *matrix)
{
    if (!region || !count || !matrix)
        return InvalidParameter;
    // The matrix must be given but has no effect on an infinite region.
    if (region->infinite) {
        if (rects)
            rects[0] = GpRect{INT(gdip::InfiniteRegionOrigin), INT(gdip::InfiniteRegionOrigin),
                              INT(gdip::InfiniteRegionSize), INT(gdip::InfiniteRegionSize)};
        *count = 1;
        return Ok;
    }
    const QTransform t = gdip::ToQTransform(*matrix);
    const std::vector<QRect> scans = gdip::ScanRects(region->area, t);
    for (size_t i = 0; rects && i < scans.size(); ++i)
        rects[i] = GpRect{scans[i].x(), scans[i].y(), scans[i].width(), scans[i].height()};
    *count = static_cast<INT>(scans.size());
    return Ok;
}
}
