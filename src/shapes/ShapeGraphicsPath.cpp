#include "ShapeGraphicsPath.h"

#include "GdiPStuffGeometry.h"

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
