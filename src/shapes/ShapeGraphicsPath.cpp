#include "ShapeGraphicsPath.h"

#include "GdiPStuffGeometry.h"
#include "MyGDIPOBJ.h"

#include <algorithm>
#include <vector>

namespace {

// Even-odd test of P against the closed polygon of a flattened figure.
bool PointInFigure(const TGPPointF &P, const std::vector<TGPPointF> &Figure)
{
    bool inside = false;
    const size_t n = Figure.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const TGPPointF &a = Figure[i], &b = Figure[j];
        if ((a.Y > P.Y) != (b.Y > P.Y) && P.X < (b.X - a.X) * (P.Y - a.Y) / (b.Y - a.Y) + a.X)
            inside = !inside;
    }
    return inside;
}

} // namespace

Status AppendToGraphicsPath(TGPGraphicsPath &Target, const TShapePath &Source, bool Connect)
{
    if (Source.IsEmpty())
        return Ok;
    TGPGraphicsPath data(Source.Points().data(), Source.Types().data(), Source.Count(), FillModeAlternate);
    const Status status = data.GetLastStatus();
    if (status != Ok)
        return status;
    return Target.AddPath(&data, Connect);
}

std::unique_ptr<TGPGraphicsPath> ToGraphicsPath(const TShapePath &Source)
{
    auto path = std::make_unique<TGPGraphicsPath>(FillModeAlternate);
    if (path)
        AppendToGraphicsPath(*path, Source, false);
    return path;
}

TShapePath FromGraphicsPath(TGPGraphicsPath &Source)
{
    TShapePath path;
    TPathData data;
    if (Source.GetPathData(data) == Ok && data.Count > 0)
        path.AppendData(data.Points.get(), data.Types.get(), data.Count);
    return path;
}

TShapePath FigureOf(const TShapePath &Source, int32_t Index)
{
    const auto &types = Source.Types();
    const int32_t n = Source.Count();
    int32_t figure = -1;
    int32_t first = -1;
    int32_t i = 0;
    for (; i < n; ++i) {
        if ((types[size_t(i)] & TShapePath::TypeMask) == TShapePath::TypeStart) {
            if (figure == Index)
                break;
            ++figure;
            first = i;
        }
    }
    TShapePath out;
    if (figure == Index && first >= 0)
        out.AppendData(&Source.Points()[size_t(first)], &types[size_t(first)], i - first);
    return out;
}

void WidenToContour(TGPGraphicsPath &Path, bool FirstContour, float Width)
{
    TGPGraphicsPath contour;
    WidenPath(&Path, &contour, FirstContour, Width);
    Path.Reset();
    Path.AddPath(&contour, false);
}

// Widened as WidenPath does, with a pen of its own and steps no finer than a sixteenth of
// its width: finer ones only multiply the crossings the outline must resolve.
void WidenToInnerContours(TGPGraphicsPath &Path, float Width)
{
    TGPGraphicsPath widened(&Path);
    const TGPPen pen(0xFF000000, Width);
    widened.Widen(&pen, nullptr, std::max(ShapeWidenFlatness, Width / 16.0f));
    widened.Outline(nullptr, ShapeWidenFlatness);
    const TShapePath all = FromGraphicsPath(widened);

    std::vector<TShapePath> figures;
    std::vector<std::vector<TGPPointF>> polygons;
    for (int32_t i = 0;; ++i) {
        TShapePath figure = FigureOf(all, i);
        if (figure.IsEmpty())
            break;
        TShapePath flat = figure;
        flat.Flatten(ShapeWidenFlatness);
        polygons.push_back(flat.Points());
        figures.push_back(std::move(figure));
    }
    Path.Reset();
    for (size_t i = 0; i < figures.size(); ++i) {
        int depth = 0;
        for (size_t j = 0; j < figures.size(); ++j)
            if (j != i && PointInFigure(polygons[i].front(), polygons[j]))
                ++depth;
        if (depth % 2 == 1)
            AppendToGraphicsPath(Path, figures[i], false);
    }
}
