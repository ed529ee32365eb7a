// Draws every catalogue shape of values 1 to 438 that has a builder of its own, of one outline
// or of several, filled and outlined at card size in 600 dpi (85 x 55 mm, about 2000 x 1300
// pixels), as printing and export do; reports shapes per second. A second case builds every value into one
// cleared shape object, as the chooser's previews do at start-up, and reports builds per second.

#include "GdiPExtDraw.h"
#include "GdiPExtPolygon.h"
#include "GdiPStuff.h"
#include "MyGDIPOBJ.h"
#include "ShapeCatalogue1.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int CardWidth = 2008;  // 85 mm
constexpr int CardHeight = 1299; // 55 mm

// A value without a builder of its own gives the rectangle of value 1.
bool IsPlaceholder(const TGPExtPolygons &Shape)
{
    if (Shape.ClipForm() == esfRectangle || Shape.PolygonCount() != 1)
        return false;
    const TGPExtPolygon &o = *Shape.Polygon(0);
    if (o.PartCount() != 4)
        return false;
    const TGPPointF corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
        if (o.Part(i)->PartType() != pptLine || o.Part(i)->Ps().X != corners[i].X ||
            o.Part(i)->Ps().Y != corners[i].Y)
            return false;
    return true;
}

std::vector<std::unique_ptr<TGPExtPolygons>> CatalogueShapes()
{
    std::vector<std::unique_ptr<TGPExtPolygons>> shapes;
    for (int number = esfRectangle; number <= esfSchneeflocke4; ++number) {
        auto shape = std::make_unique<TGPExtPolygons>(static_cast<TGPExtShapeForm>(number));
        if (!IsPlaceholder(*shape))
            shapes.push_back(std::move(shape));
    }
    return shapes;
}

void BM_DrawCatalogueShapes(benchmark::State &State)
{
    const auto shapes = CatalogueShapes();
    TGPBitmap card(CardWidth, CardHeight, PixelFormat32bppARGB);
    TGPGraphics graphics(&card);
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    TGPSolidBrush brush(0xFF20B2AA);
    TGPPen pen(0xFF000000, 12);
    const TGPRectF box{60, 60, CardWidth - 120.0f, CardHeight - 120.0f};
    TGPGraphicsPath path;
    for (auto _ : State) {
        for (const auto &shape : shapes) {
            graphics.Clear(0xFFFFFFFF);
            shape->GetPath(&path, box);
            graphics.FillPath(&brush, &path);
            graphics.DrawPath(&pen, &path);
        }
        benchmark::ClobberMemory();
    }
    State.SetItemsProcessed(State.iterations() * static_cast<int64_t>(shapes.size()));
    State.SetLabel(std::to_string(shapes.size()) + " shapes");
}

void BM_BuildWholeCatalogue(benchmark::State &State)
{
    TGPExtPolygons shape;
    for (auto _ : State) {
        for (int number = esfRectangle; number <= esfSchneeflocke4; ++number) {
            shape.Clear();
            shape.Add(static_cast<TGPExtShapeForm>(number));
        }
        benchmark::DoNotOptimize(shape.PolygonCount());
    }
    State.SetItemsProcessed(State.iterations() * int64_t(esfSchneeflocke4));
}

} // namespace

BENCHMARK(BM_DrawCatalogueShapes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildWholeCatalogue)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    StartGdiplus();
    RegisterShapeCatalogue1();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DoneGdiPStuff();
    StopGdiplus();
    return 0;
}
