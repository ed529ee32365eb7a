// Builds every parametric shape at each alter value from 0 to 100 % and flattens its
// outline, as the property panel and the zoom thread do while a value is dragged.

#include "GdiPExtDraw.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

struct ParametricShape
{
    TGPExtShapeForm Form;
    std::function<void(TGPExtPolygon &)> Build;
};

void QuadraticBox(TGPExtPolygon &Outline)
{
    const TGPPointF c[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
        Outline.Add(std::make_unique<TGPPolyBezier3Part>(c[i], c[(i + 1) % 4], &Outline));
}

std::vector<ParametricShape> ParametricShapes()
{
    std::vector<ParametricShape> shapes;
    shapes.push_back({esfRoundRect, [](TGPExtPolygon &o) { o.MakeRoundRect(false); }});
    shapes.push_back({esfRoundRect1, [](TGPExtPolygon &o) { o.MakeRoundRect1(false); }});
    shapes.push_back({esfRoundRect2, [](TGPExtPolygon &o) { o.MakeRoundRect2(false); }});
    shapes.push_back({esfInvRoundRect, [](TGPExtPolygon &o) { o.MakeInvRoundRect(false); }});
    for (int form = esfRectHKoncav; form <= esfRectKonvex; ++form)
        shapes.push_back({static_cast<TGPExtShapeForm>(form), QuadraticBox});
    const int polygonCorners[] = {4, 6, 6, 8, 8, 10, 12};
    for (int i = 0; i < 7; ++i)
        shapes.push_back({static_cast<TGPExtShapeForm>(esfRaute + i),
                          [n = polygonCorners[i]](TGPExtPolygon &o) { o.MakeRegularPolygon(n, 0); }});
    for (int i = 0; i < 4; ++i)
        shapes.push_back({static_cast<TGPExtShapeForm>(esfSpitzeO + i),
                          [i](TGPExtPolygon &o) { o.MakeRegularPolygon(3, 180.0f + 90.0f * i); }});
    const int starPoints[] = {3, 4, 5, 6, 7, 8, 10, 12, 20, 30, 40, 50, 60};
    for (int i = 0; i < 13; ++i)
        shapes.push_back(
            {static_cast<TGPExtShapeForm>(esfStern03 + i), [n = starPoints[i]](TGPExtPolygon &o) {
                 o.SetDellung(0.5f);
                 o.MakeStar(n, 0);
             }});
    const int gearTeeth[] = {8, 10, 12, 15, 20, 25, 30};
    for (int i = 0; i < 7; ++i)
        shapes.push_back(
            {static_cast<TGPExtShapeForm>(esfZahnrad8 + i), [n = gearTeeth[i]](TGPExtPolygon &o) {
                 o.SetDellung(0.5f);
                 o.MakeGearWheel(n, 0);
             }});
    const int sawTeeth[] = {10, 15, 20, 25, 30, 35, 40};
    for (int i = 0; i < 7; ++i)
        shapes.push_back(
            {static_cast<TGPExtShapeForm>(esfSaegeblatt10 + i), [n = sawTeeth[i]](TGPExtPolygon &o) {
                 o.SetDellung(0.4f);
                 o.MakeSawBlade(n, 0);
             }});
    return shapes;
}

void BM_BuildAndFlattenParametricShapes(benchmark::State &State)
{
    const std::vector<ParametricShape> shapes = ParametricShapes();
    int64_t outlines = 0;
    int64_t points = 0;
    for (auto _ : State) {
        for (int value = 0; value <= 100; ++value) {
            for (const ParametricShape &s : shapes) {
                TGPExtPolygons shape(s.Form);
                const float v = value / 100.0f;
                TGPExtPolygon outline(&shape, v, v, v, v);
                s.Build(outline);
                outline.UpdatePath(shape.Scale());
                outline.SetAlterValues(static_cast<float>(value));
                // The drawing flatness of 0.25 on a box of 100 units.
                TShapePath flat = outline.Path();
                flat.Flatten(0.25f / 100);
                points += flat.Count();
                benchmark::DoNotOptimize(flat.Points().data());
                ++outlines;
            }
        }
    }
    State.counters["outlines"] =
        benchmark::Counter(static_cast<double>(outlines), benchmark::Counter::kIsRate);
    State.counters["points_per_outline"] =
        benchmark::Counter(outlines ? static_cast<double>(points) / static_cast<double>(outlines) : 0.0);
}

} // namespace

BENCHMARK(BM_BuildAndFlattenParametricShapes)->Unit(benchmark::kMillisecond);
