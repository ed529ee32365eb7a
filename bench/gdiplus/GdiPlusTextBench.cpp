// How many 30-character lines per second AddPathString turns into outlines and
// MeasureString measures.

#include "GdiPlusFlat.h"
#include "GdiPlusGraphicsImpl.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QString>

#include <vector>

namespace {

// The 64 lines differ in their number, from 1000 to 3331, so successive rounds do not work on the
// same text. Each full text has 31 characters, and the cut to 30 drops the last letter.
std::vector<QString> lines()
{
    std::vector<QString> out;
    for (int i = 0; i < 64; ++i)
        out.push_back(QStringLiteral("Zovan Visitenkarten %1 Straße").arg(1000 + i * 37).left(30));
    return out;
}

GpFontFamily *dejaVu()
{
    GpFontFamily *family = nullptr;
    GdipCreateFontFamilyFromName(u"DejaVu Sans", nullptr, &family);
    return family;
}

void AddPathStringLines(benchmark::State &state)
{
    const std::vector<QString> text = lines();
    GpFontFamily *family = dejaVu();
    GpStringFormat *format = nullptr;
    GdipStringFormatGetGenericTypographic(&format);
    // An empty rectangle at the origin sets only the starting point; a width of zero means no
    // wrapping.
    const GpRectF origin{0, 0, 0, 0};
    size_t i = 0;
    for (auto _ : state) {
        GpPath *path = nullptr;
        GdipCreatePath(FillModeAlternate, &path);
        const QString &line = text[i++ % text.size()];
        // The length is counted in UTF-16 units, which is what size() returns.
        GdipAddPathString(path, reinterpret_cast<const WCHAR *>(line.utf16()), static_cast<INT>(line.size()), family,
                          static_cast<INT>(state.range(0)), 35.3f, &origin, format);
        INT count = 0;
        GdipGetPointCount(path, &count);
        benchmark::DoNotOptimize(count);
        GdipDeletePath(path);
    }
    // One round handles one line, so the rounds divided by the elapsed time give lines per second.
    state.counters["lines/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    GdipDeleteStringFormat(format);
    GdipDeleteFontFamily(family);
}
BENCHMARK(AddPathStringLines)->Arg(FontStyleRegular)->Arg(FontStyleBold);

void MeasureStringLines(benchmark::State &state)
{
    const std::vector<QString> text = lines();
    GpFontFamily *family = dejaVu();
    GpFont *font = nullptr;
    GdipCreateFont(family, 10.0f, FontStyleRegular, UnitPoint, &font);
    GpStringFormat *format = nullptr;
    GdipStringFormatGetGenericDefault(&format);
    QImage image(16, 16, QImage::Format_ARGB32);
    // The resolution matters: at 600 dpi the 10 point font is about 83 pixels high, and the layout
    // width of 400 is measured against that.
    GpGraphics *graphics = gdip::NewGraphicsOnImage(&image, 600.0f, 600.0f);
    // A width of 0 leaves the line unbounded, and the height of 0 sets no limit in either case.
    const GpRectF layout{0, 0, static_cast<REAL>(state.range(0)), 0};
    size_t i = 0;
    for (auto _ : state) {
        const QString &line = text[i++ % text.size()];
        GpRectF box{};
        INT fitted = 0, filled = 0;
        GdipMeasureString(graphics, reinterpret_cast<const WCHAR *>(line.utf16()), static_cast<INT>(line.size()), font,
                          &layout, format, &box, &fitted, &filled);
        benchmark::DoNotOptimize(box);
    }
    state.counters["lines/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    // Deleted before the image it was created on leaves scope.
    GdipDeleteGraphics(graphics);
    GdipDeleteStringFormat(format);
    GdipDeleteFont(font);
    GdipDeleteFontFamily(family);
}
// Unbounded, and wrapped into lines of about a third of the text.
BENCHMARK(MeasureStringLines)->Arg(0)->Arg(400);

} // namespace
