#include "PatternKindSamples.h"

#include "GPTextureStuff.h"
#include "GraphicsStateGuard.h"

#include <QGuiApplication>

#include <barrier>
#include <thread>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PatternKindEnvironment);

constexpr int SheetColumns = 5;
constexpr int CellWidth = 260, CellHeight = 180, CaptionHeight = 18;

// Draws the pattern, then its filled form below, into a bitmap of its own.
std::vector<ARGB> DrawnPixels(TPatternBasic &pattern)
{
    TProbeCanvas canvas(120, 160);
    pattern.Draw(canvas.Graphics.get(), TGPRectF{0, 0, 120, 80});
    TFillBlending fill(bfVert, 0xFF000080, 0xFF80FF80);
    pattern.Draw(canvas.Graphics.get(), TGPRectF{0, 80, 120, 80}, &fill);
    canvas.Graphics->Flush();
    std::vector<ARGB> pixels;
    for (int y = 0; y < 160; y += 2)
        for (int x = 0; x < 120; x += 2)
            pixels.push_back(PixelAt(canvas.Bitmap, x, y));
    return pixels;
}

// Each copy is drawn on a thread of its own, at the same time as the other; both threads seed
// their random choices alike, so both must see the same pixels.
TEST(PatternKinds, TwoCopiesDrawAtOnceOnTwoThreads)
{
    for (const TPatternSample &sample : Samples()) {
        const TPatternPtr original = sample.Make();
        TPatternPtr copies[2] = {original->Clone(), original->Clone()};
        std::vector<ARGB> results[2];
        std::barrier start(2);
        auto body = [&](int i) {
            try {
                SeedPatternChoices(11);
                start.arrive_and_wait();
                for (int round = 0; round < 2; ++round)
                    results[i] = DrawnPixels(*copies[i]);
            } catch (...) {
                results[i].clear();
            }
            DoneThreadGdiPStuff();
        };
        std::thread first(body, 0);
        std::thread second(body, 1);
        first.join();
        second.join();
        EXPECT_FALSE(results[0].empty()) << sample.Caption.toStdString();
        EXPECT_TRUE(results[0] == results[1]) << sample.Caption.toStdString();
    }
}

// Draws every sample, with its caption, into /tmp/pattern-kinds.png, to look at them all at
// once: run with --gtest_also_run_disabled_tests.
TEST(PatternKinds, DISABLED_WriteContactSheet)
{
    // Captions need the fonts of a GUI application; the texture fill its not-found texture.
    static int argc = 1;
    static char name[] = "pattern-kinds";
    static char *argv[] = {name, nullptr};
    std::unique_ptr<QGuiApplication> app;
    if (!QGuiApplication::instance())
        app = std::make_unique<QGuiApplication>(argc, argv);
    InitGPTextureStuff();
    const std::vector<TPatternSample> samples = Samples();
    const int rows = (static_cast<int>(samples.size()) + SheetColumns - 1) / SheetColumns;
    TGPBitmap sheet(SheetColumns * CellWidth, rows * CellHeight, PixelFormat32bppARGB);
    {
        TMyGraphics graphics(&sheet);
        graphics.Clear(0xFFD0D0D0);
        const auto font = graphics.CreateFontPx(QStringLiteral("Liberation Sans"), 12, false, false);
        for (size_t i = 0; i < samples.size(); ++i) {
            const float x = static_cast<float>(i % SheetColumns * CellWidth + 4);
            const float y = static_cast<float>(i / SheetColumns * CellHeight + 2);
            const TGPRectF caption{x, y, CellWidth - 8.0f, CaptionHeight - 2.0f};
            graphics.DrawString(samples[i].Caption, font.get(), 0xFF000000, caption, StringAlignmentNear,
                                StringAlignmentCenter);
            const TGPRectF cell{x, y + CaptionHeight, CellWidth - 8.0f, CellHeight - CaptionHeight - 6.0f};
            graphics.FillRectangle(GPWhiteBrush(), cell);
            TGraphicsStateGuard guard(&graphics);
            graphics.SetClip(cell);
            samples[i].Make()->Draw(&graphics, cell);
        }
    }
    EXPECT_EQ(SaveBitmapByExt("/tmp/pattern-kinds.png", &sheet), Ok);
    DoneGPTextureStuff();
}

} // namespace
