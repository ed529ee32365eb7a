// Region booleans, scans and path outlines at card size (600 dpi, about 2000 × 1300 px).

#include "GdiPlusFlat.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// Five rows of ellipses, each 90 to the right of the one before; neighbours in the sequence
// overlap, while those in one row lie 450 apart and do not touch. The caller deletes the path.
GpPath *Ellipses(int count)
{
    GpPath *path = nullptr;
    GdipCreatePath(FillModeWinding, &path);
    for (int i = 0; i < count; ++i)
        GdipAddPathEllipse(path, REAL(40 + i * 90), REAL(100 + (i % 5) * 200), 300.0f, 260.0f);
    return path;
}

void RegionBooleans(benchmark::State &state)
{
    GpPath *path = Ellipses(20);
    const GpRectF card{0, 0, 2000, 1300};
    // Cuts the ellipses out of the card, then puts them back with Xor. The result is the full card
    // plus the part of the last ellipse that reaches past it, to x = 2050, so it is not empty.
    for (auto _ : state) {
        GpRegion *region = nullptr;
        GdipCreateRegionRect(&card, &region);
        GdipCombineRegionPath(region, path, CombineModeExclude);
        GpRegion *other = nullptr;
        GdipCreateRegionPath(path, &other);
        GdipCombineRegionRegion(region, other, CombineModeXor);
        BOOL empty = 0;
        GdipIsEmptyRegion(region, nullptr, &empty);
        benchmark::DoNotOptimize(empty);
        GdipDeleteRegion(other);
        GdipDeleteRegion(region);
    }
    GdipDeletePath(path);
}
BENCHMARK(RegionBooleans)->Unit(benchmark::kMillisecond);

void RegionScans(benchmark::State &state)
{
    GpPath *path = Ellipses(20);
    GpRegion *region = nullptr;
    GdipCreateRegionPath(path, &region);
    for (auto _ : state) {
        UINT count = 0;
        GdipGetRegionScansCount(region, &count, nullptr);
        benchmark::DoNotOptimize(count);
    }
    GdipDeleteRegion(region);
    GdipDeletePath(path);
}
BENCHMARK(RegionScans)->Unit(benchmark::kMillisecond);

void WindingOutline(benchmark::State &state)
{
    for (auto _ : state) {
        // The outline replaces the path's contents, so each round needs a fresh path, and building
        // it counts in the time.
        GpPath *path = Ellipses(20);
        GdipWindingModeOutline(path, nullptr, FlatnessDefault);
        GdipDeletePath(path);
    }
}
BENCHMARK(WindingOutline)->Unit(benchmark::kMillisecond);

// A star of 99 narrow spikes widened with a thick pen: hundreds of overlapping pieces to unite.
void WidenManySpikes(benchmark::State &state)
{
    std::vector<GpPointF> star;
    // Corners alternate between radius 485 and 242.5 in steps of 180/99 degrees, so 198 of them
    // close the circle. The first is the top tip at (1000, 165); the sine is subtracted because y
    // grows downwards.
    for (int k = 0; k < 198; ++k) {
        const double a = (90.0 + k * 180.0 / 99.0) * 3.14159265358979 / 180.0;
        const double r = k % 2 == 0 ? 485.0 : 242.5;
        star.push_back({REAL(1000 + r * std::cos(a)), REAL(650 - r * std::sin(a))});
    }
    GpPen *pen = nullptr;
    GdipCreatePen1(0xff000000, 130.0f, UnitWorld, &pen);
    for (auto _ : state) {
        GpPath *path = nullptr;
        GdipCreatePath(FillModeAlternate, &path);
        GdipAddPathPolygon(path, star.data(), INT(star.size()));
        // Widening also overwrites the path, hence the new polygon each round. Outer tips are only
        // about 31 apart, far less than the pen's 130.
        GdipWidenPath(path, pen, nullptr, FlatnessDefault);
        GdipDeletePath(path);
    }
    GdipDeletePen(pen);
}
BENCHMARK(WidenManySpikes)->Unit(benchmark::kMillisecond);

} // namespace
