// Draws every catalogue shape of values 1 to 158 and the single-outline ones from 159 to 215,
// filled and outlined at card size in 600 dpi (85 x 55 mm, about 2000 x 1300 pixels), as
// printing and export do; reports shapes per second.

#include "GdiPExtDraw.h"
#include "GdiPStuff.h"
#include "MyGDIPOBJ.h"
#include "ShapeCatalogue1.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int CardWidth = 2008;  // 85 mm
constexpr int CardHeight = 1299; // 55 mm

std::vector<std::unique_ptr<TGPExtPolygons>> CatalogueShapes()
{
    std::vector<std::unique_ptr<TGPExtPolygons>> shapes;
    for (int number = esfRectangle; number <= esfPfeilL; ++number)
        shapes.push_back(std::make_unique<TGPExtPolygons>(static_cast<TGPExtShapeForm>(number)));
    for (int number = esfKarteKreuz1; number <= esfEi3Links; ++number)
        if (!TGPExtPolygon::IsMultiOutlineForm(static_cast<TGPExtShapeForm>(number)))
            shapes.push_back(std::make_unique<TGPExtPolygons>(static_cast<TGPExtShapeForm>(number)));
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
}

} // namespace

BENCHMARK(BM_DrawCatalogueShapes)->Unit(benchmark::kMillisecond);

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
